// The due date of a class: the time of the command line read, a record's
// time compared with it, the learning system's late note, and what a late
// sheet does to a student's outcome and his row of the gradebook.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "course/base/csv.h"
#include "course/check/due_date.h"
#include "course/check/gradebook.h"
#include "course/check/student_outcomes.h"
#include "course/check/submission_record.h"

namespace zerizo::course {
namespace {

// due_time_of takes a day and a time to the minute, with one blank between them, and gives them
// back with ":00" behind, the form in which the records here write their times. A text of another
// form, or of a day or minute that does not exist, gives no due date at all: it is neither cut
// short nor moved to the next real day.
TEST(DueDate, OnlyARealDayAndTimeIsADueDate)
{
    const struct {
        const char* text;
        std::optional<std::string> time;
    } cases[] = {
        {"2026-12-21 23:59", "2026-12-21 23:59:00"},
        {"2024-02-29 00:00", "2024-02-29 00:00:00"},  // a leap day
        {"2026-02-29 10:00", std::nullopt},           // no leap year
        {"2100-02-29 10:00", std::nullopt},           // a century without one
        {"2026-04-31 10:00", std::nullopt},
        {"2026-13-01 10:00", std::nullopt},
        {"2026-00-10 10:00", std::nullopt},
        {"2026-12-21 24:00", std::nullopt},
        {"2026-12-21 10:60", std::nullopt},
        {"2026-12-21 10:00:00", std::nullopt},  // seconds are not given
        {"2026-12-21T10:00", std::nullopt},
        {"2026-12-21", std::nullopt},
        {"21.12.2026 10:00", std::nullopt},
        {"2026-12-2a 10:00", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(due_time_of(c.text), c.time) << c.text;
    // The rule's word is matched in its exact case, and an empty word does not fall back to one of
    // the rules.
    EXPECT_EQ(late_rule_of("mark"), LateRule::mark);
    EXPECT_EQ(late_rule_of("ignore"), LateRule::ignore);
    EXPECT_EQ(late_rule_of("Ignore"), std::nullopt);
    EXPECT_EQ(late_rule_of(""), std::nullopt);
}

TEST(DueDate, ALaterTimeIsLateByWhatItIsLater)
{
    // Only the time matters to the two functions called below; the rule is filled in but no
    // expectation here turns on it.
    const DueDate due{"2026-12-21 12:00:00", LateRule::mark};
    const struct {
        const char* time;
        bool late;
        // Empty exactly where the time is not late.
        const char* by;
    } cases[] = {
        {"2026-12-21 12:00:00", false, ""},  // the due minute itself is in time
        {"2026-12-21 11:59:59", false, ""},
        {"2025-12-31 23:00:00", false, ""},
        {"2026-12-21 12:00:40", true, "40 s"},
        {"2026-12-21 12:05:07", true, "5 min"},
        {"2026-12-21 14:00:00", true, "2 h"},
        {"2026-12-23 10:30:00", true, "1 d 22 h 30 min"},
        {"2027-01-01 12:00:00", true, "11 d"},  // over the year's end
        {"", false, ""},                        // a submission without a time
        {"not a time", false, ""},
    };
    // Both functions are asked about the same time, so the yes or no and the wording cannot drift
    // apart. The text gives days, hours and minutes and leaves out those that are zero. Seconds
    // show only when the whole lateness is under a minute: 12:05:07 is 5 min 7 s late and reads "5
    // min". From the 21st 12:00 to the 23rd 10:30 it is 46 h 30 min, so "1 d 22 h 30 min".
    for (const auto& c : cases) {
        EXPECT_EQ(after_due(c.time, due), c.late) << c.time;
        EXPECT_EQ(lateness_text(c.time, due), c.by) << c.time;
    }
    // Over the end of February of a leap year: one day more.
    EXPECT_EQ(lateness_text("2024-03-01 00:00:00", DueDate{"2024-02-28 00:00:00"}), "2 d");
    EXPECT_EQ(lateness_text("2026-03-01 00:00:00", DueDate{"2026-02-28 00:00:00"}), "1 d");
}

// The note is the part behind the dash, a hyphen or the longer dash given here as its UTF-8 bytes.
// It is kept in the worksheet's own words and case, without a blank at its end, and only where it
// says late or pozdě; "2 days early" also stands behind a dash and gives nothing.
TEST(DueDate, TheWorksheetsLateNoteInEitherLanguage)
{
    const struct {
        const char* status;
        const char* note;
    } cases[] = {
        {"Submitted for grading - 1 day 22 hours late", "1 day 22 hours late"},
        {"Submitted for grading - 5 mins 3 secs late ", "5 mins 3 secs late"},
        {"Odesláno k hodnocení - 1 den 22 hodin pozdě", "1 den 22 hodin pozdě"},
        {"Odesláno k hodnocení \xE2\x80\x93 3 hodiny pozdě", "3 hodiny pozdě"},
        {"Submitted for grading - 2 hours LATE", "2 hours LATE"},
        {"Submitted for grading", ""},
        {"Odesláno k hodnocení", ""},
        {"No submission - Graded", ""},
        {"Submitted for grading - 2 days early", ""},
        {"Draft (not submitted) - chocolate", ""},  // "late" only as a whole word
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(worksheet_late_note(c.status), c.note) << c.status;
}

TEST(DueDate, TheStampKeepsTheDueDateAndItsRule)
{
    // Without a due date the stamp gains no line, not even an empty one.
    EXPECT_EQ(due_stamp_line(std::nullopt), "");
    for (const LateRule rule : {LateRule::mark, LateRule::ignore}) {
        const DueDate due{"2026-12-21 12:00:00", rule};
        // The due line is put between other lines of a stamp, so that reading it back has to find
        // it there and stop at its end.
        const std::string stamp = "1.0.0\nlatest csv\nabc\ndef\n-\n" + due_stamp_line(due) +
                                  "student-feedback\n";
        const std::optional<DueDate> read = due_of_stamp(stamp);
        // Stops the test before an empty result is dereferenced.
        ASSERT_TRUE(read);
        EXPECT_EQ(read->time, due.time);
        EXPECT_EQ(read->late, rule);
    }
    // A stamp written without a due date has none.
    EXPECT_EQ(due_of_stamp("1.0.0\nbest excel\nabc\ndef\n-\n"), std::nullopt);
    // An unknown word in the rule's place makes the whole line count as no due date, though its
    // time could be read.
    EXPECT_EQ(due_of_stamp("1.0.0\ndue 2026-12-21 12:00:00 later\n"), std::nullopt);
}

// A submission already read as a sheet and assigned to its student, so the tests below vary only
// the check it came in, its time and its digest. The file name is made from the number, which is
// why the finding's text further down says "odevzdání 3 (f3)".
Submission sheet_row(std::size_t number, std::size_t run, const char* time, const char* digest,
                     const char* of)
{
    Submission s;
    s.number = number;
    s.run = run;
    s.time = time;
    s.digest = digest;
    s.found = "f" + std::to_string(number);
    s.submitter = of;
    s.submitter_by = SubmitterBy::lms_folder;
    s.sheet_of = of;
    s.read_as = ReadAs::sheet;
    return s;
}

// The tests take the outcomes by position: students[0] is novak and students[1] is tichy, so the
// order of this list matters.
ClassList two_students()
{
    ClassList list;
    for (const char* id : {"novak", "tichy"}) {
        ClassStudent s;
        s.id = id;
        list.students.push_back(s);
    }
    return list;
}

TEST(DueDate, ALateSheetCountsMarkedOrIsLeftOut)
{
    // Novák hands in before the due date and again after it; Tichý only
    // after it.
    const std::vector<Submission> record = {
        sheet_row(1, 1, "2026-12-20 09:00:00", "a", "novak"),
        sheet_row(2, 2, "2026-12-22 09:00:00", "b", "novak"),
        sheet_row(3, 2, "2026-12-21 12:30:00", "c", "tichy"),
    };
    using K = FindingKind;
    using S = StudentStatus;
    const struct {
        const char* what;
        std::optional<DueDate> due;
        CountingRule rule;
        // Scores by submission number. Only the case with the best rule fills them in: sheet 2
        // with 17 would beat sheet 1 with 5, so counting sheet 1 shows that late sheets are
        // dropped before the scores are compared.
        std::map<std::size_t, std::size_t> scores;
        std::optional<std::size_t> novak, tichy;  // what counts
        std::vector<FindingKind> novak_findings, tichy_findings;
    } cases[] = {
        {"no due date", std::nullopt, CountingRule::latest, {}, 2, 3, {}, {}},
        {"late sheets marked count as any", DueDate{"2026-12-21 12:00:00", LateRule::mark},
         CountingRule::latest, {}, 2, 3, {}, {}},
        {"late sheets left out", DueDate{"2026-12-21 12:00:00", LateRule::ignore},
         CountingRule::latest, {}, 1, std::nullopt, {K::after_due}, {K::after_due}},
        {"left out also where the best counts", DueDate{"2026-12-21 12:00:00", LateRule::ignore},
         CountingRule::best, {{1, 5}, {2, 17}, {3, 17}}, 1, std::nullopt, {K::after_due},
         {K::after_due}},
        {"a due date after every sheet", DueDate{"2026-12-31 00:00:00", LateRule::ignore},
         CountingRule::latest, {}, 2, 3, {}, {}},
    };
    for (const auto& c : cases) {
        const ClassOutcome o = class_outcome(record, two_students(), c.rule, c.scores, c.due);
        ASSERT_EQ(o.students.size(), 2u) << c.what;
        EXPECT_EQ(o.students[0].counted, c.novak) << c.what;
        EXPECT_EQ(o.students[1].counted, c.tichy) << c.what;
        // A student with no sheet left to count is not judged, even though he handed one in.
        EXPECT_EQ(o.students[0].status, c.novak ? S::judged : S::not_judged) << c.what;
        EXPECT_EQ(o.students[1].status, c.tichy ? S::judged : S::not_judged) << c.what;
        // The kinds are gathered in the order of the findings, so the comparison also catches an
        // extra finding or a missing one.
        std::vector<FindingKind> novak, tichy;
        for (const Finding& f : o.students[0].findings)
            novak.push_back(f.kind);
        for (const Finding& f : o.students[1].findings)
            tichy.push_back(f.kind);
        EXPECT_EQ(novak, c.novak_findings) << c.what;
        EXPECT_EQ(tichy, c.tichy_findings) << c.what;
        // Tichý's only sheet came at 12:30, half an hour after the due time. His status gives the
        // reason, and the finding names the sheet, both times and the lateness; the due time is
        // shown without its seconds, the sheet's with them.
        if (!c.tichy) {
            EXPECT_EQ(status_text(o.students[1]), "nehodnoceno: odevzdáno po termínu") << c.what;
            EXPECT_EQ(finding_text(o.students[1].findings.front(), record),
                      "odevzdání 3 (f3): odevzdáno po termínu 2026-12-21 12:00 "
                      "(2026-12-21 12:30:00, o 30 min), nepočítá se")
                << c.what;
        }
    }
}

TEST(DueDate, TwoSheetsOfOneCheckAreNoQuestionWhenOneOfThemIsLeftOut)
{
    // Both in the second check, one before the due date and one after.
    const std::vector<Submission> record = {
        sheet_row(1, 1, "2026-12-20 09:00:00", "a", "novak"),
        sheet_row(2, 1, "2026-12-22 09:00:00", "b", "novak"),
    };
    const ClassOutcome marked = class_outcome(record, two_students(), CountingRule::latest, {},
                                              DueDate{"2026-12-21 12:00:00", LateRule::mark});
    // Marking takes nothing out of the count, so two sheets of the same run remain. The later time
    // does not settle which one counts, even under the latest rule.
    EXPECT_EQ(marked.students[0].reason, FindingKind::two_sheets);
    const ClassOutcome left_out = class_outcome(record, two_students(), CountingRule::latest, {},
                                                DueDate{"2026-12-21 12:00:00", LateRule::ignore});
    // With the late sheet left out before the choice, one sheet of the run remains and there is
    // nothing to ask.
    EXPECT_EQ(left_out.students[0].status, StudentStatus::judged);
    EXPECT_EQ(left_out.students[0].counted, 1u);
}

TEST(DueDate, TheGradebookEndsWithTheTimeAndTheLateness)
{
    const std::vector<Submission> record = {sheet_row(1, 1, "2026-12-22 09:00:00", "a", "novak")};
    GradeRow late;
    late.id = "novak";
    late.outcome.status = StudentStatus::judged;
    late.outcome.counted = 1;
    late.submitted = "2026-12-22 09:00:00";
    late.late = "po termínu o 21 h";
    late.lms_late = "=21 hours late";  // a worksheet's cell that a spreadsheet would run
    // A student who handed in nothing: apart from the id, the row keeps its defaults.
    GradeRow none;
    none.id = "tichy";
    Finding lost{1, FindingKind::inputs_match_nobody, {}};
    for (const bool excel : {false, true}) {
        const char separator = excel ? ';' : ',';
        std::string bytes = gradebook_bytes({late, none}, {lost}, record, excel);
        // The Excel form has three bytes ahead of the header; they are cut off so that they do not
        // become part of the first column's name.
        if (excel)
            bytes = bytes.substr(3);
        const std::vector<CsvRecord> rows = parse_csv(bytes, separator);
        // The header, the two students, and one row for the finding that belongs to no student.
        ASSERT_EQ(rows.size(), 4u);
        const std::vector<std::string>& header = rows[0].fields;
        const std::size_t n = header.size();
        // The position below is counted back from the end by five, and an unsigned size would wrap
        // round if there were fewer columns.
        ASSERT_GE(n, 5u);
        // The columns before them stay where they were; the learning
        // system's note and the group follow them.
        const std::size_t t = n - 5;
        EXPECT_EQ(header[10], "protocol");
        EXPECT_EQ(header[11], result_columns().front());
        EXPECT_EQ(header[t - 1], result_columns().back());
        EXPECT_EQ(std::vector<std::string>(header.begin() + t, header.end()),
                  (std::vector<std::string>{"submitted", "late", "lms_late", "learning_system",
                                            "group"}));
        // Rows without a submission are filled up to the full width too, so a column's position
        // means the same in each of them.
        for (const CsvRecord& r : rows)
            EXPECT_EQ(r.fields.size(), n) << r.line;
        EXPECT_EQ(rows[1].fields[t], "2026-12-22 09:00:00");
        EXPECT_EQ(rows[1].fields[t + 1], "po termínu o 21 h");
        // The file holds the cell with an apostrophe in front, so that a spreadsheet shows it as
        // text; csv_value takes it off again and gives back the note as it was.
        EXPECT_EQ(rows[1].fields[t + 2], "'=21 hours late");
        EXPECT_EQ(csv_value(rows[1].fields[t + 2]), "=21 hours late");
        // The three columns of time and lateness stay empty for the student without a sheet and
        // for the row of the finding.
        for (std::size_t i = t; i < t + 3; ++i) {
            EXPECT_EQ(rows[2].fields[i], "") << i;
            EXPECT_EQ(rows[3].fields[i], "") << i;
        }
    }
}

}  // namespace
}  // namespace zerizo::course
