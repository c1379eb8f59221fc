// The text report: the assignment sheet. The template of the variant, then
// the frame with the inputs and one empty answer field per result. It never
// shows a computed result.
#ifndef ZERIZO_GENERATOR_OUTPUT_TEXT_REPORT_H
#define ZERIZO_GENERATOR_OUTPUT_TEXT_REPORT_H

#include <string>

#include "generator/assignment.h"
#include "generator/output/output_file.h"

namespace zerizo {

// Opens the template first and reads its first bytes (a missing or
// unreadable one stops the run before the report is touched), then the
// report in `mode`, copies the template line by line by the reading rule,
// writes the frame and closes both files.
void write_text_report(const Assignment& a, const std::string& template_path,
                       const std::string& report_path, OpenMode mode);

}  // namespace zerizo

#endif
