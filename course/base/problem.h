// The result of an operation that either is done or says why not: no value
// when it was done, else a message for a person, in Czech, that names what
// could not be done and the cause ("soubor kurz/grades.csv nelze zapsat:
// disk je plný"). A message is never empty, so "done" cannot be mistaken
// for a failure without words.
#ifndef ZERIZO_COURSE_BASE_PROBLEM_H
#define ZERIZO_COURSE_BASE_PROBLEM_H

#include <optional>
#include <string>

namespace zerizo::course {

using Problem = std::optional<std::string>;

}  // namespace zerizo::course

#endif
