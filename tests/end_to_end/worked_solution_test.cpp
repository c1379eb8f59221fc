// course solution KEYWORD [FILE]: the worked solution to standard output or
// into a file, the page of the course library; a key word without an
// assignment refused. The pages are well-formed for xmllint, as XML and as
// HTML, and a real browser (headless Chromium) reads and draws them.
#include <gtest/gtest.h>


#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "course/pages/worked_solution.h"
#include "generator/generator.h"
#include "generator/output/number_text.h"
#include "generator/output/quantity_lines.h"
#include "tests/end_to_end/headless_browser.h"
#include "tests/support/ci.h"
#include "tests/support/class_files.h"
#include "tests/support/files.h"
#include "tests/support/process.h"
#include "tests/support/tool_run.h"

namespace zerizo {
namespace {

namespace fs = std::filesystem;
using test::read_file;
using test::TempDir;
using test::write_file;

const std::string course_program = COURSE_PATH;

using test::run_tool;
using test::ToolRun;

Assignment assignment_of(const std::string& key)
{
    Assignment a;
    EXPECT_FALSE(make_assignment(*key_word_value(upper_case(key)), a));
    return a;
}

std::string page_of(const std::string& key)
{
    return course::worked_solution_page(assignment_of(key), upper_case(key));
}

std::size_t count_of(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST(WorkedSolutionCommand, PrintsThePageOrWritesItIntoTheFile)
{
    TempDir dir;
    for (const std::string key : {"ABC", "AUU", "A", "abc"}) {
        const test::RunResult printed = test::run_in(dir.path(), course_program, {"solution", key});
        EXPECT_EQ(printed.exit_code, 0) << key;
        EXPECT_EQ(printed.output, page_of(key)) << key;
        const test::RunResult written =
            test::run_in(dir.path(), course_program, {"solution", key, "out.html"});
        EXPECT_EQ(written.exit_code, 0) << key;
        EXPECT_EQ(written.output, "") << key;
        EXPECT_EQ(read_file(dir / "out.html"), printed.output) << key;
    }
    EXPECT_NE(page_of("abc").find("Heslo <strong>ABC</strong>"), std::string::npos);
}

TEST(WorkedSolutionCommand, AKeyWordWithoutAnAssignmentIsRefused)
{
    std::string key = "Z";
    while (key_word_value(key))
        key += "Z";
    TempDir dir;
    const test::RunWithError run =
        test::run_with_error(dir.path(), course_program, {"solution", key, "out.html"});
    EXPECT_EQ(run.result.exit_code, 2);
    EXPECT_EQ(run.result.output, "");
    EXPECT_NE(run.error.find("hodnota přesahuje 32767"), std::string::npos) << run.error;
    EXPECT_TRUE(fs::is_empty(dir.path()));

    // A key word that course make refuses is refused here too: the
    // generator would upper-case only a to z and make "DVOřáK"'s assignment.
    const test::RunWithError czech =
        test::run_with_error(dir.path(), course_program, {"solution", "Dvořák", "out.html"});
    EXPECT_EQ(czech.result.exit_code, 2);
    EXPECT_NE(czech.error.find("diakritikou"), std::string::npos) << czech.error;
    EXPECT_TRUE(fs::is_empty(dir.path()));

    // The usage on standard output when asked for, after the message on
    // standard error when the command line is wrong.
    const struct {
        std::vector<std::string> args;
        int exit_code;
        const char* output;
        const char* error;
    } uses[] = {
        {{"solution", "--help"}, 0, "Použití: course solution HESLO [SOUBOR]\n", ""},
        {{"solution"}, 1, "", "course: chybí parametr HESLO\nPoužití: course solution HESLO [SOUBOR]\n"},
        {{"solution", "ABC", "a.html", "b.html"}, 1, "",
         "course: příliš mnoho parametrů: b.html\nPoužití: course solution HESLO [SOUBOR]\n"},
        {{"solution", "ABC", "--excel"}, 1, "",
         "course: neznámý přepínač --excel\nPoužití: course solution HESLO [SOUBOR]\n"},
        {{"--help"}, 0, "  course solution HESLO [SOUBOR]\n", ""},
    };
    for (const auto& use : uses) {
        const test::RunWithError wrong = test::run_with_error(dir.path(), course_program, use.args);
        EXPECT_EQ(wrong.result.exit_code, use.exit_code) << use.args.size();
        EXPECT_NE(wrong.result.output.find(use.output), std::string::npos) << wrong.result.output;
        if (*use.output == '\0') {
            EXPECT_EQ(wrong.result.output, "");
        }
        EXPECT_EQ(wrong.error.rfind(use.error, 0), 0u) << wrong.error;
        if (*use.error == '\0') {
            EXPECT_EQ(wrong.error, "");
        }
    }
    EXPECT_TRUE(fs::is_empty(dir.path()));
    const test::RunWithError unwritable = test::run_with_error(
        dir.path(), course_program, {"solution", "ABC", (dir / "none" / "out.html").string()});
    EXPECT_EQ(unwritable.result.exit_code, 3);
    EXPECT_NE(unwritable.error.find("course solution: "), std::string::npos);
}

// The page is XML as it stands (no entity but the five of XML, every
// element closed). libxml2's HTML parser up to 2.13 knows HTML 4 only and
// names each SVG element it meets as an unknown tag; any other message is
// a fault of the page.
TEST(WorkedSolutionCommand, ThePagesAreWellFormedForXmllint)
{
    ASSERT_EQ(run_tool("xmllint --version").exit_code, 0)
        << "xmllint is missing (Debian package libxml2-utils)";
    TempDir dir;
    for (const std::string key : {"ABC", "AUU", "A", "KLIC", "NOVAK"}) {
        const fs::path page = dir / (key + ".html");
        ASSERT_EQ(test::run_in(dir.path(), course_program, {"solution", key, page.string()})
                      .exit_code,
                  0);
        const ToolRun as_xml = run_tool("xmllint --noout '" + page.string() + "'");
        EXPECT_EQ(as_xml.exit_code, 0) << key;
        EXPECT_EQ(as_xml.output, "") << key;

        const test::HtmlFaults as_html = test::html_faults("xmllint", page);
        EXPECT_EQ(as_html.exit_code, 0) << key;
        EXPECT_EQ(as_html.messages, std::vector<std::string>{}) << key;
    }
}

using test::run_chromium;

// Every result of each variant's page is a row of the page as Chromium
// parsed it, with its number; both plots are SVG elements with their
// curves and marked points; and the page, laid out on a tall window, shows
// the colours of both curves of the density plot.
// The tests that need the browser (a failure in CI, a skip elsewhere).
using InABrowser = test::WithChromium;

TEST_F(InABrowser, WorkedSolutionsShowEveryResultAndBothPlots)
{
    TempDir dir;
    const struct {
        const char* key;
        std::size_t marks;  // marked points of both plots
    } cases[] = {{"ABC", 3}, {"AUU", 3}, {"A", 4}};
    for (const auto& c : cases) {
        const fs::path page = dir / (std::string(c.key) + ".html");
        ASSERT_EQ(test::run_in(dir.path(), course_program, {"solution", c.key, page.string()})
                      .exit_code,
                  0);
        const ToolRun dom = run_chromium(program, page, "--dump-dom");
        ASSERT_EQ(dom.exit_code, 0) << c.key;
        const Assignment a = assignment_of(c.key);
        for (const QuantityLine& line : result_lines(a.variant)) {
            const std::string head = "<th scope=\"row\">" + course::html_escaped(line.label) +
                                     "</th>";
            const std::size_t at = dom.output.find(head);
            ASSERT_NE(at, std::string::npos) << c.key << ": no row " << line.label;
            const std::string row = dom.output.substr(at, dom.output.find("</tr>", at) - at);
            EXPECT_NE(row.find("<td class=\"vysledek\"><span class=\"cislo\">" +
                               format_number(a.*line.field) + "</span></td>"),
                      std::string::npos)
                << c.key << ": " << row;
        }
        EXPECT_EQ(count_of(dom.output, "<svg "), 2u) << c.key;
        EXPECT_EQ(count_of(dom.output, "<polyline class=\"krivka"), 3u) << c.key;
        EXPECT_EQ(count_of(dom.output, "<circle class=\"bod\""), c.marks) << c.key;
        // Both densities marked in A/m², the given one converted.
        const double jmax = a.variant == Variant::largest_density ? a.Jmax * 1e6 : a.Jmax;
        const double jmin = a.variant == Variant::smallest_density ? a.Jmin * 1e6 : a.Jmin;
        EXPECT_NE(dom.output.find(">Jmax =" + format_number(jmax) + " A/m²<"), std::string::npos)
            << c.key;
        EXPECT_NE(dom.output.find(">Jmin =" + format_number(jmin) + " A/m²<"), std::string::npos)
            << c.key;
        EXPECT_EQ(count_of(dom.output, "<script"), 0u);

        const fs::path shot = dir / (std::string(c.key) + ".png");
        ASSERT_EQ(run_chromium(program, page,
                              "--window-size=900,4000 --screenshot='" + shot.string() + "'")
                      .exit_code,
                  0)
            << c.key;
        const ToolRun colours = run_tool("pngtopnm '" + shot.string() + "' | ppmhist -noheader");
        ASSERT_EQ(colours.exit_code, 0) << "pngtopnm and ppmhist (Debian netpbm) read the screenshot";
        static const std::regex size_colour(R"((^|\n) *0 +64 +160\s)");
        static const std::regex phase_colour(R"((^|\n) *176 +48 +0\s)");
        EXPECT_TRUE(std::regex_search(colours.output, size_colour)) << c.key << ": |J| not drawn";
        EXPECT_TRUE(std::regex_search(colours.output, phase_colour)) << c.key << ": phase not drawn";
    }
}

// A page laid out in a frame 390 CSS pixels wide, the width of a small
// phone (Chromium's own window is never narrower than 500): a script of
// the frame's parent measures the page and writes what it found into the
// parent's DOM. The page itself runs nothing.
struct NarrowLayout {
    int scroll_width = -1;  // of the page's root element
    int client_width = -1;
    int outside = -1;       // elements beyond the right edge, not in a scrolling box
    std::string first_outside;
    int boxes = -1;         // the scrolling boxes of the tables
    int boxes_beyond = -1;  // scrolling boxes that themselves reach beyond the edge
};

NarrowLayout narrow_layout(const std::string& program, const fs::path& page)
{
    const fs::path frame = page.parent_path() / ("frame-" + page.filename().string());
    write_file(frame,
               "<!DOCTYPE html><html><head><meta charset=\"utf-8\"/></head><body style=\"margin:0\">"
               "<iframe id=\"f\" src=\"" + page.filename().string() +
               "\" style=\"width:390px;height:2000px;border:0\"></iframe><script>"
               "document.getElementById('f').addEventListener('load', function () {"
               " var d = this.contentDocument, root = d.documentElement, out = [], beyond = 0;"
               " d.querySelectorAll('body *').forEach(function (e) {"
               "  if (e.getBoundingClientRect().right > root.clientWidth + 0.5 &&"
               "      !e.parentElement.closest('div.tabulka')) out.push(e.tagName + '.' + e.className); });"
               " var boxes = d.querySelectorAll('div.tabulka');"
               " boxes.forEach(function (e) { if (e.getBoundingClientRect().right > root.clientWidth + 0.5)"
               "  ++beyond; });"
               " document.body.setAttribute('data-layout', [root.scrollWidth, root.clientWidth,"
               "  out.length, boxes.length, beyond, out[0] || '-'].join(' '));"
               "});</script></body></html>");
    const ToolRun dom = run_chromium(program, frame, "--allow-file-access-from-files --dump-dom");
    NarrowLayout layout;
    static const std::regex found(R"re(data-layout="(\d+) (\d+) (\d+) (\d+) (\d+) ([^"]*)")re");
    std::smatch m;
    if (dom.exit_code != 0 || !std::regex_search(dom.output, m, found))
        return layout;
    layout.scroll_width = std::stoi(m[1]);
    layout.client_width = std::stoi(m[2]);
    layout.outside = std::stoi(m[3]);
    layout.boxes = std::stoi(m[4]);
    layout.boxes_beyond = std::stoi(m[5]);
    layout.first_outside = m[6];
    return layout;
}

// On a screen 390 pixels wide the page does not scroll sideways: its text
// wraps, its plots shrink, and a table too wide for the screen scrolls in
// a box of its own, which itself stays on the screen; nothing is cut.
TEST_F(InABrowser, WorkedSolutionsFitAScreen390PixelsWide)
{
    TempDir dir;
    for (const char* key : {"ABC", "AUU", "A", "AIJKAHI"}) {
        const fs::path page = dir / (std::string(key) + ".html");
        ASSERT_EQ(test::run_in(dir.path(), course_program, {"solution", key, page.string()})
                      .exit_code,
                  0);
        EXPECT_NE(read_file(page).find(
                      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"/>"),
                  std::string::npos);
        const NarrowLayout layout = narrow_layout(program, page);
        ASSERT_EQ(layout.client_width, 390) << key << ": the frame was not laid out";
        EXPECT_EQ(layout.scroll_width, 390) << key << ": the page scrolls sideways";
        EXPECT_EQ(layout.outside, 0) << key << ": beyond the edge, e.g. " << layout.first_outside;
        EXPECT_GE(layout.boxes, 6) << key << ": the inputs and each group of steps in a box";
        EXPECT_EQ(layout.boxes_beyond, 0) << key;
    }
}

// The text drawn on each page of a PDF that Chromium printed: the count of
// text-showing operators (Tj, TJ) in each page's content stream, in page
// order. Chromium writes the page tree and the page objects plain and the
// content streams deflated.
std::vector<int> text_per_page(const std::string& pdf)
{
    std::vector<int> counts;
    static const std::regex kids_form(R"(/Kids \[([^\]]*)\])");
    std::smatch kids;
    if (!std::regex_search(pdf, kids, kids_form))
        return counts;
    static const std::regex reference(R"((\d+) 0 R)");
    const std::string list = kids[1];
    for (auto it = std::sregex_iterator(list.begin(), list.end(), reference);
         it != std::sregex_iterator(); ++it) {
        const std::size_t object = pdf.find("\n" + (*it)[1].str() + " 0 obj");
        const std::size_t contents = pdf.find("/Contents ", object);
        const std::string stream_object =
            pdf.substr(contents + 10, pdf.find(' ', contents + 10) - contents - 10);
        const std::size_t at = pdf.find("\n" + stream_object + " 0 obj");
        const std::size_t length_at = pdf.find("/Length ", at) + 8;
        const std::size_t length = std::stoul(pdf.substr(length_at, 12));
        std::size_t start = pdf.find("stream", length_at) + 6;
        while (pdf[start] == '\r' || pdf[start] == '\n')
            ++start;
        std::string text;
        z_stream z{};
        inflateInit(&z);
        std::string in = pdf.substr(start, length);
        z.next_in = reinterpret_cast<Bytef*>(in.data());
        z.avail_in = static_cast<uInt>(in.size());
        char buffer[65536];
        int status = Z_OK;
        while (status == Z_OK) {
            z.next_out = reinterpret_cast<Bytef*>(buffer);
            z.avail_out = sizeof buffer;
            status = inflate(&z, Z_NO_FLUSH);
            text.append(buffer, sizeof buffer - z.avail_out);
        }
        inflateEnd(&z);
        static const std::regex shown(R"(\bT[jJ]\b)");
        counts.push_back(static_cast<int>(std::distance(
            std::sregex_iterator(text.begin(), text.end(), shown), std::sregex_iterator())));
    }
    return counts;
}

// Printed on A4 the page fills its first sheet and leaves no sheet empty.
TEST_F(InABrowser, WorkedSolutionsPrintWithoutEmptyPages)
{
    TempDir dir;
    for (const char* key : {"ABC", "AUU", "A"}) {
        const fs::path page = dir / (std::string(key) + ".html");
        ASSERT_EQ(test::run_in(dir.path(), course_program, {"solution", key, page.string()})
                      .exit_code,
                  0);
        const fs::path pdf = dir / (std::string(key) + ".pdf");
        ASSERT_EQ(run_chromium(program, page,
                              "--no-pdf-header-footer --print-to-pdf='" + pdf.string() + "'")
                      .exit_code,
                  0)
            << key;
        const std::vector<int> pages = text_per_page(read_file(pdf));
        ASSERT_GE(pages.size(), 2u) << key;
        const int fullest = *std::max_element(pages.begin(), pages.end());
        EXPECT_GE(pages.front() * 3, fullest) << key << ": an almost empty first page";
        for (std::size_t i = 0; i < pages.size(); ++i)
            EXPECT_GT(pages[i], 20) << key << ": page " << i + 1 << " of " << pages.size();
    }
}

// The class report of a class of three, as Chromium parses it: one row
// per student with his numbers, the bars of every result, a link to each
// student's page, and that page with the protocol's mark as a full block.
TEST_F(InABrowser, ClassReportShowsTheGradebookTheChartsAndTheLinks)
{
    TempDir dir;
    write_file(dir / "roster.csv",
               "id,name,key\nnovak,Jan Novák,NOVAK\nmala,<b>Olga</b>,MALA\nbez,Karel,BEZ\n");
    ASSERT_EQ(test::run_in(dir.path(), course_program, {"make", "roster.csv", "kurz"}).exit_code, 0);
    // Returned: a sheet with the solution's numbers (every answer right)
    // and one with its first result ten times too large.
    fs::create_directories(dir / "returned");
    write_file(dir / "returned" / "novak.txt", test::filled(read_file(dir / "kurz" / "students" / "novak" / "zerizo_s.txt"),
                                read_file(dir / "kurz" / "solutions" / "novak" / "zerizo_u.dat")));
    std::string wrong = test::filled(read_file(dir / "kurz" / "students" / "mala" / "zerizo_s.txt"),
                                read_file(dir / "kurz" / "solutions" / "mala" / "zerizo_u.dat"));
    const std::size_t alfa = wrong.find(" ALFA=") + 6;
    const std::size_t exponent = wrong.find("E+000", alfa) + 5;
    wrong[exponent] = static_cast<char>(wrong[exponent] + 1);
    write_file(dir / "returned" / "mala.txt", wrong);
    ASSERT_EQ(test::run_in(dir.path(), course_program, {"check", "kurz", "returned"}).exit_code, 0);

    const ToolRun report = run_chromium(program, dir / "kurz" / "report.html", "--dump-dom");
    ASSERT_EQ(report.exit_code, 0);
    EXPECT_NE(report.output.find("Jan Novák"), std::string::npos);
    EXPECT_NE(report.output.find("&lt;b&gt;Olga&lt;/b&gt;"), std::string::npos)
        << "a name is shown as text";
    EXPECT_EQ(report.output.find("<b>Olga</b>"), std::string::npos);
    EXPECT_GE(count_of(report.output, "<svg"), 2u);
    EXPECT_GE(count_of(report.output, "<rect class=\"bar\""), 17u);
    EXPECT_NE(report.output.find("href=\"protocols/novak/"), std::string::npos);
    EXPECT_NE(report.output.find("href=\"protocols/mala/"), std::string::npos);
    EXPECT_EQ(count_of(report.output, "<script"), 0u);
    // Laid out, the page shows the bars of the results and of the scores.
    const fs::path shot = dir / "report.png";
    ASSERT_EQ(run_chromium(program, dir / "kurz" / "report.html",
                          "--window-size=900,3000 --screenshot='" + shot.string() + "'")
                  .exit_code,
              0);
    const ToolRun colours = run_tool("pngtopnm '" + shot.string() + "' | ppmhist -noheader");
    ASSERT_EQ(colours.exit_code, 0) << "pngtopnm and ppmhist (Debian netpbm) read the screenshot";
    static const std::regex result_bar(R"((^|\n) *74 +122 +181\s)");
    static const std::regex score_bar(R"((^|\n) *106 +154 +74\s)");
    EXPECT_TRUE(std::regex_search(colours.output, result_bar)) << "no bar of a result drawn";
    EXPECT_TRUE(std::regex_search(colours.output, score_bar)) << "no bar of the scores drawn";

    const ToolRun page =
        run_chromium(program, dir / "kurz" / "protocols" / "mala" / "index.html", "--dump-dom");
    ASSERT_EQ(page.exit_code, 0);
    EXPECT_NE(page.output.find("\u2588 ALFA="), std::string::npos) << "the mark as a full block";
}

}  // namespace
}  // namespace zerizo
