// Many runs at once that share prefix 3, as a lab of students does: each
// collection must end up holding every run's block once, whole, in the
// order in which the runs took their turns.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "generator/generator.h"
#include "tests/support/files.h"
#include "tests/support/held_lock.h"
#include "tests/support/process.h"
#include "tests/support/program_files.h"

namespace zerizo {
namespace {

namespace fs = std::filesystem;

const std::string generator_program = GENERATOR_PATH;
const fs::path template_dir = TEMPLATE_DIR;

// The block that a run of `key_word` adds to each collection.
struct Blocks {
    std::string sheet;     // to zerizo_z.txt
    std::string solution;  // to zerizo_v.dat
};

Blocks blocks_of(const std::string& key_word)
{
    Assignment a;
    EXPECT_EQ(make_assignment(*key_word_value(key_word), a), std::nullopt) << key_word;
    const fs::path template_path =
        template_dir / std::string(file_name::templates[variant_number(a.variant) - 1]);
    return {text_report_bytes(a, test::read_file(template_path)),
            data_file_bytes(a, OpenMode::append_or_create)};
}

// Takes the collection apart into the expected blocks, each used once, in
// whatever order they stand. Gives the number of blocks found whole; the
// first byte that no unused block explains ends the search.
std::size_t whole_blocks(const std::string& collection, std::vector<std::string> expected)
{
    std::size_t at = 0;
    std::size_t found = 0;
    while (at < collection.size()) {
        bool matched = false;
        for (std::string& block : expected) {
            if (!block.empty() && collection.compare(at, block.size(), block) == 0) {
                at += block.size();
                block.clear();
                ++found;
                matched = true;
                break;
            }
        }
        if (!matched)
            return found;
    }
    return found;
}

TEST(SharedCollections, HundredRunsAtOnceLeaveEveryBlockWhole)
{
    constexpr int runs = 100;
    test::TempDir root;
    const fs::path shared = root / "p3";
    fs::create_directory(shared);
    std::vector<std::string> key_words;
    std::vector<std::string> sheets;
    std::vector<std::string> solutions;
    for (int i = 0; i < runs; ++i) {
        key_words.push_back("STUDENT" + std::to_string(i));
        const Blocks b = blocks_of(key_words.back());
        sheets.push_back(b.sheet);
        solutions.push_back(b.solution);
        const fs::path own = root / ("run" + std::to_string(i));
        fs::create_directory(own);
        test::copy_templates(template_dir, own);
    }

    std::vector<std::unique_ptr<test::RunningProgram>> running;
    for (int i = 0; i < runs; ++i) {
        const std::string own = (root / ("run" + std::to_string(i))).string() + "/";
        test::RunOptions options;
        running.push_back(std::make_unique<test::RunningProgram>(
            generator_program,
            std::vector<std::string>{key_words[static_cast<std::size_t>(i)], own,
                                     shared.string() + "/", own},
            options));
    }
    for (auto& program : running) {
        program->close_input();
        const test::RunResult result = program->finish();
        EXPECT_EQ(result.exit_code, 0) << result.output;
    }

    const std::string sheet_log = test::read_file(shared / std::string(file_name::sheet_log));
    const std::string solution_log =
        test::read_file(shared / std::string(file_name::solution_log));
    std::size_t sheet_bytes = 0;
    std::size_t solution_bytes = 0;
    for (int i = 0; i < runs; ++i) {
        sheet_bytes += sheets[static_cast<std::size_t>(i)].size();
        solution_bytes += solutions[static_cast<std::size_t>(i)].size();
    }
    EXPECT_EQ(sheet_log.size(), sheet_bytes);
    EXPECT_EQ(whole_blocks(sheet_log, sheets), static_cast<std::size_t>(runs));
    EXPECT_EQ(solution_log.size(), solution_bytes);
    EXPECT_EQ(whole_blocks(solution_log, solutions), static_cast<std::size_t>(runs));
}

TEST(SharedCollections, ARunWaitsWhileTheCollectionIsLocked)
{
    test::TempDir dir;
    test::copy_templates(template_dir, dir.path());
    const std::string earlier = "the block of an earlier run\r\n";
    test::write_file(dir / std::string(file_name::sheet_log), earlier);

    // The test holds, by its own means, the lock that a run takes for its
    // block: a write lock of fcntl on the whole file.
    test::HeldLock holder(dir / std::string(file_name::sheet_log));

    test::RunOptions options;
    options.directory = dir.path().string();
    test::RunningProgram run(generator_program, {"ABC"}, options);
    run.close_input();
    ASSERT_TRUE(holder.wait_for_waiter([&] { return run.has_ended(); }))
        << "the run waits for the lock";
    EXPECT_EQ(holder.bytes(), earlier);
    // The sheet before the collection is written already; the files after
    // it are not.
    EXPECT_TRUE(test::present(dir / std::string(file_name::sheet)));
    EXPECT_FALSE(test::present(dir / std::string(file_name::sheet_copy)));

    ASSERT_TRUE(holder.release());
    const test::RunResult result = run.finish();
    EXPECT_EQ(result.exit_code, 0) << result.output;
    EXPECT_EQ(test::read_file(dir / std::string(file_name::sheet_log)),
              earlier + blocks_of("ABC").sheet);
    EXPECT_TRUE(test::present(dir / std::string(file_name::solution_copy)));
}

}  // namespace
}  // namespace zerizo
