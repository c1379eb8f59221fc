/*
 * Builds the table of a course as CSV bytes, together with the success rates and problem lists
 * that other outputs share. Each row's cells are laid out by position to match a header made of
 * the fixed columns, one column per result label, the time columns and two closing ones.
 * result_columns sets the order of the labels for header, cells and rates alike, so these agree as
 * long as they all go through it. Rows for findings that belong to no student are padded to the
 * same width and come last.
 */
#include "course/check/gradebook.h"

#include <algorithm>
#include <cstdio>

#include "course/base/csv.h"
#include "course/base/text_encoding.h"
#include "generator/output/quantity_lines.h"

namespace zerizo::course {

namespace {

// The order is a contract: gradebook_bytes lists its cells in this order and fills the unassigned
// rows by index, with status at 7, submission at 8 and problems at 9. A column put in before those
// shifts them.
const std::vector<std::string> fixed_columns = {"id",      "name",       "key",      "variant",
                                                "accepted", "results",   "percent",  "status",
                                                "submission", "problems", "protocol"};
// Behind the results' columns, so that a reader of the columns before
// them finds them where they were.
const std::vector<std::string> time_columns = {"submitted", "late", "lms_late"};

std::string joined(const std::vector<std::string>& texts, std::string_view between)
{
    std::string text;
    for (const std::string& t : texts) {
        if (!text.empty())
            text += between;
        text += t;
    }
    return text;
}

}  // namespace

// Built on the first call and shared afterwards. The linear search keeps the labels in order of
// first appearance, which a sorted set would lose.
const std::vector<std::string>& result_columns()
{
    static const std::vector<std::string> columns = [] {
        std::vector<std::string> labels;
        for (const Variant v :
             {Variant::total_current, Variant::largest_density, Variant::smallest_density})
            for (const QuantityLine& line : result_lines(v))
                if (std::find(labels.begin(), labels.end(), line.label) == labels.end())
                    labels.emplace_back(line.label);
        return labels;
    }();
    return columns;
}

std::size_t percent_tenths(std::size_t part, std::size_t whole)
{
    // Integer arithmetic throughout; adding `whole` before dividing by twice `whole` is what
    // rounds half up. 2 of 3 gives 4003 / 6 = 667, that is 66.7 %; 1 of 16 is exactly 62.5 tenths
    // and gives 2016 / 32 = 63.
    return (part * 2000 + whole) / (2 * whole);
}

std::string percent_text(const GradeRow& row, char decimal_point)
{
    // The test for zero results also keeps the precondition of percent_tenths, which divides by
    // them.
    if (!judged(row) || row.results == 0)
        return {};
    const std::size_t tenths = percent_tenths(row.accepted, row.results);
    return std::to_string(tenths / 10) + decimal_point + std::to_string(tenths % 10);
}

// Counts per label in a map, which sorts by text, then walks result_columns() to restore the
// sheet's order. A label that is not among those columns is left out of the rates.
std::vector<ResultRate> result_rates(const std::vector<GradeRow>& rows)
{
    std::map<std::string, ResultRate> by_label;
    for (const GradeRow& row : rows)
        for (const auto& [label, accepted] : row.marks) {
            ResultRate& rate = by_label[label];
            rate.judged += 1;
            rate.accepted += accepted ? 1 : 0;
        }
    std::vector<ResultRate> rates;
    for (const std::string& label : result_columns())
        if (const auto at = by_label.find(label); at != by_label.end()) {
            at->second.label = label;
            rates.push_back(at->second);
        }
    return rates;
}

std::vector<std::string> row_problems(const GradeRow& row, const std::vector<Submission>& record)
{
    std::vector<std::string> problems;
    for (const Finding& f : row.outcome.findings)
        problems.push_back(finding_text(f, record));
    problems.insert(problems.end(), row.unwritten.begin(), row.unwritten.end());
    return problems;
}

// The stored row number is an index into `rows` as passed, so it holds only while that vector
// keeps its order.
std::vector<ClassProblem> class_problems(const std::vector<GradeRow>& rows,
                                         const std::vector<Finding>& unassigned,
                                         const std::vector<Submission>& record)
{
    std::vector<ClassProblem> problems;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string who = shown_text(rows[i].id.empty() ? rows[i].name : rows[i].id);
        for (std::string& problem : row_problems(rows[i], record)) {
            std::string line = who;
            line.append(": ").append(problem);
            // The line was completed from `problem` above, so both texts can be moved from now.
            problems.push_back({i, std::move(problem), std::move(line)});
        }
    }
    for (const Finding& f : unassigned) {
        std::string line = "nepřiřazeno: " + finding_text(f, record);
        // A braced list is evaluated left to right, so `line` is copied into the problem before it
        // is moved into the line. Both texts carry the prefix here, unlike those of a student's
        // row.
        problems.push_back({std::nullopt, line, std::move(line)});
    }
    return problems;
}

std::string gradebook_bytes(const std::vector<GradeRow>& rows,
                            const std::vector<Finding>& unassigned,
                            const std::vector<Submission>& record, bool excel)
{
    const char separator = excel ? ';' : ',';
    std::vector<std::string> header = fixed_columns;
    header.insert(header.end(), result_columns().begin(), result_columns().end());
    header.insert(header.end(), time_columns.begin(), time_columns.end());
    header.push_back("learning_system");
    header.push_back("group");
    // The byte order mark has to be the very first bytes, ahead of the header.
    std::string bytes = excel ? "\xEF\xBB\xBF" : "";
    bytes += csv_line(header, separator);
    for (const GradeRow& row : rows) {
        const bool with_number = judged(row);
        std::string protocol;
        // Two separate notes can share the protocol cell: places where the protocol judges
        // otherwise, and results accepted from the printed values. The second adds "; " only when
        // the first is there.
        if (!row.unlike_protocol.empty())
            protocol = "protokol (po řádcích) hodnotí jinak: " + joined(row.unlike_protocol, ", ") +
                       "; známka páruje výsledky podle popisků";
        if (!row.from_printed.empty()) {
            if (!protocol.empty())
                protocol += "; ";
            protocol += "protokol značí, známka uznává (správně z vytištěných hodnot): ";
            protocol += joined(row.from_printed, ", ");
        }
        // The percent's decimal sign changes together with the separator: a comma goes with
        // semicolons, a point with commas.
        std::vector<std::string> cells = {
            shown_text(row.id),
            shown_text(row.name),
            shown_text(row.key),
            row.variant == 0 ? "" : std::to_string(row.variant),
            with_number ? std::to_string(row.accepted) : "",
            with_number ? std::to_string(row.results) : "",
            percent_text(row, excel ? ',' : '.'),
            status_text(row.outcome),
            row.outcome.counted ? std::to_string(*row.outcome.counted) : "",
            joined(row_problems(row, record), "; "),
            protocol};
        for (const std::string& label : result_columns()) {
            const auto mark = row.marks.find(label);
            // Three states: empty when the row has no judgement of this result, "1" when it was
            // accepted, "0" when it was not.
            cells.push_back(mark == row.marks.end() ? "" : mark->second ? "1" : "0");
        }
        cells.insert(cells.end(), {row.submitted, row.late, shown_text(row.lms_late)});
        cells.push_back(shown_text(row.learning_system));
        cells.push_back(shown_text(row.group));
        bytes += csv_line(cells, separator);
    }
    for (const Finding& f : unassigned) {
        // The 2 stands for learning_system and group, which the header adds by hand; another such
        // column must be counted here too, or these rows end up shorter than the header.
        std::vector<std::string> cells(fixed_columns.size() + result_columns().size() +
                                       time_columns.size() + 2);
        cells[7] = "nepřiřazeno";
        cells[8] = std::to_string(f.submission);
        cells[9] = finding_text(f, record);
        bytes += csv_line(cells, separator);
    }
    return bytes;
}

}  // namespace zerizo::course
