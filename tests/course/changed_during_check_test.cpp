// A returned file that changes, or goes, while course check runs, between
// being looked at and being kept, is that row's problem: the check records,
// keeps, grades and writes everything else as a check that never found the
// file does, says the file among what it did not read and ends with 3; the
// next check records it as it is then.
//
// The change is made by this program's own fault points
// (common/platform.h): at the change of a file that the check makes after
// it looked at every file and before it read the file again, never by
// waiting for a time.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "common/platform.h"
#include "tests/course/handed_in_class.h"

namespace zerizo {
namespace {

// What the test does at one change of a file that a check makes: set
// before a check, it acts once, at the change it waits for (it gives true
// then), and is gone.
std::mutex hook_mutex;
std::function<bool(const platform::FileChange&)> hook;

void set_hook(std::function<bool(const platform::FileChange&)> act)
{
    const std::lock_guard<std::mutex> held(hook_mutex);
    hook = std::move(act);
}

bool hook_waits()
{
    const std::lock_guard<std::mutex> held(hook_mutex);
    return static_cast<bool>(hook);
}

}  // namespace

namespace platform {

// Every change of a file goes on; the hook of the test sees it first.
int fault_point(const FileChange& change)
{
    const std::lock_guard<std::mutex> held(hook_mutex);
    if (hook && hook(change))
        hook = nullptr;
    return 0;
}

}  // namespace platform

namespace {

namespace fs = std::filesystem;

std::string said_unread(const fs::path& file)
{
    return file.string() +
           ": soubor se během kontroly změnil nebo zmizel; při příští kontrole se přečte znovu";
}

// A class of 260: the check keeps the sheets of the first 256 before it
// reads those of the others again. Of the second batch, one student's
// file gets other bytes and another's goes at the first sheet kept.
TEST(ChangedDuringCheck, IsThatRowsProblemAndTheNextCheckRecordsIt)
{
    constexpr std::size_t students = 260;
    constexpr std::size_t changed = 257;
    constexpr std::size_t gone = 258;
    test::HandedInClass c;
    ASSERT_NO_FATAL_FAILURE(test::make_handed_in_class(c, students));
    const fs::path fresh = c.root / "kurz-fresh";
    fs::copy(c.folder(), fresh, fs::copy_options::recursive);
    const std::vector<std::string> check = {"check", c.folder().string(), c.returned().string()};

    // The check that never finds the two files.
    const fs::path aside = c.root / "aside";
    fs::create_directories(aside);
    for (const std::size_t i : {changed, gone})
        fs::rename(c.returned() / c.ids[i], aside / c.ids[i]);
    const test::InProcessRun without = test::run_in_process(check);
    ASSERT_EQ(without.code, 0) << without.err;
    const std::map<std::string, std::string> written = test::files_of(c.folder());
    fs::remove_all(c.folder());
    fs::copy(fresh, c.folder(), fs::copy_options::recursive);
    for (const std::size_t i : {changed, gone})
        fs::rename(aside / c.ids[i], c.returned() / c.ids[i]);

    const std::string changed_bytes = test::with_first_result_wrong(c.sheets[changed]);
    const std::string first_kept = c.kept_path(1).string();
    set_hook([&](const platform::FileChange& change) {
        if (change.kind != platform::Change::rename || change.path != first_kept)
            return false;
        test::write_file(c.sheet_path(changed), changed_bytes);
        fs::remove(c.sheet_path(gone));
        return true;
    });
    const test::InProcessRun run = test::run_in_process(check);
    ASSERT_FALSE(hook_waits()) << "the check kept no sheet";
    EXPECT_EQ(run.code, 3) << run.err;
    EXPECT_EQ(run.out, without.out + "Nepřečteno: 2\n  " + said_unread(c.sheet_path(changed)) +
                           "\n  " + said_unread(c.sheet_path(gone)) + "\n");
    EXPECT_EQ(run.err, without.err + "course check: nepřečteno: " +
                           said_unread(c.sheet_path(changed)) + "\ncourse check: nepřečteno: " +
                           said_unread(c.sheet_path(gone)) + "\n");
    const std::map<std::string, std::string> after = test::files_of(c.folder());
    EXPECT_EQ(after.size(), written.size());
    for (const auto& [name, bytes] : written) {
        const auto there = after.find(name);
        ASSERT_NE(there, after.end()) << name;
        EXPECT_TRUE(there->second == bytes) << name;
    }

    // Both files as they are now: recorded after the others, and graded.
    test::write_file(c.sheet_path(gone), c.sheets[gone]);
    const test::InProcessRun next = test::run_in_process(check);
    ASSERT_EQ(next.code, 0) << next.err;
    EXPECT_NE(next.out.find("Nových odevzdání: 2, v záznamu celkem: 260\n"), std::string::npos)
        << next.out;
    EXPECT_EQ(next.out.find("Nepřečteno"), std::string::npos) << next.out;
    const auto rows = test::gradebook_rows(test::read_file(c.folder() / "grades.csv"));
    const std::string& changed_row = rows.at(c.ids[changed]).at("submission");
    const std::string& gone_row = rows.at(c.ids[gone]).at("submission");
    EXPECT_EQ(changed_row, "259");
    EXPECT_EQ(gone_row, "260");
    EXPECT_TRUE(test::read_file(c.kept_path(259)) == changed_bytes);
    EXPECT_TRUE(test::read_file(c.kept_path(260)) == c.sheets[gone]);
    const auto& results = rows.at(c.ids[changed]).at("results");
    EXPECT_EQ(rows.at(c.ids[changed]).at("accepted"), std::to_string(std::stoul(results) - 1));
    EXPECT_EQ(rows.at(c.ids[gone]).at("accepted"), rows.at(c.ids[gone]).at("results"));
    // The sheets kept before stay as they were.
    for (const auto& [name, bytes] : written) {
        if (name.starts_with("submissions/files/")) {
            EXPECT_TRUE(test::read_file(c.folder() / name) == bytes) << name;
        }
    }
}

}  // namespace
}  // namespace zerizo
