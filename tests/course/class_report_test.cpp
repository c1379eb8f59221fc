// The class report and the student pages: what they hold, that whatever
// comes from a sheet or a roster is shown as text, and that xmllint finds
// them well-formed.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "checker/checker.h"
#include "course/check/report_view.h"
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

// Holds each of the five characters that need escaping in HTML: the two angle brackets, the
// ampersand, the single and the double quote. A page that misses one of them fails the escaping
// test.
const std::string hostile_name = "<script>alert('jméno')</script> & \"Eva\"";
// Has no equals sign and no line end, so put into an answer it stays one line of the sheet and
// reaches the page whole.
const std::string hostile_answer = "<b>x</b><script>evil()</script>";

// A page of a student whose sheet is the solution with some lines replaced.
StudentPage page_of(const char* key, const std::string& id, const std::string& name,
                    const std::vector<std::pair<std::string, std::string>>& answers, GradeRow& row)
{
    // The checks here are EXPECT and not ASSERT because the function returns a value, and a fatal
    // gtest assertion can stand only in a function returning void.
    Assignment a;
    EXPECT_EQ(make_assignment(*key_word_value(key), a), std::nullopt);
    const std::string solution = data_file_bytes(a, OpenMode::create);
    std::string sheet = solution;
    // The label is looked for with a space before it and an equals sign after it, and only from
    // the "++++" on. So "Jmin" finds " Jmin=" and not " fi(Jmin)=", and text above the result
    // block is left alone.
    for (const auto& [label, field] : answers) {
        std::string start(1, ' ');
        start.append(label).append(1, '=');
        const std::size_t at = sheet.find(start, sheet.find("++++"));
        // Replaces up to the line end and keeps the CRLF, so the number of lines stays. The field
        // brings its own leading space: "d" with " 3.6E+00 m" gives " d= 3.6E+00 m". A label the
        // solution does not have makes replace throw std::out_of_range, as its position is then
        // npos.
        sheet.replace(at, sheet.find("\r\n", at) - at, start + field);
    }
    // The sheet goes through the real judging and diagnosis, so the marks and slips the tests
    // expect follow from the replaced answers and are not set by hand.
    const SheetJudgement judgement = judge_sheet(solution, sheet);
    const std::optional<Feedback> f = sheet_feedback(solution, judgement);
    EXPECT_TRUE(f);
    // The caller passes the same row for one student after another; without this reset the marks
    // of the student before would stay in the map.
    row = GradeRow{};
    row.id = id;
    row.name = name;
    row.key = key;
    row.variant = variant_number(a.variant);
    row.outcome.status = StudentStatus::judged;
    row.accepted = f->accepted;
    // The number of results of the variant is what the accepted ones are counted out of: with two
    // of 17 answers spoiled the gradebook says "15 z 17".
    row.results = result_lines(a.variant).size();
    for (const JudgedLine& line : f->sheet.lines)
        row.marks[line.label] = line.accepted;
    return StudentPage{id, name, id, judgement.protocol.protocol, *f};
}

// What one report is made from. A finding names its submission by number, so a finding in
// `unassigned` or in a row needs a submission of that number in `record` for its text to name the
// file.
struct Class {
    std::vector<GradeRow> rows;
    std::vector<StudentPage> pages;
    std::vector<Submission> record;
    std::vector<Finding> unassigned;
};

// Builds the report from the class as it is at the call, so a test can change a page and call it
// again to see the difference.
std::string report_of(const Class& c)
{
    // The report keeps of each page only what reported_sheet takes.
    std::vector<ReportedSheet> sheets;
    for (const StudentPage& page : c.pages)
        sheets.push_back(reported_sheet(page));
    // The history passed is empty, so an open problem has nothing earlier to match and is marked
    // as new in the page.
    return class_report_html(report_view(c.rows, c.unassigned, c.record, std::move(sheets), {}));
}

// Three students with judged sheets, one with none, and one file that belongs to nobody. The
// counts in the tests rest on this: four gradebook rows, three pages, three slips, and ALFA
// accepted on two of three sheets. The tests also take the pages by position: 0 is Jan Novák, 1
// the hostile name, 2 Olga Malá.
Class fixture_class()
{
    Class c;
    GradeRow row;
    // Two different faults: a length given in mm where m is wanted, and a field holding a single
    // space. The second keeps its label, so it is diagnosed as blank and not as a missing line.
    c.pages.push_back(page_of("ABC", "novak", "Jan Novák", {{"d", " 3.6E+00 m"}, {"Jmin", " "}}, row));
    c.rows.push_back(row);
    c.pages.push_back(page_of("AUU", "eva", hostile_name, {{"ALFA", hostile_answer}}, row));
    c.rows.push_back(row);
    // No answer is replaced, so this sheet is the solution itself and every result on it should be
    // accepted.
    c.pages.push_back(page_of("A", "mala", "Olga Malá", {}, row));
    c.rows.push_back(row);
    // Its outcome keeps the default, which the report shows as "neodevzdáno". It gets no page, so
    // the report must not link to one for it.
    GradeRow missing;
    missing.id = "bez";
    missing.name = "Karel Bez";
    missing.key = "BEZ";
    missing.variant = 2;
    c.rows.push_back(missing);
    // A file that is no sheet, handed in by nobody known.
    Submission docx;
    // This number is what the finding added below refers to. The markup in the file name checks
    // that paths are escaped as names are.
    docx.number = 1;
    docx.found = "odevzdane/<i>zadani</i>.docx";
    docx.read_as = ReadAs::not_a_sheet;
    c.record.push_back(docx);
    c.unassigned.push_back({1, FindingKind::not_a_sheet, {}});
    return c;
}

// Counts occurrences by going on one character after the start of the last match, so overlapping
// ones count too: "aa" is in "aaa" twice.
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
    // Nine rows: the gradebook's head and its four students, then the head of the slips table and
    // one row each for d, Jmin and ALFA.
    EXPECT_EQ(count(html, "<tr>"), c.rows.size() + 1 + 1 + 3)  // gradebook, slips table
        << html;
    EXPECT_NE(html.find("<td>Jan Novák</td><td data-label=\"Identifikátor\">novak</td><td "
                        "class=\"n\">1</td><td class=\"n\">15 z 17</td>"),
              std::string::npos);
    // The student without a sheet still has a gradebook row.
    EXPECT_NE(html.find("<td>neodevzdáno</td>"), std::string::npos);
    // Every problem of the record, also one of nobody's record.
    EXPECT_NE(html.find("<li><span class=\"znacka\">[nový]</span> nepřiřazeno: odevzdání 1 "
                        "(odevzdane/&lt;i&gt;zadani&lt;/i&gt;.docx): není list zadání</li>"),
              std::string::npos)
        << html;
    // One bar per result of the three variants (29), two svg charts.
    EXPECT_EQ(count(html, "<rect class=\"bar\""), result_columns().size());
    // One chart holds the bar per result, the other the ten bins counted below; the class names
    // "bar" and "bin" keep the two counts apart.
    EXPECT_EQ(count(html, "<svg "), 2u);
    // The width is the accepted share of a full bar of 400: 2 / 3 * 400 = 266.7.
    EXPECT_NE(html.find(">ALFA</text><rect class=\"bar\" x=\"130\" y=\"2\" width=\"266.7\""),
              std::string::npos);  // 2 of 3 sheets have ALFA accepted
    // The share is of the sheets judged, three, and not of the four students: one who handed in
    // nothing does not lower it.
    EXPECT_NE(html.find("67 % (2 z 3)"), std::string::npos);
    EXPECT_EQ(count(html, "<rect class=\"bin\""), 10u);
    // The slips per result: d a power of ten, Jmin blank, ALFA unexplained.
    EXPECT_NE(html.find("<td>d</td><td class=\"n\">1</td><td>chyba o řád"), std::string::npos);
    EXPECT_NE(html.find("<td>Jmin</td><td class=\"n\">1</td><td>prázdné pole"), std::string::npos);
    // The markup given as ALFA's answer matches no known slip, so it is only counted as
    // unexplained.
    EXPECT_NE(html.find("<td>ALFA</td><td class=\"n\">1</td><td>nevysvětleno: 1</td>"),
              std::string::npos);
    EXPECT_EQ(count(html, "/index.html\">protokol a rozbor</a>"), 3u);
    EXPECT_NE(html.find("href=\"protocols/novak/index.html\""), std::string::npos);
}

// The view tells each open problem against the history of the earlier
// gradings (a student's by the line the list of problems has of it), and
// the report lays out whose it is, whether it is new, and the resolved
// ones, from the view alone.
TEST(ClassReport, TheViewTellsEachProblemAgainstTheHistory)
{
    // One student has a finding of a file and a problem of writing, another has handed in nothing,
    // and a second file is nobody's. The student with nothing handed in adds no open problem:
    // three are expected, none of them his.
    Class c;
    GradeRow row;
    row.id = "novak";
    row.name = "Jan Novák";
    row.outcome.status = StudentStatus::not_judged;
    row.outcome.reason = FindingKind::not_a_sheet;
    // The 1 refers to the first submission put in the record below; the second is left for the
    // unassigned finding.
    row.outcome.findings.push_back({1, FindingKind::not_a_sheet, {}});
    // A problem with no submission behind it, given as ready text; it must be listed and compared
    // with the history like the others.
    row.unwritten.push_back("zpětnou vazbu nelze zapsat");
    c.rows.push_back(row);
    GradeRow missing;
    missing.id = "bez";
    missing.name = "Karel Bez";
    c.rows.push_back(missing);
    for (const std::size_t number : {1u, 2u}) {
        Submission s;
        s.number = number;
        s.found = "odevzdane/" + std::to_string(number) + ".docx";
        s.read_as = ReadAs::not_a_sheet;
        c.record.push_back(s);
    }
    c.unassigned.push_back({2, FindingKind::not_a_sheet, {}});
    // The line as the history keeps it, with the identifier in front. The view's own text for the
    // same problem lacks that prefix, so the match works only if the prefix is put back before
    // comparing.
    const std::string listed = "novak: odevzdání 1 (odevzdane/1.docx): není list zadání";
    const std::string gone = "mala: odevzdání 9 (odevzdane/9.txt): prázdný soubor";
    ProblemHistory history;
    // Both lines stand in both lists. The one still open must come out as not new, and the one no
    // longer open as resolved once, not once for each list.
    history.last = {listed, gone};
    history.earlier = {gone, listed};

    const ReportView view = report_view(c.rows, c.unassigned, c.record, {}, history);
    // The row is an index into the gradebook rows, and no value means the problem is nobody's. The
    // order counts too: a student's problems first, the unassigned after them.
    const struct {
        std::optional<std::size_t> row;
        std::string text;
        bool is_new;
    } expected[] = {
        {0, "odevzdání 1 (odevzdane/1.docx): není list zadání", false},
        {0, "zpětnou vazbu nelze zapsat", true},
        {std::nullopt, "nepřiřazeno: odevzdání 2 (odevzdane/2.docx): není list zadání", true},
    };
    // Fatal, because the loop reads `expected` by the index of the view's problems; a longer list
    // would run past its end.
    ASSERT_EQ(view.open.size(), std::size(expected));
    for (std::size_t i = 0; i < view.open.size(); ++i) {
        SCOPED_TRACE(expected[i].text);
        EXPECT_EQ(view.open[i].row, expected[i].row);
        EXPECT_EQ(view.open[i].text, expected[i].text);
        EXPECT_EQ(view.open[i].is_new, expected[i].is_new);
    }
    EXPECT_EQ(view.resolved, std::vector<std::string>{gone});
    ASSERT_EQ(view.rows.size(), 2u);
    // A sheet that could not be judged says why in its status, and the reason is worded as in the
    // list of problems.
    EXPECT_EQ(view.rows[0].status, "nehodnoceno: není list zadání");
    EXPECT_EQ(view.rows[1].status, "neodevzdáno");
    EXPECT_FALSE(view.rows[0].judged);

    // In the page an open problem is led by the student's name and identifier. A resolved one is
    // printed as the history has it, since its student, here "mala", need not be among the rows.
    const std::string html = class_report_html(view);
    for (const std::string_view item :
         {"<li><span class=\"znacka\">[trvá]</span> Jan Novák (novak): odevzdání 1 "
          "(odevzdane/1.docx): není list zadání</li>",
          "<li><span class=\"znacka\">[nový]</span> Jan Novák (novak): zpětnou vazbu nelze "
          "zapsat</li>",
          "<li><span class=\"znacka\">[nový]</span> nepřiřazeno: odevzdání 2 (odevzdane/2.docx): "
          "není list zadání</li>",
          "<h3>Otevřené (3)</h3>", "<h3>Vyřešené (1)</h3>",
          "<li><span class=\"znacka\">[vyřešeno]</span> mala: odevzdání 9 (odevzdane/9.txt): "
          "prázdný soubor</li>"})
        EXPECT_NE(html.find(item), std::string::npos) << item << "\n" << html;
}

// The lateness of a row: by the due date, as the learning system's
// worksheet says, both or neither; and the time of the sheet that counts.
TEST(ClassReport, ShowsWhenTheSheetCameAndWhetherLate)
{
    // The two sources are independent: each is shown alone when the other is empty, and both are
    // joined by "; " with the due date first. Only the learning system's text is marked with where
    // it comes from, and markup in it is escaped.
    const struct {
        const char* late;
        const char* lms_late;
        const char* cell;
    } cases[] = {
        {"", "", "<td></td>"},
        {"včas", "", "<td>včas</td>"},
        {"po termínu o 1 d 2 h", "", "<td>po termínu o 1 d 2 h</td>"},
        {"", "1 day 22 hours late", "<td>výukový systém: 1 day 22 hours late</td>"},
        {"včas", "<b>late</b>", "<td>včas; výukový systém: &lt;b&gt;late&lt;/b&gt;</td>"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.cell);
        GradeRow row;
        row.id = "novak";
        row.name = "Jan Novák";
        row.submitted = "2026-12-20 10:00:00";
        row.late = k.late;
        row.lms_late = k.lms_late;
        const std::string html = class_report_html(report_view({row}, {}, {}, {}, {}));
        // The cell is looked for together with its neighbours up to the end of the row, so an
        // empty cell cannot be matched by some other empty one, and a moved or added column fails
        // as well.
        EXPECT_NE(html.find("<td>neodevzdáno</td><td>2026-12-20 10:00:00</td>" +
                            std::string(k.cell) + "<td></td></tr>"),
                  std::string::npos)
            << html;
    }
}

// The column of the identifiers is headed by what they hold, in the
// table's head and, on a narrow screen, in front of each cell; "Login"
// only for the learning system's usernames.
TEST(ClassReport, TheIdentifiersColumnIsHeadedByWhatItHolds)
{
    // A heading holds only if it fits all the identifiers: one login not among the usernames, or
    // one login among e-mails, gives the general "Identifikátor". Usernames that belong to no row,
    // such as "x", and their order do not matter.
    const struct {
        const char* what;
        std::vector<std::string> ids;
        std::vector<std::string> usernames;
        const char* heading;
    } cases[] = {
        {"e-mails", {"jan.novak@vsb.cz", "eva@vsb.cz"}, {}, "E-mail"},
        {"usernames of the learning system", {"novak", "eva"}, {"eva", "novak", "x"}, "Login"},
        {"a login the learning system does not know", {"novak", "eva"}, {"novak"},
         "Identifikátor"},
        {"logins without the learning system", {"novak", "eva"}, {}, "Identifikátor"},
        {"e-mails and a login", {"jan.novak@vsb.cz", "novak"}, {"novak"}, "Identifikátor"},
        {"internal numbers", {"2301", "2475"}, {}, "Identifikátor"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Class k;
        for (const std::string& id : c.ids) {
            GradeRow row;
            row.id = id;
            row.name = "Jméno " + id;
            k.rows.push_back(row);
        }
        ReportView view = report_view(k.rows, {}, {}, {}, {});
        // The usernames are not an argument of report_view; they are set on the view before the
        // page is written from it.
        view.usernames = c.usernames;
        const std::string html = class_report_html(view);
        const std::string heading = c.heading;
        EXPECT_NE(html.find("<tr><th>Student</th><th>" + heading + "</th><th>Varianta</th>"),
                  std::string::npos);
        EXPECT_EQ(count(html, "<td data-label=\"" + heading + "\">"), c.ids.size());
        // With two logins the word stands three times, in the head and before each cell. In the
        // other cases it must not appear anywhere in the page.
        EXPECT_EQ(count(html, "Login"), heading == "Login" ? 1 + c.ids.size() : 0u);
    }
    // The cell's data-label does nothing by itself; this style rule is what puts the heading in
    // front of the second column's cells.
    EXPECT_NE(report_of(fixture_class())
                  .find("table.znamky td:nth-child(2)::before { content: attr(data-label) \": \"; }"),
              std::string::npos);
}

TEST(ClassReport, TheStudentPageShowsTheProtocolBesideTheFeedback)
{
    const Class c = fixture_class();
    const std::string html = student_page_html(c.pages[0]);
    // The protocol with the mark as █, the feedback with the slip.
    EXPECT_NE(html.find("\n█ d= 3.6E+00 m\n"), std::string::npos) << html;
    // The single space of the blank answer is kept after the equals sign, so the line is shown as
    // it was handed in.
    EXPECT_NE(html.find("\n█ Jmin= \n"), std::string::npos);
    EXPECT_NE(html.find("délka v mm místo v m"), std::string::npos);
    EXPECT_NE(html.find("Zadani cislo :1"), std::string::npos);
    // 0xDB is the full block in the DOS code pages. Left as a raw byte it would be an invalid
    // character in the page, so it must have been turned into █.
    EXPECT_EQ(html.find('\xDB'), std::string::npos);
    // Relative, and two folders up, since the page lies at protocols/novak/index.html under the
    // folder of the report.
    EXPECT_NE(html.find("href=\"../../report.html\""), std::string::npos);
}

TEST(ClassReport, MarkupFromASheetOrARosterIsShownAsText)
{
    const Class c = fixture_class();
    // Page 1 is the student with both the hostile name and the hostile answer; the name also
    // reaches the report through the gradebook.
    for (const std::string& html : {report_of(c), student_page_html(c.pages[1])}) {
        EXPECT_EQ(html.find("<script"), std::string::npos);
        EXPECT_EQ(html.find("<b>"), std::string::npos);
        // Matches only text escaped exactly once: escaped twice, it would begin with "&amp;lt;"
        // and not be found.
        EXPECT_NE(html.find("&lt;script&gt;alert(&#39;jméno&#39;)&lt;/script&gt; &amp; &quot;Eva&quot;"),
                  std::string::npos);
        // Nothing fetched: no link, no source, no font, no url.
        for (const char* fetch : {"<link", " src=", "@import", "url(", "@font-face"})
            EXPECT_EQ(html.find(fetch), std::string::npos) << fetch;
    }
    EXPECT_NE(student_page_html(c.pages[1]).find("&lt;b&gt;x&lt;/b&gt;&lt;script&gt;evil()&lt;/script&gt;"),
              std::string::npos);
    // Control characters are dropped, not escaped, while the line feed stays because the protocol
    // needs its lines.
    EXPECT_EQ(html_escaped("a\x01\x7F<\n"), "a&lt;\n");
}

// A judged line.
JudgedLine line_of(const char* label, const char* unit, const char* answer_line, double answer,
                   double reference, bool accepted)
{
    // The verdict is taken as given and not worked out from the two numbers, so a test can make
    // any combination. The flags for a missing line and for printed inputs keep their defaults and
    // are set afterwards where needed.
    JudgedLine line;
    line.label = label;
    line.unit = unit;
    line.answer_line = answer_line;
    line.answer = answer;
    line.reference = reference;
    line.accepted = accepted;
    return line;
}

// A feedback made by hand: one line of each kind the diagnosis tells apart.
Feedback constructed_feedback()
{
    Feedback f;
    f.sheet.variant = Variant::total_current;
    // The lines in order: right; accepted from the printed inputs though 7 % off (0.00142 of
    // 0.02012); a thousand times too large; wrong with no cause found; missing; and accepted with
    // a decimal comma. The last is read only up to the comma, as 4, which is 4.8 % from 4.2 and so
    // within the limit.
    f.sheet.lines = {
        line_of("ALFA", "1/m", " ALFA=277.6        1/m", 277.6, 277.6, true),
        line_of("fi(Jmin)", "rad", " fi(Jmin)=-0.02154 rad", -0.02154, -0.02012, true),
        line_of("d", "m", " d=3.6E+00 m", 3.6, 0.0036, false),
        line_of("f1", "Hz", " f1=<b>130</b> Hz", 0, 137.2, false),
        line_of("Jmin", "A/m*m", "", 0, 15320, false),
        line_of("Ref/l", "Ohm/m", " Ref/l=4,617E-3     Ohm/m", 4, 4.2, true),
    };
    f.sheet.lines[1].from_printed = true;
    f.sheet.lines[4].missing = true;
    // Findings go with the lines by index, so there must be as many of them; findings[2] is that
    // of d. Those left empty stand for no cause found.
    f.findings.resize(f.sheet.lines.size());
    f.findings[2].slips = {Slip::power_of_ten};
    f.findings[2].detail = "délka v mm: <mm>";
    // Set by hand to agree with the lines marked accepted above: ALFA, fi(Jmin) and Ref/l. Adding
    // or changing a line means changing this too.
    f.accepted = 3;
    return f;
}

// The rows of a diagnosis, each from "<tr" to "</tr>".
std::vector<std::string> table_rows(const std::string& html)
{
    std::vector<std::string> rows;
    const std::size_t body = html.find("<tbody>");
    // Starts at the table's body, so the head row is left out, and without a body nothing is
    // returned. The 5 is the length of "</tr>", which takes the closing tag into the row.
    for (std::size_t at = html.find("<tr", body); at != std::string::npos && body != std::string::npos;
         at = html.find("<tr", at + 1))
        rows.push_back(html.substr(at, html.find("</tr>", at) + 5 - at));
    return rows;
}

// A cell of the diagnosis as the page writes it.
std::string cell(const char* column, const char* kind, const std::string& content)
{
    std::string text = "<td data-label=\"";
    text += column;
    text += '"';
    // An empty kind leaves the class attribute out altogether. The content is put in unchanged, so
    // a caller must pass it already escaped.
    if (*kind != '\0') {
        text += " class=\"";
        text += kind;
        text += '"';
    }
    text += '>';
    text += content;
    text += "</td>";
    return text;
}

// The row of a judged line: its label, the line, the three numbers and the
// verdict.
std::string row_of(const char* row_class, const JudgedLine& line, const std::string& code,
                   const std::string& verdict)
{
    // The row class is a whole attribute with its leading space, or empty. The numbers go through
    // value_text and deviation_text, so the comparison settles which number stands in which column
    // and not how it is rounded.
    std::string row = "<tr";
    row += row_class;
    row += "><th scope=\"row\">";
    row += line.label;
    row += "</th>";
    row += cell("Řádek listu", "", code);
    row += cell("Přečteno", "n", value_text(line.answer));
    row += cell("Řešení", "n", value_text(line.reference));
    row += cell("Odchylka", "n", deviation_text(line.answer, line.reference));
    row += cell("Hodnocení", "hodnoceni", verdict);
    row += "</tr>";
    return row;
}

TEST(Diagnosis, IsATableOfTheLineTheValueReadTheDeviationAndTheCause)
{
    const Feedback f = constructed_feedback();
    const std::string html = diagnosis_table(f);
    EXPECT_NE(html.find("<table class=\"diagnoza\">\n<thead>\n<tr><th>Výsledek</th><th>Řádek listu</th>"
                        "<th>Přečteno</th><th>Řešení</th><th>Odchylka</th><th>Hodnocení</th></tr>"),
              std::string::npos)
        << html;
    const std::vector<JudgedLine>& lines = f.sheet.lines;
    // The slip's own wording followed by the detail in a block of its own; the angle brackets in
    // the detail must come out escaped.
    std::string slip = "chybně: ";
    slip += slip_row(Slip::power_of_ten).text;
    slip += "<div class=\"podrobnost\">délka v mm: &lt;mm&gt;</div>";
    // Written out by hand because row_of would print the answer's 0 as a value read. A missing
    // line has nothing read and no deviation, so those cells are empty, but the solution's value
    // is still shown.
    std::string missing = "<tr class=\"chybi\"><th scope=\"row\">Jmin</th>";
    missing += cell("Řádek listu", "", "");
    missing += cell("Přečteno", "n", "");
    missing += cell("Řešení", "n", value_text(15320));
    missing += cell("Odchylka", "n", "");
    missing += cell("Hodnocení", "hodnoceni", "chybí: řádek s tímto popiskem v listu není");
    missing += "</tr>";
    const std::vector<std::string> expected = {
        row_of("", lines[0], "<code> ALFA=277.6        1/m</code>", "v pořádku"),
        row_of("", lines[1], "<code> fi(Jmin)=-0.02154 rad</code>",
               "v pořádku: správně z vytištěných hodnot"),
        row_of(" class=\"chybne\"", lines[2], "<code> d=3.6E+00 m</code>", slip),
        row_of(" class=\"chybne\"", lines[3], "<code> f1=&lt;b&gt;130&lt;/b&gt; Hz</code>",
               "chybně: příčina nenalezena; projděte výpočet tohoto kroku"),
        missing,
        row_of("", lines[5], "<code> Ref/l=4,617E-3     Ohm/m</code>",
               "v pořádku<div class=\"podrobnost\">pozor: " + html_escaped(reading_note(lines[5])) +
                   "</div>"),
    };
    // Compares the whole list, so a row too many, one left out or a changed order fails as well as
    // a wrong cell.
    EXPECT_EQ(table_rows(html), expected);
    // The teacher's page keeps the solution's values: the printed-inputs
    // line shows the solution's value and its deviation beside the reason.
    EXPECT_NE(expected[1].find(">" + value_text(-0.02012) + "<"), std::string::npos) << expected[1];
    // A comma on an accepted line is said.
    EXPECT_NE(reading_note(lines[5]).find("desetinnou tečku"), std::string::npos) << reading_note(lines[5]);
    // The missing line counts among the six judged results, so leaving a line out of the sheet
    // does not improve the share.
    EXPECT_NE(html.find("<p>Zadání varianty 1. Přijato 3 z 6 hodnocených výsledků. Odpověď je "
                        "přijata, když se od řešení liší o méně než 5 %.</p>"),
              std::string::npos)
        << html;
    EXPECT_EQ(html.find("Blok výsledků má jiný počet"), std::string::npos);
    // The warning depends on this flag alone: the copy has the same six lines, and only the flag
    // differs from the feedback checked just before.
    Feedback shifted = f;
    shifted.sheet.count_differs = true;
    EXPECT_NE(diagnosis_table(shifted).find("Blok výsledků má jiný počet řádků než řešení"),
              std::string::npos);
}

TEST(Diagnosis, TheStudentPageShowsItAsATableNotAsText)
{
    StudentPage page{"novak", "Jan Novák", "novak", "Zadani cislo :1\r\n", constructed_feedback()};
    const std::string html = student_page_html(page);
    // The page must hold the very output of diagnosis_table between its heading and the closing
    // tag, so what the table's own test establishes holds for the student page too.
    EXPECT_NE(html.find("<div class=\"rozbor\">\n<h2>Rozbor</h2>\n" +
                        diagnosis_table(page.feedback) + "</div>"),
              std::string::npos)
        << html;
    EXPECT_EQ(html.find("Rozbor odevzdaného listu"), std::string::npos) << "no text dump";
    EXPECT_NE(html.find("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"),
              std::string::npos);
}

// The rule is said as it is: accepted below 5 %, never "at most 5 %"; and
// the report names the answers accepted from the printed inputs.
TEST(ClassReport, SaysTheRuleAsItIsAndNamesTheAnswersFromThePrintedInputs)
{
    Class c = fixture_class();
    const std::string plain = report_of(c);
    // Checked before any line is flagged: with no answer accepted from printed inputs the section
    // is left out, not shown empty.
    EXPECT_EQ(plain.find("Uznáno z vytištěných hodnot"), std::string::npos);
    // The comparison sets the flag on ALFA*h and clears it on the other lines. Page 1 is left as
    // it is, so its student must not appear among the names.
    for (const std::size_t p : {2u, 0u})  // Olga Malá's ALFA*h, and Jan Novák's
        for (JudgedLine& line : c.pages[p].feedback.sheet.lines)
            line.from_printed = line.label == "ALFA*h";
    const std::string html = report_of(c);
    // One row for the result with both students in it, not a row for each student.
    EXPECT_NE(html.find("<tr><td>ALFA*h</td><td>Jan Novák, Olga Malá</td></tr>"),
              std::string::npos)
        << html;
    EXPECT_NE(html.find("„správně z vytištěných hodnot“"), std::string::npos);
    for (const std::string& page : {html, student_page_html(c.pages[0])}) {
        EXPECT_NE(page.find("méně než 5 %"), std::string::npos);
        // "Nejvýš" means "at most" and would wrongly take in a deviation of exactly 5 %.
        EXPECT_EQ(page.find("nejvýš"), std::string::npos);
        EXPECT_NE(page.find("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"),
                  std::string::npos);
        // Printed, a long table breaks between its rows.
        EXPECT_EQ(page.find("table, svg { break-inside: avoid; }"), std::string::npos);
        // Only rows, list items and charts are kept whole in print. Asking the same for a table
        // longer than a page could not be met and may leave a gap before it.
        EXPECT_NE(page.find("tr, li, svg { break-inside: avoid; }"), std::string::npos);
    }
}

#ifdef ZERIZO_XMLLINT
// Each page well-formed for xmllint, and each of the report's charts as XML
// on its own.
TEST(ClassReport, XmllintFindsThePagesWellFormed)
{
    const std::string xmllint = ZERIZO_XMLLINT;
    // A build that defines the macro but found no tool fails here instead of passing without
    // having checked anything.
    ASSERT_FALSE(xmllint.empty()) << "xmllint not found: install Debian's libxml2-utils";
    const Class c = fixture_class();
    const test::TempDir dir;
    std::vector<std::pair<std::string, std::string>> pages = {
        {"report.html", report_of(c)},
        {"page.html", student_page_html(c.pages[1])}};
    // A copy and not a reference: the loop adds to `pages`, and when the vector grows a reference
    // into it would be left dangling.
    const std::string report = pages[0].second;
    // Cuts out each chart from its opening tag through "</svg>", whose length is the 6 added, so
    // it has to stand as a document without the page around it.
    for (std::size_t at = report.find("<svg "), n = 0; at != std::string::npos;
         at = report.find("<svg ", at + 1), ++n)
        pages.push_back({"chart" + std::to_string(n) + ".svg",
                         report.substr(at, report.find("</svg>", at) + 6 - at)});
    // Two pages and two charts; without this a report that lost its charts would pass with less
    // checked.
    ASSERT_EQ(pages.size(), 4u);
    for (const auto& [name, bytes] : pages) {
        test::write_file(dir / name, bytes);
        if (name.ends_with(".svg")) {
            // With --noout xmllint prints nothing but its complaints, so empty output is required
            // beside exit code 0, and a mere warning fails too. The quotes keep a path with spaces
            // one argument for the shell.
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
