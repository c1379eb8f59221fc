// A whole term with the learning system: three rounds of one assignment in
// two groups, each round's download of all submissions (the folders of 4.1
// and later, then the flat ZIP), each round's fresh worksheets, the
// teacher's own grade set in the system between rounds, a student who
// leaves the course; every upload judged by the learning system's import
// rules (tests/support/learning_system_model.h).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "course/base/zip_archive.h"
#include "tests/support/class_files.h"
#include "tests/support/course_run.h"
#include "tests/support/files.h"
#include "tests/support/learning_system_model.h"

namespace zerizo {
namespace {

namespace fs = std::filesystem;
using test::LearningSystemModel;
using test::read_file;
using test::write_file;

const std::string course_program = COURSE_PATH;

const std::string roster =
    "First name,Surname,Username,Email address\r\n"
    "Jan,Novák,novak,jan.novak@example.cz\r\n"
    "Petr,Tichý,tichy,petr.tichy@example.cz\r\n"
    "Olga,Malá,mala,olga.mala@example.cz\r\n"
    "Ivo,Velký,velky,ivo.velky@example.cz\r\n"
    "Karel,Bez,bez,karel.bez@example.cz\r\n"
    "Eva,Černá,cerna,eva.cerna@example.cz\r\n";

struct Student {
    const char* id;
    const char* full_name;
    const char* number;
    const char* group;
};
const std::vector<Student> students = {
    {"novak", "Jan Novák", "101", "A"}, {"tichy", "Petr Tichý", "102", "A"},
    {"mala", "Olga Malá", "103", "A"},  {"velky", "Ivo Velký", "104", "B"},
    {"bez", "Karel Bez", "105", "B"},   {"cerna", "Eva Černá", "106", "B"}};

const Student& student(const std::string& id)
{
    for (const Student& s : students)
        if (s.id == id)
            return s;
    throw std::runtime_error("no student " + id);
}

LearningSystemModel learning_system(double maximum = 100, bool anonymous = false)
{
    std::vector<LearningSystemModel::Participant> participants;
    for (const Student& s : students)
    {
        // The e-mail of the roster: "first.last@example.cz", without diacritics.
        const std::string roster_line =
            roster.substr(roster.find(std::string(",").append(s.id).append(",")) + 1);
        const std::string email = roster_line.substr(roster_line.find(',') + 1,
                                                     roster_line.find('\r') - roster_line.find(',') - 1);
        participants.push_back({s.number, s.full_name, email, s.group, std::nullopt, "",
                                std::nullopt});
    }
    return LearningSystemModel(participants, maximum, anonymous);
}

// The entries of a ZIP file, as the learning system unpacks an upload.
std::vector<std::pair<std::string, std::string>> zip_entries(const std::string& bytes)
{
    const course::ZipReading reading = course::read_zip(bytes, course::ZipLimits{});
    std::vector<std::pair<std::string, std::string>> entries;
    for (const course::ZipEntry& e : reading.entries)
        entries.emplace_back(e.name, e.bytes);
    return entries;
}

class Term : public ::testing::Test {
protected:
    void SetUp() override
    {
        write_file(root_ / "roster.csv", roster);
        const test::CourseRun made = run({"make", "roster.csv", "kurz"});
        ASSERT_EQ(made.exit_code, 0) << made.error;
        for (const Student& s : students) {
            const std::string sheet = read_file(root_ / "kurz" / "students" / s.id / "zerizo_s.txt");
            const std::string solution =
                read_file(root_ / "kurz" / "solutions" / s.id / "zerizo_u.dat");
            right_[s.id] = test::filled(sheet, solution);
        }
    }

    test::CourseRun run(const std::vector<std::string>& args)
    {
        return test::run_course(course_program, root_.path(), args);
    }

    // The sheet of `id` with the answer of `label` replaced.
    std::string with_answer(const std::string& id, const std::string& label,
                            const std::string& field)
    {
        std::string sheet = right_[id];
        const std::size_t at = sheet.find(" " + label + "=", sheet.find("++++"));
        sheet.replace(at, sheet.find("\r\n", at) - at, " " + label + "= " + field);
        return sheet;
    }

    // The download of 4.1 and later in folders, unpacked; under anonymous
    // marking each folder is a participant's.
    void download_tree(const std::string& folder, const std::map<std::string, std::string>& sheets,
                       bool anonymous = false)
    {
        for (const auto& [id, bytes] : sheets) {
            const Student& s = student(id);
            const fs::path own = root_ / folder /
                                 ((anonymous ? std::string("Participant") : s.full_name) + "_" +
                                  s.number + "_assignsubmission_file");
            fs::create_directories(own);
            write_file(own / "zerizo_s.txt", bytes);
        }
    }

    // The flat download (no folders) as its ZIP file.
    void download_flat_zip(const std::string& name, const std::map<std::string, std::string>& sheets,
                           std::vector<course::ZipWriteEntry> entries = {})
    {
        for (const auto& [id, bytes] : sheets) {
            const Student& s = student(id);
            entries.push_back({std::string(s.full_name) + "_" + s.number +
                                   "_assignsubmission_file_zerizo_s.txt",
                               bytes, course::ZipTime{2027, 1, 4, 12, 0, 0}});
        }
        write_file(root_ / name, course::zip_bytes(entries));
    }

    // Both groups' worksheets downloaded into `folder`, under the names
    // the learning system gives them.
    std::vector<std::string> download_worksheets(LearningSystemModel& lms, const std::string& folder)
    {
        std::vector<std::string> paths;
        for (const std::string group : {"A", "B"}) {
            fs::create_directories(root_ / folder);
            const std::string path = folder + "/Grades-EM1-Zerizo-" + group + ".csv";
            write_file(root_ / path, lms.worksheet(group));
            paths.push_back(path);
        }
        return paths;
    }

    // Uploads the filled worksheets, then the feedback ZIP, as the guide
    // says; nothing may be refused or skipped: every row of the
    // participants is taken.
    void upload(LearningSystemModel& lms, std::size_t rows_expected)
    {
        int updated = 0;
        for (const std::string group : {"A", "B"}) {
            const fs::path filled =
                root_ / "kurz" / "lms" / ("worksheet-Grades-EM1-Zerizo-" + group + ".csv");
            ASSERT_TRUE(fs::exists(filled)) << filled;
            const LearningSystemModel::Upload worksheet = lms.upload_worksheet(read_file(filled));
            ASSERT_FALSE(worksheet.refused) << worksheet.why;
            EXPECT_EQ(worksheet.skipped, 0) << group;
            updated += worksheet.updated;
        }
        EXPECT_EQ(static_cast<std::size_t>(updated), rows_expected);
        lms.wait(1);
        const LearningSystemModel::Upload feedback =
            lms.upload_feedback(zip_entries(read_file(root_ / "kurz" / "lms" / "feedback.zip")));
        EXPECT_EQ(feedback.skipped, 0);
        EXPECT_GT(feedback.updated, 0);
    }

    std::map<std::string, std::map<std::string, std::string>> gradebook()
    {
        return test::gradebook_rows(read_file(root_ / "kurz" / "grades.csv"), ',');
    }

    // The grade that the gradebook's row gives, of 100.
    static double grade_of(const std::map<std::string, std::string>& row)
    {
        const double accepted = std::stod(row.at("accepted"));
        const double results = std::stod(row.at("results"));
        return std::round(accepted / results * 10000) / 100;
    }

    test::TempDir root_;
    std::map<std::string, std::string> right_;
};

TEST_F(Term, ThreeRoundsTwoGroupsAndTheTeachersOwnGrade)
{
    LearningSystemModel lms = learning_system();

    // Round 1: the download in the folders of 4.1 and later; Bez hands in
    // nothing, Tichý has two results wrong.
    std::string tichy_wrong = with_answer("tichy", "ALFA", "1");
    tichy_wrong.replace(tichy_wrong.find(" d="), 3, " d= 1e9 ");
    download_tree("kolo1", {{"novak", right_["novak"]},
                            {"tichy", tichy_wrong},
                            {"mala", right_["mala"]},
                            {"velky", right_["velky"]},
                            {"cerna", right_["cerna"]}});
    std::vector<std::string> worksheets = download_worksheets(lms, "tabulky1");
    test::CourseRun first = run({"check", "kurz", "kolo1", worksheets[0], worksheets[1]});
    ASSERT_EQ(first.exit_code, 0) << first.error;
    auto rows = gradebook();
    for (const Student& s : students)
        EXPECT_EQ(rows[s.id]["status"], s.id == std::string("bez") ? "neodevzdáno" : "hodnoceno")
            << s.id << "\n" << first.error;
    // The group is the worksheet that has the student.
    EXPECT_EQ(rows["novak"]["group"], "Grades-EM1-Zerizo-A");
    EXPECT_EQ(rows["cerna"]["group"], "Grades-EM1-Zerizo-B");
    // Each file is known as its student's by the folder it came in.
    // The record's rows behind its version line.
    const std::string record = read_file(root_ / "kurz" / "submissions" / "record.csv");
    const auto recorded = test::gradebook_rows(record.substr(record.find("\r\n") + 2), ',');
    ASSERT_EQ(recorded.size(), 5u);
    for (const auto& [number, row] : recorded)
        EXPECT_EQ(row.at("submitter_by"), "lms_folder") << number;
    EXPECT_FALSE(fs::exists(root_ / "kurz" / "lms" / "worksheet.csv"));
    // The order that the import rules take: the worksheet first. The
    // other order loses every grade (the feedback import makes each grade
    // row newer than the worksheet says).
    EXPECT_NE(first.output.find("nejdřív hodnoticí tabulku, potom ZIP"), std::string::npos)
        << first.output;
    LearningSystemModel wrong_order = lms;
    wrong_order.upload_feedback(zip_entries(read_file(root_ / "kurz" / "lms" / "feedback.zip")));
    wrong_order.wait(1);
    EXPECT_EQ(wrong_order
                  .upload_worksheet(read_file(root_ / "kurz" / "lms" /
                                              "worksheet-Grades-EM1-Zerizo-A.csv"))
                  .updated,
              0);
    upload(lms, 6);
    for (const Student& s : students)
        if (s.id != std::string("bez")) {
            ASSERT_TRUE(lms.participant(s.number).grade.has_value()) << s.id;
            EXPECT_DOUBLE_EQ(*lms.participant(s.number).grade, grade_of(rows[s.id])) << s.id;
            EXPECT_TRUE(lms.feedback_of(s.number).contains("/zerizo_p.txt")) << s.id;
        }
    EXPECT_LT(*lms.participant("102").grade, 100);

    // Between the rounds: the teacher grades Novák himself, Velký leaves.
    lms.wait(30);
    lms.teacher_sets("101", 90, "Ústní zkouška: 90 bodů");
    lms.drop("104");
    lms.wait(30);

    // Round 2: the flat download as a ZIP; Tichý has corrected his sheet,
    // and uploaded as well Novák's sheet with a wrong number under a name
    // that holds Novák's prefix: it is Tichý's, and Novák's grade stays.
    download_flat_zip("kolo2.zip",
                      {{"novak", right_["novak"]},
                       {"tichy", right_["tichy"]},
                       {"mala", right_["mala"]},
                       {"cerna", right_["cerna"]}},
                      {{"Petr Tichý_102_assignsubmission_file_Jan Novák_101_assignsubmission_file_"
                        "zerizo_s.txt",
                        with_answer("novak", "ALFA", "1"), course::ZipTime{2027, 1, 4, 12, 30, 0}}});
    worksheets = download_worksheets(lms, "tabulky2");
    const test::CourseRun second = run({"check", "kurz", "kolo2.zip", worksheets[0], worksheets[1]});
    ASSERT_EQ(second.exit_code, 0) << second.error;
    rows = gradebook();
    EXPECT_EQ(rows["tichy"]["percent"], "100.0");
    EXPECT_EQ(rows["novak"]["percent"], "100.0");
    EXPECT_NE(rows["tichy"]["problems"].find("list jiného studenta: novak"), std::string::npos)
        << rows["tichy"]["problems"];
    EXPECT_NE(rows["novak"]["learning_system"].find("známka učitele 90.00"), std::string::npos)
        << rows["novak"]["learning_system"];
    EXPECT_NE(second.output.find("Jan Novák (novak): ve výukovém systému ponechána známka učitele "
                                 "90.00 (course: 100.00) a komentář učitele"),
              std::string::npos)
        << second.output;
    EXPECT_NE(rows["velky"]["learning_system"].find("není v hodnoticí tabulce"), std::string::npos);
    const std::string feedback = read_file(root_ / "kurz" / "lms" / "feedback.zip");
    EXPECT_EQ(feedback.find("Ivo Velk"), std::string::npos);
    upload(lms, 5);
    EXPECT_EQ(*lms.participant("101").grade, 90);
    EXPECT_EQ(lms.participant("101").comment, "Ústní zkouška: 90 bodů");
    EXPECT_EQ(*lms.participant("102").grade, 100);

    // Round 3: a grading from the record alone fills the kept worksheets
    // and says they are stale; the learning system would indeed skip
    // their rows.
    lms.wait(30);
    const test::CourseRun regraded = run({"grades", "kurz"});
    ASSERT_EQ(regraded.exit_code, 0) << regraded.error;
    EXPECT_NE(regraded.output.find("je z dřívější kontroly"), std::string::npos) << regraded.output;
    LearningSystemModel stale = lms;
    EXPECT_GT(stale
                  .upload_worksheet(read_file(root_ / "kurz" / "lms" /
                                              "worksheet-Grades-EM1-Zerizo-A.csv"))
                  .skipped,
              0);
    // Fresh worksheets: nothing skipped, and the teacher's grade stands.
    worksheets = download_worksheets(lms, "tabulky3");
    const test::CourseRun third = run({"check", "kurz", worksheets[0], worksheets[1]});
    ASSERT_EQ(third.exit_code, 0) << third.error;
    EXPECT_EQ(third.output.find("je z dřívější kontroly"), std::string::npos) << third.output;
    upload(lms, 5);
    EXPECT_EQ(*lms.participant("101").grade, 90);

    // The teacher takes course's grade again, on purpose.
    worksheets = download_worksheets(lms, "tabulky4");
    ASSERT_EQ(run({"check", "kurz", worksheets[0], worksheets[1], "--overwrite-teacher-grades"})
                  .exit_code,
              0);
    upload(lms, 5);
    EXPECT_EQ(*lms.participant("101").grade, 100);
}

TEST_F(Term, AScaleIsSaidAndItsGradesLeftAlone)
{
    download_tree("kolo1", {{"novak", right_["novak"]}, {"mala", right_["mala"]}});
    // A worksheet of an assignment graded by a scale: no numeric maximum.
    std::string worksheet = learning_system().worksheet();
    for (std::size_t at = worksheet.find(",100.00,"); at != std::string::npos;
         at = worksheet.find(",100.00,"))
        worksheet.replace(at, 8, ",,");
    write_file(root_ / "tabulka.csv", worksheet);
    const test::CourseRun checked = run({"check", "kurz", "kolo1", "tabulka.csv"});
    ASSERT_EQ(checked.exit_code, 0) << checked.error;
    EXPECT_NE(checked.output.find("známka nevyplněna u 2 (Participant 101, Participant 103): "
                                  "maximální známka je prázdná: úkol se hodnotí stupnicí"),
              std::string::npos)
        << checked.output;
    EXPECT_NE(checked.output.find("typ známky Body"), std::string::npos);
    const std::string filled = read_file(root_ / "kurz" / "lms" / "worksheet.csv");
    EXPECT_NE(filled.find("\"Participant 101\",\"Jan Novák\",jan.novak@example.cz,"
                          "\"Submitted for grading\",,,"),
              std::string::npos)
        << filled;
    EXPECT_NE(read_file(root_ / "kurz" / "report.html").find("úkol se hodnotí stupnicí"),
              std::string::npos);
}

TEST_F(Term, UnderAnonymousMarkingTheGradeGoesToTheParticipantWhoHandedIn)
{
    LearningSystemModel lms = learning_system(100, true);
    // Tichý hands in his own sheet with two results wrong, Malá hands in
    // Novák's right sheet, Novák nothing.
    std::string tichy_wrong = with_answer("tichy", "ALFA", "1");
    tichy_wrong.replace(tichy_wrong.find(" d="), 3, " d= 1e9 ");
    download_tree("kolo1", {{"tichy", tichy_wrong}, {"mala", right_["novak"]}}, true);
    write_file(root_ / "tabulka.csv", lms.worksheet());
    const test::CourseRun checked = run({"check", "kurz", "kolo1", "tabulka.csv"});
    ASSERT_EQ(checked.exit_code, 0) << checked.error;
    // Whose assignment it is comes from the inputs; nobody's folder is
    // "nobody in the class".
    EXPECT_EQ(checked.error.find("nepatří nikomu"), std::string::npos) << checked.error;
    auto rows = gradebook();
    EXPECT_EQ(rows["novak"]["status"], "hodnoceno");
    EXPECT_NE(rows["novak"]["learning_system"].find("anonymní hodnocení: list odevzdal účastník 103"),
              std::string::npos)
        << rows["novak"]["learning_system"];
    EXPECT_EQ(rows["mala"]["status"], "neodevzdáno");
    // The grades and the feedback go back to the participants who handed in.
    LearningSystemModel::Upload worksheet =
        lms.upload_worksheet(read_file(root_ / "kurz" / "lms" / "worksheet.csv"));
    ASSERT_FALSE(worksheet.refused) << worksheet.why;
    EXPECT_EQ(worksheet.skipped, 0);
    const LearningSystemModel::Upload feedback =
        lms.upload_feedback(zip_entries(read_file(root_ / "kurz" / "lms" / "feedback.zip")));
    EXPECT_EQ(feedback.skipped, 0);
    EXPECT_EQ(*lms.participant("103").grade, 100);
    EXPECT_DOUBLE_EQ(*lms.participant("102").grade, grade_of(rows["tichy"]));
    EXPECT_LT(*lms.participant("102").grade, 100);
    EXPECT_FALSE(lms.participant("101").grade.has_value());
    EXPECT_TRUE(lms.feedback_of("103").contains("/zerizo_p.txt"));
    EXPECT_TRUE(lms.feedback_of("101").empty());
}

// A download that cannot be read at all fails the check and is said in
// the summary, the record and the report; what could be read is graded.
// A worksheet of a large class is a worksheet still.
TEST_F(Term, WhatCannotBeReadFailsTheCheckAndALargeWorksheetIsOne)
{
    download_tree("kolo1", {{"novak", right_["novak"]}});
    std::string cut = course::zip_bytes({{"Jan Novák_101_assignsubmission_file/zerizo_s.txt",
                                          right_["tichy"], course::ZipTime{}}});
    cut.resize(cut.size() / 2);
    write_file(root_ / "stazeno.zip", cut);
    std::string worksheet = learning_system().worksheet();
    // 20,000 more participants, as a faculty-wide assignment has.
    for (int i = 0; i < 20000; ++i)
        worksheet += "\"Participant " + std::to_string(200000 + i) + "\",\"Student " +
                     std::to_string(i) + "\",s" + std::to_string(i) +
                     "@example.cz,\"No submission\",,100.00,Yes,-,-,\n";
    ASSERT_GT(worksheet.size(), std::size_t{1} << 20);
    write_file(root_ / "tabulka.csv", worksheet);
    const test::CourseRun checked = run({"check", "kurz", "kolo1", "stazeno.zip", "tabulka.csv"});
    EXPECT_EQ(checked.exit_code, 3) << checked.output << checked.error;
    EXPECT_NE(checked.output.find("Nepřečteno: 1\n  stazeno.zip: archiv ZIP nelze přečíst"),
              std::string::npos)
        << checked.output;
    EXPECT_NE(checked.error.find("nepřečteno: stazeno.zip"), std::string::npos) << checked.error;
    EXPECT_EQ(gradebook()["novak"]["percent"], "100.0");
    EXPECT_NE(read_file(root_ / "kurz" / "report.html").find("archiv ZIP nelze přečíst"),
              std::string::npos);
    EXPECT_NE(read_file(root_ / "kurz" / "submissions" / "record.csv").find("stazeno.zip"),
              std::string::npos);
    EXPECT_TRUE(fs::exists(root_ / "kurz" / "lms" / "worksheet.csv"));
    // Checked again: nothing new, and still not read.
    const test::CourseRun again = run({"check", "kurz", "stazeno.zip"});
    EXPECT_EQ(again.exit_code, 3);
    EXPECT_NE(again.output.find("Nepřečteno: 1"), std::string::npos) << again.output;
}

// Tichý takes Novák's full name as his display name and hands in Novák's
// sheet with a wrong number. By the names alone nobody can tell the two
// folders apart: both are said, neither is taken as Novák's, and no
// feedback goes into Tichý's folder for Novák. With the worksheet, which
// ties each participant to his e-mail, the upload is Tichý's and Novák's
// grade stands.
TEST_F(Term, ADisplayNameTakenFromAClassmateDecidesNothing)
{
    const auto hand_in = [&](const std::string& folder) {
        for (const auto& [name, bytes] :
             std::vector<std::pair<std::string, std::string>>{
                 {"Jan Novák_101_assignsubmission_file", right_["novak"]},
                 {"Jan Novak_102_assignsubmission_file", with_answer("novak", "ALFA", "1")}}) {
            fs::create_directories(root_ / folder / name);
            write_file(root_ / folder / name / "zerizo_s.txt", bytes);
        }
    };
    hand_in("bez_tabulky");
    const test::CourseRun blind = run({"check", "kurz", "bez_tabulky"});
    ASSERT_EQ(blind.exit_code, 0) << blind.error;
    for (const char* participant : {"(účastník 101)", "(účastník 102)"})
        EXPECT_NE(blind.error.find(std::string(participant) +
                                   ": stejné jméno má složka jiného účastníka"),
                  std::string::npos)
            << participant << "\n" << blind.error;
    EXPECT_FALSE(fs::exists(root_ / "kurz" / "lms" / "feedback" /
                            "Jan Novak_102_assignsubmission_file_"));
    EXPECT_EQ(gradebook()["tichy"]["status"], "neodevzdáno");

    LearningSystemModel lms = learning_system();
    std::string worksheet = lms.worksheet();
    // Tichý's row as the system shows it: his display name, his e-mail.
    const std::string tichy = "\"Petr Tichý\"";
    worksheet.replace(worksheet.find(tichy), tichy.size(), "\"Jan Novak\"");
    write_file(root_ / "tabulka.csv", worksheet);
    const test::CourseRun seen = run({"check", "kurz", "tabulka.csv"});
    ASSERT_EQ(seen.exit_code, 0) << seen.error;
    EXPECT_EQ(seen.error.find("stejné jméno má složka"), std::string::npos) << seen.error;
    const auto rows = gradebook();
    EXPECT_EQ(rows.at("novak").at("percent"), "100.0") << rows.at("novak").at("problems");
    EXPECT_NE(rows.at("tichy").at("problems").find("list jiného studenta: novak"), std::string::npos)
        << rows.at("tichy").at("problems");
    EXPECT_TRUE(fs::exists(root_ / "kurz" / "lms" / "feedback" /
                           "Jan Novák_101_assignsubmission_file_" / "zerizo_p.txt"));
    EXPECT_FALSE(fs::exists(root_ / "kurz" / "lms" / "feedback" /
                            "Jan Novak_102_assignsubmission_file_" / "zerizo_p.txt"));
}

// Tichý (participant 102) sets his display name to "Jan Novak" and hands
// in Novák's sheet with wrong numbers. Whatever the record knows of the
// two participants decides: a participant tied to a student stays his,
// a name that another participant holds gives nobody, and the teacher is
// told. Each case is a term of its own, round after round.
struct TieRound {
    // Folder name -> what it holds: "right:ID", or "wrong:ID" (ALFA wrong).
    std::vector<std::pair<std::string, std::string>> folders;
    // The worksheet given with the round: none, the system's, or the one
    // where Tichý's row shows "Jan Novak" and Novák's e-mail.
    enum class Worksheet { none, plain, forged } worksheet = Worksheet::none;
};
struct TieCase {
    const char* what;
    std::vector<TieRound> rounds;
    // After the last round: id -> status, percent ("<100": judged, not all
    // right), a text of his problems.
    std::map<std::string, std::vector<std::string>> rows;
    std::vector<std::string> said;     // among the last check's problems
    std::string tichy_hears;           // in Tichý's rozbor.txt; empty: nothing checked
    // Whether Novák's feedback goes to the folder of the name Tichý took:
    // only where nothing tells them apart.
    bool impostor_fed = false;
};

const std::string novak_folder = "Jan Novák_101_assignsubmission_file";
const std::string tichy_folder = "Petr Tichý_102_assignsubmission_file";
const std::string impostor_folder = "Jan Novak_102_assignsubmission_file";
const std::string tied_said =
    "složka výukového systému „Jan Novak“ (účastník 102) má jméno studenta novak, účastník 102 "
    "je ale podle dřívějších odevzdání nebo hodnoticí tabulky tichy; soubor je jeho";
const std::string taken_said = "„Jan Novak“ (účastník 102) má jméno studenta novak, kterého "
                               "výukový systém už zná jako jiného účastníka";
const std::string tichy_hears_tied =
    "jméno ve výukovém systému patří jinému studentovi; soubor se přesto počítá vám";

const std::vector<TieCase> tie_cases = {
    {"he handed in as himself before: the file is his, another's sheet",
     {{{{novak_folder, "right:novak"}, {tichy_folder, "right:tichy"}}},
      {{{impostor_folder, "wrong:novak"}}}},
     {{"novak", {"hodnoceno", "100.0", "jeho list odevzdal(a) tichy"}},
      {"tichy", {"hodnoceno", "100.0", "list jiného studenta: novak"}}},
     {tied_said},
     ""},
    {"the victim handed in nothing ever: the file is still the impostor's",
     {{{{tichy_folder, "right:tichy"}}}, {{{impostor_folder, "wrong:novak"}}}},
     {{"novak", {"neodevzdáno", "", "jeho list odevzdal(a) tichy"}},
      {"tichy", {"hodnoceno", "100.0", tied_said}}},
     {tied_said},
     ""},
    {"a participant first seen under a name that another holds: nobody's",
     {{{{novak_folder, "right:novak"}}}, {{{impostor_folder, "wrong:novak"}}}},
     {{"novak", {"hodnoceno", "100.0", ""}}, {"tichy", {"neodevzdáno", "", ""}}},
     {std::string("nepřiřazeno: odevzdání 2 (kolo2/")
          .append(impostor_folder)
          .append("/zerizo_s.txt): složka výukového systému ")
          .append(taken_said)
          .append("; kdo soubor odevzdal, nelze říct, nepočítá se nikomu")},
     ""},
    // The first check that shows a name has nothing to tell the two apart:
    // the impostor is taken for Novák, Novák's own folder later is nobody's
    // and said, and a worksheet settles all by the e-mails.
    {"the first round cannot tell: the impostor's wrong sheet counts for the classmate",
     {{{{impostor_folder, "wrong:novak"}}}, {{{novak_folder, "right:novak"}}}},
     {{"novak", {"hodnoceno", "<100", ""}}, {"tichy", {"neodevzdáno", "", ""}}},
     {std::string("nepřiřazeno: odevzdání 2 (kolo2/")
          .append(novak_folder)
          .append("/zerizo_s.txt): složka výukového systému „Jan Novák“ (účastník 101) má "
                  "jméno studenta novak, kterého výukový systém už zná jako jiného účastníka")},
     "",
     true},
    {"the first round cannot tell; a worksheet later settles every round",
     {{{{impostor_folder, "wrong:novak"}}},
      {{{novak_folder, "right:novak"}}},
      {{}, TieRound::Worksheet::plain}},
     {{"novak", {"hodnoceno", "100.0", "jeho list odevzdal(a) tichy"}},
      {"tichy", {"nehodnoceno: list jiného studenta", "", tied_said}}},
     {tied_said},
     tichy_hears_tied},
    {"a later worksheet with a classmate's e-mail moves nothing",
     {{{{novak_folder, "right:novak"}, {tichy_folder, "right:tichy"}}, TieRound::Worksheet::plain},
      {{{impostor_folder, "wrong:novak"}}, TieRound::Worksheet::forged}},
     {{"novak", {"hodnoceno", "100.0", "jeho list odevzdal(a) tichy"}},
      {"tichy", {"hodnoceno", "100.0", "list jiného studenta: novak"}}},
     {tied_said},
     ""},
};

TEST_F(Term, AParticipantStaysTheStudentTheRecordTiedItTo)
{
    for (const TieCase& c : tie_cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(root_ / "kurz");
        ASSERT_EQ(run({"make", "roster.csv", "kurz"}).exit_code, 0);
        test::CourseRun last;
        for (std::size_t r = 0; r < c.rounds.size(); ++r) {
            const TieRound& round = c.rounds[r];
            const std::string download = "kolo" + std::to_string(r + 1);
            fs::remove_all(root_ / download);
            fs::create_directories(root_ / download);
            for (const auto& [folder, what] : round.folders) {
                const std::string id = what.substr(what.find(':') + 1);
                fs::create_directories(root_ / download / folder);
                write_file(root_ / download / folder / "zerizo_s.txt",
                           what.starts_with("right:") ? right_[id] : with_answer(id, "ALFA", "1"));
            }
            std::vector<std::string> args = {"check", "kurz", download};
            if (round.worksheet != TieRound::Worksheet::none) {
                std::string worksheet = learning_system().worksheet();
                if (round.worksheet == TieRound::Worksheet::forged) {
                    const std::string row = "\"Petr Tichý\",petr.tichy@";
                    ASSERT_NE(worksheet.find(row), std::string::npos) << worksheet;
                    worksheet.replace(worksheet.find(row), row.size(), "\"Jan Novak\",jan.novak@");
                }
                write_file(root_ / "tabulka.csv", worksheet);
                args.push_back("tabulka.csv");
            }
            last = run(args);
            ASSERT_EQ(last.exit_code, 0) << last.error;
        }
        const auto rows = gradebook();
        for (const auto& [id, expected] : c.rows) {
            EXPECT_EQ(rows.at(id).at("status"), expected[0]) << id << "\n" << last.error;
            // "<100": judged, not every result right.
            if (expected[1] == "<100") {
                EXPECT_NE(rows.at(id).at("percent"), "100.0") << id;
                EXPECT_NE(rows.at(id).at("percent"), "") << id;
            } else {
                EXPECT_EQ(rows.at(id).at("percent"), expected[1]) << id;
            }
            EXPECT_NE(rows.at(id).at("problems").find(expected[2]), std::string::npos)
                << id << ": " << rows.at(id).at("problems");
        }
        for (const std::string& said : c.said)
            EXPECT_NE(last.error.find(said), std::string::npos) << said << "\n" << last.error;
        // No feedback goes to the folder of the name he took, unless that
        // is all the record knows of Novák.
        EXPECT_EQ(fs::exists(root_ / "kurz" / "lms" / "feedback" / (impostor_folder + "_")),
                  c.impostor_fed);
        if (!c.tichy_hears.empty()) {

            const std::string rozbor = read_file(root_ / "kurz" / "lms" / "feedback" /
                                                 (tichy_folder + "_") / "rozbor.txt");
            EXPECT_NE(rozbor.find(c.tichy_hears), std::string::npos) << rozbor;
            EXPECT_EQ(rozbor.find("Nov"), std::string::npos) << rozbor;
            EXPECT_EQ(rozbor.find("novak"), std::string::npos) << rozbor;
        }
    }
}

}  // namespace
}  // namespace zerizo
