#include "generator/field/field_steps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "generator/make_assignment.h"
#include "generator/output/quantity_lines.h"
#include "tests/support/assignment_sample.h"

namespace zerizo {
namespace {

constexpr std::string_view input_symbols[] = {"f", "GAMA", "h", "h/b", "I", "Jmax", "Jmin"};

// The inputs of the assignment by their symbols and its results by their
// printed labels, each with whether it is an angle.
struct Printed {
    std::map<std::string_view, double> value;
    std::map<std::string_view, bool> angle;
};

Printed printed_of(const Assignment& a)
{
    Printed p;
    const auto inputs = input_lines(a.variant);
    for (std::size_t i = 0; i < inputs.size(); ++i)
        p.value[input_symbols[i < 4 ? i : 3 + variant_number(a.variant)]] = a.*inputs[i].field;
    for (const QuantityLine& line : result_lines(a.variant)) {
        p.value[line.label] = a.*line.field;
        p.angle[line.label] = line.unit == "rad";
    }
    return p;
}

// The largest departure of a step from the field code, and the step and
// the assignment it is in.
struct Departure {
    double off = 0;
    std::string_view step;
    unsigned at = 0;

    void take(const Departure& d)
    {
        if (!(d.off <= off))
            *this = d;
    }
};

// The largest departures of the angles (rad) and of the other results
// (relative).
struct Departures {
    Departure angle;
    Departure other;
};

// step_values gives the quantities of the walk and no others: the inputs
// and the printed results as the record holds them, each working value
// bit for bit as the walk got it from its step.
void expect_step_values(const Assignment& a, unsigned value, const Printed& p,
                        const std::map<std::string_view, double>& working)
{
    const std::vector<StepValue> values = step_values(a);
    EXPECT_EQ(values.size(), p.value.size() + working.size()) << value;
    for (const auto* named : {&p.value, &working})
        for (const auto& [name, want] : *named)
            EXPECT_EQ(value_named(values, name), want) << value << ": " << name;
}

// Walks the steps of the assignment's variant: every name a formula puts in
// is an input, a printed result or a working value of an earlier step; a
// working value is taken as its step gives it, a printed result as the field
// code stored it; every step that gives a printed result gives the stored
// value, relative (absolute in rad for an angle).
Departures walk(const Assignment& a, unsigned value)
{
    const Printed p = printed_of(a);
    std::map<std::string_view, double> working;
    Departures worst;
    for (const FieldStep& row : field_steps(a.variant)) {
        if (!row.is_step())
            continue;
        std::vector<double> put_in;
        for (const std::string_view name : formula_operands(row.shown)) {
            const bool known = p.value.contains(name) || working.contains(name);
            EXPECT_TRUE(known) << value << ": " << row.name << " puts in " << name;
            if (!known)
                return {{1, row.name, value}, {1, row.name, value}};
            put_in.push_back(p.value.contains(name) ? p.value.at(name) : working.at(name));
        }
        const double got = row.value(put_in.data());
        if (!p.angle.contains(row.name)) {
            EXPECT_FALSE(p.value.contains(row.name)) << value << ": " << row.name << " is given";
            working.emplace(row.name, got);
            continue;
        }
        const double want = p.value.at(row.name);
        if (p.angle.at(row.name))
            worst.angle.take({std::abs(got - want), row.name, value});
        else
            worst.other.take({std::abs(got / want - 1), row.name, value});
    }
    expect_step_values(a, value, p, working);
    return worst;
}

// Every step the worked solution shows, evaluated in the field code's
// arithmetic from the field code's unrounded values, gives the result the
// field code stores, for every assignment. The two differ where the steps
// round a working value (|K|, b, I1) that the field code keeps extended or
// take the same operations in another order: observed at most 4.0e-14
// relative natively and 9.3e-13 in the double build (P1/l); and where the
// field code takes arg coth as the difference of the angles of sinh and
// cosh, which loses digits for a tall conductor, while the steps take the
// principal angle from the parts:
// observed at most 3.6e-12 rad (fi(J0), fi(Z/l)) in both builds. The
// bounds, 1e-11 relative and 1e-9 rad, leave room for other platforms; a
// wrong constant or operand moves a result by far more.
TEST(FieldSteps, GiveTheFieldCodesResultsInEveryAssignment)
{
    std::size_t walked = 0;
    Departures worst;
    for (unsigned value = 0; value <= 32767; value += test::walk_stride) {
        Assignment a;
        ASSERT_EQ(make_assignment(static_cast<std::uint16_t>(value), a), std::nullopt);
        const Departures d = walk(a, value);
        worst.angle.take(d.angle);
        worst.other.take(d.other);
        ++walked;
    }
    EXPECT_LE(worst.angle.off, 1e-9) << worst.angle.at << ": " << worst.angle.step;
    EXPECT_LE(worst.other.off, 1e-11) << worst.other.at << ": " << worst.other.step;
    EXPECT_EQ(walked, 32767 / test::walk_stride + 1);
}

bool is_result(Variant variant, std::string_view name)
{
    for (const QuantityLine& line : result_lines(variant))
        if (line.label == name)
            return true;
    return false;
}

// Every row is a step with a formula and its value, or a relation for
// diagnosis only; a relation of either kind gives a printed result from
// printed results, and a relation for diagnosis only is another route to a
// result that an earlier row shows as a step. Every printed result is
// given by a step.
TEST(FieldSteps, EveryRowIsAStepOrAnotherRouteToOne)
{
    for (const Variant variant :
         {Variant::total_current, Variant::largest_density, Variant::smallest_density}) {
        std::vector<std::string_view> shown;
        std::size_t routes = 0;
        for (const FieldStep& row : field_steps(variant)) {
            EXPECT_EQ(row.is_step(), row.value != nullptr) << row.name;
            EXPECT_EQ(row.has_relation(), row.relation.value != nullptr) << row.name;
            if (row.is_step())
                shown.push_back(row.name);
            if (!row.has_relation()) {
                EXPECT_TRUE(row.is_step()) << row.name << ": a row with neither";
                continue;
            }
            EXPECT_TRUE(is_result(variant, row.name)) << row.name;
            for (const std::string_view used : row.relation.uses)
                EXPECT_TRUE(used.empty() || is_result(variant, used)) << row.name << " " << used;
            if (!row.is_step()) {
                ++routes;
                EXPECT_TRUE(std::find(shown.begin(), shown.end(), row.name) != shown.end())
                    << row.name << ": a route to no earlier step";
            }
        }
        for (const QuantityLine& line : result_lines(variant))
            EXPECT_TRUE(std::find(shown.begin(), shown.end(), line.label) != shown.end())
                << line.label;
        EXPECT_GE(routes, 5u);
    }
}

}  // namespace
}  // namespace zerizo
