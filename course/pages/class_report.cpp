/*
 * Builds two kinds of HTML page as text, the overview of a class from a ReportView and the page of
 * one student from a StudentPage, and writes nothing to disk. Each page is page_start, a row of
 * sections made by the helpers, and page_end. The class sections draw on the same rows, sheets and
 * columns: a line of a sheet names its result by an index into the columns, and a row finds its
 * sheet by the identifier. Both pages carry one style, whose rules go by class names and column
 * positions, so a table and its rules have to change together.
 */
#include "course/pages/class_report.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "course/base/text_encoding.h"
#include "course/sheet/line_verdict.h"
#include "course/pages/identifier_heading.h"

namespace zerizo::course {

namespace {

// A number or a few put into a pattern of the SVG, each as a double.
template <typename... Numbers>
std::string format(const char* pattern, Numbers... numbers)
{
    // Every number arrives as a double, so a pattern may use only floating conversions such as
    // %.0f, also for counts; %d or %zu would be undefined behaviour. The filled pattern has to fit
    // in 199 bytes, because snprintf cuts the rest; longer text, such as a label, is therefore
    // joined on outside.
    char text[200];
    std::snprintf(text, sizeof text, pattern, static_cast<double>(numbers)...);
    return text;
}

// A4, printable, the fonts of the system; readable on a phone as well:
// the page takes the width of the screen; on a narrow one the gradebook
// and the diagnosis stand as one block per row, each value named; a cell
// breaks a long value, a chart shrinks with the page, and a table that is
// still too wide scrolls inside its own box rather than being cut. The
// student's page puts the protocol beside the diagnosis where the screen
// is wide enough. Printed, a long table breaks between its rows (an
// unbreakable table would be pushed whole to the next page and leave the
// first one almost empty), and the protocol stands above the diagnosis.
constexpr std::string_view style = R"(<style>
@page { size: A4; margin: 15mm; }
* { box-sizing: border-box; }
body { font-family: sans-serif; font-size: 11pt; color: #000; background: #fff; max-width: 190mm; margin: 0 auto; padding: 0 8px; }
h1 { font-size: 1.5em; overflow-wrap: anywhere; }
.tabulka { max-width: 100%; overflow-x: auto; margin: 0.5em 0; }
table { border-collapse: collapse; }
th, td { border: 1px solid #888; padding: 2px 6px; text-align: left; vertical-align: top; }
td { overflow-wrap: break-word; }
td.n { text-align: right; white-space: nowrap; }
tr.chybne td.hodnoceni, tr.chybi td.hodnoceni { font-weight: bold; }
.podrobnost { font-weight: normal; font-size: 0.9em; }
.znacka { font-weight: bold; }
code { font-family: monospace; font-size: 9pt; white-space: pre-wrap; overflow-wrap: anywhere; }
pre { font-family: monospace; font-size: 9pt; white-space: pre-wrap; overflow-wrap: anywhere; margin: 0; }
.sheet { display: flex; flex-wrap: wrap; gap: 1em; }
.sheet > div { flex: 1 1 22em; min-width: 0; }
.sheet > div.rozbor { flex: 3 1 40em; }
body.siroka { max-width: 80em; }
svg { max-width: 100%; height: auto; }
table.znamky td:nth-child(2), table.znamky td:first-child, table.znamky th { overflow-wrap: anywhere; }
svg text { font-family: sans-serif; font-size: 11px; }
@media (max-width: 480px) { body { font-size: 10pt; padding: 0 4px; } th, td { padding: 2px 3px; } }
@media screen and (max-width: 640px) {
  table.diagnoza, table.diagnoza tbody, table.diagnoza tr, table.diagnoza th, table.diagnoza td { display: block; }
  table.diagnoza thead { display: none; }
  table.diagnoza tr { border: 1px solid #888; margin: 0 0 0.5em; }
  table.diagnoza th, table.diagnoza td { border: none; text-align: left; white-space: normal; }
  table.diagnoza td:empty { display: none; }
  table.diagnoza td::before { content: attr(data-label) ": "; font-weight: normal; color: #444; }
  table.znamky, table.znamky tbody, table.znamky tr, table.znamky td { display: block; }
  table.znamky thead { display: none; }
  table.znamky tr { border: 1px solid #888; margin: 0 0 0.5em; }
  table.znamky td { border: none; text-align: left; }
  table.znamky td:first-child { font-weight: bold; }
  table.znamky td:empty { display: none; }
  table.znamky td:nth-child(2)::before { content: attr(data-label) ": "; }
  table.znamky td:nth-child(3)::before { content: "Varianta: "; }
  table.znamky td:nth-child(4)::before { content: "Přijato: "; }
  table.znamky td:nth-child(5)::before { content: "Procent: "; }
  table.znamky td:nth-child(6)::before { content: "Stav: "; }
  table.znamky td:nth-child(7)::before { content: "Odevzdáno: "; }
  table.znamky td:nth-child(8)::before { content: "Po termínu: "; }
}
@media print {
  body, body.siroka { max-width: none; padding: 0; }
  a { color: #000; text-decoration: none; }
  h1, h2 { break-after: avoid; }
  .tabulka { overflow: visible; }
  thead { display: table-header-group; }
  tr, li, svg { break-inside: avoid; }
  .sheet { display: block; }
  .sheet > div + div { margin-top: 1em; }
}
</style>)";

// `wide`: a page with the protocol beside a table, wider than A4 on a
// wide screen.
std::string page_start(std::string_view title, bool wide = false)
{
    // The title is escaped here, so callers hand over plain text; escaped before, it would show
    // its entities. The body opened here is closed by page_end.
    return "<!DOCTYPE html>\n<html lang=\"cs\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
           html_escaped(title) + "</title>\n" + std::string(style) + "\n</head>\n" +
           (wide ? "<body class=\"siroka\">\n" : "<body>\n");
}

constexpr std::string_view page_end = "</body>\n</html>\n";

// A percentage from 0 to 100 as long as the part is no more than the whole: 3 of 4 gives 75. An
// empty whole gives 0, since 0 divided by 0 would put a NaN into the texts and the bar widths.
double rate(std::size_t part, std::size_t whole)
{
    return whole == 0 ? 0 : 100.0 * static_cast<double>(part) / static_cast<double>(whole);
}

// Whether the sheet that counts came late: by the due date given, and as
// the learning system's worksheet says.
std::string lateness_cell(const ReportRow& row)
{
    // With both texts there, the learning system's one follows behind "; "; alone, it stands
    // without the separator. The std::string around the literal is needed: the choice in front of
    // it is a plain pointer, and two of those cannot be added.
    std::string text = row.late;
    if (!row.lms_late.empty())
        text += (text.empty() ? "" : "; ") + std::string("výukový systém: ") + row.lms_late;
    return text;
}

// The gradebook; the column of the identifiers is headed `heading`, on a
// narrow screen each of its cells.
std::string gradebook_table(const std::vector<ReportRow>& rows,
                            const std::map<std::string, const ReportedSheet*>& pages,
                            const std::string& heading)
{
    // The label is escaped once and used twice: in the header and in the data-label of each
    // identifier cell, from which a narrow screen takes the name. The names of the columns from
    // Varianta to Po termínu are fixed in the style by their position, nth-child(3) to
    // nth-child(8), so a column added or moved here needs those rules changed too.
    const std::string label = html_escaped(heading);
    std::string html = "<h2>Známky</h2>\n<div class=\"tabulka\">\n<table class=\"znamky\">\n<thead>\n<tr><th>Student</th>"
                       "<th>" + label + "</th><th>Varianta</th><th>Přijato</th><th>%</th><th>Stav</th>"
                       "<th>Odevzdáno</th><th>Po termínu</th><th>Rozbor</th></tr>\n</thead>\n<tbody>\n";
    for (const ReportRow& row : rows) {
        // A variant of 0 and the scores of a row that was not judged give cells with nothing in
        // them, not even a blank: the narrow layout hides a cell only when it matches td:empty.
        html += "<tr><td>" + html_escaped(shown_text(row.name)) + "</td><td data-label=\"" + label +
                "\">" + html_escaped(shown_text(row.id)) +
                "</td><td class=\"n\">" + (row.variant ? std::to_string(row.variant) : "") +
                "</td><td class=\"n\">" +
                (row.judged ? std::to_string(row.accepted) + " z " + std::to_string(row.results)
                            : "") +
                "</td><td class=\"n\">" +
                (row.judged ? format("%.0f", rate(row.accepted, row.results)) : "") +
                "</td><td>" + html_escaped(row.status) + "</td><td>" +
                html_escaped(row.submitted) + "</td><td>" + html_escaped(lateness_cell(row)) +
                "</td><td>";
        // The last cell links to a page only when a reported sheet has the identifier of the row.
        // The address goes two folders down, and student_page_html leads back with "../../", so
        // the two have to change together.
        const auto page = pages.find(row.id);
        if (page != pages.end())
            html += "<a href=\"protocols/" + html_escaped(page->second->folder) + "/" +
                    std::string(student_page_name) + "\">protokol a rozbor</a>";
        html += "</td></tr>\n";
    }
    return html + "</tbody>\n</table>\n</div>\n";
}

// One horizontal bar per result: the share of the judged sheets that have
// it accepted.
std::string success_chart(const std::vector<ReportRate>& bars)
{
    std::string html = "<h2>Úspěšnost po výsledcích</h2>\n";
    if (bars.empty())
        return html + "<p>Žádný list nebyl hodnocen.</p>\n";
    // The drawing is 130 + 400 + 90 = 620 units wide: labels end 6 units before the bars, 400
    // units stand for 100 %, and the last 90 hold the figures behind a full bar. Five results make
    // it 18 * 5 + 4 = 94 high.
    const double row_height = 18, left = 130, width = 400;
    html += format("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" "
                   "viewBox=\"0 0 %.0f %.0f\" role=\"img\" aria-label=\"Úspěšnost po výsledcích\">\n",
                   left + width + 90, row_height * static_cast<double>(bars.size()) + 4,
                   left + width + 90, row_height * static_cast<double>(bars.size()) + 4);
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const ReportRate& bar = bars[i];
        // A bar of 14 in a row of 18 leaves a gap of 4, and y + 12 is the baseline that sets both
        // texts level with the bar. With 3 of 4 accepted the bar is 400 * 75 / 100 = 300 wide and
        // its figures start at 130 + 300 + 4 = 434.
        const double y = row_height * static_cast<double>(i) + 2;
        const double share = rate(bar.accepted, bar.judged);
        html += format("<text x=\"%.0f\" y=\"%.0f\" text-anchor=\"end\">", left - 6, y + 12) +
                html_escaped(bar.label) + "</text>";
        html += format("<rect class=\"bar\" x=\"%.0f\" y=\"%.0f\" width=\"%.1f\" height=\"14\" "
                       "fill=\"#4a7ab5\"/>",
                       left, y, width * share / 100);
        html += format("<text x=\"%.1f\" y=\"%.0f\">", left + width * share / 100 + 4, y + 12) +
                format("%.0f %%", share) + " (" + std::to_string(bar.accepted) + " z " +
                std::to_string(bar.judged) + ")</text>\n";
    }
    return html + "</svg>\n";
}

// The scores of the judged sheets in steps of a tenth.
std::string score_distribution(const std::vector<ReportRow>& rows)
{
    std::size_t bins[10] = {};
    std::size_t count = 0;
    for (const ReportRow& row : rows)
        if (row.judged) {
            const double score = rate(row.accepted, row.results);
            // The score is cut to its tenth, not rounded: 43 of 54 is 79.6 %, which gives 7.96 and
            // so bin 7, labelled 70–79. A full score gives 10, one past the array, and the minimum
            // puts it into the last bin, which is why that one is labelled 90–100.
            ++bins[std::min<std::size_t>(9, static_cast<std::size_t>(score / 10))];
            ++count;
        }
    std::string html = "<h2>Rozdělení výsledků</h2>\n";
    if (count == 0)
        return html + "<p>Žádný list nebyl hodnocen.</p>\n";
    // At least one sheet was counted by now, so the fullest bin holds 1 or more and the division
    // by it below is sound.
    const std::size_t most = *std::max_element(std::begin(bins), std::end(bins));
    html += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"520\" height=\"160\" "
            "viewBox=\"0 0 520 160\" role=\"img\" aria-label=\"Rozdělení výsledků\">\n";
    for (std::size_t i = 0; i < 10; ++i) {
        // Heights are relative to the fullest bin, which gets 110 units, and bars stand on the
        // line y = 125. With 5 sheets in the fullest bin, a bin of 2 is 44 high, starts at y = 81
        // and has its count at 76. An empty bin keeps a bar of no height with a 0 above the line.
        // The last bar ends at 460 + 44 = 504, inside the 520 of the drawing.
        const double height = 110.0 * static_cast<double>(bins[i]) / static_cast<double>(most);
        const double x = 10 + 50 * static_cast<double>(i);
        html += format("<rect class=\"bin\" x=\"%.0f\" y=\"%.1f\" width=\"44\" height=\"%.1f\" "
                       "fill=\"#6a9a4a\"/>",
                       x, 125 - height, height);
        html += format("<text x=\"%.0f\" y=\"%.1f\" text-anchor=\"middle\">%.0f</text>", x + 22,
                       120 - height, static_cast<double>(bins[i]));
        html += format("<text x=\"%.0f\" y=\"142\" text-anchor=\"middle\">%.0f–%.0f</text>\n",
                       x + 22, 10.0 * static_cast<double>(i), i == 9 ? 100.0 : 10.0 * static_cast<double>(i) + 9);
    }
    html += "<text x=\"260\" y=\"157\" text-anchor=\"middle\">procent přijatých výsledků</text>\n";
    return html + "</svg>\n<p>Počet listů v každém pásmu.</p>\n";
}

// Counts the wrong answers in one pass over the sheets, then writes the rows in a second pass over
// the columns. The maps sort by label, so it is the second pass that gives the table the order of
// the results; a result that nobody had wrong gets no row.
std::string slips_table(const std::vector<ReportedSheet>& sheets,
                        const std::vector<std::string>& columns)
{
    std::map<std::string, std::map<Slip, std::size_t>> by_label;
    std::map<std::string, std::size_t> unexplained, marked;
    for (const ReportedSheet& sheet : sheets)
        for (const ReportedLine& line : sheet.lines) {
            if (line.accepted)
                continue;
            const std::string& label = columns[line.column];
            ++marked[label];
            if (line.slip_count == 0)
                ++unexplained[label];
            // The slips of a sheet lie in one list, and each line owns the stretch from first_slip
            // on, slip_count long: 4 and 2 mean the entries 4 and 5. The stretch has to lie inside
            // the list, as nothing tests it here. A line with two slips counts under both causes,
            // so the causes of a result may add up to more than its wrong answers.
            for (std::size_t k = 0; k < line.slip_count; ++k)
                ++by_label[label][sheet.slips[line.first_slip + k]];
        }
    std::string html = "<h2>Nejčastější chyby po výsledcích</h2>\n";
    if (marked.empty())
        return html + "<p>Žádná chybná odpověď.</p>\n";
    html += "<div class=\"tabulka\">\n<table>\n<thead>\n<tr><th>Výsledek</th><th>Chybně</th>"
            "<th>Příčiny (počet listů)</th></tr>\n</thead>\n<tbody>\n";
    for (const std::string& label : columns) {
        const auto m = marked.find(label);
        if (m == marked.end())
            continue;
        // The map is ordered by slip, so its pairs are copied out to be ordered by count. The sort
        // is stable and compares the counts alone: 2, 5, 2 become 5, 2, 2 with the two equal ones
        // still in the order of their slips, which keeps the page the same from run to run.
        std::vector<std::pair<std::size_t, Slip>> order;
        for (const auto& [slip, n] : by_label[label])
            order.push_back({n, slip});
        std::stable_sort(order.begin(), order.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        std::string causes;
        for (const auto& [n, slip] : order)
            causes += (causes.empty() ? "" : "; ") + std::string(slip_row(slip).text) + ": " +
                      std::to_string(n);
        // Appended after the sorting, so the unexplained answers close the list even when they
        // outnumber every cause.
        if (const auto u = unexplained.find(label); u != unexplained.end())
            causes += (causes.empty() ? "" : "; ") + std::string("nevysvětleno: ") +
                      std::to_string(u->second);
        html += "<tr><td>" + html_escaped(label) + "</td><td class=\"n\">" +
                std::to_string(m->second) + "</td><td>" + html_escaped(causes) + "</td></tr>\n";
    }
    return html + "</tbody>\n</table>\n</div>\n";
}

// The answers accepted although the solution's value is 5 % or more away,
// because the inputs as printed on the sheet give them: per result, who.
std::string from_printed_table(const std::vector<ReportedSheet>& sheets,
                               const std::vector<std::string>& columns)
{
    std::map<std::string, std::string> by_label;
    for (const ReportedSheet& sheet : sheets)
        for (const ReportedLine& line : sheet.lines)
            if (line.accepted && line.from_printed) {
                // A reference into the map, so the names gather in place, in the order of the
                // sheets. They stay plain text until the row is written, where the whole list is
                // escaped at once.
                std::string& who = by_label[columns[line.column]];
                who += (who.empty() ? "" : ", ") +
                       shown_text(sheet.name.empty() ? sheet.id : sheet.name);
            }
    // Without such an answer the section is left out, heading and all, where the other tables say
    // in a sentence that they have nothing to show.
    if (by_label.empty())
        return {};
    std::string html =
        "<h2>Uznáno z vytištěných hodnot</h2>\n<p>Odpověď se od řešení liší o 5 % nebo více, ale "
        "vychází přesně ze vstupních hodnot, jak je list vytiskl (zaokrouhlené na čtyři platné "
        "číslice): uznána s důvodem „správně z vytištěných hodnot“. Protokol ji značí, jak ji "
        "posoudil opravný program.</p>\n<div class=\"tabulka\">\n<table>\n<thead>\n<tr><th>Výsledek</th>"
        "<th>Studenti</th></tr>\n</thead>\n<tbody>\n";
    for (const std::string& label : columns)
        if (const auto who = by_label.find(label); who != by_label.end())
            html += "<tr><td>" + html_escaped(label) + "</td><td>" + html_escaped(who->second) +
                    "</td></tr>\n";
    return html + "</tbody>\n</table>\n</div>\n";
}

// Every open problem of the record, those of each student's record, then
// those of nobody's, each marked new or open since the last grading; then
// the problems of earlier gradings that this one has no more, marked
// resolved.
std::string problems_list(const ReportView& view)
{
    // The items are built before the heading, because whether there are any decides between the
    // list with its legend and the word that there are none.
    std::string items;
    for (const ReportProblem& problem : view.open) {
        items += problem.is_new ? "<li><span class=\"znacka\">[nový]</span> "
                                : "<li><span class=\"znacka\">[trvá]</span> ";
        // A student's problem says whose it is.
        std::string shown;
        // The row is an optional index into view.rows: without one the problem belongs to no
        // student and its text stands alone. Index 0 is a student like any other, as the test asks
        // whether there is an index and not for its value. Without a name the identifier takes its
        // place in front of the brackets.
        if (problem.row) {
            const ReportRow& row = view.rows[*problem.row];
            shown.append(shown_text(row.name.empty() ? row.id : row.name))
                .append(" (")
                .append(shown_text(row.id))
                .append("): ");
        }
        items += html_escaped(shown.append(problem.text)) + "</li>\n";
    }
    std::string html = "<h2>Problémy odevzdání</h2>\n<h3>Otevřené (" +
                       std::to_string(view.open.size()) + ")</h3>\n";
    html += items.empty() ? "<p>Žádné.</p>\n"
                          : "<p>[nový]: v minulém hodnocení nebyl; [trvá]: byl v něm "
                            "také.</p>\n<ul>\n" + items + "</ul>\n";
    // The heading for resolved problems appears only with something under it, while the one for
    // open problems stands there even with a count of 0.
    if (view.resolved.empty())
        return html;
    html += "<h3>Vyřešené (" + std::to_string(view.resolved.size()) +
            ")</h3>\n<p>Byly v seznamu dřívějšího hodnocení, v tomto už nejsou.</p>\n<ul>\n";
    for (const std::string& line : view.resolved)
        html += "<li><span class=\"znacka\">[vyřešeno]</span> " + html_escaped(display_line(line)) +
                "</li>\n";
    return html + "</ul>\n";
}

// The verdict of a line in its cell of the diagnosis: the word, then
// behind a colon why, the causes or that none was found, and a caution or
// a detail below.
std::string verdict_html(const LineVerdict& verdict)
{
    std::string html(verdict.word);
    // The missing and the accepted line are finished inside the switch; a wrong one breaks out to
    // the code below, which lists its causes. A state added later needs its own case, or it would
    // be told as a wrong answer.
    switch (verdict.state) {
    case LineState::missing:
        return html.append(": ").append(verdict.reason);
    case LineState::accepted:
        if (!verdict.reason.empty())
            html.append(": ").append(verdict.reason);
        if (!verdict.caution.empty())
            html += "<div class=\"podrobnost\">" + std::string(caution_word) + ": " +
                    html_escaped(verdict.caution) + "</div>";
        return html;
    case LineState::wrong:
        break;
    }
    // A wrong answer without a cause says so and ends here, so that the detail below is shown only
    // beside causes it can belong to.
    if (verdict.causes.empty())
        return html.append(": příčina ").append(cause_not_found);
    std::string causes;
    for (const std::string_view cause : verdict.causes)
        causes.append(causes.empty() ? "" : "; ").append(cause);
    html += ": " + html_escaped(causes);
    if (!verdict.detail.empty())
        html += "<div class=\"podrobnost\">" + html_escaped(verdict.detail) + "</div>";
    return html;
}

}  // namespace

// Gives a piece of a page, two kinds of paragraph and the table, without head or body;
// student_page_html sets it beside the protocol. The lines and the findings are two lists that run
// in step, so the finding at index i speaks of the line at index i.
std::string diagnosis_table(const Feedback& feedback)
{
    const SheetLines& sheet = feedback.sheet;
    std::string html = "<p>Zadání varianty " + std::to_string(variant_number(sheet.variant)) +
                       ". Přijato " + std::to_string(feedback.accepted) + " z " +
                       std::to_string(sheet.lines.size()) +
                       " hodnocených výsledků. Odpověď je přijata, když se od řešení liší o "
                       "méně než 5 %.</p>\n";
    if (sheet.count_differs)
        html += "<p>Blok výsledků má jiný počet řádků než řešení: řádek byl přidán nebo smazán. "
                "Každý výsledek se hodnotí na řádku se svým popiskem; protokol páruje řádky "
                "podle pořadí, a proto za tím místem značí i správné odpovědi.</p>\n";
    html += "<div class=\"tabulka\">\n<table class=\"diagnoza\">\n<thead>\n<tr><th>Výsledek</th>"
            "<th>Řádek listu</th><th>Přečteno</th><th>Řešení</th><th>Odchylka</th>"
            "<th>Hodnocení</th></tr>\n</thead>\n<tbody>\n";
    // A cell with the name of its column, which a narrow screen shows in
    // front of the value (the table then stands as one block per result).
    const auto cell = [](std::string_view column, std::string_view kind, std::string_view content) {
        // The content goes in as HTML, since a verdict may bring a div of its own and the answer
        // line its code element; text from a sheet is therefore escaped before it is handed over.
        // Empty content has to give a cell with nothing in it, for the td:empty rule of the narrow
        // layout.
        std::string text = "<td data-label=\"";
        text.append(column).append("\"");
        if (!kind.empty())
            text.append(" class=\"").append(kind).append("\"");
        return text.append(">").append(content).append("</td>");
    };
    for (std::size_t i = 0; i < sheet.lines.size(); ++i) {
        const JudgedLine& line = sheet.lines[i];
        const std::string label = "<th scope=\"row\">" + html_escaped(line.label) + "</th>";
        const std::string solution = cell("Řešení", "n", value_text(line.reference));
        // A missing line has no answer to show or to compare, so three cells stay empty; they are
        // still written to keep the solution and the verdict under their headings. No finding is
        // passed for it, even if the list has one at this index.
        if (line.missing) {
            html += "<tr class=\"chybi\">";
            html += label;
            html += cell("Řádek listu", "", "");
            html += cell("Přečteno", "n", "");
            html += solution;
            html += cell("Odchylka", "n", "");
            html += cell("Hodnocení", "hodnoceni", verdict_html(line_verdict(line, nullptr, true)));
            html += "</tr>\n";
            continue;
        }
        // The findings may be fewer than the lines: with 18 findings for 20 lines, the last two
        // get a null pointer instead of a read past the end, and line_verdict is given the line
        // alone.
        const SlipFinding* finding = i < feedback.findings.size() ? &feedback.findings[i] : nullptr;
        const std::string verdict = verdict_html(line_verdict(line, finding, true));
        html += line.accepted ? "<tr>" : "<tr class=\"chybne\">";
        html += label;
        html += cell("Řádek listu", "",
                     "<code>" + html_escaped(display_line(line.answer_line)) + "</code>");
        html += cell("Přečteno", "n", value_text(line.answer));
        html += solution;
        html += cell("Odchylka", "n", deviation_text(line.answer, line.reference));
        html += cell("Hodnocení", "hodnoceni", verdict);
        html += "</tr>\n";
    }
    return html + "</tbody>\n</table>\n</div>\n";
}

std::string class_report_html(const ReportView& view)
{
    // The map holds pointers into view.sheets, which stays untouched until the page is done. If
    // two sheets had the same identifier, emplace would keep the first, and the row would link to
    // that one.
    std::map<std::string, const ReportedSheet*> by_id;
    for (const ReportedSheet& sheet : view.sheets)
        by_id.emplace(sheet.id, &sheet);
    std::size_t judged_rows = 0;
    for (const ReportRow& row : view.rows)
        judged_rows += row.judged ? 1 : 0;
    std::string html = page_start("Přehled třídy");
    html += "<h1>Přehled třídy</h1>\n<p>Studentů: " + std::to_string(view.rows.size()) +
            ", hodnocených listů: " + std::to_string(judged_rows) +
            ". Odpověď je přijata, když se od řešení liší o méně než 5 %.</p>\n";
    html += gradebook_table(view.rows, by_id, identifier_heading(view.rows, view.usernames));
    html += problems_list(view);
    html += success_chart(view.rates);
    html += score_distribution(view.rows);
    html += slips_table(view.sheets, view.columns);
    html += from_printed_table(view.sheets, view.columns);
    // The notes are the last section and, like the answers accepted from printed values, take no
    // room on the page when there are none.
    if (!view.learning_system_notes.empty()) {
        html += "<h2>Výukový systém</h2>\n<ul>\n";
        for (const std::string& note : view.learning_system_notes)
            html += "<li>" + html_escaped(display_line(shown_text(note))) + "</li>\n";
        html += "</ul>\n";
    }
    return html + std::string(page_end);
}

std::string student_page_html(const StudentPage& page)
{
    // A student without a name is shown by the identifier, in the title and in the heading alike.
    // The text stays plain here, because page_start escapes the title itself and the heading does
    // so on its own.
    const std::string who = page.name.empty() ? page.id : page.name;
    std::string html = page_start("Protokol a rozbor: " + shown_text(who), true);
    html += "<p><a href=\"../../" + std::string(class_report_name) +
            "\">zpět na přehled třídy</a></p>\n<h1>Protokol a rozbor: " +
            html_escaped(shown_text(who)) + "</h1>\n<div class=\"sheet\">\n<div>\n<h2>Protokol</h2>\n<pre>";
    std::string_view protocol = page.protocol;
    while (!protocol.empty()) {
        // Without a further line end, `end` is npos: substr then takes all that is left, and the
        // prefix removed below has to be the whole rest. There npos + 1 would wrap to 0, nothing
        // would be removed and the loop would never end.
        std::size_t end = protocol.find('\n');
        std::string_view line = protocol.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // Each line is made displayable by itself and gets a plain line end back, whether it came
        // with CR LF or LF. A protocol "a", CR LF, "b" gives two lines, and a line end at its very
        // end adds no empty one.
        html += html_escaped(display_line(line)) + "\n";
        protocol.remove_prefix(end == std::string_view::npos ? protocol.size() : end + 1);
    }
    // The two boxes ask for 22em and 40em with a gap of 1em, so they stand side by side from 63em
    // of room; with less, the diagnosis wraps below the protocol. Any room to spare goes to them
    // one to three.
    html += "</pre>\n</div>\n<div class=\"rozbor\">\n<h2>Rozbor</h2>\n" +
            diagnosis_table(page.feedback) + "</div>\n</div>\n";
    return html + std::string(page_end);
}

}  // namespace zerizo::course
