#include "generator/file_names.h"

namespace zerizo {

FileNames build_file_names(int variant, const std::string& prefix_2, const std::string& prefix_3,
                           const std::string& prefix_4)
{
    const std::string stem = "zerizo";
    FileNames names;
    names.template_text = prefix_2 + stem + "_" + std::to_string(variant) + ".txt";
    names.sheet = prefix_2 + stem + "_s.txt";
    names.sheet_log = prefix_3 + stem + "_z.txt";
    names.sheet_copy = prefix_4 + stem + "_st.txt";
    names.solution = prefix_2 + stem + "_u.dat";
    names.solution_log = prefix_3 + stem + "_v.dat";
    names.solution_copy = prefix_4 + stem + "_uc.dat";
    return names;
}

}  // namespace zerizo
