// The stop codes of POSIX error numbers.
#include "common/io_error_code.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/stop.h"

namespace zerizo {

namespace {

// The name that a symbolic link in the place of `path` leads to, read
// relative to the link's own directory; `path` itself when it is no link.
std::string link_target(const std::string& path)
{
    char target[4096];
    const ssize_t n = ::readlink(path.c_str(), target, sizeof target);
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof target)
        return path;
    std::string name(target, static_cast<std::size_t>(n));
    const std::string::size_type slash = path.rfind('/');
    if (name[0] != '/' && slash != std::string::npos)
        name = path.substr(0, slash + 1) + name;
    return name;
}

// True when the directory that `path` names its file in exists. A path
// without a separator lives in the current directory, which exists. A
// symbolic link in the file's place counts by the place it leads to: a
// link into a folder that is gone is a missing directory, not a missing
// file.
bool directory_part_exists(const std::string& given)
{
    std::string path = given;
    for (int links = 0; links < 8; ++links) {
        const std::string next = link_target(path);
        if (next == path)
            break;
        path = next;
    }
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

ErrorDetail io_error_detail(int err)
{
    switch (err) {
    case ENOTDIR:
        return ErrorDetail::not_a_folder;
    case EISDIR:
        return ErrorDetail::folder_in_place;
    case EDQUOT:
        return ErrorDetail::quota;
    case EFBIG:
        return ErrorDetail::too_large;
    case EIO:
        return ErrorDetail::device;
    case ENAMETOOLONG:
        return ErrorDetail::name_too_long;
    case ELOOP:
        return ErrorDetail::link_loop;
    case short_write_errno:
        return ErrorDetail::short_write;
    default:
        return ErrorDetail::none;
    }
}

std::string_view io_error_other_cause(int err)
{
    switch (err) {
    case EEXIST:
        return "soubor nebo složka toho jména už existuje";
    case ENOTEMPTY:
        return "složka není prázdná";
    case EXDEV:
        return "soubor nelze přesunout na jiný souborový systém";
    case EBUSY:
        return "soubor nebo zařízení se právě používá";
    case ETXTBSY:
        return "soubor se právě používá jako spuštěný program";
    case ENXIO:
        return "zařízení není připojeno, nebo z roury nikdo nečte";
    case ENODEV:
        return "zařízení neexistuje nebo tuto operaci neumí";
    case EPIPE:
        return "roura je zavřená, nikdo z ní nečte";
    case ENOMEM:
        return "nedostatek paměti";
    case EAGAIN:
        return "prostředek systému je dočasně vyčerpán";
    case EINTR:
        return "operace byla přerušena";
    case EINVAL:
        return "operace s tímto souborem není možná (neplatný argument)";
    case EOVERFLOW:
        return "soubor je pro tuto operaci příliš velký";
    case EMLINK:
        return "na soubor vede příliš mnoho odkazů";
    case ENOLCK:
        return "systému došly zámky souborů";
    case EDEADLK:
        return "zamknutí by vedlo k uváznutí";
    case ESTALE:
        return "soubor na síťovém disku už neplatí";
    case ENOSYS:
    case EOPNOTSUPP:
        return "systém tuto operaci neumí";
    default:
        return {};
    }
}

int io_error_number(const std::error_code& failure)
{
    // errno is the platform's number here, whichever of the two categories
    // carries it.
    if (failure.category() == std::generic_category() ||
        failure.category() == std::system_category())
        return failure.value();
    return 0;
}

}  // namespace zerizo
