#include "course/check/submission_record.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <optional>
#include <utility>

#include "course/base/csv.h"

namespace zerizo::course {

namespace {

constexpr std::string_view version_heading = "record_format";

const std::vector<std::string> record_columns = {
    "number", "run", "time", "digest", "size", "found", "within", "lms_name", "lms_participant",
    "accepted_for", "read_as", "submitter", "submitter_by", "sheet_of", "cause", "file_time",
    "worksheet_student"};

// The columns of a record written before file_time was one, and before
// worksheet_student was (version 2).
constexpr std::size_t columns_without_file_time = 15;
constexpr std::size_t columns_without_worksheet_student = 16;

// A record of version 1 had these columns, or the first 14 of them (no
// cause).
constexpr std::size_t first_version_columns = 14;

constexpr std::array<ReadAs, 9> every_read_as = {
    ReadAs::sheet,      ReadAs::not_a_sheet, ReadAs::empty,      ReadAs::unreadable_encoding,
    ReadAs::too_large,  ReadAs::unreadable,  ReadAs::not_a_file, ReadAs::solution,
    ReadAs::protocol};
constexpr std::array<SubmitterBy, 7> every_submitter_by = {
    SubmitterBy::none,        SubmitterBy::lms_folder,       SubmitterBy::named_folder,
    SubmitterBy::anonymous_participant, SubmitterBy::shared_name, SubmitterBy::tied_participant,
    SubmitterBy::taken_name};

// The texts that a record of version 1 held for the two states. They are
// read only; a new state has none.
std::string_view first_version_text(ReadAs read_as)
{
    switch (read_as) {
    case ReadAs::sheet: return "list zadání";
    case ReadAs::not_a_sheet: return "není list zadání";
    case ReadAs::empty: return "prázdný soubor";
    case ReadAs::unreadable_encoding: return "nečitelné kódování";
    case ReadAs::too_large: return "příliš velký";
    case ReadAs::unreadable: return "nelze přečíst";
    case ReadAs::not_a_file: return "není obyčejný soubor";
    case ReadAs::solution:
    case ReadAs::protocol: break;
    }
    return {};
}

std::string_view first_version_text(SubmitterBy by)
{
    switch (by) {
    case SubmitterBy::none: return "";
    case SubmitterBy::lms_folder: return "složka výukového systému";
    case SubmitterBy::named_folder: return "složka pojmenovaná po studentovi";
    case SubmitterBy::anonymous_participant: return "anonymní účastník výukového systému";
    case SubmitterBy::shared_name:
    case SubmitterBy::tied_participant:
    case SubmitterBy::taken_name: break;
    }
    return {};
}

// Whether a record of `version` may have `columns` columns: those of its
// time, today's first ones.
bool columns_of_version(int version, std::size_t columns)
{
    switch (version) {
    case 1: return columns == first_version_columns || columns == columns_without_file_time;
    case 2: return columns == columns_without_file_time || columns == columns_without_worksheet_student;
    default: return columns == record_columns.size();
    }
}

template <typename State, std::size_t N, typename Name>
std::optional<State> state_named(std::string_view name, const std::array<State, N>& states,
                                 Name name_of)
{
    for (const State state : states)
        if (name_of(state) == name)
            return state;
    return std::nullopt;
}

// from_chars takes no leading space or sign here and stops at the first character that is no
// digit, so "12a" converts but fails the test of the end. A number too large for 64 bits gives an
// error.
bool read_number(std::string_view text, std::uint64_t& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool hex16(std::string_view text)
{
    if (text.size() != 16)
        return false;
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

}  // namespace

std::string kept_file_name(std::size_t number)
{
    // Room for the 20 digits of the largest 64-bit number. Six digits are the least, not the most:
    // 7 gives 000007, 1234567 keeps all seven.
    char text[24];
    std::snprintf(text, sizeof text, "%06zu", number);
    return text;
}

std::string_view read_as_code(ReadAs read_as)
{
    switch (read_as) {
    case ReadAs::sheet: return "sheet";
    case ReadAs::not_a_sheet: return "not_a_sheet";
    case ReadAs::empty: return "empty";
    case ReadAs::unreadable_encoding: return "unreadable_encoding";
    case ReadAs::too_large: return "too_large";
    case ReadAs::unreadable: return "unreadable";
    case ReadAs::not_a_file: return "not_a_file";
    case ReadAs::solution: return "solution";
    case ReadAs::protocol: return "protocol";
    }
    return {};
}

std::string_view submitter_by_code(SubmitterBy by)
{
    switch (by) {
    case SubmitterBy::none: return "none";
    case SubmitterBy::lms_folder: return "lms_folder";
    case SubmitterBy::named_folder: return "named_folder";
    case SubmitterBy::anonymous_participant: return "anonymous_participant";
    case SubmitterBy::shared_name: return "shared_name";
    case SubmitterBy::tied_participant: return "tied_participant";
    case SubmitterBy::taken_name: return "taken_name";
    }
    return {};
}

std::string record_bytes(const std::vector<Submission>& record)
{
    std::string bytes =
        csv_line({std::string(version_heading), std::to_string(record_format_version)}, ',');
    bytes += csv_line(record_columns, ',');
    for (const Submission& s : record)
        bytes += csv_line({std::to_string(s.number), std::to_string(s.run), s.time.text(), s.digest,
                           std::to_string(s.size), s.found, s.within, s.lms_name,
                           s.lms_participant, s.accepted_for, std::string(read_as_code(s.read_as)),
                           s.submitter, std::string(submitter_by_code(s.submitter_by)),
                           s.sheet_of, s.cause, s.file_time.text(), s.worksheet_student},
                          ',');
    return bytes;
}

namespace {

std::string where_in_record(const CsvRecord& record)
{
    return "submissions/record.csv, řádek " + std::to_string(record.line);
}

std::vector<std::string> heading_names(const CsvRecord& record)
{
    std::vector<std::string> names;
    for (const std::string& field : record.fields)
        names.push_back(csv_value(field));
    return names;
}

// Where a record's rows begin and what they hold: the line of the header,
// the version the record was written in and the number of its columns.
struct RecordLayout {
    std::size_t header = 0;
    int version = 1;
    std::size_t columns = 0;
};

// The version line, or the header of version 1 (no such line): the
// version and the index of the header; no value, with the problem said,
// for a version that is none or one of a later program.
std::optional<RecordLayout> record_version(const std::vector<CsvRecord>& records,
                                           std::vector<std::string>& problems)
{
    RecordLayout layout;
    const std::vector<std::string> first = heading_names(records[0]);
    if (first.empty() || first[0] != version_heading)
        return layout;
    std::uint64_t number = 0;
    if (first.size() != 2 || !read_number(first[1], number) || number == 0) {
        problems.push_back(where_in_record(records[0]) + ": neplatná verze záznamu");
        return std::nullopt;
    }
    if (number > static_cast<std::uint64_t>(record_format_version)) {
        problems.push_back(where_in_record(records[0]) + ": záznam verze " + first[1] +
                           " zapsala novější verze programu course");
        return std::nullopt;
    }
    layout.version = static_cast<int>(number);
    layout.header = 1;
    return layout;
}

// The layout of a record whose header is known: the columns are those of
// today or the first of them that an earlier record had (version 1
// without cause or without file_time, version 2 without file_time or
// without worksheet_student).
std::optional<RecordLayout> record_layout(const std::vector<CsvRecord>& records,
                                          std::vector<std::string>& problems)
{
    std::optional<RecordLayout> layout = record_version(records, problems);
    if (!layout)
        return std::nullopt;
    if (layout->header >= records.size()) {
        problems.push_back(where_in_record(records[0]) + ": chybí záhlaví záznamu");
        return std::nullopt;
    }
    const std::vector<std::string> names = heading_names(records[layout->header]);
    const bool known_columns = names.size() <= record_columns.size() &&
                               std::equal(names.begin(), names.end(), record_columns.begin()) &&
                               columns_of_version(layout->version, names.size());
    if (!known_columns) {
        problems.push_back(where_in_record(records[layout->header]) + ": záhlaví záznamu neplatí");
        return std::nullopt;
    }
    layout->columns = names.size();
    return layout;
}

// The two states of a row, by the texts of version 1 or by their codes;
// false, with the problem said, for a state of neither.
bool read_states(const CsvRecord& row, int version, Submission& s,
                 std::vector<std::string>& problems)
{
    // What matching gave when the row was written: good only as long as
    // nothing it depends on has changed (the caller knows).
    const std::string read_as = csv_value(row.fields[10]);
    const std::string by = csv_value(row.fields[12]);
    std::optional<ReadAs> read_as_state;
    std::optional<SubmitterBy> by_state;
    if (version == 1) {
        read_as_state =
            state_named(read_as, every_read_as, [](ReadAs a) { return first_version_text(a); });
        by_state = state_named(by, every_submitter_by,
                               [](SubmitterBy b) { return first_version_text(b); });
    } else {
        read_as_state = state_named(read_as, every_read_as, read_as_code);
        by_state = state_named(by, every_submitter_by, submitter_by_code);
    }
    if (!read_as_state) {
        problems.push_back(where_in_record(row) + ": neznámý stav read_as „" + read_as + "“");
        return false;
    }
    if (!by_state) {
        problems.push_back(where_in_record(row) + ": neznámý stav submitter_by „" + by + "“");
        return false;
    }
    s.read_as = *read_as_state;
    s.submitter_by = *by_state;
    return true;
}

// The facts of a row that are numbers: its number (the next one, `expected`),
// its check and its size; false, with the problem said, when one is not.
bool read_numbers(const CsvRecord& row, std::size_t expected, Submission& s,
                  std::vector<std::string>& problems)
{
    const std::vector<std::string>& f = row.fields;
    std::uint64_t number = 0;
    std::uint64_t run = 0;
    if (!read_number(f[0], number) || !read_number(f[1], run) || !read_number(f[4], s.size) ||
        number != expected) {
        problems.push_back(where_in_record(row) + ": číslo odevzdání, běhu nebo velikost neplatí");
        return false;
    }
    s.number = static_cast<std::size_t>(number);
    s.run = static_cast<std::size_t>(run);
    return true;
}

// The times of a row: when it was handed in and, for a file from the
// future, the time it gave (a column of versions 2 and later); false, with
// the problem said, for a text that is neither empty nor a time.
bool read_times(const CsvRecord& row, const RecordLayout& layout, Submission& s,
                std::vector<std::string>& problems)
{
    const std::optional<UtcTime> time = UtcTime::of_text(csv_value(row.fields[2]));
    std::optional<UtcTime> file_time = UtcTime();
    if (layout.columns > columns_without_file_time)
        file_time = UtcTime::of_text(csv_value(row.fields[columns_without_file_time]));
    if (!time || !file_time) {
        problems.push_back(where_in_record(row) + ": čas odevzdání neplatí");
        return false;
    }
    s.time = *time;
    s.file_time = *file_time;
    return true;
}

// One row of the record as submission `expected`; no value, with the
// problem said, for a row that does not read.
std::optional<Submission> read_row(const CsvRecord& row, const RecordLayout& layout,
                                   std::size_t expected, std::vector<std::string>& problems)
{
    const std::vector<std::string>& f = row.fields;
    if (f.size() != layout.columns) {
        problems.push_back(where_in_record(row) + ": má " + std::to_string(f.size()) +
                           " sloupců místo " + std::to_string(layout.columns));
        return std::nullopt;
    }
    Submission s;
    if (!read_numbers(row, expected, s, problems))
        return std::nullopt;
    s.digest = csv_value(f[3]);
    s.found = csv_value(f[5]);
    s.within = csv_value(f[6]);
    s.lms_name = csv_value(f[7]);
    s.lms_participant = csv_value(f[8]);
    s.accepted_for = csv_value(f[9]);
    // Version 1 gave FNV-1a alone, as bare hex digits.
    if (layout.version == 1 && hex16(s.digest))
        s.digest = std::string(fnv1a64_kind) + s.digest;
    if (!read_states(row, layout.version, s, problems))
        return std::nullopt;
    if (!s.digest.empty() && !well_formed_digest(s.digest)) {
        problems.push_back(where_in_record(row) + ": otisk souboru neplatí");
        return std::nullopt;
    }
    if (!read_times(row, layout, s, problems))
        return std::nullopt;
    s.submitter = csv_value(f[11]);
    s.sheet_of = csv_value(f[13]);
    if (layout.columns > first_version_columns)
        s.cause = csv_value(f[14]);
    if (layout.columns > columns_without_worksheet_student)
        s.worksheet_student = csv_value(f[columns_without_worksheet_student]);
    return s;
}

}  // namespace

RecordReading read_record(std::string_view bytes)
{
    RecordReading reading;
    const std::vector<CsvRecord> records = parse_csv(bytes, ',');
    if (records.empty())
        return reading;
    const std::optional<RecordLayout> layout = record_layout(records, reading.problems);
    if (!layout)
        return reading;
    for (std::size_t r = layout->header + 1; r < records.size(); ++r)
        if (std::optional<Submission> s =
                read_row(records[r], *layout, reading.submissions.size() + 1, reading.problems))
            reading.submissions.push_back(std::move(*s));
    return reading;
}

}  // namespace zerizo::course
