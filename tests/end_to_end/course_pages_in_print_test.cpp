// The class report printed by headless Chromium (--print-to-pdf): A4, and
// the gradebook begins on the first page. A table that may not break
// inside would be pushed whole to the second page and leave the first one
// almost empty. The gradebook's links to the students' pages are link
// annotations of the page they stand on, so the PDF says where the table
// is without a PDF reader: the /Annots of the first page of /Kids.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "tests/end_to_end/headless_browser.h"
#include "tests/support/class_files.h"
#include "tests/support/files.h"
#include "tests/support/process.h"

namespace zerizo {
namespace {

namespace fs = std::filesystem;
using test::read_file;
using test::TempDir;
using test::write_file;

const std::string course_program = COURSE_PATH;

// The dictionary of object `number` of a PDF written without object
// streams, as Chromium's writes it; empty when there is none.
std::string pdf_object(const std::string& pdf, const std::string& number)
{
    std::string pattern = "(^|\\n)";
    pattern += number;
    pattern += " 0 obj\\s*";
    const std::regex start(pattern);
    std::smatch found;
    if (!std::regex_search(pdf, found, start))
        return {};
    const std::size_t at = static_cast<std::size_t>(found.position(0) + found.length(0));
    return pdf.substr(at, pdf.find("endobj", at) - at);
}

struct PrintedPage {
    bool found = false;
    std::string media_box;
    std::size_t links = 0;
};

// The first page of the document: its size and its link annotations.
PrintedPage first_page(const std::string& pdf)
{
    PrintedPage page;
    std::smatch m;
    static const std::regex kids(R"(/Type /Pages[^>]*?/Kids \[(\d+) 0 R)");
    if (!std::regex_search(pdf, m, kids))
        return page;
    const std::string object = pdf_object(pdf, m[1]);
    static const std::regex box(R"(/MediaBox \[([^\]]*)\])");
    if (object.empty() || !std::regex_search(object, m, box))
        return page;
    page.found = true;
    page.media_box = m[1];
    static const std::regex annots(R"(/Annots \[([^\]]*)\])");
    if (std::regex_search(object, m, annots)) {
        const std::string refs = m[1];
        static const std::regex ref(R"(\d+ 0 R)");
        page.links = static_cast<std::size_t>(
            std::distance(std::sregex_iterator(refs.begin(), refs.end(), ref), std::sregex_iterator()));
    }
    return page;
}

using InPrint = test::WithChromium;

TEST_F(InPrint, TheGradebookOfALargeClassBeginsOnTheFirstPage)
{
    const TempDir dir;
    // 45 students, 30 of them judged: a gradebook longer than what is left
    // of the first page under the heading would fit on a page of its own.
    std::string roster = "id,name,key\n";
    for (int i = 0; i < 45; ++i) {
        roster += 's';
        roster += std::to_string(i);
        roster += ",Student ";
        roster += std::to_string(i);
        roster += ",KLIC";
        roster += static_cast<char>('A' + i % 26);
        roster += static_cast<char>('A' + i / 26);
        roster += "Q\n";
    }
    write_file(dir / "roster.csv", roster);
    const test::RunResult made =
        test::run_in(dir.path(), course_program, {"make", "roster.csv", "kurz", "--accept-proposals"});
    ASSERT_EQ(made.exit_code, 0) << made.output;
    fs::create_directories(dir / "returned");
    for (int i = 0; i < 30; ++i) {
        const std::string id = 's' + std::to_string(i);
        write_file(dir / "returned" / (id + ".txt"), test::filled(read_file(dir / "kurz" / "students" / id / "zerizo_s.txt"),
                                read_file(dir / "kurz" / "solutions" / id / "zerizo_u.dat")));
    }
    ASSERT_EQ(test::run_in(dir.path(), course_program, {"check", "kurz", "returned"}).exit_code, 0);

    const fs::path pdf = dir / "report.pdf";
    ASSERT_EQ(test::run_chromium(program, dir / "kurz" / "report.html",
                                 "--no-pdf-header-footer --print-to-pdf='" + pdf.string() + "'")
                  .exit_code,
              0);
    const std::string bytes = read_file(pdf);
    ASSERT_EQ(bytes.rfind("%PDF-", 0), 0u) << "no PDF printed";
    const PrintedPage page = first_page(bytes);
    ASSERT_TRUE(page.found) << "no first page in the PDF";
    EXPECT_TRUE(std::regex_match(page.media_box, std::regex(R"(0 0 59[45](\.\d+)? 84[12](\.\d+)?)")))
        << "not A4: " << page.media_box;
    EXPECT_GE(page.links, 20u) << "the gradebook's rows with their links are not on the first page";
}

}  // namespace
}  // namespace zerizo
