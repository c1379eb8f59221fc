/*
 * Formats a double through std::to_chars, which ignores the locale and adds no terminating zero.
 */
#include <charconv>

#include "common/platform.h"

namespace zerizo::platform {

char* scientific_text(double value, int precision, char* text, std::size_t size)
{
    return std::to_chars(text, text + size, value, std::chars_format::scientific, precision).ptr;
}

}  // namespace zerizo::platform
