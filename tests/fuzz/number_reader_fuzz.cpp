// The number reader on arbitrary texts: a failed reading names a position
// from 1 to the length + 1 and gives 0; a successful one lies in the range
// of the 48-bit real and is the value that the C library reads from the
// whole text, rounded to 40 bits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "checker/number_reader.h"
#include "tests/fuzz/property.h"
#include "tests/fuzz/real48_range.h"

using zerizo::fuzz::require;

namespace {

// True when the part in front of the exponent letter holds a digit; "."
// and "-." alone read as 0, which the C library does not accept.
bool has_mantissa_digit(std::string_view text)
{
    const std::string_view mantissa = text.substr(0, text.find_first_of("eE"));
    return mantissa.find_first_of("0123456789") != std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const zerizo::checker::NumberReading reading = zerizo::checker::read_number(text);
    if (reading.error_position != 0) {
        require(reading.error_position >= 1 && reading.error_position <= size + 1,
                "the error position lies within 1 and the length + 1");
        require(reading.value.is_zero(), "a failed reading gives 0");
        return 0;
    }
    require(zerizo::fuzz::within_real48_range(reading.value),
            "a number read lies within the 48-bit range");
    if (!has_mantissa_digit(text)) {
        require(reading.value.is_zero(), "a number without digits is 0");
        return 0;
    }
    const std::string copy(text);
    char* end = nullptr;
    const double exact = std::strtod(copy.c_str(), &end);
    require(end == copy.c_str() + copy.size(), "the C library reads the whole text, too");
    require(zerizo::fuzz::reads_as(reading.value, exact),
            "the number is the text's value rounded to 40 bits");
    return 0;
}
