/*
 * Turns a grading's version, form and input digests into lines of text and back. grading_stamp
 * collects the values and stamp_bytes lays them out. read_stamp reads a text leniently, has
 * stamp_bytes write the result again, and accepts it only when the bytes agree. So a line added to
 * stamp_bytes must also be read in read_stamp at the same place, or new stamps stop reading.
 */
#include "course/check/grading_stamp.h"

#include <vector>

#include "common/program_info.h"
#include "course/base/digest.h"
#include "course/check/submission_record.h"

namespace zerizo::course {

namespace {

constexpr std::string_view overwrite_teacher_line = "overwrite-teacher-grades";
constexpr std::string_view student_feedback_line = "student-feedback";

// The worksheets' bytes and names as one digest; "-" for none.
std::string worksheets_digest(const std::vector<ClassWorksheet>& worksheets)
{
    if (worksheets.empty())
        return "-";
    // Names are hashed along with contents, so a renamed worksheet or another order of them
    // changes the digest too.
    std::string all;
    for (const ClassWorksheet& w : worksheets)
        all += w.name + "\n" + content_digest(w.bytes) + "\n";
    return content_digest(all);
}

std::string form_line(const GradingForm& form)
{
    return std::string(form.rule == CountingRule::best ? "best" : "latest") +
           (form.excel ? " excel" : " csv");
}

// The lines of a text that ends with a line break; none for any other.
std::vector<std::string_view> lines_of(std::string_view text)
{
    std::vector<std::string_view> lines;
    if (!text.ends_with('\n'))
        return lines;
    // The check above guarantees that find succeeds in each turn; otherwise npos + 1 would be 0,
    // nothing would be removed and the loop would not end.
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    return lines;
}

}  // namespace

GradingStamp grading_stamp(const ClassFolder& c, const ClassRecord& record,
                           const GradingForm& form)
{
    return {std::string(package_version()), form, content_digest(c.class_bytes),
            content_digest(record_bytes(record.rows)), worksheets_digest(record.worksheets)};
}

std::string stamp_bytes(const GradingStamp& stamp)
{
    std::string bytes = stamp.program + "\n" + form_line(stamp.form) + "\n";
    bytes += stamp.class_digest + "\n" + stamp.record_digest + "\n" + stamp.worksheets_digest + "\n";
    bytes += due_stamp_line(stamp.form.due);
    if (stamp.form.overwrite_teacher)
        bytes += std::string(overwrite_teacher_line) + "\n";
    if (stamp.form.student_feedback)
        bytes += std::string(student_feedback_line) + "\n";
    return bytes;
}

std::optional<GradingStamp> read_stamp(std::string_view bytes)
{
    const std::vector<std::string_view> lines = lines_of(bytes);
    if (lines.size() < 5)
        return std::nullopt;
    GradingStamp stamp;
    stamp.program = lines[0];
    // Anything but "best " passes as latest here: "worst csv" gives latest and csv, is written
    // again as "latest csv", and so fails the comparison at the end.
    stamp.form.rule = lines[1].starts_with("best ") ? CountingRule::best : CountingRule::latest;
    stamp.form.excel = lines[1].ends_with(" excel");
    stamp.class_digest = lines[2];
    stamp.record_digest = lines[3];
    stamp.worksheets_digest = lines[4];
    std::size_t next = 5;
    // The optional lines are taken in the order stamp_bytes writes them, and next moves only past
    // a line that was recognised. With student-feedback before overwrite-teacher-grades the latter
    // stays unread, and the text is refused.
    if (next < lines.size() && lines[next].starts_with("due "))
        stamp.form.due = due_of_stamp(lines[next++]);
    stamp.form.overwrite_teacher = next < lines.size() && lines[next] == overwrite_teacher_line;
    next += stamp.form.overwrite_teacher ? 1 : 0;
    stamp.form.student_feedback = next < lines.size() && lines[next] == student_feedback_line;
    // Whatever else a text has, or has otherwise (a form line of neither
    // rule, a due line that does not read, an empty digest), makes other
    // bytes than it: it is no stamp.
    const bool digests = !stamp.program.empty() && !stamp.class_digest.empty() &&
                         !stamp.record_digest.empty() && !stamp.worksheets_digest.empty();
    if (!digests || stamp_bytes(stamp) != bytes)
        return std::nullopt;
    return stamp;
}

}  // namespace zerizo::course
