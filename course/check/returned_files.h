// The files that students hand back, as the teacher gives them: sheets,
// folders of any depth (a learning system's download tree, attachments
// saved from mail), a learning system's ZIP of all submissions, and its
// grading worksheet. This is the one place where `course check` reads
// returned files; everything behind it works on their bytes.
//
// A tree from outside stays data: a link is followed only where it leads
// to a place inside the tree given, only regular files are read, and a name
// inside a ZIP file is a label, never a path to write to.
#ifndef ZERIZO_COURSE_CHECK_RETURNED_FILES_H
#define ZERIZO_COURSE_CHECK_RETURNED_FILES_H

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace zerizo::course {

// A file larger than this is no sheet of the generator (a few kilobytes):
// it is recorded, but not read or kept.
inline constexpr std::size_t largest_sheet = 16u << 20;

struct ReturnedFile {
    std::string found;   // the path as given; an entry of a ZIP file behind "!/"
    std::string within;  // its path inside what was given, that folder's or ZIP's name first
    std::string time;    // "YYYY-MM-DD HH:MM:SS": the ZIP entry's, or the file's (UTC)
    std::string bytes;   // all of them, unless too large or unreadable
    std::size_t size = 0;
    bool too_large = false;
    bool unreadable = false;
};

struct ReturnedFiles {
    std::vector<ReturnedFile> files;     // in a fixed order (sorted paths, entry order)
    std::vector<std::string> worksheets; // the bytes of the grading worksheets given
    std::vector<std::string> missing;    // given paths that do not exist
    std::vector<std::string> problems;   // for a person
};

ReturnedFiles gather_returned_files(const std::vector<std::filesystem::path>& given);

}  // namespace zerizo::course

#endif
