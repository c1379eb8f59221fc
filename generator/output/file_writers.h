// The six files of a run on disk: the bytes of a report or a data file,
// written by one call, with every file operation tested right after it.
//
// Each writer opens its file, writes it whole and closes it; nothing stays
// open from one writer to the next. A failure gives the stop of that
// operation: what was written before it stays as it is.
#ifndef ZERIZO_GENERATOR_OUTPUT_FILE_WRITERS_H
#define ZERIZO_GENERATOR_OUTPUT_FILE_WRITERS_H

#include <string>

#include "common/stop.h"
#include "generator/assignment.h"
#include "generator/output/open_mode.h"

namespace zerizo {

// Opens and reads the template first (a missing or unreadable one stops the
// run before the report is touched), then opens the report in `mode`,
// writes the report's bytes and closes the report and the template.
[[nodiscard]] Outcome write_text_report(const Assignment& a, const std::string& template_path,
                                        const std::string& report_path, OpenMode mode);

// Opens the data file in `mode`, writes the bytes of the solution and
// closes it.
[[nodiscard]] Outcome write_data_file(const Assignment& a, const std::string& path,
                                      OpenMode mode);

}  // namespace zerizo

#endif
