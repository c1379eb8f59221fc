// The stop codes of Win32 error numbers (GetLastError). Windows tells a
// missing folder from a missing file itself, so the path is not looked at.
#include "common/io_error_code.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include "common/stop.h"

namespace zerizo {

// The stop code alone can be coarse: ERROR_SHARING_VIOLATION falls to general_failure here, and
// io_error_other_cause then supplies the text that another program has the file open.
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
    // short_write_errno is -1, which equals none of the Win32 constants here, so both kinds of
    // number can share one switch.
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

// Separates causes that share a stop code: a short write and ERROR_DISK_FULL both give disk_full,
// but only the short write has a detail. The values not_a_folder, folder_in_place and quota are
// not given on this system.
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

// The numbers here are disjoint from those of io_error_detail, and each of them gets
// general_failure from io_error_code; a new case should keep to both rules. The views refer to
// string literals, so they stay valid after the call.
std::string_view io_error_other_cause(int err)
{
    switch (err) {
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS:
        return "soubor nebo složka toho jména už existuje";
    case ERROR_DIR_NOT_EMPTY:
        return "složka není prázdná";
    case ERROR_NOT_SAME_DEVICE:
        return "soubor nelze přesunout na jiný disk";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return "soubor má otevřený jiný program";
    case ERROR_BUSY:
        return "soubor nebo zařízení se právě používá";
    case ERROR_NOT_READY:
        return "zařízení není připraveno";
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return "nedostatek paměti";
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
        return "roura je zavřená, nikdo z ní nečte";
    case ERROR_INVALID_NAME:
        return "jméno souboru je neplatné";
    case ERROR_DIRECTORY:
        return "jméno složky je neplatné";
    case ERROR_INVALID_PARAMETER:
        return "operace s tímto souborem není možná (neplatný argument)";
    case ERROR_NOT_SUPPORTED:
        return "systém tuto operaci neumí";
    case ERROR_BAD_NETPATH:
        return "síťová cesta neexistuje";
    case ERROR_NETNAME_DELETED:
        return "síťové jméno už není k dispozici";
    default:
        return {};
    }
}

namespace {

// The Win32 number of the cause that the C runtime reports as `failure`,
// an errno of the generic category.
int win32_number(const std::error_code& failure)
{
    struct Same {
        std::errc cause;
        DWORD number;
    };
    // Several causes may share one number, chosen so that the stop code matches the POSIX one:
    // permission_denied, operation_not_permitted and is_a_directory all become
    // ERROR_ACCESS_DENIED, hence access_denied. The finer detail is lost on the way, as
    // not_a_directory becomes ERROR_PATH_NOT_FOUND, for which io_error_detail gives none.
    static constexpr Same table[] = {
        {std::errc::no_such_file_or_directory, ERROR_FILE_NOT_FOUND},
        {std::errc::not_a_directory, ERROR_PATH_NOT_FOUND},
        {std::errc::permission_denied, ERROR_ACCESS_DENIED},
        {std::errc::operation_not_permitted, ERROR_ACCESS_DENIED},
        {std::errc::is_a_directory, ERROR_ACCESS_DENIED},
        {std::errc::no_space_on_device, ERROR_DISK_FULL},
        {std::errc::read_only_file_system, ERROR_WRITE_PROTECT},
        {std::errc::too_many_files_open, ERROR_TOO_MANY_OPEN_FILES},
        {std::errc::too_many_files_open_in_system, ERROR_TOO_MANY_OPEN_FILES},
        {std::errc::file_exists, ERROR_ALREADY_EXISTS},
        {std::errc::directory_not_empty, ERROR_DIR_NOT_EMPTY},
        {std::errc::cross_device_link, ERROR_NOT_SAME_DEVICE},
        {std::errc::filename_too_long, ERROR_FILENAME_EXCED_RANGE},
        {std::errc::too_many_symbolic_link_levels, ERROR_CANT_RESOLVE_FILENAME},
        {std::errc::file_too_large, ERROR_FILE_TOO_LARGE},
        {std::errc::io_error, ERROR_IO_DEVICE},
        {std::errc::not_enough_memory, ERROR_NOT_ENOUGH_MEMORY},
        {std::errc::device_or_resource_busy, ERROR_BUSY},
        {std::errc::broken_pipe, ERROR_BROKEN_PIPE},
        {std::errc::invalid_argument, ERROR_INVALID_PARAMETER},
        {std::errc::not_supported, ERROR_NOT_SUPPORTED},
    };
    // Compares by error condition, not by raw number, so errno values need no listing. For example
    // directory_not_empty gives ERROR_DIR_NOT_EMPTY, which leads to general_failure and the text
    // "složka není prázdná".
    for (const Same& same : table)
        if (failure == same.cause)
            return static_cast<int>(same.number);
    // Must not be 0, which would read as no error. None of the switches above lists this number,
    // so it ends as general_failure without detail or cause.
    return static_cast<int>(ERROR_GEN_FAILURE);
}

}  // namespace

int io_error_number(const std::error_code& failure)
{
    // Has to come before the category test: a generic code of value 0 matches no table entry and
    // would otherwise come back as ERROR_GEN_FAILURE.
    if (!failure)
        return 0;
    if (failure.category() == std::generic_category())
        return win32_number(failure);
    // A system category code already holds a Win32 number and passes through unchanged.
    if (failure.category() == std::system_category())
        return failure.value();
    // A real failure of another category also ends here, so a caller can't take 0 alone as proof
    // of success.
    return 0;
}

}  // namespace zerizo
