// The teacher's decisions on a class, as the built course program keeps
// them: the rule of the sheet that counts, chosen once and taken by every
// later command until another switch; the choice between two sheets of one
// check (course choose); and an accepted sheet that would displace the one
// that counts (course accept --replace).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/course_run.h"
#include "tests/support/files.h"

namespace zerizo {
namespace {

namespace fs = std::filesystem;
using test::read_file;
using test::TempDir;
using test::write_file;

const std::string course_program = COURSE_PATH;

class ClassDecisions : public ::testing::Test {
protected:
    void SetUp() override
    {
        write_file(root_ / "roster.csv",
                   "id,name,key\nsarka,Šárka Malá,SARKA\ncermak,Jan Čermák,CERMAK\n"
                   "benes,Petr Beneš,BENES\n");
        const test::CourseRun made = run({"make", "roster.csv", "kurz", "--accept-proposals"});
        ASSERT_EQ(made.exit_code, 0) << made.error;
        for (const char* id : {"sarka", "cermak", "benes"}) {
            const std::string sheet = read_file(root_ / "kurz" / "students" / id / "zerizo_s.txt");
            right_[id] =
                test::filled(sheet, read_file(root_ / "kurz" / "solutions" / id / "zerizo_u.dat"));
            // ALFA wrong, every other result right.
            std::string wrong = right_[id];
            const std::size_t at = wrong.find(" ALFA=", wrong.find("++++"));
            wrong.replace(at, wrong.find("\r\n", at) - at, " ALFA= 1.0 1/m");
            wrong_[id] = wrong;
        }
    }

    test::CourseRun run(const std::vector<std::string>& args)
    {
        return test::run_course(course_program, root_.path(), args);
    }

    // A file handed in by `id` (a folder named by him) in the tree `tree`,
    // with its time `hours` hours after the first.
    void hand_in(const std::string& tree, const std::string& id, const std::string& name,
                 const std::string& bytes, int hours)
    {
        const fs::path path = root_ / tree / id / name;
        fs::create_directories(path.parent_path());
        write_file(path, bytes);
        fs::last_write_time(path, first_ + std::chrono::hours(hours));
    }

    std::map<std::string, std::string> row(const std::string& id)
    {
        return test::gradebook_rows(read_file(root_ / "kurz" / "grades.csv"))[id];
    }

    std::string gradebook() { return read_file(root_ / "kurz" / "grades.csv"); }
    std::string record() { return read_file(root_ / "kurz" / "submissions" / "record.csv"); }

    // The number of the recorded submission found at `found`.
    std::string number_of(const std::string& found)
    {
        const std::string rows = record();
        const std::size_t at = rows.find("," + found + ",");
        EXPECT_NE(at, std::string::npos) << found << "\n" << rows;
        const std::size_t line = rows.rfind('\n', at) + 1;
        return rows.substr(line, rows.find(',', line) - line);
    }

    TempDir root_;
    const fs::file_time_type first_ =
        fs::file_time_type::clock::now() - std::chrono::hours(24 * 30);
    std::map<std::string, std::string> right_, wrong_;
};

TEST_F(ClassDecisions, TheRuleIsKeptUntilASwitchChangesItAndTheChangeIsSaid)
{
    hand_in("r1", "sarka", "zerizo_s.txt", right_["sarka"], 0);
    ASSERT_EQ(run({"check", "kurz", "r1"}).exit_code, 0);
    hand_in("r2", "sarka", "zerizo_s.txt", wrong_["sarka"], 1);
    const test::CourseRun latest = run({"check", "kurz", "r2"});
    ASSERT_EQ(latest.exit_code, 0) << latest.error;
    const std::string lower = row("sarka")["percent"];
    EXPECT_NE(lower, "100.0");
    EXPECT_EQ(latest.output.find("Započítává se:"), std::string::npos) << latest.output;
    EXPECT_FALSE(fs::exists(root_ / "kurz" / "submissions" / "grading.txt"));

    const test::CourseRun best = run({"grades", "kurz", "--best"});
    ASSERT_EQ(best.exit_code, 0) << best.error;
    EXPECT_NE(best.output.find("Započítává se: poslední odevzdání → nejlepší odevzdání\n"),
              std::string::npos)
        << best.output;
    EXPECT_EQ(row("sarka")["percent"], "100.0");
    EXPECT_EQ(read_file(root_ / "kurz" / "submissions" / "grading.txt"),
              "rule best\nfeedback teacher\n");

    // Every later command without a switch grades by the kept rule, and
    // says no change: a check with nothing new, one with something new,
    // grades, accept.
    const test::CourseRun same = run({"check", "kurz", "r2"});
    EXPECT_EQ(row("sarka")["percent"], "100.0") << same.output;
    // Kept apart from the stamp, which a grading stopped on its way leaves
    // behind removed.
    ASSERT_TRUE(fs::remove(root_ / "kurz" / "submissions" / "graded.stamp"));
    ASSERT_EQ(run({"check", "kurz", "r2"}).exit_code, 0);
    EXPECT_EQ(row("sarka")["percent"], "100.0");
    hand_in("r3", "cermak", "zerizo_s.txt", right_["cermak"], 2);
    hand_in("r3", "benes", "zerizo_s.txt", right_["sarka"], 2);
    const test::CourseRun more = run({"check", "kurz", "r3"});
    ASSERT_EQ(more.exit_code, 0) << more.error;
    EXPECT_EQ(row("sarka")["percent"], "100.0");
    ASSERT_EQ(run({"grades", "kurz"}).exit_code, 0);
    EXPECT_EQ(row("sarka")["percent"], "100.0");
    // Beneš's upload of Šárka's right sheet, accepted: as good as her best,
    // and later, so it counts; nothing of hers is lost.
    const test::CourseRun accepted =
        run({"accept", "kurz", number_of("r3/benes/zerizo_s.txt"), "--replace"});
    ASSERT_EQ(accepted.exit_code, 0) << accepted.error;
    EXPECT_EQ(row("sarka")["percent"], "100.0");
    for (const test::CourseRun* r : {&same, &more, &accepted})
        EXPECT_EQ(r->output.find("Započítává se:"), std::string::npos) << r->output;

    // Back to the latest: the explicit switch, said.
    const test::CourseRun back = run({"check", "kurz", "r3", "--latest"});
    ASSERT_EQ(back.exit_code, 0) << back.error;
    EXPECT_NE(back.output.find("Započítává se: nejlepší odevzdání → poslední odevzdání\n"),
              std::string::npos)
        << back.output;
    EXPECT_EQ(read_file(root_ / "kurz" / "submissions" / "grading.txt"),
              "rule latest\nfeedback teacher\n");
    // The latest of hers is Beneš's accepted upload (hour 2), right.
    EXPECT_EQ(row("sarka")["submission"], number_of("r3/benes/zerizo_s.txt"));
    EXPECT_EQ(run({"grades", "kurz", "--latest"}).output.find("Započítává se:"),
              std::string::npos);
}

TEST_F(ClassDecisions, TheTeacherChoosesOneOfTwoSheetsOfACheck)
{
    hand_in("r", "sarka", "a.txt", right_["sarka"], 0);
    hand_in("r", "sarka", "b.txt", wrong_["sarka"], 1);
    hand_in("r", "cermak", "zerizo_s.txt", right_["cermak"], 0);
    hand_in("r", "benes", "zerizo_s.txt", right_["sarka"] + "\r\n", 0);
    const test::CourseRun checked = run({"check", "kurz", "r"});
    ASSERT_EQ(checked.exit_code, 0) << checked.error;
    EXPECT_EQ(row("sarka")["status"], "nehodnoceno: dva listy");
    EXPECT_NE(row("sarka")["problems"].find(
                  "nehodnotí se, dokud jeden nevybere učitel (course choose)"),
              std::string::npos)
        << row("sarka")["problems"];
    const std::string a = number_of("r/sarka/a.txt");
    const std::string b = number_of("r/sarka/b.txt");

    // Nothing to choose: a number the record has not, a student's only
    // sheet, a classmate's upload. Nothing is written.
    const std::string before = gradebook();
    const std::string recorded = record();
    const struct {
        std::string number;
        const char* said;
    } refused[] = {
        {"99", "course choose: odevzdání číslo 99 v záznamu není (záznam jich má 4)"},
        {number_of("r/cermak/zerizo_s.txt"), "(dva listy); není co vybrat"},
        {number_of("r/benes/zerizo_s.txt"), "není list, který by student odevzdal za sebe"},
    };
    for (const auto& c : refused) {
        const test::CourseRun r = run({"choose", "kurz", c.number});
        EXPECT_EQ(r.exit_code, 2) << c.number;
        EXPECT_NE(r.error.find(c.said), std::string::npos) << r.error;
    }
    EXPECT_EQ(gradebook(), before);
    EXPECT_EQ(record(), recorded);

    // The earlier of the two, the right one, chosen: it counts, the other
    // is said as not chosen, and every later grading keeps it.
    const test::CourseRun chosen = run({"choose", "kurz", a});
    ASSERT_EQ(chosen.exit_code, 0) << chosen.error;
    EXPECT_NE(chosen.output.find("Odevzdání " + a + " (r/sarka/a.txt) platí pro studenta sarka; "
                                 "neplatí odevzdání " + b + " (r/sarka/b.txt)"),
              std::string::npos)
        << chosen.output;
    const auto counts_a = [&](const char* after) {
        EXPECT_EQ(row("sarka")["status"], "hodnoceno") << after;
        EXPECT_EQ(row("sarka")["submission"], a) << after;
        EXPECT_EQ(row("sarka")["percent"], "100.0") << after;
    };
    counts_a("choose");
    EXPECT_NE(row("sarka")["problems"].find("platí odevzdání " + a + ", které vybral učitel"),
              std::string::npos)
        << row("sarka")["problems"];
    ASSERT_EQ(run({"check", "kurz", "r"}).exit_code, 0);
    counts_a("check");
    ASSERT_EQ(run({"grades", "kurz"}).exit_code, 0);
    counts_a("grades");
    // The other one chosen instead: one choice at a time.
    ASSERT_EQ(run({"choose", "kurz", b}).exit_code, 0);
    EXPECT_EQ(row("sarka")["submission"], b);
    EXPECT_NE(row("sarka")["percent"], "100.0");
    // A new sheet of a later check counts by the rule again.
    hand_in("r2", "sarka", "zerizo_s.txt", right_["sarka"] + "\r\n\r\n", 2);
    ASSERT_EQ(run({"check", "kurz", "r2"}).exit_code, 0);
    EXPECT_EQ(row("sarka")["submission"], number_of("r2/sarka/zerizo_s.txt"));
    EXPECT_EQ(run({"choose", "kurz", a}).exit_code, 2);
}

TEST_F(ClassDecisions, AcceptSaysWhomItDisplaces)
{
    // Čermák's own sheet, right; later Beneš hands in Čermák's sheet with a
    // wrong result.
    hand_in("r1", "cermak", "zerizo_s.txt", right_["cermak"], 0);
    ASSERT_EQ(run({"check", "kurz", "r1"}).exit_code, 0);
    hand_in("r2", "benes", "zerizo_s.txt", wrong_["cermak"], 1);
    // Šárka's sheet handed in by Beneš, and nothing of hers.
    hand_in("r2", "benes", "sarka.txt", right_["sarka"], 1);
    ASSERT_EQ(run({"check", "kurz", "r2"}).exit_code, 0);
    const std::string own = number_of("r1/cermak/zerizo_s.txt");
    const std::string upload = number_of("r2/benes/zerizo_s.txt");
    EXPECT_EQ(row("cermak")["submission"], own);

    const std::string before = gradebook();
    const std::string recorded = record();
    const test::CourseRun refused = run({"accept", "kurz", upload});
    EXPECT_EQ(refused.exit_code, 2);
    EXPECT_NE(refused.error.find("course accept: studentovi cermak se nyní počítá odevzdání " +
                                 own + " (r1/cermak/zerizo_s.txt); odevzdání " + upload +
                                 " (r2/benes/zerizo_s.txt) by je nahradilo; potvrďte to "
                                 "přepínačem --replace"),
              std::string::npos)
        << refused.error;
    EXPECT_EQ(gradebook(), before);
    EXPECT_EQ(record(), recorded);

    const test::CourseRun replaced = run({"accept", "kurz", upload, "--replace"});
    ASSERT_EQ(replaced.exit_code, 0) << replaced.error;
    EXPECT_NE(replaced.output.find("Nahrazeno: studentovi cermak už neplatí odevzdání " + own +
                                   " (r1/cermak/zerizo_s.txt)\n"),
              std::string::npos)
        << replaced.output;
    EXPECT_EQ(row("cermak")["submission"], upload);
    EXPECT_NE(row("cermak")["percent"], "100.0");

    // Nothing displaced: accepted without the switch, as before.
    const test::CourseRun plain = run({"accept", "kurz", number_of("r2/benes/sarka.txt")});
    ASSERT_EQ(plain.exit_code, 0) << plain.error;
    EXPECT_NE(plain.output.find("se počítá studentovi sarka\n"), std::string::npos)
        << plain.output;
    EXPECT_EQ(plain.output.find("Nahrazeno"), std::string::npos) << plain.output;
    EXPECT_EQ(row("sarka")["percent"], "100.0");
    EXPECT_EQ(row("cermak")["submission"], upload);
}

}  // namespace
}  // namespace zerizo
