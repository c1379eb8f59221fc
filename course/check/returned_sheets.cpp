/*
 * Turns given files and folders into one list of regular files, each with a label, and collects a
 * message for each path it turns down. Files keep the order of the given paths, and those of one
 * folder are sorted by path. Nothing is opened for its contents here; a caller gets paths only.
 */
#include "course/check/returned_sheets.h"

#include <algorithm>
#include <system_error>

#include "common/file_facts.h"
#include "course/base/course_lock.h"
#include "course/base/course_table.h"
#include "course/base/exit_codes.h"
#include "course/base/files.h"
#include "course/base/text_encoding.h"

namespace zerizo::course {

namespace fs = std::filesystem;

namespace {

// Compares component by component, so /a/bc is not inside /a/b, while /a/b itself is. Both paths
// must be canonical.
bool inside(const fs::path& path, const fs::path& root)
{
    const auto [end, ignored] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    return end == root.end();
}

// Sheets that keep their standard name would all share one label, so the folder's name stands for
// them: b/zerizo_s.txt gives "b", b/x.txt gives "x". Without a named folder above it, the sheet
// falls back to its own stem.
std::string label_of(const fs::path& path)
{
    const std::string name = text_of(path.filename());
    if (ascii_lower(name) == file_name::sheet && path.has_parent_path() &&
        !path.parent_path().filename().empty())
        return text_of(path.parent_path().filename());
    return text_of(path.stem());
}

}  // namespace

ReturnedFiles find_returned_files(const std::vector<fs::path>& given)
{
    ReturnedFiles found;
    for (const fs::path& start : given) {
        std::error_code failure;
        const fs::file_status status = fs::status(start, failure);
        if (failure || !fs::exists(status)) {
            found.problems.push_back(text_of(start) + ": neexistuje");
            continue;
        }
        if (fs::is_regular_file(status)) {
            found.files.push_back({start, label_of(start)});
            continue;
        }
        if (!fs::is_directory(status)) {
            found.problems.push_back(text_of(start) + ": není soubor ani složka");
            continue;
        }
        // Link targets are compared in canonical form, so the root needs the same form even when
        // the start is relative or itself a link.
        const fs::path root = fs::weakly_canonical(start, failure);
        std::vector<fs::path> paths;
        fs::recursive_directory_iterator it(start, fs::directory_options::skip_permission_denied,
                                            failure);
        for (; !failure && it != fs::recursive_directory_iterator(); it.increment(failure)) {
            const fs::directory_entry& entry = *it;
            std::error_code ignored;
            if (entry.is_symlink(ignored)) {
                const fs::path target = fs::weakly_canonical(entry.path(), ignored);
                // A target that cannot be resolved is treated like one outside the tree.
                if (ignored || !inside(target, root)) {
                    found.problems.push_back(text_of(entry.path()) +
                                             ": odkaz mimo odevzdanou složku, nečte se");
                    it.disable_recursion_pending();
                    continue;
                }
                // A link inside the tree is read where it stands only when
                // it is a file; folders are met on their own.
                it.disable_recursion_pending();
            }
            // This test follows links, so a link to a regular file inside the tree is listed under
            // its own path, beside the file it leads to.
            if (entry.is_regular_file(ignored))
                paths.push_back(entry.path());
        }
        // The walk ends at the first failure, but the files found until then are kept.
        if (failure)
            found.problems.push_back(text_of(start) + ": složku nelze projít (" +
                                     failure.message() + ")");
        std::sort(paths.begin(), paths.end());
        for (const fs::path& path : paths)
            found.files.push_back({path, label_of(path)});
    }
    return found;
}

}  // namespace zerizo::course
