#include "course/pages/worked_solution.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

#include "common/file_facts.h"
#include "course/pages/solution_plots.h"
#include "generator/field/field_steps.h"
#include "generator/generator.h"
#include "generator/output/number_text.h"
#include "generator/output/quantity_lines.h"

namespace zerizo::course {

namespace {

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

// A number text of the files, in a span that keeps its blanks; a number
// put into a formula with more digits than the files print is marked.
std::string number_html(std::string_view text, bool longer = false)
{
    std::string out = longer ? "<span class=\"cislo delsi\">" : "<span class=\"cislo\">";
    out += html_escaped(text);
    out += "</span>";
    return out;
}

// The number text of `value` with `digits` significant digits in the form
// of the files: sign (blank or "-"), d.ddd..., "E", the exponent's sign and
// four exponent digits. Four digits are the files' own text.
std::string number_with_digits(double value, int digits)
{
    if (digits <= 4)
        return format_number(value);
    char text[48];
    const std::to_chars_result r = std::to_chars(text, text + sizeof text, std::fabs(value),
                                                 std::chars_format::scientific, digits - 1);
    const std::string_view all(text, static_cast<std::size_t>(r.ptr - text));
    const std::size_t e = all.find('e');
    int exponent = 0;
    std::from_chars(all.data() + e + 2, all.data() + all.size(), exponent);
    std::string out(1, std::signbit(value) ? '-' : ' ');
    out += all.substr(0, e);
    out += 'E';
    out += all[e + 1] == '-' ? '-' : '+';
    const std::string exponent_digits = std::to_string(exponent);
    out += std::string(4 - std::min<std::size_t>(4, exponent_digits.size()), '0');
    out += exponent_digits;
    return out;
}

// The value that a number text stands for, to the nearest double.
double value_of_text(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The quantities of the assignment that its formulas name: the inputs by
// their symbols, the results by their printed labels, and the working
// values of the variant, which no file prints, each as its step of the
// table gives it.
class Quantities {
public:
    explicit Quantities(const Assignment& a) : variant_(a.variant), values_(step_values(a)) {}

    double value(std::string_view name) const { return value_named(values_, name); }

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

private:
    Variant variant_;
    std::vector<StepValue> values_;
};

// One step of the solution: a row of the field's table that has a formula.
// A working value names its unit itself; a printed result takes the unit
// of its line.
using Step = FieldStep;

// A titled part of the steps, with a line of text before them: the steps
// of the variant's table that belong to `part`, in the table's order.
struct StepGroup {
    StepPart part;
    std::string_view title;
    std::string_view text = {};
};

// The steps of `group` in the rows of the variant.
std::vector<const Step*> steps_in(const StepGroup& group, Variant variant)
{
    std::vector<const Step*> steps;
    for (const Step& row : field_steps(variant))
        if (row.part == group.part && row.is_step())
            steps.push_back(&row);
    return steps;
}

constexpr std::string_view title_constants = "Konstanty pole";
constexpr std::string_view title_hyperbolic = "Hyperbolické funkce argumentu (1+j)·ALFA*h";
constexpr std::string_view title_density = "Proudová hustota a proud";
constexpr std::string_view title_impedance = "Vnitřní impedance na metr délky";
constexpr std::string_view title_loss = "Ztráty a hloubka vniku";

constexpr std::string_view text_constants =
    "μ0 = 4π · 10⁻⁷ H/m je permeabilita vakua; ALFA = 1/d je činitel útlumu.";
constexpr std::string_view text_hyperbolic =
    "cosh((1+j)·x) = cosh x · cos x + j · sinh x · sin x, "
    "tanh((1+j)·x) = (sinh 2x + j · sin 2x) / (cosh 2x + cos 2x), coth = 1 / tanh. "
    "Úhel psi = arg cosh leží v rozsahu 0 až 2π podle kvadrantu reálné a imaginární části; "
    "arg tanh a arg coth jsou hlavní hodnoty úhlu (mezi −π/2 a π/2), pro vysoký vodič "
    "nepatrné. C, T a K jsou cosh, tanh a coth argumentu (1+j)·ALFA*h.";
constexpr std::string_view text_ten_times_2 =
    "ALFA roste s odmocninou frekvence: ALFA1 = √10 · ALFA.";
constexpr std::string_view text_ten_times_3 =
    "ALFA roste s odmocninou frekvence: ALFA1*h = √10 · ALFA*h.";
constexpr std::string_view text_density_1 =
    "Proudová hustota ve výšce y nade dnem drážky je J(y) = J0 · cosh((1+j)·ALFA·y) / "
    "cosh((1+j)·ALFA*h), na ústí drážky J0 = I · (1+j) · ALFA / b · coth((1+j)·ALFA*h); "
    "|1+j| = √2 a arg(1+j) = π/4. Jmax = |J0|, Jmin = |J(0)| = Jmax / |C|. "
    "f1 je frekvence, při níž by ALFA*h = ln 20.";
constexpr std::string_view text_density_2 =
    "Proudová hustota ve výšce y nade dnem drážky je J(y) = J0 · cosh((1+j)·ALFA·y) / "
    "cosh((1+j)·ALFA*h); celkový proud I = J0 · b / ((1+j) · ALFA) · tanh((1+j)·ALFA*h), "
    "|1+j| = √2 a arg(1+j) = π/4. Zadané Jmax = |J0| se převádí z A/mm² na A/m². "
    "f1 je frekvence, při níž by ALFA*h = π.";
constexpr std::string_view text_density_3 =
    "Proudová hustota ve výšce y nade dnem drážky je J(y) = J(0) · cosh((1+j)·ALFA·y), "
    "na ústí J0 = J(0) · cosh((1+j)·ALFA*h); celkový proud I = J0 · b / ((1+j) · ALFA) · "
    "tanh((1+j)·ALFA*h), |1+j| = √2 a arg(1+j) = π/4. Zadané Jmin = |J(0)| se převádí "
    "z A/mm² na A/m².";
constexpr std::string_view text_impedance =
    "Z/l = (1+j) · ALFA / (b · GAMA) · coth((1+j)·ALFA*h); Rss/l je odpor při rovnoměrném "
    "rozložení proudu.";

constexpr StepGroup steps_1[] = {
    {StepPart::constants, title_constants, text_constants},
    {StepPart::hyperbolic, title_hyperbolic, text_hyperbolic},
    {StepPart::density, title_density, text_density_1},
    {StepPart::impedance, title_impedance, text_impedance},
    {StepPart::loss, title_loss, "Amplituda proudu I: P/l = ½ · Ref/l · I²."},
};

constexpr StepGroup steps_2[] = {
    {StepPart::constants, title_constants, text_constants},
    {StepPart::hyperbolic, title_hyperbolic, text_hyperbolic},
    {StepPart::density, title_density, text_density_2},
    {StepPart::impedance, title_impedance, text_impedance},
    {StepPart::loss, title_loss, "Amplituda proudu I: P/l = ½ · Ref/l · I²."},
    {StepPart::ten_times, "Ztráty při desetinásobné frekvenci a stejném Jmax", text_ten_times_2},
};

constexpr StepGroup steps_3[] = {
    {StepPart::constants, title_constants, text_constants},
    {StepPart::hyperbolic, title_hyperbolic, text_hyperbolic},
    {StepPart::density, title_density, text_density_3},
    {StepPart::impedance, title_impedance, text_impedance},
    {StepPart::ten_times, "Impedance při desetinásobné frekvenci", text_ten_times_3},
    {StepPart::loss, "Ztráty a druhý vodič",
     "Vodič šířky b a výšky h1 vede proud I při rovnoměrné hustotě Jmax / 10."},
};

std::span<const StepGroup> steps_of(Variant variant)
{
    static constexpr std::span<const StepGroup> groups[] = {steps_1, steps_2, steps_3};
    return groups[variant_number(variant) - 1];
}

// A step as the page shows it: the numbers put in, each with the digits
// it is shown with, and the result.
struct ShownStep {
    std::vector<std::string> operands;
    std::vector<bool> longer;  // shown with more digits than the files print
    std::string result;
};

// The numbers a step puts in, with as few significant digits (four at the
// least, those of the files) as make the formula give the printed result:
// the value of the formula from the shown numbers rounds to the result's
// text even when moved by a part in 10^11 either way, so that evaluation in
// any other arithmetic gives it too. An angle near 0 mod 2 pi, a
// difference of two near angles or the cosine near a zero need many
// digits; most steps need four or five.
ShownStep shown_step(const Step& step, const Quantities& q)
{
    ShownStep shown;
    shown.result = format_number(q.value(step.name));
    const std::vector<std::string_view> names = formula_operands(step.shown);
    constexpr double margin = 1e-11;
    std::vector<double> put_in(names.size());
    for (int digits = 4; digits <= 17; ++digits) {
        shown.operands.clear();
        for (std::size_t i = 0; i < names.size(); ++i) {
            shown.operands.push_back(number_with_digits(q.value(names[i]), digits));
            put_in[i] = value_of_text(shown.operands.back());
        }
        const double v = step.value(put_in.data());
        if (digits == 17 || (format_number(v * (1 - margin)) == shown.result &&
                             format_number(v * (1 + margin)) == shown.result))
            break;
    }
    for (const std::string& text : shown.operands)
        shown.longer.push_back(text.size() > number_text_width);
    return shown;
}

// The formula with every {NAME} as its symbol (symbolic) or as the number
// put in (values); a negative number and a squared one go in brackets.
// The rest of the formula is trusted markup of this file.
std::string expanded(std::string_view formula, const ShownStep* shown)
{
    std::string out;
    std::size_t at = 0;
    std::size_t operand = 0;
    while (at < formula.size()) {
        const std::size_t open = formula.find('{', at);
        if (open == std::string_view::npos) {
            out.append(formula.substr(at));
            break;
        }
        const std::size_t close = formula.find('}', open);
        out.append(formula.substr(at, open - at));
        const std::string_view name = formula.substr(open + 1, close - open - 1);
        at = close + 1;
        if (name == "μ0") {
            out += shown == nullptr ? "<var>μ0</var>" : "4π · 10⁻⁷";
        } else if (shown == nullptr) {
            out += "<var>" + html_escaped(name) + "</var>";
        } else {
            const std::string& text = shown->operands[operand];
            const std::string number = number_html(text, shown->longer[operand]);
            ++operand;
            const bool squared = formula.substr(at).rfind("²", 0) == 0;
            if (text[0] == '-' || squared)
                out += "(" + number + ")";
            else
                out += number;
        }
    }
    return out;
}

// What each variant gives and takes as its phase reference.
std::string_view variant_text(Variant variant)
{
    static constexpr std::string_view texts[] = {
        "Zadán je celkový proud vodiče I; jeho fáze je nulová (vztažná).",
        "Zadána je největší amplituda proudové hustoty Jmax = |J0| v A/mm²; "
        "fáze J0 je nulová (vztažná).",
        "Zadána je nejmenší amplituda proudové hustoty Jmin (na dně drážky) v A/mm²; "
        "její fáze je nulová (vztažná).",
    };
    return texts[variant_number(variant) - 1];
}

constexpr std::string_view input_meanings[] = {
    "frekvence", "měrná vodivost vodiče", "hloubka drážky = výška vodiče",
    "poměr výšky a šířky vodiče", "celkový proud (amplituda)",
    "největší amplituda proudové hustoty", "nejmenší amplituda proudové hustoty"};

// A table in a box of its own, which scrolls sideways on a narrow screen
// instead of widening the page.
std::string boxed(const std::string& table)
{
    return "<div class=\"tabulka\">\n" + table + "</div>\n";
}

std::string inputs_table(const Assignment& a)
{
    std::string out =
        "<table class=\"vstupy\">\n<tr><th scope=\"col\">Veličina</th><th scope=\"col\">Význam</th>"
        "<th scope=\"col\">Hodnota</th><th scope=\"col\">Jednotka</th></tr>\n";
    const auto inputs = input_lines(a.variant);
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const std::size_t symbol = i < 4 ? i : 3 + variant_number(a.variant);
        out += "<tr><th scope=\"row\">" + html_escaped(input_symbol(a.variant, i)) +
               "</th><td>" + html_escaped(input_meanings[symbol]) +
               "</td><td class=\"vysledek\">" + number_html(format_number(a.*inputs[i].field)) +
               "</td><td>" +
               unit_shown(inputs[i].unit) + "</td></tr>\n";
    }
    return boxed(out + "</table>\n");
}

std::string steps_tables(const Assignment& a)
{
    const Quantities q(a);
    std::string out;
    int number = 0;
    for (const StepGroup& group : steps_of(a.variant)) {
        out += "<h3>" + html_escaped(group.title) + "</h3>\n";
        if (!group.text.empty())
            out += "<p class=\"vztahy\">" + html_escaped(group.text) + "</p>\n";
        std::string table =
            "<table class=\"postup\">\n<tr><th scope=\"col\">Krok</th><th scope=\"col\">"
            "Veličina</th><th scope=\"col\">Vzorec</th><th scope=\"col\">Dosazeno</th>"
            "<th scope=\"col\">Výsledek</th><th scope=\"col\">Jednotka</th></tr>\n";
        for (const Step* row : steps_in(group, a.variant)) {
            const Step& step = *row;
            const bool printed = q.printed(step.name);
            const ShownStep shown = shown_step(step, q);
            table += printed ? "<tr>" : "<tr class=\"pomocna\">";
            table += "<td class=\"krok\">" + std::to_string(++number) +
                     ".</td><th scope=\"row\">" + html_escaped(step.name) +
                     "</th><td class=\"vzorec\">" + expanded(step.shown, nullptr) +
                     "</td><td class=\"dosazeno\">" + expanded(step.shown, &shown) +
                     "</td><td class=\"vysledek\">" + number_html(shown.result) + "</td><td>" +
                     (printed ? q.unit(step.name) : html_escaped(step.working_unit)) +
                     "</td></tr>\n";
        }
        out += boxed(table + "</table>\n");
    }
    return out;
}

constexpr std::string_view style = R"(
@page { size: A4; margin: 15mm; }
html { -webkit-text-size-adjust: 100%; text-size-adjust: 100%; }
body { font-family: "DejaVu Sans", "Liberation Sans", Arial, sans-serif; font-size: 11pt;
       color: #000; background: #fff; max-width: 180mm; margin: 1em auto; padding: 0 8px;
       line-height: 1.35; overflow-wrap: break-word; }
h1 { font-size: 16pt; margin: 0 0 0.3em; }
h2 { font-size: 13pt; margin: 1.2em 0 0.4em; }
h3 { font-size: 11pt; margin: 0.9em 0 0.3em; }
div.tabulka { max-width: 100%; overflow-x: auto; }
table { border-collapse: collapse; width: 100%; font-size: 9.5pt; }
th, td { border: 1px solid #999; padding: 2px 4px; text-align: left; vertical-align: top; }
th[scope="col"] { background: #eee; }
td.krok { width: 2.5em; text-align: right; }
td.vysledek { white-space: nowrap; }
.cislo { font-family: "DejaVu Sans Mono", "Liberation Mono", monospace; white-space: pre; }
.cislo.delsi { text-decoration: underline; }
p.vztahy { font-size: 9.5pt; margin: 0.2em 0 0.4em; }
tr.pomocna { color: #444; font-style: italic; }
var { font-style: italic; }
div.graf { margin: 0.8em 0; }
div.graf svg { display: block; width: 100%; height: auto; max-width: 170mm; }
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
  body { margin: 0; padding: 0; max-width: none; font-size: 10pt; }
  div.tabulka { overflow: visible; }
  h2, h3, p.vztahy { break-after: avoid; page-break-after: avoid; }
  tr { break-inside: avoid; page-break-inside: avoid; }
  div.graf svg { break-inside: avoid; page-break-inside: avoid; max-height: 120mm; }
}
)";

}  // namespace

std::vector<double> results_with_carried_digits(const Assignment& a, int digits)
{
    const auto rounded = [digits](double value) {
        char text[48];
        std::snprintf(text, sizeof text, "%.*e", std::max(digits, 1) - 1, value);
        return std::strtod(text, nullptr);
    };
    std::vector<StepValue> carried;
    // The value a step takes is the last one written down of its name.
    const auto value_of = [&carried](std::string_view name) {
        const auto it = std::find_if(carried.rbegin(), carried.rend(),
                                     [&](const StepValue& n) { return n.name == name; });
        return it == carried.rend() ? std::nan("") : it->value;
    };
    const auto inputs = input_lines(a.variant);
    for (std::size_t i = 0; i < inputs.size(); ++i)
        carried.push_back(
            {input_symbol(a.variant, i), value_of_text(format_number(a.*inputs[i].field))});
    for (const StepGroup& group : steps_of(a.variant))
        for (const Step* step : steps_in(group, a.variant)) {
            std::vector<double> put_in;
            for (const std::string_view name : formula_operands(step->shown))
                put_in.push_back(value_of(name));
            carried.push_back({step->name, rounded(step->value(put_in.data()))});
        }
    std::vector<double> results;
    for (const QuantityLine& line : result_lines(a.variant))
        results.push_back(value_of(line.label));
    return results;
}

std::string worked_solution_page(const Assignment& a, std::string_view key_word)
{
    const std::string variant = std::to_string(variant_number(a.variant));
    std::string page = "<!DOCTYPE html>\n<html lang=\"cs\">\n<head>\n<meta charset=\"utf-8\"/>\n"
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"/>\n"
                       "<title>Řešení zadání " +
                       html_escaped(key_word) + " (zadání číslo " + variant +
                       ")</title>\n<style>" + std::string(style) + "</style>\n</head>\n<body>\n";
    page += "<h1>Vytlačování proudu ve vodiči v otevřené drážce: řešení</h1>\n";
    page += "<p>Heslo <strong>" + html_escaped(key_word) + "</strong>, zadání číslo " + variant +
            ". " + html_escaped(variant_text(a.variant)) +
            " Obdélníkový vodič výšky h a šířky b vyplňuje otevřenou drážku železného jádra; "
            "proud se vytlačuje k ústí drážky. Výsledky jsou zapsány tak, "
            "jak je tiskne soubor řešení zerizo_u.dat.</p>\n";

    page += "<h2>Zadané hodnoty</h2>\n<p>Zadání tiskne vstupy na čtyři platné číslice; výpočet "
            "počítá s jejich nezaokrouhlenou hodnotou.</p>\n" +
            inputs_table(a);
    page += "<h2>Postup</h2>\n<p>Řádky psané kurzívou jsou pomocné hodnoty, které soubor "
            "řešení netiskne. Úhly jsou v radiánech. Všechna čísla jsou zaokrouhlená: "
            "výsledek kroku na čtyři platné číslice jako v souboru řešení (ze "
            "nezaokrouhlených hodnot), do vzorce dosazené hodnoty na tolik platných číslic, "
            "kolik krok potřebuje, aby z nich vyšel vytištěný výsledek. Podtržená čísla "
            "mají víc číslic, než kolik jich tiskne soubor.</p>\n" +
            steps_tables(a);

    const DensityPlot density = density_plot(a);
    page += "<h2>Proudová hustota po výšce vodiče</h2>\n<div class=\"graf\">\n" +
            density.svg +
            "<p class=\"popis\">J(y) = J0 · cosh((1+j) · ALFA · y) / cosh((1+j) · ALFA*h). "
            "Plná čára: |J(y)| / |J0| (levá osa), čárkovaná: fáze arg J(y) − arg J0 v radiánech "
            "(pravá osa). Vyznačeno Jmin na dně drážky a Jmax na jejím ústí, obojí v A/m². "
            "Fáze se sleduje spojitě od ústí ke dnu drážky, kde je arg Jmin − arg J0 = " +
            html_escaped(bottom_phase_text(density.turns)) +
            "; psi = arg cosh((1+j) · ALFA*h) se v tabulce uvádí v rozsahu 0 až 2π, a tak "
            "se od spojitě sledované fáze liší o celé otáčky 2π.</p>\n</div>\n";
    page += "<h2>Poměr Ref/Rss v závislosti na ALFA*h</h2>\n<div class=\"graf\">\n" +
            resistance_plot(a) +
            "<p class=\"popis\">Ref / Rss = Re[(1+j) · x · coth((1+j) · x)], x = ALFA*h, "
            "logaritmické osy. Čárkovaně asymptota Ref / Rss = x pro vysoký vodič. "
            "Vyznačen bod tohoto zadání.</p>\n</div>\n";
    page += "</body>\n</html>\n";
    return page;
}

}  // namespace zerizo::course
