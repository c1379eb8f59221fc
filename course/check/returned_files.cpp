#include "course/check/returned_files.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <limits>
#include <system_error>

#include "common/stop_message.h"
#include "course/base/files.h"
#include "course/base/parallel.h"
#include "course/base/zip_archive.h"
#include "course/base/zip_source.h"
#include "course/check/class_folder_outputs.h"
#include "course/check/check_clock.h"
#include "course/check/grading_worksheet.h"

namespace zerizo::course {

namespace fs = std::filesystem;

namespace {

// Compares whole path components, not characters: with root /a/b, /a/b/c is inside and /a/bc is
// not. The root itself counts as inside. The test is purely lexical, so both paths must be
// canonical already.
bool inside(const fs::path& path, const fs::path& root)
{
    // weakly_canonical returns an empty path when it fails, and without this test an empty root
    // would be a prefix of every path.
    if (root.empty())
        return false;
    const auto [end, ignored] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    return end == root.end();
}

// Whether a path (made canonical) is something that course writes into the
// class folder `own` (course/check/class_folder_outputs.h). Whatever else
// lies in the class folder (a teacher may keep the returned sheets there)
// is read.
bool own_output(const fs::path& path, const fs::path& own)
{
    if (!inside(path, own) || path == own)
        return false;
    return class_folder_output(text_of(*path.lexically_relative(own).begin()));
}

std::string file_time(const fs::path& path)
{
    std::error_code failure;
    const fs::file_time_type time = fs::last_write_time(path, failure);
    if (failure)
        return {};
    const auto system = std::chrono::file_clock::to_sys(time);
    return utc_text(static_cast<std::int64_t>(
        std::chrono::floor<std::chrono::seconds>(system).time_since_epoch().count()));
}

// A returned file that is no file to read, with its cause.
ReturnedFile problem_file(const fs::path& path, std::string within, ReturnedState state,
                          std::string cause)
{
    ReturnedFile file;
    file.found = text_of(path);
    file.within = std::move(within);
    file.time = file_time(path);
    file.path = path;
    file.state = state;
    file.cause = std::move(cause);
    return file;
}

// A ZIP file starts with a local file header, or, when it has no entries, directly with its end
// record. A text shorter than four bytes just compares unequal.
bool is_zip(std::string_view bytes)
{
    return bytes.substr(0, 4) == "PK\x03\x04" || bytes.substr(0, 4) == "PK\x05\x06";
}

// The entries of a ZIP file given as such: each a returned file, whose
// bytes are inflated from the archive when it is looked at.
void add_zip_entries(const ReturnedFile& archive, const std::shared_ptr<const ZipFile>& zip,
                     ReturnedFiles& found)
{
    ZipLimits limits;
    limits.largest_entry = largest_sheet;
    ZipReading reading = read_zip_directory(*zip, limits);
    if (reading.problem) {
        // A row of its own in the record, and the check fails for it.
        ReturnedFile unread = archive;
        unread.state = ReturnedState::unreadable;
        unread.cause = "archiv ZIP nelze přečíst: " + *reading.problem;
        found.unread.push_back(archive.found + ": " + unread.cause);
        found.files.push_back(std::move(unread));
        return;
    }
    for (ZipEntry& entry : reading.entries) {
        if (entry.folder)
            continue;
        ReturnedFile file;
        file.found = archive.found + "!/" + entry.name;
        file.within = archive.within + "/" + entry.name;
        // The extended timestamp is UTC; the DOS time is taken in this
        // machine's zone (course/check/check_clock.h).
        if (entry.modified_utc)
            file.time = utc_text(*entry.modified_utc);
        else if (const std::optional<std::string> utc = utc_of_local_time(entry.modified))
            file.time = *utc;
        else
            file.time = archive.time;
        file.size = static_cast<std::size_t>(entry.size);
        if (entry.problem) {
            file.loaded = true;
            file.state = entry.size > largest_sheet ? ReturnedState::too_large
                                                    : ReturnedState::unreadable;
            file.cause = *entry.problem;
        } else {
            file.archive = zip;
            file.entry = std::move(entry);
        }
        found.files.push_back(std::move(file));
    }
}

// A regular file given on its own: a ZIP file of submissions, a grading
// worksheet, or a returned file.
void add_given_file(const fs::path& path, ReturnedFiles& found)
{
    ReturnedFile file;
    file.found = text_of(path);
    file.within = text_of(path.filename());
    file.time = file_time(path);
    file.path = path;
    // A ZIP file is known by its first bytes, and read from the file: it
    // may be much larger than anything kept of it.
    auto zip = std::make_shared<const ZipFile>(path);
    std::string head;
    if (!zip->problem() &&
        zip->read(0, static_cast<std::size_t>(std::min<std::uint64_t>(zip->size(), 4)), head) &&
        is_zip(head)) {
        add_zip_entries(file, zip, found);
        return;
    }
    zip.reset();
    FileBytes bytes = read_regular_file(path, largest_worksheet);
    if (bytes.outcome == ReadOutcome::read && read_grading_worksheet(bytes.bytes)) {
        found.worksheets.push_back({text_of(path.stem()), std::move(bytes.bytes)});
        return;
    }
    load_returned(file);
    found.files.push_back(std::move(file));
}

// The walk of a folder given: each folder with its canonical path, from
// which its entries' follow without asking the system again; the files and
// problems listed so far.
struct TreeWalk {
    struct Folder {
        fs::path path;
        fs::path canonical;
        std::size_t depth;
    };
    fs::path start;
    fs::path root;
    fs::path root_name;
    const fs::path& class_folder;
    std::vector<Folder> folders;
    std::vector<ReturnedFile> listed;

    std::string within_of(const fs::path& path) const
    {
        return text_of(root_name / path.lexically_relative(start));
    }
    void problem(const fs::path& path, ReturnedState state, std::string cause)
    {
        listed.push_back(problem_file(path, within_of(path), state, std::move(cause)));
    }

    // The entries of a folder, sorted so that the stack takes the first
    // last; a folder that cannot be read is a problem of its own.
    std::vector<fs::directory_entry> entries_of(const Folder& folder)
    {
        std::error_code failure;
        std::vector<fs::directory_entry> entries;
        fs::directory_iterator it(folder.path, failure);
        for (; !failure && it != fs::directory_iterator(); it.increment(failure))
            entries.push_back(*it);
        if (failure)
            problem(folder.path, ReturnedState::unreadable,
                    "složku nelze číst: " + failure_cause(failure, folder.path));
        std::sort(entries.begin(), entries.end(),
                  [](const fs::directory_entry& a, const fs::directory_entry& b) {
                      return a.path() > b.path();
                  });
        return entries;
    }

    // A link: what it leads to in `status` and `canonical`; false when it
    // is said as a problem or leads to a folder inside the tree, which is
    // met on its own.
    bool follow_link(const fs::path& path, fs::file_status& status, fs::path& canonical)
    {
        std::error_code broken;
        std::error_code ignored;
        status = fs::status(path, broken);
        canonical = fs::weakly_canonical(path, ignored);
        if (broken.value() == ELOOP) {
            problem(path, ReturnedState::not_a_file, "odkaz ve smyčce");
            return false;
        }
        if (broken || !fs::exists(status)) {
            problem(path, ReturnedState::not_a_file, "odkaz nikam nevede");
            return false;
        }
        if (!inside(canonical, root)) {
            problem(path, ReturnedState::not_a_file, "odkaz mimo odevzdanou složku, nečte se");
            return false;
        }
        return !fs::is_directory(status);
    }

    // A regular file listed by which file it is now: a link's target by
    // its path without links, whose last part the read will not follow
    // either.
    void list_file(const fs::path& path, const fs::path& to_read)
    {
        platform::FileIdentity identity;
        if (const int err = platform::identity_of(text_of(to_read), identity)) {
            problem(path, ReturnedState::unreadable,
                    "soubor nelze číst: " + error_cause(err, text_of(to_read)));
            return;
        }
        ReturnedFile file;
        file.found = text_of(path);
        file.within = within_of(path);
        file.path = path;
        file.listed = to_read;
        file.identity = identity;
        listed.push_back(std::move(file));
    }

    void take_entry(const Folder& folder, const fs::directory_entry& entry)
    {
        const fs::path& path = entry.path();
        std::error_code ignored;
        fs::file_status status = entry.symlink_status(ignored);
        fs::path canonical = folder.canonical / path.filename();
        const bool link = fs::is_symlink(status);
        if (link && !follow_link(path, status, canonical))
            return;
        if (own_output(canonical, class_folder))
            return;  // what course wrote, not what a student handed in
        if (fs::is_directory(status)) {
            if (folder.depth + 1 >= deepest_folder)
                problem(path, ReturnedState::unreadable,
                        "složka je vnořená hlouběji než " + std::to_string(deepest_folder) +
                            " úrovní");
            else
                folders.push_back({path, canonical, folder.depth + 1});
            return;
        }
        if (!fs::is_regular_file(status)) {
            problem(path, ReturnedState::not_a_file, std::string(file_kind(status.type())));
            return;
        }
        list_file(path, link ? canonical : path);
    }
};

// A folder given: every regular file in it, folders first listed and
// sorted, so the order is the same on every run.
void add_tree(const fs::path& start, const fs::path& class_folder, ReturnedFiles& found)
{
    std::error_code failure;
    const fs::path root = fs::weakly_canonical(start, failure);
    TreeWalk walk{start, root, root.filename().empty() ? fs::path(".") : root.filename(),
                  class_folder, {}, {}};
    walk.folders.push_back({start, root, 0});
    while (!walk.folders.empty()) {
        const TreeWalk::Folder folder = walk.folders.back();
        walk.folders.pop_back();
        for (const fs::directory_entry& entry : walk.entries_of(folder))
            walk.take_entry(folder, entry);
    }
    std::sort(walk.listed.begin(), walk.listed.end(),
              [](const ReturnedFile& a, const ReturnedFile& b) { return a.path < b.path; });
    for (ReturnedFile& file : walk.listed)
        found.files.push_back(std::move(file));
}

}  // namespace

void load_returned(ReturnedFile& file)
{
    if (file.loaded || file.state != ReturnedState::file)
        return;
    if (file.archive) {
        file.loaded = true;
        if (Problem problem = read_zip_entry(*file.archive, file.entry, file.bytes)) {
            file.state = ReturnedState::unreadable;
            file.cause = std::move(*problem);
        }
        return;
    }
    if (file.path.empty())
        return;
    file.loaded = true;
    if (file.time.empty())
        file.time = file_time(file.listed.empty() ? file.path : file.listed);
    // A file of a tree is read only as the file listed; one given on its
    // own is the teacher's path, and read wherever it leads.
    FileBytes bytes = file.identity
                          ? read_listed_file(file.listed, *file.identity, largest_sheet)
                          : read_regular_file(file.path, largest_sheet);
    switch (bytes.outcome) {
    case ReadOutcome::read:
        file.size = bytes.bytes.size();
        file.bytes = std::move(bytes.bytes);
        return;
    case ReadOutcome::too_large:
        file.state = ReturnedState::too_large;
        file.size = static_cast<std::size_t>(
            std::min<std::uint64_t>(bytes.size, std::numeric_limits<std::size_t>::max()));
        return;
    case ReadOutcome::changed:
        file.state = ReturnedState::unreadable;
        file.cause = bytes.problem;
        return;
    case ReadOutcome::not_a_file:
        file.state = ReturnedState::not_a_file;
        file.cause = bytes.problem;
        return;
    case ReadOutcome::missing:
    case ReadOutcome::failed:
        file.state = ReturnedState::unreadable;
        file.cause = bytes.problem;
        return;
    }
}

std::optional<std::string> read_returned_again(const ReturnedFile& file)
{
    if (file.state != ReturnedState::file)
        return std::nullopt;
    ReturnedFile again = file;
    again.loaded = false;
    again.bytes.clear();
    load_returned(again);
    if (!again.loaded || again.state != ReturnedState::file)
        return std::nullopt;
    return std::move(again.bytes);
}

KeptOfArchives::KeptOfArchives(const ReturnedFiles& returned, std::uint64_t bound)
    : bound_(bound)
{
    for (const ReturnedFile& file : returned.files)
        if (file.archive && index_.emplace(file.archive.get(), names_.size()).second)
            // The entry's path behind "!/" is the archive's path.
            names_.push_back(
                file.found.substr(0, file.found.size() - file.entry.name.size() - 2));
    kept_ = std::vector<std::atomic<std::uint64_t>>(names_.size());
}

bool KeptOfArchives::keep(const ReturnedFile& file)
{
    if (!file.archive)
        return true;
    std::atomic<std::uint64_t>& kept = kept_[index_.at(file.archive.get())];
    return kept.fetch_add(file.bytes.size()) + file.bytes.size() <= bound_;
}

Problem KeptOfArchives::cause(std::size_t archive) const
{
    const std::uint64_t kept = kept_[archive];
    if (kept <= bound_)
        return {};
    return "archiv ZIP nelze přečíst: listy v něm mají po rozbalení " + std::to_string(kept) +
           " bajtů, více než dovolených " + std::to_string(bound_);
}

Problem KeptOfArchives::over_bound(const ReturnedFile& file) const
{
    return file.archive ? cause(index_.at(file.archive.get())) : std::nullopt;
}

std::vector<std::string> KeptOfArchives::archives_over_bound() const
{
    std::vector<std::string> over;
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (Problem why = cause(i))
            over.push_back(names_[i] + ": " + *why);
    return over;
}

ReturnedFiles gather_returned_files(const std::vector<fs::path>& given, const fs::path& class_folder)
{
    ReturnedFiles found;
    std::error_code failure;
    const fs::path own = fs::weakly_canonical(class_folder, failure);
    for (const fs::path& start : given) {
        failure.clear();
        const fs::file_status status = fs::status(start, failure);
        if (failure || !fs::exists(status)) {
            found.missing.push_back(text_of(start));
            continue;
        }
        if (own_output(fs::weakly_canonical(start, failure), own)) {
            found.problems.push_back(text_of(start) +
                                     ": to zapsal course do složky kurzu, nečte se jako odevzdané");
            continue;
        }
        if (fs::is_regular_file(status))
            add_given_file(start, found);
        else if (fs::is_directory(status))
            add_tree(start, own, found);
        else
            found.unread.push_back(text_of(start) + ": není soubor ani složka (" +
                                   std::string(file_kind(status.type())) + ")");
    }
    return found;
}

}  // namespace zerizo::course
