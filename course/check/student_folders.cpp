#include "course/check/student_folders.h"

#include <algorithm>
#include <cstddef>
#include <filesystem>

#include "common/file_facts.h"
#include "course/base/course_table.h"
#include "course/base/files.h"
#include "course/base/parallel.h"
#include "course/check/learning_system_files.h"
#include "course/check/report_view.h"
#include "course/pages/class_report.h"

namespace zerizo::course {

namespace fs = std::filesystem;

namespace {

// One student's files: his protocol, and with feedback his rozbor.txt for
// `reader` and his page. Gives the message of the first that could not be
// written, with the system's error in `error`.
Problem write_student_folder(const fs::path& folder, const StudentPage& page, bool has_feedback,
                             FeedbackReader reader, int& error)
{
    const fs::path dir = folder / protocols_folder / page.folder;
    Problem problem = make_folders(dir, error);
    if (!problem)
        problem = write_file_whole(dir / std::string(file_name::protocol), page.protocol, error);
    if (!has_feedback || problem)
        return problem;
    const std::string who = page.name.empty() ? page.id : page.name;
    problem = write_file_whole(dir / std::string(feedback_file_name),
                               feedback_text(page.feedback, who, reader), error);
    if (!problem)
        problem = write_file_whole(dir / std::string(student_page_name),
                                   student_page_html(page), error);
    return problem;
}

// What the class's files need of a student once his own are written: the
// lines the report counts, and for the learning system his protocol and
// its rozbor.txt.
void keep_for_class(JudgedSheet& sheet, const GradeRow& row, StudentPage& page, bool lms,
                    const std::vector<Submission>& record)
{
    if (sheet.has_feedback)
        sheet.reported = reported_sheet(page);
    if (!lms)
        return;
    if (sheet.has_feedback)
        sheet.lms_feedback = lms_feedback_text(page.feedback, row, record);
    sheet.lms_protocol = std::move(page.protocol);
}

}  // namespace

Problem write_student_folders(const ClassFolder& c, const ClassRecord& record,
                              GradedClass& graded, FeedbackReader reader,
                              std::vector<std::string>& unwritten, std::size_t batch)
{
    const bool lms = learning_system_class(record.rows, c.list, record.participants);
    const std::size_t count = graded.judged.size();
    std::vector<Problem> failures(count);
    Problem stop;
    for (std::size_t first = 0; first < count; first += batch) {
        const std::size_t size = std::min(batch, count - first);
        const bool write = !stop;
        std::vector<int> errors(size, 0);
        for_each_index(size, [&](std::size_t k) {
            JudgedSheet& sheet = graded.judged[first + k];
            GradeRow& row = graded.rows[sheet.row];
            StudentJudgement judged = judge_student(c.list.students[row.outcome.student],
                                                    kept_sheet(c, record.rows[*row.outcome.counted - 1]));
            enter_judgement(row, judged.judgement);
            sheet.has_feedback = judged.feedback.has_value();
            StudentPage page = page_of(row, sheet, std::move(judged));
            if (write)
                failures[first + k] =
                    write_student_folder(c.folder, page, sheet.has_feedback, reader, errors[k]);
            keep_for_class(sheet, row, page, lms, record.rows);
        });
        // A full disk stops the grading; any other failure is of the
        // student whose folder it is (his name makes it).
        for (std::size_t k = 0; k < size && !stop; ++k)
            if (failures[first + k] && fails_every_file(errors[k]))
                stop = failures[first + k];
    }
    if (stop)
        return stop;
    for (std::size_t j = 0; j < count; ++j)
        if (failures[j]) {
            graded.rows[graded.judged[j].row].unwritten.push_back(*failures[j]);
            unwritten.push_back(*failures[j]);
        }
    return {};
}

}  // namespace zerizo::course
