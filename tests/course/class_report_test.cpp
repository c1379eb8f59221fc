// The class report and the student pages: what they hold, that whatever
// comes from a sheet or a roster is shown as text, and that xmllint finds
// them well-formed.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "checker/checker.h"
#include "course/pages/class_report.h"
#include "generator/generator.h"
#include "generator/output/quantity_lines.h"
#ifdef ZERIZO_XMLLINT
#include "tests/support/files.h"
#include "tests/support/tool_run.h"
#endif

namespace zerizo::course {
namespace {

namespace fs = std::filesystem;

const std::string hostile_name = "<script>alert('jméno')</script> & \"Eva\"";
const std::string hostile_answer = "<b>x</b><script>evil()</script>";

// A page of a student whose sheet is the solution with some lines replaced.
StudentPage page_of(const char* key, const std::string& id, const std::string& name,
                    const std::vector<std::pair<std::string, std::string>>& answers, GradeRow& row)
{
    Assignment a;
    EXPECT_EQ(make_assignment(*key_word_value(key), a), std::nullopt);
    const std::string solution = data_file_bytes(a, OpenMode::create);
    std::string sheet = solution;
    for (const auto& [label, field] : answers) {
        std::string start(1, ' ');
        start.append(label).append(1, '=');
        const std::size_t at = sheet.find(start, sheet.find("++++"));
        sheet.replace(at, sheet.find("\r\n", at) - at, start + field);
    }
    const SheetJudgement judgement = judge_sheet(solution, sheet);
    const std::optional<Feedback> f = sheet_feedback(solution, judgement);
    EXPECT_TRUE(f);
    row = GradeRow{};
    row.id = id;
    row.name = name;
    row.key = key;
    row.variant = variant_number(a.variant);
    row.outcome.status = StudentStatus::judged;
    row.accepted = f->accepted;
    row.results = result_lines(a.variant).size();
    for (const JudgedLine& line : f->sheet.lines)
        row.marks[line.label] = line.accepted;
    return StudentPage{id, name, id, judgement.protocol.protocol, *f};
}

struct Class {
    std::vector<GradeRow> rows;
    std::vector<StudentPage> pages;
    std::vector<Submission> record;
    std::vector<Finding> unassigned;
};

std::string report_of(const Class& c)
{
    return class_report_html(c.rows, c.unassigned, c.record, c.pages);
}

Class fixture_class()
{
    Class c;
    GradeRow row;
    c.pages.push_back(page_of("ABC", "novak", "Jan Novák", {{"d", " 3.6E+00 m"}, {"Jmin", " "}}, row));
    c.rows.push_back(row);
    c.pages.push_back(page_of("AUU", "eva", hostile_name, {{"ALFA", hostile_answer}}, row));
    c.rows.push_back(row);
    c.pages.push_back(page_of("A", "mala", "Olga Malá", {}, row));
    c.rows.push_back(row);
    GradeRow missing;
    missing.id = "bez";
    missing.name = "Karel Bez";
    missing.key = "BEZ";
    missing.variant = 2;
    c.rows.push_back(missing);
    // A file that is no sheet, handed in by nobody known.
    Submission docx;
    docx.number = 1;
    docx.found = "odevzdane/<i>zadani</i>.docx";
    docx.read_as = ReadAs::not_a_sheet;
    c.record.push_back(docx);
    c.unassigned.push_back({1, FindingKind::not_a_sheet, {}});
    return c;
}

std::size_t count(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

TEST(ClassReport, HoldsTheGradebookTheChartsTheSlipsAndTheLinks)
{
    const Class c = fixture_class();
    const std::string html = report_of(c);
    EXPECT_EQ(count(html, "<tr>"), c.rows.size() + 1 + 1 + 3)  // gradebook, slips table
        << html;
    EXPECT_NE(html.find("<td>Jan Novák</td><td>novak</td><td class=\"n\">1</td><td class=\"n\">15 z 17</td>"),
              std::string::npos);
    EXPECT_NE(html.find("<td>neodevzdáno</td>"), std::string::npos);
    // Every problem of the record, also one of nobody's record.
    EXPECT_NE(html.find("<li>nepřiřazeno: odevzdání 1 (odevzdane/&lt;i&gt;zadani&lt;/i&gt;.docx): "
                        "není list zadání</li>"),
              std::string::npos)
        << html;
    // One bar per result of the three variants (29), two svg charts.
    EXPECT_EQ(count(html, "<rect class=\"bar\""), result_columns().size());
    EXPECT_EQ(count(html, "<svg "), 2u);
    EXPECT_NE(html.find(">ALFA</text><rect class=\"bar\" x=\"130\" y=\"2\" width=\"266.7\""),
              std::string::npos);  // 2 of 3 sheets have ALFA accepted
    EXPECT_NE(html.find("67 % (2 z 3)"), std::string::npos);
    EXPECT_EQ(count(html, "<rect class=\"bin\""), 10u);
    // The slips per result: d a power of ten, Jmin blank, ALFA unexplained.
    EXPECT_NE(html.find("<td>d</td><td class=\"n\">1</td><td>chyba o řád"), std::string::npos);
    EXPECT_NE(html.find("<td>Jmin</td><td class=\"n\">1</td><td>prázdné pole"), std::string::npos);
    EXPECT_NE(html.find("<td>ALFA</td><td class=\"n\">1</td><td>nevysvětleno: 1</td>"),
              std::string::npos);
    EXPECT_EQ(count(html, "/index.html\">protokol a rozbor</a>"), 3u);
    EXPECT_NE(html.find("href=\"protocols/novak/index.html\""), std::string::npos);
}

TEST(ClassReport, TheStudentPageShowsTheProtocolBesideTheFeedback)
{
    const Class c = fixture_class();
    const std::string html = student_page_html(c.pages[0]);
    // The protocol with the mark as █, the feedback with the slip.
    EXPECT_NE(html.find("\n█ d= 3.6E+00 m\n"), std::string::npos) << html;
    EXPECT_NE(html.find("\n█ Jmin= \n"), std::string::npos);
    EXPECT_NE(html.find("délka v mm místo v m"), std::string::npos);
    EXPECT_NE(html.find("Zadani cislo :1"), std::string::npos);
    EXPECT_EQ(html.find('\xDB'), std::string::npos);
    EXPECT_NE(html.find("href=\"../../report.html\""), std::string::npos);
}

TEST(ClassReport, MarkupFromASheetOrARosterIsShownAsText)
{
    const Class c = fixture_class();
    for (const std::string& html : {report_of(c), student_page_html(c.pages[1])}) {
        EXPECT_EQ(html.find("<script"), std::string::npos);
        EXPECT_EQ(html.find("<b>"), std::string::npos);
        EXPECT_NE(html.find("&lt;script&gt;alert(&#39;jméno&#39;)&lt;/script&gt; &amp; &quot;Eva&quot;"),
                  std::string::npos);
        // Nothing fetched: no link, no source, no font, no url.
        for (const char* fetch : {"<link", " src=", "@import", "url(", "@font-face"})
            EXPECT_EQ(html.find(fetch), std::string::npos) << fetch;
    }
    EXPECT_NE(student_page_html(c.pages[1]).find("&lt;b&gt;x&lt;/b&gt;&lt;script&gt;evil()&lt;/script&gt;"),
              std::string::npos);
    EXPECT_EQ(html_escaped("a\x01\x7F<\n"), "a&lt;\n");
}

#ifdef ZERIZO_XMLLINT
// Each page well-formed for xmllint, and each of the report's charts as XML
// on its own.
TEST(ClassReport, XmllintFindsThePagesWellFormed)
{
    const std::string xmllint = ZERIZO_XMLLINT;
    ASSERT_FALSE(xmllint.empty()) << "xmllint not found: install Debian's libxml2-utils";
    const Class c = fixture_class();
    const test::TempDir dir;
    std::vector<std::pair<std::string, std::string>> pages = {
        {"report.html", report_of(c)},
        {"page.html", student_page_html(c.pages[1])}};
    const std::string report = pages[0].second;
    for (std::size_t at = report.find("<svg "), n = 0; at != std::string::npos;
         at = report.find("<svg ", at + 1), ++n)
        pages.push_back({"chart" + std::to_string(n) + ".svg",
                         report.substr(at, report.find("</svg>", at) + 6 - at)});
    ASSERT_EQ(pages.size(), 4u);
    for (const auto& [name, bytes] : pages) {
        test::write_file(dir / name, bytes);
        if (name.ends_with(".svg")) {
            const test::ToolRun as_xml =
                test::run_tool("'" + xmllint + "' --noout '" + dir.file(name) + "'");
            EXPECT_EQ(as_xml.exit_code, 0) << name;
            EXPECT_EQ(as_xml.output, "") << name;
        } else {
            const test::HtmlFaults faults = test::html_faults(xmllint, dir / name);
            EXPECT_EQ(faults.exit_code, 0) << name;
            EXPECT_EQ(faults.messages, std::vector<std::string>{}) << name;
        }
    }
}
#endif

}  // namespace
}  // namespace zerizo::course
