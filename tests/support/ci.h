// Whether the tests run in CI: .ci/run sets CI=true and installs all that a
// test needs (a browser, wine, qemu, the validators) and runs as root, so a
// test that would be skipped on a developer's machine fails there instead.
#ifndef ZERIZO_TESTS_SUPPORT_CI_H
#define ZERIZO_TESTS_SUPPORT_CI_H

#include <cstdlib>
#include <string_view>

namespace zerizo::test {

inline bool running_in_ci()
{
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::string_view(ci) == "true";
}

}  // namespace zerizo::test

#endif
