/*
 * Puts a report or a data file on disk as a chain of file operations. Each result passes through
 * check_io or open_output with its own place, so the first stop ends the writer and tells which
 * step failed. The bytes are built whole in memory and go out in one write_all.
 */
#include "generator/output/file_writers.h"

#include "common/input_file.h"
#include "common/output_file.h"
#include "generator/output/data_file.h"
#include "generator/output/output_file.h"
#include "generator/output/text_report.h"

namespace zerizo {

Outcome write_text_report(const Assignment& a, const std::string& template_path,
                          const std::string& report_path, OpenMode mode)
{
    InputFile source;
    if (Outcome stop = check_io(source.open(template_path), template_path, place::template_open))
        return stop;
    std::string template_text;
    if (Outcome stop =
            check_io(source.read_text(template_text), template_path, place::template_read))
        return stop;

    OutputFile report;
    if (Outcome stop = open_output(report, report_path, mode, place::report_open))
        return stop;
    if (Outcome stop = check_io(report.write_all(text_report_bytes(a, template_text)),
                                report_path, place::report_write))
        return stop;
    if (Outcome stop = check_io(report.close(), report_path, place::report_close))
        return stop;
    // The report is already written and closed here, so a stop from this close still leaves the
    // whole report on disk.
    return check_io(source.close(), template_path, place::template_close);
}

Outcome write_data_file(const Assignment& a, const std::string& path, OpenMode mode)
{
    OutputFile data;
    if (Outcome stop = open_output(data, path, mode, place::data_open))
        return stop;
    // The mode is needed again here because it also sets the number of empty lines before the
    // block.
    if (Outcome stop = check_io(data.write_all(data_file_bytes(a, mode)), path, place::data_write))
        return stop;
    return check_io(data.close(), path, place::data_close);
}

}  // namespace zerizo
