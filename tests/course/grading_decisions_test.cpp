// The teacher's decisions that the class keeps: the rule and the form of
// the analysis (submissions/grading.txt), and the choice between two sheets
// of one check (course choose), as the outcome of each student shows it.
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "course/check/grading_choices.h"
#include "course/check/student_outcomes.h"

namespace zerizo::course {
namespace {

// Builds one row of the record from the fields these tests vary. The digest stands in for the
// file's bytes, so two rows given the same digest count as the same content. An empty submitter
// means that the row names nobody as having handed it in.
Submission sheet(std::size_t number, std::size_t run, const char* time, const char* digest,
                 const char* submitter, const char* sheet_of, const char* accepted_for = "")
{
    Submission s;
    s.number = number;
    s.run = run;
    s.time = time;
    s.digest = digest;
    s.found = std::to_string(number) + ".txt";
    s.submitter = submitter;
    s.sheet_of = sheet_of;
    s.accepted_for = accepted_for;
    // Each row reads as a sheet, so an outcome can differ only through the fields passed in.
    s.read_as = ReadAs::sheet;
    return s;
}

// The ids must match the submitter and sheet_of strings of the rows. Novák comes first, and the
// test of the outcomes relies on that when it takes student 0.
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

TEST(GradingChoices, WrittenAndReadBackAndAnOldFolderKeepsWhatItHad)
{
    for (const CountingRule rule : {CountingRule::latest, CountingRule::best})
        for (const bool student : {false, true}) {
            const GradingChoices choices{rule, student};
            // Whatever it is read over, the file says all.
            EXPECT_EQ(read_choices(choices_bytes(choices), GradingChoices{}), choices);
            // For latest with false, both fields differ from what is read over here, so a line
            // missing from the written bytes would show as a wrong value.
            EXPECT_EQ(read_choices(choices_bytes(choices), {CountingRule::best, true}), choices);
        }
    // The round trip alone would pass with any format that writer and reader share; this pins the
    // exact bytes.
    EXPECT_EQ(choices_bytes({CountingRule::best, true}), "rule best\nfeedback student\n");
    // A line that is absent or does not read leaves its own field as it is here, independently of
    // the other: "rule latest" alone gives latest and still true. CR LF and a last line without a
    // line end are read too.
    const GradingChoices otherwise{CountingRule::best, true};
    const struct {
        const char* bytes;
        GradingChoices read;
    } cases[] = {
        {"", otherwise},
        {"rule latest\n", {CountingRule::latest, true}},
        {"feedback teacher\r\n", {CountingRule::best, false}},
        {"rule worst\nfeedback\n", otherwise},
        {"rule best\nfeedback teacher", {CountingRule::best, false}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(read_choices(c.bytes, otherwise), c.read) << c.bytes;
}

TEST(GradingChoices, ASwitchOverTheKeptChoiceAndTheChangeSaid)
{
    const GradingChoices kept{CountingRule::best, false};
    // An empty optional leaves the kept field alone; each of the next two calls sets one field and
    // expects the other unchanged.
    EXPECT_EQ(chosen_now(kept, std::nullopt, std::nullopt), kept);
    EXPECT_EQ(chosen_now(kept, CountingRule::latest, std::nullopt),
              (GradingChoices{CountingRule::latest, false}));
    EXPECT_EQ(chosen_now(kept, std::nullopt, true), (GradingChoices{CountingRule::best, true}));
    EXPECT_EQ(choice_changes(kept, kept), "");
    // The first argument is the old choice, the second the new one. Only the rule differs, so only
    // its line is expected.
    EXPECT_EQ(choice_changes({CountingRule::latest, false}, kept),
              "Započítává se: poslední odevzdání → nejlepší odevzdání\n");
    EXPECT_EQ(choice_changes(kept, {CountingRule::latest, true}),
              "Započítává se: nejlepší odevzdání → poslední odevzdání\n"
              "Rozbor v protocols/: pro učitele (s hodnotami řešení) → pro studenty (bez hodnot "
              "řešení)\n");
}

TEST(TeachersChoice, OneOfTwoSheetsOfACheckCountsOnceTheTeacherChoseIt)
{
    using K = FindingKind;
    // Novák's two sheets of check 2 (5 and 6); an earlier one (4); Tichý's
    // upload of Novák's sheet in check 2 (7).
    const std::vector<Submission> plain = {
        sheet(1, 1, "2026-12-01 10:00:00", "a", "novak", "novak"),
        sheet(2, 2, "2026-12-05 10:00:00", "b", "novak", "novak"),
        sheet(3, 2, "2026-12-05 10:05:00", "c", "", "novak"),
    };
    const struct {
        const char* what;
        // The i-th text goes to the i-th row, so each case needs as many texts as there are rows.
        std::vector<const char*> accepted_for;  // of 1, 2, 3
        CountingRule rule;
        StudentStatus status;
        // A submission number, not an index into the record; empty when nothing is counted.
        std::optional<std::size_t> counted;
        std::vector<FindingKind> findings;
    } cases[] = {
        {"no choice: dva listy", {"", "", ""}, CountingRule::latest, StudentStatus::not_judged,
         std::nullopt, {K::two_sheets}},
        {"the earlier of the two chosen", {"", "novak", ""}, CountingRule::latest,
         StudentStatus::judged, 2, {K::not_chosen}},
        {"the later of the two chosen", {"", "", "novak"}, CountingRule::latest,
         StudentStatus::judged, 3, {K::not_chosen}},
        {"two chosen are no choice", {"", "novak", "novak"}, CountingRule::latest,
         StudentStatus::not_judged, std::nullopt, {K::two_sheets}},
        {"a choice in an earlier check decides nothing", {"novak", "", ""}, CountingRule::latest,
         StudentStatus::not_judged, std::nullopt, {K::two_sheets}},
        {"with best the choice is not looked at", {"", "novak", ""}, CountingRule::best,
         StudentStatus::judged, 1, {}},
    };
    for (const auto& c : cases) {
        std::vector<Submission> record = plain;
        for (std::size_t i = 0; i < record.size(); ++i)
            record[i].accepted_for = c.accepted_for[i];
        // The pairs give points by submission number. Under best, submission 1 counts with 17
        // although 2 was chosen; under latest, the chosen 2 counts with 10 although 3 is later and
        // has 12.
        const ClassOutcome o =
            class_outcome(record, two_students(), c.rule, {{1, 17}, {2, 10}, {3, 12}});
        const StudentOutcome& novak = o.students.at(0);
        EXPECT_EQ(novak.status, c.status) << c.what;
        EXPECT_EQ(novak.counted, c.counted) << c.what;
        std::vector<FindingKind> kinds;
        for (const Finding& f : novak.findings)
            kinds.push_back(f.kind);
        EXPECT_EQ(kinds, c.findings) << c.what;
        // The case with best is judged without a finding, so front() must not be reached for it.
        if (c.status == StudentStatus::judged && !novak.findings.empty()) {
            const std::string said = finding_text(novak.findings.front(), record);
            std::string chosen = "platí odevzdání ";
            chosen += std::to_string(*c.counted);
            chosen += ", které vybral učitel";
            EXPECT_NE(said.find(chosen), std::string::npos)
                << said;
        }
    }
}

TEST(TeachersChoice, OnlySheetsOfDvaListyCanBeChosen)
{
    // Sheets belong together by student and check: 5 shares its check and time with 2 but is
    // Tichý's. Asking for any member gives the whole group in record order, itself included, while
    // a sheet standing alone gives an empty list.
    const std::vector<Submission> record = {
        sheet(1, 1, "2026-12-01 10:00:00", "a", "novak", "novak"),
        sheet(2, 2, "2026-12-05 10:00:00", "b", "novak", "novak"),
        sheet(3, 2, "2026-12-05 10:05:00", "c", "novak", "novak"),
        sheet(4, 2, "2026-12-05 10:06:00", "c", "", "novak"),  // the bytes of 3 again
        sheet(5, 2, "2026-12-05 10:00:00", "d", "tichy", "tichy"),
        sheet(6, 3, "2026-12-06 10:00:00", "e", "novak", "tichy"),
    };
    const ClassList list = two_students();
    const struct {
        std::size_t number;
        std::vector<std::size_t> together;
    } cases[] = {
        {1, {}},         // an earlier check's sheet
        {2, {2, 3, 4}},  // the two of check 2, one of them twice
        {3, {2, 3, 4}},
        {4, {2, 3, 4}},
        {5, {}},         // Tichý's only sheet of his own
        {6, {}},         // a classmate's upload of Tichý's sheet
    };
    for (const auto& c : cases)
        EXPECT_EQ(sheets_handed_in_together(record, list, c.number), c.together) << c.number;
    // Indexes start at 0, so this is submission 4: a sheet without a submitter still counts as the
    // student's own. Submission 6, below, does not, because its submitter is another student than
    // the one the sheet belongs to.
    EXPECT_TRUE(own_sheet(record[3]));
    EXPECT_FALSE(own_sheet(record[5]));
}

}  // namespace
}  // namespace zerizo::course
