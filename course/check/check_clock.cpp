/*
 * Turns counts of seconds into UTC text and back, and local times into UTC. Text goes through one
 * strict parser, parts_of, which gives no value unless form, day and time are all valid. A
 * converted time is written by utc_text, so that utc_seconds can read it again.
 */
#include "course/check/check_clock.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace zerizo::course {

namespace {

// The number of text[at, at + count), all digits; no value otherwise.
std::optional<int> digits(std::string_view text, std::size_t at, std::size_t count)
{
    if (at + count > text.size())
        return std::nullopt;
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        // Callers ask for at most six digits, so the value fits an int.
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

struct Parts {
    int year, month, day, hour, minute, second;
};

// "Y...Y-MM-DD HH:MM:SS" with four to six digits of the year, a real day
// and time.
std::optional<Parts> parts_of(std::string_view text)
{
    const std::size_t dash = text.find('-');
    // Without a dash, find gives npos, which is above 6 and refused here. The tail "-MM-DD
    // HH:MM:SS" has 15 characters, so a four-digit year needs exactly 19.
    if (dash < 4 || dash > 6 || text.size() != dash + 15)
        return std::nullopt;
    const std::string_view rest = text.substr(dash);
    // Positions count from the first dash, so they hold for any length of the year.
    if (rest[0] != '-' || rest[3] != '-' || rest[6] != ' ' || rest[9] != ':' || rest[12] != ':')
        return std::nullopt;
    const std::optional<int> y = digits(text, 0, dash), mo = digits(rest, 1, 2),
                             d = digits(rest, 4, 2), h = digits(rest, 7, 2),
                             mi = digits(rest, 10, 2), s = digits(rest, 13, 2);
    if (!y || !mo || !d || !h || !mi || !s || *h > 23 || *mi > 59 || *s > 59)
        return std::nullopt;
    using namespace std::chrono;
    const year_month_day day{year{*y}, month{static_cast<unsigned>(*mo)},
                             std::chrono::day{static_cast<unsigned>(*d)}};
    // Refuses days that the calendar lacks, such as 30 February, or 29 February outside a leap
    // year.
    if (!day.ok())
        return std::nullopt;
    return Parts{*y, *mo, *d, *h, *mi, *s};
}

}  // namespace

std::string utc_text(std::int64_t seconds)
{
    using namespace std::chrono;
    // A file may claim any time: what lies beyond the years 0 to 9999 is
    // taken as their end, which still reads.
    constexpr std::int64_t first = -62167219200;  // 0000-01-01 00:00:00
    constexpr std::int64_t last = 253402300799;   // 9999-12-31 23:59:59
    seconds = seconds < first ? first : seconds > last ? last : seconds;
    const sys_seconds at{std::chrono::seconds{seconds}};
    // floor rounds towards the past, so the time of day is never negative: -1 gives 1969-12-31 and
    // 23:59:59, not a negative second of 1970-01-01.
    const sys_days day = floor<days>(at);
    const year_month_day date{day};
    const hh_mm_ss<std::chrono::seconds> time{at - day};
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

std::optional<std::int64_t> utc_seconds(std::string_view text)
{
    const std::optional<Parts> p = parts_of(text);
    if (!p)
        return std::nullopt;
    using namespace std::chrono;
    const sys_days day{year{p->year} / p->month / p->day};
    // "1970-01-02 00:00:01" is one day after the epoch: 86400 + 1 = 86401.
    return static_cast<std::int64_t>(day.time_since_epoch().count()) * 86400 + p->hour * 3600LL +
           p->minute * 60LL + p->second;
}

std::optional<std::string> utc_of_local_time(std::string_view local)
{
    const std::optional<Parts> p = parts_of(local);
    if (!p)
        return std::nullopt;
    std::tm parts{};
    // std::tm counts years from 1900 and months from 0: March 2024 is 124 and 2.
    parts.tm_year = p->year - 1900;
    parts.tm_mon = p->month - 1;
    parts.tm_mday = p->day;
    parts.tm_hour = p->hour;
    parts.tm_min = p->minute;
    parts.tm_sec = p->second;
    parts.tm_isdst = -1;  // the zone's own rule of summer time for that day
    const std::time_t seconds = std::mktime(&parts);
    if (seconds == static_cast<std::time_t>(-1))
        return std::nullopt;
    return utc_text(static_cast<std::int64_t>(seconds));
}

std::string check_time()
{
    // A variable that does not parse is passed over, and the system's clock is used.
    if (const char* given = std::getenv(check_time_variable))
        if (utc_seconds(given))
            return given;
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    return utc_text(static_cast<std::int64_t>(now.time_since_epoch().count()));
}

bool later_than(std::string_view time, std::string_view check)
{
    // Compared as numbers, since as text "10000-..." would sort before "9999-...". Equal times are
    // not later, and a text that does not parse gives false.
    const std::optional<std::int64_t> at = utc_seconds(time);
    const std::optional<std::int64_t> limit = utc_seconds(check);
    return at && limit && *at > *limit;
}

}  // namespace zerizo::course
