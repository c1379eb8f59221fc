// What the learning system takes back from a graded class:
//
//   lms/feedback/FOLDER/zerizo_p.txt  the protocol of each judged student
//   lms/feedback/FOLDER/rozbor.txt    his diagnosis, without the solution's
//                                     values (he may hand in again)
//   lms/feedback.zip                  the same tree, for the bulk upload of
//                                     feedback files
//   lms/worksheet.csv                 the grading worksheet given to
//                                     `course check`, with the grade and the
//                                     feedback comment of each judged student
//
// FOLDER is the learning system's own folder name of the student
// ("Full Name_participant_assignsubmission_file_"), known from the folder
// his files came in or from the worksheet. A student the learning system
// does not know gets nothing here.
#ifndef ZERIZO_COURSE_CHECK_LEARNING_SYSTEM_FILES_H
#define ZERIZO_COURSE_CHECK_LEARNING_SYSTEM_FILES_H

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "course/check/class_grading.h"
#include "course/check/class_list.h"
#include "course/check/submission_matching.h"
#include "course/check/submission_record.h"

namespace zerizo::course {

inline constexpr std::string_view lms_folder = "lms";
inline constexpr std::string_view lms_feedback_folder_name = "feedback";
inline constexpr std::string_view lms_feedback_zip_name = "feedback.zip";
inline constexpr std::string_view lms_worksheet_name = "worksheet.csv";
// The worksheet last given to course check, kept under submissions/.
inline constexpr std::string_view worksheet_kept_name = "worksheet.csv";

struct LmsFile {
    std::string name;  // UTF-8, "/" between folders, below lms/feedback/
    std::string bytes;
};

struct LearningSystemFiles {
    std::vector<LmsFile> feedback;
    std::string feedback_zip;              // the bytes of the ZIP of `feedback`
    std::string zip_problem;               // why that ZIP could not be made (Czech)
    std::optional<std::string> worksheet;  // the filled worksheet, when one was given
};

// The participants of a grading worksheet; none when the bytes are no
// worksheet.
std::vector<LmsParticipant> worksheet_participants(std::string_view worksheet);

// The comment of a judged student in the worksheet: how many results were
// accepted and which were not, without the solution's values.
std::string worksheet_comment(const GradeRow& row);

LearningSystemFiles learning_system_files(const GradedClass& graded,
                                          const std::vector<Submission>& record,
                                          const ClassList& list,
                                          const std::vector<LmsParticipant>& participants,
                                          const std::optional<std::string>& worksheet);

}  // namespace zerizo::course

#endif
