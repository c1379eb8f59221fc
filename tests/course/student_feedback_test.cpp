// `course check --student-feedback`: the rozbor.txt of the class folder as
// the students get it, without a value of the solution; until then, and
// after --teacher-feedback, the teacher's, with them. The class keeps the
// form once chosen. A check with the other form writes the files anew even
// when nothing new was handed in.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "checker/line_value.h"
#include "course/sheet/feedback.h"
#include "course/cli/run_course.h"
#include "tests/support/class_files.h"
#include "tests/support/files.h"

namespace zerizo::course {
namespace {

namespace fs = std::filesystem;

int run(const std::vector<std::string>& args, std::string& said)
{
    std::ostringstream out;
    std::ostringstream err;
    const int code = run_course(args, "course", out, err);
    said = out.str() + err.str();
    return code;
}

TEST(StudentFeedback, TheSwitchLeavesTheSolutionOutOfTheClassFoldersFeedback)
{
    const test::TempDir root;
    const fs::path kurz = root.path() / "kurz";
    test::write_file(root.path() / "roster.csv", "Jméno;Login;Heslo\r\nJan Novák;novak;NOVAK\r\n");
    std::string said;
    ASSERT_EQ(run({"make", (root.path() / "roster.csv").string(), kurz.string()}, said), 0)
        << said;
    const std::string solution = test::read_file(kurz / "solutions" / "novak" / "zerizo_u.dat");
    std::string sheet =
        test::filled(test::read_file(kurz / "students" / "novak" / "zerizo_s.txt"), solution);
    // ALFA wrong, and every later step computed right from the solution.
    const std::size_t alfa = sheet.find(" ALFA=", sheet.find("++++"));
    ASSERT_NE(alfa, std::string::npos);
    const std::size_t end = sheet.find("\r\n", alfa);
    const std::string solution_line = sheet.substr(alfa, end - alfa);
    sheet.replace(alfa, end - alfa, " ALFA= 1.0 1/m");
    test::write_file(root.path() / "novak.txt", sheet);
    const std::string returned = (root.path() / "novak.txt").string();
    const fs::path feedback = kurz / "protocols" / "novak" / "rozbor.txt";
    const std::string alfa_value = value_text(checker::value_of_line(solution_line).to_double());

    ASSERT_EQ(run({"check", kurz.string(), returned}, said), 0) << said;
    const std::string teacher = test::read_file(feedback);
    EXPECT_NE(teacher.find(", řešení " + alfa_value), std::string::npos) << teacher;

    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(run({"check", kurz.string(), returned, "--student-feedback"}, said), 0) << said;
        const std::string student = test::read_file(feedback);
        EXPECT_NE(student.find("█ chybně    ALFA"), std::string::npos) << student;
        EXPECT_EQ(student.find(", řešení "), std::string::npos) << student;
        EXPECT_EQ(student.find(alfa_value), std::string::npos) << student;
        EXPECT_EQ(student.find("odchylka"), std::string::npos) << student;
    }
    // The class keeps the students' form: a plain check and grades write it
    // again; the switch of the teacher's form brings that back, and says so.
    ASSERT_EQ(run({"check", kurz.string(), returned}, said), 0) << said;
    EXPECT_EQ(test::read_file(feedback).find(", řešení "), std::string::npos);
    ASSERT_EQ(run({"grades", kurz.string()}, said), 0) << said;
    EXPECT_EQ(test::read_file(feedback).find(", řešení "), std::string::npos);
    ASSERT_EQ(run({"check", kurz.string(), returned, "--teacher-feedback"}, said), 0) << said;
    EXPECT_EQ(test::read_file(feedback), teacher);
    EXPECT_NE(said.find("Rozbor v protocols/: pro studenty (bez hodnot řešení) → pro učitele "
                        "(s hodnotami řešení)"),
              std::string::npos)
        << said;
}

}  // namespace
}  // namespace zerizo::course
