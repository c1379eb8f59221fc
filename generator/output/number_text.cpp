#include "generator/output/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "common/file_facts.h"
#include "common/platform.h"

namespace zerizo {

std::string format_number(double value)
{
    const char sign = std::signbit(value) ? '-' : ' ';
    const double magnitude = std::fabs(value);
    int digits = 0;  // the four significant digits as a whole number
    int exponent = 0;
    if (!std::isfinite(magnitude)) {
        // Never reached: the computation stops at an overflow or an invalid
        // operation before anything is written. Keep the width all the same.
        digits = 9999;
        exponent = 9999;
    } else if (magnitude != 0) {
        // Exact on every platform and in every locale: 18 significant
        // digits rounded to nearest from the exact binary value, as
        // d.ddddddddddddddddde+XX (two or more exponent digits, sign always
        // written).
        char text[40];
        const char* const end = platform::scientific_text(magnitude, 17, text, sizeof text);
        digits = (text[0] - '0') * 1000 + (text[2] - '0') * 100 + (text[3] - '0') * 10 +
                 (text[4] - '0');
        // text[19] is 'e', text[20] the exponent's sign.
        std::from_chars(text + 21, end, exponent);
        if (text[20] == '-')
            exponent = -exponent;
        if (text[5] >= '5')
            ++digits;
        if (digits == 10000) {
            digits = 1000;
            ++exponent;
        }
    }
    // sign, d, ".", ddd, "E", exponent sign, four exponent digits
    const int e = std::abs(exponent);
    const char text[] = {sign,
                         static_cast<char>('0' + digits / 1000),
                         '.',
                         static_cast<char>('0' + digits / 100 % 10),
                         static_cast<char>('0' + digits / 10 % 10),
                         static_cast<char>('0' + digits % 10),
                         'E',
                         exponent < 0 ? '-' : '+',
                         static_cast<char>('0' + e / 1000 % 10),
                         static_cast<char>('0' + e / 100 % 10),
                         static_cast<char>('0' + e / 10 % 10),
                         static_cast<char>('0' + e % 10)};
    static_assert(sizeof text == number_text_width);
    return std::string(text, sizeof text);
}

}  // namespace zerizo
