/*
 * Reads the generator's files back into facts and cuts a collection into the single data files it
 * was built from. read_report makes one forward pass over the lines, and frame_made and
 * collection_blocks both build on it: one judges the result lines it returns, the other checks
 * each block it has cut out. No state is kept between calls. The facts own copies of their lines,
 * while line_label returns a view into the caller's text, which must outlive it.
 */
#include "generator/output/report_reading.h"

#include "common/file_facts.h"
#include "common/text_lines.h"
#include "generator/output/assignment_frame.h"
#include "generator/output/data_file.h"

namespace zerizo {

namespace {

std::string_view without_trailing_blanks(std::string_view line)
{
    const std::size_t last = line.find_last_not_of(" \t");
    return last == std::string_view::npos ? std::string_view() : line.substr(0, last + 1);
}

// The text must equal the decimal number exactly: a leading blank or zero gives no variant.
std::optional<Variant> variant_of(std::string_view number)
{
    for (const Variant v :
         {Variant::total_current, Variant::largest_density, Variant::smallest_density})
        if (number == std::to_string(variant_number(v)))
            return v;
    return std::nullopt;
}

}  // namespace

bool is_marker_line(std::string_view line)
{
    return line.find(section_marker) != std::string_view::npos;
}

std::string_view line_label(std::string_view line)
{
    // Without "=" the position is npos, and substr then takes the whole line.
    const std::size_t equals = line.find('=');
    std::string_view label = line.substr(0, equals);
    const std::size_t first = label.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    label.remove_prefix(first);
    return without_trailing_blanks(label);
}

std::optional<ReportFacts> read_report(std::string_view text)
{
    LineReader lines(text);
    ReportFacts facts;
    std::string_view previous;
    bool found_inputs = false;
    while (!lines.at_end()) {
        const std::string_view line = without_trailing_blanks(lines.read_line());
        // A later variant line replaces an earlier one, and an unreadable later one sets the
        // variant back to none.
        if (line.substr(0, variant_line_head.size()) == variant_line_head)
            facts.variant = variant_of(line.substr(variant_line_head.size()));
        // The rule counts only directly below its heading. A later pair starts the inputs afresh,
        // so lines quoted in the template text above are dropped.
        if (line == inputs_rule && previous == inputs_heading) {
            facts.inputs.clear();
            for (int i = 0; i < 5 && !lines.at_end(); ++i)
                facts.inputs.emplace_back(without_trailing_blanks(lines.read_line()));
            found_inputs = facts.inputs.size() == 5;
            // Forgets the heading, which would otherwise still be in `previous` and make a rule
            // line right after the inputs start them again.
            previous = {};
            continue;
        }
        // Marker lines ahead of the inputs are passed over.
        if (found_inputs && is_marker_line(line)) {
            facts.has_results_block = true;
            while (!lines.at_end()) {
                const std::string_view inner = lines.read_line();
                if (is_marker_line(inner)) {
                    facts.results_block_closed = true;
                    break;
                }
                facts.results.emplace_back(inner);
            }
            break;
        }
        previous = line;
    }
    if (!found_inputs)
        return std::nullopt;
    return facts;
}

bool is_number_text(std::string_view field)
{
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // The length is tested first, so the fixed indexes below stay in range. In " 7.056E+0002" the
    // point is at 2, "E" at 6 and the sign at 7.
    if (field.size() != 12 || (field[0] != ' ' && field[0] != '-') || !digit(field[1]) ||
        field[2] != '.' || field[6] != 'E' || (field[7] != '+' && field[7] != '-'))
        return false;
    for (const std::size_t i : {3, 4, 5, 8, 9, 10, 11})
        if (!digit(field[i]))
            return false;
    return true;
}

namespace {

// A result line as the data file has it: " label=NUMBER unit".
bool data_file_line(std::string_view line)
{
    const std::size_t equals = line.find('=');
    if (line.empty() || line[0] != ' ' || equals == std::string_view::npos ||
        line_label(line).empty())
        return false;
    const std::string_view rest = line.substr(equals + 1);
    return rest.size() >= 12 && is_number_text(rest.substr(0, 12)) &&
           (rest.size() == 12 || rest[12] == ' ');
}

}  // namespace

FrameMade frame_made(std::string_view text)
{
    LineReader lines(text);
    std::string_view first;
    while (!lines.at_end() && first.empty())
        first = without_trailing_blanks(lines.read_line());
    if (first.substr(0, variant_line_head.size()) != variant_line_head)
        return FrameMade::text_report;
    const std::optional<ReportFacts> facts = read_report(text);
    // A block that is missing, unclosed or empty is enough for a protocol, as is a single line of
    // another shape below.
    if (!facts || !facts->results_block_closed || facts->results.empty())
        return FrameMade::protocol;
    for (const std::string& line : facts->results)
        if (!data_file_line(line))
            return FrameMade::protocol;
    return FrameMade::data_file;
}

std::vector<std::string> collection_blocks(std::string_view collection)
{
    std::vector<std::string> blocks;
    // With the line end included, a closing line cut off before it does not complete a block.
    const std::string close = std::string(results_block_line) + std::string(line_end);
    std::size_t at = collection.find(variant_line_head);
    while (at != std::string_view::npos) {
        const std::size_t open = collection.find(close, at);
        const std::size_t end =
            open == std::string_view::npos ? open : collection.find(close, open + 1);
        if (end == std::string_view::npos)
            break;
        const std::string_view block = collection.substr(at, end + close.size() - at);
        const std::optional<ReportFacts> facts = read_report(block);
        // The number of leading empty lines depends on the variant, so a block without a readable
        // one is left out.
        if (facts && facts->variant) {
            std::string whole;
            for (int i = leading_empty_lines(*facts->variant, OpenMode::create); i > 0; --i)
                whole += line_end;
            whole += block;
            blocks.push_back(std::move(whole));
        }
        // Searching on from the closing line skips any variant text inside the block just handled.
        at = collection.find(variant_line_head, end);
    }
    return blocks;
}

}  // namespace zerizo
