// The class report and the students' pages of `course check` on a phone's
// screen, 390 px wide, in headless Chromium: the page never scrolls
// sideways, no table scrolls inside its box or reaches past the screen,
// and the screenshot draws nothing at the right edge.
//
// Headless Chromium lays a page out at least 500 px wide for --dump-dom,
// whatever --window-size says; a frame of 390 px is a screen of 390 px to
// the page inside it (its media queries too). So a copy of each page, with
// a small script added that measures it, is shown in a frame of 390 px of
// a page that writes what the frame sends into itself, and --dump-dom
// prints that.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/end_to_end/headless_browser.h"
#include "tests/support/class_files.h"
#include "tests/support/files.h"
#include "tests/support/process.h"
#include "tests/support/tool_run.h"

namespace zerizo {
namespace {

namespace fs = std::filesystem;
using test::read_file;
using test::run_tool;
using test::TempDir;
using test::ToolRun;
using test::write_file;

const std::string course_program = COURSE_PATH;

// Appended to a copy of a page: sends the width of the page's content, the
// width of its window, the right edge of the widest element, and how many
// boxes of a table scroll.
const std::string measuring_script =
    "<script>(function () {"
    "var right = 0, scrolling = 0;"
    "document.querySelectorAll('body *').forEach(function (e) {"
    "  var r = e.getBoundingClientRect(); if (r.width > 0 && r.right > right) right = r.right; });"
    "document.querySelectorAll('.tabulka').forEach(function (b) {"
    "  if (b.scrollWidth > b.clientWidth) scrolling++; });"
    "parent.postMessage(document.documentElement.scrollWidth + ' ' + window.innerWidth + ' ' +"
    "  Math.ceil(right) + ' ' + scrolling, '*'); })();</script>";

// The page that shows `name` in a frame `width` px wide and writes what
// the frame sends.
std::string framing_page(const std::string& name, int width)
{
    return "<!DOCTYPE html>\n<html><body style=\"margin: 0\"><pre id=\"rozmery\"></pre>"
           "<script>window.addEventListener('message', function (e) {"
           " document.getElementById('rozmery').textContent = e.data; });</script>"
           "<iframe src=\"" +
           name + "\" style=\"width: " + std::to_string(width) +
           "px; height: 844px; border: 0\"></iframe></body></html>\n";
}

struct Measure {
    int page_width = -1;    // the scroll width of the document
    int window_width = -1;
    int widest_right = -1;  // the right edge of the widest element
    int scrolling_boxes = -1;
};

Measure measured(const std::string& program, const fs::path& page, int width)
{
    std::string bytes = read_file(page);
    const std::size_t end = bytes.rfind("</body>");
    EXPECT_NE(end, std::string::npos) << page;
    bytes.insert(end, measuring_script);
    // Beside the page, so that its links lead where the page's own do.
    const std::string name = "mereni-" + page.filename().string();
    const fs::path copy = page.parent_path() / name;
    const fs::path frame = page.parent_path() / ("ramec-" + page.filename().string());
    write_file(copy, bytes);
    write_file(frame, framing_page(name, width));
    const ToolRun dom = test::run_chromium(program, frame, "--dump-dom");
    fs::remove(copy);
    fs::remove(frame);
    Measure m;
    EXPECT_EQ(dom.exit_code, 0) << page;
    static const std::regex numbers(R"(<pre id="rozmery">(\d+) (\d+) (\d+) (\d+)</pre>)");
    std::smatch found;
    if (!std::regex_search(dom.output, found, numbers)) {
        ADD_FAILURE() << page << ": no measure in the page as Chromium laid it out";
        return m;
    }
    m.page_width = std::stoi(found[1]);
    m.window_width = std::stoi(found[2]);
    m.widest_right = std::stoi(found[3]);
    m.scrolling_boxes = std::stoi(found[4]);
    return m;
}

// A class whose pages hold what is long on a narrow screen: a long name,
// an e-mail address as login, a long answer without a blank, a missing
// line, a wrong answer with its cause, a student who handed nothing in.
class OnAPhone : public test::WithChromium {
protected:
    void SetUp() override
    {
        test::WithChromium::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        write_file(dir / "roster.csv",
                   "id,name,key\n"
                   "novak,Jan Novák,NOVAK\n"
                   "mala,Olga Malá-Dlouhojmenná-Nejdelšíjménovská,MALA\n"
                   "svobodova.eva.marie@fakulta.example.cz,Eva Marie Svobodová,SVOBODA\n"
                   "bez,Karel Bez,BEZ\n");
        ASSERT_EQ(test::run_in(dir.path(), course_program, {"make", "roster.csv", "kurz"}).exit_code,
                  0);
        fs::create_directories(dir / "returned");
        write_file(dir / "returned" / "novak.txt", test::filled(read_file(dir / "kurz" / "students" / "novak" / "zerizo_s.txt"),
                                read_file(dir / "kurz" / "solutions" / "novak" / "zerizo_u.dat")));
        std::string wrong = test::filled(read_file(dir / "kurz" / "students" / "mala" / "zerizo_s.txt"),
                                read_file(dir / "kurz" / "solutions" / "mala" / "zerizo_u.dat"));
        const std::size_t alfa = wrong.find(" ALFA=") + 6;
        const std::size_t exponent = wrong.find("E+000", alfa) + 5;
        wrong[exponent] = static_cast<char>(wrong[exponent] + 1);
        const std::size_t f1 = wrong.find(" f1=");
        wrong.replace(f1, wrong.find("\r\n", f1) - f1,
                      " f1=137.2000000000000000000000000000000000000000000000000000000Hz");
        write_file(dir / "returned" / "mala.txt", wrong);
        std::string short_sheet = test::filled(read_file(dir / "kurz" / "students" / "svobodova.eva.marie_fakulta.example.cz" / "zerizo_s.txt"),
                                read_file(dir / "kurz" / "solutions" / "svobodova.eva.marie_fakulta.example.cz" / "zerizo_u.dat"));
        const std::size_t psi = short_sheet.find(" psi=");
        ASSERT_NE(psi, std::string::npos);
        short_sheet.erase(psi, short_sheet.find("\r\n", psi) + 2 - psi);
        write_file(dir / "returned" / "svobodova.txt", short_sheet);
        const test::RunResult checked =
            test::run_in(dir.path(), course_program, {"check", "kurz", "returned"});
        ASSERT_EQ(checked.exit_code, 0) << checked.output;
    }

    std::vector<fs::path> pages() const
    {
        std::vector<fs::path> all{dir / "kurz" / "report.html"};
        for (const char* folder : {"novak", "mala", "svobodova.eva.marie_fakulta.example.cz"})
            all.push_back(dir / "kurz" / "protocols" / folder / "index.html");
        return all;
    }

    TempDir dir;
};

// On the phone, and on the screens of a tablet and a desktop, where the
// protocol and the diagnosis may stand side by side.
TEST_F(OnAPhone, NoPageScrollsSidewaysAndNoTableIsCut)
{
    for (const fs::path& page : pages()) {
        ASSERT_TRUE(fs::is_regular_file(page)) << page;
        EXPECT_NE(read_file(page).find(
                      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"),
                  std::string::npos)
            << page;
        for (const int width : {390, 768, 1100}) {
            const Measure m = measured(program, page, width);
            EXPECT_EQ(m.window_width, width) << page;
            EXPECT_LE(m.page_width, width) << page << " at " << width << " px: the page scrolls sideways";
            EXPECT_LE(m.widest_right, width)
                << page << " at " << width << " px: an element reaches past the screen";
            EXPECT_EQ(m.scrolling_boxes, 0)
                << page << " at " << width << " px: a table scrolls inside its box";
        }
    }
}

// The screenshot at 390 px: text drawn, and the last columns of pixels
// white, where a table that runs off the screen would be drawn.
TEST_F(OnAPhone, TheScreenshotsDrawNothingAtTheRightEdge)
{
    std::size_t n = 0;
    for (const fs::path& page : pages()) {
        const fs::path shot = dir / ("obrazovka" + std::to_string(n++) + ".png");
        ASSERT_EQ(test::run_chromium(program, page,
                                     "--window-size=390,844 --screenshot='" + shot.string() + "'")
                      .exit_code,
                  0)
            << page;
        const ToolRun size = run_tool("pngtopnm '" + shot.string() + "' | pnmfile");
        ASSERT_EQ(size.exit_code, 0) << "pngtopnm and pnmfile (Debian netpbm) read the screenshot";
        EXPECT_NE(size.output.find("390 by 844"), std::string::npos) << size.output;
        const ToolRun all = run_tool("pngtopnm '" + shot.string() + "' | ppmhist -noheader");
        EXPECT_TRUE(std::regex_search(all.output, std::regex(R"((^|\n) *0 +0 +0\s)")))
            << page << ": no black text drawn";
        const ToolRun edge = run_tool("pngtopnm '" + shot.string() +
                                      "' | pamcut -left 387 -width 3 | ppmhist -noheader");
        ASSERT_EQ(edge.exit_code, 0);
        std::istringstream colours(edge.output);
        int r = 0, g = 0, b = 0, lum = 0;
        long count = 0;
        while (colours >> r >> g >> b >> lum >> count)
            EXPECT_TRUE(r == 255 && g == 255 && b == 255)
                << page << ": " << count << " pixels of " << r << "," << g << "," << b
                << " at the right edge";
    }
}

// The diagnosis on the student's page, as Chromium parses it: one row per
// result with the line as the sheet has it, the value read, the solution's
// value, the deviation and the verdict.
TEST_F(OnAPhone, TheDiagnosisIsATableOfTheResults)
{
    const ToolRun dom =
        test::run_chromium(program, dir / "kurz" / "protocols" / "mala" / "index.html", "--dump-dom");
    ASSERT_EQ(dom.exit_code, 0);
    const std::size_t table = dom.output.find("<table class=\"diagnoza\">");
    ASSERT_NE(table, std::string::npos) << dom.output;
    const std::string rows = dom.output.substr(table, dom.output.find("</table>", table) - table);
    std::size_t count = 0;
    for (std::size_t at = rows.find("<th scope=\"row\">"); at != std::string::npos;
         at = rows.find("<th scope=\"row\">", at + 1))
        ++count;
    EXPECT_EQ(count, 17u) << "one row per result of variant 1";
    EXPECT_NE(rows.find("<tr class=\"chybne\"><th scope=\"row\">ALFA</th>"), std::string::npos);
    EXPECT_NE(rows.find("chybně: chyba o řád"), std::string::npos) << rows;
    EXPECT_TRUE(std::regex_search(rows, std::regex(R"(<td data-label="Odchylka" class="n">\+900[.0-9]* %</td>)")))
        << rows;
    EXPECT_NE(rows.find("<tr><th scope=\"row\">f1</th>"), std::string::npos) << rows;
    EXPECT_EQ(dom.output.find("<pre>Rozbor"), std::string::npos) << "no text dump";
}

}  // namespace
}  // namespace zerizo
