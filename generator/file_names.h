// The seven file names of a run: a prefix and the file's own name. A prefix
// is joined unchanged (no separator is added), so a directory prefix ends
// with "/"; an empty prefix means the current directory.
#ifndef ZERIZO_GENERATOR_FILE_NAMES_H
#define ZERIZO_GENERATOR_FILE_NAMES_H

#include <string>

#include "generator/variant.h"

namespace zerizo {

struct FileNames {
    std::string template_text;  // prefix 2: zerizo_1.txt, _2.txt or _3.txt
    std::string sheet;          // prefix 2: zerizo_s.txt
    std::string sheet_log;      // prefix 3: zerizo_z.txt, grows
    std::string sheet_copy;     // prefix 4: zerizo_st.txt
    std::string solution;       // prefix 2: zerizo_u.dat
    std::string solution_log;   // prefix 3: zerizo_v.dat, grows
    std::string solution_copy;  // prefix 4: zerizo_uc.dat
};

FileNames build_file_names(Variant variant, const std::string& prefix_2,
                           const std::string& prefix_3, const std::string& prefix_4);

}  // namespace zerizo

#endif
