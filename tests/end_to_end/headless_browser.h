// Headless Chromium for the tests of the course program's pages: Debian's
// chromium, which .ci/run installs, found on the PATH, each run with a
// fresh empty profile and nothing fetched beside the page.
#ifndef ZERIZO_TESTS_END_TO_END_HEADLESS_BROWSER_H
#define ZERIZO_TESTS_END_TO_END_HEADLESS_BROWSER_H

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/ci.h"
#include "tests/support/files.h"
#include "tests/support/process.h"
#include "tests/support/tool_run.h"

namespace zerizo::test {

// The browser of the machine; empty when there is none.
inline std::string chromium_program()
{
    const ToolRun found = run_tool("command -v chromium || command -v chromium-browser");
    std::string path = found.output.substr(0, found.output.find('\n'));
    return found.exit_code == 0 ? path : std::string();
}

// Headless Chromium on `page`; `what` is --dump-dom or a --screenshot with
// its window size. What it prints on standard output; its own log of
// standard error is dropped.
inline ToolRun run_chromium(const std::string& program, const std::filesystem::path& page,
                            const std::string& what)
{
    const TempDir profile;
    std::string command = "{ timeout 120 '" + program +
                          "' --headless --disable-gpu --no-first-run "
                          "--disable-background-networking --disable-component-update "
                          "--disable-sync --hide-scrollbars --user-data-dir='" +
                          profile.path().string() + "' ";
    if (running_as_root())
        command += "--no-sandbox ";
    command += what + " 'file://" + page.string() + "' 2>/dev/null; }";
    return run_tool(command);
}

// The tests that need the browser. In CI (CI=true) a missing browser is a
// failure; elsewhere the tests are skipped with the reason.
class WithChromium : public ::testing::Test {
protected:
    void SetUp() override
    {
        program = chromium_program();
        if (!program.empty())
            return;
        ASSERT_FALSE(running_in_ci()) << "no chromium in CI: .ci/run installs Debian's chromium";
        GTEST_SKIP() << "no chromium on this machine (Debian: apt-get install chromium); "
                        "the pages are not laid out";
    }

    std::string program;
};

}  // namespace zerizo::test

#endif
