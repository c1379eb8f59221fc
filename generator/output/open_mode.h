// The two ways in which the generator opens an output file.
#ifndef ZERIZO_GENERATOR_OUTPUT_OPEN_MODE_H
#define ZERIZO_GENERATOR_OUTPUT_OPEN_MODE_H

namespace zerizo {

enum class OpenMode {
    create,            // created anew; an existing file is emptied
    append_or_create,  // written behind the end of an existing file, else created
};

}  // namespace zerizo

#endif
