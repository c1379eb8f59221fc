// Mapping of the operating system's file errors onto the stop codes, one
// for each kind of system (io_error_code_posix.cpp, io_error_code_windows.cpp),
// so that every code means the same on all of them.
#ifndef ZERIZO_COMMON_IO_ERROR_CODE_H
#define ZERIZO_COMMON_IO_ERROR_CODE_H

#include <string>
#include <string_view>
#include <system_error>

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

// A cause in Czech for an error number that has no stop code of its own
// (io_error_code gives general_failure) and no detail above, but that tells
// a person what to do about it: "složka není prázdná". Empty for every
// other number. The numbers are each system's own, as above:
//   POSIX   EEXIST, ENOTEMPTY, EXDEV, EBUSY, ETXTBSY, ENXIO, ENODEV, EPIPE,
//           ENOMEM, EAGAIN, EINTR, EINVAL, EOVERFLOW, EMLINK, ENOLCK,
//           EDEADLK, ESTALE, ENOSYS, EOPNOTSUPP
//   Windows ERROR_ALREADY_EXISTS, ERROR_FILE_EXISTS, ERROR_DIR_NOT_EMPTY,
//           ERROR_NOT_SAME_DEVICE, ERROR_SHARING_VIOLATION,
//           ERROR_LOCK_VIOLATION, ERROR_BUSY, ERROR_NOT_READY,
//           ERROR_NOT_ENOUGH_MEMORY, ERROR_OUTOFMEMORY, ERROR_BROKEN_PIPE,
//           ERROR_NO_DATA, ERROR_INVALID_NAME, ERROR_DIRECTORY,
//           ERROR_INVALID_PARAMETER, ERROR_NOT_SUPPORTED, ERROR_BAD_NETPATH,
//           ERROR_NETNAME_DELETED
[[nodiscard]] std::string_view io_error_other_cause(int err);

// The system's error number that `failure` carries, as the platform layer
// gives such numbers (errno on POSIX, GetLastError on Windows), for an
// error code of std::filesystem or of a std::system_error. The standard
// library of Windows reports some failures by errno (the generic
// category); those are turned into the Win32 number of the same cause, and
// an errno without one into ERROR_GEN_FAILURE. 0 for no error and for a
// code of any other category (a stream's, a future's), which carries no
// number of the system.
[[nodiscard]] int io_error_number(const std::error_code& failure);

}  // namespace zerizo

#endif
