// course check killed at moments spread over its run (kill -9: no
// cleanup at all), then run again: the class folder must hold what one
// uninterrupted check leaves, byte for byte, and no temporary file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/course_run.h"
#include "tests/support/files.h"

extern char** environ;

namespace zerizo {
namespace {

namespace fs = std::filesystem;
using test::read_file;
using test::TempDir;
using test::write_file;

const std::string course_program = COURSE_PATH;

// Every file of a folder by its relative path, with its bytes; the lock
// file, whose bytes say nothing, only by its name.
std::map<std::string, std::string> files_of(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file())
            files[e.path().lexically_relative(folder).string()] =
                e.path().filename() == ".course.lock" ? "" : read_file(e.path());
    return files;
}

// Starts `course check kurz vraceno` in `dir` and kills it after `delay`;
// gives whether it had ended by itself before.
bool killed_check(const fs::path& dir, std::chrono::microseconds delay)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv = {const_cast<char*>(course_program.c_str()),
                               const_cast<char*>("check"), const_cast<char*>("kurz"),
                               const_cast<char*>("vraceno"), nullptr};
    pid_t pid = 0;
    const int started =
        posix_spawn(&pid, course_program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
        throw std::runtime_error("course could not be started");
    std::this_thread::sleep_for(delay);
    int status = 0;
    const bool ended = ::waitpid(pid, &status, WNOHANG) == pid;
    if (!ended) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
    return ended;
}

TEST(CourseCheckKilled, TheNextCheckLeavesWhatAnUninterruptedOneLeaves)
{
    TempDir root;
    std::string roster = "id,name\r\n";
    for (int i = 0; i < 300; ++i) {
        roster.append("s").append(std::to_string(1000 + i)).append(",Student ");
        roster.append(std::to_string(i)).append("\r\n");
    }
    write_file(root / "roster.csv", roster);
    ASSERT_EQ(test::run_course(course_program, root.path(),
                               {"make", "roster.csv", "kurz", "--accept-proposals"})
                  .exit_code,
              0);
    for (int i = 0; i < 300; ++i) {
        const std::string id = std::string(1, 's').append(std::to_string(1000 + i));
        if (i % 50 == 7)
            continue;  // not handed in
        fs::create_directories(root / "vraceno" / id);
        const std::string sheet = read_file(root / "kurz" / "students" / id / "zerizo_s.txt");
        write_file(root / "vraceno" / id / "zerizo_s.txt",
                   i % 3 == 0 ? sheet
                              : test::filled(sheet, read_file(root / "kurz" / "solutions" / id /
                                                              "zerizo_u.dat")));
    }
    write_file(root / "vraceno" / "s1001" / "zadani.docx", "not a sheet");

    // The uninterrupted check, in a copy of its own, timed.
    const fs::path reference = root / "reference";
    fs::create_directories(reference);
    fs::copy(root / "kurz", reference / "kurz", fs::copy_options::recursive);
    fs::create_directory_symlink(root / "vraceno", reference / "vraceno");
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(test::run_course(course_program, reference, {"check", "kurz", "vraceno"}).exit_code, 0);
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - start);
    const std::map<std::string, std::string> whole = files_of(reference / "kurz");
    ASSERT_GT(whole.count("grades.csv"), 0u);

    // Killed at moments spread over that time, then checked again: ten runs
    // cut short. A run that ends before its moment (a machine busier at
    // the reference run) makes the next moments earlier.
    int kills = 0;
    auto span = took;
    for (int k = 0; k < 40 && kills < 10; ++k) {
        const fs::path trial = root / std::string("trial").append(std::to_string(k));
        fs::create_directories(trial);
        fs::copy(root / "kurz", trial / "kurz", fs::copy_options::recursive);
        fs::create_directory_symlink(root / "vraceno", trial / "vraceno");
        if (killed_check(trial, span * (2 * (k % 10) + 1) / 20)) {
            span = span * 3 / 5;
        } else {
            ++kills;
        }
        ASSERT_EQ(test::run_course(course_program, trial, {"check", "kurz", "vraceno"}).exit_code, 0)
            << k;
        const std::map<std::string, std::string> after = files_of(trial / "kurz");
        for (const auto& [name, bytes] : after)
            EXPECT_FALSE(name.ends_with(".tmp")) << k << ": " << name;
        EXPECT_EQ(after.size(), whole.size()) << k;
        for (const auto& [name, bytes] : whole) {
            const auto there = after.find(name);
            ASSERT_NE(there, after.end()) << k << ": " << name;
            EXPECT_TRUE(there->second == bytes) << k << ": " << name;
        }
        fs::remove_all(trial);
    }
    EXPECT_EQ(kills, 10) << "runs must be cut short to test anything";
}

}  // namespace
}  // namespace zerizo
