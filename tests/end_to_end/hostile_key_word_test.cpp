// Key words with bytes above 127 and control characters, given as the
// parameter and typed at the question. Every byte counts by its code from
// 0 to 255, so each gives the assignment of a plain key word with the same
// value; the twins below are worked out by the key word's rule
// (v += code; at odd positions v := round(v * 1.234), halves to even).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/process.h"
#include "tests/support/program_files.h"

namespace zerizo {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

const std::string generator = GENERATOR_PATH;
const fs::path templates = TEMPLATE_DIR;

struct Outcome {
    test::RunResult run;
    std::vector<std::string> files;
};

Outcome run_with(const std::vector<std::string>& args, const std::string& typed)
{
    test::TempDir dir;
    test::copy_templates(templates, dir.path());
    Outcome outcome{test::run_in(dir.path(), generator, args, typed), {}};
    for (const std::string& name : test::output_names) {
        if (fs::exists(dir / name))
            outcome.files.push_back(test::read_file(dir / name));
    }
    return outcome;
}

struct KeyWordCase {
    const char* what;
    std::string hostile;  // the parameter, or the line typed after XXX
    bool typed;
    std::string twin;     // a plain key word of the same value
};

void PrintTo(const KeyWordCase& c, std::ostream* os)
{
    *os << c.what;
}

class HostileKeyWord : public ::testing::TestWithParam<KeyWordCase> {};

TEST_P(HostileKeyWord, GivesTheAssignmentOfItsValue)
{
    const KeyWordCase& c = GetParam();
    const Outcome hostile = c.typed ? run_with({"XXX"}, c.hostile) : run_with({c.hostile}, "");
    const Outcome twin = run_with({c.twin}, "");
    ASSERT_EQ(twin.run.exit_code, 0);
    ASSERT_EQ(twin.files.size(), 6u);
    ASSERT_EQ(hostile.run.signal, 0);
    EXPECT_EQ(hostile.run.exit_code, 0) << hostile.run.output;
    EXPECT_EQ(hostile.run.output, c.typed ? "Zadej heslo: " : "");
    EXPECT_EQ(hostile.files, twin.files);
}

INSTANTIATE_TEST_SUITE_P(
    KeyWords, HostileKeyWord,
    ::testing::Values(
        // 128 -> 158 = round(1.234 * 65) + 78 = 80 + 78
        KeyWordCase{"byte_128", "\x80", false, "AN"},
        // 195 -> 241, + 169 = 410; A~~: 65 -> 80, + 126 = 206, + 126 = 332 -> 410
        KeyWordCase{"utf8_e_acute", "\xc3\xa9", false, "A~~"},
        // 255 -> 315, + 1 = 316; !Y~: 33 -> 41, + 89 = 130, + 126 = 256 -> 316
        KeyWordCase{"byte_255_and_1", "\xff\x01", false, "!Y~"},
        // ESC [ 2 J: 27 -> 33, + 91 = 124, + 50 = 174 -> 215, + 74 = 289;
        // !C~: 33 -> 41, + 67 = 108, + 126 = 234 -> 289
        KeyWordCase{"escape_sequence", "\x1b[2J", false, "!C~"},
        // a is taken as A: 65 -> 80, + 1 = 81, + 127 = 208 -> 257;
        // !)~: 33 -> 41, + 41 = 82, + 126 = 208 -> 257
        KeyWordCase{"lower_case_and_delete", "a\x01\x7f", false, "!)~"},
        // the same bytes typed, with the line ends of a terminal
        KeyWordCase{"typed_utf8_e_acute", "\xc3\xa9\r\n", true, "A~~"},
        // BS DEL ESC: 8 -> 10, + 127 = 137, + 27 = 164 -> 202; >}: 62 -> 77, + 125 = 202
        KeyWordCase{"typed_control_bytes", "\x08\x7f\x1b\n", true, ">}"},
        // A NUL B: 65 -> 80, + 0 = 80, + 66 = 146 -> 180; ,~: 44 -> 54, + 126 = 180
        KeyWordCase{"typed_nul", "A\0B\n"s, true, ",~"},
        // TAB Q VT, ended by the end of input: 9 -> 11, + 81 = 92, + 11 = 103 -> 127;
        // !V: 33 -> 41, + 86 = 127
        KeyWordCase{"typed_tab_and_vertical_tab_without_line_end", "\tQ\x0b", true, "!V"}),
    [](const ::testing::TestParamInfo<KeyWordCase>& info) { return info.param.what; });

}  // namespace
}  // namespace zerizo
