#include "common/error_stop.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace zerizo {

std::string error_message(int code, Place place)
{
    char text[64];
    std::snprintf(text, sizeof text, "Runtime error %03d at %04X:%04X.\r\n",
                  code & 0xFF, static_cast<unsigned>(place.segment),
                  static_cast<unsigned>(place.offset));
    return text;
}

void error_stop(int code, Place place)
{
    // Pending console text first, then the message itself, unbuffered.
    std::fflush(nullptr);
    const std::string message = error_message(code, place);
    const char* p = message.data();
    std::size_t left = message.size();
    while (left > 0) {
        const ssize_t n = ::write(STDOUT_FILENO, p, left);
        if (n <= 0)
            break;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    ::_exit(code & 0xFF);
}

}  // namespace zerizo
