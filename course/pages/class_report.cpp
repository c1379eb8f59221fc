#include "course/pages/class_report.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace zerizo::course {

namespace {

// A number or a few put into a pattern of the SVG, each as a double.
template <typename... Numbers>
std::string format(const char* pattern, Numbers... numbers)
{
    char text[200];
    std::snprintf(text, sizeof text, pattern, static_cast<double>(numbers)...);
    return text;
}

// A4, printable, the fonts of the system.
constexpr std::string_view style = R"(<style>
@page { size: A4; margin: 15mm; }
body { font-family: sans-serif; font-size: 11pt; color: #000; background: #fff; max-width: 190mm; margin: 0 auto; }
table { border-collapse: collapse; margin: 0.5em 0; }
th, td { border: 1px solid #888; padding: 2px 6px; text-align: left; vertical-align: top; }
td.n { text-align: right; }
pre { font-family: monospace; font-size: 9pt; white-space: pre-wrap; margin: 0; }
.sheet { display: flex; gap: 1em; }
.sheet > div { flex: 1; min-width: 0; }
svg text { font-family: sans-serif; font-size: 11px; }
@media print { a { color: #000; text-decoration: none; } h2 { break-after: avoid; } table, svg { break-inside: avoid; } }
</style>)";

std::string page_start(std::string_view title)
{
    return "<!DOCTYPE html>\n<html lang=\"cs\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
           html_escaped(title) + "</title>\n" + std::string(style) + "\n</head>\n<body>\n";
}

constexpr std::string_view page_end = "</body>\n</html>\n";

double rate(std::size_t part, std::size_t whole)
{
    return whole == 0 ? 0 : 100.0 * static_cast<double>(part) / static_cast<double>(whole);
}

std::string gradebook_table(const std::vector<GradeRow>& rows,
                            const std::map<std::string, const StudentPage*>& pages)
{
    std::string html = "<h2>Známky</h2>\n<table>\n<tr><th>Student</th><th>Login</th>"
                       "<th>Varianta</th><th>Přijato</th><th>%</th><th>Stav</th><th>Rozbor</th></tr>\n";
    for (const GradeRow& row : rows) {
        html += "<tr><td>" + html_escaped(row.name) + "</td><td>" + html_escaped(row.id) +
                "</td><td class=\"n\">" + (row.variant ? std::to_string(row.variant) : "") +
                "</td><td class=\"n\">" +
                (judged(row) ? std::to_string(row.accepted) + " z " + std::to_string(row.results)
                             : "") +
                "</td><td class=\"n\">" +
                (judged(row) ? format("%.0f", rate(row.accepted, row.results)) : "") +
                "</td><td>" + html_escaped(status_text(row.outcome)) + "</td><td>";
        const auto page = pages.find(row.id);
        if (page != pages.end())
            html += "<a href=\"protocols/" + html_escaped(page->second->folder) + "/" +
                    std::string(student_page_name) + "\">protokol a rozbor</a>";
        html += "</td></tr>\n";
    }
    return html + "</table>\n";
}

// One horizontal bar per result: the share of the judged sheets that have
// it accepted.
std::string success_chart(const std::vector<GradeRow>& rows)
{
    const std::vector<ResultRate> bars = result_rates(rows);
    std::string html = "<h2>Úspěšnost po výsledcích</h2>\n";
    if (bars.empty())
        return html + "<p>Žádný list nebyl hodnocen.</p>\n";
    const double row_height = 18, left = 130, width = 400;
    html += format("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" "
                   "viewBox=\"0 0 %.0f %.0f\" role=\"img\" aria-label=\"Úspěšnost po výsledcích\">\n",
                   left + width + 90, row_height * static_cast<double>(bars.size()) + 4,
                   left + width + 90, row_height * static_cast<double>(bars.size()) + 4);
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const ResultRate& bar = bars[i];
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
std::string score_distribution(const std::vector<GradeRow>& rows)
{
    std::size_t bins[10] = {};
    std::size_t count = 0;
    for (const GradeRow& row : rows)
        if (judged(row)) {
            const double score = rate(row.accepted, row.results);
            ++bins[std::min<std::size_t>(9, static_cast<std::size_t>(score / 10))];
            ++count;
        }
    std::string html = "<h2>Rozdělení výsledků</h2>\n";
    if (count == 0)
        return html + "<p>Žádný list nebyl hodnocen.</p>\n";
    const std::size_t most = *std::max_element(std::begin(bins), std::end(bins));
    html += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"520\" height=\"160\" "
            "viewBox=\"0 0 520 160\" role=\"img\" aria-label=\"Rozdělení výsledků\">\n";
    for (std::size_t i = 0; i < 10; ++i) {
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

std::string slips_table(const std::vector<StudentPage>& pages)
{
    std::map<std::string, std::map<Slip, std::size_t>> by_label;
    std::map<std::string, std::size_t> unexplained, marked;
    for (const StudentPage& page : pages)
        for (std::size_t i = 0; i < page.feedback.sheet.lines.size(); ++i) {
            const JudgedLine& line = page.feedback.sheet.lines[i];
            if (line.accepted)
                continue;
            ++marked[line.label];
            const std::vector<Slip>& slips = page.feedback.findings[i].slips;
            if (slips.empty())
                ++unexplained[line.label];
            for (const Slip slip : slips)
                ++by_label[line.label][slip];
        }
    std::string html = "<h2>Nejčastější chyby po výsledcích</h2>\n";
    if (marked.empty())
        return html + "<p>Žádná chybná odpověď.</p>\n";
    html += "<table>\n<tr><th>Výsledek</th><th>Chybně</th><th>Příčiny (počet listů)</th></tr>\n";
    for (const std::string& label : result_columns()) {
        const auto m = marked.find(label);
        if (m == marked.end())
            continue;
        std::vector<std::pair<std::size_t, Slip>> order;
        for (const auto& [slip, n] : by_label[label])
            order.push_back({n, slip});
        std::stable_sort(order.begin(), order.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        std::string causes;
        for (const auto& [n, slip] : order)
            causes += (causes.empty() ? "" : "; ") + std::string(slip_row(slip).text) + ": " +
                      std::to_string(n);
        if (const auto u = unexplained.find(label); u != unexplained.end())
            causes += (causes.empty() ? "" : "; ") + std::string("nevysvětleno: ") +
                      std::to_string(u->second);
        html += "<tr><td>" + html_escaped(label) + "</td><td class=\"n\">" +
                std::to_string(m->second) + "</td><td>" + html_escaped(causes) + "</td></tr>\n";
    }
    return html + "</table>\n";
}

// Every problem of the record: those of each student's record, then those
// of nobody's.
std::string problems_list(const std::vector<GradeRow>& rows, const std::vector<Finding>& unassigned,
                          const std::vector<Submission>& record)
{
    std::string items;
    for (const GradeRow& row : rows)
        for (const std::string& problem : row_problems(row, record))
            items += "<li>" + html_escaped(display_line(row.name.empty() ? row.id : row.name)) +
                     " (" + html_escaped(row.id) + "): " + html_escaped(problem) + "</li>\n";
    for (const Finding& f : unassigned)
        items += "<li>nepřiřazeno: " + html_escaped(finding_text(f, record)) + "</li>\n";
    std::string html = "<h2>Problémy odevzdání</h2>\n";
    if (items.empty())
        return html + "<p>Žádné.</p>\n";
    return html + "<ul>\n" + items + "</ul>\n";
}

}  // namespace

std::string class_report_html(const std::vector<GradeRow>& rows,
                              const std::vector<Finding>& unassigned,
                              const std::vector<Submission>& record,
                              const std::vector<StudentPage>& pages)
{
    std::map<std::string, const StudentPage*> by_id;
    for (const StudentPage& page : pages)
        by_id.emplace(page.id, &page);
    std::size_t judged_rows = 0;
    for (const GradeRow& row : rows)
        judged_rows += judged(row) ? 1 : 0;
    std::string html = page_start("Přehled třídy");
    html += "<h1>Přehled třídy</h1>\n<p>Studentů: " + std::to_string(rows.size()) +
            ", hodnocených listů: " + std::to_string(judged_rows) +
            ". Odpověď je přijata, když se od řešení liší o méně než 5 %.</p>\n";
    html += gradebook_table(rows, by_id);
    html += problems_list(rows, unassigned, record);
    html += success_chart(rows);
    html += score_distribution(rows);
    html += slips_table(pages);
    return html + std::string(page_end);
}

std::string student_page_html(const StudentPage& page)
{
    const std::string who = page.name.empty() ? page.id : page.name;
    std::string html = page_start("Protokol a rozbor: " + display_line(who));
    html += "<p><a href=\"../../" + std::string(class_report_name) +
            "\">zpět na přehled třídy</a></p>\n<h1>Protokol a rozbor: " +
            html_escaped(display_line(who)) + "</h1>\n<div class=\"sheet\">\n<div>\n<h2>Protokol</h2>\n<pre>";
    std::string_view protocol = page.protocol;
    while (!protocol.empty()) {
        std::size_t end = protocol.find('\n');
        std::string_view line = protocol.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        html += html_escaped(display_line(line)) + "\n";
        protocol.remove_prefix(end == std::string_view::npos ? protocol.size() : end + 1);
    }
    html += "</pre>\n</div>\n<div>\n<h2>Rozbor</h2>\n<pre>" +
            html_escaped(feedback_text(page.feedback, display_line(who))) + "</pre>\n</div>\n</div>\n";
    return html + std::string(page_end);
}

}  // namespace zerizo::course
