/*
 * Appends the lines that stand before and after the results to a byte string; the caller adds its
 * own result lines between the two calls.
 */
#include "generator/output/assignment_frame.h"

#include "common/file_facts.h"
#include "generator/output/line_kinds.h"
#include "generator/output/quantity_lines.h"

namespace zerizo {

void write_assignment_head(std::string& file, const Assignment& a)
{
    write_counted_line(file, variant_line_head, variant_number(a.variant));
    write_text_line(file, inputs_heading);
    write_text_line(file, inputs_rule);
    // The table pairs each label and unit with a member pointer, so the variant alone decides
    // which fields are read.
    for (const QuantityLine& line : input_lines(a.variant))
        write_value_line(file, line.label, a.*line.field, line.unit);
    write_text_line(file, "");
    write_text_line(file, results_heading);
    write_text_line(file, results_block_line);
}

void write_results_end(std::string& file)
{
    write_text_line(file, results_block_line);
}

}  // namespace zerizo
