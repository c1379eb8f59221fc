// The stop codes of Win32 error numbers (GetLastError). Windows tells a
// missing folder from a missing file itself, so the path is not looked at.
#include "common/io_error_code.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include "common/stop.h"

namespace zerizo {

int io_error_code(int err, const std::string&)
{
    switch (err) {
    case ERROR_FILE_NOT_FOUND:
        return code::file_not_found;
    case ERROR_PATH_NOT_FOUND:
        return code::path_not_found;
    case ERROR_TOO_MANY_OPEN_FILES:
        return code::too_many_open_files;
    case ERROR_ACCESS_DENIED:
        return code::access_denied;
    case short_write_errno:
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return code::disk_full;
    case ERROR_WRITE_PROTECT:
        return code::write_protected;
    default:
        return code::general_failure;
    }
}

ErrorDetail io_error_detail(int err)
{
    switch (err) {
    case ERROR_FILE_TOO_LARGE:
        return ErrorDetail::too_large;
    case ERROR_IO_DEVICE:
    case ERROR_CRC:
        return ErrorDetail::device;
    case ERROR_FILENAME_EXCED_RANGE:
        return ErrorDetail::name_too_long;
    case ERROR_CANT_RESOLVE_FILENAME:
        return ErrorDetail::link_loop;
    case short_write_errno:
        return ErrorDetail::short_write;
    default:
        return ErrorDetail::none;
    }
}

}  // namespace zerizo
