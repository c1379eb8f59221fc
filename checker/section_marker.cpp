/*
 * Searches for the marker as a substring, so longer runs of plus signs match too.
 */
#include "checker/section_marker.h"

namespace zerizo::checker {

bool has_section_marker(std::string_view line)
{
    return line.find(section_marker) != std::string_view::npos;
}

}  // namespace zerizo::checker
