// The stamp of a grading, submissions/graded.stamp: the stamps that class
// folders hold read back to the form they were written for and give the
// same bytes again, so a class graded before keeps its stamp valid; a text
// that is no stamp reads as none; a grading's stamp is made of its class,
// its record and its worksheets.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/program_info.h"
#include "course/base/digest.h"
#include "course/check/grading_stamp.h"
#include "course/check/submission_record.h"

namespace zerizo::course {
namespace {

constexpr const char* class_digest =
    "sha256:1ee8aabe558bed895767857a56758a9ef0ab7aeeec06fdc7018d94133fa990b5";
constexpr const char* record_digest =
    "sha256:98cfbd955ab95a17b8e0b24d9d83f320804678f326fc557426ff9e358596fffa";

struct StampCase {
    const char* what;
    std::string bytes;  // as course wrote them
    GradingForm form;
    const char* worksheets_digest;
};

// Stamps as course check and course grades write them into a class folder
// (the first two taken from one), the oldest form first: five lines, then
// each later line only where it says something.
std::vector<StampCase> todays_stamps()
{
    const std::string made_from = std::string(class_digest) + "\n" + record_digest + "\n";
    return {
        {"course grades, the defaults", "1.0.0\nlatest csv\n" + made_from + "-\n", {}, "-"},
        {"course check with every switch",
         "1.0.0\nbest excel\n" + made_from +
             "-\ndue 2026-12-21 12:00:00 ignore\noverwrite-teacher-grades\nstudent-feedback\n",
         {CountingRule::best, true, DueDate{"2026-12-21 12:00:00", LateRule::ignore}, true, true},
         "-"},
        {"a worksheet, a due date marked, the students' feedback",
         "0.9.2\nlatest excel\n" + made_from +
             "sha256:09f4154f50b4a70f17b12f9b10417970e18d787aa0f5528682e94c52ac0b35c5\n"
             "due 2027-01-31 23:59:00 mark\nstudent-feedback\n",
         {CountingRule::latest, true, DueDate{"2027-01-31 23:59:00", LateRule::mark}, false, true},
         "sha256:09f4154f50b4a70f17b12f9b10417970e18d787aa0f5528682e94c52ac0b35c5"},
        {"the rule best over the teacher's grades",
         "1.0.0\nbest csv\n" + made_from + "-\noverwrite-teacher-grades\n",
         {CountingRule::best, false, std::nullopt, true, false},
         "-"},
    };
}

void expect_form(const GradingForm& read, const GradingForm& written)
{
    EXPECT_EQ(read.rule, written.rule);
    EXPECT_EQ(read.excel, written.excel);
    EXPECT_EQ(read.overwrite_teacher, written.overwrite_teacher);
    EXPECT_EQ(read.student_feedback, written.student_feedback);
    ASSERT_EQ(read.due.has_value(), written.due.has_value());
    if (written.due) {
        EXPECT_EQ(read.due->time, written.due->time);
        EXPECT_EQ(read.due->late, written.due->late);
    }
}

TEST(GradingStamp, TodaysStampsReadBackToTheirFormAndGiveTheSameBytes)
{
    for (const StampCase& c : todays_stamps()) {
        SCOPED_TRACE(c.what);
        const std::optional<GradingStamp> stamp = read_stamp(c.bytes);
        ASSERT_TRUE(stamp);
        expect_form(stamp->form, c.form);
        EXPECT_EQ(stamp->class_digest, class_digest);
        EXPECT_EQ(stamp->record_digest, record_digest);
        EXPECT_EQ(stamp->worksheets_digest, c.worksheets_digest);
        EXPECT_EQ(stamp_bytes(*stamp), c.bytes);
    }
}

TEST(GradingStamp, ATextThatIsNoStampReadsAsNone)
{
    const std::string made_from = std::string(class_digest) + "\n" + record_digest + "\n";
    const std::string whole = "1.0.0\nlatest csv\n" + made_from + "-\n";
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"a line short", "1.0.0\nlatest csv\n" + made_from},
        {"no line break at its end", whole.substr(0, whole.size() - 1)},
        {"its lines ended by CR LF", "1.0.0\r\nlatest csv\r\n" + made_from + "-\r\n"},
        {"a rule of neither kind", "1.0.0\nworst csv\n" + made_from + "-\n"},
        {"a form of neither kind", "1.0.0\nbest ods\n" + made_from + "-\n"},
        {"no version", "\nlatest csv\n" + made_from + "-\n"},
        {"an empty digest", "1.0.0\nlatest csv\n\n" + std::string(record_digest) + "\n-\n"},
        {"a due date that does not read", whole + "due 2026-12-21 12:00:00 later\n"},
        {"a due date without its seconds", whole + "due 2026-12-21 12:00 mark\n"},
        {"the lines after the fifth out of their order",
         whole + "student-feedback\noverwrite-teacher-grades\n"},
        {"a line twice", whole + "student-feedback\nstudent-feedback\n"},
        {"a line of no stamp", whole + "excel\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(read_stamp(c.bytes).has_value(), false) << c.what;
}

// A grading's stamp: the version of this program, the digests of the
// class's bytes, of the record and of the worksheets' names and bytes;
// what it gives reads back to the same form.
TEST(GradingStamp, AGradingsStampIsMadeOfItsClassItsRecordAndItsWorksheets)
{
    ClassFolder c;
    c.class_bytes = "id;name\n";
    ClassRecord record;
    Submission row;
    row.number = 1;
    row.run = 1;
    row.found = "odevzdane/zerizo_s.txt";
    row.read_as = ReadAs::unreadable;
    record.rows.push_back(row);
    const GradingForm form{CountingRule::best, false,
                           DueDate{"2026-12-21 12:00:00", LateRule::mark}, false, true};
    const struct {
        std::vector<ClassWorksheet> worksheets;
        const char* digest;
    } cases[] = {
        {{}, "-"},
        {{{"skupina-a", "Identifier,Full name\n", true}},
         "sha256:09f4154f50b4a70f17b12f9b10417970e18d787aa0f5528682e94c52ac0b35c5"},
        {{{"skupina-a", "Identifier,Full name\n", false}, {"skupina-b", "x\n", true}},
         "sha256:fcce4cdb4ad16d99f82da128806f83d656b3904cc22eabf52729926be537339c"},
    };
    for (const auto& w : cases) {
        SCOPED_TRACE(w.digest);
        record.worksheets = w.worksheets;
        const GradingStamp stamp = grading_stamp(c, record, form);
        EXPECT_EQ(stamp.program, package_version());
        EXPECT_EQ(stamp.class_digest,
                  "sha256:04be0a72410ad320a22d9c0c97d11ae319f665b34672e7af1edce2090c556382");
        EXPECT_EQ(stamp.record_digest, content_digest(record_bytes(record.rows)));
        EXPECT_EQ(stamp.worksheets_digest, w.digest);
        const std::string bytes = stamp_bytes(stamp);
        EXPECT_EQ(bytes, std::string(package_version()) + "\nbest csv\n" + stamp.class_digest +
                             "\n" + stamp.record_digest + "\n" + w.digest +
                             "\ndue 2026-12-21 12:00:00 mark\nstudent-feedback\n");
        const std::optional<GradingStamp> read = read_stamp(bytes);
        ASSERT_TRUE(read);
        expect_form(read->form, form);
        EXPECT_EQ(stamp_bytes(*read), bytes);
    }
}

}  // namespace
}  // namespace zerizo::course
