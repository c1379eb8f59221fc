// The files that students hand back, as the teacher gives them: sheets,
// folders of any depth (a learning system's download tree, attachments
// saved from mail), a learning system's ZIP of all submissions, and its
// grading worksheet. This is the one place where `course check` reads
// returned files; everything behind it works on their bytes.
//
// A tree from outside stays data: a link is followed only where it leads
// to a place inside the tree given, only regular files are read, and a name
// inside a ZIP file is a label, never a path to write to. Nothing in a
// tree is passed over in silence: a folder that cannot be read, a pipe, a
// device, a link that leads nowhere, in a loop or out of the tree, and a
// folder nested too deep are returned files of their own that could not
// be read, each with its cause. What course wrote into the class folder,
// wherever it stands, is never read as returned files: it is not what
// students handed in.
//
// A tree may change while it is read, as a student's upload unpacked
// there may have arranged: each file of a tree is listed with its identity
// (device and file number), and read only when the file opened, without
// following a link in its place, is still the one listed; anything else
// put there since, a link out of the tree too, is a problem of that row
// and none of its bytes are read.
//
// Memory: a tree is listed first; a file's bytes are read only when it is
// looked at (load_returned), at most largest_sheet + 1 of them. A ZIP file
// is no different: its directory is read first, and an entry is inflated
// from the file only when it is looked at, so that what a download costs
// is what is kept of it, never the bytes of the archive.
#ifndef ZERIZO_COURSE_CHECK_RETURNED_FILES_H
#define ZERIZO_COURSE_CHECK_RETURNED_FILES_H

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/platform.h"
#include "course/base/zip_archive.h"

namespace zerizo::course {

// A file larger than this is no sheet of the generator (a few kilobytes):
// it is recorded, but not read or kept.
inline constexpr std::size_t largest_sheet = 1u << 20;


// The most bytes of the sheets kept of one ZIP file. What course keeps of a
// returned file is a sheet's bytes (submissions/files); a file that is no
// sheet, or too large to be one, is recorded without its bytes, which are
// let go once it has been looked at. So only sheets count: 256 MiB are
// some 50,000 sheets, and a download of scans and documents beside them
// may be of any size.
inline constexpr std::uint64_t most_kept_of_archive = std::uint64_t{256} << 20;

// A grading worksheet given on its own is known by its shape up to this
// many bytes: a worksheet of 20,000 students with their comments has a
// few megabytes.
inline constexpr std::size_t largest_worksheet = std::size_t{64} << 20;

// A tree is walked this many folders deep; a folder below is a problem.
inline constexpr std::size_t deepest_folder = 32;

enum class ReturnedState {
    file,        // a regular file (or an entry of a ZIP file) to read
    too_large,   // larger than largest_sheet
    unreadable,  // could not be read, or another file stood in its place; `cause`
    not_a_file,  // a pipe, a device, a link that leads nowhere, loops or leads out; `cause`
};

struct ReturnedFile {
    std::string found;   // the path as given; an entry of a ZIP file behind "!/"
    std::string within;  // its path inside what was given, that folder's or ZIP's name first
    std::string time;    // "YYYY-MM-DD HH:MM:SS" in UTC: the ZIP entry's, or the file's (check_clock.h)
    std::filesystem::path path;  // on disk; empty for an entry of a ZIP file
    // A file of a tree: the file that the listing found, `path` itself, or
    // for a link that stays inside the tree the file it leads to, by its
    // path without links; and its identity then. Only that file is read.
    std::filesystem::path listed;
    std::optional<platform::FileIdentity> identity;
    // An entry of a ZIP file: the archive, open, and where the entry lies
    // in it; read only by load_returned.
    std::shared_ptr<const ZipSource> archive;
    ZipEntry entry;
    std::string bytes;   // the file's bytes once loaded
    bool loaded = false; // `bytes` holds the file's bytes
    std::size_t size = 0;
    ReturnedState state = ReturnedState::file;
    std::string cause;   // why it could not be read (Czech)
};

// A grading worksheet given: one of each group, when the assignment has
// groups, each of its own name.
struct GivenWorksheet {
    std::string name;   // the file's name without its extension, as given
    std::string bytes;
};

struct ReturnedFiles {
    std::vector<ReturnedFile> files;     // in a fixed order (sorted paths, entry order)
    std::vector<GivenWorksheet> worksheets;  // in the order given
    std::vector<std::string> missing;    // given paths that do not exist
    std::vector<std::string> problems;   // for a person: what is not a returned file at all
    // For a person: what was given but could not be read at all (a ZIP file
    // that is no archive or is cut, a pipe or a device given by name). The
    // check fails for it, after recording and grading what it could read.
    std::vector<std::string> unread;
};

// The bytes of the sheets kept of each ZIP file given, counted while its
// entries are looked at, from several threads at once. A sheet that would
// take its archive over the bound (most_kept_of_archive) is let go at once, so that
// what is held stays within the bound whatever the archive claims; once
// every file has been looked at, the sheets of such an archive are read
// as none, whichever came first.
class KeptOfArchives {
public:
    explicit KeptOfArchives(const ReturnedFiles& returned,
                            std::uint64_t bound = most_kept_of_archive);
    // Counts `file`, a sheet, toward its ZIP file's bound; false when the
    // archive is over the bound now and its bytes are to be let go. A
    // file of no ZIP file is always kept.
    [[nodiscard]] bool keep(const ReturnedFile& file);
    // Why the sheets of `file`'s ZIP file are not read; none when they are
    // within the bound.
    [[nodiscard]] Problem over_bound(const ReturnedFile& file) const;
    // The same for each ZIP file over the bound, with its name first.
    [[nodiscard]] std::vector<std::string> archives_over_bound() const;

private:
    Problem cause(std::size_t archive) const;

    std::map<const ZipSource*, std::size_t> index_;
    std::vector<std::string> names_;
    std::vector<std::atomic<std::uint64_t>> kept_;
    std::uint64_t bound_;
};

// The returned files of the paths given; nothing that course wrote into
// `class_folder` (its folders and files, course/base/course_table.h) is
// taken, wherever the paths lead.
ReturnedFiles gather_returned_files(const std::vector<std::filesystem::path>& given,
                                    const std::filesystem::path& class_folder);

// Reads the bytes of a file that is still to be read, on disk or an entry
// of a ZIP file; a file that turns out larger than a sheet or cannot be
// read changes its state.
void load_returned(ReturnedFile& file);

// The bytes of a file loaded before and let go, read again from where it
// was found, as load_returned read them: none when they cannot be read now.
std::optional<std::string> read_returned_again(const ReturnedFile& file);

}  // namespace zerizo::course

#endif
