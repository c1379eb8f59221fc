// The files of both programs as the end-to-end tests meet them: their
// names, the templates put into a folder, what a folder holds, and the
// marks of the results block and of a line not accepted.
#ifndef ZERIZO_TESTS_SUPPORT_PROGRAM_FILES_H
#define ZERIZO_TESTS_SUPPORT_PROGRAM_FILES_H

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/file_facts.h"

namespace zerizo::test {

// The generator's templates, of variants 1, 2 and 3.
inline const std::vector<std::string> template_names(file_name::templates.begin(),
                                                     file_name::templates.end());

// The six files that the generator writes, in the order of writing.
inline const std::vector<std::string> output_names = {
    std::string(file_name::sheet),    std::string(file_name::sheet_log),
    std::string(file_name::sheet_copy), std::string(file_name::solution),
    std::string(file_name::solution_log), std::string(file_name::solution_copy)};

// Copies the three templates from `from` into `to`, each name behind
// `prefix`, replacing what stood there.
inline void copy_templates(const std::filesystem::path& from, const std::filesystem::path& to,
                           const std::string& prefix = "")
{
    for (const std::string& name : template_names)
        std::filesystem::copy_file(from / name, to / (prefix + name),
                                   std::filesystem::copy_options::overwrite_existing);
}

// True when anything bears the name, a link to nowhere included.
inline bool present(const std::filesystem::path& path)
{
    return std::filesystem::exists(std::filesystem::symlink_status(path));
}

// The names in a folder, sorted.
inline std::vector<std::string> files_in(const std::filesystem::path& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The line of 26 plus signs that the generator writes around the results.
inline const std::string plus_line(results_block_line);

// A line with 13 plus signs in a row opens or closes the results block for
// the checker.
inline bool is_marker(const std::string& line)
{
    return line.find(section_marker) != std::string::npos;
}

// The mark byte that stands in front of a line not accepted.
inline const std::string mark(1, mark_byte);

inline std::string marked(const std::string& line)
{
    return mark + line;
}

}  // namespace zerizo::test

#endif
