// The plan of a course make: from the roster and the students the course
// already has, who keeps his assignment, who gets a new one and with which
// key word, and what refuses the roster. Nothing here touches a file.
#ifndef ZERIZO_COURSE_MAKE_MAKE_PLAN_H
#define ZERIZO_COURSE_MAKE_MAKE_PLAN_H

#include <string>
#include <vector>

#include "course/base/course_table.h"
#include "course/make/roster.h"

namespace zerizo::course {

// What the teacher allows on the command line.
struct PlanChoices {
    bool accept_proposals = false;  // take the proposed key words
    bool allow_changes = false;     // a student may leave or change his key word
};

// One student of the roster as the course will hold him, and what to do.
struct Planned {
    CourseStudent student;
    bool make = false;  // a new assignment: files and collections
    bool new_in_course = false;  // no row of course.csv holds him yet
};

struct Plan {
    std::vector<Planned> students;       // in roster order
    std::vector<std::string> refusals;   // for a person; any refuses the roster
    bool table_changes = false;          // course.csv must be written anew
};

// Every student of `roster` with his key word, value and variant; a
// student of `existing` (course.csv) keeps his, and his folder. The values
// that the course has given stay taken, also of students who left. A
// collision, a key word that cannot be one, a student who left and a key
// word changed are refusals unless `choices` allow them; a proposal taken
// and a key word proposed for a student without one are the student's key
// word, and the summary tells them (course/make/key_word_tables.h).
Plan plan_course(const Roster& roster, const std::vector<CourseStudent>& existing,
                 const PlanChoices& choices);

}  // namespace zerizo::course

#endif
