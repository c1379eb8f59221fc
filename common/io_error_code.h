// Mapping of the operating system's file errors onto the stop codes, one
// for each kind of system (io_error_code_posix.cpp, io_error_code_windows.cpp),
// so that every code means the same on all of them.
#ifndef ZERIZO_COMMON_IO_ERROR_CODE_H
#define ZERIZO_COMMON_IO_ERROR_CODE_H

#include <string>

namespace zerizo {

// Error number reported for a write that the disk took only in part.
inline constexpr int short_write_errno = -1;

// The stop code for the error number `err` met at the file `path`.
// POSIX (errno):
//   ENOENT            2, or 3 when the directory part of `path` is missing
//                     (for a symbolic link: that of the place it leads to)
//   ENOTDIR           3
//   EMFILE, ENFILE    4
//   EACCES, EPERM, EISDIR                5
//   ENOSPC, EFBIG, EDQUOT, short write   101
//   EROFS             150
//   anything else     162
// Windows (GetLastError):
//   ERROR_FILE_NOT_FOUND 2, ERROR_PATH_NOT_FOUND 3, ERROR_TOO_MANY_OPEN_FILES 4,
//   ERROR_ACCESS_DENIED 5, ERROR_DISK_FULL, ERROR_HANDLE_DISK_FULL and a
//   short write 101, ERROR_WRITE_PROTECT 150, anything else 162.
[[nodiscard]] int io_error_code(int err, const std::string& path);

}  // namespace zerizo

#endif
