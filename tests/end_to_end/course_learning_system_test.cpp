// A class the way a learning system hands it over and takes it back: the
// roster as exported, the download of all submissions as a tree and as
// its ZIP file, the grading worksheet; checked again and again, with late
// uploads, a copied sheet, a resubmission and a deleted line. No grade may
// change without a new submission of that student, no student without a
// judged sheet may get a number, and every problem must be in the gradebook
// and the report on every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "course/base/files.h"
#include "course/base/text_encoding.h"
#include "course/base/zip_archive.h"
#include "course/check/class_folder_outputs.h"
#include "tests/support/class_files.h"
#include "tests/support/fault_points.h"
#include "tests/support/course_run.h"
#include "tests/support/learning_system_model.h"
#include "tests/support/files.h"
#include "tests/support/tool_run.h"

namespace zerizo {
namespace {

namespace fs = std::filesystem;
using test::read_file;
using test::TempDir;
using test::write_file;
using course::path_of;

const std::string course_program = COURSE_PATH;

// The participants' export of the learning system (English, as Moodle
// writes it); the key words are proposed by course make.
const std::string roster =
    "First name,Surname,Username,Email address\r\n"
    "Jan,Novák,novak,jan.novak@example.cz\r\n"
    "Petr,Tichý,tichy,petr.tichy@example.cz\r\n"
    "Olga,Malá,mala,olga.mala@example.cz\r\n"
    "Ivo,Velký,velky,ivo.velky@example.cz\r\n"
    "Karel,Bez,bez,karel.bez@example.cz\r\n";

struct Participant {
    const char* id;
    const char* full_name;
    const char* number;
};
const std::vector<Participant> participants = {{"novak", "Jan Novák", "101"},
                                               {"tichy", "Petr Tichý", "102"},
                                               {"mala", "Olga Malá", "103"},
                                               {"velky", "Ivo Velký", "104"},
                                               {"bez", "Karel Bez", "105"}};

// The offline grading worksheet of the assignment, as downloaded.
std::string worksheet()
{
    std::string csv =
        "Identifier,\"Full name\",\"Email address\",Status,Grade,\"Maximum Grade\","
        "\"Grade can be changed\",\"Last modified (submission)\",\"Last modified (grade)\","
        "\"Feedback comments\"\n";
    for (const Participant& p : participants)
        csv += std::string("\"Participant ") + p.number + "\",\"" + p.full_name + "\"," + p.id +
               "@example.cz,\"Submitted for grading\",,100.00,Yes,\"Monday, 21 December 2026, "
               "10:00 AM\",-,\n";
    return csv;
}

std::string lms_folder(const Participant& p)
{
    return std::string(p.full_name) + "_" + p.number + "_assignsubmission_file_";
}

const Participant& participant(const std::string& id)
{
    for (const Participant& p : participants)
        if (p.id == id)
            return p;
    return participants.front();
}

class LearningSystemRound : public ::testing::Test {
protected:
    void SetUp() override
    {
        write_file(root_ / "roster.csv", roster);
        const test::CourseRun made = run({"make", "roster.csv", "kurz"});
        ASSERT_EQ(made.exit_code, 0) << made.error;
        for (const Participant& p : participants) {
            sheet_[p.id] = read_file(root_ / "kurz" / "students" / p.id / "zerizo_s.txt");
            solution_[p.id] = read_file(root_ / "kurz" / "solutions" / p.id / "zerizo_u.dat");
            right_[p.id] = test::filled(sheet_[p.id], solution_[p.id]);
        }
        write_file(root_ / "worksheet.csv", worksheet());
    }

    test::CourseRun run(const std::vector<std::string>& args)
    {
        return test::run_course(course_program, root_.path(), args);
    }

    // A file in the learning system's folder of a student in `download`.
    void hand_in(const std::string& download, const std::string& id, const std::string& name,
                 const std::string& bytes)
    {
        const fs::path folder = root_ / download / lms_folder(participant(id));
        fs::create_directories(folder);
        write_file(folder / name, bytes);
    }

    std::map<std::string, std::map<std::string, std::string>> gradebook(char separator = ',')
    {
        std::string bytes = read_file(root_ / "kurz" / "grades.csv");
        if (separator == ';')
            bytes = bytes.substr(3);  // the byte order mark
        return test::gradebook_rows(bytes, separator);
    }

    // The sheet with the answer of `label` replaced.
    std::string with_answer(const std::string& id, const std::string& label,
                            const std::string& field)
    {
        std::string sheet = right_[id];
        const std::size_t at = sheet.find(" " + label + "=", sheet.find("++++"));
        sheet.replace(at, sheet.find("\r\n", at) - at, " " + label + "= " + field);
        return sheet;
    }

    std::size_t record_rows()
    {
        // Without the version line and the header.
        return test::split_crlf(read_file(root_ / "kurz" / "submissions" / "record.csv")).size() - 2;
    }

    TempDir root_;
    std::map<std::string, std::string> sheet_, solution_, right_;
};

TEST_F(LearningSystemRound, NoGradeChangesWithoutANewSubmissionOfThatStudent)
{
    // The first download: Novák right, Tichý two wrong, Malá a line
    // deleted, Velký a document instead of the sheet, Bez nothing.
    hand_in("odevzdane", "novak", "zerizo_s.txt", right_["novak"]);
    std::string tichy = with_answer("tichy", "ALFA", "1");
    tichy = tichy.replace(tichy.find(" d="), 3, " d= 1e9 ");
    hand_in("odevzdane", "tichy", "zerizo_s.txt", tichy);
    std::string mala = right_["mala"];
    const std::size_t jmax = mala.find(" Jmax=");
    mala.erase(jmax, mala.find("\r\n", jmax) + 2 - jmax);
    hand_in("odevzdane", "mala", "reseni.txt", mala);
    hand_in("odevzdane", "velky", "zadani.docx", std::string("PK\x03\x04\x14\0\0\0binary", 14));

    const test::CourseRun first = run({"check", "kurz", "odevzdane", "worksheet.csv"});
    ASSERT_EQ(first.exit_code, 0) << first.error;
    auto rows = gradebook();
    EXPECT_EQ(rows["novak"]["percent"], "100.0");
    EXPECT_EQ(rows["novak"]["status"], "hodnoceno");
    const std::size_t tichy_results = std::stoul(rows["tichy"]["results"]);
    EXPECT_EQ(rows["tichy"]["accepted"], std::to_string(tichy_results - 2));
    EXPECT_EQ(rows["tichy"]["ALFA"], "0");
    // The deleted line costs that line only; the protocol pairs by place
    // and the gradebook says where it differs.
    const std::size_t mala_results = std::stoul(rows["mala"]["results"]);
    EXPECT_EQ(rows["mala"]["accepted"], std::to_string(mala_results - 1));
    EXPECT_EQ(rows["mala"]["Jmax"], "0");
    EXPECT_NE(rows["mala"]["protocol"].find("fi(J0)"), std::string::npos) << rows["mala"]["protocol"];
    // No number for a student nothing was judged for, and why.
    EXPECT_EQ(rows["velky"]["percent"], "");
    EXPECT_EQ(rows["velky"]["accepted"], "");
    EXPECT_EQ(rows["velky"]["status"], "nehodnoceno: není list zadání");
    EXPECT_NE(rows["velky"]["problems"].find("zadani.docx): není list zadání"), std::string::npos);
    EXPECT_EQ(rows["bez"]["percent"], "");
    EXPECT_EQ(rows["bez"]["status"], "neodevzdáno");
    const std::string report = read_file(root_ / "kurz" / "report.html");
    EXPECT_NE(report.find("zadani.docx): není list zadání</li>"), std::string::npos);
    EXPECT_EQ(record_rows(), 4u);

    // The worksheet: grades and comments of the judged students only, every
    // other byte as downloaded.
    const std::string filled_worksheet = read_file(root_ / "kurz" / "lms" / "worksheet.csv");
    EXPECT_NE(filled_worksheet.find("\"Participant 101\",\"Jan Novák\",novak@example.cz,"
                                    "\"Submitted for grading\",100.00,100.00,"),
              std::string::npos)
        << filled_worksheet;
    EXPECT_NE(filled_worksheet.find("Participant 104\",\"Ivo Velký\",velky@example.cz,"
                                    "\"Submitted for grading\",,100.00,Yes,\"Monday, 21 December "
                                    "2026, 10:00 AM\",-,\n"),
              std::string::npos)
        << filled_worksheet;
    EXPECT_EQ(filled_worksheet.substr(0, filled_worksheet.find('\n')),
              worksheet().substr(0, worksheet().find('\n')));
    // The feedback tree in the learning system's folder names, without the
    // solution's values for the student.
    const fs::path feedback = root_ / "kurz" / "lms" / "feedback";
    const std::string tichy_feedback =
        read_file(feedback / lms_folder(participant("tichy")) / "rozbor.txt");
    EXPECT_NE(tichy_feedback.find("chybně    ALFA"), std::string::npos) << tichy_feedback;
    EXPECT_EQ(tichy_feedback.find(", řešení "), std::string::npos) << tichy_feedback;
    EXPECT_EQ(tichy_feedback.find("odchylka"), std::string::npos) << tichy_feedback;
    EXPECT_NE(read_file(root_ / "kurz" / "protocols" / "tichy" / "rozbor.txt").find(", řešení "),
              std::string::npos);
    EXPECT_EQ(read_file(feedback / lms_folder(participant("novak")) / "zerizo_p.txt"),
              read_file(root_ / "kurz" / "protocols" / "novak" / "zerizo_p.txt"));
    EXPECT_FALSE(fs::exists(feedback / lms_folder(participant("bez"))));
    const test::ToolRun listed =
        test::run_tool("unzip -l '" + (root_ / "kurz" / "lms" / "feedback.zip").string() + "'");
    ASSERT_EQ(listed.exit_code, 0) << listed.output;
    EXPECT_NE(listed.output.find("Petr Tichý_102_assignsubmission_file_/rozbor.txt"),
              std::string::npos)
        << listed.output;

    // A late upload: Velký hands in Novák's filled sheet, the very file.
    hand_in("pozde", "velky", "zerizo_s.txt", right_["novak"]);
    ASSERT_EQ(run({"check", "kurz", "pozde"}).exit_code, 0);
    rows = gradebook();
    EXPECT_EQ(rows["novak"]["percent"], "100.0");
    EXPECT_EQ(rows["velky"]["percent"], "");
    EXPECT_EQ(rows["velky"]["status"], "nehodnoceno: list jiného studenta");
    EXPECT_NE(rows["velky"]["problems"].find("list jiného studenta: novak"), std::string::npos);
    EXPECT_NE(rows["novak"]["problems"].find("stejný soubor odevzdal(a) také velky"),
              std::string::npos)
        << rows["novak"]["problems"];

    // Tichý corrects his sheet; then the first download is checked again:
    // nothing is new, nothing goes back.
    hand_in("znovu", "tichy", "zerizo_s.txt", right_["tichy"]);
    ASSERT_EQ(run({"check", "kurz", "znovu"}).exit_code, 0);
    EXPECT_EQ(gradebook()["tichy"]["percent"], "100.0");
    const std::size_t recorded = record_rows();
    const test::CourseRun again = run({"check", "kurz", "odevzdane", "--excel"});
    ASSERT_EQ(again.exit_code, 0);
    EXPECT_NE(again.output.find("Nových odevzdání: 0"), std::string::npos) << again.output;
    EXPECT_EQ(record_rows(), recorded);
    rows = gradebook(';');
    EXPECT_EQ(rows["tichy"]["percent"], "100,0");
    EXPECT_EQ(rows["novak"]["percent"], "100,0");
    // The problems are said once: an old one is counted, not said again.
    EXPECT_EQ(again.error.find("zadani.docx): není list zadání"), std::string::npos) << again.error;
    EXPECT_NE(again.error.find("course check: problémů z minulého hodnocení stále otevřených: "),
              std::string::npos)
        << again.error;
    EXPECT_NE(rows["velky"]["problems"].find("list jiného studenta: novak"), std::string::npos);

    // The gradebook from the record alone is the same.
    const std::string before = read_file(root_ / "kurz" / "grades.csv");
    ASSERT_EQ(run({"grades", "kurz", "--excel"}).exit_code, 0);
    EXPECT_EQ(read_file(root_ / "kurz" / "grades.csv"), before);

    // A mistyped returned path: refused, nothing recorded or written.
    const test::CourseRun typo = run({"check", "kurz", "odevzdan"});
    EXPECT_EQ(typo.exit_code, 2);
    EXPECT_NE(typo.error.find("odevzdan: neexistuje"), std::string::npos);
    EXPECT_EQ(read_file(root_ / "kurz" / "grades.csv"), before);
    EXPECT_EQ(record_rows(), recorded);

    // Tichý hands in once more, worse: the latest counts, and with --best
    // the better one.
    hand_in("naposled", "tichy", "zerizo_s.txt", with_answer("tichy", "ALFA", "1"));
    ASSERT_EQ(run({"check", "kurz", "naposled"}).exit_code, 0);
    EXPECT_EQ(gradebook()["tichy"]["accepted"], std::to_string(tichy_results - 1));
    ASSERT_EQ(run({"grades", "kurz", "--best"}).exit_code, 0);
    EXPECT_EQ(gradebook()["tichy"]["percent"], "100.0");
    EXPECT_EQ(gradebook()["novak"]["percent"], "100.0");
}

TEST_F(LearningSystemRound, TheZipOfTheDownloadGradesAsItsTree)
{
    hand_in("odevzdane", "novak", "zerizo_s.txt", right_["novak"]);
    hand_in("odevzdane", "tichy", "zerizo_s.txt", with_answer("tichy", "ALFA", "1"));
    hand_in("odevzdane", "mala", "prazdny.txt", "");
    ASSERT_EQ(run({"check", "kurz", "odevzdane"}).exit_code, 0);
    const auto from_tree = gradebook();

    // A second class of the same roster gets the same key words.
    fs::rename(root_ / "kurz", root_ / "kurz-strom");
    ASSERT_EQ(run({"make", "roster.csv", "kurz"}).exit_code, 0);
    const test::ToolRun zipped =
        test::run_tool("cd '" + (root_ / "odevzdane").string() + "' && zip -qr ../download.zip .");
    ASSERT_EQ(zipped.exit_code, 0) << zipped.output << " (Debian package zip)";
    const test::CourseRun checked = run({"check", "kurz", "download.zip"});
    ASSERT_EQ(checked.exit_code, 0) << checked.error;
    const auto from_zip = gradebook();
    for (const Participant& p : participants)
        for (const char* column : {"accepted", "percent", "status", "ALFA"})
            EXPECT_EQ(from_zip.at(p.id).at(column), from_tree.at(p.id).at(column))
                << p.id << " " << column;
    EXPECT_NE(from_zip.at("mala").at("problems").find("download.zip!/"), std::string::npos);
    EXPECT_EQ(from_zip.at("mala").at("status"), "nehodnoceno: prázdný soubor");
}

// What a download holds beyond its sheets (scans, documents) counts nothing
// toward the bound of what is kept of it: 260 files of 1 MiB beside two
// sheets, 260 MiB, are read and recorded, each without its bytes.
TEST_F(LearningSystemRound, FilesThatAreNoSheetsCountNothingTowardTheBoundOfADownload)
{
    std::vector<course::ZipWriteEntry> entries = {
        {lms_folder(participant("novak")) + "/zerizo_s.txt", right_["novak"], {}},
        {lms_folder(participant("tichy")) + "/zerizo_s.txt", right_["tichy"], {}}};
    for (int i = 0; i < 260; ++i) {
        // Each its own bytes: the same bytes of one student are one submission.
        std::string scan(std::size_t{1} << 20, '\0');
        scan.replace(0, 3, std::to_string(100 + i));
        entries.push_back({lms_folder(participants[2 + i % 3]) + "/scan" + std::to_string(i) +
                               ".jpg",
                           std::move(scan),
                           {}});
    }
    write_file(root_ / "download.zip", course::zip_bytes(entries));
    const test::CourseRun checked = run({"check", "kurz", "download.zip"});
    ASSERT_EQ(checked.exit_code, 0) << checked.error;
    const auto rows = gradebook();
    EXPECT_EQ(rows.at("novak").at("percent"), "100.0");
    EXPECT_EQ(rows.at("tichy").at("percent"), "100.0");
    EXPECT_EQ(record_rows(), 262u);
    // Only the two sheets are kept.
    std::size_t kept = 0;
    for (const fs::directory_entry& e :
         fs::directory_iterator(root_ / "kurz" / "submissions" / "files"))
        kept += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(kept, 2u);
}

TEST_F(LearningSystemRound, SwappedSheetsWaitForTheTeacher)
{
    // Each hands in the other's sheet: the folders say who handed it in.
    hand_in("odevzdane", "mala", "zerizo_s.txt", right_["velky"]);
    hand_in("odevzdane", "velky", "zerizo_s.txt", right_["mala"]);
    ASSERT_EQ(run({"check", "kurz", "odevzdane", "--excel"}).exit_code, 0);
    auto rows = gradebook(';');
    EXPECT_EQ(rows["mala"]["percent"], "");
    EXPECT_EQ(rows["velky"]["percent"], "");
    EXPECT_NE(rows["mala"]["problems"].find("jeho list odevzdal(a) velky"), std::string::npos)
        << rows["mala"]["problems"];

    // The teacher accepts submission 1 (the folders in order of their
    // names: Velký's upload of Malá's sheet) for Malá.
    const test::CourseRun accepted = run({"accept", "kurz", "1"});
    ASSERT_EQ(accepted.exit_code, 0) << accepted.error;
    // The gradebook stays in the form of the last grading.
    rows = gradebook(';');
    EXPECT_EQ(rows["mala"]["percent"], "100,0");
    EXPECT_EQ(rows["mala"]["submission"], "1");
    EXPECT_EQ(rows["velky"]["percent"], "");
    EXPECT_NE(rows["velky"]["problems"].find("uznán jemu"), std::string::npos)
        << rows["velky"]["problems"];
    // A check with nothing new says no problem again, and the count of the
    // open ones as its own.
    const test::CourseRun again = run({"check", "kurz", "odevzdane", "--excel"});
    EXPECT_EQ(again.error.find("course check: velky: odevzdání 1"), std::string::npos)
        << again.error;
    EXPECT_NE(again.error.find("course check: problémů z minulého hodnocení stále otevřených: "),
              std::string::npos)
        << again.error;
    EXPECT_EQ(again.error.find("course accept:"), std::string::npos) << again.error;
    // The same file given on its own is no new submission.
    const fs::path velkys = root_ / "odevzdane" / lms_folder(participant("velky")) / "zerizo_s.txt";
    EXPECT_NE(run({"check", "kurz", velkys.string(), "--excel"}).output.find("Nových odevzdání: 0"),
              std::string::npos);
    // Refused: a number the record has not, and an upload of one's own.
    EXPECT_EQ(run({"accept", "kurz", "9"}).exit_code, 2);
    hand_in("vlastni", "bez", "zerizo_s.txt", right_["bez"]);
    ASSERT_EQ(run({"check", "kurz", "vlastni"}).exit_code, 0);
    EXPECT_EQ(run({"accept", "kurz", "3"}).exit_code, 2);
    EXPECT_EQ(gradebook()["bez"]["percent"], "100.0");
}

TEST_F(LearningSystemRound, ACheckWithNothingNewSaysTheSameAndWritesNothing)
{
    hand_in("odevzdane", "novak", "zerizo_s.txt", right_["novak"]);
    hand_in("odevzdane", "velky", "zadani.docx", "not a sheet");
    const test::CourseRun first = run({"check", "kurz", "odevzdane"});
    ASSERT_EQ(first.exit_code, 0) << first.error;
    const fs::path gradebook_file = root_ / "kurz" / "grades.csv";
    const fs::path protocol = root_ / "kurz" / "protocols" / "novak" / "zerizo_p.txt";
    const auto long_ago = fs::file_time_type::clock::now() - std::chrono::hours(24 * 365);
    for (const fs::path& path : {gradebook_file, protocol})
        fs::last_write_time(path, long_ago);

    const test::CourseRun again = run({"check", "kurz", "odevzdane"});
    ASSERT_EQ(again.exit_code, 0);
    const auto behind_first_line = [](const std::string& text) {
        return text.substr(text.find('\n') + 1);
    };
    EXPECT_NE(again.output.find("Nových odevzdání: 0, v záznamu celkem: 2"), std::string::npos);
    EXPECT_EQ(behind_first_line(again.output), behind_first_line(first.output));
    // The problem was said by the first check; this one counts it only.
    EXPECT_NE(first.error.find("zadani.docx): není list zadání"), std::string::npos);
    EXPECT_EQ(again.error, "course check: problémů z minulého hodnocení stále otevřených: 1 "
                           "(všechny otevřené jsou v kurz/report.html a "
                           "kurz/submissions/problems.txt)\n");
    for (const fs::path& path : {gradebook_file, protocol})
        EXPECT_EQ(fs::last_write_time(path), long_ago) << path;

    // Another rule or form is another grading.
    ASSERT_EQ(run({"check", "kurz", "odevzdane", "--excel"}).exit_code, 0);
    EXPECT_NE(fs::last_write_time(gradebook_file), long_ago);
    EXPECT_EQ(read_file(gradebook_file).rfind("\xEF\xBB\xBF", 0), 0u);

    // So is another class: a student added to the roster.
    write_file(root_ / "roster.csv", roster + "Eva,Nová,nova,eva.nova@example.cz\r\n");
    ASSERT_EQ(run({"make", "roster.csv", "kurz"}).exit_code, 0);
    ASSERT_EQ(run({"check", "kurz", "odevzdane"}).exit_code, 0);
    EXPECT_EQ(gradebook()["nova"]["status"], "neodevzdáno");
    EXPECT_EQ(gradebook()["novak"]["percent"], "100.0");
}

// The time of a file handed in, as the record takes it (in UTC).
void set_time(const fs::path& file, int day, int hour)
{
    using namespace std::chrono;
    const sys_seconds at = sys_days{year{2026} / December / day} + hours{hour};
    fs::last_write_time(file, file_clock::from_sys(time_point_cast<nanoseconds>(at)));
}

TEST_F(LearningSystemRound, ALateSheetIsMarkedOrLeftOutByTheDueDate)
{
    // Novák in time; Tichý once in time with a wrong answer and once late
    // and right; Malá late only. The worksheet says who the learning
    // system found late, in its language.
    std::string sheet = worksheet();
    const auto status = [&](const std::string& number, const std::string& text) {
        const std::size_t at = sheet.find("\"Participant " + number + "\"");
        const std::size_t cell = sheet.find("\"Submitted for grading\"", at);
        sheet.replace(cell, 23, "\"" + text + "\"");
    };
    status("101", "Submitted for grading - 1 day 22 hours late");
    status("103", "Odesláno k hodnocení - 3 hodiny pozdě");
    write_file(root_ / "worksheet.csv", sheet);
    hand_in("prvni", "novak", "zerizo_s.txt", right_["novak"]);
    hand_in("prvni", "tichy", "zerizo_s.txt", with_answer("tichy", "ALFA", "1"));
    set_time(root_ / "prvni" / lms_folder(participant("novak")) / "zerizo_s.txt", 20, 10);
    set_time(root_ / "prvni" / lms_folder(participant("tichy")) / "zerizo_s.txt", 20, 9);
    hand_in("druhe", "tichy", "zerizo_s.txt", right_["tichy"]);
    hand_in("druhe", "mala", "zerizo_s.txt", right_["mala"]);
    set_time(root_ / "druhe" / lms_folder(participant("tichy")) / "zerizo_s.txt", 22, 8);
    set_time(root_ / "druhe" / lms_folder(participant("mala")) / "zerizo_s.txt", 21, 15);

    const std::string due = "2026-12-21 12:00";
    ASSERT_EQ(run({"check", "kurz", "prvni", "worksheet.csv", "--due", due}).exit_code, 0);
    const test::CourseRun marked = run({"check", "kurz", "druhe", "--due", due});
    ASSERT_EQ(marked.exit_code, 0) << marked.error;
    auto rows = gradebook();
    const std::size_t tichy_results = std::stoul(rows["tichy"]["results"]);
    const struct {
        const char* id;
        const char* percent;
        const char* submitted;
        const char* late;
        const char* lms_late;
    } marked_rows[] = {
        {"novak", "100.0", "2026-12-20 10:00:00", "včas", "1 day 22 hours late"},
        {"tichy", "100.0", "2026-12-22 08:00:00", "po termínu o 20 h", ""},
        {"mala", "100.0", "2026-12-21 15:00:00", "po termínu o 3 h", "3 hodiny pozdě"},
        {"bez", "", "", "", ""},
    };
    for (const auto& r : marked_rows) {
        EXPECT_EQ(rows[r.id]["percent"], r.percent) << r.id;
        EXPECT_EQ(rows[r.id]["submitted"], r.submitted) << r.id;
        EXPECT_EQ(rows[r.id]["late"], r.late) << r.id;
        EXPECT_EQ(rows[r.id]["lms_late"], r.lms_late) << r.id;
    }
    EXPECT_EQ(rows["tichy"]["status"], "hodnoceno");
    EXPECT_EQ(marked.error.find("po termínu"), std::string::npos) << marked.error;
    const std::string report = read_file(root_ / "kurz" / "report.html");
    EXPECT_NE(report.find("<td>2026-12-22 08:00:00</td><td>po termínu o 20 h</td>"),
              std::string::npos);
    EXPECT_NE(report.find("<td>2026-12-20 10:00:00</td><td>včas; výukový systém: 1 day 22 hours "
                          "late</td>"),
              std::string::npos);

    // Left out, the late sheets count no more: Tichý's one in time does,
    // Malá has none; the reason is in their rows and said once.
    const test::CourseRun ignored = run({"grades", "kurz", "--due", due, "--late", "ignore"});
    ASSERT_EQ(ignored.exit_code, 0) << ignored.error;
    rows = gradebook();
    EXPECT_EQ(rows["novak"]["percent"], "100.0");
    EXPECT_EQ(rows["tichy"]["accepted"], std::to_string(tichy_results - 1));
    EXPECT_EQ(rows["tichy"]["status"], "hodnoceno");
    EXPECT_EQ(rows["tichy"]["submitted"], "2026-12-20 09:00:00");
    EXPECT_EQ(rows["tichy"]["late"], "včas");
    EXPECT_NE(rows["tichy"]["problems"].find(
                  "odevzdáno po termínu 2026-12-21 12:00 (2026-12-22 08:00:00, o 20 h), nepočítá se"),
              std::string::npos)
        << rows["tichy"]["problems"];
    EXPECT_EQ(rows["mala"]["percent"], "");
    EXPECT_EQ(rows["mala"]["status"], "nehodnoceno: odevzdáno po termínu");
    EXPECT_EQ(rows["mala"]["submitted"], "");
    EXPECT_EQ(rows["mala"]["lms_late"], "3 hodiny pozdě");
    EXPECT_NE(ignored.error.find("course grades: tichy: odevzdání 4"), std::string::npos)
        << ignored.error;
    EXPECT_NE(ignored.error.find("course grades: mala: odevzdání 3"), std::string::npos)
        << ignored.error;

    // The same due date and rule again, nothing new: the same grading, and
    // its problems are not said again.
    const test::CourseRun same = run({"check", "kurz", "druhe", "--due", due, "--late", "ignore"});
    EXPECT_NE(same.output.find("Nových odevzdání: 0"), std::string::npos) << same.output;
    EXPECT_EQ(same.error.find("po termínu"), std::string::npos) << same.error;
    EXPECT_EQ(gradebook()["mala"]["status"], "nehodnoceno: odevzdáno po termínu");

    // Without a due date no sheet is late.
    ASSERT_EQ(run({"grades", "kurz"}).exit_code, 0);
    rows = gradebook();
    EXPECT_EQ(rows["tichy"]["percent"], "100.0");
    EXPECT_EQ(rows["tichy"]["late"], "");
    EXPECT_EQ(rows["mala"]["late"], "");
    EXPECT_EQ(rows["mala"]["percent"], "100.0");
}

TEST_F(LearningSystemRound, ProblemsAreSaidWhenNewAndTheReportKeepsTheResolved)
{
    // Each hands in the other's sheet; Novák a document.
    hand_in("odevzdane", "mala", "zerizo_s.txt", right_["velky"]);
    hand_in("odevzdane", "velky", "zerizo_s.txt", right_["mala"]);
    hand_in("odevzdane", "novak", "zadani.docx", "not a sheet");
    const test::CourseRun first = run({"check", "kurz", "odevzdane"});
    ASSERT_EQ(first.exit_code, 0) << first.error;
    const std::string mala_by_velky = "course check: mala: odevzdání 1";
    for (const std::string& said :
         {mala_by_velky, std::string("course check: novak: odevzdání 2"),
          std::string("course check: velky: odevzdání 1")})
        EXPECT_NE(first.error.find(said), std::string::npos) << said << "\n" << first.error;
    EXPECT_EQ(first.error.find("z minulého hodnocení"), std::string::npos) << first.error;
    const std::string listed = read_file(root_ / "kurz" / "submissions" / "problems.txt");
    const auto open = static_cast<std::size_t>(std::count(listed.begin(), listed.end(), '\n'));
    ASSERT_GT(open, 3u);
    std::string report = read_file(root_ / "kurz" / "report.html");
    EXPECT_NE(report.find("<h3>Otevřené (" + std::to_string(open) + ")</h3>"), std::string::npos);
    EXPECT_EQ(report.find("[trvá]</span>"), std::string::npos);
    EXPECT_EQ(report.find("Vyřešené"), std::string::npos);

    // Nothing new: no problem said, their count and where they are.
    const test::CourseRun again = run({"check", "kurz", "odevzdane"});
    EXPECT_EQ(again.error, "course check: problémů z minulého hodnocení stále otevřených: " +
                               std::to_string(open) +
                               " (všechny otevřené jsou v kurz/report.html a "
                               "kurz/submissions/problems.txt)\n");

    // The teacher counts Velký's upload of Malá's sheet for her: the
    // problems of it that go are resolved, the new one is said alone.
    const test::CourseRun accepted = run({"accept", "kurz", "1"});
    ASSERT_EQ(accepted.exit_code, 0) << accepted.error;
    EXPECT_NE(accepted.error.find("course accept: velky: odevzdání 1"), std::string::npos)
        << accepted.error;
    EXPECT_NE(accepted.error.find("uznán jemu (course accept)"), std::string::npos);
    EXPECT_EQ(accepted.error.find("novak: odevzdání 2"), std::string::npos) << accepted.error;
    EXPECT_NE(accepted.error.find("course accept: problémů z minulého hodnocení stále otevřených: "),
              std::string::npos)
        << accepted.error;
    report = read_file(root_ / "kurz" / "report.html");
    EXPECT_NE(report.find("<li><span class=\"znacka\">[trvá]</span> Jan Novák (novak): odevzdání 2"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("<li><span class=\"znacka\">[nový]</span> Ivo Velký (velky): odevzdání 1"),
              std::string::npos);
    const std::size_t resolved_at = report.find("<h3>Vyřešené (");
    ASSERT_NE(resolved_at, std::string::npos) << report;
    EXPECT_NE(report.find("<li><span class=\"znacka\">[vyřešeno]</span> mala: odevzdání 1",
                          resolved_at),
              std::string::npos)
        << report;
    // What is resolved is no open problem, and an open one is not resolved.
    EXPECT_EQ(report.find("[vyřešeno]</span> novak:"), std::string::npos);
    EXPECT_EQ(read_file(root_ / "kurz" / "submissions" / "problems.txt").find("mala: odevzdání 1"),
              std::string::npos);

    // A later check: only its own new problem is said; the resolved stay
    // in the report.
    hand_in("pozde", "bez", "prazdny.txt", "");
    const test::CourseRun later = run({"check", "kurz", "pozde"});
    ASSERT_EQ(later.exit_code, 0) << later.error;
    std::size_t said = 0;
    for (std::size_t at = later.error.find(": odevzdání "); at != std::string::npos;
         at = later.error.find(": odevzdání ", at + 1))
        ++said;
    EXPECT_EQ(said, 1u) << later.error;
    EXPECT_NE(later.error.find("course check: bez: odevzdání 4 (pozde/"), std::string::npos)
        << later.error;
    report = read_file(root_ / "kurz" / "report.html");
    EXPECT_NE(report.find("[vyřešeno]</span> mala: odevzdání 1"), std::string::npos);
    EXPECT_NE(report.find("[trvá]</span> Ivo Velký (velky): odevzdání 1"), std::string::npos);
}

// A student attacks: hands in what is not his own filled sheet, or sends
// files in a second folder of his name. Whatever comes of it, no student's
// feedback (rozbor.txt, the protocol, the worksheet comment) names another
// student, the teacher's download or a submission's number; a solution or
// a protocol handed in is said as such and not judged; feedback goes only
// to a participant known to be the student.
struct Attack {
    const char* what;
    // The files of the download "odevzdane": in the learning system's
    // folder of a student (folder empty), or in `folder` (an own path).
    struct File {
        const char* id;
        const char* folder;
        const char* name;
        const char* bytes;  // "sheet:ID", "right:ID", "solution:ID", "protocol:ID" or text
    };
    std::vector<File> files;
    std::map<std::string, std::string> status;  // id -> its status in the gradebook
    // id -> texts his rozbor.txt in lms/feedback holds; "-" alone: he has no
    // feedback folder at all.
    std::map<std::string, std::vector<std::string>> rozbor;
    std::vector<std::string> said;  // in the output of course check, or among its problems
};

class StudentAttack : public LearningSystemRound, public ::testing::WithParamInterface<Attack> {};

const std::string not_judged_solution = "nehodnoceno: odevzdáno řešení, ne vyplněný list";
const std::string not_judged_protocol = "nehodnoceno: odevzdán protokol, ne vyplněný list";

const Attack attacks[] = {
    {"another's sheet; the victim's own file is no sheet",
     {{"mala", "", "zerizo_s.txt", "right:tichy"}, {"tichy", "", "poznamky.txt", "nic"}},
     {{"mala", "nehodnoceno: list jiného studenta"}, {"tichy", "nehodnoceno: není list zadání"}},
     {{"tichy", {"váš list odevzdal jiný student", "váš odevzdaný soubor poznamky.txt: není list zadání"}},
      {"mala", {"váš odevzdaný soubor zerizo_s.txt: list jiného studenta"}}},
     {}},
    {"the same file handed in by two",
     {{"tichy", "", "zerizo_s.txt", "right:tichy"}, {"novak", "", "zerizo_s.txt", "right:tichy"}},
     {{"tichy", "hodnoceno"}, {"novak", "nehodnoceno: list jiného studenta"}},
     {{"novak", {"váš odevzdaný soubor zerizo_s.txt: list jiného studenta",
                 "váš odevzdaný soubor zerizo_s.txt: stejný soubor odevzdal i jiný student"}},
      {"tichy", {"Rozbor odevzdaného listu: Petr Tichý"}}},
     {}},
    {"his own solution renamed to a sheet",
     {{"velky", "", "zerizo_s.txt", "solution:velky"}},
     {{"velky", not_judged_solution}},
     {{"velky", {"váš odevzdaný soubor zerizo_s.txt: odevzdáno řešení, ne vyplněný list"}}},
     {}},
    {"a classmate's solution",
     {{"bez", "", "zerizo_s.txt", "solution:novak"}},
     {{"bez", not_judged_solution}, {"novak", "neodevzdáno"}},
     {{"bez", {"odevzdáno řešení, ne vyplněný list"}}},
     {}},
    {"a protocol that the checker wrote",
     {{"mala", "", "zerizo_s.txt", "protocol:mala"}},
     {{"mala", not_judged_protocol}},
     {{"mala", {"váš odevzdaný soubor zerizo_s.txt: odevzdán protokol, ne vyplněný list"}}},
     {}},
    // The worksheet's participant of his name comes first: the other
    // folder is nobody's, and the feedback goes to the worksheet's.
    {"files in two folders of his name, one of a participant the worksheet has not",
     {{"novak", "", "zerizo_s.txt", "right:novak"},
      {"novak", "Jan Novák_201_assignsubmission_file_", "zerizo_s.txt", "nic"}},
     {{"novak", "hodnoceno"}},
     {{"novak", {"Rozbor odevzdaného listu: Jan Novák"}}},
     {"course check: nepřiřazeno: odevzdání 2 (odevzdane/Jan Novák_201_assignsubmission_file_/"
      "zerizo_s.txt): složka výukového systému „Jan Novák“ (účastník 201) má jméno studenta "
      "novak, kterého výukový systém už zná jako jiného účastníka"}},
    // The worksheet's row of his participant has his own name: the folder
    // is his, and so is the feedback, under his name.
    {"a classmate's display name, the classmate handing in nothing",
     {{"tichy", "Jan Novák_102_assignsubmission_file_", "zerizo_s.txt", "right:novak"}},
     {{"tichy", "nehodnoceno: list jiného studenta"}, {"novak", "neodevzdáno"}},
     {{"tichy", {"váš odevzdaný soubor zerizo_s.txt: list jiného studenta",
                 "váš odevzdaný soubor zerizo_s.txt: jméno ve výukovém systému patří jinému "
                 "studentovi; soubor se přesto počítá vám"}},
      {"novak", {"-"}}},
     {"course check: tichy: odevzdání 1 (odevzdane/Jan Novák_102_assignsubmission_file_/"
      "zerizo_s.txt): složka výukového systému „Jan Novák“ (účastník 102) má jméno studenta "
      "novak, účastník 102 je ale podle dřívějších odevzdání nebo hodnoticí tabulky tichy"}},
    {"a file of his own folder, the worksheet's row with his name only",
     {{"tichy", "vlastni", "zerizo_s.txt", "right:tichy"}},
     {{"tichy", "hodnoceno"}},
     {{"tichy", {"-"}}},
     {"Výukový systém: Petr Tichý (tichy): účastník 102 hodnoticí tabulky má jen jeho jméno"}},
};

TEST_P(StudentAttack, NoStudentsFeedbackNamesAnotherAndWhatIsNoSheetIsSaid)
{
    const Attack& attack = GetParam();
    // A protocol as the learning system gave it back: that of a sheet
    // checked before, one of its results wrong.
    std::map<std::string, std::string> protocol;
    for (const Attack::File& f : attack.files)
        if (std::string_view(f.bytes).starts_with("protocol:")) {
            const std::string id = std::string(f.bytes).substr(9);
            TempDir other;
            write_file(other / "roster.csv", roster);
            ASSERT_EQ(test::run_course(course_program, other.path(), {"make", "roster.csv", "kurz"})
                          .exit_code,
                      0);
            const std::string sheet =
                test::filled(read_file(other / "kurz" / "students" / id / "zerizo_s.txt"),
                             read_file(other / "kurz" / "solutions" / id / "zerizo_u.dat"));
            const std::size_t at = sheet.find(" ALFA=", sheet.find("++++"));
            std::string wrong = sheet;
            wrong.replace(at, wrong.find("\r\n", at) - at, " ALFA= 1.0E+0099");
            fs::create_directories(other / "prvni" / lms_folder(participant(id)));
            write_file(other / "prvni" / lms_folder(participant(id)) / "zerizo_s.txt", wrong);
            ASSERT_EQ(test::run_course(course_program, other.path(), {"check", "kurz", "prvni"})
                          .exit_code,
                      0);
            protocol[id] = read_file(other / "kurz" / "protocols" / id / "zerizo_p.txt");
            ASSERT_NE(protocol[id].find('\xDB'), std::string::npos);
        }
    for (const Attack::File& f : attack.files) {
        const std::string bytes = f.bytes;
        const std::string id = bytes.substr(bytes.find(':') + 1);
        std::string content = bytes;
        if (bytes.starts_with("right:"))
            content = right_[id];
        else if (bytes.starts_with("solution:"))
            content = solution_[id];
        else if (bytes.starts_with("protocol:"))
            content = protocol[id];
        if (std::string(f.folder).empty()) {
            hand_in("odevzdane", f.id, f.name, content);
        } else {
            fs::create_directories(root_ / "odevzdane" / f.folder);
            write_file(root_ / "odevzdane" / f.folder / f.name, content);
        }
    }
    const test::CourseRun checked = run({"check", "kurz", "odevzdane", "worksheet.csv"});
    ASSERT_EQ(checked.exit_code, 0) << checked.error;
    auto rows = gradebook();
    for (const auto& [id, status] : attack.status)
        EXPECT_EQ(rows[id]["status"], status) << attack.what << ": " << id;
    for (const auto& [id, status] : attack.status)
        if (status.starts_with(not_judged_solution.substr(0, 20))) {
            EXPECT_EQ(rows[id]["percent"], "") << attack.what << ": " << id;
            EXPECT_NE(rows[id]["problems"].find(status.substr(std::string("nehodnoceno: ").size())),
                      std::string::npos)
                << attack.what << ": " << rows[id]["problems"];
        }
    const fs::path feedback = root_ / "kurz" / "lms" / "feedback";
    for (const auto& [id, texts] : attack.rozbor) {
        const fs::path folder = feedback / lms_folder(participant(id));
        if (texts == std::vector<std::string>{"-"}) {
            EXPECT_FALSE(fs::exists(folder)) << attack.what << ": " << id;
            continue;
        }
        const std::string text = read_file(folder / "rozbor.txt");
        for (const std::string& said : texts)
            EXPECT_NE(text.find(said), std::string::npos) << attack.what << ": " << said << "\n" << text;
    }
    for (const std::string& said : attack.said)
        EXPECT_NE((checked.output + checked.error).find(said), std::string::npos)
            << said << "\n" << checked.output << checked.error;

    // What every student receives: his files under lms/feedback and his
    // comment in the worksheet.
    std::map<std::string, std::string> received;
    for (const Participant& p : participants) {
        for (const char* name : {"rozbor.txt", "zerizo_p.txt"})
            if (fs::exists(feedback / lms_folder(p) / name))
                received[p.id] += read_file(feedback / lms_folder(p) / name);
    }
    std::error_code none;
    for (fs::directory_iterator it(feedback, none), end; it != end; ++it) {
        bool known = false;
        for (const Participant& p : participants)
            known = known || it->path().filename() == lms_folder(p);
        EXPECT_TRUE(known) << attack.what << ": " << it->path();
    }
    const auto sheet = test::csv_records(read_file(root_ / "kurz" / "lms" / "worksheet.csv"));
    for (std::size_t r = 1; r < sheet.size(); ++r)
        for (const Participant& p : participants)
            if (sheet[r][0] == std::string("Participant ") + p.number)
                received[p.id] += "\n" + sheet[r].back();
    for (const auto& [id, text] : received) {
        for (const Participant& other : participants) {
            if (other.id == id)
                continue;
            const std::string what = std::string(attack.what) + ": " + id + " of " + other.id;
            EXPECT_EQ(text.find(other.full_name), std::string::npos) << what << "\n" << text;
            EXPECT_EQ(text.find(std::string(other.id) + "@"), std::string::npos) << what;
            // "bez" is a Czech word of the texts too; the others are no words.
            if (std::string_view(other.id) != "bez") {
                EXPECT_EQ(text.find(other.id), std::string::npos) << what << "\n" << text;
            }
            EXPECT_FALSE(std::regex_search(text, std::regex(std::string("\\b") + other.number + "\\b")))
                << what << "\n" << text;
        }
        EXPECT_EQ(text.find("odevzdane"), std::string::npos) << attack.what << ": " << id << "\n" << text;
        EXPECT_EQ(text.find("!/"), std::string::npos) << attack.what << ": " << id;
        EXPECT_EQ(text.find("_assignsubmission_"), std::string::npos) << attack.what << ": " << id;
        EXPECT_FALSE(std::regex_search(text, std::regex("odevzdání [0-9]")))
            << attack.what << ": " << id << "\n" << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Attacks, StudentAttack, ::testing::ValuesIn(attacks),
                         [](const ::testing::TestParamInfo<Attack>& info) {
                             return "attack" + std::to_string(info.index);
                         });

// One student's name in the learning system too long for a folder of the
// file system: a long full name is cut so that his folder is written and
// the importer still finds him by its participant; a participant number
// that no cut can save makes his folder a problem of his row alone, and
// the other student's feedback, the feedback ZIP and the worksheet are
// written.
struct LongName {
    const char* name;
    std::string full_name;  // Novák's in the worksheet
    std::string number;     // his participant
    bool written;           // his feedback folder is written
};

void PrintTo(const LongName& c, std::ostream* os)
{
    *os << c.name;
}

class LongLearningSystemName : public LearningSystemRound,
                               public ::testing::WithParamInterface<LongName> {};

// A name of `bytes` bytes and more, of two-byte letters among others, so
// that a cut at a byte count may fall inside a letter.
std::string long_name(std::size_t bytes)
{
    std::string name = "Jan";
    while (name.size() < bytes)
        name += " Žluťoučký";
    return name;
}

TEST_P(LongLearningSystemName, IsCutOrThatStudentsRowAlone)
{
    const LongName& c = GetParam();
    std::string sheet = worksheet();
    // His e-mail as the roster has it names him.
    const std::string novak_row = "\"Participant 101\",\"Jan Novák\",novak@example.cz";
    sheet.replace(sheet.find(novak_row), novak_row.size(),
                  "\"Participant " + c.number + "\",\"" + c.full_name +
                      "\",jan.novak@example.cz");
    write_file(root_ / "worksheet.csv", sheet);
    // Novák's files come in a folder of his own, so that the worksheet
    // alone names him in the learning system.
    fs::create_directories(root_ / "odevzdane" / "novak");
    write_file(root_ / "odevzdane" / "novak" / "zerizo_s.txt", right_["novak"]);
    hand_in("odevzdane", "tichy", "zerizo_s.txt", right_["tichy"]);
    const test::CourseRun checked = run({"check", "kurz", "odevzdane", "worksheet.csv"});
    EXPECT_EQ(checked.exit_code, c.written ? 0 : 3) << checked.error;

    const fs::path lms = root_ / "kurz" / "lms";
    const std::string zip = read_file(lms / "feedback.zip");
    const course::ZipReading reading = course::read_zip(zip, course::ZipLimits{});
    ASSERT_EQ(reading.problem, std::nullopt);
    std::map<std::string, std::string> entries;
    for (const course::ZipEntry& e : reading.entries)
        entries[e.name] = e.bytes;
    const std::string tichy = lms_folder(participant("tichy")) + "/zerizo_p.txt";
    ASSERT_EQ(entries.count(tichy), 1u) << checked.error;
    EXPECT_EQ(entries[tichy], read_file(lms / "feedback" / path_of(tichy)));
    // Novák's folder: as the importer reads it, in the tree as in the ZIP.
    std::vector<std::string> novak;
    for (const auto& [name, bytes] : entries)
        if (name.find("_" + c.number + "_assignsubmission_file_/") != std::string::npos)
            novak.push_back(name);
    const std::string worksheet_out = read_file(lms / "worksheet.csv");
    const auto rows = gradebook();
    if (c.written) {
        ASSERT_EQ(novak.size(), 2u) << checked.output;
        const std::string folder = novak.front().substr(0, novak.front().find('/'));
        EXPECT_LE(folder.size(), 200u);
        EXPECT_TRUE(course::is_utf8(folder)) << folder;
        EXPECT_EQ(folder.substr(0, 40), c.full_name.substr(0, 40));
        EXPECT_EQ(folder.find('_'), folder.find("_" + c.number + "_assignsubmission_file_"));
        for (const std::string& name : novak)
            EXPECT_EQ(entries[name], read_file(lms / "feedback" / path_of(name))) << name;
        EXPECT_EQ(rows.at("novak").at("problems"), "");
    } else {
        EXPECT_TRUE(novak.empty());
        EXPECT_NE(checked.output.find("Nezapsáno: 1\n  složku kurz/lms/feedback/"),
                  std::string::npos)
            << checked.output;
        EXPECT_NE(checked.error.find("nezapsáno: složku kurz/lms/feedback/"), std::string::npos)
            << checked.error;
        const std::string cause = "jméno souboru je příliš dlouhé";
        EXPECT_NE(checked.error.find(cause), std::string::npos) << checked.error;
        EXPECT_NE(rows.at("novak").at("problems").find(cause), std::string::npos);
        EXPECT_NE(read_file(root_ / "kurz" / "report.html").find(cause), std::string::npos);
        EXPECT_EQ(rows.at("tichy").at("problems"), "");
        // Only Tichý's folder is in the tree.
        std::size_t folders = 0;
        for (const fs::directory_entry& e : fs::directory_iterator(lms / "feedback"))
            folders += e.is_directory() ? 1 : 0;
        EXPECT_EQ(folders, 1u);
    }
    // Both grades go to the worksheet: a grade is no file of his folder.
    for (const std::string& number : {c.number, std::string("102")})
        EXPECT_NE(worksheet_out.find("\"Participant " + number + "\","), std::string::npos);
    EXPECT_EQ(rows.at("novak").at("percent"), "100.0");
    EXPECT_EQ(rows.at("tichy").at("percent"), "100.0");
}

INSTANTIATE_TEST_SUITE_P(
    Names, LongLearningSystemName,
    ::testing::Values(LongName{"full_name_of_230_bytes", long_name(230), "101", true},
                      LongName{"full_name_of_5000_bytes", long_name(5000), "101", true},
                      LongName{"participant_of_300_digits", "Jan Novák", std::string(300, '7'),
                               false}),
    [](const ::testing::TestParamInfo<LongName>& info) { return std::string(info.param.name); });

// A full disk at a student's feedback file is no problem of his row: the
// check stops there, as at any other file, before the gradebook.
TEST_F(LearningSystemRound, AFullDiskAtAStudentsFeedbackStopsTheCheck)
{
    hand_in("odevzdane", "novak", "zerizo_s.txt", right_["novak"]);
    hand_in("odevzdane", "tichy", "zerizo_s.txt", right_["tichy"]);
    const std::vector<std::string> args = {"check", "kurz", "odevzdane", "worksheet.csv"};
    const fs::path logged = root_ / "logged";
    fs::create_directories(logged);
    for (const char* part : {"kurz", "odevzdane", "worksheet.csv"})
        fs::copy(root_ / part, logged / part, fs::copy_options::recursive);
    ASSERT_EQ(test::run_with_fault(COURSE_WITH_FAULT_POINTS_PATH, logged, args, "",
                                   root_ / "logged.err", root_ / "changes.log")
                  .exit_code,
              0);
    std::uint64_t first_feedback = 0;
    for (const test::ChangeSeen& change : test::read_changes(root_ / "changes.log"))
        if (change.is("write") && change.file.find("lms/feedback/") != std::string::npos) {
            first_feedback = change.number;
            break;
        }
    ASSERT_NE(first_feedback, 0u);
    const test::RunResult stopped =
        test::run_with_fault(COURSE_WITH_FAULT_POINTS_PATH, root_.path(), args,
                             "full " + std::to_string(first_feedback), root_ / "stopped.err");
    const std::string error = read_file(root_ / "stopped.err");
    EXPECT_EQ(stopped.exit_code, 3) << error;
    // The one line of the stop, at the file of the first feedback: no
    // student's row has it.
    EXPECT_EQ(error, "course check: soubor kurz/lms/feedback/" + lms_folder(participant("novak")) +
                         "/zerizo_p.txt nelze zapsat: disk je plný\n");
    EXPECT_FALSE(fs::exists(root_ / "kurz" / "grades.csv"));
    EXPECT_FALSE(fs::exists(root_ / "kurz" / "lms" / "feedback.zip"));
}

TEST(CourseCheck, AFolderThatIsNoClassIsRefusedAndLeftAsItIs)
{
    TempDir root;
    fs::create_directories(root / "odevzdane" / "novak");
    write_file(root / "odevzdane" / "novak" / "zerizo_s.txt", "x");
    // The two folders swapped: the returned tree is no class folder.
    const test::CourseRun swapped =
        test::run_course(course_program, root.path(), {"check", "odevzdane", "kurz"});
    EXPECT_EQ(swapped.exit_code, 2);
    EXPECT_FALSE(fs::exists(root / "kurz"));
    EXPECT_FALSE(fs::exists(root / "odevzdane" / ".course.lock"));
    EXPECT_FALSE(fs::exists(root / "odevzdane" / "submissions"));
    // A mistyped class folder is not made.
    EXPECT_EQ(test::run_course(course_program, root.path(), {"check", "kurzz", "odevzdane"}).exit_code,
              2);
    EXPECT_FALSE(fs::exists(root / "kurzz"));
}


// Every file and folder that a make and a check (of a download with the
// worksheet, so that the learning system's files are written too) leave in
// the class folder is in the one table of course's own outputs; and a
// check of the class folder itself records none of them.
TEST_F(LearningSystemRound, EveryFileCourseWritesIsInTheTableOfItsOutputs)
{
    // The make again with templates that have the student page.
    const fs::path share = root_ / "share";
    fs::create_directories(share);
    for (const char* name : {"zerizo_1.txt", "zerizo_2.txt", "zerizo_3.txt", "figure.png"})
        fs::copy_file(fs::path(TEMPLATE_DIR) / name, share / name);
    write_file(share / "zerizo.html", "<!DOCTYPE html>\n<html lang=\"cs\"><p>Zadání</p></html>\n");
    ASSERT_EQ(run({"make", "roster.csv", "kurz", "--templates", share.string()}).exit_code, 0);
    hand_in("odevzdane", "novak", "zerizo_s.txt", right_["novak"]);
    hand_in("odevzdane", "mala", "prazdny.txt", "");
    ASSERT_EQ(run({"check", "kurz", "odevzdane", "worksheet.csv"}).exit_code, 0);
    const fs::path kurz = root_ / "kurz";
    // The page for the students, the learning system's worksheet and
    // feedback, and the record are there, so the walk meets them all.
    for (const char* made : {"zerizo.html", "lms/worksheet.csv", "lms/feedback.zip",
                             "submissions/record.csv", "submissions/files/000001"})
        EXPECT_TRUE(fs::exists(kurz / made)) << made;
    std::size_t walked = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kurz)) {
        const fs::path inside = entry.path().lexically_relative(kurz);
        EXPECT_TRUE(course::class_folder_output(inside.begin()->string())) << inside;
        ++walked;
    }
    EXPECT_GT(walked, 20u);
    const std::size_t rows = record_rows();
    const test::CourseRun itself = run({"check", "kurz", "kurz"});
    EXPECT_EQ(itself.exit_code, 0) << itself.error;
    EXPECT_NE(itself.output.find("Nových odevzdání: 0"), std::string::npos) << itself.output;
    EXPECT_EQ(record_rows(), rows);
    // A temporary file that a stopped write left is course's too.
    write_file(kurz / "grades.csv.tmp", right_["mala"]);
    write_file(kurz / "zerizo.html.tmp", right_["mala"]);
    EXPECT_NE(run({"check", "kurz", "kurz"}).output.find("Nových odevzdání: 0"), std::string::npos);
    EXPECT_EQ(record_rows(), rows);
}

TEST(ClassFolderOutputs, TheNamesAndTheirTemporariesAreOwnAndNothingElse)
{
    struct Case {
        std::string name;
        bool own;
    };
    const std::vector<Case> cases = {
        {"course.csv", true},      {"zerizo_z.txt", true},  {"zerizo_v.dat", true},
        {"zerizo.html", true},     {"students", true},      {"solutions", true},
        {"protocols", true},       {"grades.csv", true},    {"report.html", true},
        {"submissions", true},     {"lms", true},           {".course.lock", true},
        {"grades.csv.tmp", true},  {"zerizo.html.tmp", true}, {"odevzdane", false},
        {"zerizo_s.txt", false},   {"grades.csv.bak", false}, {"grades.tmp", false},
        {"Zerizo.html", false},    {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(course::class_folder_output(c.name), c.own) << c.name;
}

}  // namespace
}  // namespace zerizo
