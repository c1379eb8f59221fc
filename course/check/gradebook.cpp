#include "course/check/gradebook.h"

#include <algorithm>
#include <cstdio>

#include "course/base/csv.h"
#include "course/base/text_encoding.h"
#include "generator/output/quantity_lines.h"

namespace zerizo::course {

namespace {

const std::vector<std::string> fixed_columns = {"id",       "name",    "key",    "variant",
                                                "accepted", "results", "percent", "status"};

std::string percent_text(const GradeRow& row, bool excel)
{
    if (row.results == 0)
        return {};
    char text[32];
    std::snprintf(text, sizeof text, "%.1f",
                  100.0 * static_cast<double>(row.accepted) / static_cast<double>(row.results));
    std::string out = text;
    if (excel)
        std::replace(out.begin(), out.end(), '.', ',');
    return out;
}

std::size_t number_or_zero(const std::string& text)
{
    try {
        return text.empty() ? 0 : static_cast<std::size_t>(std::stoul(text));
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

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

std::string gradebook_bytes(const std::vector<GradeRow>& rows, bool excel)
{
    const char separator = excel ? ';' : ',';
    std::vector<std::string> header = fixed_columns;
    header.insert(header.end(), result_columns().begin(), result_columns().end());
    std::string bytes = excel ? "\xEF\xBB\xBF" : "";
    bytes += csv_line(header, separator);
    for (const GradeRow& row : rows) {
        std::vector<std::string> cells = {row.id,
                                          row.name,
                                          row.key,
                                          row.variant == 0 ? "" : std::to_string(row.variant),
                                          row.results == 0 ? "" : std::to_string(row.accepted),
                                          row.results == 0 ? "" : std::to_string(row.results),
                                          percent_text(row, excel),
                                          row.status};
        for (const std::string& label : result_columns()) {
            const auto mark = row.marks.find(label);
            cells.push_back(mark == row.marks.end() ? "" : mark->second);
        }
        bytes += csv_line(cells, separator);
    }
    return bytes;
}

std::vector<GradeRow> read_gradebook(std::string_view bytes)
{
    const std::string_view text = without_utf8_mark(bytes);
    const std::vector<CsvRecord> records = parse_csv(text, csv_separator(text));
    std::vector<GradeRow> rows;
    if (records.empty())
        return rows;
    const std::vector<std::string>& header = records[0].fields;
    for (std::size_t r = 1; r < records.size(); ++r) {
        std::map<std::string, std::string> cell;
        for (std::size_t i = 0; i < header.size() && i < records[r].fields.size(); ++i)
            cell[csv_value(header[i])] = csv_value(records[r].fields[i]);
        GradeRow row;
        row.id = cell["id"];
        row.name = cell["name"];
        row.key = cell["key"];
        row.variant = static_cast<unsigned>(number_or_zero(cell["variant"]));
        row.accepted = number_or_zero(cell["accepted"]);
        row.results = number_or_zero(cell["results"]);
        row.status = cell["status"];
        for (const std::string& label : result_columns())
            if (!cell[label].empty())
                row.marks[label] = cell[label];
        if (!row.id.empty())
            rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace zerizo::course
