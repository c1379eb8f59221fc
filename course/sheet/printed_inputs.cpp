#include "course/sheet/printed_inputs.h"

#include <algorithm>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <span>
#include <string>
#include <system_error>

#include "checker/judgement.h"
#include "checker/line_value.h"
#include "generator/assignment.h"
#include "generator/field/variant_computation.h"
#include "generator/float_faults.h"
#include "generator/output/quantity_lines.h"
#include "generator/output/report_reading.h"

namespace zerizo::course {

namespace {

struct PrintedNumber {
    double value = 0;
    double half_unit = 0;
};

// The number of an input line: the text behind its last "=" (the label of
// a given density holds one of its own, "Jmax=J0"), in the generator's
// notation " 6.543E+0002". Its last printed digit is the place of the last
// digit of the mantissa, shifted by the exponent. The value is the double
// nearest to the decimal number: the mantissa's digits as an integer, which
// is exact, times or over an exact power of ten, one rounding.
std::optional<PrintedNumber> printed_number(std::string_view line)
{
    const std::size_t equals = line.rfind('=');
    std::string_view text = equals == std::string_view::npos ? line : line.substr(equals + 1);
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    std::uint64_t digits = 0;
    int significant = 0;
    int decimals = 0;
    bool point = false;
    std::size_t at = 0;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            if (++significant > 18)
                return std::nullopt;
            digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
            decimals += point ? 1 : 0;
        } else {
            break;
        }
    }
    if (significant == 0 || digits == 0)
        return std::nullopt;
    int exponent = 0;
    if (at < text.size() && (text[at] == 'E' || text[at] == 'e')) {
        std::string_view power = text.substr(at + 1);
        if (!power.empty() && power.front() == '+')
            power.remove_prefix(1);
        const auto [end, error] =
            std::from_chars(power.data(), power.data() + power.size(), exponent);
        if (error != std::errc{} || end == power.data())
            return std::nullopt;
    }
    // Powers of ten up to 10^22 are doubles exactly.
    static constexpr double exact_powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const int shift = exponent - decimals;
    if (shift < -22 || shift > 22 || digits > (std::uint64_t{1} << 53))
        return std::nullopt;
    const double mantissa = static_cast<double>(digits);
    PrintedNumber n;
    n.value = shift >= 0 ? mantissa * exact_powers[shift] : mantissa / exact_powers[-shift];
    n.half_unit = shift >= 0 ? 0.5 * exact_powers[shift] : 0.5 / exact_powers[-shift];
    return n;
}

// The results of the variant from these inputs, in the order of its result
// lines; no value on a floating-point fault. The flags the caller had are
// kept.
std::optional<std::vector<double>> results_of(Variant variant, const std::array<double, 5>& inputs)
{
    Assignment a;
    a.variant = variant;
    const std::array<QuantityLine, 5> in = input_lines(variant);
    for (std::size_t i = 0; i < in.size(); ++i)
        a.*in[i].field = inputs[i];
    std::fexcept_t flags;
    std::fegetexceptflag(&flags, FE_ALL_EXCEPT);
    clear_float_faults();
    compute_variant(a);
    const int fault = float_fault_code(a);
    std::fesetexceptflag(&flags, FE_ALL_EXCEPT);
    if (fault != 0)
        return std::nullopt;
    std::vector<double> values;
    for (const QuantityLine& line : result_lines(variant))
        values.push_back(a.*line.field);
    return values;
}

// The 48-bit real that a line with this number reads as: the double
// written with 17 significant digits, which gives it back exactly, then
// read by the checker.
checker::Real48 real48_of(double value)
{
    char text[40];
    std::snprintf(text, sizeof text, "=%.16E", value);
    return checker::value_of_line(text);
}

}  // namespace

// The reach of the rounding is found at the corners of the box of inputs:
// the 32 points where each input lies half a unit of its last digit below
// or above its printed value. Over a box this small (every input within a
// relative 5e-4 of its printed value) each result is its linearisation up
// to a second-order remainder, and a linear function takes its least and
// greatest value over a box at corners; so the corners give the range to
// within that remainder, of the order of the curvature times the square of
// the half units. That remainder is measured by the curvature seen between
// opposite corners, |R(c) + R(c') - 2 R(centre)| / 2, whose greatest value
// is added at both ends: where a result lies near its extremum in the box
// (an angle near pi/4 of an oscillating tanh) the linear part is nil and
// that margin is the whole reach, which then holds the true range too.
// Over every assignment the generator makes, no point inside a box gives a
// value outside the range so widened. (The unrounded input may lie a hair
// beyond half a unit, as the printed digits are rounded from 18
// significant digits; that is 1e-14 of the half unit, well inside the
// margin.) Angles are taken from the centre by their shortest way round,
// so that a corner where an angle of 0 to 2 pi has passed 0 moves the
// reach by its true step and not by a full turn.
std::optional<PrintedInputs> recompute_from_printed(std::string_view report)
{
    const std::optional<ReportFacts> facts = read_report(report);
    if (!facts || !facts->variant || facts->inputs.size() != 5)
        return std::nullopt;
    PrintedInputs p;
    p.variant = *facts->variant;
    for (std::size_t i = 0; i < 5; ++i) {
        const std::optional<PrintedNumber> n = printed_number(facts->inputs[i]);
        if (!n)
            return std::nullopt;
        p.inputs[i] = n->value;
        p.half_units[i] = n->half_unit;
    }
    const std::optional<std::vector<double>> centre = results_of(p.variant, p.inputs);
    if (!centre)
        return std::nullopt;
    const std::span<const QuantityLine> lines = result_lines(p.variant);
    const std::size_t count = centre->size();
    constexpr unsigned corners = 1U << 5;
    std::vector<std::vector<double>> step(corners);  // from the centre, per corner and result
    for (unsigned c = 0; c < corners; ++c) {
        std::array<double, 5> inputs = p.inputs;
        for (std::size_t i = 0; i < 5; ++i)
            inputs[i] += (c >> i & 1U) != 0 ? p.half_units[i] : -p.half_units[i];
        const std::optional<std::vector<double>> values = results_of(p.variant, inputs);
        if (!values)
            return std::nullopt;
        step[c].resize(count);
        for (std::size_t r = 0; r < count; ++r) {
            double d = (*values)[r] - (*centre)[r];
            if (lines[r].unit == "rad")
                d = std::remainder(d, 2 * std::numbers::pi);
            step[c][r] = d;
        }
    }
    for (std::size_t r = 0; r < count; ++r) {
        double least = 0;
        double greatest = 0;
        double curvature = 0;
        for (unsigned c = 0; c < corners; ++c) {
            least = std::min(least, step[c][r]);
            greatest = std::max(greatest, step[c][r]);
            // The opposite corner has every bit flipped.
            curvature = std::max(curvature, std::abs(step[c][r] + step[corners - 1 - c][r]) / 2);
        }
        PrintedResult result;
        result.value = (*centre)[r];
        result.angle = lines[r].unit == "rad";
        // Where a result hardly moves (an angle that stays at π/4), the
        // rounding of the double computation, a few units of its last
        // binary digit, is all the reach has: it stays inside this.
        const double noise = 1e-12 * (std::abs(result.value) + (result.angle ? 1 : 0));
        result.low = result.value + least - curvature - noise;
        result.high = result.value + greatest + curvature + noise;
        p.results.push_back(result);
    }
    return p;
}

bool printed_inputs_give(checker::Real48 answer, const PrintedResult& result)
{
    if (checker::is_accepted(answer, real48_of(result.value)))
        return true;
    if (!result.angle)
        return false;
    const double a = answer.to_double();
    return a >= result.low && a <= result.high;
}

}  // namespace zerizo::course
