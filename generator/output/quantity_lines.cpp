/*
 * Holds fixed tables of labels, units and record fields and picks from them by variant. Four input
 * lines are shared; lines_of supplies what differs, the given quantity and the table of results,
 * and input_lines and result_lines each hand out one half of that pair. A row names its field by a
 * member pointer, so the tables hold no values and one table serves every assignment of its
 * variant.
 */
#include "generator/output/quantity_lines.h"

#include "common/unreachable.h"

namespace zerizo {

namespace {

using A = Assignment;

// The first four input lines are the same in every variant.
constexpr QuantityLine common_inputs[] = {
    {"Frekvence f", "Hz", &A::f},
    {"Vodivost GAMA", "S/m", &A::GAMA},
    {"Hloubka drazky h", "m", &A::h},
    {"Pomer rozmeru h/b dle obr.", " ", &A::h_b},
};

// The given current quantity of each variant, in the unit in which it is
// drawn. Both labels of a given density end in a blank.
constexpr QuantityLine given_current{"Celkovy proud I", "A", &A::I};
// The field Jmax is in A/mm*mm when it is the given quantity, but results_1 and results_3 label
// the same field A/m*m. Its unit depends on the variant, so a row cannot be copied from one table
// to another unchecked.
constexpr QuantityLine given_largest_density{"Max.hodnota proudove hustoty Jmax=J0 ", "A/mm*mm",
                                             &A::Jmax};
constexpr QuantityLine given_smallest_density{"Min.hodnota proudove hustoty Jmin ", "A/mm*mm",
                                              &A::Jmin};

// The current is the phase reference here, so fi(I) has no row.
constexpr QuantityLine results_1[] = {
    {"ALFA", "1/m", &A::ALFA},
    {"ALFA*h", " ", &A::ALFA_h},
    {"Jmax", "A/m*m", &A::Jmax},
    {"fi(J0)", "rad", &A::fi_J0},
    {"Jmin", "A/m*m", &A::Jmin},
    {"fi(Jmin)", "rad", &A::fi_Jmin},
    {"abs[Jmin/J0] v %", " %", &A::abs_Jmin_J0},
    {"f1", "Hz", &A::f1},
    {"Z/l", "Ohm/m", &A::Z_l},
    {"fi(Z/l)", "rad", &A::fi_Z_l},
    {"Ref/l", "Ohm/m", &A::Ref_l},
    {"Rss/l", "Ohm/m", &A::Rss_l},
    {"Li/l", "H/m", &A::Li_l},
    {"Ref/Rss", " ", &A::Ref_Rss},
    {"P/l", "W/m", &A::P_l},
    {"d", "m", &A::d},
    {"d1", "m", &A::d1},
};

// J0 is the phase reference here, so fi(J0) has no row; Jmax is the given input and is not
// repeated.
constexpr QuantityLine results_2[] = {
    {"ALFA", "1/m", &A::ALFA},
    {"ALFA*h", " ", &A::ALFA_h},
    {"Jmin", "A/m*m", &A::Jmin},
    {"fi(Jmin)", "rad", &A::fi_Jmin},
    {"abs[Jmin/J0] v %", " %", &A::abs_Jmin_J0},
    {"I", "A", &A::I},
    {"fi(I)", "rad", &A::fi_I},
    {"psi", "rad", &A::psi},
    {"f1", "Hz", &A::f1},
    {"Z/l", "Ohm/m", &A::Z_l},
    {"fi(Z/l)", "rad", &A::fi_Z_l},
    {"Ref/l", "Ohm/m", &A::Ref_l},
    {"Rss/l", "Ohm/m", &A::Rss_l},
    {"Li/l", "H/m", &A::Li_l},
    {"Ref/Rss", " ", &A::Ref_Rss},
    {"P/l", "W/m", &A::P_l},
    {"P1/l", "W/m", &A::P1_l},
    {"d", "m", &A::d},
};

// Jmin is given and is the phase reference, so neither Jmin nor fi(Jmin) has a row.
constexpr QuantityLine results_3[] = {
    {"ALFA", "1/m", &A::ALFA},
    {"ALFA*h", " ", &A::ALFA_h},
    {"Jmax", "A/m*m", &A::Jmax},
    {"fi(J0)", "rad", &A::fi_J0},
    {"I", "A", &A::I},
    {"fi(I)", "rad", &A::fi_I},
    {"Z/l", "Ohm/m", &A::Z_l},
    {"fi(Z/l)", "rad", &A::fi_Z_l},
    {"Ref/l", "Ohm/m", &A::Ref_l},
    {"Rss/l", "Ohm/m", &A::Rss_l},
    {"Li/l", "H/m", &A::Li_l},
    {"Ref/Rss", " ", &A::Ref_Rss},
    {"Z1/l", "Ohm/m", &A::Z1_l},
    {"fi(Z1/l)", "rad", &A::fi_Z1_l},
    {"Ref1/l", "Ohm/m", &A::Ref1_l},
    {"Rss1/l", "Ohm/m", &A::Rss1_l},
    {"Li1/l", "H/m", &A::Li1_l},
    {"Ref1/Rss1", " ", &A::Ref1_Rss1},
    {"P/l", "W/m", &A::P_l},
    {"h1", "m", &A::h1},
    {"b1", "m", &A::b1},
    {"d", "m", &A::d},
};

// The lines that only the variant has: its given quantity and its results.
struct VariantLines {
    QuantityLine given;
    // A view of one of the constexpr tables above, which last as long as the program, so a caller
    // may keep it.
    std::span<const QuantityLine> results;
};

VariantLines lines_of(Variant variant)
{
    switch (variant) {
    case Variant::total_current:
        return {given_current, results_1};
    case Variant::largest_density:
        return {given_largest_density, results_2};
    case Variant::smallest_density:
        return {given_smallest_density, results_3};
    }
    // Each of the three variants returns above; only a value outside the enumeration gets here.
    unreachable();
}

}  // namespace

std::array<QuantityLine, 5> input_lines(Variant variant)
{
    return {common_inputs[0], common_inputs[1], common_inputs[2], common_inputs[3],
            lines_of(variant).given};
}

std::span<const QuantityLine> result_lines(Variant variant)
{
    return lines_of(variant).results;
}

}  // namespace zerizo
