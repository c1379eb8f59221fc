// The heading of the column of the students' identifiers in the class
// report: what they are, as far as the course can tell. course.csv keeps
// the identifiers, not the column of the roster they came from, so the
// heading is read from the identifiers themselves and from the learning
// system's worksheet: a login is named so only where the learning system
// knows it as a username.
#ifndef ZERIZO_COURSE_PAGES_IDENTIFIER_HEADING_H
#define ZERIZO_COURSE_PAGES_IDENTIFIER_HEADING_H

#include <string>
#include <vector>

#include "course/pages/class_report_view.h"

namespace zerizo::course {

// "E-mail" when the identifier of every student of `rows` is an e-mail
// address; "Login" when each is one of `usernames` (the learning system's);
// "Identifikátor" otherwise, also for a class without identifiers. Rows
// without an identifier (problems of nobody) are passed over.
std::string identifier_heading(const std::vector<ReportRow>& rows,
                               const std::vector<std::string>& usernames);

}  // namespace zerizo::course

#endif
