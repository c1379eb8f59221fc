// The value of a line, on arbitrary lines: the text read lies behind the
// first "=" and holds at most 100 characters, the value is in the 48-bit
// range and 0 when that text holds no digit. And on value lines built from
// the input, as the generator writes them: the number text of any double
// in the range reads back as that number, and an answer 4.9 % off it is
// accepted while one 5.1 % off is not.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "checker/judgement.h"
#include "checker/line_value.h"
#include "generator/output/number_text.h"
#include "tests/fuzz/property.h"
#include "tests/fuzz/real48_range.h"

using zerizo::fuzz::require;
namespace checker = zerizo::checker;

namespace {

void check_any_line(std::string_view line)
{
    const std::string_view text = checker::value_text(line);
    const std::size_t equals = line.find('=');
    const std::size_t start = equals == std::string_view::npos ? 0 : equals + 1;
    require(text.data() == line.data() + start, "the text read starts behind the first =");
    require(text.size() == std::min(line.size() - start, checker::max_value_text_length),
            "the text read holds at most 100 characters");

    const checker::Real48 value = checker::value_of_line(line);
    require(zerizo::fuzz::within_real48_range(value), "the value lies within the 48-bit range");
    if (text.find_first_of("0123456789") == std::string_view::npos)
        require(value.is_zero(), "a text without digits reads as 0");
    require(checker::is_accepted(value, value), "an answer equal to the reference is accepted");
}

// A value line " <label>=<number text> <unit>" of the generator, with the
// double, the label and the unit taken from the input.
void check_value_line(const std::uint8_t* data, std::size_t size)
{
    double number = 0;
    std::memcpy(&number, data, sizeof number);
    // Answers 5.1 % off must stay inside the range, too.
    if (!std::isfinite(number) || std::fabs(number) < 1e-37 || std::fabs(number) > 1e38)
        return;
    std::string rest(reinterpret_cast<const char*>(data) + sizeof number, size - sizeof number);
    const std::size_t cut = rest.size() / 2;
    std::string label = rest.substr(0, cut);
    std::erase(label, '=');
    const std::string unit = rest.substr(cut);
    const std::string number_text = zerizo::format_number(number);
    const std::string reference = " " + label + "=" + number_text + " " + unit;

    const checker::Real48 read = checker::value_of_line(reference);
    const double written = std::strtod(number_text.c_str(), nullptr);
    require(zerizo::fuzz::reads_as(read, written), "the generator's number text reads back");

    const double offsets[] = {0.049, -0.049, 0.051, -0.051};
    const double offset = offsets[data[0] % 4];
    char answer[64];
    std::snprintf(answer, sizeof answer, " %s=%.11E %s", label.substr(0, 20).c_str(),
                  written * (1 + offset), "A");
    const bool accepted = checker::is_accepted(checker::value_of_line(answer), read);
    require(accepted == (std::fabs(offset) < 0.05),
            "answers within 5 % are accepted, others are not");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    check_any_line(std::string_view(reinterpret_cast<const char*>(data), size));
    if (size >= sizeof(double))
        check_value_line(data, size);
    return 0;
}
