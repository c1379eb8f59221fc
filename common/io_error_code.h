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

// What an error number tells beyond its stop code, for the explanation of a
// stop to a person. Each system names its own numbers:
//   not_a_folder     ENOTDIR (a file in the place of a folder of the path)
//   folder_in_place  EISDIR
//   quota            EDQUOT
//   too_large        EFBIG; Windows ERROR_FILE_TOO_LARGE
//   device           EIO; Windows ERROR_IO_DEVICE, ERROR_CRC
//   name_too_long    ENAMETOOLONG; Windows ERROR_FILENAME_EXCED_RANGE
//   link_loop        ELOOP; Windows ERROR_CANT_RESOLVE_FILENAME
//   short_write      short_write_errno on both
//   none             0 and any other number
enum class ErrorDetail {
    none,
    not_a_folder,
    folder_in_place,
    quota,
    too_large,
    device,
    name_too_long,
    link_loop,
    short_write,
};
[[nodiscard]] ErrorDetail io_error_detail(int err);

}  // namespace zerizo

#endif
