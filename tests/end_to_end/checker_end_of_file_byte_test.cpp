// Byte 26 at every position of a small reference and of a small answer
// sheet: the checker reads the file as if it ended there.
#include <gtest/gtest.h>

#include <string>

#include "checker_files.h"
#include "checker_harness.h"

namespace zerizo::checker_test {
namespace {

// The protocol of the pair, and how the run ended.
struct Check {
    RunResult run;
    std::string protocol;
};

Check check(const std::string& reference, const std::string& sheet)
{
    TempDir dir;
    write_file(dir / "zerizo_u.dat", reference);
    write_file(dir / "zerizo_s.txt", sheet);
    Check c{run_checker(dir.path()), ""};
    c.protocol = read_file(dir / "zerizo_p.txt");
    return c;
}

const std::string reference =
    joined_crlf({"", "Zadani cislo :1", plus_line, " X1= 1.000E+0002 A", " X2= 2.000E+0002 A",
                plus_line});
const std::string sheet =
    joined_crlf({"Text", plus_line, " X1=100          A", " X2=250          A", plus_line});

TEST(CheckerEndOfFileByte, AtEveryPositionOfEitherFileEndsItThere)
{
    // The whole pair: head, one answer accepted, one marked, closing line.
    const Check whole = check(reference, sheet);
    ASSERT_EQ(whole.run.exit_code, 0);
    ASSERT_EQ(whole.protocol,
              joined_crlf({"", "Zadani cislo :1", plus_line, " X1=100          A",
                          marked(" X2=250          A"), plus_line}));

    for (std::size_t i = 0; i <= reference.size(); ++i) {
        SCOPED_TRACE("reference, byte 26 at " + std::to_string(i));
        const Check cut = check(reference.substr(0, i), sheet);
        const Check with_26 =
            check(reference.substr(0, i) + "\x1a" + reference.substr(i), sheet);
        EXPECT_EQ(with_26.run.exit_code, 0);
        EXPECT_EQ(with_26.run.output, "");
        EXPECT_EQ(with_26.protocol, cut.protocol);
    }
    for (std::size_t i = 0; i <= sheet.size(); ++i) {
        SCOPED_TRACE("sheet, byte 26 at " + std::to_string(i));
        const Check cut = check(reference, sheet.substr(0, i));
        const Check with_26 = check(reference, sheet.substr(0, i) + "\x1a" + sheet.substr(i));
        EXPECT_EQ(with_26.run.exit_code, 0);
        EXPECT_EQ(with_26.run.output, "");
        EXPECT_EQ(with_26.protocol, cut.protocol);
    }
}

}  // namespace
}  // namespace zerizo::checker_test
