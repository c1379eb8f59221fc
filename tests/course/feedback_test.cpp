// The feedback text of constructed sheets, for the teacher and for the
// student: what each may read, the reading of accepted lines, the rule and
// the deviations said as they are, numbers in the sheets' notation.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "course/sheet/feedback.h"
#include "course/sheet/line_verdict.h"
#include "course/sheet/slips.h"
#include "tests/course/constructed_sheets.h"

namespace zerizo::course {
namespace {

using namespace constructed;

TEST(FeedbackText, ShowsTheValueAsReadTheDeviationAndTheSlip)
{
    const Solved a = assignment_of("ABC");
    const std::string sheet = sheet_with(
        a.solution, {{"Rss/l", " 1,5 Ohm/m"}, {"d", field(a.values.at("d") * 1e3, "m")}});
    const std::optional<Feedback> f = feedback_of(a, sheet);
    ASSERT_TRUE(f);
    const std::string text = feedback_text(*f, "Jan Novák");
    EXPECT_NE(text.find("Jan Novák"), std::string::npos);
    EXPECT_NE(text.find("Přijato 15 z 17"), std::string::npos) << text;
    EXPECT_NE(text.find("liší o méně než 5 %"), std::string::npos) << text;
    // 1,5 reads as 1, and nothing explains it.
    EXPECT_NE(text.find("přečteno: 1.000E+0000, řešení " + value_text(a.values.at("Rss/l"))),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("příčina:  nenalezena"), std::string::npos);
    EXPECT_NE(text.find("chyba o tři řády: odpověď je tisíckrát větší, délka v mm místo v m"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("10^"), std::string::npos) << text;
    EXPECT_NE(text.find("odchylka +99900.0 %"), std::string::npos);
}

TEST(FeedbackText, DeviationsAndDisplayedLines)
{
    EXPECT_EQ(deviation_text(104, 100), "+4.0 %");
    EXPECT_EQ(deviation_text(-100, 100), "-200.0 %");
    EXPECT_EQ(deviation_text(0, 0), "0 %");
    EXPECT_EQ(deviation_text(1, 0), "—");
    // Near the bound of the rule, the digits that show its side.
    EXPECT_EQ(deviation_text(105.003, 100), "+5.003 %");
    EXPECT_EQ(deviation_text(104.96, 100), "+4.960 %");
    EXPECT_EQ(deviation_text(94.9999, 100), "-5.0001 %");
    EXPECT_EQ(deviation_text(105.04, 100), "+5.040 %");
    EXPECT_EQ(deviation_text(105.06, 100), "+5.1 %");
    EXPECT_EQ(deviation_text(105, 100), "+5.000 %");
    EXPECT_EQ(deviation_text(1e9, 1), "+1.000E+0011 %");
    EXPECT_EQ(deviation_text(95, 100), "-5.000 %");
    // No signed zero.
    EXPECT_EQ(deviation_text(99.99, 100), "0.0 %");
    EXPECT_EQ(deviation_text(-1.0001, -1), "0.0 %");
    EXPECT_EQ(deviation_text(-0.9999, -1), "0.0 %");
    EXPECT_EQ(display_line("\xDB d= 1 m"), "█ d= 1 m");
    EXPECT_EQ(display_line("\xDB d= Dvo\xC5\x99\xC3\xA1k"), "█ d= Dvořák");
    EXPECT_EQ(display_line("x\xE9\x01y\x85"), "x\xC3\xA9y?");
}

TEST(FeedbackText, NumbersInTheNotationOfTheSheets)
{
    EXPECT_EQ(value_text(2.777e7), "2.777E+0007");
    EXPECT_EQ(value_text(2.7771e7), "2.7771E+0007");
    EXPECT_EQ(value_text(-1.23456e-3), "-1.23456E-0003");
    EXPECT_EQ(value_text(-1.234567e-3), "-1.23457E-0003");
    EXPECT_EQ(value_text(0), "0.000E+0000");
    EXPECT_EQ(value_text(277), "2.770E+0002");
    EXPECT_EQ(value_text(9.99996), "9.99996E+0000");
    EXPECT_EQ(value_text(9.999996), "1.000E+0001");
}

// A sheet with a slip of every sort that prints values: a sign, a factor,
// a shifted pair, a carried chain. The teacher reads the solution's values
// and the values put right; the student reads his own values, the slips
// and the steps, and no value of the solution of any marked line.
TEST(FeedbackText, TheStudentsTextGivesNoSolutionAway)
{
    const Solved a = assignment_of("A");
    Answers answers = carried_chain(a, 1.3, false);
    answers.push_back({"d", field(a.values.at("d") * 1e3, "m")});
    const std::optional<Feedback> f = feedback_of(a, sheet_with(a.solution, answers));
    ASSERT_TRUE(f);
    const std::string teacher = feedback_text(*f, "Jan Novák", FeedbackReader::teacher);
    const std::string student = feedback_text(*f, "Jan Novák", FeedbackReader::student);
    std::size_t carried = 0;
    for (std::size_t i = 0; i < f->sheet.lines.size(); ++i) {
        const JudgedLine& line = f->sheet.lines[i];
        const SlipFinding& finding = f->findings[i];
        if (line.accepted)
            continue;
        const std::string solution = value_text(line.reference);
        EXPECT_NE(teacher.find(solution), std::string::npos) << line.label;
        EXPECT_EQ(student.find(solution), std::string::npos) << line.label << "\n" << student;
        if (!finding.slips.empty() && finding.slips[0] == Slip::carried_error) {
            ++carried;
            EXPECT_NE(student.find(finding.student_detail), std::string::npos);
            EXPECT_EQ(finding.student_detail.rfind("chyba přenesená z ALFA*h", 0), 0u)
                << finding.student_detail;
            EXPECT_NE(finding.student_detail.find(": krok "), std::string::npos);
            EXPECT_NE(teacher.find(finding.detail), std::string::npos);
            EXPECT_EQ(student.find(finding.detail), std::string::npos);
        }
    }
    EXPECT_GE(carried, 8u);
    EXPECT_EQ(student.find(", řešení "), std::string::npos);
    EXPECT_EQ(student.find("odchylka"), std::string::npos);
    EXPECT_NE(student.find("délka v mm místo v m"), std::string::npos);
    // A wrong sign: the teacher reads the right number, the student not.
    const std::optional<Feedback> signed_sheet = feedback_of(
        a, sheet_with(a.solution, {{"fi(I)", field(-a.values.at("fi(I)"), "rad")}}));
    ASSERT_TRUE(signed_sheet);
    const std::string right = value_text(a.values.at("fi(I)"));
    EXPECT_NE(feedback_text(*signed_sheet, "", FeedbackReader::teacher).find("správně je"),
              std::string::npos);
    const std::string to_student = feedback_text(*signed_sheet, "", FeedbackReader::student);
    EXPECT_NE(to_student.find("opačné znaménko"), std::string::npos);
    EXPECT_EQ(to_student.find("správně je"), std::string::npos) << to_student;
}

// A number written with a separator of thousands: the teacher and the
// student both read the slip and the separator by its name, with the
// number as read and as meant, and no line says the cause is not found.
TEST(FeedbackText, NamesTheSeparatorOfThousandsToTeacherAndStudent)
{
    const Solved a = assignment_of("ABC");  // Jmax = 1.026E+0006 A/m²
    const struct {
        const char* field;
        const char* separator;  // as the detail names it
        const char* read;
    } cases[] = {
        {" 1 026 000 A/m*m", "mezera", "1.000E+0000"},
        {" 1\xC2\xA0" "026\xC2\xA0" "000 A/m*m", "pevná mezera", "1.000E+0000"},
        {" 1\xE2\x80\xAF" "026\xE2\x80\xAF" "000 A/m*m", "úzká pevná mezera", "1.000E+0000"},
        {" 1\xA0" "026\xA0" "000 A/m*m", "pevná mezera", "1.000E+0000"},
        {" 1.026.000 A/m*m", "tečka", "1.026E+0000"},
        {" 1,026,000 A/m*m", "čárka", "1.000E+0000"},
    };
    for (const auto& c : cases) {
        const std::optional<Feedback> f =
            feedback_of(a, sheet_with(a.solution, {{"Jmax", c.field}}));
        ASSERT_TRUE(f);
        const std::string detail = std::string("oddělovač: ") + c.separator + "; čte se jako " +
                                   c.read + ", bez oddělovačů by to bylo 1.026E+0006";
        for (const FeedbackReader reader : {FeedbackReader::teacher, FeedbackReader::student}) {
            const std::string text = feedback_text(*f, "", reader);
            const std::size_t at = text.find("█ chybně    Jmax\n");
            ASSERT_NE(at, std::string::npos) << text;
            const std::string block = text.substr(at, text.find("█", at + 1) - at);
            EXPECT_NE(block.find("    příčina:  oddělovač tisíců: "), std::string::npos)
                << block;
            EXPECT_NE(block.find("              " + detail + "\n"), std::string::npos)
                << block;
            EXPECT_EQ(block.find("nenalezena"), std::string::npos) << block;
            EXPECT_EQ(text.find("nenalezena"), std::string::npos) << text;
        }
    }
}

// An accepted line read short of what was written says so; a line accepted
// from the printed inputs says why.
TEST(FeedbackText, AcceptedLinesSayHowTheyWereRead)
{
    const Solved a = assignment_of("ABC");
    const double jmax = a.values.at("Jmax");
    char field[40];
    std::snprintf(field, sizeof field, " %.1f A/m*m", jmax);
    std::string comma = field;
    comma[comma.find('.')] = ',';
    std::optional<Feedback> f =
        feedback_of(a, sheet_with(a.solution, {{"Jmax", comma}, {"d", " 1.5E-0003m x"}}));
    ASSERT_TRUE(f);
    ASSERT_EQ(f->sheet.lines[2].label, "Jmax");
    EXPECT_TRUE(f->sheet.lines[2].accepted);
    const std::string read = value_text(std::floor(jmax));
    for (const FeedbackReader reader : {FeedbackReader::teacher, FeedbackReader::student}) {
        const std::string text = feedback_text(*f, "", reader);
        EXPECT_NE(text.find("pozor:    čte se jako " + read + "; pište desetinnou tečku"),
                  std::string::npos)
            << text;
    }
    // Nothing is said of a line that holds its number and unit alone.
    for (const JudgedLine& line : f->sheet.lines)
        if (line.label != "Jmax" && line.label != "d") {
            EXPECT_EQ(reading_note(line), "") << line.label;
        }

    // The unit behind the number, in the sheet's place or right behind it.
    JudgedLine alfa{.label = "ALFA", .unit = "1/m", .answer_line = " ALFA=277.6        1/m",
                    .answer = 277.6, .reference = 277.6, .accepted = true};
    EXPECT_EQ(reading_note(alfa), "");
    alfa.answer_line = " ALFA=277.6 1/m";
    EXPECT_EQ(reading_note(alfa), "");
    alfa.answer_line = " ALFA=277,6 1/m";
    alfa.answer = 277;
    EXPECT_EQ(reading_note(alfa), "čte se jako 2.770E+0002; pište desetinnou tečku");
    alfa.answer_line = " ALFA=277.6 m^-1";
    alfa.answer = 277.6;
    EXPECT_EQ(reading_note(alfa), "čte se jako 2.776E+0002; text „m^-1“ za číslem se nečte");

    f->sheet.lines[5].from_printed = true;
    const std::string text = feedback_text(*f, "");
    EXPECT_NE(text.find("  v pořádku  fi(Jmin)\n"), std::string::npos);
    EXPECT_NE(text.find("přijato:  správně z vytištěných hodnot"), std::string::npos) << text;
}

TEST(FeedbackText, CzechWordingOfTheSlips)
{
    for (const SlipRow& row : slip_table())
        EXPECT_EQ(std::string(row.text).find("10^"), std::string::npos);
    // The detail of a reciprocal says more than its name.
    const Solved a = assignment_of("A");
    const std::optional<Feedback> f = feedback_of(
        a, sheet_with(a.solution, {{"ALFA*h", field(1 / a.values.at("ALFA*h"))}}));
    ASSERT_TRUE(f);
    ASSERT_EQ(f->findings[1].slips, std::vector<Slip>{Slip::reciprocal});
    EXPECT_NE(f->findings[1].detail, slip_row(Slip::reciprocal).text);
    const std::string text = feedback_text(*f, "");
    EXPECT_EQ(text.find("převrácená hodnota (převrácená hodnota)"), std::string::npos);
}

// The verdict on a line as both the feedback and the class report say it:
// the word, why, the causes in the order of the finding and the detail
// of the reader.
TEST(LineVerdict, TheWordsAndWhatIsSaidOfEachLine)
{
    JudgedLine missing;
    missing.missing = true;
    JudgedLine accepted;
    accepted.accepted = true;
    accepted.answer_line = " I= 1.5E+0000 A";
    JudgedLine printed = accepted;
    printed.from_printed = true;
    JudgedLine wrong;
    wrong.answer_line = " I= 9.9E+0000 A";
    SlipFinding none;
    SlipFinding two;
    two.slips = {Slip::power_of_ten, Slip::wrong_sign};
    two.detail = "o tři řády, 1.5E+0000";
    two.student_detail = "o tři řády";
    const struct {
        const char* what;
        const JudgedLine& line;
        const SlipFinding* finding;
        bool teacher;
        LineState state;
        std::string_view word;
        std::string_view reason;
        std::vector<std::string_view> causes;
        std::string_view detail;
    } cases[] = {
        {"missing", missing, &two, true, LineState::missing, "chybí",
         "řádek s tímto popiskem v listu není", {}, ""},
        {"accepted", accepted, &none, true, LineState::accepted, "v pořádku", "", {}, ""},
        {"accepted from the printed values", printed, &none, false, LineState::accepted,
         "v pořádku", "správně z vytištěných hodnot", {}, ""},
        {"wrong, nothing looked for", wrong, nullptr, true, LineState::wrong, "chybně", "", {},
         ""},
        {"wrong, no cause found", wrong, &none, true, LineState::wrong, "chybně", "", {}, ""},
        {"wrong, two causes, for the teacher", wrong, &two, true, LineState::wrong, "chybně", "",
         {slip_row(Slip::power_of_ten).text, slip_row(Slip::wrong_sign).text},
         "o tři řády, 1.5E+0000"},
        {"wrong, two causes, for the student", wrong, &two, false, LineState::wrong, "chybně",
         "", {slip_row(Slip::power_of_ten).text, slip_row(Slip::wrong_sign).text}, "o tři řády"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const LineVerdict v = line_verdict(c.line, c.finding, c.teacher);
        EXPECT_EQ(v.state, c.state);
        EXPECT_EQ(v.word, c.word);
        EXPECT_EQ(v.reason, c.reason);
        EXPECT_EQ(v.causes, c.causes);
        EXPECT_EQ(v.detail, c.detail);
        EXPECT_EQ(v.caution, c.state == LineState::accepted ? reading_note(c.line) : "");
    }
}

}  // namespace
}  // namespace zerizo::course
