#include "common/input_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "tests/support/files.h"

namespace zerizo {
namespace {

TEST(InputFile, ReadsTheWholeTextUpToTheFirstByte26)
{
    test::TempDir dir;
    // Larger than one read, so that the end mark lies in a later block.
    const std::string before = std::string(200000, 'a') + "\r\n";
    test::write_file(dir.file("in.txt"), before + "\x1a" "after\x1a");
    InputFile in;
    ASSERT_EQ(in.open(dir.file("in.txt")), 0);
    std::string text = "earlier contents";
    ASSERT_EQ(in.read_text(text), 0);
    EXPECT_EQ(text, before);
    EXPECT_EQ(in.close(), 0);
}

TEST(InputFile, OpenReportsMissingFile)
{
    test::TempDir dir;
    InputFile in;
    EXPECT_EQ(in.open(dir.file("none.txt")), ENOENT);
}

TEST(InputFile, ADirectoryOpensButFailsAtItsFirstRead)
{
    test::TempDir dir;
    InputFile in;
    ASSERT_EQ(in.open(dir.path().string()), 0);
    std::string text;
    EXPECT_EQ(in.read_text(text), EISDIR);
    EXPECT_EQ(in.close(), 0);
}

TEST(InputFile, RefusesWhatIsNoFile)
{
    // Devices that give bytes without end, and a pipe that nobody writes
    // to: each would keep a reader waiting or reading for ever.
    test::TempDir dir;
    ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
    for (const std::string& path : {std::string("/dev/zero"), std::string("/dev/full"),
                                    std::string("/dev/null"), dir.file("pipe")}) {
        InputFile in;
        EXPECT_EQ(in.open(path), EACCES) << path;
    }
}

}  // namespace
}  // namespace zerizo
