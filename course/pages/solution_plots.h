// The two plots of the worked solution, as inline SVG: the current density
// along the conductor height with its phase, and Ref/Rss against ALFA*h.
//
// The plots are drawing, not numbers: their curves come from the closed
// form of the model in the arithmetic of course/pages/drawing_arithmetic.h,
// the same bytes on every platform, and only the points marked on them
// carry printed numbers (format_number of the record's fields). Every
// density is marked in A/m², the unit of the steps' results.
#ifndef ZERIZO_COURSE_PAGES_SOLUTION_PLOTS_H
#define ZERIZO_COURSE_PAGES_SOLUTION_PLOTS_H

#include <string>

#include "generator/assignment.h"

namespace zerizo::course {

// |J(y)| / |J0| and arg J(y) - arg J0 from the bottom of the slot (y = 0)
// to its top (y = h), Jmin and Jmax marked. The phase is followed
// continuously, so that at the bottom it is -psi less `turns` whole turns
// of 2 pi (psi, the angle of cosh((1+j) ALFA*h), lies in 0 .. 2 pi).
struct DensityPlot {
    std::string svg;
    long long turns;
};
DensityPlot density_plot(const Assignment& a);

// The phase at the bottom in terms of psi: "−psi", "−psi − 2π",
// "−psi − 2 · 2π", "−psi + 2π".
std::string bottom_phase_text(long long turns);

// Ref/Rss = Re[(1+j) x coth((1+j) x)] against x = ALFA*h on logarithmic
// axes, with the assignment's point (in variant 3 also the one at ten
// times the frequency).
std::string resistance_plot(const Assignment& a);

}  // namespace zerizo::course

#endif
