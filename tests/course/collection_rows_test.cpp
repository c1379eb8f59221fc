// The rows of a collection's gradebook (course check --collection), as
// class_outcome builds them: each folder that hands in a sheet is a row of
// its own, judged against the block its sheet has; a block that another
// folder handed in first is said on the later row, which it stays, and
// that row is judged all the same.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "course/base/files.h"
#include "course/check/class_list.h"
#include "course/check/lms_folders.h"
#include "course/check/student_outcomes.h"
#include "course/check/submission_matching.h"
#include "course/check/submission_record.h"

namespace zerizo::course {
namespace {

// A collection of three blocks: no roster, no identifiers.
ClassList three_blocks()
{
    ClassList list;
    list.from_collection = true;
    list.students.resize(3);
    return list;
}

// A recorded sheet of block `block` (from 1, 0 for a file that is no
// sheet), found at `within`; a learning system's folder gives its name
// and participant.
Submission sheet(std::size_t number, std::size_t run, const char* time, const char* within,
                 std::size_t block, const char* digest)
{
    Submission s;
    s.number = number;
    s.run = run;
    s.time = time;
    s.within = within;
    s.found = within;
    s.digest = digest;
    s.read_as = block ? ReadAs::sheet : ReadAs::not_a_sheet;
    if (block) {
        s.sheet_of.push_back('#');
        s.sheet_of.append(std::to_string(block));
    }
    // As the check fills them from the path.
    if (const std::optional<LmsSubmissionName> lms = lms_submission_of_path(path_of(within)))
        s.lms_name = lms->full_name, s.lms_participant = lms->participant;
    return s;
}

struct Expected {
    std::string row;  // collection_row_of of the submission that names it
    std::size_t block;  // from 1: the block it is judged against
    std::optional<std::size_t> counted;
    std::vector<std::string> findings;  // the teacher's texts, in part
};

TEST(CollectionRows, EachFolderIsARowAndABlockHandedInBeforeIsSaidNeverTaken)
{
    const struct {
        const char* what;
        std::vector<Submission> record;
        std::vector<Expected> rows;
        std::vector<FindingKind> unassigned;
    } cases[] = {
        {"each learning system's folder a row of its own, in the order of the record",
         {sheet(1, 1, "2027-01-04 10:00:00", "dl/Eva Malá_12_assignsubmission_file/zerizo_s.txt", 2, "a"),
          sheet(2, 1, "2027-01-04 10:01:00", "dl/Jan Novák_11_assignsubmission_file/zerizo_s.txt", 1, "b")},
         {{"participant 12", 2, 1, {}}, {"participant 11", 1, 2, {}}},
         {}},
        {"a block handed in first by another folder: said on the later row, both judged",
         {sheet(1, 1, "2027-01-04 10:00:00", "dl/Jan Novák_11_assignsubmission_file/zerizo_s.txt", 1, "a"),
          sheet(2, 2, "2027-01-05 09:00:00", "dl/Eva Malá_12_assignsubmission_file/zerizo_s.txt", 1, "b")},
         {{"participant 11", 1, 1, {}},
          {"participant 12", 1, 2, {"odevzdání 2 (dl/Eva Malá_12_assignsubmission_file/zerizo_s.txt): "
                                    "list bloku 1 odevzdal už Jan Novák (odevzdání 1)"}}},
         {}},
        // In one check the record's times decide which came first, not its order.
        {"in one check, the earlier by time is first",
         {sheet(1, 1, "2027-01-04 10:05:00", "vraceno/jan/zerizo_s.txt", 3, "a"),
          sheet(2, 1, "2027-01-04 10:00:00", "vraceno/eva/zerizo_s.txt", 3, "b")},
         {{"folder vraceno/jan", 3, 1, {"list bloku 3 odevzdal už eva (odevzdání 2)"}},
          {"folder vraceno/eva", 3, 2, {}}},
         {}},
        // An earlier check comes first, whatever the times say.
        {"an earlier check is first, whatever its time",
         {sheet(1, 1, "2027-01-04 12:00:00", "vraceno/jan/zerizo_s.txt", 3, "a"),
          sheet(2, 2, "2027-01-04 08:00:00", "vraceno/eva/zerizo_s.txt", 3, "b")},
         {{"folder vraceno/jan", 3, 1, {}},
          {"folder vraceno/eva", 3, 2, {"list bloku 3 odevzdal už jan (odevzdání 1)"}}},
         {}},
        {"one folder twice is one row, its latest counting, and no block said",
         {sheet(1, 1, "2027-01-04 10:00:00", "dl/Jan Novák_11_assignsubmission_file/zerizo_s.txt", 1, "a"),
          sheet(2, 2, "2027-01-05 10:00:00", "dl/Jan Novák_11_assignsubmission_file/zerizo_s.txt", 1, "b")},
         {{"participant 11", 1, 2, {}}},
         {}},
        {"a sheet given alone is its file's row; what is no sheet makes none",
         {sheet(1, 1, "2027-01-04 10:00:00", "vraceno/eva.txt", 2, "a"),
          sheet(2, 1, "2027-01-04 10:00:00", "vraceno/poznamky.txt", 0, "c")},
         {{"file vraceno/eva.txt", 2, 1, {}}},
         {FindingKind::not_a_sheet}},
    };
    const ClassList list = three_blocks();
    for (const auto& c : cases) {
        const ClassOutcome o = class_outcome(c.record, list, CountingRule::latest, {});
        ASSERT_EQ(o.students.size(), c.rows.size()) << c.what;
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            const StudentOutcome& got = o.students[i];
            const Expected& want = c.rows[i];
            EXPECT_EQ(collection_row_of(c.record.at(got.named_by - 1)), want.row) << c.what;
            EXPECT_EQ(got.student, want.block - 1) << c.what << ", " << want.row;
            // Never a replacement: each row judged by its own sheet.
            EXPECT_EQ(got.status, StudentStatus::judged) << c.what << ", " << want.row;
            EXPECT_EQ(got.counted, want.counted) << c.what << ", " << want.row;
            ASSERT_EQ(got.findings.size(), want.findings.size()) << c.what << ", " << want.row;
            for (std::size_t f = 0; f < want.findings.size(); ++f) {
                EXPECT_EQ(got.findings[f].kind, FindingKind::block_handed_in);
                const std::string said = finding_text(got.findings[f], c.record);
                EXPECT_NE(said.find(want.findings[f]), std::string::npos) << said;
                // The later row's own student hears of it naming nobody.
                EXPECT_EQ(student_finding_text(got.findings[f], c.record).find("odevzdání"),
                          std::string::npos);
            }
        }
        std::vector<FindingKind> unassigned;
        for (const Finding& f : o.unassigned)
            unassigned.push_back(f.kind);
        EXPECT_EQ(unassigned, c.unassigned) << c.what;
    }
}

}  // namespace
}  // namespace zerizo::course
