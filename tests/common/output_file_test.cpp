/*
 * Checks writing through OutputFile on real files in a temporary directory, reading the bytes back
 * after close. The file is either emptied by create or kept by open_or_make; a kept file can then
 * be locked against other processes and have its end-of-file mark, byte 26, cut off before new
 * text is appended. Failures come back as error numbers, with 0 for success.
 */
#include "common/output_file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "common/io_error_code.h"
#include "tests/support/files.h"

namespace zerizo {
namespace {

TEST(OutputFile, WritesEveryByteAsItIs)
{
    test::TempDir dir;
    OutputFile out;
    ASSERT_EQ(out.create(dir.file("a.txt")), 0);
    // The length 8 is given because the literal contains a NUL byte, at which the string would
    // otherwise end.
    const std::string bytes = std::string("one\r\n\0\x1a\xdb", 8) + std::string(300000, 'z');
    EXPECT_EQ(out.write_all(bytes), 0);
    EXPECT_EQ(out.write_all(""), 0);
    EXPECT_EQ(out.close(), 0);
    EXPECT_EQ(test::read_file(dir.file("a.txt")), bytes);
}

TEST(OutputFile, CreateEmptiesAnExistingFile)
{
    test::TempDir dir;
    test::write_file(dir.file("a.txt"), "old contents\r\n");
    OutputFile out;
    ASSERT_EQ(out.create(dir.file("a.txt")), 0);
    EXPECT_EQ(out.write_all("new\r\n"), 0);
    EXPECT_EQ(out.close(), 0);
    EXPECT_EQ(test::read_file(dir.file("a.txt")), "new\r\n");
}

TEST(OutputFile, OpenOrMakeKeepsAnExistingFileAndMakesAMissingOne)
{
    test::TempDir dir;
    test::write_file(dir.file("v.dat"), "earlier\r\n");
    for (const char* name : {"v.dat", "new.dat"}) {
        OutputFile out;
        ASSERT_EQ(out.open_or_make(dir.file(name)), 0) << name;
        EXPECT_EQ(out.close(), 0);
    }
    EXPECT_EQ(test::read_file(dir.file("v.dat")), "earlier\r\n");
    EXPECT_EQ(test::read_file(dir.file("new.dat")), "");
    // Only the file is made when missing, not its directory.
    OutputFile out;
    EXPECT_EQ(out.open_or_make(dir.file("gone/v.dat")), ENOENT);
}

TEST(OutputFile, AnExclusiveLockWaitsForTheHolder)
{
    test::TempDir dir;
    test::write_file(dir.file("v.dat"), "");
    OutputFile holder;
    ASSERT_EQ(holder.open_or_make(dir.file("v.dat")), 0);
    ASSERT_EQ(holder.lock_exclusive(), 0);
    // The lock of this process stops another process, not this one: the
    // test asks from a child whether the file is free.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int fd = ::open(dir.file("v.dat").c_str(), O_RDWR);
        // Start and length stay 0, which covers the whole file however long it grows.
        struct flock probe {};
        probe.l_type = F_WRLCK;
        probe.l_whence = SEEK_SET;
        // F_GETLK overwrites the probe with the lock in its way, or sets the type to F_UNLCK when
        // there is none. A write lock owned by the parent process is thus the holder's.
        const bool held = fd >= 0 && ::fcntl(fd, F_GETLK, &probe) == 0 &&
                          probe.l_type == F_WRLCK && probe.l_pid == ::getppid();
        ::_exit(held ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the lock is seen as held";
    EXPECT_EQ(holder.close(), 0);
}

struct CutCase {
    const char* name;
    std::string before;
    std::string after;  // after the cut and the appended "new\r\n"
};

void PrintTo(const CutCase& c, std::ostream* os)
{
    *os << c.name;
}

class EndOfFileMark : public ::testing::TestWithParam<CutCase> {};

TEST_P(EndOfFileMark, IsCutOnlyWithinTheLast128Bytes)
{
    test::TempDir dir;
    test::write_file(dir.file("v.dat"), GetParam().before);
    OutputFile out;
    ASSERT_EQ(out.open_or_make(dir.file("v.dat")), 0);
    // The cut must leave the write position at the new end of the file, also when nothing was cut,
    // or the text below would overwrite old contents.
    ASSERT_EQ(out.cut_end_of_file_mark(), 0);
    ASSERT_EQ(out.write_all("new\r\n"), 0);
    ASSERT_EQ(out.close(), 0);
    EXPECT_EQ(test::read_file(dir.file("v.dat")), GetParam().after);
}

// With a mark appended the file has 201 bytes, so the last 128 begin at offset 73 and the cut must
// still be counted from the start of the file.
const std::string filler_200(200, 'a');

// The mark and then n further bytes.
std::string mark_then(std::size_t n)
{
    // The mark is byte n + 1 from the end: with n = 127 it is the first of the last 128 bytes and
    // is cut, with n = 128 it lies one byte too early and stays.
    std::string s(n + 1, 'b');
    s[0] = '\x1a';
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EndOfFileMark,
    ::testing::Values(
        CutCase{"NoMark", "old\r\n", "old\r\nnew\r\n"},
        CutCase{"EmptyFile", "", "new\r\n"},
        CutCase{"MarkAtEnd", "old\r\n\x1a", "old\r\nnew\r\n"},
        CutCase{"FirstOfTwoMarks", "old\x1a" "x\x1a", "oldnew\r\n"},
        CutCase{"MarkOnlyByte", "\x1a", "new\r\n"},
        CutCase{"MarkExactly128FromEnd", mark_then(127), "new\r\n"},
        CutCase{"MarkBeforeLast128Stays", mark_then(128), mark_then(128).append("new\r\n")},
        CutCase{"LongFileMarkAtEnd", std::string(filler_200).append("\x1a"),
                std::string(filler_200).append("new\r\n")}),
    [](const ::testing::TestParamInfo<CutCase>& info) { return info.param.name; });

TEST(OutputFile, FullDiskIsReported)
{
    OutputFile out;
    // This Linux device opens normally and refuses each write for lack of space, so the failure
    // shows only in write_all.
    ASSERT_EQ(out.open_or_make("/dev/full"), 0);
    const int err = out.write_all("x\r\n");
    EXPECT_TRUE(err == ENOSPC || err == short_write_errno) << err;
    EXPECT_EQ(out.close(), 0);
}

}  // namespace
}  // namespace zerizo
