#include "course/check/check_course.h"

#include <sstream>
#include <string>

#include "course/base/course_lock.h"
#include "course/base/course_table.h"
#include "course/base/exit_codes.h"
#include "course/base/files.h"
#include "course/check/check_clock.h"
#include "course/base/text_encoding.h"
#include "course/check/class_folder.h"
#include "course/check/class_grading.h"
#include "course/check/grading_choices.h"
#include "course/check/grading_files.h"
#include "course/check/learning_system_files.h"
#include "course/check/problem_history.h"
#include "course/check/returned_files.h"
#include "course/check/student_outcomes.h"

namespace zerizo::course {

namespace fs = std::filesystem;

namespace {

// The record folder's stamp or grading form, and its files that list the
// class (the summary, the problems), as read_small_file reads them.
std::optional<std::string> stamp_file(const fs::path& folder, std::string_view name)
{
    return read_small_file(stamp_path(folder, name), largest_stamp_file);
}
std::optional<std::string> class_list_file(const fs::path& folder, std::string_view name)
{
    return read_small_file(stamp_path(folder, name), largest_class_list_file);
}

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

// The form of a grading's files beyond the gradebook's: the rule, and the
// rozbor.txt of the class folder for the teacher or as the students get it;
// with what the class kept before, and whether a switch named a choice.
struct GradingForm {
    bool excel = false;
    CountingRule rule = CountingRule::latest;
    bool student_feedback = false;
    bool overwrite_teacher = false;
    GradingChoices kept;
    bool chosen_by_switch = false;
    std::optional<DueDate> due;
};

// The line that the stamp of a grading holds for feedback written for the
// students; a stamp without it is of a grading with the teacher's.
constexpr std::string_view student_feedback_stamp = "student-feedback\n";

std::string stamp_of(const ClassFolder& c, const GradingForm& form)
{
    std::string stamp = grading_stamp(c, form.rule, form.excel) + due_stamp_line(form.due);
    // Course's grades over the teacher's make other worksheets.
    if (form.overwrite_teacher)
        stamp += "overwrite-teacher-grades\n";
    if (form.student_feedback)
        stamp += student_feedback_stamp;
    return stamp;
}

// The choices that the class keeps: its file, else those of its last
// grading (a folder of a version that kept none), else the defaults.
// Read under the lock.
GradingChoices kept_choices(const fs::path& folder)
{
    GradingChoices last;
    if (const std::optional<std::string> stamp = stamp_file(folder, stamp_name)) {
        bool excel = false;
        last_grading_form(*stamp, last.rule, excel);
        last.student_feedback = stamp->ends_with(student_feedback_stamp);
    }
    if (const std::optional<std::string> kept = stamp_file(folder, choices_name))
        return read_choices(*kept, last);
    return last;
}

// The form of a grading by the kept choices with the switches over them.
GradingForm form_of(const fs::path& folder, bool excel, std::optional<CountingRule> rule,
                    std::optional<bool> student_feedback)
{
    GradingForm form;
    form.excel = excel;
    form.kept = kept_choices(folder);
    const GradingChoices now = chosen_now(form.kept, rule, student_feedback);
    form.rule = now.rule;
    form.student_feedback = now.student_feedback;
    form.chosen_by_switch = rule.has_value() || student_feedback.has_value();
    return form;
}

// The history of problems that this grading tells its own against
// (course/check/problem_history.h), kept before anything of the grading
// is written. Gives a message for a person, empty on success.
Problem problems_told_against(const ClassFolder& c, ProblemHistory& history)
{
    const fs::path kept = stamp_path(c.folder, problems_before_name);
    const std::optional<std::string> before = read_small_file(kept, largest_class_list_file);
    std::error_code failure;
    if (!fs::exists(stamp_path(c.folder, stamp_name), failure)) {
        // No grading finished since the one that kept it, if any.
        history = before ? read_history(*before) : ProblemHistory{};
        return {};
    }
    const std::optional<std::string> last = class_list_file(c.folder, problems_name);
    history = last ? history_after(*last, before ? read_history(*before) : ProblemHistory{})
                   : ProblemHistory{};
    return write_file_whole(kept, history_bytes(history));
}

// The kept bytes of the record's sheets, each read when it is wanted.
SheetBytes kept_sheets_of(const ClassFolder& c)
{
    return [&c](const Submission& s) { return kept_sheet(c, s); };
}

// A choice of a switch is kept before anything is graded by it: the stamp
// goes while the grading is written. Gives a message, empty on success.
Problem keep_switch_choice(const ClassFolder& c, const GradingForm& form)
{
    const GradingChoices now{form.rule, form.student_feedback};
    if (!form.chosen_by_switch || stamp_file(c.folder, choices_name) == choices_bytes(now))
        return {};
    return write_file_whole(stamp_path(c.folder, choices_name), choices_bytes(now));
}

// After the grading's files: the summary said and kept, the problems
// kept, and the stamp last, only for a grading written whole (with a file
// missing, the next command grades again and writes it). `problem` is
// that of writing the grading's files, if any.
int finish_grading(const ClassFolder& c, const GradedClass& graded, const GradingForm& form,
                   Problem problem, const std::string& written,
                   const std::vector<std::string>& unwritten, const ProblemHistory& history,
                   std::ostream& out, std::ostream& err, std::string_view command)
{
    // After the students' files: what of them could not be written is a
    // problem of his row, in the summary as well.
    const Summary summary = summary_of(graded, c.record);
    const std::string said = summary.out + written;
    out << said;
    err << said_new_problems(summary.err, history, c.folder, command);
    if (!problem)
        problem = write_file_whole(stamp_path(c.folder, summary_name), said);
    if (!problem)
        problem = write_file_whole(stamp_path(c.folder, problems_name), summary.err);
    if (!problem && unwritten.empty())
        problem = write_file_whole(stamp_path(c.folder, stamp_name), stamp_of(c, form));
    if (problem) {
        err << "course " << command << ": " << *problem << "\n";
        return exit_code::failed;
    }
    if (unwritten.empty())
        return exit_code::done;
    out << "Nezapsáno: " << unwritten.size() << "\n";
    for (const std::string& failure : unwritten) {
        out << "  " << shown_text(failure) << "\n";
        err << "course " << command << ": nezapsáno: " << shown_text(failure) << "\n";
    }
    return exit_code::failed;
}

int grade_and_write(ClassFolder& c, std::size_t first_new, std::size_t added,
                    const GradingForm& form, std::ostream& out, std::ostream& err,
                    std::string_view command)
{
    Problem problem = write_class_record(c, first_new);
    if (!problem)
        problem = keep_switch_choice(c, form);
    if (problem) {
        err << "course " << command << ": " << *problem << "\n";
        return exit_code::failed;
    }
    // The record's sheets are all kept now: a grading reads each again when
    // it judges it, and none is held for the whole class. The rows added
    // are rows of the record like any other.
    std::vector<AddedRow>().swap(c.added);
    GradedClass graded = grade_class(c.record, kept_sheets_of(c), c.list, form.rule, form.due);
    std::vector<std::string> worksheets;
    for (const ClassWorksheet& w : c.worksheets)
        worksheets.push_back(w.bytes);
    note_worksheet_lateness(graded, c.record, c.list, worksheets);
    ProblemHistory history;
    if ((problem = problems_told_against(c, history))) {
        err << "course " << command << ": " << *problem << "\n";
        return exit_code::failed;
    }
    // An added file that changed before it was kept is no row of the record.
    say_recorded(added - c.unkept.size(), c.record.size(), out);
    // Said once, when it changes; a check with nothing new does not say it again.
    out << choice_changes(form.kept, GradingChoices{form.rule, form.student_feedback});
    std::ostringstream written;
    // No stamp while the files of a grading are written: a grading stopped
    // on its way is made again by the next command.
    std::error_code ignored;
    fs::remove(stamp_path(c.folder, stamp_name), ignored);
    std::vector<std::string> unwritten;
    problem = write_grading(c, graded, form.excel,
                            form.student_feedback ? FeedbackReader::student : FeedbackReader::teacher,
                            form.overwrite_teacher, written, history, unwritten);
    return finish_grading(c, graded, form, std::move(problem), written.str(), unwritten, history,
                          out, err, command);
}

// The record of a class folder under its lock: matched anew, or with
// `trust_stamp` taken as it was written when the stamp of its last grading
// (in `form`) is that of this class and this record.
int locked_record(ClassFolder& c, const CourseLock& lock, std::ostream& err,
                  std::string_view command, bool trust_stamp = false,
                  const GradingForm& form = {})
{
    if (lock.problem()) {
        err << "course " << command << ": " << *lock.problem() << "\n";
        return exit_code::failed;
    }
    std::string problem;
    if (const int code = read_record_rows(c, problem); code != exit_code::done) {
        err << "course " << command << ": " << problem << "\n";
        return code;
    }
    if (trust_stamp) {
        const std::optional<std::string> stamp = stamp_file(c.folder, stamp_name);
        if (stamp && *stamp == stamp_of(c, form)) {
            // The kept bytes are read only when a grading needs them.
            c.stamped = true;
            return exit_code::done;
        }
    }
    match_record(c);
    return exit_code::done;
}

}  // namespace

namespace {

// The summary and the problems of the last grading said again, as they
// were: nothing is written. No value when the class keeps none of them.
std::optional<int> said_again(const ClassFolder& c, const CourseLock& lock, std::ostream& out,
                              std::ostream& err, std::string_view command)
{
    const std::optional<std::string> said = class_list_file(c.folder, summary_name);
    const std::optional<std::string> problems =
        class_list_file(c.folder, problems_name);
    if (!said || !problems)
        return std::nullopt;
    if (!lock.note().empty())
        err << "course " << command << ": " << lock.note() << "\n";
    say_recorded(0, c.record.size(), out);
    out << *said;
    // The last grading is this one: none of its problems is new.
    err << said_new_problems(*problems, history_after(*problems, {}), c.folder, command);
    return exit_code::done;
}

// Whether a command that would write may: false only for a folder that
// the system refuses to let this process write (no permission, a
// read-only file system).
bool may_write(const fs::path& folder)
{
    bool writable = true;
    return platform::folder_writable(text_of(folder), writable) != 0 || writable;
}

// What could not be read at all is said last, and fails the check that
// ended with `code`.
int with_unread(const ReturnedFiles& returned, int code, std::ostream& out, std::ostream& err)
{
    if (returned.unread.empty())
        return code;
    out << "Nepřečteno: " << returned.unread.size() << "\n";
    for (const std::string& unread : returned.unread) {
        out << "  " << shown_text(unread) << "\n";
        err << "course check: nepřečteno: " << shown_text(unread) << "\n";
    }
    return code == exit_code::done ? exit_code::failed : code;
}

// One pass of a check under a lock of `kind`: the exit code of the check,
// or no value when a shared pass found something to write (or could not
// lock), so that the exclusive pass must follow.
std::optional<int> check_pass(LockKind kind, ClassFolder c, ReturnedFiles returned,
                              const CheckOptions& options, std::ostream& out, std::ostream& err)
{
    // The folder is made (and locked) only now, when the inputs have
    // been accepted.
    const CourseLock lock(c.folder, say_waiting(err, "check", c.folder), kind);
    if (kind == LockKind::shared && lock.problem())
        return std::nullopt;  // the exclusive lock says why, if it fails too
    GradingForm form = form_of(c.folder, options.excel, options.rule, options.student_feedback);
    form.overwrite_teacher = options.overwrite_teacher_grades;
    form.due = options.due;
    if (const int code = locked_record(c, lock, err, "check", true, form);
        code != exit_code::done)
        return code;
    if (take_worksheets(c, returned.worksheets))
        match_record(c);
    const std::size_t first_new = c.record.size() + 1;
    const std::size_t added = add_new_submissions(c, returned, check_time());
    // Each file is a row now, and the added ones are kept with it.
    std::vector<ReturnedFile>().swap(returned.files);
    if (kind == LockKind::shared && !(c.stamped && added == 0))
        return std::nullopt;
    for (const std::string& problem : returned.problems)
        err << "course check: " << shown_text(problem) << "\n";  // names of files handed in
    const auto said_unread = [&](int code) { return with_unread(returned, code, out, err); };
    if (c.stamped && added == 0)
        // Nothing new in a class graded as it is: the same grading again.
        if (const std::optional<int> code = said_again(c, lock, out, err, "check"))
            return said_unread(*code);
    if (kind == LockKind::shared)
        return std::nullopt;
    if (c.stamped)
        // New rows: the whole record matched anew, the kept bytes of
        // the rows before them read again.
        match_record(c);
    const int code = grade_and_write(c, first_new, added, form, out, err, "check");
    // An added file that changed before it was kept is said with what was not read.
    for (std::string& unkept : c.unkept)
        returned.unread.push_back(std::move(unkept));
    return said_unread(code);
}

}  // namespace

int check_course(const CheckOptions& options, std::ostream& out, std::ostream& err)
{
    ClassFolder opened;
    opened.folder = options.folder;
    if (const int code = open_class(opened, options.collection, err, "check");
        code != exit_code::done)
        return code;
    // Every returned path must be there: a mistyped one is no summary.
    ReturnedFiles given = gather_returned_files(options.returned, opened.folder);
    for (const std::string& missing : given.missing)
        err << "course check: " << missing << ": neexistuje\n";
    if (!given.missing.empty())
        return exit_code::refused;
    // A check that finds nothing new in a class graded as it is says the
    // last grading again and writes nothing: it reads under a shared lock
    // first, and takes the folder for itself, reading it all anew, only
    // when it has something to write. So it needs no right to write then.
    std::error_code failure;
    if (fs::is_directory(opened.folder, failure))
        if (const std::optional<int> code =
                check_pass(LockKind::shared, opened, given, options, out, err))
            return *code;
    // The exclusive pass is the last: it takes the class as read, not a
    // copy of it, and always ends the check.
    return check_pass(LockKind::exclusive, std::move(opened), std::move(given), options, out, err)
        .value_or(exit_code::failed);
}

namespace {

// A course folder, or the folder of a collection's record.
int open_graded_class(ClassFolder& c, std::ostream& err, std::string_view command)
{
    std::error_code failure;
    const fs::path collection = stamp_path(c.folder, collection_kept_name);
    const bool from_collection = !fs::exists(c.folder / course_table_name, failure) &&
                                 fs::exists(collection, failure);
    return open_class(c, from_collection ? collection : fs::path(), err, command);
}

// The form of the last grading, by the choices that the class keeps.
GradingForm form_of_last_grading(const fs::path& folder)
{
    GradingForm form = form_of(folder, false, std::nullopt, std::nullopt);
    if (const std::optional<std::string> stamp = stamp_file(folder, stamp_name)) {
        CountingRule ignored = CountingRule::latest;
        last_grading_form(*stamp, ignored, form.excel);
        form.due = due_of_stamp(*stamp);
    }
    return form;
}

GradingForm form_with_due(GradingForm form, const std::optional<DueDate>& due)
{
    form.due = due;
    return form;
}

std::string named(const Submission& s)
{
    return "odevzdání " + std::to_string(s.number) + " (" + shown_text(s.found) + ")";
}

// The outcome of a student (by his identifier) in a class outcome.
const StudentOutcome* outcome_of(const ClassOutcome& outcome, const ClassList& list,
                                 const std::string& id)
{
    for (const StudentOutcome& o : outcome.students)
        if (list.students[o.student].id == id)
            return &o;
    return nullptr;
}

}  // namespace

int grades_course(const GradesOptions& options, std::ostream& out, std::ostream& err)
{
    ClassFolder c;
    c.folder = options.folder;
    if (const int code = open_graded_class(c, err, "grades"); code != exit_code::done)
        return code;
    if (!may_write(c.folder)) {
        // A class that cannot be written keeps what its last grading wrote:
        // of the same form, that is this grading, and is said again.
        const CourseLock lock(c.folder, say_waiting(err, "grades", c.folder), LockKind::shared);
        const GradingForm form = form_with_due(
            form_of(c.folder, options.excel, options.rule, options.student_feedback), options.due);
        if (const int code = locked_record(c, lock, err, "grades", true, form);
            code != exit_code::done)
            return code;
        if (c.stamped)
            if (const std::optional<int> code = said_again(c, lock, out, err, "grades"))
                return *code;
        err << "course grades: složku kurzu " << text_of(c.folder)
            << " nelze zapsat a poslední hodnocení v ní není toto (jiná volba, nové "
               "odevzdání, nebo žádné); hodnocení nelze zapsat\n";
        return exit_code::failed;
    }
    const CourseLock lock(c.folder, say_waiting(err, "grades", c.folder));
    if (const int code = locked_record(c, lock, err, "grades"); code != exit_code::done)
        return code;
    return grade_and_write(c, c.record.size() + 1, 0,
                           form_with_due(form_of(c.folder, options.excel, options.rule, options.student_feedback), options.due),
                           out, err, "grades");
}

int accept_submission(const AcceptOptions& options, std::ostream& out, std::ostream& err)
{
    ClassFolder c;
    c.folder = options.folder;
    if (const int code = open_class(c, {}, err, "accept"); code != exit_code::done)
        return code;
    const CourseLock lock(c.folder, say_waiting(err, "accept", c.folder));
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
        err << "course accept: odevzdání " << s.number << " (" << shown_text(s.found)
            << ") není list jiného studenta, než kdo jej odevzdal; není co uznat\n";
        return exit_code::refused;
    }
    // Graded again by the class's rule, in the form of the last grading.
    const GradingForm form = form_of_last_grading(c.folder);
    // What counts for the owner now, and what would once it is accepted.
    const std::string before_accepted = s.accepted_for;
    s.accepted_for = s.sheet_of;
    const std::map<std::size_t, std::size_t> scores =
        form.rule == CountingRule::best ? candidate_scores(c.record, kept_sheets_of(c), c.list)
                                        : std::map<std::size_t, std::size_t>();
    const ClassOutcome after = class_outcome(c.record, c.list, form.rule, scores);
    s.accepted_for = before_accepted;
    const ClassOutcome before = class_outcome(c.record, c.list, form.rule, scores);
    s.accepted_for = s.sheet_of;
    const StudentOutcome* was = outcome_of(before, c.list, s.sheet_of);
    const StudentOutcome* will = outcome_of(after, c.list, s.sheet_of);
    const bool displaces = was != nullptr && will != nullptr && was->counted &&
                           was->counted != will->counted;
    if (displaces && !options.replace) {
        err << "course accept: studentovi " << s.sheet_of << " se nyní počítá "
            << named(c.record[*was->counted - 1]) << "; " << named(s)
            << " by je nahradilo; potvrďte to přepínačem --replace\n";
        return exit_code::refused;
    }
    out << "Odevzdání " << s.number << " (" << shown_text(s.found) << ") se počítá studentovi " << s.sheet_of
        << "\n";
    if (displaces) {
        out << "Nahrazeno: studentovi " << s.sheet_of << " už neplatí "
            << named(c.record[*was->counted - 1]);
        if (!will->counted)
            out << "; stav: " << status_text(*will);
        out << "\n";
    }
    return grade_and_write(c, c.record.size() + 1, 0, form, out, err, "accept");
}

int choose_submission(const ChooseOptions& options, std::ostream& out, std::ostream& err)
{
    ClassFolder c;
    c.folder = options.folder;
    if (const int code = open_graded_class(c, err, "choose"); code != exit_code::done)
        return code;
    const CourseLock lock(c.folder, say_waiting(err, "choose", c.folder));
    if (const int code = locked_record(c, lock, err, "choose"); code != exit_code::done)
        return code;
    if (options.submission == 0 || options.submission > c.record.size()) {
        err << "course choose: odevzdání číslo " << options.submission
            << " v záznamu není (záznam jich má " << c.record.size() << ")\n";
        return exit_code::refused;
    }
    Submission& s = c.record[options.submission - 1];
    if (!own_sheet(s)) {
        err << "course choose: " << named(s)
            << " není list, který by student odevzdal za sebe; není co vybrat\n";
        return exit_code::refused;
    }
    const std::vector<std::size_t> together =
        sheets_handed_in_together(c.record, c.list, s.number);
    if (together.empty()) {
        err << "course choose: " << named(s) << " nemá v téže kontrole jiný list studenta "
            << s.sheet_of << " (dva listy); není co vybrat\n";
        return exit_code::refused;
    }
    // One choice among them: an earlier one of another is taken back.
    std::string others;
    for (const std::size_t number : together) {
        Submission& other = c.record[number - 1];
        if (number == s.number)
            continue;
        if (own_sheet(other) && other.accepted_for == other.sheet_of)
            other.accepted_for.clear();
        others += (others.empty() ? "" : ", ") + named(other);
    }
    s.accepted_for = s.sheet_of;
    out << "Odevzdání " << s.number << " (" << shown_text(s.found) << ") platí pro studenta " << s.sheet_of
        << "; neplatí " << others << "\n";
    const GradingForm form = form_of_last_grading(c.folder);
    if (form.rule == CountingRule::best)
        out << "Započítává se nejlepší odevzdání: výběr platí, až se bude počítat poslední "
               "(--latest)\n";
    return grade_and_write(c, c.record.size() + 1, 0, form, out, err, "choose");
}

}  // namespace zerizo::course
