// Which of the 32,768 assignments a test that walks through all of them
// takes. Natively every one. Under an emulator (wine, qemu), where such a
// run takes ten to a hundred times as long, every 32nd: 1,024 assignments
// spread over all key-word values and all three variants, enough to show
// that the other platform computes and judges as this one does, while the
// native build keeps covering them all.
#ifndef ZERIZO_TESTS_SUPPORT_ASSIGNMENT_SAMPLE_H
#define ZERIZO_TESTS_SUPPORT_ASSIGNMENT_SAMPLE_H

namespace zerizo::test {

#ifdef ZERIZO_TESTS_EMULATED
inline constexpr unsigned assignment_stride = 32;
#else
inline constexpr unsigned assignment_stride = 1;
#endif

}  // namespace zerizo::test

#endif
