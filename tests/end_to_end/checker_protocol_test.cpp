// The built checker on hand-made files: which lines the protocol gets, and
// which of them are marked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checker_files.h"
#include "checker_harness.h"

namespace zerizo::checker_test {
namespace {

const fs::path fixtures = CHECKER_FIXTURE_DIR;

// Runs the checker on the two files in a fresh folder and returns the
// protocol; the run must end normally and print nothing.
std::string protocol_for(const std::string& reference, const std::string& sheet)
{
    TempDir dir;
    write_file(dir / "zerizo_u.dat", reference);
    write_file(dir / "zerizo_s.txt", sheet);
    const RunResult run = run_checker(dir.path());
    EXPECT_EQ(run.exit_code, 0) << run.output;
    EXPECT_EQ(run.output, "");
    return read_file(dir / "zerizo_p.txt");
}

std::string lf_only(std::string bytes)
{
    std::string out;
    for (const char c : bytes)
        if (c != '\r')
            out.push_back(c);
    return out;
}

// A reference and a filled-in sheet of one variant 1 assignment, with
// answers inside and outside the tolerance, and the protocol they give.
TEST(CheckerProtocol, FixturePairByteForByte)
{
    const std::string protocol = protocol_for(read_file(fixtures / "zerizo_u.dat"),
                                              read_file(fixtures / "zerizo_s.txt"));
    EXPECT_EQ(protocol, read_file(fixtures / "zerizo_p.txt"));
}

TEST(CheckerProtocol, LfOnlyFilesAreJudgedLikeCrLf)
{
    const std::string expected = read_file(fixtures / "zerizo_p.txt");
    const std::string reference = read_file(fixtures / "zerizo_u.dat");
    const std::string sheet = read_file(fixtures / "zerizo_s.txt");
    EXPECT_EQ(protocol_for(reference, lf_only(sheet)), expected);
    EXPECT_EQ(protocol_for(lf_only(reference), lf_only(sheet)), expected);
}

TEST(CheckerProtocol, DeletedAnswerLineShiftsTheLaterPairs)
{
    const std::vector<std::string> numbers = {" 1.000E+0002", " 2.000E+0002", " 3.000E+0002",
                                              " 0.000E+0000"};
    std::vector<std::string> sheet = sheet_lines(some_template, {"100", "200", "300", "0"});
    const std::vector<std::string> answers = answer_lines({"100", "200", "300", "0"});
    // Without the first answer line: 200 meets 100, 300 meets 200, 0 meets
    // 300, and the closing plus line (0) meets the reference's 0.
    std::erase(sheet, answers[0]);
    std::vector<std::string> expected = reference_head();
    expected.push_back(marked(answers[1]));
    expected.push_back(marked(answers[2]));
    expected.push_back(marked(answers[3]));
    expected.push_back(plus_line);
    EXPECT_EQ(protocol_for(joined_crlf(reference_lines(numbers)), joined_crlf(sheet)),
              joined_crlf(expected));
}

TEST(CheckerProtocol, AddedAnswerLineEndsAtTheReferenceMarker)
{
    const std::vector<std::string> numbers = {" 1.000E+0002", " 2.000E+0002"};
    const std::vector<std::string> answers = answer_lines({"100", "200", "999"});
    // The third answer meets the reference's closing plus line (0): marked,
    // and judging ends there, before the sheet's own plus line.
    std::vector<std::string> expected = reference_head();
    expected.push_back(answers[0]);
    expected.push_back(answers[1]);
    expected.push_back(marked(answers[2]));
    EXPECT_EQ(protocol_for(joined_crlf(reference_lines(numbers)),
                           joined_crlf(sheet_lines(some_template, {"100", "200", "999"}))),
              joined_crlf(expected));
}

TEST(CheckerProtocol, JudgingEndsAtTheFirstMarkerOfEitherFile)
{
    // Lines behind the closing plus lines, a second block in the reference
    // and a note on the sheet, are never paired.
    const std::vector<std::string> numbers = {" 1.000E+0002"};
    std::vector<std::string> reference = reference_lines(numbers);
    for (const std::string& line : reference_lines(numbers))
        reference.push_back(line);
    std::vector<std::string> sheet = sheet_lines(some_template, {"100"});
    sheet.push_back(" X9=555 A");
    sheet.push_back("poznamka");
    std::vector<std::string> expected = reference_head();
    expected.push_back(answer_lines({"100"})[0]);
    expected.push_back(plus_line);
    EXPECT_EQ(protocol_for(joined_crlf(reference), joined_crlf(sheet)), joined_crlf(expected));

    // The sheet's marker comes first (an answer line is missing): the pair
    // with it ends judging although the reference goes on.
    std::vector<std::string> short_sheet = {plus_line, plus_line, " X9=555 A"};
    expected = reference_head();
    expected.push_back(marked(plus_line));
    EXPECT_EQ(protocol_for(joined_crlf(reference), joined_crlf(short_sheet)), joined_crlf(expected));
}

TEST(CheckerProtocol, MarkedLineOf255CharactersLosesItsLast)
{
    const std::string wrong = " X1=999" + std::string(247, ' ') + "Z";
    const std::string right = " X2=200" + std::string(247, ' ') + "Y";
    ASSERT_EQ(wrong.size(), 255u);
    std::vector<std::string> sheet = some_template;
    sheet.push_back(plus_line);
    sheet.push_back(wrong);
    sheet.push_back(right);
    sheet.push_back(plus_line);

    std::vector<std::string> expected = reference_head();
    expected.push_back(marked(wrong.substr(0, 254)));
    expected.push_back(right);
    expected.push_back(plus_line);
    EXPECT_EQ(protocol_for(joined_crlf(reference_lines({" 1.000E+0002", " 2.000E+0002"})),
                           joined_crlf(sheet)),
              joined_crlf(expected));
}

TEST(CheckerProtocol, LongAnswerLineKeepsIts255Characters)
{
    // 300 characters: the line read keeps 255, the next line is read whole.
    const std::string long_line = " X1=100" + std::string(293, 'x');
    std::vector<std::string> sheet = {plus_line, long_line, " X2=200", plus_line};
    std::vector<std::string> expected = reference_head();
    expected.push_back(long_line.substr(0, 255));
    expected.push_back(" X2=200");
    expected.push_back(plus_line);
    EXPECT_EQ(protocol_for(joined_crlf(reference_lines({" 1.000E+0002", " 2.000E+0002"})),
                           joined_crlf(sheet)),
              joined_crlf(expected));
}

TEST(CheckerProtocol, ThirteenPlusSignsInTheTemplateEndTheHead)
{
    const std::vector<std::string> text = {"Uloha", "+++++++++++++ pozor", "Konec textu"};
    // After the template's marker line come "Konec textu" (0 against 100),
    // the empty line (0 against 0), "Zadani cislo :1" (0 against 5) and
    // "Vstupni hodnoty:" against the reference's closing plus line, where
    // judging ends.
    std::vector<std::string> expected = reference_head();
    expected.push_back(marked("Konec textu"));
    expected.push_back("");
    expected.push_back(marked("Zadani cislo :1"));
    expected.push_back("Vstupni hodnoty:");
    EXPECT_EQ(protocol_for(joined_crlf(reference_lines({" 1.000E+0002", " 0.000E+0000",
                                                        " 5.000E+0000"})),
                           joined_crlf(sheet_lines(text, {"100", "0", "5"}))),
              joined_crlf(expected));
}

TEST(CheckerProtocol, ReferenceWithoutMarkerIsCopiedWhole)
{
    const std::vector<std::string> reference = {"", "Zadani cislo :1", " X1= 1.000E+0002 A",
                                                "konec"};
    // The last line has no line end; the protocol ends it with CR LF.
    std::string bytes = joined_crlf(reference);
    bytes.resize(bytes.size() - 2);
    EXPECT_EQ(protocol_for(bytes, joined_crlf(sheet_lines(some_template, {"100"}))),
              joined_crlf(reference));
}

TEST(CheckerProtocol, SheetWithoutMarkerGivesTheHeadOnly)
{
    const std::vector<std::string> sheet = {"Povrchovy jev", " X1=100 A", " X2=200 A"};
    EXPECT_EQ(protocol_for(joined_crlf(reference_lines({" 1.000E+0002", " 2.000E+0002"})),
                           joined_crlf(sheet)),
              joined_crlf(reference_head()));
}

TEST(CheckerProtocol, EmptyFiles)
{
    EXPECT_EQ(protocol_for("", joined_crlf(sheet_lines(some_template, {"1"}))), "");
    EXPECT_EQ(protocol_for(joined_crlf(reference_lines({" 1.000E+0000"})), ""),
              joined_crlf(reference_head()));
}

TEST(CheckerProtocol, EndOfFileByteEndsTheText)
{
    // Byte 26 behind the second answer: the sheet ends there, so judging
    // stops after two pairs, and the rest of the sheet is never read.
    const std::vector<std::string> numbers = {" 1.000E+0002", " 2.000E+0002", " 3.000E+0002"};
    const std::vector<std::string> answers = answer_lines({"100", "250", "300"});
    std::string sheet = joined_crlf({plus_line, answers[0], answers[1]}) + "\x1a" +
                        joined_crlf({answers[2], plus_line});
    std::vector<std::string> expected = reference_head();
    expected.push_back(answers[0]);
    expected.push_back(marked(answers[1]));
    EXPECT_EQ(protocol_for(joined_crlf(reference_lines(numbers)), sheet), joined_crlf(expected));

    // In the middle of a reference line: the text before it is the last
    // line read (it reads as 1), and the line behind it is never paired.
    const std::string reference = joined_crlf(reference_head()) +
                                  " X1= 1.0\x1a" "00E+0002 A\r\n X2= 2.000E+0002 A\r\n" +
                                  joined_crlf({plus_line});
    const std::vector<std::string> ones = answer_lines({"1", "200"});
    expected = reference_head();
    expected.push_back(ones[0]);
    EXPECT_EQ(protocol_for(reference, joined_crlf({plus_line, ones[0], ones[1], plus_line})),
              joined_crlf(expected));
}

TEST(CheckerProtocol, ExistingProtocolIsReplaced)
{
    TempDir dir;
    write_file(dir / "zerizo_u.dat", read_file(fixtures / "zerizo_u.dat"));
    write_file(dir / "zerizo_s.txt", read_file(fixtures / "zerizo_s.txt"));
    write_file(dir / "zerizo_p.txt", std::string(100000, 'q'));
    const RunResult run = run_checker(dir.path());
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(read_file(dir / "zerizo_p.txt"), read_file(fixtures / "zerizo_p.txt"));
}

}  // namespace
}  // namespace zerizo::checker_test
