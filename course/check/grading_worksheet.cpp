/*
 * Reads a grading worksheet into rows that remember where their grade and comment cells stand in
 * the bytes, and fills those cells by splicing new text into a copy. read_grading_worksheet finds
 * the columns by their headers and makes the rows; fill_grading_worksheet matches grades to them
 * by participant number, collects replacements, sorts them and copies the bytes between. The spans
 * count from the start of GradingWorksheet::bytes, so rows and bytes must stay together unchanged
 * between the two calls. The grade functions near the end put a grade into a cell's text and read
 * it back as whole hundredths.
 */
#include "course/check/grading_worksheet.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <set>

#include "course/base/text_encoding.h"

namespace zerizo::course {

namespace {

enum class Column {
    identifier,
    full_name,
    email,
    id_number,
    username,
    status,
    grade,
    maximum_grade,
    last_modified_submission,
    feedback_comments,
};

// The names are keyed by what header_key makes of a cell, as "identifikator" for "Identifikátor",
// so a new header must be entered in that form. A header not found here is no error: its column is
// left out of the rows and its bytes are copied as they are.
std::optional<Column> column_of(std::string_view header_cell)
{
    // The English and Czech headers of the learning system's versions.
    static const std::map<std::string, Column> names = {
        {"identifier", Column::identifier},
        {"identifikator", Column::identifier},
        {"fullname", Column::full_name},
        {"celejmeno", Column::full_name},
        {"emailaddress", Column::email},
        {"email", Column::email},
        {"emailovaadresa", Column::email},
        {"idnumber", Column::id_number},
        {"identifikacnicislo", Column::id_number},
        {"osobnicislo", Column::id_number},
        {"username", Column::username},
        {"uzivatelskejmeno", Column::username},
        {"status", Column::status},
        {"stav", Column::status},
        {"grade", Column::grade},
        {"znamka", Column::grade},
        {"hodnoceni", Column::grade},
        {"maximumgrade", Column::maximum_grade},
        {"maximalniznamka", Column::maximum_grade},
        {"maximalnihodnoceni", Column::maximum_grade},
        {"lastmodifiedsubmission", Column::last_modified_submission},
        {"poslednizmenaodevzdani", Column::last_modified_submission},
        {"posledniupravaodevzdani", Column::last_modified_submission},
        {"feedbackcomments", Column::feedback_comments},
        {"feedbackcomment", Column::feedback_comments},
        {"komentarevezpetnevazbe", Column::feedback_comments},
        {"komentarvezpetnevazbe", Column::feedback_comments},
        {"komentarekhodnoceni", Column::feedback_comments},
        {"komentarkhodnoceni", Column::feedback_comments},
    };
    const auto found = names.find(header_key(header_cell));
    if (found == names.end())
        return std::nullopt;
    return found->second;
}

std::string trimmed_cell(std::string_view text)
{
    return trimmed(text, " \t");
}

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// The test for empty is needed because all_of holds for an empty range, which would let a missing
// number pass.
bool all_digits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), is_digit);
}

// The digits of an identifier cell "Participant 123456": a word without
// digits, a blank and a number. No value for any other cell.
std::optional<std::string> participant_of(std::string_view identifier)
{
    // Splitting at the last blank lets the word part hold blanks itself, while "Participant 12 34"
    // fails: its word part would be "Participant 12", which has digits.
    const std::size_t blank = identifier.rfind(' ');
    if (blank == std::string_view::npos)
        return std::nullopt;
    const std::string word = trimmed_cell(identifier.substr(0, blank));
    const std::string_view number = identifier.substr(blank + 1);
    if (word.empty() || std::any_of(word.begin(), word.end(), is_digit) || !all_digits(number))
        return std::nullopt;
    return std::string(number);
}

// The value of a maximum grade "100.00", "100,00" or "100": above 0 and
// below a billion (a grade, not an overflow), else no value.
std::optional<double> maximum_of(std::string_view text)
{
    const std::size_t mark = text.find_first_of(".,");
    const std::string_view whole = text.substr(0, mark);
    const std::string_view part =
        mark == std::string_view::npos ? std::string_view{} : text.substr(mark + 1);
    // A mark must have digits on both sides, so "100." and ".5" give no value. "1,000.00" gives
    // none either: the first mark is the comma, and "000.00" behind it is not all digits.
    if (!all_digits(whole) || (mark != std::string_view::npos && !all_digits(part)))
        return std::nullopt;
    // from_chars takes only a point as the decimal mark, whatever the locale, so "100,00" is put
    // together again as "100.00".
    const std::string number = std::string(whole) + "." + (part.empty() ? "0" : std::string(part));
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc{} || end != number.data() + number.size() || !(value > 0) ||
        !(value < 1e9))
        return std::nullopt;
    return value;
}

bool all_blank(const std::vector<std::string>& fields)
{
    return std::all_of(fields.begin(), fields.end(),
                       [](const std::string& f) { return trimmed_cell(f).empty(); });
}

// A cell as it is written back: as csv_field writes it (a comment may hold
// the names of files that students chose), and quoted as well when the
// cell it replaces was.
std::string written_cell(std::string_view value, bool was_quoted)
{
    return csv_field(value, was_quoted ? Quoting::always : Quoting::when_needed);
}

}  // namespace

// The fraction must not be NaN: clamp lets it through, and llround has no defined result for it.
// fill_grading_worksheet tests for that before it calls. The limit on maximum_grade keeps the
// product far inside long long.
std::string worksheet_grade_text(double fraction, double maximum, char separator)
{
    // The small nudge keeps a product meant to end in 5 (0.145 × 100) from
    // falling below the half by its binary representation.
    const long long hundredths =
        std::llround(std::clamp(fraction, 0.0, 1.0) * maximum * 100.0 * (1 + 1e-12));
    // Taking the two decimals digit by digit keeps their zeros: 2/3 of 100 is 6667 hundredths and
    // gives "66.67", while 905 gives "9.05" and not "9.5".
    std::string text = std::to_string(hundredths / 100);
    text.push_back(separator);
    text.push_back(static_cast<char>('0' + hundredths % 100 / 10));
    text.push_back(static_cast<char>('0' + hundredths % 10));
    return text;
}

namespace {

// One cell to overwrite: its place in the worksheet's bytes and the finished CSV text, quotes
// included.
struct Replacement {
    CsvSpan span;
    std::string text;
};

// Where each known column stands in the header, by its index.
class ColumnPlaces {
public:
    explicit ColumnPlaces(const std::vector<std::string>& header)
    {
        // emplace keeps the first place of a column, so of two headers that mean the same one the
        // left is read and filled.
        for (std::size_t i = 0; i < header.size(); ++i)
            if (const std::optional<Column> column = column_of(header[i]))
                places_.emplace(*column, i);
    }

    std::optional<std::size_t> of(Column column) const
    {
        const auto found = places_.find(column);
        if (found == places_.end())
            return std::nullopt;
        return found->second;
    }

private:
    std::map<Column, std::size_t> places_;
};

// One participant's row; no value when its identifier names none.
// `offset` is where the text read begins in the worksheet's bytes (after
// a byte order mark), for the spans of its cells.
std::optional<WorksheetRow> worksheet_row(const CsvPlacedRecord& placed,
                                          const ColumnPlaces& places, std::size_t offset)
{
    const std::vector<std::string>& fields = placed.record.fields;
    const auto cell = [&](Column column) -> std::string {
        const std::optional<std::size_t> at = places.of(column);
        // A row may be shorter than the header, so the index is checked against this row's own
        // fields; a cell that is not there reads as empty.
        return at && *at < fields.size() ? trimmed_cell(fields[*at]) : std::string{};
    };
    const auto span = [&](Column column) -> std::optional<CsvSpan> {
        const std::optional<std::size_t> at = places.of(column);
        if (!at || *at >= placed.spans.size())
            return std::nullopt;
        // The parser counted from behind the byte order mark. With a mark of 3 bytes, a cell at 40
        // to 45 of the text stands at 43 to 48 of the file.
        return CsvSpan{placed.spans[*at].begin + offset, placed.spans[*at].end + offset};
    };
    WorksheetRow row;
    row.line = placed.record.line;
    row.identifier = cell(Column::identifier);
    const std::optional<std::string> participant = participant_of(row.identifier);
    if (!participant)
        return std::nullopt;
    row.participant = *participant;
    row.full_name = cell(Column::full_name);
    row.email = cell(Column::email);
    row.id_number = cell(Column::id_number);
    row.username = cell(Column::username);
    row.status = cell(Column::status);
    row.last_modified_submission = cell(Column::last_modified_submission);
    row.maximum_grade_text = cell(Column::maximum_grade);
    row.maximum_grade = maximum_of(row.maximum_grade_text);
    // The maximum grade shows which decimal mark this worksheet uses, and the grade written beside
    // it follows: "100,00" leads to "66,67".
    row.decimal_separator = row.maximum_grade_text.find(',') != std::string::npos ? ',' : '.';
    row.grade_text = cell(Column::grade);
    row.comment_text = cell(Column::feedback_comments);
    row.grade_cell = span(Column::grade);
    row.comment_cell = span(Column::feedback_comments);
    return row;
}

}  // namespace

std::optional<GradingWorksheet> read_grading_worksheet(std::string_view bytes)
{
    const SheetEncoding encoding = sheet_encoding(bytes);
    if (encoding == SheetEncoding::utf16le || encoding == SheetEncoding::utf16be)
        return std::nullopt;
    const std::string_view text = without_utf8_mark(bytes);
    // The mark can only be missing from the front, so the difference in length is where the text
    // begins; it is 0 without a mark.
    const std::size_t offset = bytes.size() - text.size();
    GradingWorksheet sheet;
    sheet.separator = csv_separator(text);
    const std::vector<CsvPlacedRecord> records = parse_placed_csv(text, sheet.separator);
    if (records.empty())
        return std::nullopt;
    const ColumnPlaces places(records.front().record.fields);
    // Only these two columns are required: the one tells whose row it is, the other is what gets
    // filled. The rest may be missing, and the has_ flags say which are there.
    if (!places.of(Column::identifier) || !places.of(Column::grade))
        return std::nullopt;
    sheet.has_full_name = places.of(Column::full_name).has_value();
    sheet.has_email = places.of(Column::email).has_value();
    sheet.has_id_number = places.of(Column::id_number).has_value();
    sheet.has_username = places.of(Column::username).has_value();
    sheet.has_feedback_comments = places.of(Column::feedback_comments).has_value();
    // Record 0 is the header. Blank records are passed over, but one other row without a
    // participant number refuses the whole file, since a table of another kind may have the same
    // headers. A header with no rows under it is still a worksheet.
    for (std::size_t r = 1; r < records.size(); ++r) {
        if (all_blank(records[r].record.fields))
            continue;
        std::optional<WorksheetRow> row = worksheet_row(records[r], places, offset);
        if (!row)
            return std::nullopt;
        sheet.rows.push_back(std::move(*row));
    }
    sheet.bytes = std::string(bytes);
    return sheet;
}

FilledWorksheet fill_grading_worksheet(const GradingWorksheet& sheet,
                                       const std::vector<WorksheetGrade>& grades)
{
    // A later grade for the same participant overwrites the earlier pointer, so the last one
    // counts. The pointers lead into `grades`, which outlives the map.
    std::map<std::string, const WorksheetGrade*> grade_of;
    for (const WorksheetGrade& grade : grades)
        grade_of[grade.participant] = &grade;

    FilledWorksheet filled;
    std::set<std::string> found;
    std::set<std::string> left_alone;
    std::vector<Replacement> replacements;
    const auto replace = [&](const CsvSpan& span, std::string_view value) {
        if (span.begin > span.end || span.end > sheet.bytes.size())
            return;  // not a place in these bytes: a worksheet not as read
        // The span includes the cell's quotes, so its first byte tells whether it was quoted: "-"
        // in quotes becomes "85.00" in quotes, a bare - a bare 85.00. An empty span has no first
        // byte to look at.
        const bool was_quoted = span.begin < span.end && sheet.bytes[span.begin] == '"';
        replacements.push_back({span, written_cell(value, was_quoted)});
    };
    for (const WorksheetRow& row : sheet.rows) {
        const auto grade = grade_of.find(row.participant);
        if (grade == grade_of.end())
            continue;
        found.insert(row.participant);
        const WorksheetGrade& g = *grade->second;
        // A grade the teacher set in the learning system stands.
        if (!g.keep_grade) {
            // Each of the three conditions guards a value used in the call below. A participant
            // whose grade fails them is listed once, even with several rows; one whose grade is
            // kept for the teacher is not listed at all.
            if (row.grade_cell && row.maximum_grade && !std::isnan(g.fraction))
                replace(*row.grade_cell, worksheet_grade_text(g.fraction, *row.maximum_grade,
                                                    row.decimal_separator));
            else if (left_alone.insert(row.participant).second)
                filled.grade_left_alone.push_back(row.participant);
        }
        // The comment does not depend on the grade, so it is written also where the grade could
        // not be. An empty comment empties the cell.
        if (row.comment_cell && !g.keep_comment)
            replace(*row.comment_cell, g.comment);
    }
    std::set<std::string> missing;
    for (const WorksheetGrade& grade : grades)
        if (!found.contains(grade.participant) && missing.insert(grade.participant).second)
            filled.not_in_worksheet.push_back(grade.participant);

    // The copying below only moves forward, but replacements were collected grade first, and a
    // worksheet may have its comment column before the grade.
    std::sort(replacements.begin(), replacements.end(),
              [](const Replacement& a, const Replacement& b) { return a.span.begin < b.span.begin; });
    // `at` is the first byte of the sheet not yet copied. With 12,-,x and the span 3 to 4 replaced
    // by 85.00, the loop copies "12,", adds 85.00 and sets `at` to 4; the append behind it brings
    // ",x".
    std::size_t at = 0;
    for (const Replacement& r : replacements) {
        if (r.span.begin < at)
            continue;  // overlapping another: not cells of a record as read
        filled.bytes.append(sheet.bytes, at, r.span.begin - at);
        filled.bytes += r.text;
        at = r.span.end;
    }
    // No span ends beyond the bytes, as replace checked, so `at` is a valid position here. Without
    // replacements this copies the whole sheet.
    filled.bytes.append(sheet.bytes, at, std::string::npos);
    return filled;
}

std::optional<std::string> why_grade_left_alone(const WorksheetRow& row)
{
    if (!row.grade_cell)
        return "řádek nemá buňku známky";
    // An empty maximum has no value either, so it must be asked about before the test for a
    // number, or it would get that message with nothing between the quotation marks.
    if (row.maximum_grade_text.empty())
        return "maximální známka je prázdná: úkol se hodnotí stupnicí, ne body";
    if (!row.maximum_grade)
        return "maximální známka „" + row.maximum_grade_text +
               "“ není číslo: úkol se hodnotí stupnicí, ne body";
    return std::nullopt;
}

// Whole hundredths let grades be compared exactly however they are written: "85.5" and "85,50" are
// both 8550.
std::optional<long long> grade_hundredths(std::string_view cell)
{
    const std::string text = trimmed_cell(cell);
    const std::size_t mark = text.find_first_of(".,");
    const std::string whole = text.substr(0, mark);
    const std::string part = mark == std::string::npos ? std::string() : text.substr(mark + 1);
    // At most 12 digits before the mark keep stoll from throwing and the product with 100 inside
    // long long.
    if (!all_digits(whole) || whole.size() > 12 || (mark != std::string::npos && !all_digits(part)))
        return std::nullopt;
    // Two decimals, the third rounding half up: the learning system shows
    // grades to two, and course writes them so.
    long long hundredths = std::stoll(whole) * 100;
    // The zeros make sure that three digits are there: "5" becomes "500" and adds 50. Digits after
    // the third are dropped. Rounding carries over by itself: "99.999" is 9900 + 90 + 9 + 1 =
    // 10000.
    const std::string decimals = (part + "000").substr(0, 3);
    hundredths += (decimals[0] - '0') * 10 + (decimals[1] - '0') + (decimals[2] >= '5' ? 1 : 0);
    return hundredths;
}

// The lists of grades left alone and of participants not found are dropped here; a caller that has
// to report them needs fill_grading_worksheet.
std::string filled_grading_worksheet(const GradingWorksheet& sheet,
                                     const std::vector<WorksheetGrade>& grades)
{
    return fill_grading_worksheet(sheet, grades).bytes;
}

}  // namespace zerizo::course
