// course make stopped while it adds students to a class: killed (kill -9,
// no cleanup at all) at each change of a file, inside each write and from
// outside at changes of its run, or stopped by a full disk at each of its writes, then
// made again. The class folder must then hold what one uninterrupted make
// leaves, byte for byte; with a lab's generator run in between, the lab's
// blocks whole and the class's exactly once each.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "fault_injection.h"
#include "generator/generator.h"
#include "tests/support/ci.h"
#include "tests/support/course_run.h"
#include "tests/support/crlf.h"
#include "tests/support/fault_points.h"
#include "tests/support/files.h"
#include "tests/support/process.h"
#include "tests/support/program_files.h"

namespace zerizo {
namespace {

namespace fs = std::filesystem;
using test::read_file;
using test::TempDir;
using test::write_file;

const std::string course_program = COURSE_PATH;
const std::string faulty_program = COURSE_WITH_FAULT_POINTS_PATH;
const std::string generator_program = GENERATOR_PATH;
const fs::path template_dir = TEMPLATE_DIR;

const std::string sheets_name(file_name::sheet_log);
const std::string solutions_name(file_name::solution_log);
// The files of the class folder that grow while students are added.
const std::vector<std::string> growing_names = {sheets_name, solutions_name, "course.csv"};

// A roster of `count` students, s1000 on, with names and e-mails long
// enough that twenty rows of course.csv take more than half a page of a
// disk.
std::string roster_of(int count)
{
    std::string roster = "login,name,email\r\n";
    for (int i = 0; i < count; ++i) {
        const std::string id = std::to_string(1000 + i);
        roster.append("s").append(id);
        roster.append(",Marie-Anna Nováková-Dvořáková ").append(std::to_string(i));
        roster.append(",s").append(id).append(".novakova-dvorakova@student.vsb.cz\r\n");
    }
    return roster;
}

// The roster of roster_of(count) with its students in the opposite order.
std::string reversed_roster_of(int count)
{
    std::vector<std::string> lines = test::split_crlf(roster_of(count));
    std::reverse(lines.begin() + 1, lines.end());
    return test::joined_crlf(lines);
}

// A folder removed afterwards, in memory (/dev/shm) where the system has
// one, so that the classes of the trials are copied and removed quickly.
class ScratchDir {
public:
    ScratchDir()
    {
        for (const fs::path& base : {fs::path("/dev/shm"), fs::temp_directory_path()}) {
            std::string pattern = (base / "zerizo-XXXXXX").string();
            if (::mkdtemp(pattern.data()) != nullptr) {
                path_ = pattern;
                return;
            }
        }
        throw std::runtime_error("no scratch folder");
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    ~ScratchDir()
    {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }
    fs::path operator/(const std::string& name) const { return path_ / name; }

private:
    fs::path path_;
};

using Files = std::map<std::string, std::string>;

// The bytes of a file in one read: a class has thousands of them to
// compare, also in a build with the sanitizers.
std::string bytes_of(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// Every file under `folder` by its relative path, with its bytes; the lock
// file, whose bytes say nothing, only by its name.
Files files_of(const fs::path& folder)
{
    Files files;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file())
            files[e.path().lexically_relative(folder).string()] =
                e.path().filename() == ".course.lock" ? "" : bytes_of(e.path());
    return files;
}

// Two folders alike, or the first file in which they differ and where.
::testing::AssertionResult same_files(const Files& got, const Files& want)
{
    for (const auto& [name, bytes] : want) {
        const auto there = got.find(name);
        if (there == got.end())
            return ::testing::AssertionFailure() << name << " is missing";
        if (there->second == bytes)
            continue;
        std::size_t at = 0;
        while (at < bytes.size() && at < there->second.size() && bytes[at] == there->second[at])
            ++at;
        return ::testing::AssertionFailure()
               << name << " differs from byte " << at << " on (" << there->second.size()
               << " bytes instead of " << bytes.size() << ")";
    }
    for (const auto& [name, bytes] : got)
        if (want.count(name) == 0)
            return ::testing::AssertionFailure() << name << " is one file too many";
    return ::testing::AssertionSuccess();
}

const std::vector<std::string> make_args = {"make", "roster.csv", "kurz"};

test::CourseRun make_in(const fs::path& dir)
{
    return test::run_course(course_program, dir, make_args);
}

// The lengths that the rows of course.csv record, by student.
std::map<std::string, std::pair<std::size_t, std::size_t>> recorded_ends(const std::string& table)
{
    std::map<std::string, std::pair<std::size_t, std::size_t>> ends;
    const std::vector<std::string> rows = test::split_crlf(table);
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const std::size_t solutions = rows[r].rfind(',');
        const std::size_t sheets = rows[r].rfind(',', solutions - 1);
        ends[rows[r].substr(0, rows[r].find(','))] = {
            std::stoul(rows[r].substr(sheets + 1, solutions - sheets - 1)),
            std::stoul(rows[r].substr(solutions + 1))};
    }
    return ends;
}

// A class of `before` students made, and what one uninterrupted make
// leaves once `added` more are in the roster. Each trial works on a copy.
class GrowingClass {
public:
    GrowingClass(int before, int added) : before_(before), added_(added)
    {
        const fs::path start = root_ / "start";
        fs::create_directories(start);
        write_file(start / "roster.csv", roster_of(before));
        if (make_in(start).exit_code != 0)
            throw std::runtime_error("the class could not be made");
        write_file(start / "roster.csv", roster_of(before + added));
        start_ = files_of(start / "kurz");

        const fs::path whole = copy("reference");
        if (make_in(whole).exit_code != 0)
            throw std::runtime_error("the added students could not be made");
        made_ = files_of(whole / "kurz");
        ends_ = recorded_ends(made_of("course.csv"));
        fs::remove_all(whole);
    }

    // A copy of the class before the make, with the roster of the make,
    // in a new folder `name` (under `under`, or the class's own folder).
    fs::path copy(const std::string& name, const fs::path& under = {}) const
    {
        fs::path dir = (under.empty() ? root_.path() : under) / name;
        fs::create_directories(dir);
        fs::copy(root_ / "start", dir, fs::copy_options::recursive);
        return dir;
    }

    const Files& made() const { return made_; }
    const std::string& start_of(const std::string& name) const { return start_.at(name); }
    const std::string& made_of(const std::string& name) const { return made_.at(name); }

    // The identifier of the `k`-th added student.
    std::string added_id(int k) const
    {
        std::string id = "s";
        id += std::to_string(1000 + before_ + k);
        return id;
    }
    // The block of the `k`-th added student in a collection, by the
    // lengths that the uninterrupted make recorded.
    std::string added_block(const std::string& name, int k) const
    {
        const bool sheets = name == sheets_name;
        const auto end_of = [&](int i) -> std::size_t {
            if (i < 0)
                return start_of(name).size();
            const auto& e = ends_.at(added_id(i));
            return sheets ? e.first : e.second;
        };
        return made_of(name).substr(end_of(k - 1), end_of(k) - end_of(k - 1));
    }
    int before() const { return before_; }
    int added() const { return added_; }

private:
    ScratchDir root_;
    int before_;
    int added_;
    Files start_;
    Files made_;
    std::map<std::string, std::pair<std::size_t, std::size_t>> ends_;  // by student
};

const GrowingClass& class_of_three_hundred()
{
    static const GrowingClass made(100, 200);
    return made;
}

// The changes of files that the make of `c` makes, by their numbers, from
// a run of the test build with its fault points; that run leaves what the
// program leaves.
std::vector<test::ChangeSeen> changes_of_make(const GrowingClass& c)
{
    const fs::path trial = c.copy("logged");
    const test::RunResult run = test::run_with_fault(faulty_program, trial, make_args, "",
                                                     trial / "make.err", trial / "changes.log");
    if (run.exit_code != 0)
        throw std::runtime_error("the logged make failed");
    std::vector<test::ChangeSeen> changes = test::read_changes(trial / "changes.log");
    fs::remove(trial / "make.err");
    fs::remove(trial / "changes.log");
    EXPECT_TRUE(same_files(files_of(trial / "kurz"), c.made()))
        << "the build with fault points makes other files";
    fs::remove_all(trial);
    return changes;
}

const std::vector<test::ChangeSeen>& changes_of_three_hundred()
{
    static const std::vector<test::ChangeSeen> changes = changes_of_make(class_of_three_hundred());
    return changes;
}

// The make of `trial` stopped at a change by `fault` ("kill 17"), as the
// test build's fault points do it.
test::RunResult stopped_make(const fs::path& trial, const std::string& fault)
{
    return test::run_with_fault(faulty_program, trial, make_args, fault, trial / "make.err");
}

// The numbers of the changes of `kind` at the file `name`, in their order.
std::vector<std::uint64_t> numbers_of(const std::vector<test::ChangeSeen>& changes,
                                      const char* kind, const std::string& name)
{
    std::vector<std::uint64_t> numbers;
    for (const test::ChangeSeen& change : changes)
        if (change.is(kind) && change.at(name))
            numbers.push_back(change.number);
    return numbers;
}

// A make of twenty students added to twenty, stopped at each change of a
// file it makes, then made again: killed before each change (every write,
// cut, sync and rename), or torn inside each of its writes. Each collection
// gets one place (a cut) and one write per added student, so 2 x 20 of the
// stops of either kind leave a block cut in its place, zero bytes where it
// was not written: a kill at the write into a place, or a write into it
// torn. The next make leaves what an uninterrupted one leaves, byte for
// byte, after every stop.
class CourseMakeStopped : public ::testing::TestWithParam<const char*> {};

TEST_P(CourseMakeStopped, AtEveryChangeOfAFileTheNextMakeLeavesWhatAnUninterruptedOneLeaves)
{
    const std::string how = GetParam();
    const GrowingClass c(20, 20);
    const std::vector<test::ChangeSeen> changes = changes_of_make(c);
    for (const std::string& name : {sheets_name, solutions_name}) {
        EXPECT_EQ(numbers_of(changes, "cut", name).size(), 20u) << name;
        EXPECT_EQ(numbers_of(changes, "write", name).size(), 20u) << name;
        EXPECT_EQ(numbers_of(changes, "sync", name).size(), 1u) << name;
    }
    int killed = 0;
    int cut_blocks = 0;
    int trials = 0;
    for (const test::ChangeSeen& change : changes) {
        if (how == "torn" && !change.is("write"))
            continue;
        const std::string fault = how + " " + std::to_string(change.number);
        SCOPED_TRACE(fault + ": " + change.kind + " " + change.file);
        ++trials;
        const fs::path trial = c.copy("trial");
        const test::RunResult stopped = stopped_make(trial, fault);
        if (stopped.signal == SIGKILL)
            ++killed;
        for (const std::string& name : {sheets_name, solutions_name})
            if (bytes_of(trial / "kurz" / name).find('\0') != std::string::npos)
                ++cut_blocks;
        const test::CourseRun again = make_in(trial);
        ASSERT_EQ(again.exit_code, 0) << again.error;
        EXPECT_TRUE(same_files(files_of(trial / "kurz"), c.made()));
        fs::remove_all(trial);
    }
    EXPECT_EQ(killed, trials) << "every stop is a kill";
    EXPECT_EQ(cut_blocks, 2 * 20);
}

INSTANTIATE_TEST_SUITE_P(KilledOrTorn, CourseMakeStopped, ::testing::Values("kill", "torn"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

// The same with a real kill -9 from outside, at ten changes spread over
// the make of two hundred added to a hundred: the make stops itself before
// the change, and the test kills it there with SIGKILL, as a person or the
// system would, instead of the program ending itself.
TEST(CourseMakeKilled, ByARealKillFromOutsideAtChangesOfItsRun)
{
    const GrowingClass& c = class_of_three_hundred();
    const std::vector<test::ChangeSeen>& changes = changes_of_three_hundred();
    for (std::size_t k = 0; k < 10; ++k) {
        const test::ChangeSeen& change = changes[changes.size() * k / 10];
        const std::string fault = "stop " + std::to_string(change.number);
        SCOPED_TRACE(fault + ": " + change.kind + " " + change.file);
        const fs::path trial = c.copy("outside" + std::to_string(k));
        test::RunOptions options;
        options.directory = trial.string();
        options.error_file = (trial / "make.err").string();
        options.environment = {"ZERIZO_FAULT=" + fault};
        test::RunningProgram make(faulty_program, make_args, options);
        make.close_input();
        ASSERT_TRUE(make.wait_until_stopped()) << "the make ended before its change";
        make.send_signal(SIGKILL);
        EXPECT_EQ(make.finish().signal, SIGKILL);
        const test::CourseRun again = make_in(trial);
        ASSERT_EQ(again.exit_code, 0) << again.error;
        EXPECT_TRUE(same_files(files_of(trial / "kurz"), c.made()));
        fs::remove_all(trial);
    }
}

// What one uninterrupted make of `c` leaves when its roster is reversed.
Files made_reversed(const GrowingClass& c)
{
    const fs::path clean = c.copy("reversed");
    write_file(clean / "roster.csv", reversed_roster_of(c.before() + c.added()));
    if (make_in(clean).exit_code != 0)
        throw std::runtime_error("the reversed roster could not be made");
    Files made = files_of(clean / "kurz");
    fs::remove_all(clean);
    return made;
}

// A make of twenty students added to twenty, killed or torn at each change
// of the collections before it writes a row, so that the blocks it
// appended stand without their rows; then the roster reversed and the
// class made again. The class folder holds what one uninterrupted make of
// the reversed roster leaves, byte for byte: the blocks of the stopped
// make are taken back and appended in the order of the reversed roster.
TEST(CourseMakeReordered, AStoppedMakeThenTheRosterReversedLeavesWhatOneMakeOfItLeaves)
{
    const GrowingClass c(20, 20);
    const std::vector<test::ChangeSeen> changes = changes_of_make(c);
    const Files reversed = made_reversed(c);
    ASSERT_FALSE(same_files(reversed, c.made())) << "the roster's order shows in the collections";
    const std::uint64_t first_row = numbers_of(changes, "write", "course.csv").front();
    int trials = 0;
    int left = 0;
    int taken_back = 0;
    for (const test::ChangeSeen& change : changes) {
        if (change.number >= first_row || !(change.at(sheets_name) || change.at(solutions_name)))
            continue;
        for (const std::string how : {"kill", "torn"}) {
            if (how == "torn" && !change.is("write"))
                continue;
            const std::string fault = how + " " + std::to_string(change.number);
            SCOPED_TRACE(fault + ": " + change.kind + " " + change.file);
            ++trials;
            const fs::path trial = c.copy("trial");
            EXPECT_EQ(stopped_make(trial, fault).signal, SIGKILL);
            if (bytes_of(trial / "kurz" / sheets_name).size() > c.start_of(sheets_name).size())
                ++left;
            write_file(trial / "roster.csv", reversed_roster_of(c.before() + c.added()));
            const test::CourseRun again = make_in(trial);
            ASSERT_EQ(again.exit_code, 0) << again.error;
            if (again.error.find("v jiném pořadí, než je dává seznam") != std::string::npos)
                ++taken_back;
            EXPECT_TRUE(same_files(files_of(trial / "kurz"), reversed));
            fs::remove_all(trial);
        }
    }
    // Each collection: a place and a write for each student, and one sync.
    EXPECT_EQ(trials, 2 * (20 + 20 + 1) + 2 * 20);
    EXPECT_EQ(left, trials - 1) << "all but the kill before the first place is made";
    EXPECT_GT(taken_back, 0);
}

// A disk that fills up at each write of the make of twenty students added
// to twenty: from that write on, every write fails. The make stops with
// the cause; where the write is one of the collections' or course.csv's,
// which the make writes one after another once the students' own files
// are made, the message names that file. Once there is room again, the
// next make leaves what an uninterrupted one leaves.
TEST(CourseMakeFullDisk, FromEachWriteOnTheNextMakeLeavesWhatAnUninterruptedOneLeaves)
{
    const GrowingClass c(20, 20);
    const std::vector<test::ChangeSeen> changes = changes_of_make(c);
    const std::map<std::string, std::string> message_of = {
        {sheets_name, "course make: sbírku kurz/" + sheets_name + " nelze zapsat: disk je plný"},
        {solutions_name,
         "course make: sbírku kurz/" + solutions_name + " nelze zapsat: disk je plný"},
        {"course.csv", "course make: soubor kurz/course.csv nelze zapsat: disk je plný"}};
    std::map<std::string, std::size_t> named;
    std::size_t writes = 0;
    for (const test::ChangeSeen& change : test::writes_of(changes)) {
        ++writes;
        const std::string fault = "full " + std::to_string(change.number);
        SCOPED_TRACE(fault + ": " + change.file);
        const fs::path trial = c.copy("full");
        const test::RunResult stopped = stopped_make(trial, fault);
        const std::string error = read_file(trial / "make.err");
        EXPECT_EQ(stopped.exit_code, 3) << error;
        EXPECT_NE(error.find(": disk je plný"), std::string::npos) << error;
        for (const auto& [name, message] : message_of) {
            if (!change.at(name))
                continue;
            EXPECT_NE(error.find(message), std::string::npos) << error;
            ++named[name];
        }
        fs::remove(trial / "make.err");
        const test::CourseRun again = make_in(trial);
        ASSERT_EQ(again.exit_code, 0) << again.error;
        EXPECT_TRUE(same_files(files_of(trial / "kurz"), c.made()));
        fs::remove_all(trial);
    }
    EXPECT_EQ(named[sheets_name], 20u);
    EXPECT_EQ(named[solutions_name], 20u);
    EXPECT_EQ(named["course.csv"], numbers_of(changes, "write", "course.csv").size());
    EXPECT_GT(writes, named[sheets_name] + named[solutions_name] + named["course.csv"])
        << "the students' own files are written too";
}

// A make stopped by a file that may not grow beyond a size, at twelve
// places of the growth of the largest collection; the make says where and
// why, and the next one, without the limit, makes the class whole.
TEST(CourseMakeFullDisk, AFileSizeLimitAtTwelvePlacesOfTheGrowth)
{
    const GrowingClass& c = class_of_three_hundred();
    const std::size_t from = c.start_of(sheets_name).size();
    const std::size_t growth = c.made_of(sheets_name).size() - from;
    for (int k = 1; k <= 12; ++k) {
        SCOPED_TRACE(k);
        const fs::path trial = c.copy("limited" + std::to_string(k));
        test::CourseRun stopped;
        {
            const test::FileSizeLimit full(from + growth * static_cast<std::size_t>(k) / 13);
            stopped = make_in(trial);
        }
        EXPECT_EQ(stopped.exit_code, 3);
        EXPECT_NE(stopped.error.find("course make: sbírku kurz/zerizo_z.txt nelze zapsat: "),
                  std::string::npos)
            << stopped.error;
        // A failed append takes its place back: the collection holds no
        // cut block meanwhile.
        const std::string now = bytes_of(trial / "kurz" / sheets_name);
        EXPECT_EQ(c.made_of(sheets_name).compare(0, now.size(), now), 0);
        const test::CourseRun again = make_in(trial);
        ASSERT_EQ(again.exit_code, 0) << again.error;
        EXPECT_TRUE(same_files(files_of(trial / "kurz"), c.made()));
        fs::remove_all(trial);
    }
}

// A make stopped while it wrote a row of course.csv, with the blocks of
// that student in the collections: the row is cut at its first byte, in
// its middle, in front of its line end and inside it. A check of the class
// reads the table without that row; the next make writes it anew and
// leaves what an uninterrupted make leaves.
TEST(CourseMakeCutRow, TheNextMakeWritesTheRowAgain)
{
    const GrowingClass& c = class_of_three_hundred();
    const int k = 52;  // the student whose row was cut
    const std::string& table = c.made_of("course.csv");
    const auto row_start = [&](int i) {
        std::string head = "\r\n";
        head += c.added_id(i);
        head += ",";
        return table.find(head) + 2;
    };
    const std::size_t start = row_start(k);
    const std::size_t end = row_start(k + 1);
    for (const std::size_t kept : {std::size_t{1}, (end - start) / 2, end - start - 2,
                                   end - start - 1}) {
        SCOPED_TRACE(kept);
        const fs::path trial = c.copy("cut_row");
        const fs::path folder = trial / "kurz";
        for (const std::string& name : {sheets_name, solutions_name}) {
            std::string blocks = c.start_of(name);
            for (int i = 0; i <= k; ++i)
                blocks += c.added_block(name, i);
            write_file(folder / name, blocks);
        }
        write_file(folder / "course.csv", table.substr(0, start + kept));

        const fs::path checked = trial / "checked";
        fs::create_directories(checked / "vraceno");
        fs::copy(folder, checked / "kurz", fs::copy_options::recursive);
        const test::CourseRun check =
            test::run_course(course_program, checked, {"check", "kurz", "vraceno"});
        EXPECT_EQ(check.exit_code, 0) << check.error;
        const auto graded = test::gradebook_rows(bytes_of(checked / "kurz" / "grades.csv"));
        EXPECT_EQ(graded.size(), static_cast<std::size_t>(c.before() + k));
        EXPECT_EQ(graded.count(c.added_id(k - 1)), 1u);
        EXPECT_EQ(graded.count(c.added_id(k)), 0u) << "the cut row is no student";

        const test::CourseRun again = make_in(trial);
        ASSERT_EQ(again.exit_code, 0) << again.error;
        // The header is line 1, the first student's row line 2.
        std::string note = "kurz/course.csv, řádek ";
        note += std::to_string(c.before() + k + 2);
        note += ": řádek neúplný";
        EXPECT_NE(again.error.find(note), std::string::npos) << again.error;
        EXPECT_TRUE(same_files(files_of(folder), c.made()));
        fs::remove_all(trial);
    }
}

// A small disk of this test process alone: a tmpfs in a mount namespace of
// its own, which only a process that may mount can have.
class SmallDisk {
public:
    SmallDisk()
    {
        if (!test::running_as_root() || ::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("zerizo", dir_.path().c_str(), "tmpfs", 0, "size=64m") != 0)
            return;
        mounted_ = true;
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    ~SmallDisk()
    {
        if (mounted_)
            ::umount2(dir_.path().c_str(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    const fs::path& path() const { return dir_.path(); }
    std::uint64_t free_bytes() const
    {
        struct statvfs facts {};
        if (::statvfs(dir_.path().c_str(), &facts) != 0)
            throw std::runtime_error("statvfs failed");
        return static_cast<std::uint64_t>(facts.f_bavail) * facts.f_frsize;
    }
    // Takes all the free space but `left` bytes, until the filler goes.
    void fill_but(std::uint64_t left) const
    {
        const std::uint64_t free = free_bytes();
        if (free <= left)
            return;
        const int fd = ::open(filler().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int failed = fd < 0 ? -1 : ::posix_fallocate(fd, 0, static_cast<off_t>(free - left));
        if (fd >= 0)
            ::close(fd);
        if (failed != 0)
            throw std::runtime_error("the disk could not be filled");
    }
    void free_again() const { fs::remove(filler()); }

private:
    fs::path filler() const { return dir_.path() / "filler"; }
    TempDir dir_;
    bool mounted_ = false;
};

constexpr std::uint64_t page = 4096;

// The disk fills at each write of a make of twenty students added to
// twenty: the page that the make needs last, the one before, and so on
// back through the rows of course.csv, the collections and the students'
// own files. The make says why it stopped; once the space is free, the
// next make leaves what an uninterrupted one leaves.
TEST(CourseMakeFullDisk, TheDiskFillsAtEachWrite)
{
    const SmallDisk disk;
    if (!disk.mounted()) {
        ASSERT_FALSE(test::running_in_ci()) << "no tmpfs of its own mounted in CI, which runs as root";
        GTEST_SKIP() << "no tmpfs of its own can be mounted here (needs root)";
    }
    const GrowingClass c(20, 20);
    // The space that the whole make takes.
    const fs::path sized = c.copy("sized", disk.path());
    const std::uint64_t free_before = disk.free_bytes();
    ASSERT_EQ(make_in(sized).exit_code, 0);
    const std::uint64_t needed = free_before - disk.free_bytes();
    fs::remove_all(sized);
    std::size_t growth = 0;
    for (const std::string& name : growing_names)
        growth += c.made_of(name).size() - c.start_of(name).size();
    const std::uint64_t pages = growth / page + 12;
    ASSERT_GT(needed, pages * page);
    int stopped_at_collections = 0;
    int stopped_at_table = 0;
    for (std::uint64_t short_by = 1; short_by <= pages; ++short_by) {
        SCOPED_TRACE(std::to_string(short_by) + " pages short");
        const fs::path trial = c.copy("trial", disk.path());
        disk.fill_but(needed - short_by * page);
        const test::CourseRun stopped = make_in(trial);
        disk.free_again();
        EXPECT_EQ(stopped.exit_code, 3) << stopped.error;
        EXPECT_NE(stopped.error.find(": disk je plný"), std::string::npos) << stopped.error;
        if (stopped.error.find("course make: sbírku") != std::string::npos)
            ++stopped_at_collections;
        if (stopped.error.find("course make: soubor kurz/course.csv nelze zapsat") !=
            std::string::npos)
            ++stopped_at_table;
        const test::CourseRun again = make_in(trial);
        ASSERT_EQ(again.exit_code, 0) << again.error;
        EXPECT_TRUE(same_files(files_of(trial / "kurz"), c.made()));
        fs::remove_all(trial);
    }
    EXPECT_GT(stopped_at_collections, 0);
    EXPECT_GT(stopped_at_table, 0);
}

// The blocks that a lab's generator run of `key` adds to the collections.
struct LabBlocks {
    std::string sheet;
    std::string solution;
};

LabBlocks lab_blocks(const std::string& key)
{
    Assignment a;
    EXPECT_EQ(make_assignment(*key_word_value(key), a), std::nullopt) << key;
    const fs::path template_path =
        template_dir / std::string(file_name::templates[variant_number(a.variant) - 1]);
    return {text_report_bytes(a, read_file(template_path)),
            data_file_bytes(a, OpenMode::append_or_create)};
}

// A lab's generator run of `key` with the class folder for its prefix 3.
void lab_run(const fs::path& class_folder, const fs::path& lab, const std::string& key)
{
    fs::create_directories(lab);
    test::copy_templates(template_dir, lab);
    const std::string own = lab.string() + "/";
    const test::RunResult run =
        test::run_in(lab, generator_program, {key, own, class_folder.string() + "/", own});
    ASSERT_EQ(run.exit_code, 0) << run.output;
}

// `collection` without the one copy of `block` it must hold.
std::string without(const std::string& collection, const std::string& block)
{
    const std::size_t at = collection.find(block);
    EXPECT_NE(at, std::string::npos) << "the lab's block is gone";
    if (at == std::string::npos)
        return collection;
    EXPECT_EQ(collection.find(block, at + 1), std::string::npos) << "the lab's block twice";
    std::string rest = collection;
    rest.erase(at, block.size());
    return rest;
}

// What a stopped make left in the collections, a lab run after it, and the
// next make: the lab's blocks stay whole where they were, the class's
// blocks are each there once, in roster order, and every other file is the
// uninterrupted make's.
TEST(CourseMakeWithALabRun, TheLabsBlocksStayAndTheClasssAreThereOnce)
{
    const GrowingClass& c = class_of_three_hundred();
    const int k = 37;  // the student the stopped make was at
    const auto ours = [&](const std::string& name, int first, int last) {
        std::string blocks;
        for (int i = first; i < last; ++i)
            blocks += c.added_block(name, i);
        return blocks;
    };
    const auto cut = [&](const std::string& name, std::size_t written) {
        const std::string block = c.added_block(name, k);
        return block.substr(0, written) + std::string(block.size() - written, '\0');
    };
    const LabBlocks early = lab_blocks("RANNI");
    const LabBlocks late = lab_blocks("POZDNI");
    const int all = c.added();
    const struct {
        const char* what;
        std::string sheets_left;     // what the stopped make left behind the start
        std::string solutions_left;
        bool lab_before;             // a lab run before the make that stopped
        std::string sheets_then;     // the collections after the next make, behind the start
        std::string solutions_then;
    } cases[] = {
        {"stopped between the collections and course.csv", ours(sheets_name, 0, k + 1),
         ours(solutions_name, 0, k + 1), false,
         ours(sheets_name, 0, k + 1) + late.sheet + ours(sheets_name, k + 1, all),
         ours(solutions_name, 0, k + 1) + late.solution + ours(solutions_name, k + 1, all)},
        {"stopped inside a sheet", ours(sheets_name, 0, k) + cut(sheets_name, 4096),
         ours(solutions_name, 0, k), false,
         ours(sheets_name, 0, k + 1) + late.sheet + ours(sheets_name, k + 1, all),
         ours(solutions_name, 0, k) + late.solution + ours(solutions_name, k, all)},
        {"stopped when the place of a block was made", ours(sheets_name, 0, k + 1),
         ours(solutions_name, 0, k) + cut(solutions_name, 0), false,
         ours(sheets_name, 0, k + 1) + late.sheet + ours(sheets_name, k + 1, all),
         ours(solutions_name, 0, k + 1) + late.solution + ours(solutions_name, k + 1, all)},
        {"a lab run before the stopped make too", ours(sheets_name, 0, k),
         ours(solutions_name, 0, k), true,
         early.sheet + ours(sheets_name, 0, k) + late.sheet + ours(sheets_name, k, all),
         early.solution + ours(solutions_name, 0, k) + late.solution +
             ours(solutions_name, k, all)},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.what);
        const fs::path trial = c.copy("lab_between");
        const fs::path folder = trial / "kurz";
        if (t.lab_before)
            lab_run(folder, trial / "lab_early", "RANNI");
        write_file(folder / sheets_name, read_file(folder / sheets_name) + t.sheets_left);
        write_file(folder / solutions_name, read_file(folder / solutions_name) + t.solutions_left);
        lab_run(folder, trial / "lab", "POZDNI");
        const test::CourseRun again = make_in(trial);
        ASSERT_EQ(again.exit_code, 0) << again.error;
        Files now = files_of(folder);
        EXPECT_TRUE(now[sheets_name] == c.start_of(sheets_name) + t.sheets_then);
        EXPECT_TRUE(now[solutions_name] == c.start_of(solutions_name) + t.solutions_then);
        // The rows are the uninterrupted make's but for the lengths, which
        // count the lab's bytes.
        const std::vector<std::string> rows = test::split_crlf(now["course.csv"]);
        const std::vector<std::string> made_rows = test::split_crlf(c.made_of("course.csv"));
        ASSERT_EQ(rows.size(), made_rows.size());
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const std::string& row = rows[r];
            const std::string& made_row = made_rows[r];
            const auto head = [](const std::string& text) {
                return text.substr(0, text.rfind(',', text.rfind(',') - 1));
            };
            EXPECT_EQ(head(row), head(made_row));
        }
        for (const std::string& name : growing_names)
            now.erase(name);
        Files made = c.made();
        for (const std::string& name : growing_names)
            made.erase(name);
        EXPECT_TRUE(same_files(now, made));
        fs::remove_all(trial);
    }
}

// The same with kills: the make killed inside its appends (before the
// write into the place of a sheet, inside it, or at the solution's or the
// sheet's place, at the 1st, 4th, 7th and 9th tenth of the added
// students), a lab run, then the make again; without the lab's block, each
// collection is the uninterrupted make's.
TEST(CourseMakeWithALabRun, AKilledMakeThenALabRunThenTheMake)
{
    const GrowingClass& c = class_of_three_hundred();
    const std::vector<test::ChangeSeen>& changes = changes_of_three_hundred();
    const LabBlocks lab = lab_blocks("LABKEY");
    const struct {
        int tenths;
        const char* how;
        const char* kind;
        const std::string& name;
    } kills[] = {{1, "kill", "write", sheets_name},
                 {4, "torn", "write", sheets_name},
                 {7, "kill", "cut", solutions_name},
                 {9, "kill", "cut", sheets_name}};
    for (const auto& k : kills) {
        const std::vector<std::uint64_t> numbers = numbers_of(changes, k.kind, k.name);
        ASSERT_EQ(numbers.size(), static_cast<std::size_t>(c.added()));
        const std::uint64_t at = numbers[static_cast<std::size_t>(c.added() * k.tenths / 10)];
        const std::string fault = std::string(k.how) + " " + std::to_string(at);
        SCOPED_TRACE(fault + " (" + k.kind + " " + k.name + ")");
        const fs::path trial = c.copy("killed_lab");
        const fs::path folder = trial / "kurz";
        EXPECT_EQ(stopped_make(trial, fault).signal, SIGKILL);
        lab_run(folder, trial / "lab", "LABKEY");
        const test::CourseRun again = make_in(trial);
        ASSERT_EQ(again.exit_code, 0) << again.error;
        EXPECT_TRUE(without(read_file(folder / sheets_name), lab.sheet) == c.made_of(sheets_name));
        EXPECT_TRUE(without(read_file(folder / solutions_name), lab.solution) ==
                    c.made_of(solutions_name));
        fs::remove_all(trial);
    }
}

// The blocks that the added students got in the collection `name` of
// `made`, by the lengths its course.csv records, in the order they stand.
std::vector<std::string> added_blocks(const Files& made, const std::string& name,
                                      std::size_t start)
{
    std::vector<std::size_t> ends;
    for (const auto& [id, e] : recorded_ends(made.at("course.csv"))) {
        const std::size_t end = name == sheets_name ? e.first : e.second;
        if (end > start)
            ends.push_back(end);
    }
    std::sort(ends.begin(), ends.end());
    std::vector<std::string> blocks;
    for (const std::size_t end : ends) {
        blocks.push_back(made.at(name).substr(start, end - start));
        start = end;
    }
    return blocks;
}

// A make stopped with the blocks of some students in the collections, a
// lab run behind them, then the roster reversed and the class made again.
// The lab's blocks must stay, so what the stopped make left stays too
// where it stands, a cut block made whole; the rest is appended. Each
// block of one make of the reversed roster is there once, the lab's once,
// no zero byte is left, and the students' own files and the rows are those
// of one make of the reversed roster.
TEST(CourseMakeReordered, WithALabRunBehindTheBlocksOfTheStoppedMakeEachStaysOnce)
{
    const GrowingClass c(20, 20);
    const std::vector<test::ChangeSeen> changes = changes_of_make(c);
    const Files reversed = made_reversed(c);
    const LabBlocks lab = lab_blocks("LABKEY");
    for (const int k : {1, 7, 19}) {
        const std::uint64_t at = numbers_of(changes, "write", sheets_name)[k];
        for (const std::string how : {"kill", "torn"}) {
            const std::string fault = how + " " + std::to_string(at);
            SCOPED_TRACE(fault);
            const fs::path trial = c.copy("lab_reordered");
            const fs::path folder = trial / "kurz";
            EXPECT_EQ(stopped_make(trial, fault).signal, SIGKILL);
            const Files stopped = files_of(folder);
            lab_run(folder, trial / "lab", "LABKEY");
            write_file(trial / "roster.csv", reversed_roster_of(c.before() + c.added()));
            const test::CourseRun again = make_in(trial);
            ASSERT_EQ(again.exit_code, 0) << again.error;
            Files now = files_of(folder);
            for (const auto& [name, lab_block] :
                 {std::pair{sheets_name, lab.sheet}, std::pair{solutions_name, lab.solution}}) {
                SCOPED_TRACE(name);
                const std::string& left = stopped.at(name);
                const std::size_t whole = std::min(left.find('\0'), left.size());
                EXPECT_EQ(now[name].compare(0, whole, left, 0, whole), 0);
                EXPECT_EQ(now[name].find('\0'), std::string::npos);
                const std::string rest = without(now[name], lab_block);
                for (const std::string& block :
                     added_blocks(reversed, name, c.start_of(name).size())) {
                    const std::size_t first = rest.find(block);
                    EXPECT_NE(first, std::string::npos);
                    EXPECT_EQ(rest.find(block, first + 1), std::string::npos);
                }
                now.erase(name);
            }
            // The rows but for the lengths, which count other bytes.
            const auto heads = [](const std::string& table) {
                std::vector<std::string> rows = test::split_crlf(table);
                for (std::string& row : rows)
                    row.erase(row.rfind(',', row.rfind(',') - 1));
                return rows;
            };
            EXPECT_EQ(heads(now["course.csv"]), heads(reversed.at("course.csv")));
            now.erase("course.csv");
            Files want = reversed;
            for (const std::string& name : growing_names)
                want.erase(name);
            EXPECT_TRUE(same_files(now, want));
            fs::remove_all(trial);
        }
    }
}

}  // namespace
}  // namespace zerizo
