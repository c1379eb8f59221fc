// The built generator on templates that no teacher would write: binary
// bytes, NUL bytes, lines of megabytes without an end, lone CR and LF, and
// byte 26 at every position. Each is copied by the reading rule, and the
// rest of the sheet and the solution are those of any other template.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/byte_source.h"
#include "tests/support/crlf.h"
#include "tests/support/files.h"
#include "tests/support/process.h"
#include "tests/support/reading_rule.h"

namespace zerizo {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

const std::string generator = GENERATOR_PATH;
const fs::path golden = GOLDEN_DIR;

// Runs ABC (variant 1) with `template_bytes` as zerizo_1.txt and checks
// the six files: the three sheets are the template's lines by the reading
// rule and the frame of ABC, the solutions those of ABC.
void expect_copied_by_the_rule(const std::string& template_bytes)
{
    test::TempDir dir;
    test::write_file(dir / "zerizo_1.txt", template_bytes);
    const test::RunResult run = test::run_in(dir.path(), generator, {"ABC"});
    ASSERT_EQ(run.signal, 0);
    ASSERT_EQ(run.exit_code, 0) << run.output;
    EXPECT_EQ(run.output, "");

    const std::string sheet = test::joined_crlf(test::lines_by_reading_rule(template_bytes)) +
                              test::read_file(golden / "ABC/sheet_frame.txt");
    for (const char* name : {"zerizo_s.txt", "zerizo_z.txt", "zerizo_st.txt"}) {
        const std::string written = test::read_file(dir / name);
        EXPECT_TRUE(written == sheet) << name << ": " << written.size() << " bytes, expected "
                                      << sheet.size();
    }
    const std::string solution = test::read_file(golden / "ABC/zerizo_u.dat");
    EXPECT_EQ(test::read_file(dir / "zerizo_u.dat"), solution);
    EXPECT_EQ(test::read_file(dir / "zerizo_uc.dat"), solution);
}

struct TemplateCase {
    const char* name;
    std::string bytes;
};

void PrintTo(const TemplateCase& c, std::ostream* os)
{
    *os << c.name;
}

class HostileTemplate : public ::testing::TestWithParam<TemplateCase> {};

TEST_P(HostileTemplate, IsCopiedByTheReadingRule)
{
    expect_copied_by_the_rule(GetParam().bytes);
}

const std::string line_ends = "\r\n\x1a"s;

INSTANTIATE_TEST_SUITE_P(
    Templates, HostileTemplate,
    ::testing::Values(
        TemplateCase{"binary", test::seeded_bytes(11, 300000)},
        TemplateCase{"binary_without_26",
                     test::seeded_bytes(12, 300000, "\x00\x01\x7f\x80\xdb\xff\r\n+= abc"s)},
        TemplateCase{"nul_bytes", std::string(70000, '\0') + "\r\nlast\r\n"},
        TemplateCase{"nul_lines", "\0\r\n\0\0\r\n"s + std::string(300, '\0') + "\r\n"},
        TemplateCase{"megabytes_without_end", std::string(4 << 20, 'x')},
        TemplateCase{"megabytes_then_a_line", std::string(3 << 20, 'y') + "\r\nnext\r\n"},
        TemplateCase{"only_cr", std::string(5000, '\r')},
        TemplateCase{"only_lf", std::string(5000, '\n')},
        TemplateCase{"cr_without_lf", "one\rtwo\rthree"},
        TemplateCase{"lf_without_cr", "one\ntwo\nthree\n"},
        TemplateCase{"lf_cr_pairs", "one\n\rtwo\n\r"},
        TemplateCase{"line_ends_thick", test::seeded_bytes(13, 20000, line_ends + "ab")},
        TemplateCase{"plus_runs_and_marks",
                     std::string(300, '+') + "\r\n\xdb\xdb=+++++++++++++\r\n"}),
    [](const ::testing::TestParamInfo<TemplateCase>& info) { return info.param.name; });

TEST(HostileTemplateEndOfFileByte, AtEveryPositionEndsTheText)
{
    // Byte 26 at position i gives the sheet of the template's first i
    // bytes: nothing behind it is copied.
    const std::string small = "ab\r\ncd\rx\ny\r\n\r\nz";
    for (std::size_t i = 0; i <= small.size(); ++i) {
        SCOPED_TRACE(i);
        const std::string with_26 = small.substr(0, i) + "\x1a" + small.substr(i);
        expect_copied_by_the_rule(with_26);
    }
}

}  // namespace
}  // namespace zerizo
