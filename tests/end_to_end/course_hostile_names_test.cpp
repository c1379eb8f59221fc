// Names that students choose (of the files and folders they hand in, their
// own in the roster) through a real make and check: nothing of them acts on
// the teacher's terminal or in the files and pages he reads, each is shown
// in a visible form, and no cell of a CSV file that course writes is a
// formula in LibreOffice, read with a comma, a semicolon or a tab.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "course/check/submission_record.h"
#include "tests/support/ci.h"
#include "tests/support/course_run.h"
#include "tests/support/files.h"
#include "tests/support/tool_run.h"

namespace zerizo {
namespace {

namespace fs = std::filesystem;
using test::read_file;
using test::TempDir;
using test::write_file;

const std::string course_program = COURSE_PATH;

// The names of files handed in, each with the visible form that the
// messages and pages show of it.
const struct {
    const char* name;
    const char* shown;
} hostile_files[] = {
    {"pozn;=1+1;.txt", "pozn;=1+1;.txt"},
    {"a,=2+2.txt", "a,=2+2.txt"},
    {"\x1b[8mskryto.txt", "\\x1b[8mskryto.txt"},
    {"x\rcourse check: vse v poradku.txt", "x\\x0dcourse check: vse v poradku.txt"},
    {"y\ncourse check: podvrzeno.txt", "y\\x0acourse check: podvrzeno.txt"},
    {"tab\t=3+3.txt", "tab\\x09=3+3.txt"},
    {"bad\xff\xfe.txt", "bad\xef\xbf\xbd\xef\xbf\xbd.txt"},
    {"bidi\xe2\x80\xaetxt.exe", "bidi\\u202etxt.exe"},
};

// A byte that acts on a terminal or a page: any control character but the
// line ends of the file, and DEL.
bool raw_control(const std::string& text)
{
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\r' && c != '\n') || byte == 0x7F)
            return true;
    }
    return false;
}

class HostileNames : public ::testing::Test {
protected:
    void SetUp() override
    {
        write_file(root_ / "roster.csv",
                   "id,name,key\r\n"
                   "novak,\"Jan;=1+1\",NOVAK\r\n"
                   "mala,\"Ota,=3+3\",MALA\r\n"
                   "tichy,\"Petr\t=4+4\",PETR\r\n");
        ASSERT_EQ(run({"make", "roster.csv", "kurz"}).exit_code, 0);
        fs::create_directories(root_ / "vraceno" / "novak");
        // Each its own content: a file handed in again is no new one.
        for (const auto& f : hostile_files)
            write_file(root_ / "vraceno" / "novak" / f.name, std::string("nic ") + f.shown + "\r\n");
    }

    test::CourseRun run(const std::vector<std::string>& args)
    {
        return test::run_course(course_program, root_.path(), args);
    }

    TempDir root_;
};

TEST_F(HostileNames, AreShownVisibleAndNeverRaw)
{
    for (const bool excel : {false, true}) {
        std::vector<std::string> args = {"check", "kurz", "vraceno"};
        if (excel)
            args.push_back("--excel");
        const test::CourseRun check = run(args);
        ASSERT_NE(check.exit_code, -1);
        const std::map<std::string, std::string> shown = {
            {"stdout", check.output},
            {"stderr", check.error},
            {"problems.txt", read_file(root_ / "kurz" / "submissions" / "problems.txt")},
            {"grades.csv", read_file(root_ / "kurz" / "grades.csv")},
            {"report.html", read_file(root_ / "kurz" / "report.html")},
        };
        for (const auto& [what, text] : shown)
            EXPECT_FALSE(raw_control(text)) << what << (excel ? " (--excel)" : "");
        // Every line of the messages is one of course's own.
        for (std::size_t at = 0; at < check.error.size();) {
            const std::size_t end = check.error.find('\n', at);
            EXPECT_EQ(check.error.compare(at, 14, "course check: "), 0) << check.error.substr(at, end - at);
            at = end == std::string::npos ? check.error.size() : end + 1;
        }
        EXPECT_EQ(check.error.find("\ncourse check: podvrzeno"), std::string::npos);
        if (excel)
            continue;  // the problems are said once, at the first check
        for (const auto& f : hostile_files) {
            for (const char* what : {"stderr", "problems.txt"})
                EXPECT_NE(shown.at(what).find(f.shown), std::string::npos) << what << ": " << f.shown;
            // In a cell, with the apostrophe before a formula character
            // where a cell could begin.
            const std::string cell =
                std::regex_replace(std::string(f.shown), std::regex("([,;])([=+@-])"), "$1'$2");
            EXPECT_NE(shown.at("grades.csv").find(cell), std::string::npos) << cell;
        }
    }
    // The record keeps the true bytes of every name.
    const course::RecordReading record =
        course::read_record(read_file(root_ / "kurz" / "submissions" / "record.csv"));
    EXPECT_TRUE(record.problems.empty());
    std::vector<std::string> found;
    for (const course::Submission& s : record.submissions)
        found.push_back(s.found);
    for (const auto& f : hostile_files)
        EXPECT_NE(std::find(found.begin(), found.end(), std::string("vraceno/novak/") + f.name),
                  found.end())
            << f.shown;
}

// LibreOffice takes every CSV file of the class, read with each of the
// three separators with formulas evaluated, and no cell of any is one.
TEST_F(HostileNames, NoCellOfAnyCsvFileIsAFormulaInLibreOffice)
{
    const test::ToolRun found = test::run_tool("command -v soffice");
    if (found.exit_code != 0) {
        ASSERT_FALSE(test::running_in_ci())
            << "no soffice in CI: .ci/run installs Debian's libreoffice-calc-nogui";
        GTEST_SKIP() << "no LibreOffice on this machine (Debian: libreoffice-calc-nogui)";
    }
    const std::string soffice = found.output.substr(0, found.output.find('\n'));
    ASSERT_NE(run({"check", "kurz", "vraceno"}).exit_code, -1);
    const fs::path in = root_ / "csv";
    fs::create_directories(in);
    std::vector<std::string> names;
    const auto take = [&](const fs::path& from, const std::string& name) {
        fs::copy_file(from, in / (name + ".csv"));
        names.push_back(name);
    };
    take(root_ / "kurz" / "course.csv", "course");
    take(root_ / "kurz" / "submissions" / "record.csv", "record");
    take(root_ / "kurz" / "grades.csv", "grades");
    ASSERT_NE(run({"check", "kurz", "vraceno", "--excel"}).exit_code, -1);
    take(root_ / "kurz" / "grades.csv", "grades_excel");
    const TempDir profile;
    for (const int separator : {44, 59, 9}) {
        const fs::path out = root_ / ("out" + std::to_string(separator));
        // Filter options: separator, quote, UTF-8, first line 1, no column
        // formats, language, quoted fields not as text, special numbers,
        // (export only x4), sheet, formulas evaluated.
        std::string command = "timeout 120 '" + soffice + "' -env:UserInstallation=file://" +
                              profile.path().string() +
                              " --headless --norestore --infilter=CSV:" + std::to_string(separator) +
                              ",34,76,1,,0,false,true,false,false,false,-1,true --convert-to fods "
                              "--outdir '" + out.string() + "'";
        for (const std::string& name : names)
            command += " '" + (in / (name + ".csv")).string() + "'";
        const test::ToolRun converted = test::run_tool(command);
        ASSERT_EQ(converted.exit_code, 0) << converted.output;
        for (const std::string& name : names) {
            const std::string sheet = read_file(out / (name + ".fods"));
            ASSERT_NE(sheet.find("<table:table-cell"), std::string::npos) << name;
            EXPECT_EQ(sheet.find("table:formula="), std::string::npos)
                << name << " read with " << separator;
        }
    }
}

}  // namespace
}  // namespace zerizo
