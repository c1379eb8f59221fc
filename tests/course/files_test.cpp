// The course program's whole-file writes and reads: a regular file is
// replaced by a rename, a link's target is written, a pipe or a character
// device is fed in place, anything else is refused and leaves nothing
// behind; a regular file is read whole, and nothing else is read at all.
// The messages are Czech from the causes of the system's error numbers;
// and an exception that escapes a sub-command ends the run with one of
// them instead of an abort.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <exception>
#include <filesystem>
#include <fstream>
#include <future>
#include <ios>
#include <new>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <system_error>
#include <vector>

#include "common/io_error_code.h"
#include "common/stop_message.h"
#include "course/base/course_lock.h"
#include "course/base/exit_codes.h"
#include "course/base/files.h"
#include "course/cli/run_course.h"
#include "tests/support/files.h"

#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace zerizo::course {
namespace {

namespace fs = std::filesystem;

// The names in a folder, sorted: what a write made or left there.
std::vector<std::string> names_in(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string message_of(const fs::path& path, const std::string& operation,
                       const std::string& cause)
{
    std::string message = "soubor ";
    message += text_of(path);
    message += " nelze ";
    message += operation;
    message += ": ";
    message += cause;
    return message;
}

// --- Writing -------------------------------------------------------------

TEST(WriteFileWhole, ReplacesARegularFileAndLeavesNoTemporary)
{
    const test::TempDir dir;
    const fs::path page = dir / "page.html";
    test::write_file(page, "old bytes, longer than the new ones");
    // A temporary file of a write that was cut off is dropped, not kept.
    test::write_file(dir / "page.html.tmp", "cut off");
    EXPECT_EQ(write_file_whole(page, "new"), std::nullopt);
    EXPECT_EQ(test::read_file(page), "new");
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"page.html"});

    // A file that is not there yet is made.
    EXPECT_EQ(write_file_whole(dir / "fresh.csv", std::string(100000, 'x')), std::nullopt);
    EXPECT_EQ(test::read_file(dir / "fresh.csv"), std::string(100000, 'x'));
    EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"fresh.csv", "page.html"}));
}

// Paths that name a folder or no file: refused with the reason, and
// nothing made beside or inside them.
TEST(WriteFileWhole, RefusesWhatIsNoFileNameAndMakesNothing)
{
    const test::TempDir dir;
    fs::create_directory(dir / "kurz");
    test::write_file(dir / "regular.txt", "kept");
#ifdef _WIN32
    // Windows tells no file in a folder's place from a missing folder.
    const std::string under_a_file = "složka neexistuje";
#else
    const std::string under_a_file = "část cesty není složka";
#endif
    struct Case {
        fs::path path;
        std::string cause;
    };
    const std::vector<Case> cases = {
        {dir / "kurz", "na místě souboru je složka"},
        {dir.path() / "kurz" / "", "cesta nekončí jménem souboru"},
        {dir / "kurz" / ".", "cesta nekončí jménem souboru"},
        {dir / "kurz" / "..", "cesta nekončí jménem souboru"},
        {dir / "missing" / "page.html", "složka neexistuje"},
        {dir / "regular.txt" / "page.html", under_a_file},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(write_file_whole(c.path, "page"), message_of(c.path, "zapsat", c.cause))
            << text_of(c.path);
        EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"kurz", "regular.txt"}))
            << text_of(c.path);
        EXPECT_TRUE(fs::is_empty(dir / "kurz")) << text_of(c.path);
        EXPECT_EQ(test::read_file(dir / "regular.txt"), "kept");
    }
}

// A folder under the temporary name is not the program's to remove.
TEST(WriteFileWhole, LeavesAFolderUnderTheTemporaryName)
{
    const test::TempDir dir;
    fs::create_directories(dir / "page.html.tmp" / "inside");
    const Problem problem = write_file_whole(dir / "page.html", "page");
    EXPECT_EQ(problem, message_of(dir / "page.html", "zapsat",
                                  "na místě dočasného souboru " + text_of(dir / "page.html.tmp") +
                                      " je složka"));
    EXPECT_TRUE(fs::is_directory(dir / "page.html.tmp" / "inside"));
    EXPECT_FALSE(fs::exists(dir / "page.html"));
}

// --- Reading -------------------------------------------------------------

TEST(ReadRegularFile, ReadsAFileWithinTheBoundWhole)
{
    const test::TempDir dir;
    const std::string bytes = std::string(70000, 'a') + '\0' + "\x1a tail";
    test::write_file(dir / "sheet.txt", bytes);
    for (const std::size_t most : {bytes.size(), bytes.size() + 1, std::string::npos}) {
        const FileBytes got = read_regular_file(dir / "sheet.txt", most);
        EXPECT_EQ(got.outcome, ReadOutcome::read) << most;
        EXPECT_EQ(got.problem, "") << most;
        EXPECT_TRUE(got.bytes == bytes) << most;
    }
    test::write_file(dir / "empty.txt", "");
    const FileBytes empty = read_regular_file(dir / "empty.txt", 0);
    EXPECT_EQ(empty.outcome, ReadOutcome::read);
    EXPECT_EQ(empty.bytes, "");
}

TEST(ReadRegularFile, RefusesAFileLargerThanTheBound)
{
    const test::TempDir dir;
    test::write_file(dir / "big.txt", std::string(200001, 'b'));
    for (const std::size_t most : {std::size_t{0}, std::size_t{1000}, std::size_t{200000}}) {
        const FileBytes got = read_regular_file(dir / "big.txt", most);
        EXPECT_EQ(got.outcome, ReadOutcome::too_large) << most;
        EXPECT_EQ(got.bytes, "") << most;
        EXPECT_EQ(got.problem, message_of(dir / "big.txt", "číst",
                                          "je větší než " + std::to_string(most) + " bajtů"));
    }
}

TEST(ReadRegularFile, TellsAMissingFileAndAFolder)
{
    const test::TempDir dir;
    fs::create_directory(dir / "folder");
    const FileBytes missing = read_regular_file(dir / "none.txt");
    EXPECT_EQ(missing.outcome, ReadOutcome::missing);
    EXPECT_EQ(missing.problem, message_of(dir / "none.txt", "otevřít ke čtení", "soubor neexistuje"));
    const FileBytes no_folder = read_regular_file(dir / "gone" / "none.txt");
    EXPECT_EQ(no_folder.outcome, ReadOutcome::missing);
    EXPECT_EQ(no_folder.problem,
              message_of(dir / "gone" / "none.txt", "otevřít ke čtení", "složka neexistuje"));
    const FileBytes folder = read_regular_file(dir / "folder");
    EXPECT_EQ(folder.outcome, ReadOutcome::not_a_file);
    EXPECT_EQ(folder.problem, message_of(dir / "folder", "číst", "na místě souboru je složka"));
}

// --- The lock of a course folder -----------------------------------------

TEST(CourseLock, NamesTheFolderTheLockAndTheCauseInCzech)
{
    const test::TempDir dir;
    test::write_file(dir / "regular.txt", "kept");
    fs::create_directories(dir / "kurz" / std::string(lock_file_name));
    // The folder that cannot be made names what stands in its way, the
    // same on every system.
    const std::string under_a_file = "na místě složky " + text_of(dir / "regular.txt") + " je soubor";
#ifdef _WIN32
    const std::string folder_in_place =
        "přístup odepřen (chybí oprávnění, nebo to není obyčejný soubor)";
#else
    const std::string folder_in_place = "na místě souboru je složka";
#endif
    const CourseLock not_made(dir / "regular.txt" / "kurz");
    EXPECT_EQ(not_made.problem(), "složku kurzu " + text_of(dir / "regular.txt" / "kurz") +
                                      " nelze vytvořit: " + under_a_file);
    const CourseLock not_opened(dir / "kurz");
    EXPECT_EQ(not_opened.problem(),
              "složku kurzu " + text_of(dir / "kurz") + " nelze zamknout, její zámek " +
                  text_of(dir / "kurz" / std::string(lock_file_name)) +
                  " nelze otevřít: " + folder_in_place);
    const CourseLock held(dir / "new");
    EXPECT_EQ(held.problem(), std::nullopt);
}

// --- The last catch of a run ----------------------------------------------

// Standard output that throws the given exception at the first byte; the
// stream hands it on since it is told to throw on a bad write.
class ThrowingBuffer : public std::streambuf {
public:
    explicit ThrowingBuffer(const std::exception_ptr& thrown) : thrown_(thrown) {}

protected:
    int_type overflow(int_type) override { std::rethrow_exception(thrown_); }
    std::streamsize xsputn(const char*, std::streamsize) override
    {
        std::rethrow_exception(thrown_);
    }

private:
    const std::exception_ptr& thrown_;
};

TEST(RunCourse, EndsAnEscapingExceptionWithItsCause)
{
    struct Case {
        std::exception_ptr thrown;
        std::string cause;
    };
    const std::vector<Case> cases = {
        {std::make_exception_ptr(std::bad_alloc()), "nedostatek paměti"},
        {std::make_exception_ptr(
             std::system_error(std::make_error_code(std::errc::no_space_on_device))),
         "disk je plný"},
        {std::make_exception_ptr(std::filesystem::filesystem_error(
             "x", fs::path("kurz/grades.csv"),
             std::make_error_code(std::errc::permission_denied))),
         "operace se souborem kurz/grades.csv selhala: přístup odepřen (chybí oprávnění, nebo "
         "to není obyčejný soubor)"},
        {std::make_exception_ptr(std::runtime_error("lost thread")),
         "neočekávaná výjimka (lost thread)"},
        {std::make_exception_ptr(42), "neznámá výjimka"},
    };
    for (const Case& c : cases) {
        ThrowingBuffer buffer(c.thrown);
        std::ostream out(&buffer);
        out.exceptions(std::ios::badbit);
        std::ostringstream err;
        const int code = run_course({"solution", "ABC"}, "course", out, err);
        EXPECT_EQ(code, exit_code::failed) << c.cause;
        EXPECT_EQ(err.str(), "course: vnitřní chyba: " + c.cause + "\n");
    }
}

#ifndef _WIN32

// --- The causes of error numbers ------------------------------------------

TEST(ErrorCause, NamesTheCauseOfAnErrorNumberInCzech)
{
    struct Case {
        int error;
        std::string cause;
    };
    const std::vector<Case> cases = {
        {ENOSPC, "disk je plný"},
        {EDQUOT, "je vyčerpaná disková kvóta"},
        {EROFS, "souborový systém je jen pro čtení"},
        {EISDIR, "na místě souboru je složka"},
        {ENOTDIR, "část cesty není složka"},
        {ELOOP, "příliš mnoho symbolických odkazů za sebou"},
        {EEXIST, "soubor nebo složka toho jména už existuje"},
        {ENOTEMPTY, "složka není prázdná"},
        {EXDEV, "soubor nelze přesunout na jiný souborový systém"},
        {EPIPE, "roura je zavřená, nikdo z ní nečte"},
        {ENOMEM, "nedostatek paměti"},
        {EAGAIN, "prostředek systému je dočasně vyčerpán"},
        {EHOSTDOWN, "jiná chyba vstupu nebo výstupu (chyba systému číslo " +
                        std::to_string(EHOSTDOWN) + ")"},
        {0, "systém neuvedl příčinu"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(error_cause(c.error, "kurz/grades.csv"), c.cause) << c.error;
}

TEST(ErrorCause, TakesTheNumberOfAnErrorCodeOfTheSystem)
{
    EXPECT_EQ(io_error_number(std::error_code(ENOSPC, std::generic_category())), ENOSPC);
    EXPECT_EQ(io_error_number(std::error_code(EACCES, std::system_category())), EACCES);
    EXPECT_EQ(io_error_number(std::error_code()), 0);
    EXPECT_EQ(io_error_number(std::make_error_code(std::io_errc::stream)), 0);
}

// --- Writing where POSIX has links, pipes and devices ---------------------

bool is_character_device(const fs::path& path)
{
    return fs::symlink_status(path).type() == fs::file_type::character;
}

TEST(WriteFileWhole, WritesTheTargetOfALinkAndKeepsTheLink)
{
    const test::TempDir dir;
    fs::create_directories(dir / "shared");
    fs::create_directories(dir / "kurz");
    test::write_file(dir / "shared" / "grades.csv", "old");
    struct Case {
        fs::path link;
        fs::path points_to;  // as the link holds it
        fs::path target;     // the file written
    };
    const std::vector<Case> cases = {
        // Relative to the link's own folder, not to the current one.
        {dir / "kurz" / "grades.csv", "../shared/grades.csv", dir / "shared" / "grades.csv"},
        {dir / "absolute.csv", dir / "shared" / "grades.csv", dir / "shared" / "grades.csv"},
        // A link to a link.
        {dir / "second.csv", "kurz/grades.csv", dir / "shared" / "grades.csv"},
        // A link to nothing yet: its target is made.
        {dir / "kurz" / "new.csv", "../shared/new.csv", dir / "shared" / "new.csv"},
    };
    for (const Case& c : cases) {
        fs::create_symlink(c.points_to, c.link);
        const std::string bytes = "by " + text_of(c.link);
        EXPECT_EQ(write_file_whole(c.link, bytes), std::nullopt) << text_of(c.link);
        EXPECT_TRUE(fs::is_symlink(c.link)) << text_of(c.link);
        EXPECT_EQ(fs::read_symlink(c.link), c.points_to);
        EXPECT_EQ(test::read_file(c.target), bytes) << text_of(c.link);
    }
    EXPECT_EQ(names_in(dir / "shared"), (std::vector<std::string>{"grades.csv", "new.csv"}));
    EXPECT_EQ(names_in(dir / "kurz"), (std::vector<std::string>{"grades.csv", "new.csv"}));
}

TEST(WriteFileWhole, RefusesALinkThatLeadsNowhereAFileCanBe)
{
    const test::TempDir dir;
    fs::create_directory(dir / "folder");
    fs::create_symlink("loop_b", dir / "loop_a");
    fs::create_symlink("loop_a", dir / "loop_b");
    fs::create_symlink("folder", dir / "to_folder");
    fs::create_symlink("folder/", dir / "to_slash");
    struct Case {
        std::string link;
        std::string cause;
    };
    const std::vector<Case> cases = {
        {"loop_a", "příliš mnoho symbolických odkazů za sebou"},
        {"to_folder", "na místě souboru je složka"},
        {"to_slash", "symbolický odkaz vede na " + text_of(dir / "folder/") +
                         ", což není jméno souboru"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(write_file_whole(dir / c.link, "page"),
                  message_of(dir / c.link, "zapsat", c.cause));
    EXPECT_EQ(names_in(dir.path()),
              (std::vector<std::string>{"folder", "loop_a", "loop_b", "to_folder", "to_slash"}));
    EXPECT_TRUE(fs::is_empty(dir / "folder"));
}

// A link under the temporary name is removed, not written through.
TEST(WriteFileWhole, DoesNotWriteThroughALinkUnderTheTemporaryName)
{
    const test::TempDir dir;
    test::write_file(dir / "elsewhere.txt", "not ours");
    fs::create_symlink(dir / "elsewhere.txt", dir / "page.html.tmp");
    EXPECT_EQ(write_file_whole(dir / "page.html", "page"), std::nullopt);
    EXPECT_EQ(test::read_file(dir / "elsewhere.txt"), "not ours");
    EXPECT_EQ(test::read_file(dir / "page.html"), "page");
    EXPECT_FALSE(fs::is_symlink(dir / "page.html"));
    EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"elsewhere.txt", "page.html"}));
}

// The test holds the pipe open for both ends: the reader's open returns at
// once, and its end of file comes when the test lets go after the write,
// also when the write went anywhere but into the pipe.
TEST(WriteFileWhole, FeedsAPipeInPlace)
{
    const test::TempDir dir;
    const fs::path pipe = dir / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const int held = ::open(pipe.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(held, 0) << std::strerror(errno);
    std::future<std::string> read = std::async(std::launch::async, [&pipe] {
        std::ifstream in(pipe, std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        return all.str();
    });
    const std::string bytes(300000, 'p');  // more than a pipe holds at once
    EXPECT_EQ(write_file_whole(pipe, bytes), std::nullopt);
    ::close(held);
    ASSERT_EQ(read.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_TRUE(read.get() == bytes);
    EXPECT_EQ(fs::symlink_status(pipe).type(), fs::file_type::fifo);
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"pipe"});
}

// Before the system's own /dev/null and /dev/full, a node of the same
// device in the test's folder: should the write replace it with a plain
// file, the test stops there and leaves the machine's devices alone. A
// user who may make no node may not replace those in /dev either.
TEST(WriteFileWhole, WritesADeviceInPlaceAndKeepsIt)
{
    ASSERT_TRUE(is_character_device("/dev/null"));
    ASSERT_TRUE(is_character_device("/dev/full"));
    const test::TempDir dir;
    const fs::path own = dir / "full";
    if (::mknod(own.c_str(), S_IFCHR | 0600, ::makedev(1, 7)) == 0) {
        static_cast<void>(write_file_whole(own, "page"));
        ASSERT_TRUE(is_character_device(own)) << "the device node was replaced";
        EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"full"});
    }
    EXPECT_EQ(write_file_whole("/dev/null", "page"), std::nullopt);
    EXPECT_TRUE(is_character_device("/dev/null"));
    EXPECT_EQ(write_file_whole("/dev/full", "page"),
              "soubor /dev/full nelze zapsat: disk je plný");
    EXPECT_TRUE(is_character_device("/dev/full"));
    EXPECT_FALSE(fs::exists("/dev/full.tmp"));
    EXPECT_FALSE(fs::exists("/dev/null.tmp"));
}

TEST(WriteFileWhole, RefusesASocket)
{
    const test::TempDir dir;
    // A socket's name is short; a relative one from the folder keeps it so.
    const fs::path socket_path = dir / "s";
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string name = socket_path.string();
    ASSERT_LT(name.size(), sizeof address.sun_path);
    std::copy(name.begin(), name.end(), address.sun_path);
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(write_file_whole(socket_path, "page"),
              message_of(socket_path, "zapsat", "není to obyčejný soubor, je to soket"));
    ::close(fd);
    EXPECT_EQ(fs::symlink_status(socket_path).type(), fs::file_type::socket);
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"s"});
}

// A write that fails after its temporary file was made removes it and
// leaves the old file: here the limit of a file's size, which holds for
// root too.
TEST(WriteFileWhole, RemovesTheTemporaryOfAFailedWrite)
{
    const test::TempDir dir;
    const fs::path page = dir / "page.html";
    test::write_file(page, "old");
    struct sigaction ignore {};
    struct sigaction before {};
    ignore.sa_handler = SIG_IGN;
    ASSERT_EQ(::sigaction(SIGXFSZ, &ignore, &before), 0);
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit small{1000, limit.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const Problem problem = write_file_whole(page, std::string(5000, 'n'));
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    ::sigaction(SIGXFSZ, &before, nullptr);
    EXPECT_EQ(problem, message_of(page, "zapsat", "soubor by byl příliš velký"));
    EXPECT_EQ(test::read_file(page), "old");
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"page.html"});
}

// A folder the program may not write into. Root writes anywhere, so there
// the write is made by a child that has become the user nobody first; its
// exit code says whether the message was the one expected.
TEST(WriteFileWhole, TellsAFolderWithoutTheRightToWrite)
{
    const test::TempDir dir;
    fs::create_directory(dir / "locked");
    fs::permissions(dir.path(), fs::perms::all);
    fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec |
                                        fs::perms::group_read | fs::perms::group_exec |
                                        fs::perms::others_read | fs::perms::others_exec);
    const fs::path page = dir / "locked" / "page.html";
    const std::string expected =
        message_of(page, "zapsat", "přístup odepřen (chybí oprávnění, nebo to není obyčejný soubor)");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(2);
        ::_exit(write_file_whole(page, "page") == expected ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "2: could not become nobody; 1: another message";
    fs::permissions(dir / "locked", fs::perms::owner_all);
    EXPECT_TRUE(fs::is_empty(dir / "locked"));
}

// --- Reading what POSIX has beside files ---------------------------------

// A pipe without a writer is refused at once: the read runs apart, and a
// writer that the test opens after the wait frees it when it did block.
TEST(ReadRegularFile, RefusesAPipeWithoutAWriterAtOnce)
{
    const test::TempDir dir;
    const fs::path pipe = dir / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::future<FileBytes> read =
        std::async(std::launch::async, [&pipe] { return read_regular_file(pipe, 1000); });
    const bool returned = read.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    if (!returned) {
        const int writer = ::open(pipe.c_str(), O_WRONLY);
        ::close(writer);
    }
    ASSERT_TRUE(returned) << "the read waited for a writer";
    const FileBytes got = read.get();
    EXPECT_EQ(got.outcome, ReadOutcome::not_a_file);
    EXPECT_EQ(got.problem, message_of(pipe, "číst", "není to obyčejný soubor, je to roura"));
    EXPECT_EQ(got.bytes, "");
}

TEST(ReadRegularFile, RefusesADeviceInsteadOfReadingWithoutEnd)
{
    for (const char* device : {"/dev/zero", "/dev/null", "/dev/urandom"}) {
        const FileBytes got = read_regular_file(device);
        EXPECT_EQ(got.outcome, ReadOutcome::not_a_file) << device;
        EXPECT_EQ(got.problem,
                  message_of(device, "číst", "není to obyčejný soubor, je to znakové zařízení"));
        EXPECT_EQ(got.bytes, "") << device;
    }
}

TEST(ReadRegularFile, ReadsTheFileALinkNames)
{
    const test::TempDir dir;
    test::write_file(dir / "target.csv", "bytes");
    fs::create_symlink("target.csv", dir / "link.csv");
    fs::create_symlink("/dev/zero", dir / "to_device");
    const FileBytes got = read_regular_file(dir / "link.csv", 5);
    EXPECT_EQ(got.outcome, ReadOutcome::read);
    EXPECT_EQ(got.bytes, "bytes");
    EXPECT_EQ(read_regular_file(dir / "to_device").outcome, ReadOutcome::not_a_file);
}

#endif

}  // namespace
}  // namespace zerizo::course
