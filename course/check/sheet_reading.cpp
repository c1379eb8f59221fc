/*
 * Walks the text once, line by line, carrying the line before so that a head is recognised only as
 * two adjacent lines. A later head overwrites the inputs of an earlier one until a marker line
 * ends the search. The key is then built from the inputs found here.
 */
#include "course/check/sheet_reading.h"

#include "common/file_facts.h"
#include "common/text_lines.h"

namespace zerizo::course {

namespace {

std::string_view without_trailing_blanks(std::string_view line)
{
    const std::size_t last = line.find_last_not_of(" \t");
    return last == std::string_view::npos ? std::string_view() : line.substr(0, last + 1);
}

bool has_marker(std::string_view line)
{
    return line.find(section_marker) != std::string_view::npos;
}

}  // namespace

std::optional<SheetFacts> read_sheet_facts(std::string_view text)
{
    LineReader lines(text);
    SheetFacts facts;
    constexpr std::string_view variant_line = "Zadani cislo :";
    // The last head before the results block counts: the template text
    // above it may quote such lines.
    std::string_view previous;
    bool found_inputs = false;
    while (!lines.at_end()) {
        const std::string_view line = without_trailing_blanks(lines.read_line());
        if (line.substr(0, variant_line.size()) == variant_line) {
            const std::string_view number = line.substr(variant_line.size());
            // The whole rest of the line must be the digit: "12" or " 1" gives 0.
            facts.variant = number == "1" ? 1 : number == "2" ? 2 : number == "3" ? 3 : 0;
        }
        if (line == "****************************" && previous == "Vstupni hodnoty:") {
            facts.inputs.clear();
            for (int i = 0; i < 5 && !lines.at_end(); ++i)
                facts.inputs.emplace_back(without_trailing_blanks(lines.read_line()));
            // A later head cut short by the end of the text resets this, so the earlier complete
            // one no longer counts.
            found_inputs = facts.inputs.size() == 5;
            previous = {};
            continue;
        }
        // A marker ahead of the inputs is passed over.
        if (found_inputs && has_marker(line)) {
            facts.has_results_block = true;
            while (!lines.at_end()) {
                if (has_marker(lines.read_line())) {
                    facts.results_block_closed = true;
                    break;
                }
                // Blank lines count too; without a closing marker, so does everything to the end.
                ++facts.result_lines;
            }
            break;
        }
        previous = line;
    }
    if (!found_inputs)
        return std::nullopt;
    return facts;
}

std::string inputs_key(const std::vector<std::string>& inputs)
{
    std::string key;
    // The line end keeps boundaries apart: "ab", "c" and "a", "bc" give different keys.
    for (const std::string& line : inputs)
        key += line + "\n";
    return key;
}

}  // namespace zerizo::course
