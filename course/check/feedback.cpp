/*
 * Turns the checker's verdicts on one sheet into an analysis that a person can read.
 * sheet_feedback takes the inputs from the solution, gives each judged line the label and unit
 * that result_lines has at the same place, and passes the filled sheet to find_slips;
 * feedback_text then prints it line by line. The findings are looked up by the index of their
 * line, so the lines must not be added to, dropped or reordered between the two steps. Whether a
 * line is accepted comes from the verdicts and is not decided again here.
 */
#include "course/check/feedback.h"

#include <cmath>
#include <cstdio>

#include "checker/line_value.h"
#include "common/file_facts.h"
#include "course/check/sheet_reading.h"
#include "course/base/text_encoding.h"
#include "generator/output/quantity_lines.h"

namespace zerizo::course {

// Six significant digits: 1234567 reads "1.23457e+06".
std::string value_text(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

// The difference is divided by the signed reference, so plus means farther from zero on the
// reference's side: -110 against -100 gives "+10.0 %".
std::string deviation_text(double answer, double reference)
{
    // No ratio exists to a zero reference, so only an exact zero counts as no deviation and
    // anything else gets a dash.
    if (reference == 0)
        return answer == 0 ? "0 %" : "—";
    const double percent = (answer - reference) / reference * 100;
    // An answer that is infinite or not a number, or a quotient that overflows, ends here.
    if (!std::isfinite(percent))
        return "—";
    char text[40];
    // From a million percent up the exponent form keeps the text short: 1500000 becomes "+1.5e+06
    // %".
    std::snprintf(text, sizeof text, std::abs(percent) < 1e6 ? "%+.1f %%" : "%+.3g %%", percent);
    return text;
}

std::optional<Feedback> sheet_feedback(unsigned variant, std::string_view solution,
                                       const checker::CheckResult& result)
{
    // Checked before the cast below, which would turn any number into a Variant without complaint.
    if (variant < 1 || variant > 3)
        return std::nullopt;
    const std::optional<SheetFacts> facts = read_sheet_facts(solution);
    // The loop below fills exactly five numbers and the variant's own quantity is read from the
    // fifth, so any other count gives no feedback.
    if (!facts || facts->inputs.size() != 5)
        return std::nullopt;
    Feedback feedback;
    SheetLines& sheet = feedback.sheet;
    sheet.variant = static_cast<Variant>(variant);
    // The label of a given density holds an "=" of its own ("Jmax=J0"):
    // the number follows the last one.
    double given[5];
    for (std::size_t i = 0; i < 5; ++i) {
        const std::string_view line = facts->inputs[i];
        std::string text(1, '=');
        // Without any "=" rfind gives npos, and npos + 1 wraps to 0, so the whole line is taken.
        text += line.substr(line.rfind('=') + 1);
        given[i] = checker::value_of_line(text).to_double();
    }
    sheet.given = {given[0], given[1], given[2], given[3], 0, 0, 0};
    // The given density is printed in A/mm².
    if (sheet.variant == Variant::total_current)
        sheet.given.I = given[4];
    else if (sheet.variant == Variant::largest_density)
        sheet.given.Jmax = given[4] * 1e6;
    else
        sheet.given.Jmin = given[4] * 1e6;

    const std::span<const QuantityLine> lines = result_lines(sheet.variant);
    // Pairing is by place alone and stops at the shorter of the two lists.
    for (std::size_t i = 0; i < lines.size() && i < result.verdicts.size(); ++i) {
        const checker::Verdict& v = result.verdicts[i];
        // The marker is sought in the solution's line, not the student's, so a sheet that is a
        // line short still has its remaining places judged.
        if (v.reference_line.find(section_marker) != std::string::npos)
            break;
        sheet.lines.push_back({std::string(lines[i].label), std::string(lines[i].unit),
                               v.answer_line, v.answer.to_double(), v.reference.to_double(),
                               v.accepted});
        feedback.accepted += v.accepted ? 1 : 0;
    }
    // Where the sheet has a line more or less, its closing marker line meets
    // a result line of the solution, or the other way round.
    if (!result.verdicts.empty()) {
        const checker::Verdict& last = result.verdicts.back();
        sheet.count_differs = (last.answer_line.find(section_marker) != std::string::npos) !=
                              (last.reference_line.find(section_marker) != std::string::npos);
    }
    feedback.findings = find_slips(sheet);
    return feedback;
}

std::string display_line(std::string_view line)
{
    std::string out;
    // This byte is taken off before the UTF-8 test, because alone it would make an otherwise valid
    // line fail.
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
            // A byte from 0xA0 up is taken as the code point of the same number and written as two
            // UTF-8 bytes: 0xE9 becomes 0xC3 0xA9, "é".
            out += static_cast<char>(0xC0 | (byte >> 6));
            out += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return out;
}

std::string feedback_text(const Feedback& feedback, std::string_view student)
{
    const SheetLines& sheet = feedback.sheet;
    std::string text = "Rozbor odevzdaného listu";
    if (!student.empty())
        text += ": " + std::string(student);
    text += "\n\nZadání varianty " + std::to_string(variant_number(sheet.variant)) +
            ". Přijato " + std::to_string(feedback.accepted) + " z " +
            std::to_string(sheet.lines.size()) +
            " hodnocených výsledků (tolerance 5 % od řešení).\n";
    if (sheet.count_differs)
        text += "Blok výsledků má jiný počet řádků než řešení: řádek byl přidán nebo smazán "
                "a další odpovědi se hodnotí proti jiným výsledkům.\n";
    text += "\nU každého řádku: hodnota, jak ji přečetl opravný program, a odchylka od "
            "řešení. Číslo se čte za znakem „=“ až po první znak, který do čísla nepatří.\n\n";
    for (std::size_t i = 0; i < sheet.lines.size(); ++i) {
        const JudgedLine& line = sheet.lines[i];
        const SlipFinding& finding = feedback.findings[i];
        text += (line.accepted ? "  v pořádku  " : "█ chybně    ") + line.label + "\n";
        text += "    řádek:    " + display_line(line.answer_line) + "\n";
        text += "    přečteno: " + value_text(line.answer) + ", řešení " +
                value_text(line.reference) + ", odchylka " +
                deviation_text(line.answer, line.reference) + "\n";
        if (line.accepted)
            continue;
        if (finding.slips.empty()) {
            text += "    příčina:  nenalezena; projděte výpočet tohoto kroku\n";
            continue;
        }
        for (const Slip slip : finding.slips)
            text += "    příčina:  " + std::string(slip_row(slip).text) + "\n";
        text += "              " + finding.detail + "\n";
    }
    return text;
}

}  // namespace zerizo::course
