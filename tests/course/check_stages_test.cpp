// The stages of course check without files: a sheet judged result by
// result, a class's record come to each student's outcome by the stated
// rule, and the gradebook that says it.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

#include "checker/check_texts.h"
#include "course/base/parallel.h"
#include "course/base/text_encoding.h"
#include "course/check/gradebook.h"
#include "course/check/learning_system_files.h"
#include "course/sheet/sheet_judgement.h"
#include "course/check/student_outcomes.h"
#include "course/check/submission_matching.h"
#include "course/check/submission_record.h"
#include "generator/generator.h"
#include "generator/output/quantity_lines.h"

namespace zerizo::course {
namespace {

// One generated assignment in both its texts. Sheet and solution come from the same inputs, so a
// result judged wrong in a test can be traced to the edit that test made.
struct Solved {
    Variant variant;
    std::string solution;  // zerizo_u.dat
    std::string sheet;     // zerizo_s.txt, its answers the solution's numbers
};

// Builds the sheet by splicing two texts of one assignment. The key has to be one that
// key_word_value turns into a value, because the result is dereferenced at once. EXPECT only
// records a failed make_assignment; the function runs on with whatever the assignment then holds.
Solved solved(const char* key)
{
    Assignment a;
    EXPECT_EQ(make_assignment(*key_word_value(key), a), std::nullopt);
    Solved s{a.variant, data_file_bytes(a, OpenMode::create),
             text_report_bytes(a, "Zadani ulohy.\r\n")};
    // The sheet's results block as the solution has it: every answer right.
    const std::size_t open = s.sheet.find("++++");
    // Both searches stop at the first "++++" in their own text. What stands before it stays the
    // sheet's, inputs included, and all from the marker on is the solution's. A solution without
    // the marker would make substr throw std::out_of_range, which fails the test rather than
    // passing a half-built sheet on.
    const std::size_t from = s.solution.find("++++");
    s.sheet = s.sheet.substr(0, open) + s.solution.substr(from);
    return s;
}

// The sheet with the result line of `label` changed by `edit`.
std::string edited(std::string sheet, const std::string& label,
                   const std::function<void(std::string&, std::size_t, std::size_t)>& edit)
{
    // The search begins at the results marker, so a quantity of the same name among the inputs is
    // passed over. The leading space and the "=" make the label match whole: looking for "d" finds
    // " d=" and not " d1=".
    const std::size_t at = sheet.find(" " + label + "=", sheet.find("++++"));
    // An ASSERT_ macro returns without a value, which a function returning a string does not
    // allow, so this one has to be EXPECT_.
    EXPECT_NE(at, std::string::npos) << label;
    // The span runs from the leading space of the line to just past its "\r\n". Erasing it leaves
    // no blank line behind, and text inserted at its start becomes a line of its own if it ends in
    // "\r\n".
    const std::size_t end = sheet.find("\r\n", at) + 2;
    edit(sheet, at, end);
    return sheet;
}

// Takes the same span as edited does, leading space and line break included, so the text can be
// put back elsewhere as a complete line. A label that is not there makes substr throw.
std::string line_of(const std::string& sheet, const std::string& label)
{
    const std::size_t at = sheet.find(" " + label + "=", sheet.find("++++"));
    return sheet.substr(at, sheet.find("\r\n", at) + 2 - at);
}

// Keeps the order of result_lines, since the test compares this list element by element with
// labels collected from the judgement.
std::vector<std::string> labels_of(Variant variant)
{
    std::vector<std::string> labels;
    for (const QuantityLine& line : result_lines(variant))
        labels.emplace_back(line.label);
    return labels;
}

// Each case holds two ways of pairing against each other: by label, which gives accepted and
// missing, and the protocol's, which goes by the place of the line. Moving lines upsets the second
// and must not cost the student an accepted result.
TEST(SheetJudgement, ResultsArePairedByTheirLabel)
{
    const Solved abc = solved("ABC");
    const std::size_t results = result_lines(abc.variant).size();
    // Copied from the untouched sheet because the swap case erases this line first and then needs
    // its text to insert it again.
    const std::string jmax = line_of(abc.sheet, "Jmax");
    // Shaped like the line it replaces, with the space in front and the line break behind, so the
    // number of lines stays the same and only the value is wrong.
    const std::string wrong_d = " d= 9.999E+0009 m\r\n";
    const struct {
        const char* what;
        std::string sheet;
        // Counted against the number of results of the variant. Only the deleted line and the
        // wrong answer cost one; a moved or mistyped line costs nothing.
        std::size_t accepted;
        std::vector<std::string> missing;     // results without a line
        // Labels on which the verdict and the protocol disagree. A result that is wrong in both,
        // such as d in the last case, is not listed, so an empty list does not mean that all
        // answers are right.
        std::vector<std::string> not_as_protocol;
        // True when lines were deleted, added or swapped. A mistyped label or a wrong number
        // leaves each line in its place, so it stays false there.
        bool lines_moved;
    } cases[] = {
        {"as the solution", abc.sheet, results, {}, {}, false},
        {"a line deleted", edited(abc.sheet, "Jmax", [](std::string& s, std::size_t a, std::size_t e) {
             s.erase(a, e - a);
         }),
         // Jmax is wrong both ways; every later line the protocol pairs
         // with its neighbour.
         results - 1, {"Jmax"}, {"fi(J0)", "Jmin", "fi(Jmin)", "abs[Jmin/J0] v %", "f1", "Z/l",
                                 "fi(Z/l)", "Ref/l", "Rss/l", "Li/l", "Ref/Rss", "P/l", "d", "d1"},
         true},
        {"a line added", edited(abc.sheet, "ALFA", [](std::string& s, std::size_t a, std::size_t) {
             // The new line goes in ahead of ALFA, which pushes the results one place down. By
             // place each of them then meets a neighbour's line, hence the full list of labels
             // below, while by label all are still accepted.
             s.insert(a, " moje poznamka = 12\r\n");
         }),
         results, {}, labels_of(abc.variant), true},
        {"two lines swapped", edited(abc.sheet, "Jmax", [&](std::string& s, std::size_t a, std::size_t e) {
             // Erase first, then search: once Jmax is gone, offset a points at the line that
             // followed it, fi(J0). The insertion point is looked up in the shortened text, as an
             // offset taken before the erase would be too far by the length of the Jmax line.
             s.erase(a, e - a);
             const std::size_t after = s.find("\r\n", s.find(" fi(J0)=", a)) + 2;
             s.insert(after, jmax);
         }),
         results, {}, {"Jmax", "fi(J0)"}, true},
        {"a label mistyped", edited(abc.sheet, "Jmax", [](std::string& s, std::size_t a, std::size_t) {
             // Five characters are the space and "Jmax", replaced by as many. No line bears the
             // label Jmax any more, yet nothing is expected to be missing, so a line with an
             // unknown label must still find its result when the rest are in order.
             s.replace(a, 5, " Jnax");
         }),
         results, {}, {}, false},
        {"a wrong answer", edited(abc.sheet, "d", [&](std::string& s, std::size_t a, std::size_t e) {
             s.replace(a, e - a, wrong_d);
         }),
         results - 1, {}, {}, false},
    };
    for (const auto& c : cases) {
        const SheetJudgement j = judge_sheet(abc.solution, c.sheet);
        ASSERT_TRUE(j.readable) << c.what;
        // Fatal, because the lists gathered below say something only if the judgement has one
        // verdict for each result of the variant.
        ASSERT_EQ(j.results.size(), results) << c.what;
        EXPECT_EQ(j.accepted, c.accepted) << c.what;
        EXPECT_EQ(j.lines_moved, c.lines_moved) << c.what;
        std::vector<std::string> missing, unlike;
        for (const ResultVerdict& v : j.results) {
            // An empty sheet_line means that no line of the sheet was paired with this result. The
            // labels are gathered in the order of the verdicts, so the comparisons below check
            // that order too.
            if (!v.sheet_line)
                missing.push_back(v.label);
            if (!v.as_in_protocol)
                unlike.push_back(v.label);
        }
        EXPECT_EQ(missing, c.missing) << c.what;
        EXPECT_EQ(unlike, c.not_as_protocol) << c.what;
        // The protocol stays the checker's.
        EXPECT_EQ(j.protocol.protocol, checker::check_texts(abc.solution, c.sheet).protocol);
    }
    // No results block: nothing to judge.
    const std::string no_block = abc.sheet.substr(0, abc.sheet.find("Vystupni hodnoty:"));
    // The text is cut before the heading of the results, so the inputs are still there but nothing
    // can be judged. That has to show as not readable, not as a sheet with no accepted results.
    EXPECT_FALSE(judge_sheet(abc.solution, no_block).readable);
}

// A record written by hand: each row the facts and what matching gave.
Submission row(std::size_t number, std::size_t run, const char* time, const char* digest,
               const char* submitter, const char* sheet_of, ReadAs read_as = ReadAs::sheet)
{
    Submission s;
    s.number = number;
    s.run = run;
    s.time = time;
    s.digest = digest;
    // The name follows from the number, so submission 2 is "f2"; the gradebook test looks for
    // exactly that in its cells.
    s.found = "f" + std::to_string(number);
    s.submitter = submitter;
    // Keeps the two fields in step: a row without a submitter must not claim a way in which he was
    // recognised. Rows with one pass as found through a learning system's folder.
    s.submitter_by = s.submitter.empty() ? SubmitterBy::none : SubmitterBy::lms_folder;
    s.sheet_of = sheet_of;
    s.read_as = read_as;
    return s;
}

// The order novak, tichy, mala matters, as the tests address outcomes by index. Only the
// identifiers are filled in, which is what the rows' submitter and sheet_of refer to.
ClassList three_students()
{
    ClassList list;
    for (const char* id : {"novak", "tichy", "mala"}) {
        ClassStudent s;
        s.id = id;
        list.students.push_back(s);
    }
    return list;
}

// What one student should come to. The field counted holds a submission's number, not its index in
// the record, and is empty unless the student is judged. In the table a reason is given just for
// not_judged, and it is also among the findings.
struct Expected {
    StudentStatus status;
    std::optional<std::size_t> counted;
    std::optional<FindingKind> reason;
    std::vector<FindingKind> findings;
};

// Runs the whole decision on records in memory. The cases separate who handed a file in from whose
// sheet it is: a sheet counts for its owner when he handed it in or when no submitter is known,
// and a classmate's upload only leaves findings with both.
TEST(StudentOutcomes, TheRecordComesToEachStudentByOneRule)
{
    using K = FindingKind;
    using S = StudentStatus;
    const struct {
        const char* what;
        // In each row come number, check, time, digest, submitter and owner of the sheet. Two
        // different digests for one student in the same check, as 1 and 2 in check 1, block
        // judging, while the same two in checks 1 and 2 are a resubmission and the later one
        // counts.
        std::vector<Submission> record;
        CountingRule rule;
        // Accepted results by submission number, which the rule best compares: with 20 for
        // submission 1 and 15 for submission 2, the earlier one counts although the other came two
        // days later. The cases with latest leave it empty.
        std::map<std::size_t, std::size_t> scores;
        std::vector<Expected> students;  // novak, tichy, mala
        // Findings on files that lead to no student, neither by submitter nor by inputs. They must
        // appear here and leave the three students as not_handed_in.
        std::vector<FindingKind> unassigned;
    } cases[] = {
        {"nothing handed in", {}, CountingRule::latest, {},
         {{S::not_handed_in, {}, {}, {}}, {S::not_handed_in, {}, {}, {}}, {S::not_handed_in, {}, {}, {}}},
         {}},
        {"a classmate's late upload of Novák's sheet changes nothing of Novák's",
         {row(1, 1, "2026-12-01 10:00:00", "a", "novak", "novak"),
          row(2, 2, "2026-12-05 10:00:00", "b", "tichy", "novak")},
         CountingRule::latest, {},
         {{S::judged, 1, {}, {K::handed_in_by}},
          {S::not_judged, {}, K::another_students_sheet, {K::another_students_sheet}},
          {S::not_handed_in, {}, {}, {}}},
         {}},
        {"the latest counts, whichever check saw it last",
         {row(1, 1, "2026-12-01 10:00:00", "a", "novak", "novak"),
          row(2, 2, "2026-12-03 10:00:00", "b", "novak", "novak")},
         CountingRule::latest, {},
         {{S::judged, 2, {}, {}}, {S::not_handed_in, {}, {}, {}}, {S::not_handed_in, {}, {}, {}}},
         {}},
        {"with best, the one with more accepted results",
         {row(1, 1, "2026-12-01 10:00:00", "a", "novak", "novak"),
          row(2, 2, "2026-12-03 10:00:00", "b", "novak", "novak")},
         CountingRule::best, {{1, 20}, {2, 15}},
         {{S::judged, 1, {}, {}}, {S::not_handed_in, {}, {}, {}}, {S::not_handed_in, {}, {}, {}}},
         {}},
        {"two different sheets in one check are not judged",
         {row(1, 1, "2026-12-01 10:00:00", "a", "", "novak"),
          row(2, 1, "2026-12-01 10:05:00", "b", "", "novak")},
         CountingRule::latest, {},
         {{S::not_judged, {}, K::two_sheets, {K::two_sheets}},
          {S::not_handed_in, {}, {}, {}}, {S::not_handed_in, {}, {}, {}}},
         {}},
        {"two students hand in the same file: both are shown",
         {row(1, 1, "2026-12-01 10:00:00", "same", "novak", "novak"),
          row(2, 1, "2026-12-01 11:00:00", "same", "tichy", "novak")},
         CountingRule::latest, {},
         {{S::judged, 1, {}, {K::same_sheet_as, K::handed_in_by}},
          {S::not_judged, {}, K::another_students_sheet, {K::another_students_sheet, K::same_sheet_as}},
          {S::not_handed_in, {}, {}, {}}},
         {}},
        {"not a sheet, then a sheet: judged, the problem kept",
         {row(1, 1, "2026-12-01 10:00:00", "x", "mala", "", ReadAs::not_a_sheet),
          row(2, 2, "2026-12-02 10:00:00", "y", "mala", "mala")},
         CountingRule::latest, {},
         {{S::not_handed_in, {}, {}, {}}, {S::not_handed_in, {}, {}, {}},
          {S::judged, 2, {}, {K::not_a_sheet}}},
         {}},
        {"only problems: not judged, for the latest of them",
         {row(1, 1, "2026-12-01 10:00:00", "x", "mala", "", ReadAs::empty),
          row(2, 2, "2026-12-02 10:00:00", "y", "mala", "", ReadAs::unreadable_encoding),
          row(3, 2, "2026-12-02 10:00:00", "z", "tichy", "")},
         CountingRule::latest, {},
         {{S::not_handed_in, {}, {}, {}},
          {S::not_judged, {}, K::inputs_match_nobody, {K::inputs_match_nobody}},
          {S::not_judged, {}, K::unreadable_encoding, {K::empty, K::unreadable_encoding}}},
         {}},
        {"files of nobody known go to nobody's record",
         {row(1, 1, "2026-12-01 10:00:00", "x", "", "", ReadAs::not_a_sheet),
          row(2, 1, "2026-12-01 10:00:00", "y", "", "")},
         CountingRule::latest, {},
         {{S::not_handed_in, {}, {}, {}}, {S::not_handed_in, {}, {}, {}}, {S::not_handed_in, {}, {}, {}}},
         {K::not_a_sheet, K::inputs_match_nobody}},
    };
    for (const auto& c : cases) {
        const ClassOutcome o = class_outcome(c.record, three_students(), c.rule, c.scores);
        // Fatal, because the loop below indexes three students without further checks.
        ASSERT_EQ(o.students.size(), 3u) << c.what;
        for (std::size_t i = 0; i < 3; ++i) {
            const StudentOutcome& got = o.students[i];
            const Expected& want = c.students[i];
            EXPECT_EQ(got.status, want.status) << c.what << ", student " << i;
            EXPECT_EQ(got.counted, want.counted) << c.what << ", student " << i;
            EXPECT_EQ(got.reason, want.reason) << c.what << ", student " << i;
            // Kinds are compared as an ordered list, so the order in which class_outcome adds
            // findings is part of what is tested: for Novák's shared file same_sheet_as comes
            // before handed_in_by.
            std::vector<FindingKind> kinds;
            for (const Finding& f : got.findings)
                kinds.push_back(f.kind);
            EXPECT_EQ(kinds, want.findings) << c.what << ", student " << i;
        }
        std::vector<FindingKind> unassigned;
        for (const Finding& f : o.unassigned)
            unassigned.push_back(f.kind);
        EXPECT_EQ(unassigned, c.unassigned) << c.what;
    }
}

// The same record is evaluated twice, with accepted_for as the only difference, so the change in
// outcome can come from nothing else.
TEST(StudentOutcomes, TheTeachersAcceptanceCountsTheSheetForItsOwner)
{
    // Handed in by tichy, but the inputs are novak's. Until the teacher accepts it, novak has
    // handed in nothing.
    std::vector<Submission> record = {row(1, 1, "2026-12-01 10:00:00", "a", "tichy", "novak")};
    ClassOutcome before = class_outcome(record, three_students(), CountingRule::latest, {});
    EXPECT_EQ(before.students[0].status, StudentStatus::not_handed_in);
    // Names the student for whom the sheet is to count, here its owner, not the one who uploaded
    // it.
    record[0].accepted_for = "novak";
    ClassOutcome after = class_outcome(record, three_students(), CountingRule::latest, {});
    EXPECT_EQ(after.students[0].status, StudentStatus::judged);
    EXPECT_EQ(after.students[0].counted, 1u);
    // The one who uploaded the file keeps a trace of it. With at, an empty list throws and fails
    // the test instead of being read out of bounds.
    EXPECT_EQ(after.students[1].findings.at(0).kind, FindingKind::accepted_for_other);
}

TEST(SubmissionMatching, TheSubmitterIsKnownFromWhereTheFileWasFound)
{
    ClassList list;
    // The rows are chosen to collide or differ: two students share the name Eva Malá, and one
    // identifier contains "@", which its folder form writes as "_".
    const struct {
        const char* id;
        const char* name;
        const char* email;
        const char* folder;
    } students[] = {{"novak", "Jan Novák", "jan.novak@example.cz", "novak"},
                    {"tichy", "Petr Tichý", "", "tichy"},
                    {"jan.dvorak@vsb.cz", "Jan Dvořák", "", "jan.dvorak_vsb.cz"},
                    {"a1", "Eva Malá", "", "a1"},
                    {"a2", "Eva Malá", "", "a2"}};
    for (const auto& st : students) {
        ClassStudent c;
        c.id = st.id;
        c.name = st.name;
        c.email = st.email;
        c.folder = st.folder;
        list.students.push_back(c);
    }
    // Called after the last student is added, so that the index covers the whole list the matching
    // below is given.
    index_inputs(list);
    // The name here, "J. Novák", is not the list's "Jan Novák". Participant 7 can therefore be
    // tied to novak only through the email that both entries share.
    const std::vector<LmsParticipant> participants = {
        {"7", "J. Novák", "jan.novak@example.cz", "", ""}};
    // The two lms_ fields stand for what was read from a learning system's folder name and are
    // empty for ordinary folders. Once they are filled, the folder's name is not tried as an
    // identifier: "novak" with participant 10 matches nobody.
    const struct {
        const char* within;
        const char* lms_name;
        const char* lms_participant;
        const char* submitter;
        SubmitterBy by;
    } cases[] = {
        // The worksheet's email, whatever the folder's name says.
        {"dl/J. Novák_7_assignsubmission_file_/x.txt", "J. Novák", "7", "novak", SubmitterBy::lms_folder},
        // The full name, without diacritics or case.
        {"dl/PETR TICHY_8_assignsubmission_file_/x.txt", "PETR TICHY", "8", "tichy",
         SubmitterBy::lms_folder},
        // Two students of that name: the name says nothing.
        {"dl/Eva Malá_9_assignsubmission_file_/x.txt", "Eva Malá", "9", "", SubmitterBy::none},
        // A learning system's folder of nobody: not a named folder either.
        {"dl/novak_10_assignsubmission_file_/x.txt", "novak", "10", "", SubmitterBy::none},
        // A folder named by the identifier, its safe form or the email; the
        // outermost counts, so a folder made inside a student's own (an
        // unpacked attachment of his) never names another student.
        {"vraceno/TICHY/x.txt", "", "", "tichy", SubmitterBy::named_folder},
        {"vraceno/jan.dvorak_vsb.cz/x.txt", "", "", "jan.dvorak@vsb.cz", SubmitterBy::named_folder},
        {"novak/tichy/x.txt", "", "", "novak", SubmitterBy::named_folder},
        {"vraceno/tichy/priloha/novak/zerizo_s.txt", "", "", "tichy", SubmitterBy::named_folder},
        {"vraceno/jan.novak@example.cz/x.txt", "", "", "novak", SubmitterBy::named_folder},
        // The file's own name names nobody; a folder that could not be read
        // is a row of its own, named by itself.
        {"vraceno/novak.txt", "", "", "", SubmitterBy::none},
        {"vraceno/novak", "", "", "novak", SubmitterBy::named_folder},
    };
    for (const auto& c : cases) {
        Submission s;
        s.within = c.within;
        s.lms_name = c.lms_name;
        s.lms_participant = c.lms_participant;
        // Given as something other than a sheet, so the case turns on where the file was found and
        // not on whose inputs it holds.
        s.read_as = ReadAs::not_a_sheet;
        match_submission(s, "", list, participants);
        EXPECT_EQ(s.submitter, c.submitter) << c.within;
        EXPECT_EQ(s.submitter_by, c.by) << c.within;
    }
}

// The kinds overlap in content: a solution has inputs and results like a sheet, and a protocol is
// made from both. The cases check that each is told apart even when every answer is right.
TEST(SubmissionMatching, WhatTheBytesAre)
{
    const Solved abc = solved("ABC");
    // One answer far off the solution, so that the protocol made from this sheet has a result
    // marked wrong.
    const std::string wrong = edited(abc.sheet, "ALFA", [](std::string& sheet, std::size_t at,
                                                           std::size_t end) {
        sheet.replace(at, end - at, " ALFA= 1.0E+0099 rad\r\n");
    });
    // Every answer right, typed as a student types it.
    std::string typed = abc.sheet;
    // Turns an exponent such as "E+0009" into "e+009". The search starts at the results marker,
    // which leaves the inputs as generated, and goes on from at + 1, past the part just rewritten;
    // the lower-case "e" cannot match again.
    for (std::size_t at = typed.find("E+0", typed.find("++++")); at != std::string::npos;
         at = typed.find("E+0", at + 1))
        typed.replace(at, 3, "e+");
    // The UTF-16 little-endian mark, then each byte followed by a zero. This widening is correct
    // only for ASCII characters; a text with others would need a real conversion.
    std::string utf16 = "\xFF\xFE";
    for (const char c : abc.sheet)
        utf16 += std::string(1, c) + '\0';
    // The length is passed because the literal contains zeros, at which the plain constructor
    // would stop. The UTF-32 little-endian mark begins with the two bytes of the UTF-16 one, so a
    // reader that looks at two bytes alone would take this file for UTF-16.
    std::string utf32 = std::string("\xFF\xFE\0\0", 4);
    for (const char c : abc.sheet)
        utf32 += std::string(1, c) + std::string(3, '\0');
    const struct {
        const char* what;
        std::string bytes;
        ReadAs read_as;
    } cases[] = {
        {"a sheet", abc.sheet, ReadAs::sheet},
        {"a sheet in UTF-16", utf16, ReadAs::sheet},
        {"a sheet behind a UTF-8 mark", "\xEF\xBB\xBF" + abc.sheet, ReadAs::sheet},
        {"a sheet in UTF-32", utf32, ReadAs::unreadable_encoding},
        {"nothing", "", ReadAs::empty},
        {"a document", std::string("PK\x03\x04\x14\0\0\0", 8) + "word/document.xml", ReadAs::not_a_sheet},
        {"the sheet without its inputs", abc.sheet.substr(abc.sheet.find("Vystupni")), ReadAs::not_a_sheet},
        // Its inputs and its right results make neither a sheet.
        {"the solution", abc.solution, ReadAs::solution},
        {"the solution in UTF-16", [&] {
             // Widened in the same way as the sheet above, inside a lambda called on the spot,
             // because the table needs a finished value.
             std::string wide = "\xFF\xFE";
             for (const char c : abc.solution)
                 wide += std::string(1, c) + '\0';
             return wide;
         }(), ReadAs::solution},
        {"two blocks of a collection", abc.solution + abc.solution.substr(2), ReadAs::solution},
        {"a protocol, one result marked", checker::check_texts(abc.solution, wrong).protocol,
         ReadAs::protocol},
        {"a protocol, every result right as typed", checker::check_texts(abc.solution, typed).protocol,
         ReadAs::protocol},
        {"a protocol of a sheet without results", checker::check_texts(abc.solution, "x").protocol,
         ReadAs::protocol},
        {"a sheet with the solution's numbers", abc.sheet, ReadAs::sheet},
    };
    for (const auto& c : cases)
        EXPECT_EQ(read_as_of(c.bytes), c.read_as) << c.what;
}

// Each finding in the student's form: the file's own name only, nobody
// else, no path of the teacher's and no submission's number.
TEST(StudentFindings, NameOnlyTheFileAndNobodyElse)
{
    // Findings refer to submissions by number, starting at 1, so the rows are numbered here;
    // finding {3, ...} speaks of record[2].
    std::vector<Submission> record(3);
    for (std::size_t i = 0; i < record.size(); ++i)
        record[i].number = i + 1;
    // The three paths cover an archive, marked by "!/", and both kinds of separator. The student's
    // text may keep only what follows the last separator.
    record[0].found = "stazeno1.zip!/Petr Tichý_102_assignsubmission_file_/moje.txt";
    // Here the file's own name contains other students' names. A student whose sheet someone else
    // handed in must therefore not be told the file name at all, and the expected text for
    // handed_in_by has none.
    record[1].found = "stazeno1.zip!/Olga Malá_103_assignsubmission_file_/mala-tichy.txt";
    record[1].lms_name = "Olga Malá";
    record[2].found = "vraceno\\tichy\\zerizo_s.txt";
    // Against the due time 2027-01-04 23:59 this is one minute to midnight plus 10 h 30 min, the
    // "10 h 31 min" of the expected text.
    record[2].time = "2027-01-05 10:30:00";
    // The cause holds a path with a student's name in it, so the student's text for an unreadable
    // file must leave the cause out.
    record[0].cause = "vraceno/tichy: přístup odepřen";
    // The third member of a finding changes its meaning with the kind: another student's
    // identifier, the number of the chosen submission, or the due time. The student's form shows
    // it only when it is the due time.
    const std::vector<std::pair<Finding, std::string>> cases = {
        {{1, FindingKind::another_students_sheet, "mala"}, "váš odevzdaný soubor moje.txt: list jiného studenta"},
        {{2, FindingKind::handed_in_by, "mala"}, "váš list odevzdal jiný student"},
        {{1, FindingKind::same_sheet_as, "mala"},
         "váš odevzdaný soubor moje.txt: stejný soubor odevzdal i jiný student"},
        {{1, FindingKind::accepted_for_other, "mala"},
         "váš odevzdaný soubor moje.txt: list jiného studenta, učitel ho uznal tomu, čí je"},
        {{1, FindingKind::unreadable, ""}, "váš odevzdaný soubor moje.txt: nelze přečíst"},
        {{1, FindingKind::not_chosen, "2"},
         "váš odevzdaný soubor moje.txt: druhý list téže kontroly; platí ten, který vybral učitel"},
        {{1, FindingKind::two_sheets, ""},
         "váš odevzdaný soubor moje.txt: dva různé listy odevzdané zároveň; nehodnotí se, dokud "
         "jeden nevybere učitel nebo dokud neodevzdáte znovu jen jeden"},
        {{3, FindingKind::after_due, "2027-01-04 23:59"},
         "váš odevzdaný soubor zerizo_s.txt: odevzdáno po termínu 2027-01-04 23:59 (2027-01-05 "
         "10:30:00, o 10 h 31 min), nepočítá se"},
        {{3, FindingKind::solution_handed_in, ""},
         "váš odevzdaný soubor zerizo_s.txt: odevzdáno řešení, ne vyplněný list"},
        {{3, FindingKind::protocol_handed_in, ""},
         "váš odevzdaný soubor zerizo_s.txt: odevzdán protokol, ne vyplněný list"},
        {{1, FindingKind::tied_participant, "mala"},
         "váš odevzdaný soubor moje.txt: jméno ve výukovém systému patří jinému studentovi; "
         "soubor se přesto počítá vám"},
        {{1, FindingKind::taken_name, "mala"},
         "váš odevzdaný soubor moje.txt: jméno ve výukovém systému patří jinému studentovi; "
         "učitel rozhodne, čí soubor je"},
    };
    for (const auto& [finding, expected] : cases) {
        const std::string said = student_finding_text(finding, record);
        EXPECT_EQ(said, expected);
        // Fragments of names, participant numbers and folders that would give someone away. The
        // word "odevzdání" is what the teacher's form puts before a submission's number, so its
        // absence shows that no number got through.
        for (const char* other : {"mala", "Malá", "103", "102", "stazeno", "vraceno", "odevzdání"})
            EXPECT_EQ(said.find(other), std::string::npos) << said;
        // The teacher's form keeps whom and where.
        const std::string teachers = finding_text(finding, record);
        EXPECT_NE(teachers.find("odevzdání " + std::to_string(finding.submission) + " ("),
                  std::string::npos)
            << teachers;
    }
    EXPECT_NE(finding_text({2, FindingKind::handed_in_by, "mala"}, record)
                  .find("Olga Malá_103_assignsubmission_file_/mala-tichy.txt): jeho list "
                        "odevzdal(a) mala"),
              std::string::npos);
    // Every kind has its form, naming nobody.
    for (int k = 0; k <= static_cast<int>(FindingKind::taken_name); ++k) {
        // The loop ends at taken_name, so a kind added after it in the enumeration would not be
        // tried here. after_due gets a date, since its text works out a delay from it; the others
        // get a student's identifier, which must not show.
        const std::string said =
            student_finding_text({1, static_cast<FindingKind>(k),
                                  // the due date, for a late one
                                  k == static_cast<int>(FindingKind::after_due) ? "2027-01-04 23:59"
                                                                                : "mala"},
                                 record);
        EXPECT_FALSE(said.empty());
        for (const char* other : {"mala", "Malá", "102", "stazeno", "vraceno", "odevzdání"})
            EXPECT_EQ(said.find(other), std::string::npos) << k << ": " << said;
    }
}

// Writes, reads and writes again. Equal bytes show that nothing is lost on the way, and the single
// fields compared afterwards show that the values themselves came back.
TEST(SubmissionRecord, ReadsBackWhatItWrote)
{
    // The digests come from two different functions, so the reader has to accept both forms in one
    // record, and an empty one as well for the file that was too large.
    const std::string a = content_digest("a");
    const std::string b = fnv1a64_digest("b");
    std::vector<Submission> record = {
        row(1, 1, "2026-12-01 10:00:00", a.c_str(), "novak", "novak"),
        row(2, 1, "2026-12-01 10:00:00", "", "", "", ReadAs::too_large),
        row(3, 2, "2026-12-02 10:00:00", b.c_str(), "tichy", "novak")};
    // A leading "=", quotes, a comma, a line break and letters outside ASCII in one field: each of
    // them could split or change a cell if it were not escaped on writing and restored on reading.
    record[1].found = "=HYPERLINK(\"x\"),\"odevzdane\"\nřádek";
    record[2].lms_name = "Petr Tichý";
    record[2].lms_participant = "102";
    record[2].accepted_for = "novak";
    record[2].size = 4711;
    const std::string bytes = record_bytes(record);
    const RecordReading reading = read_record(bytes);
    ASSERT_TRUE(reading.problems.empty());
    ASSERT_EQ(reading.submissions.size(), 3u);
    EXPECT_EQ(record_bytes(reading.submissions), bytes);
    EXPECT_EQ(reading.submissions[1].found, record[1].found);
    EXPECT_EQ(reading.submissions[1].read_as, ReadAs::too_large);
    EXPECT_EQ(reading.submissions[2].accepted_for, "novak");
    // A row out of its order, or cut, is refused.
    std::string cut = bytes.substr(0, bytes.rfind("\r\n", bytes.size() - 3) + 2) + "7,2,x\r\n";
    // The search from size - 3 skips the closing line break and finds the one before the last row.
    // Row 3 is thus replaced by "7,2,x", which has the wrong number after row 2 and too few
    // fields.
    EXPECT_FALSE(read_record(cut).problems.empty());
    // Numbers are padded with zeros to six digits.
    EXPECT_EQ(kept_file_name(42), "000042");
}

// One student is judged, one handed in another's sheet and one handed in nothing, with a file of
// nobody besides. A missing grade must read as an empty cell with a reason, never as zero.
TEST(Gradebook, NoNumberForAStudentWhoWasNotJudged)
{
    const std::vector<Submission> record = {
        row(1, 1, "2026-12-01 10:00:00", "a", "novak", "novak"),
        row(2, 1, "2026-12-01 10:00:00", "b", "tichy", "novak"),
        row(3, 1, "2026-12-01 10:00:00", "c", "", "", ReadAs::not_a_sheet)};
    const ClassOutcome o = class_outcome(record, three_students(), CountingRule::latest, {});
    std::vector<GradeRow> rows(3);
    // The first identifier looks like a spreadsheet formula. It takes novak's place in the row
    // only; the outcomes still come from the record.
    const char* ids[] = {"=cmd|' /C calc'!A0", "tichy", "mala"};
    for (std::size_t i = 0; i < 3; ++i) {
        rows[i].id = ids[i];
        rows[i].variant = 1;
        rows[i].outcome = o.students[i];
    }
    // 15 of 17 is 88.235 percent, written "88.2", or "88,2" in the form for Excel.
    rows[0].accepted = 15;
    rows[0].results = 17;
    rows[0].marks = {{"ALFA", true}, {"d1", false}};
    // The two forms differ in three ways: the one for Excel begins with the UTF-8 mark, separates
    // cells by semicolons and writes a decimal comma, its percentage in quotes.
    for (const bool excel : {false, true}) {
        const std::string bytes = gradebook_bytes(rows, o.unassigned, record, excel);
        const char s = excel ? ';' : ',';
        EXPECT_EQ(bytes.rfind("\xEF\xBB\xBF", 0) == 0, excel);
        EXPECT_NE(bytes.find(std::string(1, s) + (excel ? "\"88,2\"" : "88.2") + s + "hodnoceno" + s +
                             "1" + s),
                  std::string::npos)
            << bytes;
        // Tichý: not judged, no number, and why.
        EXPECT_NE(bytes.find(std::string("tichy") + s + s + s + "1" + s + s + s + s +
                             "nehodnoceno: list jiného studenta" + s + s +
                             "odevzdání 2 (f2): list jiného studenta: novak"),
                  std::string::npos)
            << bytes;
        // The cells between the variant and the status must be empty, so the row is matched with
        // its separators and not just by its words.
        EXPECT_NE(bytes.find("mala" + std::string(1, s) + s + s + "1" + s + s + s + s + "neodevzdáno"),
                  std::string::npos)
            << bytes;
        // Nobody's problem in a row of its own.
        EXPECT_NE(bytes.find("nepřiřazeno" + std::string(1, s) + "3" + s +
                             "odevzdání 3 (f3): není list zadání"),
                  std::string::npos)
            << bytes;
        // A formula stays text.
        EXPECT_EQ(bytes.find("\n=cmd"), std::string::npos);
    }
    // The columns cover the results of all variants, so their number does not depend on which
    // variants a class has.
    const std::vector<std::string>& columns = result_columns();
    EXPECT_EQ(columns.front(), "ALFA");
    EXPECT_EQ(columns.size(), 29u);  // 17 of variant 1, 4 more of 2, 8 more of 3
}

// The case 1 of 16 fixes the rounding: 6.25 has to become 6.3, where rounding a half to the even
// digit would give 6.2. The cases 0 and 17 of 17 check that whole numbers keep their decimal
// place.
TEST(Gradebook, PercentInTenthsRoundedHalfUp)
{
    const struct {
        std::size_t accepted, results;
        const char* text;
    } cases[] = {{0, 17, "0.0"}, {17, 17, "100.0"}, {15, 17, "88.2"}, {1, 8, "12.5"},
                 {1, 16, "6.3"}, {18, 22, "81.8"}, {2, 3, "66.7"}};
    for (const auto& c : cases) {
        GradeRow r;
        r.outcome.status = StudentStatus::judged;
        r.accepted = c.accepted;
        r.results = c.results;
        EXPECT_EQ(percent_text(r, '.'), c.text) << c.accepted << "/" << c.results;
    }
    // The number of results is set on purpose: the status alone must keep the percentage empty,
    // even when there is something to divide by.
    GradeRow not_judged;
    not_judged.outcome.status = StudentStatus::not_judged;
    not_judged.results = 17;
    EXPECT_EQ(percent_text(not_judged, '.'), "");
}

}  // namespace
}  // namespace zerizo::course

namespace zerizo::course {
namespace {

// Each offending byte is replaced by itself, not the sequence as a whole: the two overlong bytes
// give two replacement characters and the three of the surrogate give three. Valid text, four-byte
// sequences included, passes unchanged.
TEST(WellFormedUtf8, BytesThatBeginNoSequenceBecomeTheReplacementCharacter)
{
    // In "Nov\xE1k" the byte E1 would open a three-byte sequence, but "k" does not continue it, so
    // E1 is replaced and "k" kept. A hex escape swallows all hex digits after it; a letter from a
    // to f behind one would need a split literal.
    const struct {
        std::string in, out;
    } cases[] = {
        {"plain", "plain"},
        {"Nov\xC3\xA1k", "Nov\xC3\xA1k"},
        {"Nov\xE1k", "Nov\xEF\xBF\xBDk"},              // Latin-1
        {"\xC3", "\xEF\xBF\xBD"},                      // cut
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},      // overlong
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(well_formed_utf8(c.in), c.out) << c.in;
        // The result must be valid for broken input too, so the check is made on the output of
        // each case.
        EXPECT_TRUE(is_utf8(well_formed_utf8(c.in)));
    }
}

}  // namespace
}  // namespace zerizo::course

namespace zerizo::course {
namespace {

TEST(ForEachIndex, EveryIndexOnceAndAThrowReachesTheCaller)
{
    // Atomic counters, because the calls may come from several threads at once and plain
    // increments could be lost.
    std::vector<std::atomic<int>> calls(5000);
    for_each_index(calls.size(), [&](std::size_t i) { ++calls[i]; });
    // The counters are read as soon as for_each_index returns, so it must not return before its
    // last call has ended. A count of 0 is an index left out, 2 one handed out twice.
    for (std::size_t i = 0; i < calls.size(); ++i)
        ASSERT_EQ(calls[i].load(), 1) << i;

    // Thrown from whichever thread took it, caught by the caller.
    for (const std::size_t thrown : {std::size_t{0}, std::size_t{37}, std::size_t{4999}})
        EXPECT_THROW(for_each_index(5000,
                                    [&](std::size_t i) {
                                        // The first, an early and the last index throw in turn. An
                                        // exception that leaves a std::thread ends the program, so
                                        // for_each_index has to catch it there and throw it again
                                        // in the caller.
                                        if (i == thrown)
                                            throw std::runtime_error("full");
                                    }),
                     std::runtime_error)
            << thrown;
}

}  // namespace
}  // namespace zerizo::course

namespace zerizo::course {
namespace {

// The counts in the sentence come from accepted and results, not from the marks: three marks are
// given here, and the text still says 15 of 17.
TEST(WorksheetComment, SaysTheCountAndTheWrongResultsInTheOrderOfTheSheet)
{
    GradeRow row;
    row.outcome.status = StudentStatus::judged;
    row.accepted = 15;
    row.results = 17;
    // Z/l stands before fi(J0) here and after it in the expected text, so the order has to come
    // from the sheet's own sequence of results and not from the marks.
    row.marks = {{"ALFA", true}, {"Z/l", false}, {"fi(J0)", false}};
    EXPECT_EQ(worksheet_comment(row), "Přijato 15 z 17 výsledků (s odchylkou od řešení méně než "
                                      "5 %). Chybně: fi(J0), Z/l.");
    // With no wrong mark left, the sentence listing wrong results must disappear altogether, not
    // stay with an empty list.
    row.marks = {{"ALFA", true}};
    row.accepted = 17;
    EXPECT_EQ(worksheet_comment(row),
              "Přijato 17 z 17 výsledků (s odchylkou od řešení méně než 5 %).");
}

}  // namespace
}  // namespace zerizo::course
