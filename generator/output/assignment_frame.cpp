#include "generator/output/assignment_frame.h"

#include "generator/output/line_kinds.h"
#include "generator/output/quantity_lines.h"

namespace zerizo {

void write_assignment_head(OutputFile& file, const Assignment& a)
{
    write_counted_line(file, "Zadani cislo :", static_cast<unsigned>(a.variant));
    write_text_line(file, "Vstupni hodnoty:");
    write_text_line(file, "****************************");
    for (const QuantityLine& line : input_lines(a.variant))
        write_value_line(file, line.label, line.value(a), line.unit);
    write_text_line(file, "");
    write_text_line(file, "Vystupni hodnoty:");
    write_text_line(file, results_block_line);
}

void write_results_end(OutputFile& file)
{
    write_text_line(file, results_block_line);
}

}  // namespace zerizo
