/*
 * Builds the seven paths of a run by putting one of three prefixes directly in front of each fixed
 * name.
 */
#include "generator/file_names.h"

#include "common/file_facts.h"

namespace zerizo {

FileNames build_file_names(Variant variant, const std::string& prefix_2,
                           const std::string& prefix_3, const std::string& prefix_4)
{
    const auto join = [](const std::string& prefix, std::string_view name) {
        return prefix + std::string(name);
    };
    FileNames names;
    // Variant numbers start at 1 and the array at 0, so variant 1 takes templates[0] and variant 3
    // takes templates[2].
    names.template_text = join(prefix_2, file_name::templates[variant_number(variant) - 1]);
    names.sheet = join(prefix_2, file_name::sheet);
    names.sheet_log = join(prefix_3, file_name::sheet_log);
    names.sheet_copy = join(prefix_4, file_name::sheet_copy);
    names.solution = join(prefix_2, file_name::solution);
    names.solution_log = join(prefix_3, file_name::solution_log);
    names.solution_copy = join(prefix_4, file_name::solution_copy);
    return names;
}

}  // namespace zerizo
