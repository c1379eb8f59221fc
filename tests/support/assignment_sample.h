// Which of the 32,768 assignments a test that walks through all of them
// takes. Natively every one. Under an emulator (wine, qemu), where such a
// run takes ten to a hundred times as long, every 32nd: 1,024 assignments
// spread over all key-word values and all three variants, enough to show
// that the other platform computes and judges as this one does, while the
// native build keeps covering them all. A build can take every Nth besides
// (ZERIZO_TESTS_ASSIGNMENT_STRIDE, tests/CMakeLists.txt): the sanitizer
// build, whose checks make such a walk ten times as slow, takes every 8th.
#ifndef ZERIZO_TESTS_SUPPORT_ASSIGNMENT_SAMPLE_H
#define ZERIZO_TESTS_SUPPORT_ASSIGNMENT_SAMPLE_H

namespace zerizo::test {

#ifdef ZERIZO_TESTS_EMULATED
inline constexpr unsigned assignment_stride = 32;
#else
inline constexpr unsigned assignment_stride = 1;
#endif

// The step of a walk through the assignments in this build.
inline constexpr unsigned walk_stride = assignment_stride * ZERIZO_TESTS_ASSIGNMENT_STRIDE;

}  // namespace zerizo::test

#endif
