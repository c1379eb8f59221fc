#include "generator/output/quantity_lines.h"

#include "generator/field/extended.h"

namespace zerizo {

double written_fi_J0(const Assignment& a)
{
    return static_cast<double>(extended::pi_4 + a.coth_pair.angle);
}

double written_fi_Jmin(const Assignment& a)
{
    return static_cast<double>((extended::pi_4 + a.coth_pair.angle) - a.psi);
}

double written_percentage(const Assignment& a)
{
    return static_cast<double>((1 / static_cast<ext>(a.cosh_pair.magnitude)) * 100);
}

namespace {

#define FIELD(name) [](const Assignment& a) { return a.name; }

// The first four input lines are the same in every variant.
constexpr QuantityLine common_inputs[] = {
    {"Frekvence f", "Hz", FIELD(f)},
    {"Vodivost GAMA", "S/m", FIELD(GAMA)},
    {"Hloubka drazky h", "m", FIELD(h)},
    {"Pomer rozmeru h/b dle obr.", " ", FIELD(h_b)},
};

// The given current quantity of variants 1, 2 and 3, in the unit in which
// it is drawn.
constexpr QuantityLine given_inputs[] = {
    {"Celkovy proud I", "A", FIELD(I)},
    {"Max.hodnota proudove hustoty Jmax=J0 ", "A/mm*mm", FIELD(Jmax)},
    {"Min.hodnota proudove hustoty Jmin ", "A/mm*mm", FIELD(Jmin)},
};

constexpr QuantityLine results_1[] = {
    {"ALFA", "1/m", FIELD(ALFA)},
    {"ALFA*h", " ", FIELD(ALFA_h)},
    {"Jmax", "A/m*m", FIELD(Jmax)},
    {"fi(J0)", "rad", written_fi_J0},
    {"Jmin", "A/m*m", FIELD(Jmin)},
    {"fi(Jmin)", "rad", written_fi_Jmin},
    {"abs[Jmin/J0] v %", " %", written_percentage},
    {"f1", "Hz", FIELD(f1)},
    {"Z/l", "Ohm/m", FIELD(Z_l)},
    {"fi(Z/l)", "rad", FIELD(fi_Z_l)},
    {"Ref/l", "Ohm/m", FIELD(Ref_l)},
    {"Rss/l", "Ohm/m", FIELD(Rss_l)},
    {"Li/l", "H/m", FIELD(Li_l)},
    {"Ref/Rss", " ", FIELD(Ref_Rss)},
    {"P/l", "W/m", FIELD(P_l)},
    {"d", "m", FIELD(d)},
    {"d1", "m", FIELD(d1)},
};

constexpr QuantityLine results_2[] = {
    {"ALFA", "1/m", FIELD(ALFA)},
    {"ALFA*h", " ", FIELD(ALFA_h)},
    {"Jmin", "A/m*m", FIELD(Jmin)},
    {"fi(Jmin)", "rad", FIELD(fi_Jmin)},
    {"abs[Jmin/J0] v %", " %", FIELD(abs_Jmin_J0)},
    {"I", "A", FIELD(I)},
    {"fi(I)", "rad", FIELD(fi_I)},
    {"psi", "rad", FIELD(psi)},
    {"f1", "Hz", FIELD(f1)},
    {"Z/l", "Ohm/m", FIELD(Z_l)},
    {"fi(Z/l)", "rad", FIELD(fi_Z_l)},
    {"Ref/l", "Ohm/m", FIELD(Ref_l)},
    {"Rss/l", "Ohm/m", FIELD(Rss_l)},
    {"Li/l", "H/m", FIELD(Li_l)},
    {"Ref/Rss", " ", FIELD(Ref_Rss)},
    {"P/l", "W/m", FIELD(P_l)},
    {"P1/l", "W/m", FIELD(P1_l)},
    {"d", "m", FIELD(d)},
};

constexpr QuantityLine results_3[] = {
    {"ALFA", "1/m", FIELD(ALFA)},
    {"ALFA*h", " ", FIELD(ALFA_h)},
    {"Jmax", "A/m*m", FIELD(Jmax)},
    {"fi(J0)", "rad", FIELD(fi_J0)},
    {"I", "A", FIELD(I)},
    {"fi(I)", "rad", FIELD(fi_I)},
    {"Z/l", "Ohm/m", FIELD(Z_l)},
    {"fi(Z/l)", "rad", FIELD(fi_Z_l)},
    {"Ref/l", "Ohm/m", FIELD(Ref_l)},
    {"Rss/l", "Ohm/m", FIELD(Rss_l)},
    {"Li/l", "H/m", FIELD(Li_l)},
    {"Ref/Rss", " ", FIELD(Ref_Rss)},
    {"Z1/l", "Ohm/m", FIELD(Z1_l)},
    {"fi(Z1/l)", "rad", FIELD(fi_Z1_l)},
    {"Ref1/l", "Ohm/m", FIELD(Ref1_l)},
    {"Rss1/l", "Ohm/m", FIELD(Rss1_l)},
    {"Li1/l", "H/m", FIELD(Li1_l)},
    {"Ref1/Rss1", " ", FIELD(Ref1_Rss1)},
    {"P/l", "W/m", FIELD(P_l)},
    {"h1", "m", FIELD(h1)},
    {"b1", "m", FIELD(b1)},
    {"d", "m", FIELD(d)},
};

#undef FIELD

}  // namespace

std::array<QuantityLine, 5> input_lines(int variant)
{
    const int given = variant >= 1 && variant <= 3 ? variant - 1 : 2;
    return {common_inputs[0], common_inputs[1], common_inputs[2], common_inputs[3],
            given_inputs[given]};
}

std::span<const QuantityLine> result_lines(int variant)
{
    switch (variant) {
    case 1:
        return results_1;
    case 2:
        return results_2;
    default:
        return results_3;
    }
}

}  // namespace zerizo
