/*
 * Lists the folders that may hold the templates, picks the first that does, and words the message
 * for when none does. The last two take the list that data_folders builds, so its order decides
 * which folder wins and how the message reads.
 */
#include "course/cli/data_folders.h"

#include <algorithm>
#include <system_error>

#include "common/file_facts.h"
#include "course/base/files.h"

namespace zerizo::course {

namespace fs = std::filesystem;

std::vector<fs::path> data_folders(const std::string& program)
{
    std::vector<fs::path> folders;
    const auto add = [&folders](const fs::path& folder) {
        // Absolute, so that a folder beside the program and the configured
        // one are compared as the same place (on Windows the configured one
        // has no drive of its own).
        std::error_code failure;
        fs::path normal = fs::absolute(folder, failure);
        if (failure)
            normal = folder;
        // Folds dots by text alone, so the folder need not exist.
        normal = normal.lexically_normal();
        if (std::find(folders.begin(), folders.end(), normal) == folders.end())
            folders.push_back(normal);
    };
    const fs::path file = path_of(program);
    if (file.has_parent_path()) {
        std::error_code ignored;
        // Follows links, so a linked program leads to its real place: /opt/z/bin/course gives
        // /opt/z/share/zerizo. An error leaves the path empty, hence the fallback below.
        fs::path whole = fs::weakly_canonical(fs::absolute(file, ignored), ignored);
        if (whole.empty())
            whole = file;
        add(whole.parent_path().parent_path() / "share" / "zerizo");
    }
    add(path_of(ZERIZO_INSTALLED_DATA_DIR));
    add(path_of(ZERIZO_SOURCE_DATA_DIR));
    return folders;
}

std::optional<fs::path> first_data_folder(const std::vector<fs::path>& folders)
{
    const std::string first_template(file_name::templates[0]);
    for (const fs::path& folder : folders) {
        std::error_code ignored;
        // With the error code, a folder that cannot be examined is passed over instead of
        // throwing.
        if (fs::is_regular_file(folder / first_template, ignored))
            return folder;
    }
    return std::nullopt;
}

std::string no_data_folder(const std::vector<fs::path>& folders)
{
    std::string line = "šablony nenalezeny: " + std::string(file_name::templates[0]) + " není";
    // Folders A, B, C read "ve složce A, ve složce B ani ve složce C".
    for (std::size_t i = 0; i < folders.size(); ++i) {
        if (i == 0)
            line += " ve složce ";
        else if (i + 1 == folders.size())
            line += " ani ve složce ";
        else
            line += ", ve složce ";
        line += text_of(folders[i]);
    }
    line += "; složku šablon udává --templates SLOŽKA";
    return line;
}

}  // namespace zerizo::course
