// The text report: the assignment sheet. The template of the variant, then
// the frame with the inputs and one empty answer field per result. It never
// shows a computed result.
#ifndef ZERIZO_GENERATOR_OUTPUT_TEXT_REPORT_H
#define ZERIZO_GENERATOR_OUTPUT_TEXT_REPORT_H

#include <string>
#include <string_view>

#include "generator/assignment.h"

namespace zerizo {

// The bytes of the report: every line of `template_text` by the reading
// rule (common/text_lines.h), each with CR LF, then an empty line and the
// frame with the empty answer fields. The same in all three reports.
std::string text_report_bytes(const Assignment& a, std::string_view template_text);

}  // namespace zerizo

#endif
