// A class of more than two batches: course check keeps the added sheets
// and judges and writes the students' folders 256 students at a time
// (course/check/class_folder.cpp, course/check/student_folders.cpp). On
// either side of every boundary between batches each student's files are
// his own and whole: his protocol is what the checker makes of his sheet
// and his solution, his kept sheet the bytes he handed in, his row of the
// gradebook his own result.
#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "checker/check_texts.h"
#include "course/check/class_folder.h"
#include "course/check/class_grading.h"
#include "course/check/student_folders.h"
#include "tests/course/handed_in_class.h"

namespace zerizo {
namespace {

namespace fs = std::filesystem;

TEST(LargeClass, EveryStudentsFilesAreHisOwnOnBothSidesOfEachBatch)
{
    constexpr std::size_t students = 520;
    test::HandedInClass c;
    ASSERT_NO_FATAL_FAILURE(test::make_handed_in_class(c, students));
    // The last of a batch and the first two of the next, of both
    // boundaries, each with one result wrong.
    const std::set<std::size_t> wrong = {255, 256, 257, 511, 512, 513};
    for (const std::size_t i : wrong) {
        c.sheets[i] = test::with_first_result_wrong(c.sheets[i]);
        test::write_file(c.sheet_path(i), c.sheets[i]);
    }
    const test::InProcessRun run =
        test::run_in_process({"check", c.folder().string(), c.returned().string()});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("Nových odevzdání: 520, v záznamu celkem: 520\n"), std::string::npos)
        << run.out;
    const auto rows = test::gradebook_rows(test::read_file(c.folder() / "grades.csv"));
    EXPECT_EQ(rows.size(), students);
    for (std::size_t i = 0; i < students; ++i) {
        SCOPED_TRACE(c.ids[i]);
        const checker::CheckResult expected = checker::check_texts(c.solutions[i], c.sheets[i]);
        // The results: the pairs judged before the one of the closing marker.
        std::size_t results = 0;
        std::size_t accepted = 0;
        for (const checker::Verdict& v : expected.verdicts)
            if (!test::is_marker(v.reference_line)) {
                ++results;
                accepted += v.accepted ? 1 : 0;
            }
        EXPECT_EQ(accepted + (wrong.contains(i) ? 1 : 0), results);
        const fs::path own = c.folder() / "protocols" / c.ids[i];
        EXPECT_TRUE(test::read_file(own / "zerizo_p.txt") == expected.protocol);
        const std::string feedback = test::read_file(own / "rozbor.txt");
        EXPECT_EQ(feedback.rfind("Rozbor odevzdaného listu: Student " + std::to_string(i) + "\n", 0),
                  0u)
            << feedback.substr(0, 80);
        EXPECT_NE(feedback.find("Přijato " + std::to_string(accepted) + " z " +
                                std::to_string(results) + " "),
                  std::string::npos);
        EXPECT_NE(test::read_file(own / "index.html").find("Student " + std::to_string(i) + "<"),
                  std::string::npos);
        // Submission i + 1: the files in the returned tree's order.
        EXPECT_TRUE(test::read_file(c.kept_path(i + 1)) == c.sheets[i]);
        const auto row = rows.find(c.ids[i]);
        ASSERT_NE(row, rows.end());
        EXPECT_EQ(row->second.at("name"), "Student " + std::to_string(i));
        EXPECT_EQ(row->second.at("submission"), std::to_string(i + 1));
        EXPECT_EQ(row->second.at("accepted"), std::to_string(accepted));
        EXPECT_EQ(row->second.at("results"), std::to_string(results));
        EXPECT_EQ(row->second.at("status"), "hodnoceno");
    }
    EXPECT_FALSE(fs::exists(c.kept_path(students + 1)));

    // The students' folders judged and written one student at a time are
    // those of the batches of 256, byte for byte.
    const fs::path again = c.root / "one-at-a-time";
    fs::copy(c.folder(), again, fs::copy_options::recursive);
    fs::remove_all(again / "protocols");
    std::variant<course::ClassFolder, std::string> read = course::read_class(again, {});
    ASSERT_TRUE(std::holds_alternative<course::ClassFolder>(read)) << std::get<std::string>(read);
    const course::ClassFolder& single = std::get<course::ClassFolder>(read);
    std::variant<course::ClassRecord, course::ReadFailure> kept_rows = course::read_record_rows(single);
    ASSERT_TRUE(std::holds_alternative<course::ClassRecord>(kept_rows))
        << std::get<course::ReadFailure>(kept_rows).problem;
    course::ClassRecord& record = std::get<course::ClassRecord>(kept_rows);
    course::ensure_matched(single, record, {});
    course::GradedClass graded = course::grade_class(
        record.rows, [&single](const course::Submission& s) { return course::kept_sheet(single, s); },
        single.list, course::CountingRule::latest);
    std::vector<std::string> unwritten;
    ASSERT_EQ(course::write_student_folders(single, record, graded,
                                            course::FeedbackReader::teacher, unwritten, 1),
              std::nullopt);
    EXPECT_TRUE(unwritten.empty());
    const std::map<std::string, std::string> batched = test::files_of(c.folder() / "protocols");
    EXPECT_EQ(batched.size(), 3 * students);
    EXPECT_TRUE(test::files_of(again / "protocols") == batched);
}

}  // namespace
}  // namespace zerizo
