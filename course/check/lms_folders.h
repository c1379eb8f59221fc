// The names in the learning system's (Moodle's) download of all
// submissions of an assignment, and the folder names its upload of
// feedback files takes back.
//
// The download puts a prefix before each student's files,
//   "Full Name_participant_assignsubmission_PLUGIN"
// where PLUGIN is "file" for uploaded files and "onlinetext" for the
// online text. Downloaded in folders, the prefix is a folder of its own:
//   "Jan Novák_123456_assignsubmission_file/zerizo_s.txt"   (4.1 and later)
//   "Jan Novák_123456_assignsubmission_file_/zerizo_s.txt"  (3.x to 4.0)
// downloaded flat (every version), it is joined to each file's name:
//   "Jan Novák_123456_assignsubmission_file_zerizo_s.txt"
// With anonymous marking the full name is the word for a participant
// ("Participant_123456_assignsubmission_file", "Účastník_…"). The
// participant is the number the learning system gives each student in an
// assignment, the one the grading worksheet's identifier holds.
//
// The learning system writes every "_" of a full name as a blank, so the
// prefix ends at the first place from the left where the shape fits; what
// follows is the student's own file name, which may hold anything,
// another student's prefix too.
#ifndef ZERIZO_COURSE_CHECK_LMS_FOLDERS_H
#define ZERIZO_COURSE_CHECK_LMS_FOLDERS_H

#include <cstddef>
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

// The parts of one component of a path, when it begins with the prefix
// above: a full name that is not blank, "_", the participant's digits,
// "_assignsubmission_", the plugin's lower-case letters and digits, and
// then the end, "_" and the end, or "_" and the original file name. Of
// several places where that shape fits, the leftmost is the learning
// system's.
std::optional<LmsSubmissionName> lms_submission_name(std::string_view path_component);

// The first component of a path within the download (its folders from the
// top, then the file name) that is such a name: the learning system's,
// never one of the folders or files a student put inside his own.
std::optional<LmsSubmissionName> lms_submission_of_path(const std::filesystem::path& relative);

// The most bytes of a feedback folder's name. A file system takes 255 in
// a name (bytes on Linux, UTF-16 units on Windows), and the learning
// system keeps the path of an uploaded file, "/import/FOLDER/", in a
// field of 255 characters; 200 leave room for both.
inline constexpr std::size_t longest_feedback_folder = 200;

// The folder that the upload of feedback files in a ZIP takes as the
// student's: "Full Name_participant_assignsubmission_file_", well-formed
// UTF-8. The importer takes the student by the participant (the second
// "_"-field) and the plugin (the third and fourth) and never reads the
// full name: a name that would make the folder longer than
// longest_feedback_folder is cut at the end of a character, so that one
// student's long name makes no folder that cannot be written.
std::string lms_feedback_folder(std::string_view full_name, std::string_view participant);

}  // namespace zerizo::course

#endif
