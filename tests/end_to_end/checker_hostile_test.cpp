// The built checker on files that no generator wrote: binary data, NUL
// bytes, huge lines, no line ends, byte 26 anywhere. It must end normally
// and write a protocol of CR LF lines of at most 255 characters.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "checker_files.h"
#include "checker_harness.h"
#include "tests/support/byte_source.h"

namespace zerizo::checker_test {
namespace {

using namespace std::string_literals;

// The same bytes in every run, for a seed.
std::string random_bytes(std::uint64_t seed, std::size_t size, const std::string& alphabet = "")
{
    return test::seeded_bytes(seed, size, alphabet);
}

// The contents are std::string rather than C strings because several cases hold NUL bytes, which
// would cut a plain char pointer short.
struct HostileCase {
    const char* what;
    std::string reference;
    std::string sheet;
};

// GoogleTest finds this overload through the argument's namespace, so it must stay beside the
// type; a failing case is then reported by its label, not as raw bytes.
void PrintTo(const HostileCase& c, std::ostream* os)
{
    *os << c.what;
}

class CheckerHostile : public ::testing::TestWithParam<HostileCase> {};

TEST_P(CheckerHostile, EndsNormallyWithAWellFormedProtocol)
{
    const HostileCase& c = GetParam();
    TempDir dir;
    // The run gets no parameters, so both files must lie in its working folder under these names
    // before it starts.
    write_file(dir / "zerizo_u.dat", c.reference);
    write_file(dir / "zerizo_s.txt", c.sheet);
    const RunResult run = run_checker(dir.path());
    // Checked first and fatally: after a death by signal, the exit code and the protocol say
    // nothing useful.
    ASSERT_EQ(run.signal, 0);
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.output, "");
    const std::string protocol = read_file(dir / "zerizo_p.txt");
    std::vector<std::string> lines;
    // The vector is declared outside because the macro runs its statement in a block of its own,
    // and the loop below still needs the result.
    ASSERT_NO_THROW(lines = split_crlf(protocol));
    for (const std::string& line : lines)
        EXPECT_LE(line.size(), 255u);
}

// A well-formed text with one value between two plus lines; cases put junk before or behind it.
const std::string block = joined_crlf({plus_line, " X1= 1.000E+0002 A", plus_line});
// Characters that the reading and judging look at, thick on the ground.
const std::string busy = "+++++=== 0123456789.eE-\r\n\x1a\x00\xDB"s;

// The two files of a random case take different seeds, so their lines do not simply match. In the
// last case values meet by position: 1.7014118346E38 faces -1.7014118346E38, a difference of about
// 3.4E38, twice the size of either number, and 1e-63 faces 2.9387358771E-39.
INSTANTIATE_TEST_SUITE_P(
    Files, CheckerHostile,
    ::testing::Values(
        HostileCase{"binary both", random_bytes(1, 200000), random_bytes(2, 200000)},
        HostileCase{"busy both", random_bytes(3, 200000, busy), random_bytes(4, 200000, busy)},
        HostileCase{"busy without 26",
                    random_bytes(5, 200000, "+++++++=== 0123456789.eE-\r\n"),
                    random_bytes(6, 200000, "+++++++=== 0123456789.eE-\r\n")},
        HostileCase{"NUL bytes", std::string(5000, '\0') + block, block + std::string(5000, '\0')},
        HostileCase{"one huge line", std::string(3000000, '7'), std::string(3000000, '=')},
        HostileCase{"huge lines of digits", block + std::string(1000000, '9') + "\r\n",
                    block + "=" + std::string(1000000, '1') + "\r\n"},
        HostileCase{"no line ends", "++++++++++++++ =1e5 =2e5 =3e5", "+++++++++++++=1e5"},
        HostileCase{"only CR", std::string(100000, '\r'), std::string(100000, '\r')},
        HostileCase{"only LF", std::string(100000, '\n'), std::string(100000, '\n')},
        HostileCase{"byte 26 first", "\x1a" + block, "\x1a" + block},
        HostileCase{"markers only", joined_crlf({plus_line, plus_line, plus_line}),
                    joined_crlf({plus_line, plus_line})},
        HostileCase{"numbers at the range ends",
                    joined_crlf({plus_line, "=1.7014118346E38", "=-1.7014118346E38",
                                "=2.9387358771E-39", "=1e-63", "=9e63", plus_line}),
                    joined_crlf({plus_line, "=-1.7014118346E38", "=1.7014118346E38", "=1E38",
                                "=2.9387358771E-39", "=1e63", plus_line})}));

}  // namespace
}  // namespace zerizo::checker_test
