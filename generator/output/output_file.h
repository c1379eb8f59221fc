// An output file of the generator and the ways of opening and closing it.
//
// Every operation is tested right after it is made; the first failure ends
// the program through the error stop with the code of that failure.
#ifndef ZERIZO_GENERATOR_OUTPUT_OUTPUT_FILE_H
#define ZERIZO_GENERATOR_OUTPUT_OUTPUT_FILE_H

#include <string>

#include "common/places.h"
#include "common/text_output.h"

namespace zerizo {

enum class OpenMode {
    create,            // created anew; an existing file is emptied
    append_or_create,  // written behind the end of an existing file, else created
};

struct OutputFile {
    TextOutput text;
    std::string name;
    Place open_place;
    Place write_place;
    Place close_place;
};

// Opens `name` for writing, creating it or emptying an existing file.
void open_create(OutputFile& file, const std::string& name);

// Opens an existing file for reading and writing without emptying it, cuts
// it at the first byte 26 among its last 128 bytes and writes behind its
// end. Only a file that does not exist is created. An existing file that
// cannot be opened stops the run with the code of that failure and stays
// as it was: creating it would empty the collection of earlier runs.
void open_append_or_create(OutputFile& file, const std::string& name);

void open_output(OutputFile& file, const std::string& name, OpenMode mode);

// Closes the file; a failure stops the run.
void close_file(OutputFile& file);

// Stops the run when `err` reports a failure of an operation on `file`.
void check_output(const OutputFile& file, int err, Place place);

}  // namespace zerizo

#endif
