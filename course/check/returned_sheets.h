// The sheets that students hand back: files, or folders of any depth (a
// learning system's "download all" tree, attachments saved by mail).
//
// A tree from outside stays data: a link is followed only where it leads to
// a place inside the tree given, and only regular files are read.
#ifndef ZERIZO_COURSE_CHECK_RETURNED_SHEETS_H
#define ZERIZO_COURSE_CHECK_RETURNED_SHEETS_H

#include <filesystem>
#include <string>
#include <vector>

namespace zerizo::course {

struct ReturnedFile {
    std::filesystem::path path;  // as found
    std::string label;           // the name that stands for it: the folder's
                                 // for a file named zerizo_s.txt, else the file's
};

struct ReturnedFiles {
    std::vector<ReturnedFile> files;    // in a fixed order (sorted paths)
    std::vector<std::string> problems;  // for a person
};

ReturnedFiles find_returned_files(const std::vector<std::filesystem::path>& given);

}  // namespace zerizo::course

#endif
