#include "course/check/grading_files.h"

#include <cstdio>
#include <set>
#include <sstream>

#include "common/file_facts.h"
#include "course/base/course_table.h"
#include "course/base/files.h"
#include "course/base/text_encoding.h"
#include "course/check/learning_system_files.h"
#include "course/check/report_view.h"
#include "course/check/student_folders.h"
#include "course/pages/class_report.h"

namespace zerizo::course {

namespace fs = std::filesystem;

namespace {

// A student's file that could not be written, as a problem of his row.
void row_unwritten(GradedClass& graded, std::string_view id, const std::string& failure,
                   std::vector<std::string>& unwritten)
{
    for (GradeRow& row : graded.rows)
        if (row.id == id) {
            row.unwritten.push_back(failure);
            break;
        }
    unwritten.push_back(failure);
}

// The feedback tree under lms/feedback and its ZIP, made anew from the
// record: a folder of an earlier run must not go to the learning system
// with it. A student's folder that cannot be written, or that the ZIP
// cannot take, is his row's problem and is left out of both; every other
// student's goes. Gives a problem for a failure that stops the grading (a
// full disk); `said` gets the line of the ZIP written.
Problem write_feedback(const ClassFolder& c, const LearningSystemFiles& lms, GradedClass& graded,
                       std::vector<std::string>& unwritten, std::string& said)
{
    const fs::path folder = c.folder / lms_folder / lms_feedback_folder_name;
    const fs::path zip = c.folder / lms_folder / lms_feedback_zip_name;
    std::error_code cleared;
    fs::remove_all(folder, cleared);
    // The ZIP of an earlier run goes as well unless one is written now.
    fs::remove(zip, cleared);
    if (lms.feedback.empty())
        return {};
    std::set<std::string> left_out;
    for (const LmsFile& file : lms.feedback) {
        if (left_out.contains(file.owner))
            continue;
        const fs::path path = folder / path_of(file.name);
        int error = 0;
        Problem problem = make_folders(path.parent_path(), error);
        if (!problem)
            problem = write_file_whole(path, file.bytes, error);
        if (!problem)
            continue;
        if (fails_every_file(error))
            return problem;
        left_out.insert(file.owner);
        row_unwritten(graded, file.owner, *problem, unwritten);
        // What of his folder was written goes too: the tree is the ZIP's.
        fs::remove_all(path.parent_path(), cleared);
    }
    const FeedbackArchive archive = feedback_archive(lms.feedback, left_out);
    for (const auto& [owner, why] : archive.refused) {
        if (left_out.contains(owner))
            continue;
        row_unwritten(graded, owner, why, unwritten);
        for (const LmsFile& file : lms.feedback)
            if (file.owner == owner)
                fs::remove_all((folder / path_of(file.name)).parent_path(), cleared);
    }
    if (archive.problem)
        return "archiv zpětné vazby nelze vytvořit: " + *archive.problem;
    if (archive.bytes.empty())
        return {};
    if (Problem problem = write_file_whole(zip, archive.bytes))
        return problem;
    said = "Zpětná vazba pro výukový systém: " + text_of(zip) + "\n";
    return {};
}

// The filled worksheets under lms/, and what course wrote into them, for
// the next check to tell the teacher's own grades from course's.
Problem write_worksheets(const ClassFolder& c, const LearningSystemFiles& lms, bool zip_written,
                         std::ostream& out)
{
    // Made anew: one of an earlier check would take old grades back to the
    // learning system.
    std::error_code failure;
    std::error_code cleared;
    for (fs::directory_iterator it(c.folder / lms_folder, failure), end; !failure && it != end;
         it.increment(failure)) {
        const std::string name = text_of(it->path().filename());
        if (name == lms_worksheet_name || (name.starts_with("worksheet-") && name.ends_with(".csv")))
            fs::remove(it->path(), cleared);
    }
    for (const LmsFile& file : lms.worksheets) {
        const fs::path path = c.folder / lms_folder / path_of(file.name);
        int error = 0;
        if (Problem problem = make_folders(path.parent_path(), error))
            return problem;
        if (Problem problem = write_file_whole(path, file.bytes))
            return problem;
        out << "Hodnoticí tabulka pro výukový systém: " << text_of(path) << "\n";
    }
    if (!lms.worksheets.empty())
        if (Problem problem = write_file_whole(stamp_path(c.folder, lms_memory_name),
                                               lms_memory_bytes(lms.written)))
            return problem;
    for (const std::string& note : lms.notes)
        out << "Výukový systém: " << shown_text(note) << "\n";
    if (!lms.worksheets.empty() && zip_written)
        out << "Do výukového systému nahrajte nejdřív hodnoticí tabulku, potom ZIP zpětné vazby.\n";
    return {};
}

}  // namespace

// Everything that is made from the record: the protocols, feedback and
// pages of the judged students, the learning system's feedback, the
// gradebook, the report and the learning system's worksheets.
GradingFilesWritten write_grading(const ClassFolder& c, const ClassRecord& record,
                                  GradedClass& graded, const GradingFilesForm& form,
                                  std::ostream& out)
{
    std::vector<std::string> unwritten;
    if (Problem problem = write_student_folders(c, record, graded, form.reader, unwritten))
        return {std::move(problem), std::move(unwritten)};
    std::vector<ReportedSheet> with_feedback;
    for (JudgedSheet& sheet : graded.judged)
        if (sheet.has_feedback)
            with_feedback.push_back(std::move(sheet.reported));

    const fs::path memory_path = stamp_path(c.folder, lms_memory_name);
    const LmsMemory memory = read_lms_memory(read_small_file(memory_path, largest_class_list_file).value_or(""));
    const LearningSystemFiles lms = learning_system_files(
        graded, record.rows, c.list, record.participants, record.worksheets, memory,
        form.overwrite_teacher);
    // Before the gradebook and the report, which name what of a student's
    // feedback could not be written.
    std::string feedback_said;
    if (Problem problem = write_feedback(c, lms, graded, unwritten, feedback_said))
        return {std::move(problem), std::move(unwritten)};
    // Into the rows themselves: the summary, made of them after, says
    // neither note.
    std::vector<GradeRow>& rows = graded.rows;
    for (GradeRow& row : rows)
        if (const auto note = lms.row_notes.find(row.id); note != lms.row_notes.end())
            row.learning_system = note->second;
    for (GradeRow& row : rows)
        if (const auto group = lms.row_groups.find(row.id); group != lms.row_groups.end())
            row.group = group->second;

    const fs::path gradebook = c.folder / gradebook_name;
    if (Problem problem = write_file_whole(
            gradebook, gradebook_bytes(rows, graded.unassigned, record.rows, form.excel)))
        return {std::move(problem), std::move(unwritten)};
    const fs::path report = c.folder / std::string(class_report_name);
    ReportView view =
        report_view(rows, graded.unassigned, record.rows, std::move(with_feedback), form.history);
    for (const LmsParticipant& participant : record.participants)
        if (!participant.username.empty())
            view.usernames.push_back(participant.username);
    view.learning_system_notes = lms.notes;
    if (Problem problem = write_file_whole(report, class_report_html(view)))
        return {std::move(problem), std::move(unwritten)};
    out << "Známky: " << text_of(gradebook) << "\n";
    out << "Přehled: " << text_of(report) << "\n";
    out << feedback_said;
    return {write_worksheets(c, lms, !feedback_said.empty(), out),
            std::move(unwritten)};
}

Summary summary_of(const GradedClass& graded, const std::vector<Submission>& record)
{
    std::ostringstream out;
    std::ostringstream err;
    const std::vector<ClassProblem> problems = class_problems(graded.rows, graded.unassigned, record);
    for (const ClassProblem& p : problems)
        err << p.line << "\n";
    std::size_t judged_count = 0, not_judged = 0, missing = 0;
    for (const GradeRow& row : graded.rows) {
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
    }
    out << "Hodnoceno studentů: " << judged_count << ", nehodnoceno: " << not_judged
        << ", neodevzdalo: " << missing << ", problémů: " << problems.size() << "\n";
    out << "Úspěšnost po výsledcích:\n";
    for (const ResultRate& rate : result_rates(graded.rows)) {
        const std::size_t tenths = percent_tenths(rate.accepted, rate.judged);
        char line[160];
        std::snprintf(line, sizeof line, "  %-18s %3zu z %3zu  %3zu.%zu %%\n", rate.label.c_str(),
                      rate.accepted, rate.judged, tenths / 10, tenths % 10);
        out << line;
    }
    return {out.str(), err.str()};
}

std::string said_problems(std::string_view problems, std::string_view command)
{
    std::string said;
    while (!problems.empty()) {
        // The newline is taken along with its line, so "a\nb\n" for the command "check" becomes
        // "course check: a\ncourse check: b\n". A last line without a newline is kept and gets
        // none; an empty text stays empty, with no prefix.
        const std::size_t end = problems.find('\n');
        said += "course " + std::string(command) + ": ";
        said += problems.substr(0, end == std::string_view::npos ? problems.size() : end + 1);
        problems.remove_prefix(end == std::string_view::npos ? problems.size() : end + 1);
    }
    return said;
}

std::string said_new_problems(std::string_view problems, const ProblemHistory& history,
                              const fs::path& folder, std::string_view command)
{
    const std::vector<std::string> current = problem_lines(problems);
    std::string said = said_problems(new_problems(current, history), command);
    if (const std::size_t old = old_problems(current, history); old > 0)
        said += "course " + std::string(command) +
                ": problémů z minulého hodnocení stále otevřených: " + std::to_string(old) +
                " (všechny otevřené jsou v " + text_of(folder / std::string(class_report_name)) +
                " a " + text_of(stamp_path(folder, problems_name)) + ")\n";
    return said;
}

void say_recorded(std::size_t added, std::size_t recorded, std::ostream& out)
{
    out << "Nových odevzdání: " << added << ", v záznamu celkem: " << recorded << "\n";
}

}  // namespace zerizo::course
