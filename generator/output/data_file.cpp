#include "generator/output/data_file.h"

#include "generator/float_faults.h"
#include "generator/output/assignment_frame.h"
#include "generator/output/line_kinds.h"
#include "generator/output/quantity_lines.h"

namespace zerizo {

int leading_empty_lines(int variant, OpenMode mode)
{
    return mode == OpenMode::append_or_create || variant == 2 ? 1 : 2;
}

void write_data_file(const Assignment& a, const std::string& path, OpenMode mode)
{
    OutputFile data{{}, {}, place::data_open, place::data_write, place::data_close};
    open_output(data, path, mode);

    for (int i = leading_empty_lines(a.variant, mode); i > 0; --i)
        write_text_line(data, "");
    write_assignment_head(data, a);
    for (const QuantityLine& result : result_lines(a.variant)) {
        const double value = result.value(a);
        // Some numbers are formed here (variant 1); a fault in them stops
        // the run before a wrong number reaches the file.
        stop_on_float_fault(place::data_values);
        write_value_line(data, result.label, value, result.unit);
    }
    write_results_end(data);

    close_file(data);
}

}  // namespace zerizo
