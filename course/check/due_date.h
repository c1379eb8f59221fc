// The due date of an assignment and what a sheet handed in after it does.
//
// The time that counts is the one the record holds for each submission
// (its column time, "YYYY-MM-DD HH:MM:SS"), in UTC (course/check/
// check_clock.h): the modification time of a file, of a ZIP entry its
// extended timestamp, else its DOS time taken in the zone of the machine
// that checks. The due date is compared with that text as it stands, so
// it is given in UTC too. A submission without a time is on time.
//
// The learning system judges lateness by its own clock: where a grading
// worksheet is given, the late note of its status ("Submitted for grading
// - 1 day 22 hours late", "Odesláno k hodnocení - 1 den 22 hodin pozdě")
// is shown beside the record's time, as the learning system wrote it.
#ifndef ZERIZO_COURSE_CHECK_DUE_DATE_H
#define ZERIZO_COURSE_CHECK_DUE_DATE_H

#include <optional>
#include <string>
#include <string_view>

namespace zerizo::course {

// What a sheet handed in after the due date does.
enum class LateRule {
    mark,    // it counts as any other, and its row says it came late
    ignore,  // it does not count: the latest (or best) sheet before the due date does
};

struct DueDate {
    std::string time;  // "YYYY-MM-DD HH:MM:00"
    LateRule late = LateRule::mark;
};

// The due date of a command line, "YYYY-MM-DD HH:MM" (a real day of the
// Gregorian calendar, hours 00 to 23), as the record's times are written;
// no value for any other text.
std::optional<std::string> due_time_of(std::string_view text);

// "mark" or "ignore"; no value for any other text.
std::optional<LateRule> late_rule_of(std::string_view text);

// The due date as it was given, "YYYY-MM-DD HH:MM".
std::string due_text(const DueDate& due);

// A time of the record later than the due date.
bool after_due(std::string_view time, const DueDate& due);

// How much later than the due date `time` is, in Czech: "2 d 3 h 5 min",
// "40 s"; empty when it is not later or either time does not read.
std::string lateness_text(std::string_view time, const DueDate& due);

// The late note of a worksheet's status: what follows its last " - " when
// that ends with "late" or "pozdě" ("1 day 22 hours late"); empty for a
// status without one.
std::string worksheet_late_note(std::string_view status);

// The line of a grading's stamp for a due date, "due TIME RULE\n"; empty
// for none. due_of_stamp finds it again in a whole stamp.
std::string due_stamp_line(const std::optional<DueDate>& due);
std::optional<DueDate> due_of_stamp(std::string_view stamp);

}  // namespace zerizo::course

#endif
