// The check of a fuzz target: a property that does not hold ends the run
// with abort(), which libFuzzer records as a finding together with the
// input that broke it.
#ifndef ZERIZO_TESTS_FUZZ_PROPERTY_H
#define ZERIZO_TESTS_FUZZ_PROPERTY_H

#include <cstdio>
#include <cstdlib>

namespace zerizo::fuzz {

inline void require(bool holds, const char* property)
{
    if (!holds) {
        std::fprintf(stderr, "property broken: %s\n", property);
        std::abort();
    }
}

}  // namespace zerizo::fuzz

#endif
