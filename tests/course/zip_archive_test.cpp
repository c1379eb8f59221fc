/*
 * Exercises the ZIP writer and reader of the course code: archives from zip_bytes are read back,
 * fixture archives made elsewhere are read, and archives put together byte by byte carry what a
 * well-behaved writer would not produce. The handmade ones flow from stored or a plain RawEntry,
 * through fields a test then falsifies, into raw_zip, which writes them unchecked. Two levels of
 * failure run through the tests: a problem of the whole reading leaves it without entries, while a
 * problem of one entry leaves that entry without bytes and its neighbours readable. The last tests
 * split reading in two, first the directory and then single entries from a ZipSource, so the
 * source has to stay usable between the two calls.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "course/base/zip_archive.h"
#include "tests/support/byte_source.h"
#include "tests/support/files.h"

#ifdef ZERIZO_UNZIP
#include "tests/support/tool_run.h"
#endif

namespace zerizo::course {
namespace {

namespace fs = std::filesystem;

// Has 64 bits, so that products such as 250 * mib are reckoned in the width that entry sizes and
// totals have.
constexpr std::uint64_t mib = 1u << 20;

// ZERIZO_ZIP_FIXTURES is a path the build has to define; the file is read as one string of raw
// bytes.
std::string fixture(const char* name)
{
    return test::read_file(fs::path(ZERIZO_ZIP_FIXTURES) / name);
}

// The two files of the fixtures made from text.txt and data.bin.
std::string fixture_text()
{
    // Has to stay byte for byte what the fixtures hold. "řádek " takes 8 bytes in UTF-8, so the
    // lines are 10, 11 or 12 bytes long with their number and newline: 9 * 10 + 90 * 11 + 101 * 12
    // = 2292 bytes.
    std::string text;
    for (int i = 1; i <= 200; ++i)
        text += "řádek " + std::to_string(i) + "\n";
    return text;
}

std::string fixture_data()
{
    // The values 0 to 255 four times over, so the entry holds NUL and bytes above 0x7F as well.
    // The damage test flips byte 500 of it and needs it to be longer than that.
    std::string data;
    for (int i = 0; i < 1024; ++i)
        data.push_back(static_cast<char>(i % 256));
    return data;
}

// CRC-32 as ZIP headers carry it, always taken over the uncompressed bytes. The length is narrowed
// to zlib's uInt, which is ample for the few MiB used here.
std::uint32_t crc(const std::string& bytes)
{
    return static_cast<std::uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

// Raw deflate of `bytes` by zlib, as a ZIP entry holds it.
std::string raw_deflate(const std::string& bytes)
{
    // The zeroed stream leaves zlib its default allocators. Negative window bits ask for a bare
    // deflate stream, without the zlib header and checksum that a ZIP entry does not have.
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, 1, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // deflateBound depends on the settings of the stream, so it comes after deflateInit2. With a
    // buffer of that size, the single call with Z_FINISH below can take all input and end the
    // stream.
    std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
    // The cast only satisfies zlib's type for next_in; deflate does not write to its input.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    // Cuts off the unused rest of the buffer. It has to come before deflateEnd, while total_out
    // still belongs to a live stream.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// Finds entries by name where the order in the archive is not the point. The pointers lead into
// `reading`, which has to outlive the map and keep its entries where they are. Of two entries with
// one name the later wins, so callers compare the size of the map to notice a duplicate.
std::map<std::string, const ZipEntry*> by_name(const ZipReading& reading)
{
    std::map<std::string, const ZipEntry*> entries;
    for (const ZipEntry& e : reading.entries)
        entries[e.name] = &e;
    return entries;
}

// ---- archives made by hand, field by field --------------------------------

void put(std::string& out, std::uint64_t value, int bytes)
{
    // Lowest byte first, as ZIP stores its numbers: 0x04034B50 in 4 bytes becomes 50 4B 03 04,
    // which is "PK\x03\x04". Higher bytes that do not fit are dropped without notice. `bytes` must
    // not exceed 8, since a 64-bit value cannot be shifted further.
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Extra fields stand one after another, each with its id and the length of its data in front, so
// results of this function can simply be joined. The length has 2 bytes, hence at most 65535 bytes
// of data.
std::string extra_field(std::uint16_t id, const std::string& data)
{
    std::string field;
    put(field, id, 2);
    put(field, data.size(), 2);
    return field + data;
}

// 2024-03-01 10:15:30 as DOS date and time.
constexpr std::uint16_t raw_date = 44 << 9 | 3 << 5 | 1;
// Seconds are held in steps of two, so 15 stands for 30. The year in raw_date counts from 1980, so
// 44 stands for 2024.
constexpr std::uint16_t raw_time = 10 << 11 | 15 << 5 | 15;

// What raw_zip writes for one entry. The fields are independent and nothing compares them: a test
// may state a size, CRC or offset that contradicts the data, and it reaches the archive as given.
struct RawEntry {
    std::string name;
    std::string data;               // as stored: deflated when method is 8
    std::uint64_t size = 0;         // uncompressed
    // Of the uncompressed bytes, also when `data` is deflated.
    std::uint32_t crc = 0;
    std::uint16_t method = 0;
    std::uint16_t flags = 0;
    std::uint16_t made_by = 0x031E;  // Unix, 3.0
    std::string central_extra;
    std::string local_extra;
    std::optional<std::uint64_t> compressed;  // instead of the size of data
    std::optional<std::uint64_t> offset;      // instead of that of the local header
    // With -1 nothing is marked and no field is added. 3 gives a complete field, while 2 marks the
    // offset too but does not supply it.
    int zip64_fields = -1;  // >= 0: sizes and offset marked, that many of them in a ZIP64 field
};

// A consistent entry of method 0 to start from. Size and CRC are those of `bytes` and do not
// follow later changes: a test that replaces `data` with its deflated form keeps the right size
// and CRC and has to set only the method.
RawEntry stored(const std::string& name, const std::string& bytes)
{
    RawEntry e;
    e.name = name;
    e.data = bytes;
    e.size = bytes.size();
    e.crc = crc(bytes);
    return e;
}

// Local headers and data, the central directory and its end record; with
// `zip64_end` the end record marks its fields and a ZIP64 end record and
// locator give them.
std::string raw_zip(const std::vector<RawEntry>& entries, bool zip64_end = false)
{
    std::string out;
    std::vector<std::uint64_t> offsets;
    for (const RawEntry& e : entries) {
        // Noted before the header is written, as the central header has to point at the first byte
        // of the local one.
        offsets.push_back(out.size());
        put(out, 0x04034B50, 4);
        put(out, 20, 2);
        put(out, e.flags, 2);
        put(out, e.method, 2);
        put(out, raw_time, 2);
        put(out, raw_date, 2);
        put(out, e.crc, 4);
        // A false compressed size goes into the local and the central header alike, so the two
        // agree with each other and contradict only the data. The bytes written below are still
        // those of `data`.
        put(out, e.compressed.value_or(e.data.size()), 4);
        put(out, e.size, 4);
        put(out, e.name.size(), 2);
        put(out, e.local_extra.size(), 2);
        out += e.name + e.local_extra + e.data;
    }
    const std::uint64_t directory = out.size();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const RawEntry& e = entries[i];
        // In the order the ZIP64 field needs: size, compressed size, offset. The headers
        // themselves put the compressed size first, which is why values[1] is written ahead of
        // values[0] below.
        const std::uint64_t values[] = {e.size, e.compressed.value_or(e.data.size()),
                                        e.offset.value_or(offsets[i])};
        std::string extra = e.central_extra;
        // A field may hold fewer values than are marked: with 2 it has 16 bytes, size and
        // compressed size, and the marked offset is found nowhere.
        if (e.zip64_fields >= 0) {
            std::string field;
            for (int n = 0; n < e.zip64_fields; ++n)
                put(field, values[n], 8);
            extra = extra_field(0x0001, field) + extra;
        }
        // All ones in a 4-byte field tell a reader to look in the ZIP64 field. All three are
        // marked together whatever zip64_fields counts; 0 here means that the real values are
        // written. Local headers are never marked.
        const std::uint64_t mark = e.zip64_fields >= 0 ? 0xFFFFFFFF : 0;
        put(out, 0x02014B50, 4);
        put(out, e.made_by, 2);
        put(out, 20, 2);
        put(out, e.flags, 2);
        put(out, e.method, 2);
        put(out, raw_time, 2);
        put(out, raw_date, 2);
        put(out, e.crc, 4);
        put(out, mark ? mark : values[1], 4);
        put(out, mark ? mark : values[0], 4);
        put(out, e.name.size(), 2);
        put(out, extra.size(), 2);
        put(out, 0, 2);  // comment
        put(out, 0, 2);  // disk
        put(out, 0, 2);  // internal attributes
        put(out, 0, 4);  // external attributes
        put(out, mark ? mark : values[2], 4);
        out += e.name + extra;
    }
    // Taken before any end record is added, so that it covers the central headers alone.
    const std::uint64_t directory_size = out.size() - directory;
    if (zip64_end) {
        const std::uint64_t record = out.size();
        put(out, 0x06064B50, 4);
        // The length of the record behind this number: 2 + 2 + 4 + 4 + 4 * 8 = 44. With the 12
        // bytes in front of it the record has 56.
        put(out, 44, 8);
        put(out, 45, 2);
        put(out, 45, 2);
        put(out, 0, 4 + 4);
        put(out, entries.size(), 8);
        put(out, entries.size(), 8);
        put(out, directory_size, 8);
        put(out, directory, 8);
        // The locator has 4 + 4 + 8 + 4 = 20 bytes and stands directly between the ZIP64 end
        // record and the ordinary one. Tests find it by counting back from the end of the archive.
        put(out, 0x07064B50, 4);
        put(out, 0, 4);
        put(out, record, 8);
        put(out, 1, 4);
    }
    // Without an archive comment the end record is exactly 22 bytes, the last of the file. Several
    // tests count on that when they compute positions from archive.size().
    put(out, 0x06054B50, 4);
    put(out, 0, 2 + 2);
    put(out, zip64_end ? 0xFFFF : entries.size(), 2);
    put(out, zip64_end ? 0xFFFF : entries.size(), 2);
    put(out, zip64_end ? 0xFFFFFFFF : directory_size, 4);
    put(out, zip64_end ? 0xFFFFFFFF : directory, 4);
    put(out, 0, 2);
    return out;
}

// ---- our writer, read back ------------------------------------------------

const ZipTime a_time{2024, 3, 1, 10, 15, 30};

// The tests refer to these by index: 0 is the folder, 2 has a time of its own, 3 is random bytes
// and 4 is text that deflates well. Add new entries at the end, or those tests check the wrong
// one.
std::vector<ZipWriteEntry> class_entries()
{
    std::string text;
    for (int i = 0; i < 20000; ++i)
        text += "Řádek " + std::to_string(i) + ": U1= 2.084E+0002 V, I1= 1.250E+0001 A\r\n";
    // The loop gives 1,048,890 bytes, so this cuts off the last 314. With fewer or shorter lines
    // it would fill up with NUL bytes instead.
    text.resize(mib);
    return {
        {"Jan Novák_123456_assignsubmission_file_/", "", a_time},
        {"Jan Novák_123456_assignsubmission_file_/zerizo_s.txt", "KLIC=ABCD\r\n U1= 2.084E+0002 V\r\n",
         a_time},
        {"Eva Dvořáková/prázdný.txt", "", {2023, 12, 31, 23, 59, 58}},
        {"náhodná data.bin", test::seeded_bytes(7, mib), a_time},
        {"text.txt", text, a_time},
    };
}

TEST(ZipRoundTrip, OurArchiveReadsBackExactly)
{
    const std::vector<ZipWriteEntry> entries = class_entries();
    // Preset so that the test also proves that a successful call clears the problem it is handed.
    Problem problem = "not reset";
    const std::string archive = zip_bytes(entries, &problem);
    ASSERT_EQ(problem, std::nullopt);
    ASSERT_FALSE(archive.empty());

    const ZipReading reading = read_zip(archive, ZipLimits{});
    ASSERT_EQ(reading.problem, std::nullopt);
    ASSERT_EQ(reading.entries.size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ZipEntry& e = reading.entries[i];
        EXPECT_EQ(e.name, entries[i].name);
        EXPECT_EQ(e.problem, std::nullopt) << e.name;
        // Compared inside EXPECT_TRUE, so a failure names the entry instead of printing two
        // strings of up to 1 MiB.
        EXPECT_TRUE(e.bytes == entries[i].bytes) << e.name;
        EXPECT_EQ(e.size, entries[i].bytes.size()) << e.name;
        // Only the first name ends in a slash, and that alone makes a folder here.
        EXPECT_EQ(e.folder, i == 0) << e.name;
        EXPECT_FALSE(e.unsafe_name) << e.name;
        // Our writer records the DOS time only. A UTC time would need an extended timestamp field,
        // which these entries are expected to lack.
        EXPECT_FALSE(e.modified_utc.has_value()) << e.name;
    }
    EXPECT_EQ(reading.entries[1].modified, "2024-03-01 10:15:30");
    EXPECT_EQ(reading.entries[2].modified, "2023-12-31 23:59:58");

    // Random bytes do not deflate: they are stored as they are. The text
    // deflates to a fraction, and none of it is there as it is.
    EXPECT_NE(archive.find(entries[3].bytes), std::string::npos);
    // 200 bytes are more than three whole lines, enough that finding them in the archive would
    // mean the text was stored.
    EXPECT_EQ(archive.find(entries[4].bytes.substr(0, 200)), std::string::npos);
    // The random entry takes a full MiB, so the deflated text, the small entries and all headers
    // together have 104,857 bytes to fit in.
    EXPECT_LT(archive.size(), mib + mib / 10);
}

TEST(ZipWriter, SameEntriesGiveTheSameBytesAndTheTimeCounts)
{
    std::vector<ZipWriteEntry> entries = class_entries();
    const std::string first = zip_bytes(entries);
    EXPECT_EQ(zip_bytes(entries), first);
    // From 30 to 32, since a step of one second would vanish: 31 is stored as 30.
    entries[4].time.second = 32;
    EXPECT_NE(zip_bytes(entries), first);
    // An archive of nothing is a bare end record, 4 bytes of signature and 18 zero bytes. The
    // explicit lengths build it from exactly those 22 bytes.
    EXPECT_EQ(zip_bytes({}), std::string("PK\x05\x06", 4) + std::string(18, '\0'));
}

TEST(ZipWriter, TimesAreStoredAsDosTimes)
{
    // Odd seconds are rounded down to the even one, 59 to 58. 1980 and 2107 are the first and last
    // year that the 7 bits of a DOS year hold, and 2000 is a leap year although it is divisible by
    // 100.
    const struct {
        ZipTime time;
        const char* read;
    } cases[] = {
        {{2024, 3, 1, 10, 15, 31}, "2024-03-01 10:15:30"},
        {{1980, 1, 1, 0, 0, 0}, "1980-01-01 00:00:00"},
        {{2107, 12, 31, 23, 59, 59}, "2107-12-31 23:59:58"},
        {{2024, 2, 29, 7, 5, 9}, "2024-02-29 07:05:08"},
        {{2000, 2, 29, 12, 0, 1}, "2000-02-29 12:00:00"},
    };
    for (const auto& c : cases) {
        const ZipReading reading = read_zip(zip_bytes({{"a.txt", "x", c.time}}), ZipLimits{});
        ASSERT_EQ(reading.entries.size(), 1u) << c.read << reading.problem.value_or("");
        EXPECT_EQ(reading.entries[0].modified, c.read);
    }
}

TEST(ZipWriter, RefusesWhatItCannotWrite)
{
    const ZipTime t = a_time;
    // One fault in each case, so that a refusal has one cause. The names in "twice" have another
    // between them, which comparing neighbours only would miss. 2100 is divisible by 100 but not
    // by 400, so it has no 29 February.
    const struct {
        const char* why;
        std::vector<ZipWriteEntry> entries;
    } cases[] = {
        {"empty name", {{"", "x", t}}},
        {"parent folder", {{"a/../../b.txt", "x", t}}},
        {"absolute", {{"/etc/passwd", "x", t}}},
        {"drive letter", {{"C:/x.txt", "x", t}}},
        {"backslash", {{"a\\b.txt", "x", t}}},
        {"not UTF-8", {{"Nov\xE1k.txt", "x", t}}},
        {"twice", {{"a.txt", "x", t}, {"b.txt", "y", t}, {"a.txt", "z", t}}},
        {"folder with bytes", {{"a/", "x", t}}},
        {"year 1979", {{"a.txt", "x", {1979, 12, 31, 23, 59, 58}}}},
        {"year 2108", {{"a.txt", "x", {2108, 1, 1, 0, 0, 0}}}},
        {"month 13", {{"a.txt", "x", {2024, 13, 1, 0, 0, 0}}}},
        {"29 February 2023", {{"a.txt", "x", {2023, 2, 29, 0, 0, 0}}}},
        {"29 February 2100", {{"a.txt", "x", {2100, 2, 29, 0, 0, 0}}}},
        {"31 April", {{"a.txt", "x", {2024, 4, 31, 0, 0, 0}}}},
        {"hour 24", {{"a.txt", "x", {2024, 1, 1, 24, 0, 0}}}},
        {"minute 60", {{"a.txt", "x", {2024, 1, 1, 0, 60, 0}}}},
        {"second -1", {{"a.txt", "x", {2024, 1, 1, 0, 0, -1}}}},
    };
    for (const auto& c : cases) {
        Problem problem;
        // A refusal is an empty string together with a problem. No valid archive is empty, as even
        // one without entries has its end record.
        EXPECT_EQ(zip_bytes(c.entries, &problem), "") << c.why;
        EXPECT_NE(problem, std::nullopt) << c.why;
    }
    Problem problem = "not reset";
    // The counterpart of the refusals: dots beside other characters in a part of a path do not
    // lead to the parent, and "a/" is allowed as long as it has no bytes.
    EXPECT_NE(zip_bytes({{"a.txt", "x", t}, {"..a/b..", "y", t}, {"a/", "", t}}, &problem), "");
    EXPECT_EQ(problem, std::nullopt);
}

TEST(ZipWriter, AtMost65534EntriesWithoutZip64)
{
    // The count in the end record has 16 bits, and 0xFFFF there is the mark for ZIP64. 0xFFFE,
    // 65534, is therefore the last count that can be written plainly.
    std::vector<ZipWriteEntry> entries;
    for (int i = 0; i < 0xFFFE; ++i)
        entries.push_back({std::to_string(i) + ".txt", "", a_time});
    const std::string archive = zip_bytes(entries);
    ZipLimits limits;
    // Set to the very count written, so that the reader's own bound is met and not crossed.
    limits.most_entries = 0xFFFE;
    const ZipReading reading = read_zip(archive, limits);
    ASSERT_EQ(reading.problem, std::nullopt);
    ASSERT_EQ(reading.entries.size(), 0xFFFEu);
    // The names count from 0, so the last of 65534 is 65533.
    EXPECT_EQ(reading.entries.back().name, "65533.txt");

    // Makes 65535 entries, the first count that would read as the mark.
    entries.push_back({"one more", "", a_time});
    Problem problem;
    EXPECT_EQ(zip_bytes(entries, &problem), "");
    EXPECT_NE(problem, std::nullopt);
}

#ifdef ZERIZO_UNZIP
TEST(ZipWriter, InfoZipUnzipTestsOurArchiveAndInflatesItsEntries)
{
    const std::string unzip = ZERIZO_UNZIP;
    // An empty path stands for a tool that was not found. The test then fails instead of passing
    // without having run anything.
    ASSERT_FALSE(unzip.empty()) << "unzip not found: install Debian's unzip";
    const std::vector<ZipWriteEntry> entries = class_entries();
    const test::TempDir dir;
    const fs::path archive = dir / "feedback.zip";
    test::write_file(archive, zip_bytes(entries));
    // The option -t inflates every entry and compares its CRC without writing files. The quotes
    // keep a path with spaces in one argument.
    const test::ToolRun tested = test::run_tool("'" + unzip + "' -t '" + archive.string() + "'");
    EXPECT_EQ(tested.exit_code, 0) << tested.output;
    EXPECT_NE(tested.output.find("No errors detected"), std::string::npos) << tested.output;
    // The option -p writes the bare bytes of the entry to the output, so they can be compared with
    // what went in. This is the entry that is deflated in our archive.
    const test::ToolRun text = test::run_tool("'" + unzip + "' -p '" + archive.string() + "' text.txt");
    EXPECT_EQ(text.exit_code, 0);
    EXPECT_TRUE(text.output == entries[4].bytes);
}
#endif

// ---- archives of Info-ZIP -------------------------------------------------

TEST(ZipFixtures, InfoZipTreeWithCzechNamesAndTimes)
{
    const std::string archive = fixture("plain.zip");
    const ZipReading reading = read_zip(archive, ZipLimits{});
    ASSERT_EQ(reading.problem, std::nullopt);
    const std::string jan = "Jan Novák_123456_assignsubmission_file_/";
    const std::string eva = "Eva Dvořáková_234567_assignsubmission_file_/";
    const std::map<std::string, std::string> expected = {
        {jan, ""},
        {jan + "zerizo_s.txt", "KLIC=ABCD\r\n U1= 2.084E+0002 V\r\n"},
        {eva, ""},
        {eva + "prázdný.txt", ""},
        {eva + "podsložka/", ""},
        {eva + "podsložka/poznámka.txt", "řešení\n"},
    };
    const auto entries = by_name(reading);
    // Checked before the names are looked up one by one: with equal counts and every expected name
    // present, there can be no further name.
    ASSERT_EQ(entries.size(), expected.size());
    for (const auto& [name, bytes] : expected) {
        ASSERT_EQ(entries.count(name), 1u) << name;
        const ZipEntry& e = *entries.at(name);
        EXPECT_EQ(e.problem, std::nullopt) << name;
        EXPECT_EQ(e.bytes, bytes) << name;
        EXPECT_EQ(e.folder, name.back() == '/') << name;
        EXPECT_FALSE(e.unsafe_name) << name;
        EXPECT_EQ(e.modified, "2024-03-01 10:15:30") << name;
        // 1709284530 is 2024-03-01 09:15:30 UTC, one hour before the local DOS time above. The two
        // are separate values, and neither is derived from the other here.
        EXPECT_EQ(e.modified_utc, std::optional<std::int64_t>(1709284530)) << name;
    }
}

TEST(ZipFixtures, DataDescriptorsZip64AndBothMethods)
{
    const std::string text = fixture_text();
    const std::string data = fixture_data();
    // Each fixture stands for one form of archive that other tools write, while the contents stay
    // the same. A null `modified` leaves the time unchecked, and "-" is the name given to an entry
    // packed from standard input.
    const struct {
        const char* file;
        const char* mark;      // bytes the archive must hold to be the case it is
        const char* modified;  // none for the time of making, which a pipe has
        std::map<std::string, std::string> entries;
    } cases[] = {
        {"descriptor.zip", "PK\x07\x08", "2024-03-01 10:15:30", {{"text.txt", text}, {"data.bin", data}}},
        {"descriptor_stdin.zip", "PK\x07\x08", nullptr, {{"-", text}}},
        {"zip64.zip", "PK\x06\x06", "2024-03-01 10:15:30", {{"text.txt", text}, {"data.bin", data}}},
        {"stored_deflated.zip", "PK\x03\x04\x0A", "2024-03-01 10:15:30",
         {{"text.txt", text}, {"data.bin", data}}},
    };
    for (const auto& c : cases) {
        const std::string archive = fixture(c.file);
        // Guards the fixture itself: if it were made again without the feature, the checks below
        // would still pass but test nothing new. The marks hold no NUL, so find takes them whole
        // as C strings.
        EXPECT_NE(archive.find(c.mark), std::string::npos) << c.file;
        const ZipReading reading = read_zip(archive, ZipLimits{});
        ASSERT_EQ(reading.problem, std::nullopt) << c.file;
        const auto entries = by_name(reading);
        ASSERT_EQ(entries.size(), c.entries.size()) << c.file;
        for (const auto& [name, bytes] : c.entries) {
            ASSERT_EQ(entries.count(name), 1u) << c.file << " " << name;
            EXPECT_EQ(entries.at(name)->problem, std::nullopt) << c.file << " " << name;
            EXPECT_TRUE(entries.at(name)->bytes == bytes) << c.file << " " << name;
            if (c.modified != nullptr) {
                EXPECT_EQ(entries.at(name)->modified, c.modified) << c.file << " " << name;
            }
        }
    }
}

// ---- bounds ---------------------------------------------------------------

TEST(ZipBomb, FixtureIsRefusedBeforeInflating)
{
    const std::string archive = fixture("bomb.zip");
    ZipLimits limits;
    // 1 MiB against the 200 MiB that the entry declares. Its declared size is still reported, so a
    // caller can say how large the entry would be.
    limits.largest_entry = mib;
    const ZipReading reading = read_zip(archive, limits);
    ASSERT_EQ(reading.problem, std::nullopt);
    ASSERT_EQ(reading.entries.size(), 1u);
    const ZipEntry& bomb = reading.entries[0];
    EXPECT_EQ(bomb.name, "zeros.bin");
    EXPECT_EQ(bomb.size, 200 * mib);
    EXPECT_NE(bomb.problem, std::nullopt);
    EXPECT_LE(bomb.bytes.size(), limits.largest_entry);

    // Allowed as one entry, too much for the whole archive.
    limits.largest_entry = 256 * mib;
    // 200 MiB now fits the 256 allowed for an entry but not the 64 for all of them. Too large a
    // total refuses the archive as a whole, so no entry is listed.
    limits.total = 64 * mib;
    const ZipReading whole = read_zip(archive, limits);
    EXPECT_NE(whole.problem, std::nullopt);
    EXPECT_TRUE(whole.entries.empty());
}

// A deflate stream that gives more than its header says is cut off where
// the header's size ends: memory and time follow the header, not the stream.
TEST(ZipBomb, StreamLongerOrShorterThanItsHeaderIsRefused)
{
    const std::string zeros(16 * mib, '\0');
    const std::string packed = raw_deflate(zeros);
    // Makes sure the stream is really small beside its output, under 100,000 bytes for 16 MiB;
    // otherwise the cases would not show an unexpected expansion.
    ASSERT_LT(packed.size(), 100000u);
    // The stream always gives 16 MiB. The cases one byte below and one above catch a comparison
    // that is off by one in either direction, and only the exact size reads.
    const struct {
        std::uint64_t declared;
        bool reads;
    } cases[] = {
        {1000, false}, {mib, false}, {16 * mib - 1, false}, {16 * mib + 1, false}, {16 * mib, true},
    };
    for (const auto& c : cases) {
        RawEntry e;
        e.name = "zeros.bin";
        e.data = packed;
        e.size = c.declared;
        // The sum of what the header promises, so that only the length
        // can tell.
        e.crc = crc(std::string(c.declared, '\0'));
        e.method = 8;
        ZipLimits limits;
        // Just enough for the largest declared size, 16 MiB + 1, so that this case fails for its
        // length and not for the limit.
        limits.largest_entry = 16 * mib + 1;
        // The second entry shows that reading goes on after the refused one.
        const ZipReading reading = read_zip(raw_zip({e, stored("after.txt", "still read")}), limits);
        ASSERT_EQ(reading.problem, std::nullopt) << c.declared;
        ASSERT_EQ(reading.entries.size(), 2u);
        const ZipEntry& entry = reading.entries[0];
        EXPECT_EQ(!entry.problem, c.reads) << c.declared << " " << entry.problem.value_or("");
        EXPECT_LE(entry.bytes.size(), c.declared);
        // A refused entry keeps nothing of what was inflated before the mismatch showed.
        EXPECT_EQ(entry.bytes.size(), c.reads ? zeros.size() : 0u);
        EXPECT_EQ(reading.entries[1].bytes, "still read");
    }
}

TEST(ZipLimits, EntriesSizesAndTotalAtTheirBounds)
{
    std::vector<RawEntry> entries;
    for (int i = 0; i < 5; ++i)
        entries.push_back(stored("f" + std::to_string(i), std::string(100, static_cast<char>('a' + i))));
    const std::string archive = raw_zip(entries);
    // Five entries of 100 bytes make 500. The first case meets all three limits exactly, and the
    // others go below one of them by one: too many entries or too large a total refuses the
    // archive, too large an entry only that entry.
    const struct {
        std::size_t most_entries;
        std::uint64_t largest_entry;
        std::uint64_t total;
        bool whole;          // the archive is read
        bool each;           // and its entries are
    } cases[] = {
        {5, 100, 500, true, true},
        {4, 100, 500, false, false},
        {5, 100, 499, false, false},
        {5, 99, 0, true, false},  // none is read, so none counts in the total
    };
    for (const auto& c : cases) {
        const ZipReading reading = read_zip(archive, {c.most_entries, c.largest_entry, c.total});
        EXPECT_EQ(!reading.problem, c.whole) << c.most_entries << " " << c.total;
        EXPECT_EQ(reading.entries.size(), c.whole ? 5u : 0u);
        for (const ZipEntry& e : reading.entries) {
            EXPECT_EQ(!e.problem, c.each) << e.name;
            EXPECT_EQ(e.bytes.size(), c.each ? 100u : 0u) << e.name;
        }
    }
}

// ---- damage ---------------------------------------------------------------

TEST(ZipDamage, CutAndForeignFilesAreRefusedAsAWhole)
{
    const std::string archive = zip_bytes(class_entries());
    ASSERT_GT(archive.size(), 1000u);
    // Cuts around the 22 bytes of the end record matter most: 21 and 22 from the front, then one
    // byte more than the record removed, exactly the record, and only its last byte. All have to
    // fail, since the directory is found through that record.
    const std::size_t cuts[] = {0, 1, 4, 21, 22, 100, archive.size() / 2, archive.size() - 60,
                                archive.size() - 23, archive.size() - 22, archive.size() - 1};
    for (const std::size_t cut : cuts) {
        const ZipReading reading = read_zip(std::string_view(archive).substr(0, cut), ZipLimits{});
        EXPECT_NE(reading.problem, std::nullopt) << cut;
        EXPECT_TRUE(reading.entries.empty()) << cut;
    }
    // Bytes in front of the archive or taken from its front move the
    // central directory away from where its end record says it is.
    for (const std::string& moved : {archive.substr(10), "0123456789" + archive}) {
        const ZipReading reading = read_zip(moved, ZipLimits{});
        EXPECT_NE(reading.problem, std::nullopt);
        EXPECT_TRUE(reading.entries.empty());
    }
    // Starts like a ZIP file but has lost its end, whereas the next has no trace of one. The two
    // must be told apart in what the user reads, and so must an empty file and a foreign one.
    const ZipReading cut = read_zip(std::string_view(archive).substr(0, 100), ZipLimits{});
    const ZipReading foreign = read_zip("%PDF-1.4 not an archive at all", ZipLimits{});
    const ZipReading empty = read_zip("", ZipLimits{});
    EXPECT_NE(foreign.problem, std::nullopt);
    EXPECT_NE(cut.problem, foreign.problem);
    EXPECT_NE(empty.problem, foreign.problem);

    // An end record that names a second disk.
    std::string split = archive;
    // 22 bytes from the end is where the end record starts, and behind its 4 bytes of signature
    // comes the number of this disk, low byte first.
    split[split.size() - 22 + 4] = 1;
    EXPECT_NE(read_zip(split, ZipLimits{}).problem, std::nullopt);
}

TEST(ZipDamage, FlippedBytesSpoilOneEntryOnly)
{
    const std::string archive = fixture("stored_deflated.zip");
    const std::string data_name = "data.bin";
    // The central header of data.bin: 46 bytes in front of its name there.
    const std::size_t name_in_directory = archive.rfind(data_name);
    // The name also stands in the local header, but the directory comes later in the file, so the
    // last occurrence is the one in the central header.
    const std::size_t header = name_in_directory - 46;
    ASSERT_EQ(archive.substr(header, 4), "PK\x01\x02");
    // Its stored bytes: behind the local header and the name.
    const std::size_t local = archive.find(data_name) - 30;
    // A local header has 30 bytes in front of the name, against 46 in a central one. This stops
    // the test if the first occurrence of the name was something else.
    ASSERT_EQ(archive.substr(local, 4), "PK\x03\x04");
    // About the middle of the 1024 stored bytes, well away from the headers on either side.
    const std::size_t stored_byte = local + 30 + data_name.size() + 500;
    // Counts on text.txt being the first entry of the fixture: 30 bytes of header and 8 of name,
    // then 100 bytes into the deflated data.
    const std::size_t deflated_byte = 30 + 8 + 100;

    // The CRC stands 16 bytes into the central header. The first case leaves both the data and the
    // local header intact, so it shows that the central CRC is the one the bytes are held against.
    const struct {
        const char* what;
        std::size_t at;
        const char* spoiled;
    } cases[] = {
        {"CRC in the central directory", header + 16, "data.bin"},
        {"stored data", stored_byte, "data.bin"},
        {"deflated data", deflated_byte, "text.txt"},
    };
    for (const auto& c : cases) {
        std::string damaged = archive;
        // Changes one bit, so the damaged byte surely differs from the original.
        damaged[c.at] = static_cast<char>(damaged[c.at] ^ 0x20);
        const ZipReading reading = read_zip(damaged, ZipLimits{});
        ASSERT_EQ(reading.problem, std::nullopt) << c.what;
        ASSERT_EQ(reading.entries.size(), 2u) << c.what;
        for (const ZipEntry& e : reading.entries) {
            const bool spoiled = e.name == c.spoiled;
            EXPECT_EQ(!e.problem, !spoiled) << c.what << " " << e.name;
            // Works both ways: the spoiled entry has to be empty and the other one must not be.
            EXPECT_EQ(e.bytes.empty(), spoiled) << c.what << " " << e.name;
        }
    }
}

TEST(ZipDamage, EntriesThatCannotBeReadGetTheirProblem)
{
    // 13 bytes, stored on either side of each bad entry.
    const std::string good = "read as it is";
    RawEntry encrypted = stored("encrypted", good);
    encrypted.flags = 1;
    RawEntry bzip2 = stored("bzip2", good);
    bzip2.method = 12;
    RawEntry two_sizes = stored("two sizes", good);
    // Stored data cannot have two lengths, yet this header gives 13 compressed bytes for 14
    // uncompressed ones.
    two_sizes.size = good.size() + 1;
    // A whole deflate stream, whose compressed size runs beyond the file.
    RawEntry beyond = stored("beyond", raw_deflate(good));
    beyond.method = 8;
    beyond.crc = crc(good);
    beyond.size = good.size();
    // Far more than the few hundred bytes of the whole archive. Size and CRC are right and the
    // stream is complete, so an inflater alone would find nothing amiss; the claimed range has to
    // be compared with the end of the file.
    beyond.compressed = 1u << 20;
    RawEntry wrong_crc = stored("wrong crc", good);
    wrong_crc.crc ^= 1;
    RawEntry no_header = stored("no header", good);
    // Beyond the end of this small file, but below 0xFFFFFFFF, so it is taken as a real offset and
    // not as a ZIP64 mark.
    no_header.offset = 0x0FFFFFF0;
    RawEntry garbage = stored("garbage", "\xFF\xFF\xFF\xFF");
    garbage.method = 8;
    garbage.size = 100;
    // The compressed size matches these 5 bytes; what is lacking is the end of the stream, so the
    // input runs out before the data is complete.
    RawEntry cut_stream = stored("cut stream", raw_deflate(good + good).substr(0, 5));
    cut_stream.method = 8;
    cut_stream.size = good.size() * 2;
    RawEntry no_zip64 = stored("zip64 lacking", good);
    no_zip64.zip64_fields = 2;  // size and compressed size, no offset
    for (const RawEntry& bad :
         {encrypted, bzip2, two_sizes, beyond, wrong_crc, no_header, garbage, cut_stream, no_zip64}) {
        // Between two good entries, so that a problem spreading to either side would show.
        const ZipReading reading = read_zip(raw_zip({stored("first", good), bad, stored("last", good)}),
                                            ZipLimits{});
        ASSERT_EQ(reading.problem, std::nullopt) << bad.name;
        ASSERT_EQ(reading.entries.size(), 3u) << bad.name;
        EXPECT_EQ(reading.entries[1].name, bad.name);
        EXPECT_NE(reading.entries[1].problem, std::nullopt) << bad.name;
        EXPECT_EQ(reading.entries[1].bytes, "") << bad.name;
        EXPECT_EQ(reading.entries[0].bytes, good) << bad.name;
        EXPECT_EQ(reading.entries[2].bytes, good) << bad.name;
    }
}

// ---- ZIP64 and the fields of the headers ----------------------------------

TEST(Zip64, FieldsAndEndRecordsGiveSizesAndOffsets)
{
    RawEntry a = stored("a.txt", "first entry");
    // Three values of 8 bytes each: size, compressed size and offset all have to come from the
    // field.
    a.zip64_fields = 3;
    RawEntry b = stored("b.txt", fixture_text());
    // Size and CRC were set from the plain text by stored and stay valid; only the data as held in
    // the archive changes.
    b.data = raw_deflate(b.data);
    b.method = 8;
    b.zip64_fields = 3;
    // The third entry has no ZIP64 field, so marked and plain headers stand side by side in one
    // directory.
    const std::string archive = raw_zip({a, b, stored("c.txt", "plain")}, true);
    const ZipReading reading = read_zip(archive, ZipLimits{});
    ASSERT_EQ(reading.problem, std::nullopt);
    ASSERT_EQ(reading.entries.size(), 3u);
    EXPECT_EQ(reading.entries[0].bytes, "first entry");
    EXPECT_TRUE(reading.entries[1].bytes == fixture_text());
    EXPECT_EQ(reading.entries[1].size, fixture_text().size());
    EXPECT_EQ(reading.entries[2].bytes, "plain");

    // A locator that points outside the file, or at no ZIP64 end record.
    const std::size_t locator = archive.size() - 22 - 20;
    // Checks that the position counted back, 22 bytes of end record and 20 of locator, is where
    // the locator starts.
    ASSERT_EQ(archive.substr(locator, 4), "PK\x06\x07");
    // 1 << 40 lies far outside the file. 0 is inside, but the signature there is that of the first
    // local header.
    for (const std::uint64_t record : {std::uint64_t{1} << 40, std::uint64_t{0}}) {
        std::string damaged = archive;
        // Skips the signature and the disk number, 4 bytes each, to the 8-byte offset of the ZIP64
        // end record, and writes it low byte first as put does.
        for (int i = 0; i < 8; ++i)
            damaged[locator + 8 + i] = static_cast<char>((record >> (8 * i)) & 0xFF);
        EXPECT_NE(read_zip(damaged, ZipLimits{}).problem, std::nullopt) << record;
    }
}

// A name may hold any bytes, the signature of a ZIP64 locator too: where it
// ends right before the end record and the end record marks no field as
// ZIP64's, the archive is read as its end record gives it.
TEST(Zip64, ALocatorInTheLastNameIsNoLocator)
{
    for (const std::string& tail : {std::string("0123456789abcdef"), std::string(16, '\x01')}) {
        // The 4 bytes of signature and the 16 of the tail make 20, the exact length of a locator.
        // As the last central header ends with its name, they stand directly in front of the end
        // record.
        const std::string name = "jana/PK\x06\x07" + tail;
        const std::string archive = zip_bytes({{"first.txt", "first", {}}, {name, "last", {}}});
        ASSERT_EQ(archive.substr(archive.size() - 22 - 20, 4), "PK\x06\x07");
        const ZipReading reading = read_zip(archive, ZipLimits{});
        ASSERT_EQ(reading.problem, std::nullopt) << tail;
        ASSERT_EQ(reading.entries.size(), 2u) << tail;
        EXPECT_EQ(reading.entries[1].name, name);
        EXPECT_EQ(reading.entries[1].bytes, "last");
    }
}

TEST(ZipNames, DecodedFromTheirEncodingAndFlagged)
{
    constexpr std::uint16_t dos = 0x0014;
    constexpr std::uint16_t unix_host = 0x031E;
    // The field holds a version byte, the CRC of the name in the header and the name in UTF-8. The
    // CRC ties it to "Novak": on an entry with another name it has to be ignored.
    const std::string unicode_path = extra_field(
        0x7075, std::string("\x01", 1) + [] {
            std::string c;
            put(c, crc("Novak"), 4);
            return c;
        }() + "Novák");
    // The same bytes read differently by host: C3 A1 is "├í" from DOS but "á" from Unix, where
    // they are valid UTF-8. A lone A0 is not, so it falls back to code page 437, where it is "á"
    // too. Flag 0x0800 means UTF-8 whatever the host. Names that lead out of a folder are only
    // flagged: the reader still gives them as they are and reports no problem.
    const struct {
        std::string raw;
        std::uint16_t flags;
        std::uint16_t made_by;
        std::string extra;
        std::string name;
        bool unsafe;
        bool folder;
    } cases[] = {
        {"\x80\xA0\xE1\xFF", 0, dos, "", "Çáß\u00A0", false, false},
        {"\xB3\xC4\xDB.txt", 0, dos, "", "│─█.txt", false, false},
        {"Nov\xC3\xA1k", 0, dos, "", "Nov├ík", false, false},
        {"Nov\xC3\xA1k", 0, unix_host, "", "Novák", false, false},
        {"Nov\xA0k", 0, unix_host, "", "Novák", false, false},
        {"Nov\xC3\xA1k", 0x0800, dos, "", "Novák", false, false},
        {"Novak", 0, dos, unicode_path, "Novák", false, false},
        {"Novac", 0, dos, unicode_path, "Novac", false, false},  // the field is for another name
        {"a/b/", 0, dos, "", "a/b/", false, true},
        {"/etc/passwd", 0, dos, "", "/etc/passwd", true, false},
        {"\\x.txt", 0, dos, "", "\\x.txt", true, false},
        {"C:x.txt", 0, dos, "", "C:x.txt", true, false},
        {"c:/x.txt", 0, dos, "", "c:/x.txt", true, false},
        {"..", 0, dos, "", "..", true, false},
        {"../", 0, dos, "", "../", true, true},
        {"a/../b", 0, dos, "", "a/../b", true, false},
        {"a\\..\\b", 0, dos, "", "a\\..\\b", true, false},
        {"x/..", 0, dos, "", "x/..", true, false},
        {std::string("a\0b", 3), 0, dos, "", std::string("a\0b", 3), true, false},
        {"..a/b../c", 0, dos, "", "..a/b../c", false, false},
        {"a/./b", 0, dos, "", "a/./b", false, false},
        {"1:x", 0, dos, "", "1:x", false, false},
    };
    std::vector<RawEntry> entries;
    for (const auto& c : cases) {
        RawEntry e = stored(c.raw, "");
        e.flags = c.flags;
        e.made_by = c.made_by;
        e.central_extra = c.extra;
        entries.push_back(e);
    }
    // Kept out of the table, as only its flag is checked, after the loop.
    RawEntry empty_name = stored("", "");
    entries.push_back(empty_name);
    const ZipReading reading = read_zip(raw_zip(entries), ZipLimits{});
    ASSERT_EQ(reading.problem, std::nullopt);
    ASSERT_EQ(reading.entries.size(), std::size(cases) + 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const ZipEntry& e = reading.entries[i];
        EXPECT_EQ(e.name, cases[i].name) << i;
        EXPECT_EQ(e.unsafe_name, cases[i].unsafe) << cases[i].name;
        EXPECT_EQ(e.folder, cases[i].folder) << cases[i].name;
        EXPECT_EQ(e.problem, std::nullopt) << cases[i].name;
    }
    EXPECT_TRUE(reading.entries.back().unsafe_name);
}

// Code page 437 from 0x80 on, a row of its table a line.
TEST(ZipNames, CodePage437InFull)
{
    // `b` is an int because a variable of one byte could never pass 0xFF and the loop would not
    // end. All 128 bytes go into one name, and one comparison covers the table.
    std::string high;
    for (int b = 0x80; b <= 0xFF; ++b)
        high.push_back(static_cast<char>(b));
    const std::string expected =
        "ÇüéâäàåçêëèïîìÄÅ"
        "ÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
        "áíóúñÑªº¿⌐¬½¼¡«»"
        "░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
        "└┴┬├─┼╞╟╚╔╩╦╠═╬╧"
        "╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
        "αßΓπΣσµτΦΘΩδ∞φε∩"
        "≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";
    RawEntry e = stored(high, "");
    e.made_by = 0x0014;  // MS-DOS
    const ZipReading reading = read_zip(raw_zip({e}), ZipLimits{});
    ASSERT_EQ(reading.entries.size(), 1u) << reading.problem.value_or("");
    EXPECT_EQ(reading.entries[0].name, expected);
}

TEST(ZipTimes, ExtendedTimestampFromEitherHeader)
{
    // A flag byte, then the times its bits 0 (modification) and 1 (access)
    // announce; the central header's field holds only the first.
    const auto timestamp = [](unsigned flags, std::int64_t modified, bool accessed = false) {
        std::string data(1, static_cast<char>(flags));
        // The cast keeps the two's complement, of which put takes the low 32 bits: -86400 becomes
        // 0xFFFEAE80. The reader has to treat these as signed to get back to 31 December 1969.
        put(data, static_cast<std::uint64_t>(modified), 4);
        if (accessed)
            put(data, 4000, 4);
        return extra_field(0x5455, data);
    };
    RawEntry central = stored("central", "x");
    // The timestamp stands behind a field with another id, which the reader has to step over by
    // its length of 2.
    central.central_extra = extra_field(0x7875, "\x01\x04") + timestamp(1, 1709284530);
    RawEntry local = stored("local", "x");
    // Flags 3 announce both times, and the first of them, 1000, is the modification. The central
    // header has no such field, so the reader has to go to the local one.
    local.local_extra = timestamp(3, 1000, true);
    RawEntry both = stored("both", "x");
    // Both headers give a time and they differ; the expected 2000 shows that the central one takes
    // precedence.
    both.central_extra = timestamp(1, 2000);
    both.local_extra = timestamp(1, 3000);
    RawEntry before_1970 = stored("before 1970", "x");
    before_1970.central_extra = timestamp(1, -86400);
    RawEntry no_time = stored("flag without time", "x");
    // Flag 2 announces an access time only. The 4 bytes that follow must not be taken for the
    // modification time, so none is expected.
    no_time.central_extra = timestamp(2, 5000);
    RawEntry none = stored("none", "x");
    const ZipReading reading =
        read_zip(raw_zip({central, local, both, before_1970, no_time, none}), ZipLimits{});
    ASSERT_EQ(reading.entries.size(), 6u) << reading.problem.value_or("");
    const std::optional<std::int64_t> expected[] = {1709284530, 1000, 2000, -86400,
                                                    std::nullopt, std::nullopt};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(reading.entries[i].modified_utc, expected[i]) << reading.entries[i].name;
        // The DOS time stays as the header has it, whether a UTC time was found or not.
        EXPECT_EQ(reading.entries[i].modified, "2024-03-01 10:15:30");
    }
}

// ---- reading from a source, an entry at a time -----------------------------

// An archive in memory that counts what is read of it: the most bytes of
// one read, and of all reads together.
class CountingSource final : public ZipSource {
public:
    explicit CountingSource(std::string_view bytes) : memory_(bytes) {}
    std::uint64_t size() const override { return memory_.size(); }
    bool read(std::uint64_t at, std::size_t length, std::string& out) const override
    {
        // Counts what is asked for, whether or not the read succeeds. The counters are mutable
        // because read is const, and that also lets a test reset them on a const source.
        largest_read = std::max(largest_read, length);
        all_read += length;
        return memory_.read(at, length, out);
    }
    mutable std::size_t largest_read = 0;
    mutable std::uint64_t all_read = 0;

private:
    ZipMemory memory_;
};

// Entries over the same local data, as an archive made to claim much does.
std::string overlapping(std::size_t count, const std::string& bytes)
{
    RawEntry e;
    e.name = "shared";
    e.data = raw_deflate(bytes);
    e.size = bytes.size();
    e.crc = crc(bytes);
    e.method = 8;
    std::vector<RawEntry> entries(count, e);
    // raw_zip still writes a local header and data for each entry, but every central header is
    // pointed at offset 0. Thus all share the first data, and from the second on the local header
    // there carries another name, "copy0", which the reader has to accept.
    for (std::size_t i = 0; i < count; ++i) {
        entries[i].name = "copy" + std::to_string(i);
        entries[i].offset = 0;
    }
    return raw_zip(entries);
}

TEST(ZipSourceReading, TheDirectoryReadsNoDataAndAnEntryIsFedInPieces)
{
    const std::string zeros(mib, '\0');
    const std::string archive = overlapping(250, zeros);
    const CountingSource source(archive);
    ZipLimits limits;
    // Equal to the size of each entry, so that none is refused for its size.
    limits.largest_entry = mib;
    const ZipReading reading = read_zip_directory(source, limits);
    ASSERT_EQ(reading.problem, std::nullopt);
    ASSERT_EQ(reading.entries.size(), 250u);
    // The sum of the declared sizes, known without inflating anything, so a caller can judge the
    // whole before reading an entry.
    EXPECT_EQ(reading.total, 250 * mib);
    // The directory and the local headers, never an entry's data: less
    // than the archive, which claims 250 MiB.
    EXPECT_LT(source.all_read, 2 * archive.size());
    for (const ZipEntry& e : reading.entries) {
        EXPECT_EQ(e.problem, std::nullopt);
        EXPECT_TRUE(e.bytes.empty());
    }
    // One entry: its output and pieces of at most 64 KiB of its input.
    source.largest_read = 0;
    std::string bytes;
    // Taken from the middle of the directory: an entry can be read by itself, without those before
    // it.
    EXPECT_EQ(read_zip_entry(source, reading.entries[137], bytes), std::nullopt);
    EXPECT_TRUE(bytes == zeros);
    EXPECT_LE(source.largest_read, std::size_t{1} << 16);
}

TEST(ZipSourceReading, AFileGivesWhatMemoryGivesAndACutFileAProblemOfTheEntry)
{
    // Entries of 1000, 71000, 141000, 211000 and 281000 equal letters, and then random bytes that
    // do not deflate. Both ways of holding data are thus read from the file, the stored one with
    // more than 64 KiB of input.
    std::vector<ZipWriteEntry> written;
    for (int i = 0; i < 5; ++i)
        written.push_back({"f" + std::to_string(i) + ".txt",
                           std::string(static_cast<std::size_t>(1000 + 70000 * i), static_cast<char>('a' + i)),
                           ZipTime{}});
    written.push_back({"random.bin", test::seeded_bytes(7, 200000), ZipTime{}});
    const std::string archive = zip_bytes(written);
    test::TempDir dir;
    const fs::path path = dir.path() / "download.zip";
    test::write_file(path, archive);
    const ZipFile file(path);
    // A failed opening is reported here and not thrown, so it has to be asked for before the
    // source is used.
    ASSERT_EQ(file.problem(), std::nullopt);
    EXPECT_EQ(file.size(), archive.size());
    const ZipReading directory = read_zip_directory(file, ZipLimits{});
    const ZipReading whole = read_zip(archive, ZipLimits{});
    ASSERT_EQ(directory.problem, std::nullopt);
    ASSERT_EQ(directory.entries.size(), written.size());
    for (std::size_t i = 0; i < written.size(); ++i) {
        std::string bytes;
        EXPECT_EQ(read_zip_entry(file, directory.entries[i], bytes), std::nullopt);
        EXPECT_TRUE(bytes == written[i].bytes) << written[i].name;
        EXPECT_TRUE(bytes == whole.entries[i].bytes) << written[i].name;
    }
    // The file cut behind the first entry after its directory was read:
    // the later entries cannot be read, and say so.
    fs::resize_file(path, directory.entries[1].data_at);
    std::string bytes;
    // Its data ends before the cut, so it still reads. It also fills `bytes`, which gives the
    // check for an empty string after the loop something to prove.
    EXPECT_EQ(read_zip_entry(file, directory.entries[0], bytes), std::nullopt);
    for (std::size_t i = 1; i < written.size(); ++i)
        EXPECT_EQ(read_zip_entry(file, directory.entries[i], bytes),
                  "Data položky nelze přečíst ze souboru archivu.")
            << written[i].name;
    // A failed read leaves the output empty, not with the bytes of the entry read before.
    EXPECT_TRUE(bytes.empty());

    const ZipFile missing(dir.path() / "none.zip");
    EXPECT_NE(missing.problem(), std::nullopt);
    // Even a read of no bytes fails on a file that could not be opened.
    EXPECT_FALSE(missing.read(0, 0, bytes));
}

}  // namespace
}  // namespace zerizo::course
