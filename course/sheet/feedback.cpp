#include "course/sheet/feedback.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>

#include "checker/line_value.h"
#include "course/sheet/line_verdict.h"
#include "course/sheet/printed_inputs.h"
#include "course/base/text_encoding.h"
#include "generator/output/assignment_frame.h"
#include "generator/output/quantity_lines.h"
#include "generator/output/report_reading.h"

namespace zerizo::course {

std::string value_text(double value)
{
    return sheet_number(value);
}

std::string deviation_text(double answer, double reference)
{
    if (reference == 0)
        return answer == 0 ? "0 %" : "—";
    const double percent = (answer - reference) / reference * 100;
    if (!std::isfinite(percent))
        return "—";
    // A million per cent and more in the notation of the sheets.
    if (std::fabs(percent) >= 1e6) {
        std::string shown(1, percent < 0 ? '-' : '+');
        shown += sheet_number(std::fabs(percent));
        shown += " %";
        return shown;
    }
    char text[40];
    // One decimal, unless it would show the bound of the rule itself: a
    // deviation printed as 5.0 % may lie on either side of it, so it gets
    // the digits that show which.
    const double size = std::fabs(percent);
    int decimals = 1;
    std::snprintf(text, sizeof text, "%.1f", size);
    // Exactly 5 % stays "5.000 %": not less than 5 %, so marked.
    if (std::string_view(text) == "5.0") {
        decimals = 3;
        for (int more = 3; more <= 6; ++more) {
            std::snprintf(text, sizeof text, "%.*f", more, size);
            if (std::strtod(text, nullptr) != 5) {
                decimals = more;
                break;
            }
        }
    }
    std::snprintf(text, sizeof text, "%.*f", decimals, size);
    // A deviation that rounds to zero has no sign: "0.0 %", never "-0.0 %".
    std::string shown;
    if (std::strtod(text, nullptr) != 0)
        shown.push_back(percent < 0 ? '-' : '+');
    shown += text;
    shown += " %";
    return shown;
}

// What a student computes from the printed inputs, on each line: a slip
// on top of that is a slip too, where the rounding moves a result far (an
// angle near 0). An angle is taken in the turn of the solution's: near 0
// the printed inputs may give it just below 2π where the solution is just
// above 0.
static void add_printed_results(const PrintedInputs& printed, SheetLines& sheet)
{
    for (std::size_t i = 0; i < sheet.lines.size() && i < printed.results.size(); ++i) {
        const PrintedResult& r = printed.results[i];
        JudgedLine& line = sheet.lines[i];
        const double turn =
            r.angle ? r.value - line.reference -
                          std::remainder(r.value - line.reference, 2 * std::numbers::pi)
                    : 0;
        line.printed_low = r.low - turn;
        line.printed_high = r.high - turn;
        line.printed = r.value - turn;
    }
}

std::optional<Feedback> sheet_feedback(std::string_view solution,
                                       const SheetJudgement& judgement)
{
    const std::optional<ReportFacts> facts = read_report(solution);
    if (!facts || !facts->variant || !judgement.readable)
        return std::nullopt;
    Feedback feedback;
    SheetLines& sheet = feedback.sheet;
    sheet.variant = *facts->variant;
    // The label of a given density holds an "=" of its own ("Jmax=J0"):
    // the number follows the last one.
    double given[5];
    for (std::size_t i = 0; i < 5; ++i) {
        const std::string_view line = facts->inputs[i];
        std::string text(1, '=');
        text += line.substr(line.rfind('=') + 1);
        given[i] = checker::value_of_line(text).to_double();
    }
    sheet.given = {given[0], given[1], given[2], given[3], 0, 0, 0};
    // The given density is printed in A/mm², the results in A/m².
    if (sheet.variant == Variant::total_current)
        sheet.given.I = given[4];
    else if (sheet.variant == Variant::largest_density)
        sheet.given.Jmax = given[4] * square_metres_per_square_millimetre;
    else
        sheet.given.Jmin = given[4] * square_metres_per_square_millimetre;

    const std::span<const QuantityLine> lines = result_lines(sheet.variant);
    for (std::size_t i = 0; i < lines.size() && i < judgement.results.size(); ++i) {
        const ResultVerdict& v = judgement.results[i];
        sheet.lines.push_back({std::string(lines[i].label), std::string(lines[i].unit),
                               v.answer_line, v.answer.to_double(), v.reference.to_double(),
                               v.accepted, v.from_printed, !v.sheet_line.has_value()});
        feedback.accepted += v.accepted ? 1 : 0;
    }
    sheet.count_differs = judgement.count_differs;
    if (judgement.printed)
        add_printed_results(*judgement.printed, sheet);
    // A result without its line has no slip to find (find_slips passes it
    // by): the line is missing.
    feedback.findings = find_slips(sheet);
    return feedback;
}

std::string display_line(std::string_view line)
{
    std::string out;
    if (!line.empty() && static_cast<unsigned char>(line[0]) == 0xDB) {
        out = "█";
        line.remove_prefix(1);
    }
    const bool utf8 = is_utf8(line);
    for (const char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 && c != '\t')
            continue;
        if (byte == 0x7F)
            continue;
        if (byte < 0x80 || utf8)
            out += c;
        else if (byte < 0xA0)
            out += '?';
        else {
            out += static_cast<char>(0xC0 | (byte >> 6));
            out += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return out;
}

namespace {

// The mark and the word of a verdict in front of the label of its line: a
// wrong or missing line is marked "█", and the words are padded as the
// feedback has always shown them.
std::string verdict_head(const LineVerdict& verdict)
{
    const std::size_t pad = verdict.state == LineState::missing    ? 6
                            : verdict.state == LineState::accepted ? 2
                                                                   : 4;
    std::string head = verdict.state == LineState::accepted ? "  " : "█ ";
    head.append(verdict.word).append(pad, ' ');
    return head;
}

// One judged line of the feedback: its verdict, the line and the value
// read, and why it is accepted or marked.
std::string line_text(const JudgedLine& line, const SlipFinding& finding, bool with_solution)
{
    const LineVerdict verdict = line_verdict(line, &finding, with_solution);
    std::string text = verdict_head(verdict) + line.label + "\n";
    if (verdict.state == LineState::missing)
        return text + "    " + std::string(verdict.reason) + "\n";
    text += "    řádek:    " + display_line(line.answer_line) + "\n";
    if (with_solution)
        text += "    přečteno: " + value_text(line.answer) + ", řešení " +
                value_text(line.reference) + ", odchylka " +
                deviation_text(line.answer, line.reference) + "\n";
    else
        text += "    přečteno: " + value_text(line.answer) + "\n";
    if (verdict.state == LineState::accepted) {
        if (!verdict.reason.empty())
            text += "    přijato:  " + std::string(verdict.reason) + "\n";
        if (!verdict.caution.empty())
            text += "    " + std::string(caution_word) + ":    " + verdict.caution + "\n";
        return text;
    }
    if (verdict.causes.empty())
        return text + "    příčina:  " + std::string(cause_not_found) + "\n";
    for (const std::string_view cause : verdict.causes)
        text += "    příčina:  " + std::string(cause) + "\n";
    if (!verdict.detail.empty())
        text += "              " + std::string(verdict.detail) + "\n";
    return text;
}

}  // namespace

std::string feedback_text(const Feedback& feedback, std::string_view student,
                          FeedbackReader reader)
{
    const bool with_solution = reader == FeedbackReader::teacher;
    const SheetLines& sheet = feedback.sheet;
    std::string text = "Rozbor odevzdaného listu";
    if (!student.empty())
        text += ": " + std::string(student);
    text += "\n\nZadání varianty " + std::to_string(variant_number(sheet.variant)) +
            ". Přijato " + std::to_string(feedback.accepted) + " z " +
            std::to_string(sheet.lines.size()) +
            " hodnocených výsledků (přijat je výsledek, který se od řešení liší o méně než "
            "5 %).\n";
    if (sheet.count_differs)
        text += "Blok výsledků má jiný počet řádků než řešení: řádek byl přidán nebo smazán. "
                "Hodnotí se každý výsledek na řádku se svým popiskem; protokol páruje řádky "
                "podle pořadí, a proto za tím místem značí i správné odpovědi.\n";
    text += with_solution
                ? "\nU každého řádku: hodnota, jak ji přečetl opravný program, a odchylka od "
                  "řešení. Číslo se čte za znakem „=“ až po první znak, který do čísla "
                  "nepatří.\n\n"
                : "\nU každého řádku: hodnota, jak ji přečetl opravný program. Číslo se čte za "
                  "znakem „=“ až po první znak, který do čísla nepatří.\n\n";
    for (std::size_t i = 0; i < sheet.lines.size(); ++i)
        text += line_text(sheet.lines[i], feedback.findings[i], with_solution);
    return text;
}

}  // namespace zerizo::course
