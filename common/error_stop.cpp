#include "common/error_stop.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "common/stop_message.h"

namespace zerizo {

std::string error_message(int code, Place place)
{
    char text[64];
    std::snprintf(text, sizeof text, "Runtime error %03d at %04X:%04X.\r\n",
                  code & 0xFF, static_cast<unsigned>(place.segment),
                  static_cast<unsigned>(place.offset));
    return text;
}

namespace {

// Writes the whole text unbuffered, as far as the descriptor takes it.
void write_whole(int fd, const std::string& text)
{
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n <= 0)
            break;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
}

}  // namespace

void error_stop(int code, Place place)
{
    // Pending console text first, then the message itself.
    std::fflush(nullptr);
    write_whole(STDOUT_FILENO, error_message(code, place));
    ::_exit(code & 0xFF);
}

void error_stop(const Stop& stop)
{
    std::fflush(nullptr);
    write_whole(STDOUT_FILENO, error_message(stop.code, stop.place));
    write_whole(STDERR_FILENO, stop_explanation(stop));
    ::_exit(stop.code & 0xFF);
}

}  // namespace zerizo
