#include "course/check/check_course.h"

#include <optional>
#include <sstream>
#include <string>
#include <variant>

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
#include "course/check/grading_stamp.h"
#include "course/check/learning_system_files.h"
#include "course/check/problem_history.h"
#include "course/check/returned_files.h"
#include "course/check/student_outcomes.h"

namespace zerizo::course {

namespace fs = std::filesystem;

namespace {

// Where a command speaks: what it did to `out`, its problems to `err`,
// each behind "course COMMAND: ".
struct CommandVoice {
    std::ostream& out;
    std::ostream& err;
    std::string_view command;

    void say(std::string_view problem) const
    {
        err << "course " << command << ": " << problem << "\n";
    }
    // A problem that fails the command.
    int failed(std::string_view problem) const
    {
        say(problem);
        return exit_code::failed;
    }
};

// A grading to make: the form of its files, the choices that the class
// kept before it and whether a switch named one, and the rows that this
// check added to the record (none for the other commands).
struct Grading {
    GradingForm form;
    GradingChoices kept;
    bool chosen_by_switch = false;
    AddedRows added;
};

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

// The stamp of the last grading of the class in `folder`; no value for a
// class graded by none (or whose stamp is gone while a grading was written).
std::optional<GradingStamp> last_stamp(const fs::path& folder)
{
    const std::optional<std::string> bytes = stamp_file(folder, stamp_name);
    return bytes ? read_stamp(*bytes) : std::nullopt;
}

// Reads the class of `folder` (or of a collection) before anything is
// created: a folder that is no class folder is refused as it is (said),
// and gives no value.
std::optional<ClassFolder> open_class(const fs::path& folder, const fs::path& collection,
                                      const CommandVoice& voice)
{
    std::variant<ClassFolder, std::string> read = read_class(folder, collection);
    if (const std::string* problem = std::get_if<std::string>(&read)) {
        voice.say(*problem);
        return std::nullopt;
    }
    return std::get<ClassFolder>(std::move(read));
}

// The choices that the class keeps: its file, else those of its last
// grading (a folder of a version that kept none), else the defaults.
// Read under the lock.
GradingChoices kept_choices(const fs::path& folder)
{
    GradingChoices last;
    if (const std::optional<GradingStamp> stamp = last_stamp(folder))
        last = {stamp->form.rule, stamp->form.student_feedback};
    if (const std::optional<std::string> kept = stamp_file(folder, choices_name))
        return read_choices(*kept, last);
    return last;
}

// A grading by the kept choices with the switches over them.
Grading form_of(const fs::path& folder, bool excel, std::optional<CountingRule> rule,
                std::optional<bool> student_feedback)
{
    Grading grading;
    grading.form.excel = excel;
    grading.kept = kept_choices(folder);
    const GradingChoices now = chosen_now(grading.kept, rule, student_feedback);
    grading.form.rule = now.rule;
    grading.form.student_feedback = now.student_feedback;
    grading.chosen_by_switch = rule.has_value() || student_feedback.has_value();
    return grading;
}

// The history of problems that this grading tells its own against
// (course/check/problem_history.h), kept before anything of the grading
// is written. Gives a message for a person when it cannot be kept.
Problem problems_told_against(const fs::path& folder, ProblemHistory& history)
{
    const fs::path kept = stamp_path(folder, problems_before_name);
    const std::optional<std::string> before = read_small_file(kept, largest_class_list_file);
    std::error_code failure;
    if (!fs::exists(stamp_path(folder, stamp_name), failure)) {
        // No grading finished since the one that kept it, if any.
        history = before ? read_history(*before) : ProblemHistory{};
        return std::nullopt;
    }
    const std::optional<std::string> last = class_list_file(folder, problems_name);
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
// goes while the grading is written. Gives a message for a person when it
// cannot be kept.
Problem keep_switch_choice(const ClassFolder& c, const Grading& grading)
{
    const GradingChoices now{grading.form.rule, grading.form.student_feedback};
    if (!grading.chosen_by_switch || stamp_file(c.folder, choices_name) == choices_bytes(now))
        return std::nullopt;
    return write_file_whole(stamp_path(c.folder, choices_name), choices_bytes(now));
}

// The record kept with the rows that this check added (less those whose
// files changed meanwhile), then a switch's choice. Gives a problem when
// either cannot be written.
Problem keep_record(const ClassFolder& c, ClassRecord& record, Grading& grading)
{
    const std::size_t first_new = record.rows.size() - grading.added.size() + 1;
    if (Problem problem = write_class_record(c, record, grading.added, first_new))
        return problem;
    return keep_switch_choice(c, grading);
}

// The class graded from its matched record, with the late notes of the
// learning system's worksheets in its rows.
GradedClass graded_class(const ClassFolder& c, const ClassRecord& record, const GradingForm& form)
{
    GradedClass graded = grade_class(record.rows, kept_sheets_of(c), c.list, form.rule, form.due);
    std::vector<std::string> worksheets;
    for (const ClassWorksheet& w : record.worksheets)
        worksheets.push_back(w.bytes);
    note_worksheet_lateness(graded, record.rows, c.list, worksheets);
    return graded;
}

// A grading's files written: its summary, made after them (what of a
// student's files could not be written is a problem of his row, in the
// summary as well), what was said of the files, and what the writing left.
struct WrittenGrading {
    Summary summary;
    std::string said;
    GradingFilesWritten files;
};

// After the grading's files: the summary said and kept, the problems
// kept, and the stamp last, only for a grading written whole (with a file
// missing, the next command grades again and writes it).
int finish_grading(const ClassFolder& c, const WrittenGrading& written,
                   const ProblemHistory& history, const GradingStamp& stamp,
                   const CommandVoice& voice)
{
    const std::string said = written.summary.out + written.said;
    voice.out << said;
    voice.err << said_new_problems(written.summary.err, history, c.folder, voice.command);
    const std::vector<std::string>& unwritten = written.files.unwritten;
    Problem problem = written.files.problem;
    if (!problem)
        problem = write_file_whole(stamp_path(c.folder, summary_name), said);
    if (!problem)
        problem =
            write_file_whole(stamp_path(c.folder, problems_name), written.summary.err);
    if (!problem && unwritten.empty())
        problem = write_file_whole(stamp_path(c.folder, stamp_name), stamp_bytes(stamp));
    if (problem)
        return voice.failed(*problem);
    if (unwritten.empty())
        return exit_code::done;
    voice.out << "Nezapsáno: " << unwritten.size() << "\n";
    for (const std::string& failure : unwritten) {
        voice.out << "  " << shown_text(failure) << "\n";
        voice.err << "course " << voice.command << ": nezapsáno: " << shown_text(failure) << "\n";
    }
    return exit_code::failed;
}

// The grading of the record, matched first: the record kept, the class
// graded and its files written, and the stamp last.
int grade_and_write(const ClassFolder& c, ClassRecord& record, Grading grading,
                    const CommandVoice& voice)
{
    ensure_matched(c, record, grading.added);
    if (const Problem problem = keep_record(c, record, grading))
        return voice.failed(*problem);
    // An added file that changed before it was kept is no row of the record.
    const std::size_t added = grading.added.size();
    // The record's sheets are all kept now: a grading reads each again when
    // it judges it, and none is held for the whole class. The rows added
    // are rows of the record like any other.
    AddedRows().swap(grading.added);
    GradedClass graded = graded_class(c, record, grading.form);
    const GradingForm& form = grading.form;
    GradingFilesForm files{form.excel,
                           form.student_feedback ? FeedbackReader::student : FeedbackReader::teacher,
                           form.overwrite_teacher, ProblemHistory{}};
    if (const Problem problem = problems_told_against(c.folder, files.history))
        return voice.failed(*problem);
    say_recorded(added, record.rows.size(), voice.out);
    // Said once, when it changes; a check with nothing new does not say it again.
    voice.out << choice_changes(grading.kept, GradingChoices{form.rule, form.student_feedback});
    // No stamp while the files of a grading are written: a grading stopped
    // on its way is made again by the next command.
    std::error_code ignored;
    fs::remove(stamp_path(c.folder, stamp_name), ignored);
    std::ostringstream said;
    WrittenGrading written;
    written.files = write_grading(c, record, graded, files, said);
    written.summary = summary_of(graded, record.rows);
    written.said = said.str();
    return finish_grading(c, written, files.history, grading_stamp(c, record, form), voice);
}

// The record of a class folder under its lock; or, when it cannot be read
// (said), the exit code of the command. It is matched, unless a `trusted`
// form is given and the stamp of the last grading is that of this class,
// this record and that form: then it is as that grading left it, and the
// kept bytes are read only when a grading needs them.
std::variant<ClassRecord, int> locked_record(const ClassFolder& c, const CourseLock& lock,
                                             const CommandVoice& voice,
                                             const GradingForm* trusted = nullptr)
{
    if (lock.problem())
        return voice.failed(*lock.problem());
    std::variant<ClassRecord, ReadFailure> read = read_record_rows(c);
    if (const ReadFailure* failure = std::get_if<ReadFailure>(&read)) {
        voice.say(failure->problem);
        return failure->code;
    }
    ClassRecord record = std::get<ClassRecord>(std::move(read));
    if (trusted) {
        const std::optional<std::string> stamp = stamp_file(c.folder, stamp_name);
        if (stamp && *stamp == stamp_bytes(grading_stamp(c, record, *trusted))) {
            record.match = RecordMatch::as_graded;
            return record;
        }
    }
    ensure_matched(c, record, {});
    return record;
}

}  // namespace

namespace {

// The summary and the problems of the last grading said again, as they
// were: nothing is written. No value when the class keeps none of them.
std::optional<int> said_again(const ClassFolder& c, const ClassRecord& record,
                              const CourseLock& lock, const CommandVoice& voice)
{
    const std::optional<std::string> said = class_list_file(c.folder, summary_name);
    const std::optional<std::string> problems =
        class_list_file(c.folder, problems_name);
    if (!said || !problems)
        return std::nullopt;
    if (!lock.note().empty())
        voice.say(lock.note());
    say_recorded(0, record.rows.size(), voice.out);
    voice.out << *said;
    // The last grading is this one: none of its problems is new.
    voice.err << said_new_problems(*problems, history_after(*problems, {}), c.folder,
                                   voice.command);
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
int with_unread(const ReturnedFiles& returned, int code, const CommandVoice& voice)
{
    if (returned.unread.empty())
        return code;
    voice.out << "Nepřečteno: " << returned.unread.size() << "\n";
    for (const std::string& unread : returned.unread) {
        voice.out << "  " << shown_text(unread) << "\n";
        voice.err << "course check: nepřečteno: " << shown_text(unread) << "\n";
    }
    return code == exit_code::done ? exit_code::failed : code;
}

// One pass of a check under a lock of `kind`: the exit code of the check,
// or no value when a shared pass found something to write (or could not
// lock), so that the exclusive pass must follow.
std::optional<int> check_pass(LockKind kind, const ClassFolder& c, ReturnedFiles returned,
                              const CheckOptions& options, const CommandVoice& voice)
{
    // The folder is made (and locked) only now, when the inputs have
    // been accepted.
    const CourseLock lock(c.folder, say_waiting(voice.err, "check", c.folder), kind);
    if (kind == LockKind::shared && lock.problem())
        return std::nullopt;  // the exclusive lock says why, if it fails too
    Grading grading = form_of(c.folder, options.excel, options.rule, options.student_feedback);
    grading.form.overwrite_teacher = options.overwrite_teacher_grades;
    grading.form.due = options.due;
    std::variant<ClassRecord, int> locked = locked_record(c, lock, voice, &grading.form);
    if (const int* code = std::get_if<int>(&locked))
        return *code;
    ClassRecord& record = std::get<ClassRecord>(locked);
    take_worksheets(c, record, returned.worksheets);
    const std::size_t added =
        add_new_submissions(c, record, grading.added, returned, check_time());
    // Each file is a row now, and the added ones are kept with it.
    std::vector<ReturnedFile>().swap(returned.files);
    // Nothing new in a class graded as it is: the same grading again.
    const bool graded_as_it_is = record.match == RecordMatch::as_graded && added == 0;
    if (kind == LockKind::shared && !graded_as_it_is)
        return std::nullopt;
    for (const std::string& problem : returned.problems)
        voice.say(shown_text(problem));  // names of files handed in
    const auto said_unread = [&](int code) { return with_unread(returned, code, voice); };
    if (graded_as_it_is)
        if (const std::optional<int> code = said_again(c, record, lock, voice))
            return said_unread(*code);
    if (kind == LockKind::shared)
        return std::nullopt;
    // New rows of a class graded as it was: the whole record is matched
    // anew by the grading, the kept bytes of the rows before them read again.
    const int code = grade_and_write(c, record, std::move(grading), voice);
    // An added file that changed before it was kept is said with what was not read.
    for (std::string& unkept : record.unkept)
        returned.unread.push_back(std::move(unkept));
    return said_unread(code);
}

}  // namespace

int check_course(const CheckOptions& options, std::ostream& out, std::ostream& err)
{
    const CommandVoice voice{out, err, "check"};
    const std::optional<ClassFolder> opened = open_class(options.folder, options.collection, voice);
    if (!opened)
        return exit_code::refused;
    // Every returned path must be there: a mistyped one is no summary.
    ReturnedFiles given = gather_returned_files(options.returned, opened->folder);
    for (const std::string& missing : given.missing)
        err << "course check: " << missing << ": neexistuje\n";
    if (!given.missing.empty())
        return exit_code::refused;
    // A check that finds nothing new in a class graded as it is says the
    // last grading again and writes nothing: it reads under a shared lock
    // first, and takes the folder for itself, reading the record anew, only
    // when it has something to write. So it needs no right to write then.
    std::error_code failure;
    if (fs::is_directory(opened->folder, failure))
        if (const std::optional<int> code =
                check_pass(LockKind::shared, *opened, given, options, voice))
            return *code;
    // The exclusive pass is the last: it takes the returned files as
    // gathered, not a copy of them, and always ends the check.
    return check_pass(LockKind::exclusive, *opened, std::move(given), options, voice)
        .value_or(exit_code::failed);
}

namespace {

// A course folder, or the folder of a collection's record.
std::optional<ClassFolder> open_graded_class(const fs::path& folder, const CommandVoice& voice)
{
    std::error_code failure;
    const fs::path collection = stamp_path(folder, collection_kept_name);
    const bool from_collection = !fs::exists(folder / course_table_name, failure) &&
                                 fs::exists(collection, failure);
    return open_class(folder, from_collection ? collection : fs::path(), voice);
}

// The grading of the form of the last grading, by the choices that the
// class keeps.
Grading form_of_last_grading(const fs::path& folder)
{
    Grading grading = form_of(folder, false, std::nullopt, std::nullopt);
    if (const std::optional<GradingStamp> stamp = last_stamp(folder)) {
        grading.form.excel = stamp->form.excel;
        grading.form.due = stamp->form.due;
    }
    return grading;
}

Grading form_with_due(Grading grading, const std::optional<DueDate>& due)
{
    grading.form.due = due;
    return grading;
}

// The grading of `course grades` by its switches.
Grading grades_form(const fs::path& folder, const GradesOptions& options)
{
    return form_with_due(form_of(folder, options.excel, options.rule, options.student_feedback),
                         options.due);
}

// A class that cannot be written keeps what its last grading wrote: of the
// same form, that is this grading, and is said again.
int grades_said_again(const ClassFolder& c, const GradesOptions& options,
                      const CommandVoice& voice)
{
    const CourseLock lock(c.folder, say_waiting(voice.err, "grades", c.folder), LockKind::shared);
    const Grading grading = grades_form(c.folder, options);
    std::variant<ClassRecord, int> locked = locked_record(c, lock, voice, &grading.form);
    if (const int* code = std::get_if<int>(&locked))
        return *code;
    const ClassRecord& record = std::get<ClassRecord>(locked);
    if (record.match == RecordMatch::as_graded)
        if (const std::optional<int> code = said_again(c, record, lock, voice))
            return *code;
    voice.err << "course grades: složku kurzu " << text_of(c.folder)
              << " nelze zapsat a poslední hodnocení v ní není toto (jiná volba, nové "
                 "odevzdání, nebo žádné); hodnocení nelze zapsat\n";
    return exit_code::failed;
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
    const CommandVoice voice{out, err, "grades"};
    const std::optional<ClassFolder> opened = open_graded_class(options.folder, voice);
    if (!opened)
        return exit_code::refused;
    const ClassFolder& c = *opened;
    if (!may_write(c.folder))
        return grades_said_again(c, options, voice);
    const CourseLock lock(c.folder, say_waiting(err, "grades", c.folder));
    std::variant<ClassRecord, int> locked = locked_record(c, lock, voice);
    if (const int* code = std::get_if<int>(&locked))
        return *code;
    ClassRecord& record = std::get<ClassRecord>(locked);
    return grade_and_write(c, record, grades_form(c.folder, options), voice);
}

int accept_submission(const AcceptOptions& options, std::ostream& out, std::ostream& err)
{
    const CommandVoice voice{out, err, "accept"};
    const std::optional<ClassFolder> opened = open_class(options.folder, {}, voice);
    if (!opened)
        return exit_code::refused;
    const ClassFolder& c = *opened;
    const CourseLock lock(c.folder, say_waiting(err, "accept", c.folder));
    std::variant<ClassRecord, int> locked = locked_record(c, lock, voice);
    if (const int* code = std::get_if<int>(&locked))
        return *code;
    ClassRecord& record = std::get<ClassRecord>(locked);
    if (options.submission == 0 || options.submission > record.rows.size()) {
        err << "course accept: odevzdání číslo " << options.submission
            << " v záznamu není (záznam jich má " << record.rows.size() << ")\n";
        return exit_code::refused;
    }
    Submission& s = record.rows[options.submission - 1];
    if (s.read_as != ReadAs::sheet || s.sheet_of.empty() || s.submitter.empty() ||
        s.sheet_of == s.submitter) {
        err << "course accept: odevzdání " << s.number << " (" << shown_text(s.found)
            << ") není list jiného studenta, než kdo jej odevzdal; není co uznat\n";
        return exit_code::refused;
    }
    // Graded again by the class's rule, in the form of the last grading.
    Grading grading = form_of_last_grading(c.folder);
    const CountingRule rule = grading.form.rule;
    // What counts for the owner now, and what would once it is accepted.
    const std::string before_accepted = s.accepted_for;
    s.accepted_for = s.sheet_of;
    const std::map<std::size_t, std::size_t> scores =
        rule == CountingRule::best ? candidate_scores(record.rows, kept_sheets_of(c), c.list)
                                   : std::map<std::size_t, std::size_t>();
    const ClassOutcome after = class_outcome(record.rows, c.list, rule, scores);
    s.accepted_for = before_accepted;
    const ClassOutcome before = class_outcome(record.rows, c.list, rule, scores);
    s.accepted_for = s.sheet_of;
    const StudentOutcome* was = outcome_of(before, c.list, s.sheet_of);
    const StudentOutcome* will = outcome_of(after, c.list, s.sheet_of);
    const bool displaces = was != nullptr && will != nullptr && was->counted &&
                           was->counted != will->counted;
    if (displaces && !options.replace) {
        err << "course accept: studentovi " << s.sheet_of << " se nyní počítá "
            << named(record.rows[*was->counted - 1]) << "; " << named(s)
            << " by je nahradilo; potvrďte to přepínačem --replace\n";
        return exit_code::refused;
    }
    out << "Odevzdání " << s.number << " (" << shown_text(s.found) << ") se počítá studentovi " << s.sheet_of
        << "\n";
    if (displaces) {
        out << "Nahrazeno: studentovi " << s.sheet_of << " už neplatí "
            << named(record.rows[*was->counted - 1]);
        if (!will->counted)
            out << "; stav: " << status_text(*will);
        out << "\n";
    }
    return grade_and_write(c, record, std::move(grading), voice);
}

int choose_submission(const ChooseOptions& options, std::ostream& out, std::ostream& err)
{
    const CommandVoice voice{out, err, "choose"};
    const std::optional<ClassFolder> opened = open_graded_class(options.folder, voice);
    if (!opened)
        return exit_code::refused;
    const ClassFolder& c = *opened;
    const CourseLock lock(c.folder, say_waiting(err, "choose", c.folder));
    std::variant<ClassRecord, int> locked = locked_record(c, lock, voice);
    if (const int* code = std::get_if<int>(&locked))
        return *code;
    ClassRecord& record = std::get<ClassRecord>(locked);
    if (options.submission == 0 || options.submission > record.rows.size()) {
        err << "course choose: odevzdání číslo " << options.submission
            << " v záznamu není (záznam jich má " << record.rows.size() << ")\n";
        return exit_code::refused;
    }
    Submission& s = record.rows[options.submission - 1];
    if (!own_sheet(s)) {
        err << "course choose: " << named(s)
            << " není list, který by student odevzdal za sebe; není co vybrat\n";
        return exit_code::refused;
    }
    const std::vector<std::size_t> together =
        sheets_handed_in_together(record.rows, c.list, s.number);
    if (together.empty()) {
        err << "course choose: " << named(s) << " nemá v téže kontrole jiný list studenta "
            << s.sheet_of << " (dva listy); není co vybrat\n";
        return exit_code::refused;
    }
    // One choice among them: an earlier one of another is taken back.
    std::string others;
    for (const std::size_t number : together) {
        Submission& other = record.rows[number - 1];
        if (number == s.number)
            continue;
        if (own_sheet(other) && other.accepted_for == other.sheet_of)
            other.accepted_for.clear();
        others += (others.empty() ? "" : ", ") + named(other);
    }
    s.accepted_for = s.sheet_of;
    out << "Odevzdání " << s.number << " (" << shown_text(s.found) << ") platí pro studenta " << s.sheet_of
        << "; neplatí " << others << "\n";
    Grading grading = form_of_last_grading(c.folder);
    if (grading.form.rule == CountingRule::best)
        out << "Započítává se nejlepší odevzdání: výběr platí, až se bude počítat poslední "
               "(--latest)\n";
    return grade_and_write(c, record, std::move(grading), voice);
}

}  // namespace zerizo::course
