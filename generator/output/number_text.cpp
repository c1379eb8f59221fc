#include "generator/output/number_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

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
        // "%.17e" is exact in glibc: 18 significant digits rounded to
        // nearest from the exact value, as d.ddddddddddddddddde+XXX.
        char text[40];
        std::snprintf(text, sizeof text, "%.17e", magnitude);
        digits = (text[0] - '0') * 1000 + (text[2] - '0') * 100 + (text[3] - '0') * 10 +
                 (text[4] - '0');
        exponent = std::atoi(text + 20);
        if (text[5] >= '5')
            ++digits;
        if (digits == 10000) {
            digits = 1000;
            ++exponent;
        }
    }
    char out[32];
    std::snprintf(out, sizeof out, "%c%d.%03dE%c%04d", sign, digits / 1000, digits % 1000,
                  exponent < 0 ? '-' : '+', std::abs(exponent));
    return std::string(out, number_text_width);
}

}  // namespace zerizo
