// A time of the record in UTC, held as its seconds since 1970-01-01
// 00:00:00 UTC (course/check/check_clock.h), so that which of two
// submissions is the later one is a comparison of numbers; or no time,
// for a file that gave none. No time is earlier than every time.
//
// Its text, "YYYY-MM-DD HH:MM:SS" (utc_text), or empty for no time, is
// only the record's and the reports' form of it.
#ifndef ZERIZO_COURSE_CHECK_UTC_TIME_H
#define ZERIZO_COURSE_CHECK_UTC_TIME_H

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zerizo::course {

class UtcTime {
public:
    UtcTime() = default;
    // From the text of a time, as a returned file or the check's clock
    // gives it: a text that is no such time is no time. Implicit, for the
    // places that take a time from its text take it from there once.
    UtcTime(const std::string& text);
    UtcTime(const char* text);

    static UtcTime of_seconds(std::int64_t seconds);
    // The time of a record's text; no value for a text that is neither
    // empty nor a time that utc_text wrote.
    static std::optional<UtcTime> of_text(std::string_view text);

    bool known() const { return seconds_.has_value(); }
    std::optional<std::int64_t> seconds() const { return seconds_; }
    // Empty for no time.
    std::string text() const;
    // The same text, for whatever keeps a time as the record writes it.
    operator std::string() const { return text(); }

    friend bool operator==(const UtcTime&, const UtcTime&) = default;
    friend std::strong_ordering operator<=>(const UtcTime& a, const UtcTime& b)
    {
        return a.seconds_ <=> b.seconds_;
    }

private:
    std::optional<std::int64_t> seconds_;
};

// Whether a time is later than the check's (its text); no time never is.
bool later_than(const UtcTime& time, std::string_view check);

}  // namespace zerizo::course

#endif
