// Classes of random wrong answers: every answer of a sheet its solution's
// value times a factor drawn log-uniformly between 1/8 and 8 (none within
// the 5 % rule). Such numbers have no cause, so every line that gets one
// is an invented cause; their share must stay under 2 % in each variant.
// The draw is seeded, so the measured rates repeat.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "course/check/slips.h"
#include "tests/course/constructed_sheets.h"

namespace zerizo::course {
namespace {

using namespace constructed;

struct Rate {
    std::size_t lines = 0;
    std::size_t explained = 0;
    std::map<Slip, std::size_t> by_slip;  // the first slip named
};

// `count` assignments of `variant` from seeded random key words.
std::vector<Solved> assignments_of(Variant variant, std::size_t count, std::mt19937_64& random)
{
    std::vector<Solved> made;
    std::uniform_int_distribution<int> letter('A', 'Z');
    while (made.size() < count) {
        std::string key(6, 'A');
        for (char& c : key)
            c = static_cast<char>(letter(random));
        Assignment a;
        if (make_assignment(*key_word_value(key), a) || a.variant != variant)
            continue;
        made.push_back(assignment_of(key));
    }
    return made;
}

Rate invented_causes(Variant variant)
{
    std::mt19937_64 random(0x5eed0000u + variant_number(variant));
    std::uniform_real_distribution<double> log_factor(-std::log(8.0), std::log(8.0));
    Rate rate;
    for (const Solved& a : assignments_of(variant, 40, random)) {
        const SheetLines solved = feedback_of(a, a.solution)->sheet;
        for (int sheet = 0; sheet < 50; ++sheet) {
            SheetLines lines = solved;
            for (JudgedLine& line : lines.lines) {
                double factor = 1;
                while (std::abs(factor - 1) < 0.05)
                    factor = std::exp(log_factor(random));
                line.answer = line.reference * factor;
                line.answer_line = " " + line.label;
                line.answer_line.append("=").append(field(line.answer, line.unit));
                line.accepted = false;
            }
            const std::vector<SlipFinding> findings = find_slips(lines);
            for (const SlipFinding& finding : findings) {
                ++rate.lines;
                if (finding.slips.empty())
                    continue;
                ++rate.explained;
                ++rate.by_slip[finding.slips.front()];
            }
        }
    }
    return rate;
}

class RandomClass : public ::testing::TestWithParam<Variant> {};

TEST_P(RandomClass, GetsAnInventedCauseOnUnderTwoPerCentOfItsLines)
{
    const Rate rate = invented_causes(GetParam());
    ASSERT_GT(rate.lines, 30000u);
    const double share = static_cast<double>(rate.explained) / static_cast<double>(rate.lines);
    std::printf("variant %u: %zu of %zu random wrong lines got a cause (%.2f %%)\n",
                variant_number(GetParam()), rate.explained, rate.lines, 100 * share);
    for (const auto& [slip, n] : rate.by_slip)
        std::printf("  %s: %zu\n", std::string(slip_row(slip).name).c_str(), n);
    EXPECT_LT(share, 0.02);
}

INSTANTIATE_TEST_SUITE_P(Variants, RandomClass,
                         ::testing::Values(Variant::total_current, Variant::largest_density,
                                           Variant::smallest_density),
                         [](const ::testing::TestParamInfo<Variant>& info) {
                             return "Variant" + std::to_string(variant_number(info.param));
                         });

// A true slip on every line where it occurs, in many assignments of each
// variant, written with four digits as the sheets print numbers: each is
// named, at the band within which a true slip reproduces its factor.
struct TrueSlip {
    unsigned kinds;  // the lines it occurs on
    Slip slip;
    double factor;   // 0: the reciprocal
    double turn;     // added after the factor, in radians
};

constexpr double pi = 3.14159265358979323846;

const TrueSlip true_slips[] = {
    {kind::length, Slip::power_of_ten, 1e3, 0},      // mm for m
    {kind::density, Slip::power_of_ten, 1e-6, 0},    // A/mm² for A/m²
    {kind::frequency, Slip::power_of_ten, 1e-3, 0},  // kHz for Hz
    {kind::any, Slip::wrong_sign, -1, 0},
    {kind::angle, Slip::degrees, 180 / pi, 0},
    {kind::angle, Slip::full_turn, 1, 2 * pi},
    {kind::frequency | kind::inductance, Slip::two_pi, 2 * pi, 0},
    {kind::frequency | kind::inductance, Slip::two_pi, 1 / (2 * pi), 0},
    {kind::current | kind::density | kind::power, Slip::root_two, std::sqrt(2.0), 0},
    {kind::current | kind::density | kind::power, Slip::root_two, 1 / std::sqrt(2.0), 0},
    {kind::power, Slip::factor_two, 2, 0},
    {kind::power, Slip::factor_two, 0.5, 0},
    {kind::ratio, Slip::reciprocal, 0, 0},
    {kind::percent, Slip::percent_fraction, 0.01, 0},
};

class TrueSlips : public ::testing::TestWithParam<Variant> {};

TEST_P(TrueSlips, AreNamedOnEveryLineWhereTheyOccur)
{
    std::mt19937_64 random(0x511b0000u + variant_number(GetParam()));
    std::size_t tried = 0;
    for (const Solved& a : assignments_of(GetParam(), 30, random)) {
        const SheetLines solved = feedback_of(a, a.solution)->sheet;
        for (std::size_t at = 0; at < solved.lines.size(); ++at)
            for (const TrueSlip& t : true_slips) {
                if ((kind_of(solved.lines[at]) & t.kinds) == 0)
                    continue;
                SheetLines sheet = solved;
                JudgedLine& line = sheet.lines[at];
                const double slipped =
                    t.factor == 0 ? 1 / line.reference : line.reference * t.factor + t.turn;
                const std::string printed = format_number(slipped);
                line.answer = checker::value_of_line("=" + printed).to_double();
                line.answer_line = " " + line.label;
                line.answer_line.append("=").append(printed).append(" ").append(line.unit);
                std::string reference_line(1, '=');
                reference_line += format_number(line.reference);
                line.accepted = checker::is_accepted(checker::value_of_line("=" + printed),
                                                     checker::value_of_line(reference_line));
                if (line.accepted)
                    continue;  // a reciprocal of nearly 1, a full turn of nothing
                ++tried;
                const std::vector<SlipFinding> findings = find_slips(sheet);
                // Another slip that reproduces the answer as closely is as
                // true: 1/3.168 is 3.168/10 too.
                const SlipFinding& f = findings[at];
                const bool other_as_close =
                    !f.slips.empty() && f.slips[0] != t.slip &&
                    std::abs(f.corrected / line.reference - 1) < 0.01;
                EXPECT_TRUE((!f.slips.empty() && f.slips[0] == t.slip) || other_as_close)
                    << line.label << " " << printed << " for " << line.reference << ": "
                    << slip_row(t.slip).name << " named as "
                    << (findings[at].slips.empty() ? "nothing"
                                                   : slip_row(findings[at].slips[0]).name);
            }
    }
    std::printf("variant %u: %zu true single slips named\n", variant_number(GetParam()), tried);
    EXPECT_GT(tried, 1000u);
}

INSTANTIATE_TEST_SUITE_P(Variants, TrueSlips,
                         ::testing::Values(Variant::total_current, Variant::largest_density,
                                           Variant::smallest_density),
                         [](const ::testing::TestParamInfo<Variant>& info) {
                             return "Variant" + std::to_string(variant_number(info.param));
                         });

}  // namespace
}  // namespace zerizo::course
