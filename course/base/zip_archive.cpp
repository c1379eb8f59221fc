#include "course/base/zip_archive.h"

#include <zlib.h>

#include <algorithm>
#include <exception>
#include <limits>
#include <set>
#include <utility>

#include "course/base/text_encoding.h"

namespace zerizo::course {

namespace {

// Values as u32 reads them, low byte first: 0x04034B50 stands in the file as 50 4B 03 04, "PK" and
// two numbers.
constexpr std::uint32_t local_signature = 0x04034B50;
constexpr std::uint32_t central_signature = 0x02014B50;
constexpr std::uint32_t end_signature = 0x06054B50;
constexpr std::uint32_t zip64_end_signature = 0x06064B50;
constexpr std::uint32_t zip64_locator_signature = 0x07064B50;

// The fixed parts only; the names, extra fields and comments that may follow are added from the
// lengths given in the records.
constexpr std::size_t local_header_size = 30;
constexpr std::size_t central_header_size = 46;
constexpr std::size_t end_record_size = 22;
constexpr std::size_t zip64_end_record_size = 56;
constexpr std::size_t zip64_locator_size = 20;
// The comment's length is a 16-bit field, which bounds how far from the end of the file the end
// record can lie.
constexpr std::size_t longest_comment = 0xFFFF;

constexpr std::uint16_t flag_encrypted = 0x0001;
constexpr std::uint16_t flag_utf8 = 0x0800;
constexpr std::uint16_t flag_deflate_maximum = 0x0002;

constexpr std::uint16_t method_stored = 0;
constexpr std::uint16_t method_deflated = 8;

constexpr std::uint16_t field_zip64 = 0x0001;
constexpr std::uint16_t field_timestamp = 0x5455;
constexpr std::uint16_t field_unicode_path = 0x7075;

constexpr unsigned host_unix = 3;

// In a header these are marks, not amounts: the true value stands in a ZIP64 record. The writer
// has no such records, so it refuses amounts from these values on.
constexpr std::uint32_t zip64_mark32 = 0xFFFFFFFF;
constexpr std::uint16_t zip64_mark16 = 0xFFFF;

// zlib counts in uInt, 32 bits everywhere; the data is fed and taken in
// pieces of at most this many bytes.
constexpr std::size_t zlib_piece = std::size_t{1} << 30;

// ---- little-endian fields at offsets that the caller has checked ----------

std::uint16_t u16(std::string_view b, std::size_t at)
{
    // The bytes go through unsigned char because a negative char would set the upper bits of the
    // result. 34 12 gives 0x1234.
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      static_cast<unsigned char>(b[at + 1]) << 8);
}

std::uint32_t u32(std::string_view b, std::size_t at)
{
    // Both halves are widened before the shift: a 16-bit value would be promoted to int, where a
    // half from 0x8000 up does not fit after a shift by 16.
    return static_cast<std::uint32_t>(u16(b, at)) | static_cast<std::uint32_t>(u16(b, at + 2)) << 16;
}

std::uint64_t u64(std::string_view b, std::size_t at)
{
    return static_cast<std::uint64_t>(u32(b, at)) | static_cast<std::uint64_t>(u32(b, at + 4)) << 32;
}

// True when `length` bytes from `at` lie inside `size` bytes.
bool holds(std::uint64_t size, std::uint64_t at, std::uint64_t length)
{
    // Subtracting after the first test avoids a sum that wraps: with size 100, at 90 and length
    // 2^64 - 1, at + length would come out as 89 and seem to fit.
    return at <= size && length <= size - at;
}

void put16(std::string& out, unsigned value)
{
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void put32(std::string& out, std::uint32_t value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

std::uint32_t crc_of(std::string_view bytes)
{
    // The checksum of one piece is the start value for the next, so the result does not depend on
    // the cutting. Empty data gives 0.
    uLong crc = crc32(0L, Z_NULL, 0);
    for (std::size_t at = 0; at < bytes.size(); at += zlib_piece) {
        const std::size_t piece = std::min(zlib_piece, bytes.size() - at);
        crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data() + at), static_cast<uInt>(piece));
    }
    return static_cast<std::uint32_t>(crc);
}

std::string number(std::uint64_t n)
{
    return std::to_string(n);
}

// ---- names ----------------------------------------------------------------

// Code page 437, the bytes 0x80 to 0xFF, as Unicode code points.
constexpr std::uint16_t cp437_high[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 0x80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 0x88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 0x90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 0x98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // 0xA0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // 0xA8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // 0xB0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // 0xB8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // 0xC0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // 0xC8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // 0xD0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // 0xD8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // 0xE0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // 0xE8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // 0xF0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // 0xF8
};

std::string utf8_from_cp437(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            out.push_back(c);
            continue;
        }
        // A 16-bit code point needs two or three bytes of UTF-8, never four. Byte 0x82 is U+00E9
        // and becomes C3 A9; byte 0xC4 is U+2500 and becomes E2 94 80.
        const unsigned cp = cp437_high[b - 0x80];
        if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        } else {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        }
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
    return out;
}

// The reader uses this to mark an entry and the writer to refuse one. Both kinds of slash count on
// each platform, as an archive may be unpacked on another system than the one it was made on.
bool is_unsafe_name(std::string_view name)
{
    if (name.empty() || name.find('\0') != std::string_view::npos)
        return true;
    if (name[0] == '/' || name[0] == '\\')
        return true;
    const char first = name[0];
    // A drive letter with a colon is enough, without a slash: "C:x" is also resolved against a
    // drive on Windows.
    if (name.size() >= 2 && name[1] == ':' &&
        ((first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z')))
        return true;
    std::size_t at = 0;
    while (at <= name.size()) {
        std::size_t end = name.find_first_of("/\\", at);
        if (end == std::string_view::npos)
            end = name.size();
        // Only a whole part between slashes counts: "a/../b" is caught, "a..b/c" is not.
        if (name.substr(at, end - at) == "..")
            return true;
        at = end + 1;
    }
    return false;
}

// ---- extra fields ---------------------------------------------------------

// The data of the first field `id` among the extra fields; none when it is
// not there or a field runs beyond the block.
std::optional<std::string_view> extra_field(std::string_view extra, std::uint16_t id)
{
    // Each field is an identifier, a length and its data. Fewer than four bytes at the end cannot
    // begin a field and are passed over; of two fields with the same identifier the first is used.
    std::size_t at = 0;
    while (holds(extra.size(), at, 4)) {
        const std::uint16_t field = u16(extra, at);
        const std::size_t length = u16(extra, at + 2);
        if (!holds(extra.size(), at + 4, length))
            return std::nullopt;
        if (field == id)
            return extra.substr(at + 4, length);
        at += 4 + length;
    }
    return std::nullopt;
}

// The modification time of an extended-timestamp field: a flag byte, and
// with its bit 0 the time as a signed 32-bit count of seconds.
std::optional<std::int64_t> timestamp_of(std::string_view extra)
{
    const auto field = extra_field(extra, field_timestamp);
    if (!field || field->size() < 5 || (static_cast<unsigned char>((*field)[0]) & 1) == 0)
        return std::nullopt;
    // The step through a signed 32-bit type keeps times before 1970: 0xFFFFFFFF is -1, one second
    // before the epoch, not a date in 2106.
    return static_cast<std::int32_t>(u32(*field, 1));
}

// ---- the central directory ------------------------------------------------

struct CentralEntry {
    unsigned host = 0;  // the high byte of "version made by"
    std::uint16_t flags = 0;
    std::uint16_t method = 0;
    std::uint16_t dos_time = 0;
    std::uint16_t dos_date = 0;
    std::uint32_t crc = 0;
    // These three are 32-bit in the header but wider here, because apply_zip64 may replace them
    // with 64-bit values.
    std::uint64_t compressed = 0;
    std::uint64_t size = 0;
    std::uint64_t offset = 0;  // of the local header
    // The name and the extra fields are views into the archive's bytes, so an entry must not
    // outlive those.
    std::string_view raw_name;
    std::string_view extra;
};

struct Directory {
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
    std::uint64_t entries = 0;
    Problem problem;
};

// The position of the end-of-central-directory record: the last signature,
// searched from the end, whose comment fits into the file. `cut_comment`
// tells that a record was found whose comment does not.
std::optional<std::size_t> end_record_at(std::string_view bytes, bool& cut_comment)
{
    if (bytes.size() < end_record_size)
        return std::nullopt;
    // The size test above keeps this subtraction from wrapping below zero.
    const std::size_t last = bytes.size() - end_record_size;
    const std::size_t lowest = last > longest_comment ? last - longest_comment : 0;
    // The comparison sees the value before the decrement, so the body runs for `last` down to
    // `lowest` inclusive, and the unsigned counter is not compared after going below 0.
    for (std::size_t at = last + 1; at-- > lowest;) {
        if (u32(bytes, at) != end_signature)
            continue;
        // The comment may end before the file does, so bytes appended behind the archive are
        // tolerated. When it overruns, the search goes on, since the signature may be chance bytes
        // in the comment of an earlier record.
        if (holds(bytes.size(), at + end_record_size, u16(bytes, at + 20)))
            return at;
        cut_comment = true;
    }
    return std::nullopt;
}

const char* const unreadable_archive = "Archiv nelze číst ze souboru.";

// `length` bytes at `at` of the archive into `out`; false when they lie
// outside it or cannot be read.
bool piece(const ZipSource& source, std::uint64_t at, std::size_t length, std::string& out)
{
    return holds(source.size(), at, length) && source.read(at, length, out);
}

// The end record's problem when none is found in `tail`, the archive's
// last bytes, with `head`, its first four.
Problem no_end_problem(std::uint64_t size, std::string_view head, bool cut_comment)
{
    if (size == 0)
        return "Soubor je prázdný, není to archiv ZIP.";
    if (cut_comment || head == "PK\x03\x04")
        return "Archiv ZIP je useknutý: chybí jeho konec (záznam o centrálním adresáři).";
    return "Soubor není archiv ZIP.";
}

// The end-of-central-directory record, from the archive's last bytes, into
// `record` (it and what follows it), and where it begins into `end`; a
// problem when there is none.
Problem read_end_record(const ZipSource& source, std::string& record, std::uint64_t& end)
{
    const std::uint64_t size = source.size();
    const auto tail_length =
        static_cast<std::size_t>(std::min<std::uint64_t>(size, end_record_size + longest_comment));
    const std::uint64_t tail_at = size - tail_length;
    std::string tail;
    std::string head;
    if (!source.read(tail_at, tail_length, tail) ||
        !source.read(0, static_cast<std::size_t>(std::min<std::uint64_t>(size, 4)), head))
        return unreadable_archive;
    bool cut_comment = false;
    const std::optional<std::size_t> in_tail = end_record_at(tail, cut_comment);
    if (!in_tail)
        return no_end_problem(size, head, cut_comment);
    end = tail_at + *in_tail;
    record = tail.substr(*in_tail);
    return {};
}

// The ZIP64 end record that the locator before the end record at `end`
// leads to, into `record`; `locator` gets the locator's bytes. Gives
// whether a locator is there at all.
bool zip64_record(const ZipSource& source, std::uint64_t end, std::string& locator,
                  std::string& record, std::optional<std::uint64_t>& record_at)
{
    if (end < zip64_locator_size || !piece(source, end - zip64_locator_size, zip64_locator_size,
                                           locator) ||
        u32(locator, 0) != zip64_locator_signature)
        return false;
    const std::uint64_t at = u64(locator, 8);
    if (holds(end - zip64_locator_size, at, zip64_end_record_size) &&
        piece(source, at, zip64_end_record_size, record) && u32(record, 0) == zip64_end_signature)
        record_at = at;
    return true;
}

// Why the central directory that the end record gives cannot be read:
// too many entries, outside the bytes before `directory_end`, or too short
// for its entries.
Problem directory_problem(const Directory& d, std::uint64_t directory_end,
                              const ZipLimits& limits)
{
    if (d.entries > limits.most_entries)
        return "Archiv má " + number(d.entries) + " položek, více než dovolených " +
               number(limits.most_entries) + ".";
    if (!holds(directory_end, d.offset, d.size))
        return "Centrální adresář archivu leží mimo soubor: archiv je poškozený nebo useknutý.";
    if (d.entries > d.size / central_header_size)
        return "Centrální adresář archivu je kratší, než kolik položek udává: archiv je poškozený.";
    return {};
}

Directory directory_of(const ZipSource& source, const ZipLimits& limits)
{
    Directory d;
    std::string tail;
    std::uint64_t end = 0;
    d.problem = read_end_record(source, tail, end);
    if (d.problem)
        return d;
    const std::string_view e = tail;
    std::uint64_t disk = u16(e, 4);
    std::uint64_t directory_disk = u16(e, 6);
    std::uint64_t disk_entries = u16(e, 8);
    d.entries = u16(e, 10);
    d.size = u32(e, 12);
    d.offset = u32(e, 16);
    // The central directory ends where the record that describes it begins.
    std::uint64_t directory_end = end;
    // Where no field of the end record is marked as held by a ZIP64 record,
    // the bytes of a locator before it are taken as one only when they lead
    // to a ZIP64 end record that agrees with it: otherwise they are the end
    // of the last entry's name or comment (any bytes may be), and the end
    // record stands alone.
    const bool marked = disk == zip64_mark16 || directory_disk == zip64_mark16 ||
                        disk_entries == zip64_mark16 || d.entries == zip64_mark16 ||
                        d.size == zip64_mark32 || d.offset == zip64_mark32;
    std::string locator;
    std::string record;
    std::optional<std::uint64_t> record_at;
    const bool has_locator = zip64_record(source, end, locator, record, record_at);
    const auto agrees = [&] {
        return u32(record, 16) == disk && u32(record, 20) == directory_disk &&
               u64(record, 24) == disk_entries && u64(record, 32) == d.entries &&
               u64(record, 40) == d.size && u64(record, 48) == d.offset;
    };
    if (has_locator && (marked || (record_at && agrees()))) {
        if (u32(locator, 4) != 0 || u32(locator, 16) > 1) {
            d.problem = "Archiv je rozdělený na více částí; takový archiv číst neumíme.";
            return d;
        }
        if (!record_at) {
            d.problem = "Záznam ZIP64 o centrálním adresáři chybí nebo leží mimo soubor.";
            return d;
        }
        disk = u32(record, 16);
        directory_disk = u32(record, 20);
        disk_entries = u64(record, 24);
        d.entries = u64(record, 32);
        d.size = u64(record, 40);
        d.offset = u64(record, 48);
        directory_end = *record_at;
    }
    if (disk != 0 || directory_disk != 0 || disk_entries != d.entries)
        d.problem = "Archiv je rozdělený na více částí; takový archiv číst neumíme.";
    else
        d.problem = directory_problem(d, directory_end, limits);
    return d;
}

// The entries of the central directory `cd`; a problem when one does not
// fit. The entries' names and extra fields are views into `cd`.
Problem central_entries(std::string_view cd, const Directory& d, std::vector<CentralEntry>& out)
{
    out.reserve(static_cast<std::size_t>(d.entries));
    std::size_t at = 0;
    for (std::uint64_t n = 1; n <= d.entries; ++n) {
        const auto damaged = [n] {
            return "Centrální adresář archivu je poškozený (položka " + number(n) + ").";
        };
        if (!holds(cd.size(), at, central_header_size) || u32(cd, at) != central_signature)
            return damaged();
        CentralEntry e;
        e.host = static_cast<unsigned>(u16(cd, at + 4) >> 8);
        e.flags = u16(cd, at + 8);
        e.method = u16(cd, at + 10);
        e.dos_time = u16(cd, at + 12);
        e.dos_date = u16(cd, at + 14);
        e.crc = u32(cd, at + 16);
        e.compressed = u32(cd, at + 20);
        e.size = u32(cd, at + 24);
        const std::size_t name_length = u16(cd, at + 28);
        const std::size_t extra_length = u16(cd, at + 30);
        const std::size_t comment_length = u16(cd, at + 32);
        e.offset = u32(cd, at + 42);
        const std::size_t variable = name_length + extra_length + comment_length;
        if (!holds(cd.size(), at + central_header_size, variable))
            return damaged();
        e.raw_name = cd.substr(at + central_header_size, name_length);
        e.extra = cd.substr(at + central_header_size + name_length, extra_length);
        at += central_header_size + variable;
        out.push_back(e);
    }
    return {};
}

// The sizes and offset that the header marks as too large for 32 bits, from
// the ZIP64 field, which holds them in this order; false when it lacks one.
bool apply_zip64(CentralEntry& e)
{
    // The three marks are noted before the loop below overwrites the values they are read from.
    const bool want_size = e.size == zip64_mark32;
    const bool want_compressed = e.compressed == zip64_mark32;
    const bool want_offset = e.offset == zip64_mark32;
    if (!want_size && !want_compressed && !want_offset)
        return true;
    const auto field = extra_field(e.extra, field_zip64);
    if (!field)
        return false;
    // The field holds only the values that were marked, without gaps: when the offset alone is
    // marked, it stands at 0 and not at 16.
    std::size_t at = 0;
    for (auto [wanted, value] : {std::pair{want_size, &e.size}, std::pair{want_compressed, &e.compressed},
                                 std::pair{want_offset, &e.offset}}) {
        if (!wanted)
            continue;
        if (!holds(field->size(), at, 8))
            return false;
        *value = u64(*field, at);
        at += 8;
    }
    return true;
}

// The sources are tried from the most explicit to the vaguest: the UTF-8 flag, the Unicode path
// field, UTF-8 on a Unix host, code page 437. The last one maps every byte, so each entry gets a
// text.
std::string name_of(const CentralEntry& e)
{
    if ((e.flags & flag_utf8) != 0)
        return std::string(e.raw_name);
    // Info-ZIP's Unicode path: a version (1), the CRC-32 of the stored name
    // it stands for, and the name in UTF-8.
    if (const auto field = extra_field(e.extra, field_unicode_path);
        field && field->size() >= 5 && (*field)[0] == 1 && u32(*field, 1) == crc_of(e.raw_name) &&
        is_utf8(field->substr(5)))
        return std::string(field->substr(5));
    // A plain ASCII name comes out the same by this way and by code page 437; only bytes from 0x80
    // up make a difference.
    if (e.host == host_unix && is_utf8(e.raw_name))
        return std::string(e.raw_name);
    return utf8_from_cp437(e.raw_name);
}

// Holds values below 100; the widest bit field passed by dos_time_text gives 63.
void put_two_digits(std::string& out, unsigned value)
{
    out.push_back(static_cast<char>('0' + value / 10 % 10));
    out.push_back(static_cast<char>('0' + value % 10));
}

std::string dos_time_text(std::uint16_t date, std::uint16_t time)
{
    // The date packs seven bits of years since 1980, four of month and five of day: 0x5A21 is 45,
    // 1 and 1, so 2025-01-01. The fields are not checked, so a header with zeros shows month 00
    // and day 00.
    std::string out = std::to_string(1980 + (date >> 9));
    out += '-';
    put_two_digits(out, (date >> 5) & 0x0F);
    out += '-';
    put_two_digits(out, date & 0x1F);
    out += ' ';
    put_two_digits(out, time >> 11);
    out += ':';
    put_two_digits(out, (time >> 5) & 0x3F);
    out += ':';
    // Seconds are stored halved to fit in five bits, so the text shows even seconds only.
    put_two_digits(out, (time & 0x1F) * 2u);
    return out;
}

Problem method_problem(std::uint16_t method)
{
    std::string name;
    switch (method) {
    case 1: name = " (shrink)"; break;
    case 6: name = " (implode)"; break;
    case 9: name = " (deflate64)"; break;
    case 12: name = " (bzip2)"; break;
    case 14: name = " (LZMA)"; break;
    case 93: name = " (Zstandard)"; break;
    case 95: name = " (XZ)"; break;
    case 98: name = " (PPMd)"; break;
    default: break;
    }
    return "Položka je komprimovaná metodou " + std::to_string(method) + name +
           ", kterou číst neumíme; umíme jen uložené (0) a deflate (8).";
}

// The problem that keeps an entry from being read, found from its central
// header alone; none when it may be read.
Problem header_problem(const CentralEntry& e, const ZipLimits& limits)
{
    if ((e.flags & flag_encrypted) != 0)
        return "Položka je zašifrovaná; zašifrované položky číst neumíme.";
    if (e.method != method_stored && e.method != method_deflated)
        return method_problem(e.method);
    if (e.size > limits.largest_entry || e.size > std::numeric_limits<std::size_t>::max() / 2)
        return "Položka má po rozbalení " + number(e.size) + " bajtů, více než dovolených " +
               number(limits.largest_entry) + ".";
    if (e.method == method_stored && e.compressed != e.size)
        return "Uložená položka udává dvě různé velikosti (" + number(e.compressed) + " a " +
               number(e.size) + " bajtů): archiv je poškozený.";
    return {};
}

// The compressed data of an entry, fed from the archive in pieces of at
// most this many bytes.
constexpr std::size_t read_piece = std::size_t{1} << 16;

// Where inflating stands: the compressed bytes fed so far, the output
// given to the stream so far, and the one spare byte behind `out`.
struct Inflation {
    z_stream stream{};
    std::string input;
    std::uint64_t fed = 0;
    std::size_t given = 0;
    unsigned char spare = 0;
    bool on_spare = false;
};

// The next piece of the entry's compressed data, when the stream has used
// up the last; false when the archive cannot be read.
bool feed(const ZipSource& source, const ZipEntry& entry, Inflation& z)
{
    if (z.stream.avail_in != 0 || z.fed >= entry.compressed)
        return true;
    const auto length =
        static_cast<std::size_t>(std::min<std::uint64_t>(read_piece, entry.compressed - z.fed));
    if (!source.read(entry.data_at + z.fed, length, z.input))
        return false;
    z.stream.next_in = reinterpret_cast<Bytef*>(z.input.data());
    z.stream.avail_in = static_cast<uInt>(length);
    z.fed += length;
    return true;
}

// The next piece of `out` for the stream to fill, once it has filled the
// last; the spare byte once `out` is full.
void make_room(std::string& out, Inflation& z)
{
    if (z.stream.avail_out != 0)
        return;
    if (z.given < out.size()) {
        const std::size_t piece = std::min(zlib_piece, out.size() - z.given);
        z.stream.next_out = reinterpret_cast<Bytef*>(out.data() + z.given);
        z.stream.avail_out = static_cast<uInt>(piece);
        z.given += piece;
    } else {
        z.stream.next_out = &z.spare;
        z.stream.avail_out = 1;
        z.on_spare = true;
    }
}

// The deflated data of `entry` inflated into exactly entry.size bytes in
// `out`; a problem when the stream is damaged, ends early or gives more,
// or the archive cannot be read. The output never grows beyond the size:
// one spare byte tells that more would come, and then inflating stops, so
// that a stream of any length costs at most the size and one piece of
// input, and the time of reading that much.
Problem inflate_into(const ZipSource& source, const ZipEntry& entry, std::string& out)
{
    Inflation z;
    if (inflateInit2(&z.stream, -MAX_WBITS) != Z_OK)
        return "Knihovnu zlib se nepodařilo spustit.";
    const std::uint64_t size = entry.size;
    out.assign(static_cast<std::size_t>(size), '\0');
    Problem problem;
    for (;;) {
        if (!feed(source, entry, z)) {
            problem = "Data položky nelze přečíst ze souboru archivu.";
            break;
        }
        make_room(out, z);
        const int result = inflate(&z.stream, Z_NO_FLUSH);
        if (z.on_spare && z.stream.avail_out == 0) {
            problem = "Rozbalená data položky jsou delší, než udává centrální adresář (" +
                      number(size) + " bajtů): archiv je poškozený nebo podvržený.";
            break;
        }
        if (result == Z_STREAM_END) {
            const std::uint64_t produced = z.on_spare ? size : z.given - z.stream.avail_out;
            if (produced != size)
                problem = "Rozbalená data položky jsou kratší (" + number(produced) +
                          " bajtů), než udává centrální adresář (" + number(size) + " bajtů).";
            break;
        }
        if (result == Z_BUF_ERROR) {
            problem = "Komprimovaná data položky jsou useknutá.";
            break;
        }
        if (result != Z_OK) {
            problem = "Komprimovaná data položky jsou poškozená.";
            break;
        }
    }
    inflateEnd(&z.stream);
    return problem;
}

// Where the data of an entry whose central header allows reading it lie,
// from its local header; the entry's problem when they do not lie inside
// the archive.
void locate_entry(const ZipSource& source, const CentralEntry& c, ZipEntry& entry)
{
    std::string local;
    if (!piece(source, c.offset, local_header_size, local) || u32(local, 0) != local_signature) {
        entry.problem = "Místní hlavička položky chybí nebo leží mimo soubor: archiv je poškozený.";
        return;
    }
    const std::size_t name_length = u16(local, 26);
    const std::size_t extra_length = u16(local, 28);
    const std::uint64_t start = c.offset + local_header_size + name_length + extra_length;
    if (!holds(source.size(), start, c.compressed)) {
        entry.problem = "Data položky sahají za konec souboru: archiv je useknutý nebo poškozený.";
        return;
    }
    std::string extra;
    if (!entry.modified_utc &&
        piece(source, c.offset + local_header_size + name_length, extra_length, extra))
        entry.modified_utc = timestamp_of(extra);
    entry.data_at = start;
    entry.compressed = c.compressed;
    entry.method = c.method;
    entry.crc = c.crc;
}

ZipReading read_directory_checked(const ZipSource& source, const ZipLimits& limits)
{
    ZipReading reading;
    const Directory d = directory_of(source, limits);
    if (d.problem) {
        reading.problem = d.problem;
        return reading;
    }
    std::string cd;
    if (!piece(source, d.offset, static_cast<std::size_t>(d.size), cd)) {
        reading.problem = unreadable_archive;
        return reading;
    }
    std::vector<CentralEntry> central;
    reading.problem = central_entries(cd, d, central);
    if (reading.problem)
        return reading;
    // The headers first, so that the total is known before anything is
    // inflated; only entries that may be read count in it.
    reading.entries.resize(central.size());
    for (std::size_t i = 0; i < central.size(); ++i) {
        CentralEntry& c = central[i];
        ZipEntry& entry = reading.entries[i];
        const bool sized = apply_zip64(c);
        entry.name = name_of(c);
        entry.folder = !entry.name.empty() && entry.name.back() == '/';
        entry.unsafe_name = is_unsafe_name(entry.name);
        entry.modified = dos_time_text(c.dos_date, c.dos_time);
        entry.modified_utc = timestamp_of(c.extra);
        entry.size = c.size;
        entry.problem = sized ? header_problem(c, limits)
                              : "Údaje ZIP64 o velikosti nebo poloze položky chybí: archiv je poškozený.";
        if (entry.problem)
            continue;
        reading.total = c.size > UINT64_MAX - reading.total ? UINT64_MAX : reading.total + c.size;
        locate_entry(source, c, entry);
    }
    return reading;
}

Problem read_entry_checked(const ZipSource& source, const ZipEntry& entry, std::string& bytes)
{
    std::string out;
    if (entry.method == method_stored) {
        if (!source.read(entry.data_at, static_cast<std::size_t>(entry.size), out))
            return "Data položky nelze přečíst ze souboru archivu.";
    } else if (Problem problem = inflate_into(source, entry, out)) {
        return problem;
    }
    if (crc_of(out) != entry.crc)
        return "Kontrolní součet (CRC-32) položky nesouhlasí: její data jsou poškozená.";
    bytes = std::move(out);
    return {};
}

// ---- writing --------------------------------------------------------------

bool days_fit(int year, int month, int day)
{
    // The month is the index, so it must already be known to lie between 1 and 12; time_problem
    // tests that first in the same condition.
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 2000 is a leap year through the division by 400, while 2100, which also falls in the
    // permitted range, is not.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int most = month == 2 && leap ? 29 : days[month - 1];
    return day >= 1 && day <= most;
}

Problem time_problem(const ZipTime& t)
{
    if (t.year < 1980 || t.year > 2107 || t.month < 1 || t.month > 12 ||
        !days_fit(t.year, t.month, t.day) || t.hour < 0 || t.hour > 23 || t.minute < 0 ||
        t.minute > 59 || t.second < 0 || t.second > 59)
        return "čas není platné datum mezi roky 1980 a 2107";
    return {};
}

Problem name_problem(std::string_view name)
{
    if (name.empty())
        return "prázdné jméno";
    if (name.size() > 0xFFFF)
        return "jméno je delší než 65535 bajtů";
    if (!is_utf8(name))
        return "jméno není v UTF-8";
    if (name.find('\\') != std::string_view::npos)
        return "jméno obsahuje zpětné lomítko";
    if (is_unsafe_name(name))
        return "jméno je absolutní cesta, začíná písmenem jednotky nebo obsahuje \"..\"";
    return {};
}

// `bytes` as raw deflate at level 9; empty when that is not smaller than
// the bytes themselves (deflating then stops early), or fails.
std::string deflated(std::string_view bytes)
{
    if (bytes.empty())
        return {};
    z_stream stream{};
    // The negative window bits leave out zlib's header and checksum, as ZIP keeps its own;
    // inflate_into expects the same form.
    if (deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    std::string out;
    unsigned char buffer[1 << 16];
    std::size_t fed = 0;
    int result = Z_OK;
    while (result != Z_STREAM_END) {
        if (stream.avail_in == 0 && fed < bytes.size()) {
            const std::size_t piece = std::min(zlib_piece, bytes.size() - fed);
            stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data() + fed));
            stream.avail_in = static_cast<uInt>(piece);
            fed += piece;
        }
        stream.next_out = buffer;
        stream.avail_out = sizeof buffer;
        // Z_FINISH may be given only when the last piece has been handed over, and must then be
        // repeated until the stream ends. `fed` no longer changes after that, so it stays in
        // force.
        const bool last = fed == bytes.size();
        result = deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
        // Z_BUF_ERROR is no failure here: it says that this call made no progress, and the next
        // one gets a fresh buffer.
        if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) {
            out.clear();
            break;
        }
        out.append(reinterpret_cast<const char*>(buffer), sizeof buffer - stream.avail_out);
        // Equal size counts as no gain, so such data is stored. The test in each round also keeps
        // the output from growing much beyond the input.
        if (out.size() >= bytes.size()) {
            out.clear();
            break;
        }
    }
    deflateEnd(&stream);
    return out;
}

// What the central directory must repeat about a local header written earlier. The defaults
// describe a stored file; the 32-bit sizes and offset rely on the limits tested before they are
// filled.
struct WrittenEntry {
    std::uint16_t flags = flag_utf8;
    std::uint16_t method = method_stored;
    std::uint16_t needed = 10;  // version needed to extract: 1.0 stored, 2.0 deflate and folders
    std::uint16_t dos_time = 0;
    std::uint16_t dos_date = 0;
    std::uint32_t crc = 0;
    std::uint32_t compressed = 0;
    std::uint32_t size = 0;
    std::uint32_t offset = 0;
    std::uint32_t attributes = 0;
};

// Made on Unix, version 2.0: readers take the high half of the external
// attributes as the Unix mode.
constexpr unsigned made_by = host_unix << 8 | 20;
// The mode is octal: a regular file that its owner may write and others may read. The folder below
// has its own type and 755, plus 0x10, the MS-DOS folder bit, in the low half.
constexpr std::uint32_t file_attributes = 0100644u << 16;
constexpr std::uint32_t folder_attributes = 040755u << 16 | 0x10;

// The 26 bytes that both kinds of header have in common. With the signature they make the 30 of a
// local header; the central one puts made_by before them and 14 more bytes behind, 46 in all.
void put_header_fields(std::string& out, const WrittenEntry& w, std::string_view name)
{
    put16(out, w.needed);
    put16(out, w.flags);
    put16(out, w.method);
    put16(out, w.dos_time);
    put16(out, w.dos_date);
    put32(out, w.crc);
    put32(out, w.compressed);
    put32(out, w.size);
    put16(out, static_cast<unsigned>(name.size()));
    put16(out, 0);  // no extra fields
}

// Why the entries cannot be written as one archive without ZIP64 (a
// sentence); none when they can.
Problem entries_problem(const std::vector<ZipWriteEntry>& entries)
{
    if (entries.size() >= zip64_mark16)
        return "Archiv by měl " + number(entries.size()) +
               " položek; bez ZIP64 jich lze zapsat nejvýš 65534.";
    std::set<std::string_view> names;
    for (const ZipWriteEntry& e : entries) {
        Problem why = name_problem(e.name);
        if (!why && !names.insert(e.name).second)
            why = "jméno je v archivu dvakrát";
        if (!why && e.name.back() == '/' && !e.bytes.empty())
            why = "složka nemůže mít obsah";
        if (!why)
            why = time_problem(e.time);
        if (!why && e.bytes.size() >= zip64_mark32)
            why = "položka má 4 GiB nebo více; ZIP64 nezapisujeme";
        if (why)
            return "Položku \"" + e.name + "\" nelze zapsat do archivu ZIP: " + *why + ".";
    }
    return {};
}

// The fields of an entry's headers but its offset; `packed` gets its
// bytes deflated where that is shorter, else nothing (they are stored).
WrittenEntry written_entry(const ZipWriteEntry& e, std::string& packed)
{
    WrittenEntry w;
    const ZipTime& t = e.time;
    w.dos_date = static_cast<std::uint16_t>((t.year - 1980) << 9 | t.month << 5 | t.day);
    w.dos_time = static_cast<std::uint16_t>(t.hour << 11 | t.minute << 5 | t.second / 2);
    w.crc = crc_of(e.bytes);
    w.size = static_cast<std::uint32_t>(e.bytes.size());
    const bool folder = e.name.back() == '/';
    w.attributes = folder ? folder_attributes : file_attributes;
    if (folder)
        w.needed = 20;
    packed = deflated(e.bytes);
    if (!packed.empty()) {
        w.method = method_deflated;
        w.needed = 20;
        w.flags |= flag_deflate_maximum;
    }
    w.compressed = static_cast<std::uint32_t>(packed.empty() ? e.bytes.size() : packed.size());
    return w;
}

void put_central_entry(std::string& out, const WrittenEntry& w, std::string_view name)
{
    put32(out, central_signature);
    put16(out, made_by);
    put_header_fields(out, w, name);
    put16(out, 0);  // comment
    put16(out, 0);  // disk
    put16(out, 0);  // internal attributes
    put32(out, w.attributes);
    put32(out, w.offset);
    out += name;
}

void put_end_record(std::string& out, std::size_t entries, std::size_t directory_offset,
                    std::size_t directory_size)
{
    put32(out, end_signature);
    put16(out, 0);  // this disk
    put16(out, 0);  // the disk of the central directory
    put16(out, static_cast<unsigned>(entries));
    put16(out, static_cast<unsigned>(entries));
    put32(out, static_cast<std::uint32_t>(directory_size));
    put32(out, static_cast<std::uint32_t>(directory_offset));
    put16(out, 0);  // comment
}

std::string zip_bytes_checked(const std::vector<ZipWriteEntry>& entries, Problem& problem)
{
    problem = entries_problem(entries);
    if (problem)
        return {};
    const std::string too_large = "Archiv by měl 4 GiB nebo více; ZIP64 nezapisujeme.";
    std::string out;
    std::vector<WrittenEntry> written;
    written.reserve(entries.size());
    for (const ZipWriteEntry& e : entries) {
        std::string packed;
        WrittenEntry w = written_entry(e, packed);
        const std::string_view data = packed.empty() ? std::string_view(e.bytes) : packed;
        if (out.size() >= zip64_mark32) {
            problem = too_large;
            return {};
        }
        w.offset = static_cast<std::uint32_t>(out.size());
        put32(out, local_signature);
        put_header_fields(out, w, e.name);
        out += e.name;
        out += data;
        written.push_back(w);
    }
    const std::size_t directory_offset = out.size();
    for (std::size_t i = 0; i < entries.size(); ++i)
        put_central_entry(out, written[i], entries[i].name);
    const std::size_t directory_size = out.size() - directory_offset;
    if (directory_offset >= zip64_mark32 || directory_size >= zip64_mark32) {
        problem = too_large;
        return {};
    }
    put_end_record(out, entries.size(), directory_offset, directory_size);
    return out;
}

}  // namespace

ZipReading read_zip_directory(const ZipSource& source, const ZipLimits& limits)
{
    try {
        return read_directory_checked(source, limits);
    } catch (const std::exception&) {
        ZipReading failed;
        failed.problem = "Na rozbalení archivu ZIP nestačí paměť.";
        return failed;
    }
}

Problem read_zip_entry(const ZipSource& source, const ZipEntry& entry, std::string& bytes)
{
    bytes.clear();
    if (entry.problem)
        return entry.problem;
    try {
        return read_entry_checked(source, entry, bytes);
    } catch (const std::exception&) {
        return "Na rozbalení položky nestačí paměť.";
    }
}

ZipReading read_zip(std::string_view bytes, const ZipLimits& limits)
{
    const ZipMemory source(bytes);
    ZipReading reading = read_zip_directory(source, limits);
    if (reading.problem)
        return reading;
    if (reading.total > limits.total) {
        reading.entries.clear();
        reading.problem = "Položky archivu mají po rozbalení " + number(reading.total) +
                          " bajtů, více než dovolených " + number(limits.total) + ".";
        return reading;
    }
    for (ZipEntry& entry : reading.entries)
        if (!entry.problem)
            entry.problem = read_zip_entry(source, entry, entry.bytes);
    return reading;
}

Problem zip_name_problem(std::string_view name)
{
    return name_problem(name);
}

std::string zip_bytes(const std::vector<ZipWriteEntry>& entries, Problem* problem)
{
    Problem why;
    std::string out;
    try {
        out = zip_bytes_checked(entries, why);
    } catch (const std::exception&) {
        out.clear();
        why = "Na zápis archivu ZIP nestačí paměť.";
    }
    if (problem != nullptr)
        problem->swap(why);
    return out;
}

}  // namespace zerizo::course
