/*
 * Converts between a time's text and its optional seconds, leaving the parsing to utc_seconds and
 * the formatting to utc_text.
 */
#include "course/check/utc_time.h"

#include "course/check/check_clock.h"

namespace zerizo::course {

UtcTime::UtcTime(const std::string& text) : seconds_(utc_seconds(text)) {}

UtcTime::UtcTime(const char* text) : seconds_(utc_seconds(text)) {}

UtcTime UtcTime::of_seconds(std::int64_t seconds)
{
    UtcTime time;
    time.seconds_ = seconds;
    return time;
}

std::optional<UtcTime> UtcTime::of_text(std::string_view text)
{
    // Tested first, so that empty text becomes a UtcTime without seconds, while unparsable text
    // becomes nullopt, on which read_times refuses the row.
    if (text.empty())
        return UtcTime();
    const std::optional<std::int64_t> seconds = utc_seconds(text);
    if (!seconds)
        return std::nullopt;
    return of_seconds(*seconds);
}

std::string UtcTime::text() const
{
    return seconds_ ? utc_text(*seconds_) : std::string();
}

bool later_than(const UtcTime& time, std::string_view check)
{
    const std::optional<std::int64_t> limit = utc_seconds(check);
    return time.known() && limit && *time.seconds() > *limit;
}

}  // namespace zerizo::course
