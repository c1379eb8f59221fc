// Classes of random wrong answers, in three kinds: every answer of a sheet
// its solution's value times a factor drawn log-uniformly between 1/8 and 8,
// the same with the sign flipped, or the value plus a normal error of half
// its size (half a radian on an angle); none within the 5 % rule, nor, on an
// angle, within the reach of what the printed inputs give. Such numbers
// have no cause, so every line that gets one is an invented cause; their
// share must stay under 1 % in each variant and kind, and under 2 % on the
// angles within 0.05 rad of 0, where no relative band has a scale. The draw
// is seeded and made by the test's own arithmetic from a 64-bit Mersenne
// twister, whose sequence the standard fixes, so the measured rates repeat
// on every platform.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <numbers>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "course/sheet/slips.h"
#include "course/pages/worked_solution.h"
#include "tests/course/constructed_sheets.h"

namespace zerizo::course {
namespace {

using namespace constructed;

constexpr double pi = std::numbers::pi;

// Uniform and normal numbers from the engine by a fixed formula (the
// standard's distributions are each library's own).
class Draw {
public:
    explicit Draw(std::uint64_t seed) : engine_(seed) {}
    // In [0, 1), 53 random bits.
    double uniform() { return static_cast<double>(engine_() >> 11) * 0x1p-53; }
    // Standard normal, by Box and Muller.
    double normal()
    {
        const double u = 1 - uniform();  // in (0, 1]
        return std::sqrt(-2 * std::log(u)) * std::cos(2 * pi * uniform());
    }

private:
    std::mt19937_64 engine_;
};

enum class Wrong { factor, flipped_factor, noise };

const char* wrong_name(Wrong wrong)
{
    switch (wrong) {
    case Wrong::factor:
        return "Factor";
    case Wrong::flipped_factor:
        return "FlippedFactor";
    case Wrong::noise:
        return "Noise";
    }
    return "";
}

struct Rate {
    std::size_t lines = 0;
    std::size_t explained = 0;
    std::map<Slip, std::size_t> by_slip;  // the first slip named
    std::map<std::string, std::size_t> by_label;

    double share() const
    {
        return static_cast<double>(explained) / static_cast<double>(lines);
    }
};

bool is_angle(const JudgedLine& line)
{
    return (kind_of(line) & kind::angle) != 0;
}

bool near_zero_angle(const JudgedLine& line)
{
    return is_angle(line) && std::abs(line.reference) < 0.05;
}

// `count` assignments of `variant` from seeded random key-word values, of
// those that `wanted` takes.
std::vector<Solved> assignments_of(Variant variant, std::size_t count, Draw& draw,
                                   const std::function<bool(const Solved&)>& wanted)
{
    std::vector<Solved> made;
    while (made.size() < count) {
        const auto value = static_cast<std::uint16_t>(65536 * draw.uniform());
        Assignment a;
        if (make_assignment(value, a) || a.variant != variant)
            continue;
        Solved solved = assignment_of(value);
        if (wanted(solved))
            made.push_back(std::move(solved));
    }
    return made;
}

// Whether the checker, or the reach of the printed inputs on an angle,
// would take `answer` for right.
bool would_be_accepted(double answer, const JudgedLine& line)
{
    if (std::abs(answer / line.reference - 1) < 0.05)
        return true;
    return is_angle(line) && answer >= line.printed_low && answer <= line.printed_high;
}

// A random wrong answer of `kind` for the line, drawn until none accepts
// it; none when a thousand draws find no such answer (an angle near 0 whose
// reach holds every factor from 1/8 to 8 of it).
std::optional<double> wrong_answer(Wrong wrong, const JudgedLine& line, Draw& draw)
{
    for (int tries = 0; tries < 1000; ++tries) {
        double answer = 0;
        if (wrong == Wrong::noise) {
            const double scale = is_angle(line) ? 0.5 : 0.5 * std::abs(line.reference);
            answer = line.reference + scale * draw.normal();
        } else {
            const double factor = std::exp(std::log(8.0) * (2 * draw.uniform() - 1));
            if (std::abs(factor - 1) < 0.05)
                continue;
            answer = line.reference * factor * (wrong == Wrong::flipped_factor ? -1 : 1);
        }
        if (answer != 0 && !would_be_accepted(answer, line))
            return answer;
    }
    return std::nullopt;
}

// `sheets` sheets of each assignment, every answer wrong in the way of
// `wrong`; the lines that `counted` takes are counted.
Rate invented_causes(const std::vector<Solved>& assignments, int sheets, Wrong wrong, Draw& draw,
                     const std::function<bool(const JudgedLine&)>& counted)
{
    Rate rate;
    for (const Solved& a : assignments) {
        const SheetLines solved = feedback_of(a, a.solution)->sheet;
        for (int sheet = 0; sheet < sheets; ++sheet) {
            SheetLines lines = solved;
            for (JudgedLine& line : lines.lines) {
                const std::optional<double> answer = wrong_answer(wrong, line, draw);
                if (!answer)
                    continue;  // stays right
                line.answer = *answer;
                line.answer_line = " " + line.label;
                line.answer_line.append("=").append(field(line.answer, line.unit));
                line.accepted = false;
            }
            const std::vector<SlipFinding> findings = find_slips(lines);
            for (std::size_t i = 0; i < findings.size(); ++i) {
                if (lines.lines[i].accepted || !counted(lines.lines[i]))
                    continue;
                ++rate.lines;
                if (findings[i].slips.empty())
                    continue;
                ++rate.explained;
                ++rate.by_slip[findings[i].slips.front()];
                ++rate.by_label[lines.lines[i].label];
            }
        }
    }
    return rate;
}

void print(const char* what, Variant variant, Wrong wrong, const Rate& rate)
{
    std::printf("%s, variant %u, %s: %zu of %zu random wrong lines got a cause (%.2f %%)\n", what,
                variant_number(variant), wrong_name(wrong), rate.explained, rate.lines,
                100 * rate.share());
    for (const auto& [slip, n] : rate.by_slip)
        std::printf("  %s: %zu\n", std::string(slip_row(slip).name).c_str(), n);
    for (const auto& [label, n] : rate.by_label)
        std::printf("  on %s: %zu\n", label.c_str(), n);
}

using Class = std::tuple<Variant, Wrong>;

std::string class_name(const ::testing::TestParamInfo<Class>& info)
{
    return "Variant" + std::to_string(variant_number(std::get<0>(info.param))) +
           wrong_name(std::get<1>(info.param));
}

const auto classes = ::testing::Combine(
    ::testing::Values(Variant::total_current, Variant::largest_density,
                      Variant::smallest_density),
    ::testing::Values(Wrong::factor, Wrong::flipped_factor, Wrong::noise));

std::uint64_t seed_of(std::uint64_t base, Variant variant, Wrong wrong)
{
    return base + 16 * variant_number(variant) + static_cast<std::uint64_t>(wrong);
}

class RandomClass : public ::testing::TestWithParam<Class> {};

TEST_P(RandomClass, GetsAnInventedCauseOnUnderOnePerCentOfItsLines)
{
    const auto [variant, wrong] = GetParam();
    Draw draw(seed_of(0x5eed0000u, variant, wrong));
    const std::vector<Solved> assignments =
        assignments_of(variant, 100, draw, [](const Solved&) { return true; });
    const Rate rate = invented_causes(assignments, 30, wrong, draw,
                                      [](const JudgedLine&) { return true; });
    print("all lines", variant, wrong, rate);
    ASSERT_GT(rate.lines, 50000u);
    EXPECT_LT(rate.share(), 0.01);
}

INSTANTIATE_TEST_SUITE_P(Classes, RandomClass, classes, class_name);

// Assignments with an angle within 0.05 rad of 0 among their results, and
// only those angles counted.
class NearZeroAngles : public ::testing::TestWithParam<Class> {};

TEST_P(NearZeroAngles, GetAnInventedCauseOnUnderTwoPerCentOfThem)
{
    const auto [variant, wrong] = GetParam();
    Draw draw(seed_of(0x2e40000u, variant, wrong));
    const std::vector<Solved> assignments = assignments_of(variant, 60, draw, [](const Solved& a) {
        for (const QuantityLine& line : result_lines(a.variant))
            if (line.unit == "rad" && std::abs(a.values.at(std::string(line.label))) < 0.05)
                return true;
        return false;
    });
    const Rate rate = invented_causes(assignments, 50, wrong, draw, near_zero_angle);
    print("angles near 0", variant, wrong, rate);
    ASSERT_GE(rate.lines, 2500u);
    EXPECT_LT(rate.share(), 0.02);
}

INSTANTIATE_TEST_SUITE_P(Classes, NearZeroAngles, classes, class_name);

// A true slip on every line where it occurs, in many assignments of each
// variant, written with four digits as the sheets print numbers: each is
// named, at the band within which a true slip reproduces its factor.
struct TrueSlip {
    unsigned kinds;  // the lines it occurs on
    Slip slip;
    double factor;   // 0: the reciprocal
    double turn;     // added after the factor, in radians
};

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

// The answer with the slip `t` made on `base`, written with `digits`
// significant digits as "%.*E" writes them.
std::string slipped_answer(const TrueSlip& t, double base, int digits)
{
    const double slipped = t.factor == 0 ? 1 / base : base * t.factor + t.turn;
    char text[40];
    std::snprintf(text, sizeof text, "%.*E", digits - 1, slipped);
    return text;
}

// What the slip is made on: the solution, what the printed inputs give, or
// what a student gets who takes the steps of the worked solution from the
// printed inputs and carries five significant digits between them, as the
// students' guide asks.
enum class Base { solution, printed, carried_five_digits };

// Made on `base`, written with three significant digits (the least the
// students' guide asks for), four (the files' own) or seven.
struct Writing {
    Base base;
    int digits;
};

const char* base_name(Base base)
{
    switch (base) {
    case Base::solution:
        return "FromSolution";
    case Base::printed:
        return "FromPrinted";
    case Base::carried_five_digits:
        return "CarryingFiveDigits";
    }
    return "";
}

using TrueCase = std::tuple<Variant, Writing>;

class TrueSlips : public ::testing::TestWithParam<TrueCase> {};

TEST_P(TrueSlips, AreNamedOnEveryLineWhereTheyOccur)
{
    const auto [variant, writing] = GetParam();
    Draw draw(0x511b0000u + variant_number(variant));
    std::size_t tried = 0;
    for (const Solved& a : assignments_of(variant, 30, draw, [](const Solved&) { return true; })) {
        const SheetLines solved = feedback_of(a, a.solution)->sheet;
        const std::vector<double> carried = results_with_carried_digits(a.assignment, 5);
        for (std::size_t at = 0; at < solved.lines.size(); ++at)
            for (const TrueSlip& t : true_slips) {
                if ((kind_of(solved.lines[at]) & t.kinds) == 0)
                    continue;
                SheetLines sheet = solved;
                JudgedLine& line = sheet.lines[at];
                const double base = writing.base == Base::solution  ? line.reference
                                    : writing.base == Base::printed ? line.printed
                                                                    : carried[at];
                const std::string printed = slipped_answer(t, base, writing.digits);
                line.answer = checker::value_of_line("=" + printed).to_double();
                line.answer_line = " " + line.label;
                line.answer_line.append("=").append(printed).append(" ").append(line.unit);
                std::string reference_line(1, '=');
                reference_line += format_number(line.reference);
                line.accepted = checker::is_accepted(checker::value_of_line("=" + printed),
                                                     checker::value_of_line(reference_line)) ||
                                would_be_accepted(line.answer, line);
                if (line.accepted)
                    continue;  // a reciprocal of nearly 1, a full turn of nothing
                ++tried;
                const std::vector<SlipFinding> findings = find_slips(sheet);
                const SlipFinding& f = findings[at];
                EXPECT_TRUE(!f.slips.empty() && f.slips[0] == t.slip)
                    << line.label << " " << printed << " for " << line.reference << ": "
                    << slip_row(t.slip).name << " named as "
                    << (f.slips.empty() ? "nothing" : slip_row(f.slips[0]).name);
            }
    }
    std::printf("variant %u: %zu true single slips named\n", variant_number(variant), tried);
    EXPECT_GT(tried, 1000u);
}

INSTANTIATE_TEST_SUITE_P(
    Variants, TrueSlips,
    ::testing::Combine(::testing::Values(Variant::total_current, Variant::largest_density,
                                         Variant::smallest_density),
                       ::testing::Values(Writing{Base::solution, 3}, Writing{Base::solution, 4},
                                         Writing{Base::solution, 7}, Writing{Base::printed, 3},
                                         Writing{Base::printed, 4}, Writing{Base::printed, 7},
                                         Writing{Base::carried_five_digits, 3},
                                         Writing{Base::carried_five_digits, 4})),
    [](const ::testing::TestParamInfo<TrueCase>& info) {
        const Writing w = std::get<1>(info.param);
        return "Variant" + std::to_string(variant_number(std::get<0>(info.param))) +
               base_name(w.base) + std::to_string(w.digits) + "Digits";
    });

}  // namespace
}  // namespace zerizo::course
