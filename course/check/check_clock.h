// The one clock of the times that course check records: UTC, written
// "YYYY-MM-DD HH:MM:SS". A file's modification time and a ZIP entry's
// extended timestamp are UTC already; a ZIP entry's DOS date and time,
// the local time of whatever packed it with no zone, is taken as the
// local time of the machine that runs the check (its time zone, TZ on
// POSIX) and converted. A time later than the check itself is the check's
// time: no file handed in can come from the future, and one that says so
// must not count as the latest for ever.
#ifndef ZERIZO_COURSE_CHECK_CHECK_CLOCK_H
#define ZERIZO_COURSE_CHECK_CHECK_CLOCK_H

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zerizo::course {

// The environment variable that sets the time of a check,
// "YYYY-MM-DD HH:MM:SS" in UTC, in place of the system's clock: for
// tests, which cannot depend on the clock of the machine.
inline constexpr const char* check_time_variable = "ZERIZO_CHECK_TIME";

// Seconds since 1970-01-01 00:00:00 UTC as "YYYY-MM-DD HH:MM:SS"; a time
// before the year 0 or after 9999 as the first or last second of them.
std::string utc_text(std::int64_t seconds);

// The seconds of a time that utc_text wrote; no value for any other text.
std::optional<std::int64_t> utc_seconds(std::string_view text);

// A DOS date and time "YYYY-MM-DD HH:MM:SS" taken in the local time zone
// of this machine, in UTC; no value when it is no real time.
std::optional<std::string> utc_of_local_time(std::string_view local);

// The time of this check in UTC: the system's clock, or the variable
// check_time_variable when it holds a time.
std::string check_time();

// Whether a recorded time is later than the check's.
bool later_than(std::string_view time, std::string_view check);

}  // namespace zerizo::course

#endif
