// Opening and closing an output file of the generator, each tested at once.
//
// A failure is the stop with the code of that failure at the given place;
// the caller hands it up and touches nothing more.
#ifndef ZERIZO_GENERATOR_OUTPUT_OUTPUT_FILE_H
#define ZERIZO_GENERATOR_OUTPUT_OUTPUT_FILE_H

#include <string>

#include "common/output_file.h"
#include "common/stop.h"
#include "generator/output/open_mode.h"

namespace zerizo {

// Opens `name` for writing, creating it or emptying an existing file.
[[nodiscard]] Outcome open_create(OutputFile& file, const std::string& name, Place place);

// Opens an existing file for reading and writing without emptying it, takes
// an exclusive lock on it, cuts it at the first byte 26 among its last 128
// bytes and writes behind its end; a file that does not exist is created
// and locked the same way. The lock lasts until the file is closed, so that
// runs that share the file (a class of students with one prefix 3) add
// their blocks one after the other and never over each other; a run that
// finds the lock taken waits for it. Where the file system keeps no locks,
// the file is used without one.
//
// An existing file that cannot be opened stops the run with the code of
// that failure and stays as it was: creating it anew would empty the
// collection of earlier runs. For the same reason a file that another run
// creates at the same moment is never emptied.
[[nodiscard]] Outcome open_append_or_create(OutputFile& file, const std::string& name,
                                            Place place);

[[nodiscard]] Outcome open_output(OutputFile& file, const std::string& name, OpenMode mode,
                                  Place place);

}  // namespace zerizo

#endif
