/*
 * Checks how io_error_code turns errno values into stop codes. Most depend on the number alone,
 * but ENOENT also needs the path, to tell a missing file (2) from a missing directory (3).
 */
#include "common/io_error_code.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "tests/support/files.h"

namespace zerizo {
namespace {

TEST(IoErrorCode, MapsErrorNumbersOntoStopCodes)
{
    test::TempDir dir;
    // Its directory exists, which is why ENOENT gives 2 in the table.
    const std::string existing = dir.file("x.txt");
    const struct {
        int err;
        int code;
    } cases[] = {
        {ENOENT, 2},   {ENOTDIR, 3},  {EMFILE, 4},  {ENFILE, 4}, {EACCES, 5},
        {EPERM, 5},    {EISDIR, 5},   {ENOSPC, 101}, {EFBIG, 101}, {EDQUOT, 101},
        {short_write_errno, 101},     {EROFS, 150},  {EIO, 162},   {EINVAL, 162},
    };
    for (const auto& c : cases)
        EXPECT_EQ(io_error_code(c.err, existing), c.code) << "errno " << c.err;
}

TEST(IoErrorCode, MissingFileOrMissingDirectory)
{
    test::TempDir dir;
    EXPECT_EQ(io_error_code(ENOENT, dir.file("none.txt")), 2);
    EXPECT_EQ(io_error_code(ENOENT, "none.txt"), 2);
    EXPECT_EQ(io_error_code(ENOENT, dir.file("nodir/none.txt")), 3);
    // A prefix without the final separator joins into the file name.
    EXPECT_EQ(io_error_code(ENOENT, dir.prefix() + "nodirzerizo_1.txt"), 2);
    test::write_file(dir.file("plain"), "");
    // Here plain exists but is a file, so it cannot serve as a directory and the code is 3.
    EXPECT_EQ(io_error_code(ENOENT, dir.file("plain/none.txt")), 3);
}

TEST(IoErrorCode, LinkIntoAMissingDirectoryIsAMissingDirectory)
{
    test::TempDir dir;
    // The links themselves lie in an existing directory, so the answer depends on following them.
    // A relative target counts from the directory of its link, and chain needs two steps.
    std::filesystem::create_symlink("gone/zerizo_u.dat", dir / "into_gone");
    std::filesystem::create_symlink("zerizo_u.dat", dir / "to_missing_file");
    std::filesystem::create_symlink("into_gone", dir / "chain");
    EXPECT_EQ(io_error_code(ENOENT, dir.file("into_gone")), 3);
    EXPECT_EQ(io_error_code(ENOENT, dir.file("chain")), 3);
    EXPECT_EQ(io_error_code(ENOENT, dir.file("to_missing_file")), 2);
}

}  // namespace
}  // namespace zerizo
