// The file layer on Windows: the Win32 error numbers that reach the stop,
// and what the files themselves give back for each failure and success.
#include <gtest/gtest.h>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <filesystem>
#include <string>

#include "common/input_file.h"
#include "common/io_error_code.h"
#include "common/output_file.h"
#include "common/stop.h"
#include "common/stop_message.h"
#include "tests/support/files.h"

namespace zerizo {
namespace {

TEST(WindowsIoErrorCode, MapsErrorNumbersOntoStopCodes)
{
    const struct {
        int err;
        int code;
    } cases[] = {
        {ERROR_FILE_NOT_FOUND, 2},   {ERROR_PATH_NOT_FOUND, 3},    {ERROR_TOO_MANY_OPEN_FILES, 4},
        {ERROR_ACCESS_DENIED, 5},    {ERROR_DISK_FULL, 101},       {ERROR_HANDLE_DISK_FULL, 101},
        {short_write_errno, 101},    {ERROR_WRITE_PROTECT, 150},   {ERROR_SHARING_VIOLATION, 162},
        {ERROR_GEN_FAILURE, 162},    {ERROR_INVALID_PARAMETER, 162},
    };
    for (const auto& c : cases)
        EXPECT_EQ(io_error_code(c.err, "x.txt"), c.code) << "error " << c.err;
}

// The stop code of opening `path` to read and, when that succeeds, of its
// first read.
int read_code(const std::string& path)
{
    InputFile in;
    int err = in.open(path);
    std::string text;
    if (err == 0)
        err = in.read_text(text);
    return err == 0 ? 0 : io_error_code(err, path);
}

TEST(WindowsFiles, FailuresToReadGiveTheirCodes)
{
    test::TempDir dir;
    std::filesystem::create_directory(dir / "zerizo_1.txt");
    // Both separators name a folder.
    EXPECT_EQ(read_code(dir.file("none.txt")), code::file_not_found);
    EXPECT_EQ(read_code(dir.path().string() + "\\gone\\none.txt"), code::path_not_found);
    EXPECT_EQ(read_code(dir.path().string() + "/gone/none.txt"), code::path_not_found);
    // A folder in a file's place fails at the open, not at the first read.
    InputFile folder;
    EXPECT_EQ(folder.open(dir.file("zerizo_1.txt")), ERROR_ACCESS_DENIED);
    // A device is no file.
    EXPECT_EQ(read_code("NUL"), code::access_denied);
}

TEST(WindowsFiles, WritesCutsAndAppendsEveryByteAsItIs)
{
    test::TempDir dir;
    const std::string path = dir.file("zerizo_v.dat");
    // No CR is added before the LF, and byte 26 is a byte like any other.
    const std::string bytes = std::string("a\nb\r\n\x1a") + std::string(300, 'x') + "\x1a" "end";
    {
        OutputFile out;
        ASSERT_EQ(out.create(path), 0);
        ASSERT_EQ(out.write_all(bytes), 0);
        ASSERT_EQ(out.close(), 0);
    }
    EXPECT_EQ(test::read_file(path), bytes);
    {
        // The byte 26 among the last 128 is cut, the one before stays.
        OutputFile out;
        ASSERT_EQ(out.open_or_make(path), 0);
        ASSERT_EQ(out.lock_exclusive(), 0);
        ASSERT_EQ(out.cut_end_of_file_mark(), 0);
        ASSERT_EQ(out.write_all("new\r\n"), 0);
        ASSERT_EQ(out.close(), 0);
    }
    EXPECT_EQ(test::read_file(path), std::string("a\nb\r\n\x1a") + std::string(300, 'x') + "new\r\n");
    InputFile in;
    ASSERT_EQ(in.open(path), 0);
    std::string text;
    ASSERT_EQ(in.read_text(text), 0);
    EXPECT_EQ(text, "a\nb\r\n");
}

TEST(WindowsFiles, FailuresToWriteGiveTheirCodes)
{
    test::TempDir dir;
    std::filesystem::create_directory(dir / "zerizo_s.txt");
    OutputFile out;
    const std::string gone = dir.path().string() + "\\gone\\zerizo_s.txt";
    EXPECT_EQ(io_error_code(out.create(gone), gone), code::path_not_found);
    EXPECT_EQ(io_error_code(out.open_or_make(gone), gone), code::path_not_found);
    EXPECT_EQ(io_error_code(out.create(dir.file("zerizo_s.txt")), ""), code::access_denied);
    EXPECT_EQ(io_error_code(out.open_or_make(dir.file("zerizo_s.txt")), ""), code::access_denied);
    EXPECT_FALSE(out.is_open());
}

// The explanation of a stop names the cause that the Win32 number tells.
TEST(WindowsStopCause, NamesWhatTheWin32NumberTells)
{
    const struct {
        int code;
        int err;
        const char* cause;
    } cases[] = {
        {code::path_not_found, ERROR_PATH_NOT_FOUND, "složka neexistuje"},
        {code::disk_full, ERROR_DISK_FULL, "disk je plný"},
        {code::disk_full, short_write_errno,
         "disk přijal méně bajtů, než se zapisovalo (plný disk)"},
        {code::general_failure, ERROR_FILE_TOO_LARGE, "soubor by byl příliš velký"},
        {code::general_failure, ERROR_FILENAME_EXCED_RANGE, "jméno souboru je příliš dlouhé"},
        {code::general_failure, ERROR_CRC, "chyba vstupu nebo výstupu zařízení"},
        {code::general_failure, ERROR_SHARING_VIOLATION,
         "jiná chyba vstupu nebo výstupu (chyba systému číslo 32)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stop_cause(c.code, c.err), c.cause) << c.code << " " << c.err;
    // The codes of each error as io_error_code gives them.
    EXPECT_EQ(io_error_code(ERROR_FILE_TOO_LARGE, "x.txt"), code::general_failure);
    EXPECT_EQ(io_error_code(ERROR_FILENAME_EXCED_RANGE, "x.txt"), code::general_failure);
}

}  // namespace
}  // namespace zerizo
