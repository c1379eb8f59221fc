#include "course/pages/solution_plots.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

#include "course/base/html_text.h"
#include "course/pages/drawing_arithmetic.h"
#include "generator/output/assignment_frame.h"
#include "generator/output/number_text.h"

namespace zerizo::course {

namespace {

using drawing::coordinate;

// A step between ticks: mantissa 1, 2 or 5 times a power of ten.
struct TickStep {
    int mantissa;
    int exponent;

    double value() const
    {
        double ten = 1;
        for (int i = 0; i < std::abs(exponent); ++i)
            ten *= 10;
        return exponent < 0 ? mantissa / ten : mantissa * ten;
    }
};

// The smallest step of ticks that gives at most six of them over `span`
// (span > 0).
TickStep tick_step(double span)
{
    const double raw = span / 6;
    for (int exponent = -12;; ++exponent)
        for (const int mantissa : {1, 2, 5})
            if (TickStep step{mantissa, exponent}; step.value() >= raw)
                return step;
}

// The text of the tick `count` steps from 0: the whole number count times
// the mantissa, its decimal point shifted by the exponent, a decimal comma
// and a true minus sign.
std::string tick_text(long long count, TickStep step)
{
    const long long units = count * step.mantissa;
    std::string digits = std::to_string(units < 0 ? -units : units);
    if (step.exponent > 0) {
        digits.append(static_cast<std::size_t>(step.exponent), '0');
    } else if (step.exponent < 0 && units != 0) {
        const auto places = static_cast<std::size_t>(-step.exponent);
        if (digits.size() <= places)
            digits = std::string(places + 1 - digits.size(), '0') + digits;
        std::string fraction = digits.substr(digits.size() - places);
        while (!fraction.empty() && fraction.back() == '0')
            fraction.pop_back();
        digits.resize(digits.size() - places);
        if (!fraction.empty()) {
            digits += ',';
            digits += fraction;
        }
    }
    std::string out = units < 0 ? "−" : "";
    out += digits;
    return out;
}

// The tick text of a value of a logarithmic axis: 0,1, 0,2, 0,5, 1, 2 ...
std::string decade_text(int mantissa, int exponent)
{
    return tick_text(1, TickStep{mantissa, exponent});
}

// A plot area of the page: the frame of the axes in SVG units and the
// ranges that map onto it, linear or logarithmic.
struct Axis {
    double low;
    double high;
    bool logarithmic;
    double from;  // SVG coordinate of `low`
    double to;    // SVG coordinate of `high`

    double operator()(double v) const { return from + fraction(v) * (to - from); }

    // Where `v` lies between low (0) and high (1). A logarithmic axis has
    // low > 0 and is only asked for v > 0.
    double fraction(double v) const
    {
        if (!logarithmic)
            return (v - low) / (high - low);
        return drawing::log10(v / low) / drawing::log10(high / low);
    }
};

constexpr double plot_width = 640;
constexpr double plot_height = 380;
constexpr double left_edge = 70;
constexpr double right_edge = 570;
constexpr double top_edge = 20;
constexpr double bottom_edge = 320;

std::string svg_open(std::string_view label)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + coordinate(plot_width) +
           " " + coordinate(plot_height) + "\" width=\"" + coordinate(plot_width) +
           "\" height=\"" + coordinate(plot_height) + "\" role=\"img\" aria-label=\"" +
           html_escaped(label) + "\">\n<rect class=\"ramec\" x=\"" + coordinate(left_edge) +
           "\" y=\"" + coordinate(top_edge) + "\" width=\"" + coordinate(right_edge - left_edge) +
           "\" height=\"" + coordinate(bottom_edge - top_edge) + "\"/>\n";
}

std::string text_at(double x, double y, std::string_view anchor, std::string_view css_class,
                    std::string_view text)
{
    return "<text x=\"" + coordinate(x) + "\" y=\"" + coordinate(y) + "\" text-anchor=\"" +
           std::string(anchor) + "\" class=\"" + std::string(css_class) + "\">" +
           html_escaped(text) + "</text>\n";
}

std::string line_between(double x1, double y1, double x2, double y2, std::string_view css_class)
{
    return "<line x1=\"" + coordinate(x1) + "\" y1=\"" + coordinate(y1) + "\" x2=\"" +
           coordinate(x2) + "\" y2=\"" + coordinate(y2) + "\" class=\"" +
           std::string(css_class) + "\"/>\n";
}

std::string polyline(const std::vector<std::pair<double, double>>& points,
                     std::string_view css_class)
{
    std::string out = "<polyline class=\"" + std::string(css_class) + "\" points=\"";
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i > 0)
            out += ' ';
        out += coordinate(points[i].first);
        out += ',';
        out += coordinate(points[i].second);
    }
    return out + "\"/>\n";
}

// A marked point of a plot with the printed numbers beside it, a line of
// text each.
std::string marked_point(double x, double y, std::string_view anchor, double dx, double dy,
                         std::initializer_list<std::string> lines)
{
    std::string out = "<circle class=\"bod\" cx=\"" + coordinate(x) + "\" cy=\"" +
                      coordinate(y) + "\" r=\"4\"/>\n";
    for (const std::string& line : lines) {
        out += text_at(x + dx, y + dy, anchor, "popisek", line);
        dy += 15;
    }
    return out;
}

// The densities that the density plot marks, both in A/m²: the given one
// converted from the A/mm² of the sheet, as the steps convert it.
struct MarkedDensities {
    double Jmax;
    double Jmin;
};

MarkedDensities marked_densities(const Assignment& a)
{
    switch (a.variant) {
    case Variant::total_current:
        break;
    case Variant::largest_density:
        return {a.Jmax * square_metres_per_square_millimetre, a.Jmin};
    case Variant::smallest_density:
        return {a.Jmax, a.Jmin * square_metres_per_square_millimetre};
    }
    return {a.Jmax, a.Jmin};
}

// The density along the height and its phase, from the bottom of the slot
// (y = 0) to its top (y = h): |J(y)| / |J0| and arg J(y) - arg J0, with
// J(y) / J0 = cosh((1+j) x) / cosh((1+j) ALFA*h), x = ALFA y. The phase is
// followed continuously from the top down: it turns by about ALFA*h
// radians over the height, more than 2 pi for a high conductor, so that at
// the bottom it is -psi less whole turns.
struct DensityCurve {
    std::vector<double> ratio;
    std::vector<double> phase;
    long long turns;  // the whole turns of 2 pi between -psi and the bottom
};

DensityCurve density_curve(const Assignment& a, int points)
{
    DensityCurve c{std::vector<double>(points + 1), std::vector<double>(points + 1), 0};
    // |cosh((1+j) x)|^2 = (cosh 2x + cos 2x) / 2.
    const auto square = [](double x) {
        return (drawing::exp(2 * x) + drawing::exp(-2 * x)) / 2 + drawing::cos(2 * x);
    };
    const double top = square(a.ALFA_h);
    double turned = 0;
    double previous = 0;
    for (int i = 0; i <= points; ++i) {
        const double x = a.ALFA_h * i / points;
        c.ratio[i] = std::sqrt(square(x) / top);
        const double e = drawing::exp(x);
        const double angle = drawing::atan2((e - 1 / e) / 2 * drawing::sin(x),
                                            (e + 1 / e) / 2 * drawing::cos(x));
        if (i > 0) {
            double step = angle - previous;
            while (step > drawing::pi)
                step -= 2 * drawing::pi;
            while (step < -drawing::pi)
                step += 2 * drawing::pi;
            turned += step;
        }
        previous = angle;
        c.phase[i] = turned;
    }
    for (double& p : c.phase)
        p -= turned;
    // -phase at the bottom is the angle of cosh((1+j) ALFA*h) followed
    // continuously, psi + turns 2 pi.
    const double over = (-c.phase.front() - a.psi) / (2 * drawing::pi);
    c.turns = drawing::nearest_whole(over);
    return c;
}

std::string density_svg(const Assignment& a, const DensityCurve& c, int points)
{
    const Axis along{0, a.h, false, left_edge, right_edge};
    const Axis size{0, 1, false, bottom_edge, top_edge};
    const TickStep phase_step = tick_step(std::max(-c.phase.front(), 1.0));
    const double phase_unit = phase_step.value();
    long long phase_ticks = 1;
    while (-phase_unit * static_cast<double>(phase_ticks) > c.phase.front() + 1e-9)
        ++phase_ticks;
    const Axis turn{-phase_unit * static_cast<double>(phase_ticks), 0, false, bottom_edge,
                    top_edge};

    std::string out = svg_open("Proudová hustota po výšce vodiče");
    const TickStep y_step = tick_step(a.h);
    for (long long tick = 0; y_step.value() * static_cast<double>(tick) <= a.h * (1 + 1e-9);
         ++tick) {
        const double y = y_step.value() * static_cast<double>(tick);
        out += line_between(along(y), bottom_edge, along(y), bottom_edge + 5, "osa");
        out += text_at(along(y), bottom_edge + 18, "middle", "znacka", tick_text(tick, y_step));
    }
    for (int k = 0; k <= 5; ++k) {
        const double v = k / 5.0;
        out += line_between(left_edge, size(v), right_edge, size(v), "mrizka");
        out += text_at(left_edge - 8, size(v) + 4, "end", "znacka",
                       tick_text(2 * static_cast<long long>(k), TickStep{1, -1}));
    }
    for (long long tick = 0; tick <= phase_ticks; ++tick) {
        const double p = -phase_unit * static_cast<double>(tick);
        out += line_between(right_edge, turn(p), right_edge + 5, turn(p), "osa");
        out += text_at(right_edge + 8, turn(p) + 4, "start", "znacka", tick_text(-tick, phase_step));
    }
    out += text_at((left_edge + right_edge) / 2, bottom_edge + 40, "middle", "nazev",
                   "y [m]: od dna drážky (y = 0) k ústí drážky (y = h)");
    out += "<text class=\"nazev modul\" transform=\"translate(18 " +
           coordinate((top_edge + bottom_edge) / 2) +
           ") rotate(-90)\" text-anchor=\"middle\">|J(y)| / |J0|</text>\n";
    out += "<text class=\"nazev faze\" transform=\"translate(628 " +
           coordinate((top_edge + bottom_edge) / 2) +
           ") rotate(-90)\" text-anchor=\"middle\">arg J(y) − arg J0 [rad]</text>\n";

    std::vector<std::pair<double, double>> size_points;
    std::vector<std::pair<double, double>> phase_points;
    for (int i = 0; i <= points; ++i) {
        const double x = left_edge + (right_edge - left_edge) * i / points;
        size_points.emplace_back(x, size(c.ratio[i]));
        phase_points.emplace_back(x, turn(c.phase[i]));
    }
    out += polyline(size_points, "krivka modul");
    out += polyline(phase_points, "krivka faze");
    out += text_at(left_edge + 6, turn(c.phase.front()) - 6, "start", "popisek faze",
                   "arg Jmin − arg J0 = " + bottom_phase_text(c.turns));

    // The two faces with their amplitudes, both in A/m².
    const MarkedDensities j = marked_densities(a);
    out += marked_point(left_edge, size(c.ratio.front()), "start", 10, -10,
                        {"Jmin =" + format_number(j.Jmin) + " A/m²"});
    out += marked_point(right_edge, size(1), "end", -10, 18,
                        {"Jmax =" + format_number(j.Jmax) + " A/m²"});
    return out + "</svg>\n";
}

}  // namespace

// "-psi", "-psi - 2π", "-psi - 2 · 2π", "-psi + 2π" ...
std::string bottom_phase_text(long long turns)
{
    std::string out = "−psi";
    if (turns == 0)
        return out;
    out += turns > 0 ? " − " : " + ";
    const long long size = turns < 0 ? -turns : turns;
    if (size > 1)
        out += std::to_string(size) + " · ";
    return out + "2π";
}

DensityPlot density_plot(const Assignment& a)
{
    constexpr int points = 240;
    const DensityCurve curve = density_curve(a, points);
    return {density_svg(a, curve, points), curve.turns};
}

// Ref/Rss = Re[(1+j) x coth((1+j) x)] against x = ALFA*h, on logarithmic
// axes, with the assignment's point (and in variant 3 the one at ten times
// the frequency). For small x the ratio tends to 1 (uniform density), for
// large x to x (the current in a layer of depth d at the top).
std::string resistance_plot(const Assignment& a)
{
    const Axis reduced{0.1, 100, true, left_edge, right_edge};
    const Axis ratio{1, 100, true, bottom_edge, top_edge};
    std::string out = svg_open("Poměr Ref/Rss v závislosti na ALFA*h");
    for (int exponent = -1; exponent <= 2; ++exponent) {
        for (const int m : {1, 2, 5}) {
            if (exponent == 2 && m > 1)
                break;
            const double v = TickStep{m, exponent}.value();
            out += line_between(reduced(v), top_edge, reduced(v), bottom_edge,
                                m == 1 ? "mrizka" : "mrizka jemna");
            if (m == 1 || exponent < 2)
                out += text_at(reduced(v), bottom_edge + 18, "middle", "znacka",
                               decade_text(m, exponent));
            if (exponent >= 0) {
                out += line_between(left_edge, ratio(v), right_edge, ratio(v),
                                    m == 1 ? "mrizka" : "mrizka jemna");
                out += text_at(left_edge - 8, ratio(v) + 4, "end", "znacka",
                               decade_text(m, exponent));
            }
        }
    }
    out += text_at((left_edge + right_edge) / 2, bottom_edge + 40, "middle", "nazev",
                   "ALFA*h = h / d (redukovaná výška vodiče)");
    out += "<text class=\"nazev\" transform=\"translate(18 " +
           coordinate((top_edge + bottom_edge) / 2) +
           ") rotate(-90)\" text-anchor=\"middle\">Ref / Rss</text>\n";

    // At x = 10^t: Ref/Rss = x g with g = (sinh 2x + sin 2x) / (cosh 2x -
    // cos 2x), formed from e^-2x so that it neither overflows nor loses
    // the 1 that it tends to; log10 Ref/Rss = t + log10 g.
    std::vector<std::pair<double, double>> curve;
    constexpr int points = 240;
    for (int i = 0; i <= points; ++i) {
        const double t = -1 + 3.0 * i / points;
        const double x = drawing::power_of_ten(t);
        const double e2 = drawing::exp(-2 * x);
        const double g = (1 - e2 * e2 + 2 * e2 * drawing::sin(2 * x)) /
                         (1 + e2 * e2 - 2 * e2 * drawing::cos(2 * x));
        const double decades = std::clamp(t + drawing::log10(g), 0.0, 2.0);
        curve.emplace_back(left_edge + (right_edge - left_edge) * i / points,
                           bottom_edge + (top_edge - bottom_edge) * decades / 2);
    }
    out += line_between(reduced(1), ratio(1), reduced(100), ratio(100), "asymptota");
    out += polyline(curve, "krivka modul");
    out += marked_point(reduced(a.ALFA_h), ratio(a.Ref_Rss), "start", 10, 18,
                        {"ALFA*h =" + format_number(a.ALFA_h),
                         "Ref/Rss =" + format_number(a.Ref_Rss)});
    if (a.variant == Variant::smallest_density)
        out += marked_point(reduced(std::sqrt(10.0) * a.ALFA_h), ratio(a.Ref1_Rss1), "end", -10,
                            -10, {"10 f: Ref1/Rss1 =" + format_number(a.Ref1_Rss1)});
    return out + "</svg>\n";
}


}  // namespace zerizo::course
