#include "course/check/check_course.h"

#include <sstream>
#include <string>

#include "course/base/course_lock.h"
#include "course/base/course_table.h"
#include "course/base/exit_codes.h"
#include "course/base/files.h"
#include "course/check/class_folder.h"
#include "course/check/class_grading.h"
#include "course/check/grading_files.h"
#include "course/check/learning_system_files.h"
#include "course/check/problem_history.h"
#include "course/check/returned_files.h"

namespace zerizo::course {

namespace fs = std::filesystem;

namespace {

// Reads the class of `folder` (or of a collection) before anything is
// created: a folder that is no class folder is refused as it is.
int open_class(ClassFolder& c, const fs::path& collection, std::ostream& err,
               std::string_view command)
{
    std::string problem;
    if (!read_class(c, collection, problem)) {
        err << "course " << command << ": " << problem << "\n";
        return exit_code::refused;
    }
    return exit_code::done;
}

// The form of a grading's files beyond the gradebook's: the rozbor.txt of
// the class folder for the teacher, or as the students get it.
struct GradingForm {
    bool excel = false;
    CountingRule rule = CountingRule::latest;
    bool student_feedback = false;
    std::optional<DueDate> due;
};

// The line that the stamp of a grading holds for feedback written for the
// students; a stamp without it is of a grading with the teacher's.
constexpr std::string_view student_feedback_stamp = "student-feedback\n";

std::string stamp_of(const ClassFolder& c, const GradingForm& form)
{
    std::string stamp = grading_stamp(c, form.rule, form.excel) + due_stamp_line(form.due);
    if (form.student_feedback)
        stamp += student_feedback_stamp;
    return stamp;
}

// The history of problems that this grading tells its own against
// (course/check/problem_history.h), kept before anything of the grading
// is written. Gives a message for a person, empty on success.
std::string problems_told_against(const ClassFolder& c, ProblemHistory& history)
{
    const fs::path kept = stamp_path(c.folder, problems_before_name);
    const std::optional<std::string> before = read_small_file(kept);
    std::error_code failure;
    if (!fs::exists(stamp_path(c.folder, stamp_name), failure)) {
        // No grading finished since the one that kept it, if any.
        history = before ? read_history(*before) : ProblemHistory{};
        return {};
    }
    const std::optional<std::string> last = read_small_file(stamp_path(c.folder, problems_name));
    history = last ? history_after(*last, before ? read_history(*before) : ProblemHistory{})
                   : ProblemHistory{};
    return write_file_whole(kept, history_bytes(history));
}

int grade_and_write(ClassFolder& c, std::size_t first_new, std::size_t added,
                    const GradingForm& form, std::ostream& out, std::ostream& err,
                    std::string_view command)
{
    const bool excel = form.excel;
    const CountingRule rule = form.rule;
    if (std::string problem = write_class_record(c, first_new); !problem.empty()) {
        err << "course " << command << ": " << problem << "\n";
        return exit_code::failed;
    }
    GradedClass graded = grade_class(c.record, c.bytes, c.list, rule, form.due);
    note_worksheet_lateness(graded, c.record, c.list, c.worksheet);
    const Summary summary = summary_of(graded, c.record);
    ProblemHistory history;
    if (std::string problem = problems_told_against(c, history); !problem.empty()) {
        err << "course " << command << ": " << problem << "\n";
        return exit_code::failed;
    }
    say_recorded(added, c.record.size(), out);
    std::ostringstream written;
    // No stamp while the files of a grading are written: a grading stopped
    // on its way is made again by the next command.
    std::error_code ignored;
    fs::remove(stamp_path(c.folder, stamp_name), ignored);
    std::string problem =
        write_grading(c, graded, excel,
                      form.student_feedback ? FeedbackReader::student : FeedbackReader::teacher,
                      written, history);
    const std::string said = summary.out + written.str();
    out << said;
    err << said_new_problems(summary.err, history, c.folder, command);
    // The stamp last.
    if (problem.empty())
        problem = write_file_whole(stamp_path(c.folder, summary_name), said);
    if (problem.empty())
        problem = write_file_whole(stamp_path(c.folder, problems_name), summary.err);
    if (problem.empty())
        problem = write_file_whole(stamp_path(c.folder, stamp_name), stamp_of(c, form));
    if (!problem.empty()) {
        err << "course " << command << ": " << problem << "\n";
        return exit_code::failed;
    }
    return exit_code::done;
}

// The record of a class folder under its lock: matched anew, or with
// `trust_stamp` taken as it was written when the stamp of its last grading
// (in `form`) is that of this class and this record.
int locked_record(ClassFolder& c, const CourseLock& lock, std::ostream& err,
                  std::string_view command, bool trust_stamp = false,
                  const GradingForm& form = {})
{
    if (!lock.problem().empty()) {
        err << "course " << command << ": " << lock.problem() << "\n";
        return exit_code::failed;
    }
    std::string problem;
    if (const int code = read_record_rows(c, problem); code != exit_code::done) {
        err << "course " << command << ": " << problem << "\n";
        return code;
    }
    if (trust_stamp) {
        const std::optional<std::string> stamp = read_small_file(stamp_path(c.folder, stamp_name));
        if (stamp && *stamp == stamp_of(c, form)) {
            // The kept bytes are read only when a grading needs them.
            c.stamped = true;
            c.bytes.assign(c.record.size(), std::string());
            return exit_code::done;
        }
    }
    read_kept_files(c);
    match_record(c);
    return exit_code::done;
}

}  // namespace

int check_course(const CheckOptions& options, std::ostream& out, std::ostream& err)
{
    ClassFolder c;
    c.folder = options.folder;
    if (const int code = open_class(c, options.collection, err, "check"); code != exit_code::done)
        return code;
    // Every returned path must be there: a mistyped one is no summary.
    ReturnedFiles returned = gather_returned_files(options.returned, c.folder);
    for (const std::string& missing : returned.missing)
        err << "course check: " << missing << ": neexistuje\n";
    if (!returned.missing.empty())
        return exit_code::refused;
    // The folder is made (and locked) only now, when the inputs have been
    // accepted.
    const CourseLock lock(c.folder);
    const GradingForm form{options.excel, options.rule, options.student_feedback, options.due};
    if (const int code = locked_record(c, lock, err, "check", true, form);
        code != exit_code::done)
        return code;
    for (const std::string& problem : returned.problems)
        err << "course check: " << problem << "\n";
    if (!returned.worksheets.empty() && returned.worksheets.back() != c.worksheet) {
        take_worksheet(c, returned.worksheets.back());
        if (c.stamped)
            read_kept_files(c);
        match_record(c);
    }
    const std::size_t first_new = c.record.size() + 1;
    const std::size_t added = add_new_submissions(c, returned);
    if (c.stamped && added == 0) {
        // Nothing new in a class graded as it is: the same grading again.
        const std::optional<std::string> said = read_small_file(stamp_path(c.folder, summary_name));
        const std::optional<std::string> problems =
            read_small_file(stamp_path(c.folder, problems_name));
        if (said && problems) {
            say_recorded(0, c.record.size(), out);
            out << *said;
            // The last grading is this one: none of its problems is new.
            err << said_new_problems(*problems, history_after(*problems, {}), c.folder, "check");
            return exit_code::done;
        }
    }
    if (c.stamped) {
        // New rows: the grading needs the kept bytes of the rows before
        // them too, and the whole record matched anew.
        read_kept_files(c, first_new - 1);
        match_record(c);
    }
    return grade_and_write(c, first_new, added, form, out, err, "check");
}

int grades_course(const GradesOptions& options, std::ostream& out, std::ostream& err)
{
    ClassFolder c;
    c.folder = options.folder;
    // A course folder, or the folder of a collection's record.
    std::error_code failure;
    const fs::path collection = stamp_path(c.folder, collection_kept_name);
    const bool from_collection = !fs::exists(c.folder / course_table_name, failure) &&
                                 fs::exists(collection, failure);
    if (const int code = open_class(c, from_collection ? collection : fs::path(), err, "grades");
        code != exit_code::done)
        return code;
    const CourseLock lock(c.folder);
    if (const int code = locked_record(c, lock, err, "grades"); code != exit_code::done)
        return code;
    return grade_and_write(c, c.record.size() + 1, 0,
                           GradingForm{options.excel, options.rule, false, options.due}, out, err,
                           "grades");
}

int accept_submission(const AcceptOptions& options, std::ostream& out, std::ostream& err)
{
    ClassFolder c;
    c.folder = options.folder;
    if (const int code = open_class(c, {}, err, "accept"); code != exit_code::done)
        return code;
    const CourseLock lock(c.folder);
    if (const int code = locked_record(c, lock, err, "accept"); code != exit_code::done)
        return code;
    if (options.submission == 0 || options.submission > c.record.size()) {
        err << "course accept: odevzdání číslo " << options.submission
            << " v záznamu není (záznam jich má " << c.record.size() << ")\n";
        return exit_code::refused;
    }
    Submission& s = c.record[options.submission - 1];
    if (s.read_as != ReadAs::sheet || s.sheet_of.empty() || s.submitter.empty() ||
        s.sheet_of == s.submitter) {
        err << "course accept: odevzdání " << s.number << " (" << s.found
            << ") není list jiného studenta, než kdo jej odevzdal; není co uznat\n";
        return exit_code::refused;
    }
    s.accepted_for = s.sheet_of;
    out << "Odevzdání " << s.number << " (" << s.found << ") se počítá studentovi " << s.sheet_of
        << "\n";
    // Graded again by the rule and in the form of the last grading.
    GradingForm form;
    if (const std::optional<std::string> stamp =
            read_small_file(stamp_path(c.folder, stamp_name))) {
        last_grading_form(*stamp, form.rule, form.excel);
        form.student_feedback = stamp->ends_with(student_feedback_stamp);
        form.due = due_of_stamp(*stamp);
    }
    return grade_and_write(c, c.record.size() + 1, 0, form, out, err, "accept");
}

}  // namespace zerizo::course
