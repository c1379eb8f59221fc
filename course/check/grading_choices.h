// What a class is graded by until the teacher says otherwise: the rule that
// picks the sheet that counts and the form of rozbor.txt under protocols/.
// Chosen once with a switch (--best, --latest, --student-feedback,
// --teacher-feedback), kept beside the record as
//
//   submissions/grading.txt    rule latest|best
//                              feedback teacher|student
//
// and taken by every later check, grades, accept and choose. A class
// folder without the file is graded as its last grading stamp says, and
// without a stamp by the rule latest and the teacher's analysis.
#ifndef ZERIZO_COURSE_CHECK_GRADING_CHOICES_H
#define ZERIZO_COURSE_CHECK_GRADING_CHOICES_H

#include <optional>
#include <string>
#include <string_view>

#include "course/check/check_course.h"

namespace zerizo::course {

inline constexpr std::string_view choices_name = "grading.txt";

struct GradingChoices {
    CountingRule rule = CountingRule::latest;
    bool student_feedback = false;  // rozbor.txt as the students get it

    bool operator==(const GradingChoices&) const = default;
};

std::string choices_bytes(const GradingChoices& choices);

// The choices of the file's bytes; a line that is missing or does not read
// keeps what `otherwise` has.
GradingChoices read_choices(std::string_view bytes, const GradingChoices& otherwise);

// The kept choices with the switches of a command line put over them.
GradingChoices chosen_now(const GradingChoices& kept, std::optional<CountingRule> rule,
                          std::optional<bool> student_feedback);

// One line (Czech, for the teacher) per choice that differs, from what to
// what; empty when none does.
std::string choice_changes(const GradingChoices& before, const GradingChoices& after);

}  // namespace zerizo::course

#endif
