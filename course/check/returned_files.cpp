#include "course/check/returned_files.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <system_error>

#include "course/base/files.h"
#include "course/base/parallel.h"
#include "course/base/zip_archive.h"
#include "course/check/grading_worksheet.h"

namespace zerizo::course {

namespace fs = std::filesystem;

namespace {

bool inside(const fs::path& path, const fs::path& root)
{
    const auto [end, ignored] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    return end == root.end();
}

std::string utc_text(std::time_t seconds)
{
    std::tm parts{};
#ifdef _WIN32
    gmtime_s(&parts, &seconds);
#else
    gmtime_r(&seconds, &parts);
#endif
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", parts.tm_year + 1900,
                  parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
    return text;
}

std::string file_time(const fs::path& path)
{
    std::error_code failure;
    const fs::file_time_type time = fs::last_write_time(path, failure);
    if (failure)
        return {};
    const auto system = std::chrono::file_clock::to_sys(time);
    return utc_text(std::chrono::system_clock::to_time_t(system));
}

// One file on disk: its bytes unless it is larger than a sheet can be.
ReturnedFile read_returned(const fs::path& path, std::string within)
{
    ReturnedFile file;
    file.found = text_of(path);
    file.within = std::move(within);
    file.time = file_time(path);
    std::optional<std::string> bytes = read_whole_file(path, largest_sheet + 1);
    if (!bytes) {
        file.unreadable = true;
    } else if (bytes->size() > largest_sheet) {
        file.too_large = true;
        std::error_code failure;
        const std::uintmax_t size = fs::file_size(path, failure);
        file.size = failure ? bytes->size() : static_cast<std::size_t>(size);
    } else {
        file.size = bytes->size();
        file.bytes = std::move(*bytes);
    }
    return file;
}

bool is_zip(std::string_view bytes)
{
    return bytes.substr(0, 4) == "PK\x03\x04" || bytes.substr(0, 4) == "PK\x05\x06";
}

// The entries of a ZIP file given as such: each a returned file.
void add_zip_entries(const ReturnedFile& archive, const std::string& name, ReturnedFiles& found)
{
    ZipLimits limits;
    limits.largest_entry = largest_sheet;
    const ZipReading zip = read_zip(archive.bytes, limits);
    if (!zip.problem.empty()) {
        found.problems.push_back(archive.found + ": " + zip.problem);
        return;
    }
    for (const ZipEntry& entry : zip.entries) {
        if (entry.folder)
            continue;
        ReturnedFile file;
        file.found = archive.found + "!/" + entry.name;
        file.within = name + "/" + entry.name;
        file.time = entry.modified_utc ? utc_text(static_cast<std::time_t>(*entry.modified_utc))
                    : !entry.modified.empty() ? entry.modified
                                              : archive.time;
        file.size = static_cast<std::size_t>(entry.size);
        if (!entry.problem.empty()) {
            file.too_large = entry.size > largest_sheet;
            file.unreadable = !file.too_large;
            found.problems.push_back(file.found + ": " + entry.problem);
        } else {
            file.bytes = entry.bytes;
        }
        found.files.push_back(std::move(file));
    }
}

void add_given_file(const fs::path& path, ReturnedFiles& found)
{
    ReturnedFile file = read_returned(path, text_of(path.filename()));
    if (!file.too_large && !file.unreadable) {
        if (is_zip(file.bytes)) {
            add_zip_entries(file, text_of(path.filename()), found);
            return;
        }
        if (read_grading_worksheet(file.bytes)) {
            found.worksheets.push_back(std::move(file.bytes));
            return;
        }
    }
    found.files.push_back(std::move(file));
}

}  // namespace

ReturnedFiles gather_returned_files(const std::vector<fs::path>& given)
{
    ReturnedFiles found;
    for (const fs::path& start : given) {
        std::error_code failure;
        const fs::file_status status = fs::status(start, failure);
        if (failure || !fs::exists(status)) {
            found.missing.push_back(text_of(start));
            continue;
        }
        if (fs::is_regular_file(status)) {
            add_given_file(start, found);
            continue;
        }
        if (!fs::is_directory(status)) {
            found.problems.push_back(text_of(start) + ": není soubor ani složka");
            continue;
        }
        const fs::path root = fs::weakly_canonical(start, failure);
        const fs::path root_name = root.filename().empty() ? fs::path(".") : root.filename();
        std::vector<fs::path> paths;
        fs::recursive_directory_iterator it(start, fs::directory_options::skip_permission_denied,
                                            failure);
        for (; !failure && it != fs::recursive_directory_iterator(); it.increment(failure)) {
            const fs::directory_entry& entry = *it;
            std::error_code ignored;
            if (entry.is_symlink(ignored)) {
                const fs::path target = fs::weakly_canonical(entry.path(), ignored);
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
            if (entry.is_regular_file(ignored))
                paths.push_back(entry.path());
        }
        if (failure)
            found.problems.push_back(text_of(start) + ": složku nelze celou projít (" +
                                     failure.message() + ")");
        std::sort(paths.begin(), paths.end());
        // Read on every core, each file into its own place.
        std::vector<ReturnedFile> files(paths.size());
        for_each_index(paths.size(), [&](std::size_t i) {
            files[i] = read_returned(paths[i], text_of(root_name / paths[i].lexically_relative(start)));
        });
        for (ReturnedFile& file : files)
            found.files.push_back(std::move(file));
    }
    return found;
}

}  // namespace zerizo::course
