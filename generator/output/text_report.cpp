#include "generator/output/text_report.h"

#include "common/error_stop.h"
#include "common/io_error_code.h"
#include "common/text_input.h"
#include "generator/output/assignment_frame.h"
#include "generator/output/line_kinds.h"
#include "generator/output/quantity_lines.h"

namespace zerizo {

namespace {

void check_template(int err, const std::string& path, Place place)
{
    if (err != 0)
        error_stop(io_error_code(err, path), place);
}

}  // namespace

void write_text_report(const Assignment& a, const std::string& template_path,
                       const std::string& report_path, OpenMode mode)
{
    TextInput text;
    check_template(text.open(template_path), template_path, place::template_open);
    // The first look reads the template's first bytes: a template that
    // opens but cannot be read (a directory of that name) stops the run
    // here, before the report is emptied or added to.
    text.at_end();
    check_template(text.status(), template_path, place::template_read);

    OutputFile report{{}, {}, place::report_open, place::report_write, place::report_close};
    open_output(report, report_path, mode);

    std::string line;
    while (!text.at_end()) {
        text.read_line(line);
        check_template(text.status(), template_path, place::template_read);
        write_text_line(report, line);
    }
    check_template(text.status(), template_path, place::template_read);

    write_text_line(report, "");
    write_assignment_head(report, a);
    for (const QuantityLine& result : result_lines(a.variant))
        write_blank_line(report, result.label, result.unit);
    write_results_end(report);

    close_file(report);
    check_template(text.close(), template_path, place::template_close);
}

}  // namespace zerizo
