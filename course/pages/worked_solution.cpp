#include "course/pages/worked_solution.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <initializer_list>
#include <cstdio>
#include <numbers>
#include <span>
#include <vector>

#include "generator/field/polar.h"
#include "generator/generator.h"
#include "generator/output/assignment_frame.h"
#include "generator/output/number_text.h"
#include "generator/output/quantity_lines.h"

namespace zerizo::course {

namespace {

using A = Assignment;
using std::numbers::pi;

// One quantity that a formula names: a printed label (or the name of a
// working value), its value and its number text, formed once.
struct Named {
    std::string_view name;
    double value;
    std::string text;
};

// The unit as a person writes it, from the unit text of the files.
std::string unit_shown(std::string_view unit)
{
    static constexpr std::pair<std::string_view, std::string_view> shown[] = {
        {"A/m*m", "A/m²"}, {"A/mm*mm", "A/mm²"}, {"Ohm/m", "Ω/m"}, {" ", ""}, {" %", "%"}};
    for (const auto& [file, person] : shown)
        if (unit == file)
            return std::string(person);
    return html_escaped(unit);
}

// A number text of the files, in a span that keeps its blanks.
std::string number_html(std::string_view text)
{
    return "<span class=\"cislo\">" + html_escaped(text) + "</span>";
}

// The quantities of the assignment that its formulas name: the inputs by
// their symbols, the results by their printed labels, and the working
// values of the variant, which no file prints.
class Quantities {
public:
    explicit Quantities(const Assignment& a) : variant_(a.variant)
    {
        const auto inputs = input_lines(a.variant);
        for (std::size_t i = 0; i < inputs.size(); ++i)
            add(input_symbols[i < 4 ? i : 3 + variant_number(a.variant)], a.*inputs[i].field);
        for (const QuantityLine& line : result_lines(a.variant))
            add(line.label, a.*line.field);

        add("b", a.b);
        const Polar cosh_pair = polar_cosh(a.h, a.ALFA);
        const Polar tanh_pair = polar_tanh(a.h, a.ALFA);
        const Polar coth_pair = polar_coth(a.h, a.ALFA);
        add("|C|", cosh_pair.magnitude);
        add("psi", cosh_pair.angle);  // a result of variant 2, found there first
        add("|T|", tanh_pair.magnitude);
        add("arg T", tanh_pair.angle);
        add("|K|", coth_pair.magnitude);
        add("arg K", coth_pair.angle);

        const double ALFA1 = std::sqrt(10.0) * a.ALFA;
        const Polar tanh1_pair = polar_tanh(a.h, ALFA1);
        const Polar coth1_pair = polar_coth(a.h, ALFA1);
        add("ALFA1", ALFA1);
        add("ALFA1*h", std::sqrt(10.0) * a.ALFA_h);
        add("|T1|", tanh1_pair.magnitude);
        add("|K1|", coth1_pair.magnitude);
        add("arg K1", coth1_pair.angle);
        add("Ref1/l", a.Ref1_l);  // variant 2 keeps it as a working value
        add("I1", a.Jmax * square_metres_per_square_millimetre * a.b * a.h / (std::sqrt(2.0) * a.ALFA_h) / std::sqrt(10.0) *
                      tanh1_pair.magnitude);
    }

    double value(std::string_view name) const { return find(name)->value; }
    const std::string& text(std::string_view name) const { return find(name)->text; }

    // True when the solution file of the variant prints the quantity.
    bool printed(std::string_view name) const
    {
        const auto results = result_lines(variant_);
        return std::any_of(results.begin(), results.end(),
                           [&](const QuantityLine& line) { return line.label == name; });
    }

    // The unit of a printed result, as a person writes it.
    std::string unit(std::string_view name) const
    {
        for (const QuantityLine& line : result_lines(variant_))
            if (line.label == name)
                return unit_shown(line.unit);
        return {};
    }

    static constexpr std::string_view input_symbols[] = {"f", "GAMA", "h", "h/b",
                                                         "I", "Jmax", "Jmin"};

private:
    void add(std::string_view name, double value)
    {
        if (std::none_of(named_.begin(), named_.end(),
                         [&](const Named& n) { return n.name == name; }))
            named_.push_back({name, value, format_number(value)});
    }

    const Named* find(std::string_view name) const
    {
        const auto it = std::find_if(named_.begin(), named_.end(),
                                     [&](const Named& n) { return n.name == name; });
        return it == named_.end() ? nullptr : &*it;
    }

    Variant variant_;
    std::vector<Named> named_;
};

// One step of the solution: the quantity it gives and its formula, in which
// {NAME} stands for a quantity of the assignment. A working value names
// its unit itself; a printed result takes the unit of its line.
struct Step {
    std::string_view name;
    std::string_view formula;
    std::string_view working_unit = {};
};

// A titled group of steps.
struct StepGroup {
    std::string_view title;
    std::span<const Step> steps;
};

// The formula with every {NAME} as its symbol (symbolic) or as the printed
// number of the quantity (values put in); a negative number goes in
// brackets. The rest of the formula is trusted markup of this file.
std::string expanded(std::string_view formula, const Quantities& q, bool with_values)
{
    std::string out;
    std::size_t at = 0;
    while (at < formula.size()) {
        const std::size_t open = formula.find('{', at);
        if (open == std::string_view::npos) {
            out.append(formula.substr(at));
            break;
        }
        const std::size_t close = formula.find('}', open);
        out.append(formula.substr(at, open - at));
        const std::string_view name = formula.substr(open + 1, close - open - 1);
        if (!with_values) {
            out += "<var>" + html_escaped(name) + "</var>";
        } else {
            const std::string number = number_html(q.text(name));
            out += q.value(name) < 0 ? "(" + number + ")" : number;
        }
        at = close + 1;
    }
    return out;
}

constexpr Step field_constants[] = {
    {"ALFA", "√(4π² · {f} · 10⁻⁷ · {GAMA})"},
    {"ALFA*h", "{ALFA} · {h}"},
    {"b", "{h} / {h/b}", "m"},
};

constexpr Step hyperbolic_1[] = {
    {"|C|", "|cosh((1+j) · {ALFA*h})|", ""},
    {"psi", "arg cosh((1+j) · {ALFA*h})", "rad"},
    {"|K|", "|coth((1+j) · {ALFA*h})|", ""},
    {"arg K", "arg coth((1+j) · {ALFA*h})", "rad"},
};

constexpr Step hyperbolic_2_3[] = {
    {"|C|", "|cosh((1+j) · {ALFA*h})|", ""},
    {"psi", "arg cosh((1+j) · {ALFA*h})", "rad"},
    {"|T|", "|tanh((1+j) · {ALFA*h})|", ""},
    {"arg T", "arg tanh((1+j) · {ALFA*h})", "rad"},
    {"|K|", "|coth((1+j) · {ALFA*h})|", ""},
    {"arg K", "arg coth((1+j) · {ALFA*h})", "rad"},
};

constexpr Step density_1[] = {
    {"Jmax", "{I} / ({b} · {h}) · √2 · {ALFA*h} · {|K|}"},
    {"fi(J0)", "π/4 + {arg K}"},
    {"Jmin", "{Jmax} / {|C|}"},
    {"fi(Jmin)", "{fi(J0)} − {psi}"},
    {"abs[Jmin/J0] v %", "100 / {|C|}"},
    {"f1", "1 / (4 · 10⁻⁷ · {GAMA}) · (ln 20 / (π · {h}))²"},
};

constexpr Step density_2[] = {
    {"Jmin", "{Jmax} · 10⁶ / {|C|}"},
    {"fi(Jmin)", "−{psi}"},
    {"abs[Jmin/J0] v %", "100 / {|C|}"},
    {"I", "{Jmax} · 10⁶ · {b} · {h} / (√2 · {ALFA*h}) · {|T|}"},
    {"fi(I)", "{arg T} − π/4"},
    {"f1", "1 / (4 · 10⁻⁷ · {GAMA} · {h}²)"},
};

constexpr Step density_3[] = {
    {"Jmax", "{Jmin} · 10⁶ · {|C|}"},
    {"fi(J0)", "{psi}"},
    {"I", "{Jmax} · {b} · {h} / (√2 · {ALFA*h}) · {|T|}"},
    {"fi(I)", "{psi} + {arg T} − π/4"},
};

constexpr Step impedance[] = {
    {"Z/l", "√2 · {ALFA*h} / ({b} · {h} · {GAMA}) · {|K|}"},
    {"fi(Z/l)", "π/4 + {arg K}"},
    {"Ref/l", "{Z/l} · cos {fi(Z/l)}"},
    {"Rss/l", "1 / ({b} · {h} · {GAMA})"},
    {"Li/l", "{Z/l} · sin {fi(Z/l)} / (2π · {f})"},
    {"Ref/Rss", "{Ref/l} / {Rss/l}"},
};

constexpr Step loss_and_depth_1[] = {
    {"P/l", "½ · {Ref/l} · {I}²"},
    {"d", "1 / {ALFA}"},
    {"d1", "{d} / √10"},
};

constexpr Step loss_2[] = {
    {"P/l", "½ · {Ref/l} · {I}²"},
    {"d", "1 / {ALFA}"},
};

constexpr Step ten_times_2[] = {
    {"ALFA1", "√10 · {ALFA}", "1/m"},
    {"|T1|", "|tanh((1+j) · {ALFA1} · {h})|", ""},
    {"|K1|", "|coth((1+j) · {ALFA1} · {h})|", ""},
    {"arg K1", "arg coth((1+j) · {ALFA1} · {h})", "rad"},
    {"Ref1/l", "√10 · √2 · {ALFA*h} / ({b} · {h} · {GAMA}) · {|K1|} · cos(π/4 + {arg K1})",
     "Ω/m"},
    {"I1", "{Jmax} · 10⁶ · {b} · {h} / (√2 · {ALFA*h}) / √10 · {|T1|}", "A"},
    {"P1/l", "½ · {Ref1/l} · {I1}²"},
};

constexpr Step ten_times_3[] = {
    {"ALFA1*h", "√10 · {ALFA*h}", ""},
    {"|K1|", "|coth((1+j) · {ALFA1*h})|", ""},
    {"arg K1", "arg coth((1+j) · {ALFA1*h})", "rad"},
    {"Z1/l", "√2 · {ALFA1*h} / ({b} · {h} · {GAMA}) · {|K1|}"},
    {"fi(Z1/l)", "π/4 + {arg K1}"},
    {"Ref1/l", "{Z1/l} · cos {fi(Z1/l)}"},
    {"Rss1/l", "1 / ({b} · {h} · {GAMA})"},
    {"Li1/l", "{Z1/l} · sin {fi(Z1/l)} / (20π · {f})"},
    {"Ref1/Rss1", "{Ref1/l} / {Rss1/l}"},
};

constexpr Step loss_and_second_conductor_3[] = {
    {"P/l", "½ · {Ref/l} · {I}²"},
    {"h1", "10 · {I} / ({b} · {Jmax})"},
    {"b1", "{h1} / {h/b}"},
    {"d", "1 / {ALFA}"},
};

constexpr std::string_view title_constants = "Konstanty pole";
constexpr std::string_view title_hyperbolic = "Hyperbolické funkce argumentu (1+j)·ALFA*h";
constexpr std::string_view title_density = "Proudová hustota a proud";
constexpr std::string_view title_impedance = "Vnitřní impedance na metr délky";
constexpr std::string_view title_loss = "Ztráty a hloubka vniku";

constexpr StepGroup steps_1[] = {
    {title_constants, field_constants}, {title_hyperbolic, hyperbolic_1},
    {title_density, density_1},         {title_impedance, impedance},
    {title_loss, loss_and_depth_1},
};

constexpr StepGroup steps_2[] = {
    {title_constants, field_constants},
    {title_hyperbolic, hyperbolic_2_3},
    {title_density, density_2},
    {title_impedance, impedance},
    {title_loss, loss_2},
    {"Ztráty při desetinásobné frekvenci a stejném Jmax", ten_times_2},
};

constexpr StepGroup steps_3[] = {
    {title_constants, field_constants},
    {title_hyperbolic, hyperbolic_2_3},
    {title_density, density_3},
    {title_impedance, impedance},
    {"Impedance při desetinásobné frekvenci", ten_times_3},
    {"Ztráty a druhý vodič", loss_and_second_conductor_3},
};

std::span<const StepGroup> steps_of(Variant variant)
{
    switch (variant) {
    case Variant::total_current:
        return steps_1;
    case Variant::largest_density:
        return steps_2;
    case Variant::smallest_density:
        break;
    }
    return steps_3;
}

// What each variant gives and takes as its phase reference.
std::string_view variant_text(Variant variant)
{
    switch (variant) {
    case Variant::total_current:
        return "Zadán je celkový proud vodiče I; jeho fáze je nulová (vztažná).";
    case Variant::largest_density:
        return "Zadána je největší amplituda proudové hustoty Jmax = |J0| v A/mm²; "
               "fáze J0 je nulová (vztažná).";
    case Variant::smallest_density:
        break;
    }
    return "Zadána je nejmenší amplituda proudové hustoty Jmin (na dně drážky) v A/mm²; "
           "její fáze je nulová (vztažná).";
}

constexpr std::string_view input_meanings[] = {
    "frekvence", "měrná vodivost vodiče", "hloubka drážky = výška vodiče",
    "poměr výšky a šířky vodiče", "celkový proud (amplituda)",
    "největší amplituda proudové hustoty", "nejmenší amplituda proudové hustoty"};

std::string inputs_table(const Assignment& a)
{
    std::string out =
        "<table class=\"vstupy\">\n<tr><th scope=\"col\">Veličina</th><th scope=\"col\">Význam</th>"
        "<th scope=\"col\">Hodnota</th><th scope=\"col\">Jednotka</th></tr>\n";
    const auto inputs = input_lines(a.variant);
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const std::size_t symbol = i < 4 ? i : 3 + variant_number(a.variant);
        out += "<tr><th scope=\"row\">" + html_escaped(Quantities::input_symbols[symbol]) +
               "</th><td>" + html_escaped(input_meanings[symbol]) +
               "</td><td class=\"vysledek\">" + number_html(format_number(a.*inputs[i].field)) +
               "</td><td>" +
               unit_shown(inputs[i].unit) + "</td></tr>\n";
    }
    return out + "</table>\n";
}

std::string steps_tables(const Assignment& a)
{
    const Quantities q(a);
    std::string out;
    int number = 0;
    for (const StepGroup& group : steps_of(a.variant)) {
        out += "<h3>" + html_escaped(group.title) + "</h3>\n";
        out += "<table class=\"postup\">\n<tr><th scope=\"col\">Krok</th><th scope=\"col\">"
               "Veličina</th><th scope=\"col\">Vzorec</th><th scope=\"col\">Dosazeno</th>"
               "<th scope=\"col\">Výsledek</th><th scope=\"col\">Jednotka</th></tr>\n";
        for (const Step& step : group.steps) {
            const bool printed = q.printed(step.name);
            out += printed ? "<tr>" : "<tr class=\"pomocna\">";
            out += "<td class=\"krok\">" + std::to_string(++number) + ".</td><th scope=\"row\">" +
                   html_escaped(step.name) + "</th><td class=\"vzorec\">" +
                   expanded(step.formula, q, false) + "</td><td class=\"dosazeno\">" +
                   expanded(step.formula, q, true) + "</td><td class=\"vysledek\">" +
                   number_html(q.text(step.name)) + "</td><td>" +
                   (printed ? q.unit(step.name) : html_escaped(step.working_unit)) +
                   "</td></tr>\n";
        }
        out += "</table>\n";
    }
    return out;
}

// Drawing ----------------------------------------------------------------

// An SVG coordinate to a tenth of a unit, from the integer count of tenths:
// a plot has some two thousand of them, and the printf of a double would
// take most of the time that the page takes.
std::string coordinate(double v)
{
    const long long tenths = std::llround(v * 10);
    const unsigned long long size = tenths < 0 ? 0ULL - static_cast<unsigned long long>(tenths)
                                               : static_cast<unsigned long long>(tenths);
    std::string out = tenths < 0 ? "-" : "";
    out += std::to_string(size / 10);
    out += '.';
    out += static_cast<char>('0' + size % 10);
    return out;
}

// The tick text of an axis value: few digits, a decimal comma.
std::string tick_text(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", std::abs(v) < 1e-12 ? 0.0 : v);
    std::string out = text;
    std::replace(out.begin(), out.end(), '.', ',');
    if (!out.empty() && out[0] == '-')
        out.replace(0, 1, "−");
    return out;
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
        return std::log10(v / low) / std::log10(high / low);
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

// A step of ticks giving at most about six of them over `span`.
double tick_step(double span)
{
    const double raw = span / 6;
    const double decade = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double m : {1.0, 2.0, 5.0})
        if (m * decade >= raw)
            return m * decade;
    return 10 * decade;
}

// |J(y)| / |J0| and arg J(y) - arg J0 along the height, J(y) =
// J0 cosh((1+j) ALFA y) / cosh((1+j) ALFA h), y from the bottom of the slot
// (0) to its top (h). The phase is followed continuously from the bottom:
// it turns by about ALFA*h radians over the height, more than 2 pi for a
// high conductor.
std::string density_plot(const Assignment& a)
{
    constexpr int points = 240;
    const std::complex<double> one_j(1.0, 1.0);
    const std::complex<double> top = std::cosh(one_j * a.ALFA_h);
    std::vector<double> ratio(points + 1);
    std::vector<double> phase(points + 1);
    double turned = 0;
    double previous = 0;
    for (int i = 0; i <= points; ++i) {
        const double x = a.ALFA_h * i / points;
        const std::complex<double> c = std::cosh(one_j * x);
        ratio[i] = std::abs(c) / std::abs(top);
        double angle = std::arg(c);
        if (i > 0) {
            double step = angle - previous;
            step -= 2 * pi * std::round(step / (2 * pi));
            turned += step;
        }
        previous = angle;
        phase[i] = turned;
    }
    for (double& p : phase)
        p -= turned;

    const double height_mm = a.h * 1e3;
    const Axis along{0, height_mm, false, left_edge, right_edge};
    const Axis size{0, 1, false, bottom_edge, top_edge};
    const double phase_step = tick_step(std::max(-phase.front(), 1.0));
    const double phase_low = -phase_step * std::ceil(-phase.front() / phase_step - 1e-9);
    const Axis turn{std::min(phase_low, -phase_step), 0, false, bottom_edge, top_edge};

    std::string out = svg_open("Proudová hustota po výšce vodiče");
    const double y_step = tick_step(height_mm);
    const int y_ticks = static_cast<int>(std::floor(height_mm / y_step + 1e-9));
    for (int tick = 0; tick <= y_ticks; ++tick) {
        const double y = tick * y_step;
        out += line_between(along(y), bottom_edge, along(y), bottom_edge + 5, "osa");
        out += text_at(along(y), bottom_edge + 18, "middle", "znacka", tick_text(y));
    }
    for (int k = 0; k <= 5; ++k) {
        const double v = k / 5.0;
        out += line_between(left_edge, size(v), right_edge, size(v), "mrizka");
        out += text_at(left_edge - 8, size(v) + 4, "end", "znacka", tick_text(v));
    }
    const int phase_ticks = static_cast<int>(std::floor(-turn.low / phase_step + 1e-9));
    for (int tick = 0; tick <= phase_ticks; ++tick) {
        const double p = -tick * phase_step;
        out += line_between(right_edge, turn(p), right_edge + 5, turn(p), "osa");
        out += text_at(right_edge + 8, turn(p) + 4, "start", "znacka", tick_text(p));
    }
    out += text_at((left_edge + right_edge) / 2, bottom_edge + 40, "middle", "nazev",
                   "y [mm]: od dna drážky (y = 0) k ústí drážky (y = h)");
    out += "<text class=\"nazev modul\" transform=\"translate(18 " +
           coordinate((top_edge + bottom_edge) / 2) +
           ") rotate(-90)\" text-anchor=\"middle\">|J(y)| / |J0|</text>\n";
    out += "<text class=\"nazev faze\" transform=\"translate(628 " +
           coordinate((top_edge + bottom_edge) / 2) +
           ") rotate(-90)\" text-anchor=\"middle\">arg J(y) − arg J0 [rad]</text>\n";

    std::vector<std::pair<double, double>> size_points;
    std::vector<std::pair<double, double>> phase_points;
    for (int i = 0; i <= points; ++i) {
        const double y = height_mm * i / points;
        size_points.emplace_back(along(y), size(ratio[i]));
        phase_points.emplace_back(along(y), turn(phase[i]));
    }
    out += polyline(size_points, "krivka modul");
    out += polyline(phase_points, "krivka faze");

    // The two faces with the printed amplitudes; in variant 2 Jmax is the
    // given one, in A/mm^2.
    const std::string jmax_unit =
        a.variant == Variant::largest_density ? " A/mm²" : " A/m²";
    const std::string jmin_unit =
        a.variant == Variant::smallest_density ? " A/mm²" : " A/m²";
    out += marked_point(along(0), size(ratio.front()), "start", 10, -10,
                        {"Jmin =" + format_number(a.Jmin) + jmin_unit});
    out += marked_point(along(height_mm), size(1), "end", -10, 18,
                        {"Jmax =" + format_number(a.Jmax) + jmax_unit});
    return out + "</svg>\n";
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
    for (const double decade : {0.1, 1.0, 10.0, 100.0}) {
        for (const double m : {1.0, 2.0, 5.0}) {
            const double v = decade * m;
            if (v > reduced.high * 1.0001)
                break;
            out += line_between(reduced(v), top_edge, reduced(v), bottom_edge,
                                m == 1 ? "mrizka" : "mrizka jemna");
            if (m == 1 || decade < 100)
                out += text_at(reduced(v), bottom_edge + 18, "middle", "znacka", tick_text(v));
            if (decade >= 1 && v <= ratio.high * 1.0001) {
                out += line_between(left_edge, ratio(v), right_edge, ratio(v),
                                    m == 1 ? "mrizka" : "mrizka jemna");
                out += text_at(left_edge - 8, ratio(v) + 4, "end", "znacka", tick_text(v));
            }
        }
    }
    out += text_at((left_edge + right_edge) / 2, bottom_edge + 40, "middle", "nazev",
                   "ALFA*h = h / d (redukovaná výška vodiče)");
    out += "<text class=\"nazev\" transform=\"translate(18 " +
           coordinate((top_edge + bottom_edge) / 2) +
           ") rotate(-90)\" text-anchor=\"middle\">Ref / Rss</text>\n";

    const std::complex<double> one_j(1.0, 1.0);
    std::vector<std::pair<double, double>> curve;
    constexpr int points = 240;
    for (int i = 0; i <= points; ++i) {
        const double x = std::pow(10.0, -1.0 + 3.0 * i / points);
        const std::complex<double> z = one_j * x;
        const double r = std::real(z * std::cosh(z) / std::sinh(z));
        curve.emplace_back(reduced(x), ratio(std::clamp(r, ratio.low, ratio.high)));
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

constexpr std::string_view style = R"(
@page { size: A4; margin: 15mm; }
body { font-family: "DejaVu Sans", "Liberation Sans", Arial, sans-serif; font-size: 11pt;
       color: #000; background: #fff; max-width: 180mm; margin: 1em auto; line-height: 1.35; }
h1 { font-size: 16pt; margin: 0 0 0.3em; }
h2 { font-size: 13pt; margin: 1.2em 0 0.4em; }
h3 { font-size: 11pt; margin: 0.9em 0 0.3em; }
table { border-collapse: collapse; width: 100%; font-size: 9.5pt; }
th, td { border: 1px solid #999; padding: 2px 4px; text-align: left; vertical-align: top; }
th[scope="col"] { background: #eee; }
td.krok { width: 2.5em; text-align: right; }
td.vysledek { white-space: nowrap; }
.cislo { font-family: "DejaVu Sans Mono", "Liberation Mono", monospace; white-space: pre; }
tr.pomocna { color: #444; font-style: italic; }
var { font-style: italic; }
div.graf { margin: 0.8em 0; }
div.graf svg { width: 100%; height: auto; max-width: 170mm; }
p.popis { font-size: 9.5pt; margin: 0.2em 0 0; }
svg text { font-family: "DejaVu Sans", "Liberation Sans", Arial, sans-serif; font-size: 12px; }
svg .ramec { fill: none; stroke: #000; stroke-width: 1; }
svg .osa { stroke: #000; stroke-width: 1; }
svg .mrizka { stroke: #bbb; stroke-width: 0.6; }
svg .jemna { stroke: #ddd; }
svg .krivka { fill: none; stroke-width: 2; }
svg .krivka.modul { stroke: #0040a0; }
svg .krivka.faze { stroke: #b03000; stroke-dasharray: 6 4; }
svg .asymptota { stroke: #777; stroke-width: 1; stroke-dasharray: 3 3; }
svg .bod { fill: #000; }
svg text.modul { fill: #0040a0; }
svg text.faze { fill: #b03000; }
@media print {
  body { margin: 0; max-width: none; }
  h2, h3 { break-after: avoid; page-break-after: avoid; }
  tr, div.graf { break-inside: avoid; page-break-inside: avoid; }
}
)";

}  // namespace

std::string worked_solution_page(const Assignment& a, std::string_view key_word)
{
    const std::string variant = std::to_string(variant_number(a.variant));
    std::string page = "<!DOCTYPE html>\n<html lang=\"cs\">\n<head>\n<meta charset=\"utf-8\"/>\n"
                       "<title>Řešení zadání " +
                       html_escaped(key_word) + " (zadání číslo " + variant +
                       ")</title>\n<style>" + std::string(style) + "</style>\n</head>\n<body>\n";
    page += "<h1>Vytlačování proudu ve vodiči v otevřené drážce: řešení</h1>\n";
    page += "<p>Heslo <strong>" + html_escaped(key_word) + "</strong>, zadání číslo " + variant +
            ". " + html_escaped(variant_text(a.variant)) +
            " Obdélníkový vodič výšky h a šířky b vyplňuje otevřenou drážku železného jádra; "
            "proud se vytlačuje k ústí drážky. Každé číslo na této stránce je zapsáno tak, "
            "jak je tiskne soubor řešení zerizo_u.dat.</p>\n";

    page += "<h2>Zadané hodnoty</h2>\n" + inputs_table(a);
    page += "<h2>Postup</h2>\n<p>Řádky psané kurzívou jsou pomocné hodnoty, které soubor "
            "řešení netiskne. Úhly jsou v radiánech.</p>\n" +
            steps_tables(a);

    page += "<h2>Proudová hustota po výšce vodiče</h2>\n<div class=\"graf\">\n" +
            density_plot(a) +
            "<p class=\"popis\">J(y) = J0 · cosh((1+j) · ALFA · y) / cosh((1+j) · ALFA*h). "
            "Plná čára: |J(y)| / |J0| (levá osa), čárkovaná: fáze arg J(y) − arg J0 v radiánech "
            "(pravá osa). Vyznačeno Jmin na dně drážky a Jmax na jejím ústí.</p>\n</div>\n";
    page += "<h2>Poměr Ref/Rss v závislosti na ALFA*h</h2>\n<div class=\"graf\">\n" +
            resistance_plot(a) +
            "<p class=\"popis\">Ref / Rss = Re[(1+j) · x · coth((1+j) · x)], x = ALFA*h, "
            "logaritmické osy. Čárkovaně asymptota Ref / Rss = x pro vysoký vodič. "
            "Vyznačen bod tohoto zadání.</p>\n</div>\n";
    page += "</body>\n</html>\n";
    return page;
}

}  // namespace zerizo::course
