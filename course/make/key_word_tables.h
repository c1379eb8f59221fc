// The key words of a make that the roster did not give as they are, told
// once in the summary as two tables instead of a line per student: the
// key words that differ from what the roster gave (an ending against a
// collision, a transliteration), which a student would not type unless he
// is given them, and the key words made from the identifier of a student
// without one.
#ifndef ZERIZO_COURSE_MAKE_KEY_WORD_TABLES_H
#define ZERIZO_COURSE_MAKE_KEY_WORD_TABLES_H

#include <string>

#include "course/make/make_plan.h"

namespace zerizo::course {

// The tables of the students of `plan` who get a new assignment, in roster
// order, for a person (UTF-8, LF): the first with the student, what the
// roster gave (its key word, or "bez hesla") and the key word; the second
// with the student and the key word made from his identifier, which is
// his identifier as he would type it; behind them, where the students
// find their key words. A table without rows is left out; empty when both
// are.
std::string key_word_tables(const Plan& plan);

}  // namespace zerizo::course

#endif
