// ZIP archives: the learning system's archive of all submissions comes in
// as one, read from its file (course/base/zip_source.h) an entry at a
// time, and the feedback files go back as one, made in memory, for its
// bulk upload.
//
// zlib inflates, deflates and sums (CRC-32); the container itself is read
// and written here. An archive from outside is data: every length and
// offset in it is checked against the bytes before it is used, and what an
// entry may cost is bounded by ZipLimits before anything is inflated, so
// that an archive that claims much (a zip bomb) costs bounded memory and
// time. The names of entries are never used as paths here.
#ifndef ZERIZO_COURSE_BASE_ZIP_ARCHIVE_H
#define ZERIZO_COURSE_BASE_ZIP_ARCHIVE_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "course/base/zip_source.h"

namespace zerizo::course {

// What reading one archive may cost.
struct ZipLimits {
    std::size_t most_entries = 20000;             // entries of the central directory
    std::uint64_t largest_entry = 256ull << 20;   // bytes of one entry, uncompressed
    std::uint64_t total = 1ull << 30;             // bytes of all entries read, uncompressed
};

struct ZipEntry {
    // UTF-8: as stored when the entry says so (flag bit 11) or when an
    // Info-ZIP Unicode path field carries it; as stored when it was packed
    // on Unix and is well-formed UTF-8 (Info-ZIP's zip stores the file
    // system's bytes without the flag); otherwise read as code page 437.
    std::string name;
    bool folder = false;       // the name ends with "/"
    // The name is empty, holds a NUL, begins with "/" or "\", with a drive
    // letter ("C:"), or has a ".." component between "/" or "\": show it,
    // never write by it.
    bool unsafe_name = false;
    // The DOS date and time as stored, "YYYY-MM-DD HH:MM:SS": the local time
    // of the machine that packed it.
    std::string modified;
    // Seconds since 1970-01-01 00:00 UTC, when an extended-timestamp field
    // (0x5455) gives the modification time.
    std::optional<std::int64_t> modified_utc;
    std::uint64_t size = 0;    // uncompressed bytes, as the central directory gives them
    std::string bytes;         // the uncompressed bytes; empty when `problem` is set
    Problem problem;           // why the entry cannot be read; none when it can
    // Where its data lie in the archive and how they are packed, for
    // read_zip_entry: checked against the archive when the directory was
    // read.
    std::uint64_t data_at = 0;
    std::uint64_t compressed = 0;
    std::uint16_t method = 0;
    std::uint32_t crc = 0;
};

struct ZipReading {
    std::vector<ZipEntry> entries;  // in central-directory order; none when `problem` is set
    Problem problem;                // why the archive cannot be read at all
    // The uncompressed bytes of the entries whose central header lets them
    // be read, as that directory claims them.
    std::uint64_t total = 0;
};

// The entries of a ZIP archive (ZIP64 too; data descriptors, whose sizes
// the central directory repeats). Read are entries stored (method 0) and
// deflated (method 8), not encrypted, each within limits.largest_entry;
// any other gets its problem and no bytes. A whole archive is refused when
// it is no ZIP, cut, spread over several disks, its central directory lies
// outside the file, it has more than limits.most_entries entries, or the
// entries to be read hold more than limits.total bytes together.
[[nodiscard]] ZipReading read_zip(std::string_view bytes, const ZipLimits& limits);

// The entries of an archive without their bytes: its directory read and
// checked as read_zip does, and each entry's local header, so that an
// entry without a problem can be read by read_zip_entry, one at a time,
// when it is wanted. limits.total is the caller's to apply, to what it
// keeps (ZipReading::total is what the directory claims).
[[nodiscard]] ZipReading read_zip_directory(const ZipSource& source, const ZipLimits& limits);

// The bytes of one entry of read_zip_directory: inflated from the archive
// in pieces, never beyond the entry's size, and checked by its CRC-32.
// Gives why they cannot be read, none when `bytes` holds them.
[[nodiscard]] Problem read_zip_entry(const ZipSource& source, const ZipEntry& entry,
                                     std::string& bytes);

// A modification time of an entry to write, as the DOS time of the archive
// keeps it: years 1980 to 2107, seconds rounded down to an even number.
struct ZipTime {
    int year = 1980;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

struct ZipWriteEntry {
    std::string name;   // UTF-8, "/" between folders; a folder ends with "/" and has no bytes
    std::string bytes;
    ZipTime time;
};

// Why `name` cannot be the name of an entry that zip_bytes writes ("jméno
// není v UTF-8"); none when it can.
[[nodiscard]] Problem zip_name_problem(std::string_view name);

// The archive of `entries` in their order: each deflated (zlib, level 9),
// or stored when deflating does not make it smaller; names flagged UTF-8,
// no extra fields, then the central directory. The same entries give the
// same bytes. Empty, with the reason in *problem when it is given, when a
// name is empty, not UTF-8, holds a backslash, is unsafe (see ZipEntry) or
// comes twice, a folder has bytes, a time is outside the DOS range, or the
// archive would need ZIP64 (4 GiB, 65535 entries).
[[nodiscard]] std::string zip_bytes(const std::vector<ZipWriteEntry>& entries,
                                    Problem* problem = nullptr);

}  // namespace zerizo::course

#endif
