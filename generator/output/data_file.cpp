/*
 * Builds the solution in memory: empty lines, the shared head, one value line per result of the
 * variant, then the closing line.
 */
#include "generator/output/data_file.h"

#include "generator/output/assignment_frame.h"
#include "generator/output/line_kinds.h"
#include "generator/output/quantity_lines.h"

namespace zerizo {

int leading_empty_lines(Variant variant, OpenMode mode)
{
    // The whole || expression is the condition: creating variant 1 or 3 gives 2, every other case
    // 1.
    return mode == OpenMode::append_or_create || variant == Variant::largest_density ? 1 : 2;
}

std::string data_file_bytes(const Assignment& a, OpenMode mode)
{
    std::string data;
    data.reserve(2048);
    for (int i = leading_empty_lines(a.variant, mode); i > 0; --i)
        write_text_line(data, "");
    write_assignment_head(data, a);
    for (const QuantityLine& result : result_lines(a.variant))
        write_value_line(data, result.label, a.*result.field, result.unit);
    write_results_end(data);
    return data;
}

}  // namespace zerizo
