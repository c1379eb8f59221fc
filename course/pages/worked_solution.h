// The worked solution of one assignment, as a page for a person: a
// self-contained HTML page in Czech (UTF-8; no script, no font or picture
// from outside, an A4 print stylesheet) with the inputs, every step of the
// variant with its formula, the values put in and the result, the current
// density along the conductor height and Ref/Rss against ALFA*h as inline
// SVG plots.
//
// Every number that the page prints is format_number of the field of the
// record that the solution file prints for the same label, so the page and
// zerizo_u.dat agree to the last character. The working values that no
// file prints (b, the polar pairs) are marked as such. The plots are
// drawing, not numbers: their curves come from the closed form of the
// model in std::complex<double>, and only the points marked on them carry
// printed numbers.
#ifndef ZERIZO_COURSE_PAGES_WORKED_SOLUTION_H
#define ZERIZO_COURSE_PAGES_WORKED_SOLUTION_H

#include <string>
#include <string_view>

#include "generator/assignment.h"

#include "course/base/html_text.h"

namespace zerizo::course {

// The name of the page in the teacher's folder of a student.
inline constexpr std::string_view worked_solution_name = "reseni.html";


// The page of the assignment `a`, made from the key word `key_word` (shown
// on the page, escaped).
std::string worked_solution_page(const Assignment& a, std::string_view key_word);


}  // namespace zerizo::course

#endif
