#include "course/check/submission_record.h"

#include <charconv>
#include <cstdio>

#include "course/base/csv.h"

namespace zerizo::course {

namespace {

const std::vector<std::string> record_columns = {
    "number", "run", "time", "digest", "size", "found", "within", "lms_name", "lms_participant",
    "accepted_for", "read_as", "submitter", "submitter_by", "sheet_of", "cause"};

bool read_number(std::string_view text, std::uint64_t& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

}  // namespace

std::string content_digest(std::string_view bytes)
{
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3u;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::string kept_file_name(std::size_t number)
{
    char text[24];
    std::snprintf(text, sizeof text, "%06zu", number);
    return text;
}

std::string_view read_as_text(ReadAs read_as)
{
    switch (read_as) {
    case ReadAs::sheet: return "list zadání";
    case ReadAs::not_a_sheet: return "není list zadání";
    case ReadAs::empty: return "prázdný soubor";
    case ReadAs::unreadable_encoding: return "nečitelné kódování";
    case ReadAs::too_large: return "příliš velký";
    case ReadAs::unreadable: return "nelze přečíst";
    case ReadAs::not_a_file: return "není obyčejný soubor";
    case ReadAs::solution: return "řešení, ne list";
    case ReadAs::protocol: return "protokol, ne list";
    }
    return {};
}

std::string_view submitter_by_text(SubmitterBy by)
{
    switch (by) {
    case SubmitterBy::none: return "";
    case SubmitterBy::lms_folder: return "složka výukového systému";
    case SubmitterBy::named_folder: return "složka pojmenovaná po studentovi";
    case SubmitterBy::anonymous_participant: return "anonymní účastník výukového systému";
    }
    return {};
}

std::string record_bytes(const std::vector<Submission>& record)
{
    std::string bytes = csv_line(record_columns, ',');
    for (const Submission& s : record)
        bytes += csv_line({std::to_string(s.number), std::to_string(s.run), s.time, s.digest,
                           std::to_string(s.size), s.found, s.within, s.lms_name,
                           s.lms_participant, s.accepted_for, std::string(read_as_text(s.read_as)),
                           s.submitter, std::string(submitter_by_text(s.submitter_by)),
                           s.sheet_of, s.cause},
                          ',');
    return bytes;
}

RecordReading read_record(std::string_view bytes)
{
    RecordReading reading;
    const std::vector<CsvRecord> records = parse_csv(bytes, ',');
    for (std::size_t r = 1; r < records.size(); ++r) {
        const std::vector<std::string>& f = records[r].fields;
        const std::string where = "submissions/record.csv, řádek " + std::to_string(records[r].line);
        if (f.size() < 10) {
            reading.problems.push_back(where + ": chybí sloupce");
            continue;
        }
        Submission s;
        std::uint64_t number = 0;
        std::uint64_t run = 0;
        if (!read_number(f[0], number) || !read_number(f[1], run) || !read_number(f[4], s.size) ||
            number != reading.submissions.size() + 1) {
            reading.problems.push_back(where + ": číslo odevzdání, běhu nebo velikost neplatí");
            continue;
        }
        s.number = static_cast<std::size_t>(number);
        s.run = static_cast<std::size_t>(run);
        s.time = csv_value(f[2]);
        s.digest = csv_value(f[3]);
        s.found = csv_value(f[5]);
        s.within = csv_value(f[6]);
        s.lms_name = csv_value(f[7]);
        s.lms_participant = csv_value(f[8]);
        s.accepted_for = csv_value(f[9]);
        // What matching gave when the row was written: good only as long as
        // nothing it depends on has changed (the caller knows).
        if (f.size() >= record_columns.size()) {
            for (const ReadAs r : {ReadAs::sheet, ReadAs::not_a_sheet, ReadAs::empty,
                                   ReadAs::unreadable_encoding, ReadAs::too_large,
                                   ReadAs::unreadable, ReadAs::not_a_file, ReadAs::solution,
                                   ReadAs::protocol})
                if (csv_value(f[10]) == read_as_text(r))
                    s.read_as = r;
            s.submitter = csv_value(f[11]);
            for (const SubmitterBy by :
                 {SubmitterBy::none, SubmitterBy::lms_folder, SubmitterBy::named_folder,
                  SubmitterBy::anonymous_participant})
                if (csv_value(f[12]) == submitter_by_text(by))
                    s.submitter_by = by;
            s.sheet_of = csv_value(f[13]);
            s.cause = csv_value(f[14]);
        }
        reading.submissions.push_back(std::move(s));
    }
    return reading;
}

}  // namespace zerizo::course
