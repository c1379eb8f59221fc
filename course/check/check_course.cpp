#include "course/check/check_course.h"

#include <cstdio>
#include <map>
#include <sstream>
#include <set>
#include <string>

#include "common/file_facts.h"
#include "common/program_info.h"
#include "course/base/course_lock.h"
#include "course/base/course_table.h"
#include "course/base/exit_codes.h"
#include "course/base/files.h"
#include "course/base/parallel.h"
#include "course/check/class_grading.h"
#include "course/check/class_list.h"
#include "course/check/learning_system_files.h"
#include "course/check/lms_folders.h"
#include "course/check/returned_files.h"
#include "course/check/submission_matching.h"
#include "course/check/submission_record.h"
#include "course/pages/class_report.h"
#include "generator/generator.h"
#include "generator/output/report_reading.h"

namespace zerizo::course {

namespace fs = std::filesystem;

namespace {

std::string in_quotes(std::string_view text)
{
    return "„" + std::string(text) + "“";
}

// The students of a course folder, each with his solution.
bool course_class(const fs::path& folder, ClassList& list, std::string& class_bytes,
                  std::string& problem)
{
    const std::optional<std::string> table = read_whole_file(folder / course_table_name);
    if (!table) {
        problem = text_of(folder / course_table_name) +
                  " nelze přečíst; je to složka kurzu, kterou vytvořil course make?";
        return false;
    }
    class_bytes = *table;
    const CourseTable course = read_course_table(*table);
    if (!course.problems.empty()) {
        problem = course.problems.front();
        return false;
    }
    list.students.resize(course.students.size());
    std::vector<char> failed(course.students.size(), 0);
    for_each_index(course.students.size(), [&](std::size_t i) {
        const CourseStudent& s = course.students[i];
        Assignment a;
        failed[i] = make_assignment(s.value, a) ? 1 : 0;
        list.students[i] = {s.id,     s.name, s.email, s.key, s.folder, variant_number(a.variant),
                            data_file_bytes(a, OpenMode::create)};
    });
    for (std::size_t i = 0; i < failed.size(); ++i)
        if (failed[i]) {
            problem = "zadání studenta " + in_quotes(course.students[i].id) + " nelze spočítat";
            return false;
        }
    index_inputs(list);
    return true;
}

// The blocks of a collection, each standing for whoever hands in its sheet.
bool collection_class(const fs::path& path, ClassList& list, std::string& class_bytes,
                      std::string& problem)
{
    const std::optional<std::string> bytes = read_whole_file(path);
    if (!bytes) {
        problem = "sbírku " + text_of(path) + " nelze přečíst";
        return false;
    }
    class_bytes = *bytes;
    list.from_collection = true;
    for (std::string& block : collection_blocks(*bytes)) {
        ClassStudent s;
        s.variant = variant_number(*read_report(block)->variant);
        s.solution = std::move(block);
        list.students.push_back(std::move(s));
    }
    if (list.students.empty()) {
        problem = "ve sbírce " + text_of(path) + " není žádné řešení";
        return false;
    }
    index_inputs(list);
    return true;
}

// A class folder as the commands find it: its students, its record with
// the kept bytes, and the learning system's participants.
struct ClassFolder {
    fs::path folder;
    ClassList list;
    std::vector<Submission> record;
    std::vector<std::string> bytes;  // kept bytes, by number - 1
    std::optional<std::string> worksheet;
    std::vector<LmsParticipant> participants;
    std::string class_bytes;  // course.csv, or the collection
    // The worked-out columns of the record as read hold: the grading stamp
    // is that of this class and this record.
    bool stamped = false;
};

// What the last grading of a class was made from, and what it said: when a
// check finds nothing new in a class of that stamp, its summary is said
// again and nothing is judged or written.
constexpr std::string_view stamp_name = "graded.stamp";
// The collection a class without a course folder is judged against, kept
// beside its record so that course grades can grade it again.
constexpr std::string_view collection_kept_name = "collection.dat";
constexpr std::string_view summary_name = "summary.txt";
constexpr std::string_view problems_name = "problems.txt";

fs::path record_path(const fs::path& folder)
{
    return folder / record_folder / record_name;
}

fs::path kept_path(const fs::path& folder, std::size_t number)
{
    return folder / record_folder / record_files_folder / kept_file_name(number);
}

fs::path worksheet_path(const fs::path& folder)
{
    return folder / record_folder / worksheet_kept_name;
}

fs::path stamp_path(const fs::path& folder, std::string_view name)
{
    return folder / record_folder / std::string(name);
}

// The stamp of a grading: the program, the rule and the form, the class,
// the record with its worked-out columns and the worksheet.
std::string grading_stamp(const ClassFolder& c, CountingRule rule, bool excel)
{
    std::string made_from = std::string(package_version()) + "\n";
    made_from += rule == CountingRule::best ? "best" : "latest";
    made_from += excel ? " excel\n" : " csv\n";
    made_from += content_digest(c.class_bytes) + "\n" + content_digest(record_bytes(c.record)) +
                 "\n" + (c.worksheet ? content_digest(*c.worksheet) : std::string("-")) + "\n";
    return made_from;
}

// The rows of the record and the worksheet kept with it.
bool read_record_rows(ClassFolder& c, std::string& problem)
{
    const fs::path path = record_path(c.folder);
    std::error_code failure;
    if (fs::exists(path, failure)) {
        const std::optional<std::string> bytes = read_whole_file(path);
        if (!bytes) {
            problem = text_of(path) + " nelze přečíst";
            return false;
        }
        RecordReading reading = read_record(*bytes);
        if (!reading.problems.empty()) {
            problem = reading.problems.front();
            return false;
        }
        c.record = std::move(reading.submissions);
    }
    if (fs::exists(worksheet_path(c.folder), failure))
        c.worksheet = read_whole_file(worksheet_path(c.folder));
    return true;
}

// Every kept file, read as it is now.
void read_kept_files(ClassFolder& c)
{
    c.bytes.assign(c.record.size(), std::string());
    for_each_index(c.record.size(), [&](std::size_t i) {
        Submission& s = c.record[i];
        const std::optional<std::string> kept = read_whole_file(kept_path(c.folder, s.number));
        if (kept && content_digest(*kept) == s.digest && kept->size() == s.size) {
            c.bytes[i] = *kept;
            s.read_as = read_as_of(*kept);
        } else {
            s.read_as = s.size > largest_sheet ? ReadAs::too_large : ReadAs::unreadable;
        }
    });
}

void match_record(ClassFolder& c)
{
    c.stamped = false;
    c.participants = c.worksheet ? worksheet_participants(*c.worksheet)
                                 : std::vector<LmsParticipant>{};
    for_each_index(c.record.size(), [&](std::size_t i) {
        match_submission(c.record[i], c.bytes[i], c.list, c.participants);
    });
}

// The returned files that the record does not hold yet, as new rows: a
// file is the same submission as a recorded one when it has the same bytes
// and stands for the same student (or, standing for nobody, was found at
// the same place).
std::size_t add_new_submissions(ClassFolder& c, ReturnedFiles& returned)
{
    std::size_t run = 0;
    for (const Submission& s : c.record)
        run = std::max(run, s.run);
    ++run;
    const auto same_student = [](const Submission& s) {
        return !s.submitter.empty() ? "submitter:" + s.submitter
               : !s.sheet_of.empty() ? "sheet:" + s.sheet_of
                                     : "found:" + s.found;
    };
    std::set<std::pair<std::string, std::string>> known;
    for (const Submission& s : c.record)
        known.insert({s.digest, same_student(s)});
    std::vector<Submission> fresh(returned.files.size());
    for_each_index(returned.files.size(), [&](std::size_t i) {
        const ReturnedFile& file = returned.files[i];
        Submission& s = fresh[i];
        s.time = file.time;
        s.size = file.size;
        s.found = file.found;
        s.within = file.within;
        if (const std::optional<LmsSubmissionName> lms =
                lms_submission_of_path(path_of(file.within)))
            s.lms_name = lms->full_name, s.lms_participant = lms->participant;
        if (file.too_large)
            s.read_as = ReadAs::too_large;
        else if (file.unreadable)
            s.read_as = ReadAs::unreadable;
        else {
            s.digest = content_digest(file.bytes);
            s.read_as = read_as_of(file.bytes);
        }
        match_submission(s, file.bytes, c.list, c.participants);
    });
    std::size_t added = 0;
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        Submission& s = fresh[i];
        if (!known.insert({s.digest, same_student(s)}).second)
            continue;
        s.number = c.record.size() + 1;
        s.run = run;
        c.record.push_back(std::move(s));
        c.bytes.push_back(std::move(returned.files[i].bytes));
        ++added;
    }
    return added;
}

// Writes the record: the kept bytes of every submission not yet kept, then
// the rows, so that a row never names bytes that are not there.
std::string write_class_record(const ClassFolder& c, std::size_t first_new)
{
    std::error_code failure;
    fs::create_directories(c.folder / record_folder / record_files_folder, failure);
    for (std::size_t n = first_new; n <= c.record.size(); ++n)
        if (std::string problem = write_file_whole(kept_path(c.folder, n), c.bytes[n - 1]);
            !problem.empty())
            return problem;
    if (c.worksheet)
        if (std::string problem = write_file_whole(worksheet_path(c.folder), *c.worksheet);
            !problem.empty())
            return problem;
    if (c.list.from_collection)
        if (std::string problem =
                write_file_whole(stamp_path(c.folder, collection_kept_name), c.class_bytes);
            !problem.empty())
            return problem;
    return write_file_whole(record_path(c.folder), record_bytes(c.record));
}

// Everything that is made from the record: the protocols, feedback and
// pages of the judged students, the gradebook, the report and the
// learning system's files. Gives a message for a person, empty on success.
std::string write_grading(const ClassFolder& c, const GradedClass& graded, bool excel,
                          std::ostream& out)
{
    std::vector<StudentPage> pages(graded.judged.size());
    std::vector<std::string> failures(graded.judged.size());
    for_each_index(graded.judged.size(), [&](std::size_t j) {
        const JudgedSheet& sheet = graded.judged[j];
        const fs::path dir = c.folder / protocols_folder / sheet.folder;
        std::error_code failure;
        fs::create_directories(dir, failure);
        pages[j] = page_of(graded, sheet);
        const StudentPage& page = pages[j];
        std::string& problem = failures[j];
        problem = write_file_whole(dir / std::string(file_name::protocol), page.protocol);
        if (!sheet.feedback)
            return;
        const std::string who = page.name.empty() ? page.id : page.name;
        if (problem.empty())
            problem = write_file_whole(dir / std::string(feedback_file_name),
                                       feedback_text(*sheet.feedback, who));
        if (problem.empty())
            problem = write_file_whole(dir / std::string(student_page_name), student_page_html(page));
    });
    for (const std::string& problem : failures)
        if (!problem.empty())
            return problem;
    std::vector<StudentPage> with_feedback;
    for (std::size_t j = 0; j < pages.size(); ++j)
        if (graded.judged[j].feedback)
            with_feedback.push_back(std::move(pages[j]));

    const fs::path gradebook = c.folder / gradebook_name;
    if (std::string problem = write_file_whole(
            gradebook, gradebook_bytes(graded.rows, graded.unassigned, c.record, excel));
        !problem.empty())
        return problem;
    const fs::path report = c.folder / std::string(class_report_name);
    if (std::string problem = write_file_whole(
            report, class_report_html(graded.rows, graded.unassigned, c.record, with_feedback));
        !problem.empty())
        return problem;
    out << "Známky: " << text_of(gradebook) << "\n";
    out << "Přehled: " << text_of(report) << "\n";

    const LearningSystemFiles lms =
        learning_system_files(graded, c.record, c.list, c.participants, c.worksheet);
    // The feedback tree is made anew from the record: a folder of an
    // earlier run must not go to the learning system with it.
    const fs::path folder = c.folder / lms_folder / lms_feedback_folder_name;
    std::error_code cleared;
    fs::remove_all(folder, cleared);
    if (!lms.feedback.empty()) {
        for (const LmsFile& file : lms.feedback) {
            const fs::path path = folder / path_of(file.name);
            std::error_code failure;
            fs::create_directories(path.parent_path(), failure);
            if (std::string problem = write_file_whole(path, file.bytes); !problem.empty())
                return problem;
        }
        if (!lms.zip_problem.empty())
            return "archiv zpětné vazby nelze vytvořit: " + lms.zip_problem;
        const fs::path zip = c.folder / lms_folder / lms_feedback_zip_name;
        if (std::string problem = write_file_whole(zip, lms.feedback_zip); !problem.empty())
            return problem;
        out << "Zpětná vazba pro výukový systém: " << text_of(zip) << "\n";
    }
    if (lms.worksheet) {
        const fs::path path = c.folder / lms_folder / lms_worksheet_name;
        std::error_code failure;
        fs::create_directories(path.parent_path(), failure);
        if (std::string problem = write_file_whole(path, *lms.worksheet); !problem.empty())
            return problem;
        out << "Hodnoticí tabulka pro výukový systém: " << text_of(path) << "\n";
    }
    return {};
}

// The summary of a grading for `out` (behind the line of what was
// recorded) and its problems for `err`.
struct Summary {
    std::string out;
    std::string err;
};

Summary summary_of(const GradedClass& graded, const std::vector<Submission>& record,
                   std::string_view command)
{
    std::ostringstream out;
    std::ostringstream err;
    std::size_t judged_count = 0, not_judged = 0, missing = 0, problems = graded.unassigned.size();
    std::map<std::string, std::pair<std::size_t, std::size_t>> per_label;  // accepted, judged
    for (const GradeRow& row : graded.rows) {
        for (const std::string& problem : row_problems(row, record))
            err << "course " << command << ": " << (row.id.empty() ? row.name : row.id) << ": "
                << problem << "\n";
        problems += row.outcome.findings.size();
        switch (row.outcome.status) {
        case StudentStatus::judged:
            ++judged_count;
            break;
        case StudentStatus::not_judged:
            ++not_judged;
            break;
        case StudentStatus::not_handed_in:
            ++missing;
            break;
        }
        for (const auto& [label, accepted] : row.marks) {
            per_label[label].second += 1;
            per_label[label].first += accepted ? 1 : 0;
        }
    }
    for (const Finding& f : graded.unassigned)
        err << "course " << command << ": nepřiřazeno: " << finding_text(f, record) << "\n";
    out << "Hodnoceno studentů: " << judged_count << ", nehodnoceno: " << not_judged
        << ", neodevzdalo: " << missing << ", problémů: " << problems << "\n";
    out << "Úspěšnost po výsledcích:\n";
    for (const std::string& label : result_columns()) {
        const auto at = per_label.find(label);
        if (at == per_label.end() || at->second.second == 0)
            continue;
        const std::size_t tenths =
            (at->second.first * 2000 + at->second.second) / (2 * at->second.second);
        char line[160];
        std::snprintf(line, sizeof line, "  %-18s %3zu z %3zu  %3zu.%zu %%\n", label.c_str(),
                      at->second.first, at->second.second, tenths / 10, tenths % 10);
        out << line;
    }
    return {out.str(), err.str()};
}

void say_recorded(std::size_t added, std::size_t recorded, std::ostream& out)
{
    out << "Nových odevzdání: " << added << ", v záznamu celkem: " << recorded << "\n";
}

// Reads the class of `folder` (or of a collection) before anything is
// created: a folder that is no class folder is refused as it is.
int open_class(ClassFolder& c, const fs::path& collection, std::ostream& err,
               std::string_view command)
{
    std::string problem;
    const bool read = collection.empty()
                          ? course_class(c.folder, c.list, c.class_bytes, problem)
                          : collection_class(collection, c.list, c.class_bytes, problem);
    if (!read) {
        err << "course " << command << ": " << problem << "\n";
        return exit_code::refused;
    }
    return exit_code::done;
}

int grade_and_write(ClassFolder& c, std::size_t first_new, std::size_t added, bool excel,
                    CountingRule rule, std::ostream& out, std::ostream& err,
                    std::string_view command)
{
    if (std::string problem = write_class_record(c, first_new); !problem.empty()) {
        err << "course " << command << ": " << problem << "\n";
        return exit_code::failed;
    }
    const GradedClass graded = grade_class(c.record, c.bytes, c.list, rule);
    const Summary summary = summary_of(graded, c.record, command);
    say_recorded(added, c.record.size(), out);
    std::ostringstream written;
    std::string problem = write_grading(c, graded, excel, written);
    const std::string said = summary.out + written.str();
    out << said;
    err << summary.err;
    // The stamp last: a grading stopped on its way has none.
    std::error_code ignored;
    fs::remove(stamp_path(c.folder, stamp_name), ignored);
    if (problem.empty())
        problem = write_file_whole(stamp_path(c.folder, summary_name), said);
    if (problem.empty())
        problem = write_file_whole(stamp_path(c.folder, problems_name), summary.err);
    if (problem.empty())
        problem = write_file_whole(stamp_path(c.folder, stamp_name), grading_stamp(c, rule, excel));
    if (!problem.empty()) {
        err << "course " << command << ": " << problem << "\n";
        return exit_code::failed;
    }
    return exit_code::done;
}

// The record of a class folder under its lock: matched anew, or with
// `trust_stamp` taken as it was written when the stamp of its last grading
// (under `rule` and `excel`) is that of this class and this record.
int locked_record(ClassFolder& c, const CourseLock& lock, std::ostream& err,
                  std::string_view command, bool trust_stamp = false,
                  CountingRule rule = CountingRule::latest, bool excel = false)
{
    if (!lock.problem().empty()) {
        err << "course " << command << ": " << lock.problem() << "\n";
        return exit_code::failed;
    }
    std::string problem;
    if (!read_record_rows(c, problem)) {
        err << "course " << command << ": " << problem << "\n";
        return exit_code::refused;
    }
    if (trust_stamp) {
        const std::optional<std::string> stamp = read_whole_file(stamp_path(c.folder, stamp_name));
        if (stamp && *stamp == grading_stamp(c, rule, excel)) {
            c.stamped = true;
            c.participants = c.worksheet ? worksheet_participants(*c.worksheet)
                                         : std::vector<LmsParticipant>{};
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
    ReturnedFiles returned = gather_returned_files(options.returned);
    for (const std::string& missing : returned.missing)
        err << "course check: " << missing << ": neexistuje\n";
    if (!returned.missing.empty())
        return exit_code::refused;
    // The folder is made (and locked) only now, when the inputs have been
    // accepted.
    const CourseLock lock(c.folder);
    if (const int code = locked_record(c, lock, err, "check", true, options.rule, options.excel);
        code != exit_code::done)
        return code;
    for (const std::string& problem : returned.problems)
        err << "course check: " << problem << "\n";
    if (!returned.worksheets.empty() && returned.worksheets.back() != c.worksheet) {
        c.worksheet = returned.worksheets.back();
        if (c.stamped)
            read_kept_files(c);
        match_record(c);
    }
    const std::size_t first_new = c.record.size() + 1;
    const std::size_t added = add_new_submissions(c, returned);
    if (c.stamped && added == 0) {
        // Nothing new in a class graded as it is: the same grading again.
        const std::optional<std::string> said = read_whole_file(stamp_path(c.folder, summary_name));
        const std::optional<std::string> problems =
            read_whole_file(stamp_path(c.folder, problems_name));
        if (said && problems) {
            say_recorded(0, c.record.size(), out);
            out << *said;
            err << *problems;
            return exit_code::done;
        }
    }
    if (c.stamped) {
        // New rows: the grading needs every kept file, and the record is
        // matched anew with them.
        std::vector<Submission> fresh(c.record.begin() + static_cast<std::ptrdiff_t>(first_new - 1),
                                      c.record.end());
        std::vector<std::string> fresh_bytes(c.bytes.begin(), c.bytes.end());
        c.record.resize(first_new - 1);
        read_kept_files(c);
        match_record(c);
        for (std::size_t i = 0; i < fresh.size(); ++i) {
            c.record.push_back(std::move(fresh[i]));
            c.bytes.push_back(std::move(fresh_bytes[i]));
        }
    }
    return grade_and_write(c, first_new, added, options.excel, options.rule, out, err, "check");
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
    return grade_and_write(c, c.record.size() + 1, 0, options.excel, options.rule, out, err,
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
    return grade_and_write(c, c.record.size() + 1, 0, false, CountingRule::latest, out, err,
                           "accept");
}

}  // namespace zerizo::course
