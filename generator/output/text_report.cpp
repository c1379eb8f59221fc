/*
 * Builds the whole sheet in memory and returns it as one string. Only labels and units of the
 * results are passed on here, never their values.
 */
#include "generator/output/text_report.h"

#include "common/text_lines.h"
#include "generator/output/assignment_frame.h"
#include "generator/output/line_kinds.h"
#include "generator/output/quantity_lines.h"

namespace zerizo {

std::string text_report_bytes(const Assignment& a, std::string_view template_text)
{
    std::string report;
    // 2048 bytes are set aside for the frame; a longer one only makes the string grow.
    report.reserve(template_text.size() + 2048);
    LineReader lines(template_text);
    while (!lines.at_end())
        write_text_line(report, lines.read_line());
    write_text_line(report, "");
    write_assignment_head(report, a);
    for (const QuantityLine& result : result_lines(a.variant))
        write_blank_line(report, result.label, result.unit);
    write_results_end(report);
    return report;
}

}  // namespace zerizo
