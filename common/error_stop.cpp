/*
 * Formats the stop message and ends the process, after flushing stdio so that earlier output comes
 * before the unbuffered message.
 */
#include "common/error_stop.h"

#include <cstdio>

#include "common/platform.h"

#include "common/stop_message.h"

namespace zerizo {

std::string error_message(int code, Place place)
{
    char text[64];
    // The mask keeps the number to three digits, and the same mask on the exit code makes both
    // agree: 2 prints as 002, and 258 would too. With four-digit addresses the line takes 33
    // characters.
    std::snprintf(text, sizeof text, "Runtime error %03d at %04X:%04X.\r\n",
                  code & 0xFF, static_cast<unsigned>(place.segment),
                  static_cast<unsigned>(place.offset));
    return text;
}

void error_stop(int code, Place place)
{
    // Pending console text first, then the message itself, unbuffered.
    std::fflush(nullptr);
    platform::write_standard_output(error_message(code, place));
    platform::end_process(code & 0xFF);
}

void error_stop(const Stop& stop)
{
    std::fflush(nullptr);
    platform::write_standard_output(error_message(stop.code, stop.place));
    platform::write_standard_error(stop_explanation(stop));
    platform::end_process(stop.code & 0xFF);
}

}  // namespace zerizo
