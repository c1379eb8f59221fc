#include "common/io_error_code.h"

#include <sys/stat.h>

#include <cerrno>

#include "common/error_stop.h"

namespace zerizo {

namespace {

// True when the directory that `path` names its file in exists. A path
// without a separator lives in the current directory, which exists.
bool directory_part_exists(const std::string& path)
{
    const std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos)
        return true;
    const std::string dir = slash == 0 ? std::string("/") : path.substr(0, slash);
    struct stat st {};
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

int io_error_code(int err, const std::string& path)
{
    switch (err) {
    case ENOENT:
        return directory_part_exists(path) ? code::file_not_found : code::path_not_found;
    case ENOTDIR:
        return code::path_not_found;
    case EMFILE:
    case ENFILE:
        return code::too_many_open_files;
    case EACCES:
    case EPERM:
    case EISDIR:
        return code::access_denied;
    case short_write_errno:
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
        return code::disk_full;
    case EROFS:
        return code::write_protected;
    default:
        return code::general_failure;
    }
}

}  // namespace zerizo
