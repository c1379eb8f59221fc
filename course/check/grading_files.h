// What a grading of a class leaves behind: the protocols, feedback and
// pages of the judged students, the gradebook, the report and the
// learning system's files in the class folder, and the summary for the
// teacher. The other end of the check pipeline: it writes what the stages
// made and decides nothing.
#ifndef ZERIZO_COURSE_CHECK_GRADING_FILES_H
#define ZERIZO_COURSE_CHECK_GRADING_FILES_H

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "course/check/class_folder.h"
#include "course/check/class_grading.h"
#include "course/check/problem_history.h"

namespace zerizo::course {

// How the files of a grading are written, beyond what they are made of.
struct GradingFilesForm {
    bool excel = false;  // the gradebook for Czech Excel
    // The reader of the rozbor.txt beside each protocol; the learning
    // system's feedback tree is always for the student.
    FeedbackReader reader = FeedbackReader::teacher;
    // The worksheets take course's grades also where the teacher set his own.
    bool overwrite_teacher = false;
    ProblemHistory history;  // what the report tells the problems against
};

// What writing a grading's files left: the failure that stopped it (a
// full disk), if any, and the message of each file of one student's own
// that could not be written.
struct GradingFilesWritten {
    Problem problem;
    std::vector<std::string> unwritten;
};

// Writes everything made from the matched record; what it wrote where goes
// to `out`, with what the teacher must know of the learning system's files
// (grades left alone and why, his own grades kept, students in no
// worksheet, a worksheet not given now). A file of one student's own that
// cannot be written (a name too long for the file system, a file in the
// place of his folder) stops nothing: its message goes into `unwritten`
// and into his row's problems in `graded`, and every other file is
// written.
GradingFilesWritten write_grading(const ClassFolder& c, const ClassRecord& record,
                                  GradedClass& graded, const GradingFilesForm& form,
                                  std::ostream& out);

// The summary of a grading for `out` (behind the line of what was
// recorded) and its problems for `err`, a line each, which the command
// says behind its own name.
struct Summary {
    std::string out;
    std::string err;
};
Summary summary_of(const GradedClass& graded, const std::vector<Submission>& record);

// The problems of a summary as a command says them: each line behind
// "course COMMAND: ".
std::string said_problems(std::string_view problems, std::string_view command);

// The problems of a grading as a command says them against the history of
// the gradings before it: only those the last grading did not list, then
// one line with how many it did list that are still open, and where all
// of them stand.
std::string said_new_problems(std::string_view problems, const ProblemHistory& history,
                              const std::filesystem::path& folder, std::string_view command);

// The line of what a check recorded.
void say_recorded(std::size_t added, std::size_t recorded, std::ostream& out);

}  // namespace zerizo::course

#endif
