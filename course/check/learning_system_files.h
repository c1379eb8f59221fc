// What the learning system takes back from a graded class:
//
//   lms/feedback/FOLDER/zerizo_p.txt  the protocol of each judged student
//   lms/feedback/FOLDER/rozbor.txt    his diagnosis, without the solution's
//                                     values (he may hand in again)
//   lms/feedback.zip                  the same tree, for the bulk upload of
//                                     feedback files
//   lms/worksheet.csv                 the grading worksheet given to
//                                     `course check`, with the grade and the
//                                     feedback comment of each judged student;
//   lms/worksheet-NAME.csv            with several worksheets (one of each
//                                     group), each of them so
//
// FOLDER is the learning system's own folder name of the student
// ("Full Name_participant_assignsubmission_file_"), known from the folder
// his files came in or from the worksheet. A student the learning system
// does not know gets nothing here.
#ifndef ZERIZO_COURSE_CHECK_LEARNING_SYSTEM_FILES_H
#define ZERIZO_COURSE_CHECK_LEARNING_SYSTEM_FILES_H

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "course/base/problem.h"
#include "course/check/class_grading.h"
#include "course/check/class_list.h"
#include "course/check/lms_memory.h"
#include "course/check/submission_matching.h"
#include "course/check/submission_record.h"

namespace zerizo::course {

inline constexpr std::string_view lms_folder = "lms";
inline constexpr std::string_view lms_feedback_folder_name = "feedback";
inline constexpr std::string_view lms_feedback_zip_name = "feedback.zip";
inline constexpr std::string_view lms_worksheet_name = "worksheet.csv";
// The worksheets last given to course check, kept under submissions/ in
// a folder, each by its name; a class checked by an earlier version kept
// its one worksheet as submissions/worksheet.csv.
inline constexpr std::string_view worksheets_kept_folder = "worksheets";
inline constexpr std::string_view worksheet_kept_name = "worksheet.csv";
inline constexpr std::string_view worksheet_kept_stem = "worksheet";

// A grading worksheet of the class: one, or one of each group.
struct ClassWorksheet {
    std::string name;        // a safe name, from the given file's name
    std::string bytes;
    bool given_now = false;  // given to this command; else kept from an earlier check
};

struct LmsFile {
    std::string name;  // UTF-8, "/" between folders, below lms/feedback/
    std::string bytes;
    std::string owner;  // the identifier of the student whose feedback it is
};

struct LearningSystemFiles {
    std::vector<LmsFile> feedback;  // each student's files together, in the order of the rows
    // The filled worksheets, named below lms/: "worksheet.csv" for the one
    // worksheet of a class, "worksheet-NAME.csv" for each of several.
    std::vector<LmsFile> worksheets;
    // For the teacher (Czech): each grade left alone and why, each grade or
    // comment of the teacher's kept, each student whom no worksheet has,
    // each worksheet that was not given to this command.
    std::vector<std::string> notes;
    std::map<std::string, std::string> row_notes;  // a student's identifier -> his note
    // With several worksheets (one of each group): a student's identifier
    // -> the name of the worksheet that has him.
    std::map<std::string, std::string> row_groups;
    LmsMemory written;  // what course wrote, this time included
};

// The participants of a grading worksheet; none when the bytes are no
// worksheet.
std::vector<LmsParticipant> worksheet_participants(std::string_view worksheet);

// The comment of a judged student in the worksheet: how many results were
// accepted and which were not, without the solution's values.
std::string worksheet_comment(const GradeRow& row);

// The ZIP of the feedback files for the bulk upload, without the files of
// the students in `left_out` (whose folders could not be written). A file
// that the archive cannot take (a name that is no UTF-8, one that another
// student's folder has too) leaves its student's whole folder out, and
// why goes into `refused`: what one student's name makes is his row's
// problem, and everybody else's feedback goes.
struct FeedbackArchive {
    std::string bytes;
    Problem problem;  // why no archive can be made at all
    std::map<std::string, std::string> refused;  // a student's identifier -> why (Czech)
};
FeedbackArchive feedback_archive(const std::vector<LmsFile>& feedback,
                                 const std::set<std::string>& left_out);

// Whether the learning system can know any student of the class: it gave
// worksheets, or files came from its folders. Only then does a judged
// student's protocol and feedback go to it, and are kept for it.
bool learning_system_class(const std::vector<Submission>& record, const ClassList& list,
                           const std::vector<LmsParticipant>& participants);

// The rozbor.txt of a judged student for the learning system: as the
// students get it, and without his name under anonymous marking, where
// the participant who handed the sheet in may not be he.
std::string lms_feedback_text(const Feedback& feedback, const GradeRow& row,
                              const std::vector<Submission>& record);

// With `overwrite_teacher` course's grade and comment are written also
// where the worksheet shows the teacher's own. The protocols and feedback
// kept in `graded` for the learning system are moved into its files.
LearningSystemFiles learning_system_files(GradedClass& graded,
                                          const std::vector<Submission>& record,
                                          const ClassList& list,
                                          const std::vector<LmsParticipant>& participants,
                                          const std::vector<ClassWorksheet>& worksheets,
                                          const LmsMemory& memory, bool overwrite_teacher);

}  // namespace zerizo::course

#endif
