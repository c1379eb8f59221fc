// The names in the learning system's (Moodle's) download of all
// submissions of an assignment, and the folder names its upload of
// feedback files takes back.
//
// Downloaded in folders, each student's files lie in a folder
//   "Full Name_participant_assignsubmission_file_/zerizo_s.txt"
// ("..._assignsubmission_onlinetext_" for his online text); downloaded flat,
// each file is named
//   "Full Name_participant_assignsubmission_file_zerizo_s.txt".
// The participant is the number the learning system gives each student
// in an assignment, the one the grading worksheet's identifier holds.
#ifndef ZERIZO_COURSE_CHECK_LMS_FOLDERS_H
#define ZERIZO_COURSE_CHECK_LMS_FOLDERS_H

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zerizo::course {

struct LmsSubmissionName {
    std::string full_name;    // as the name holds it, UTF-8
    std::string participant;  // its digits
    std::string plugin;       // "file", "onlinetext", ...
    std::string rest;         // the original file name of the flat form; empty for a folder
};

// The parts of one component of a path, when it has the shape above. The
// full name may hold "_" and digits itself, so the participant is the last
// group of digits that "_assignsubmission_" follows; the full name before
// it is not empty, and the plugin is lower-case letters and digits ended
// by "_".
std::optional<LmsSubmissionName> lms_submission_name(std::string_view path_component);

// The first component of a path within the download (its folders, then
// the file name) that is such a name.
std::optional<LmsSubmissionName> lms_submission_of_path(const std::filesystem::path& relative);

// The folder that the upload of feedback files in a ZIP takes as the
// student's: "Full Name_participant_assignsubmission_file_".
std::string lms_feedback_folder(std::string_view full_name, std::string_view participant);

}  // namespace zerizo::course

#endif
