// The worked solution of one assignment, as a page for a person: a
// self-contained HTML page in Czech (UTF-8; no script, no font or picture
// from outside, an A4 print stylesheet) with the inputs, every step of the
// variant with its formula, the values put in and the result, the current
// density along the conductor height and Ref/Rss against ALFA*h as inline
// SVG plots.
//
// Every result that the page prints is format_number of the field of the
// record that the solution file prints for the same label, so the page and
// zerizo_u.dat agree to the last character; the working values that no
// file prints (b, the polar pairs, the given density in A/m²) are marked
// as such, each the value its step in the table of the field's steps
// (generator/field/field_steps.h) gives from its operands. Each step puts its numbers into its formula with as many
// significant digits as make the formula give the printed result (four,
// the files' own, for most; more for an angle near 0 mod 2 pi or a
// difference of near values), and the page says which are longer. The
// plots are course/pages/solution_plots.h.
//
// The page reads on a narrow screen (a viewport, every table in a box that
// scrolls on its own) and prints on A4.
#ifndef ZERIZO_COURSE_PAGES_WORKED_SOLUTION_H
#define ZERIZO_COURSE_PAGES_WORKED_SOLUTION_H

#include <string>
#include <string_view>
#include <vector>

#include "generator/assignment.h"

#include "course/base/html_text.h"

namespace zerizo::course {

// The name of the page in the teacher's folder of a student.
inline constexpr std::string_view worked_solution_name = "reseni.html";


// The page of the assignment `a`, made from the key word `key_word` (shown
// on the page, escaped).
std::string worked_solution_page(const Assignment& a, std::string_view key_word);

// The results of `a` as a student gets them who starts from the inputs as
// the sheet prints them (four significant digits) and takes the steps of
// the page one by one, writing down the value of every step, a working
// value or a result, rounded to `digits` significant digits and going on
// with that: one value per result line of the variant, in its order.
std::vector<double> results_with_carried_digits(const Assignment& a, int digits);


}  // namespace zerizo::course

#endif
