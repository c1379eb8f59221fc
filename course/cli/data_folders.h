// Where course finds what its installation holds beside the programs: the
// three templates, the figure and the student page zerizo.html, all in one
// folder.
#ifndef ZERIZO_COURSE_CLI_DATA_FOLDERS_H
#define ZERIZO_COURSE_CLI_DATA_FOLDERS_H

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zerizo::course {

// The folders to look in, in this order, each once:
//  - share/zerizo beside the folder of the program's own file (PREFIX/bin
//    beside PREFIX/share/zerizo), the layout of every installation and
//    package (.tar.gz, .deb, the Windows ZIP) wherever it is unpacked;
//  - the folder that the build was configured to install to;
//  - the source tree's data/, for a program run from its build tree.
// `program` is the program's file as the system tells it, or the name it
// was called by where the system cannot tell (UTF-8). A relative one is
// taken from the current folder; a bare name, which says nothing of its
// folder, and an empty one give no folder beside the program.
std::vector<std::filesystem::path> data_folders(const std::string& program);

// The first of `folders` that holds the template of variant 1; none when
// no folder does.
std::optional<std::filesystem::path> first_data_folder(
    const std::vector<std::filesystem::path>& folders);

// The line (without "course make: " and the line end) that tells that no
// folder holds the templates, naming every folder looked in.
std::string no_data_folder(const std::vector<std::filesystem::path>& folders);

}  // namespace zerizo::course

#endif
