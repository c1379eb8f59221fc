#include "course/base/files.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <system_error>
#include <utility>

#include "common/io_error_code.h"
#include "common/output_file.h"
#include "common/platform.h"
#include "common/stop.h"
#include "common/stop_message.h"

namespace zerizo::course {

namespace fs = std::filesystem;

namespace {

// Links followed one after another before the chain counts as a loop; the
// same bound as Linux's.
constexpr int most_links = 40;

std::string joined(std::initializer_list<std::string_view> parts)
{
    std::string text;
    for (const std::string_view part : parts)
        text.append(part);
    return text;
}

// The Czech cause of a failure at `path`, by the programs' one mapping of
// the system's error numbers.
std::string cause_of(int error, const fs::path& path)
{
    return error_cause(error, text_of(path));
}

// "soubor PATH nelze OPERATION: CAUSE"
std::string cannot(const fs::path& path, std::string_view operation, std::string_view cause)
{
    return joined({"soubor ", text_of(path), " nelze ", operation, ": ", cause});
}

std::string not_a_regular_file(const fs::path& path, std::string_view operation,
                               fs::file_type type)
{
    if (type == fs::file_type::directory)
        return cannot(path, operation, "na místě souboru je složka");
    return cannot(path, operation, joined({"není to obyčejný soubor, je to ", file_kind(type)}));
}

// Whether the last part of `path` names a file: "kurz/", "." and ".."
// name a folder or nothing, and a temporary name beside them would be made
// inside or above it ("kurz/.tmp", "...tmp").
bool ends_in_name(const fs::path& path)
{
    const fs::path name = path.filename();
    return !name.empty() && name != "." && name != "..";
}

// Into `target` the file that `path` names once every symbolic link in its
// place has been followed: `path` itself when it is no link. A relative
// link is read from the link's own folder. Gives a problem unless the
// chain ends.
Problem follow_links(const fs::path& path, fs::path& target)
{
    target = path;
    for (int links = 0;; ++links) {
        std::error_code failure;
        if (fs::symlink_status(target, failure).type() != fs::file_type::symlink)
            return {};
        if (links == most_links)
            return cannot(path, "zapsat",
                          failure_cause(std::make_error_code(std::errc::too_many_symbolic_link_levels),
                                   path));
        const fs::path next = fs::read_symlink(target, failure);
        if (failure)
            return cannot(path, "zapsat",
                          joined({"symbolický odkaz ", text_of(target), " nelze přečíst: ",
                                  failure_cause(failure, target)}));
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
}

void remove_quietly(const fs::path& path)
{
    // Called after a failure, which is what the message reports; a
    // temporary file that outlives it is dropped by the next write.
    std::error_code ignored;
    fs::remove(path, ignored);
}

// Makes room for the temporary file: a file or a link under its name is
// what an earlier write that was cut off left, and is removed; anything
// else is not the program's and is left alone. Gives a problem unless
// the name is free.
Problem clear_temporary(const fs::path& path, const fs::path& temporary)
{
    std::error_code failure;
    const fs::file_type type = fs::symlink_status(temporary, failure).type();
    switch (type) {
    case fs::file_type::not_found:
        // Also a missing folder on the path: the creation reports that.
        return {};
    case fs::file_type::regular:
    case fs::file_type::symlink:
        fs::remove(temporary, failure);
        if (failure)
            return cannot(path, "zapsat",
                          joined({"starý dočasný soubor ", text_of(temporary),
                                  " nelze odstranit: ", failure_cause(failure, temporary)}));
        return {};
    case fs::file_type::none:
        return cannot(path, "zapsat", failure_cause(failure, temporary));
    default:
        return cannot(path, "zapsat",
                      joined({"na místě dočasného souboru ", text_of(temporary), " je ",
                              file_kind(type)}));
    }
}

// Writes all of `bytes` into the open `file` and closes it; 0 or the error
// number of the first failure.
int write_and_close(OutputFile& file, std::string_view bytes)
{
    const int written = file.write_all(bytes);
    const int closed = file.close();
    return written != 0 ? written : closed;
}

// A regular file, or none yet: written whole under the temporary name,
// then renamed over `target`.
Problem replace_file(const fs::path& path, const fs::path& target, std::string_view bytes,
                         int& error)
{
    fs::path temporary = target;
    temporary += ".tmp";
    if (Problem problem = clear_temporary(path, temporary))
        return problem;
    OutputFile file;
    if (const int err = file.create(text_of(temporary))) {
        error = err;
        return cannot(path, "zapsat", cause_of(err, temporary));
    }
    if (const int err = write_and_close(file, bytes)) {
        error = err;
        remove_quietly(temporary);
        return cannot(path, "zapsat", cause_of(err, temporary));
    }
    const auto not_replaced = [&](std::string_view cause) {
        remove_quietly(temporary);
        return joined({"soubor ", text_of(path), " nelze nahradit souborem ", text_of(temporary),
                       ", do kterého se zapsal: ", cause});
    };
    const std::string replaced = text_of(target);
    if (const int fault =
            platform::fault_point({platform::Change::rename, platform::no_file, {}, replaced})) {
        error = fault;
        return not_replaced(cause_of(fault, target));
    }
    std::error_code failure;
    fs::rename(temporary, target, failure);
    if (failure) {
        error = io_error_number(failure);
        return not_replaced(failure_cause(failure, target));
    }
    return {};
}

// A pipe or a character device: fed in place, since it cannot be renamed
// over without replacing it with a plain file.
Problem write_in_place(const fs::path& path, const fs::path& target, std::string_view bytes,
                           int& error)
{
    OutputFile file;
    if (const int err = file.create(text_of(target))) {
        error = err;
        return cannot(path, "otevřít k zápisu", cause_of(err, target));
    }
    if (const int err = write_and_close(file, bytes)) {
        error = err;
        return cannot(path, "zapsat", cause_of(err, target));
    }
    return {};
}

// An open file, closed when it goes out of scope.
struct OpenFile {
    OpenFile() = default;
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile()
    {
        // Only read from: a failure to close loses nothing.
        static_cast<void>(platform::release(handle));
    }
    platform::Handle handle = platform::no_file;
};

FileBytes refused(ReadOutcome outcome, std::string problem)
{
    FileBytes result;
    result.outcome = outcome;
    result.problem = std::move(problem);
    return result;
}

// Why `path` did not open with the error number `err`. The platform
// refuses what is not a file or a folder as access denied; its type, asked
// for afterwards, only chooses the words.
FileBytes not_opened(const fs::path& path, int err)
{
    const int code = io_error_code(err, text_of(path));
    if (code == code::file_not_found || code == code::path_not_found)
        return refused(ReadOutcome::missing, cannot(path, "otevřít ke čtení", cause_of(err, path)));
    if (code == code::access_denied) {
        std::error_code failure;
        const fs::file_type type = fs::status(path, failure).type();
        if (!failure && type != fs::file_type::regular)
            return refused(ReadOutcome::not_a_file, not_a_regular_file(path, "číst", type));
    }
    return refused(ReadOutcome::failed, cannot(path, "otevřít ke čtení", cause_of(err, path)));
}

FileBytes too_large(const fs::path& path, std::size_t most, std::uint64_t size)
{
    FileBytes result = refused(ReadOutcome::too_large,
                               cannot(path, "číst",
                                      joined({"je větší než ", std::to_string(most), " bajtů"})));
    result.size = size;
    return result;
}

// The whole of the open `file` when it has at most `most` bytes.
FileBytes read_open_file(const fs::path& path, const OpenFile& file, std::size_t most)
{
    std::uint64_t size = 0;
    if (const int err = platform::file_size(file.handle, size))
        return refused(ReadOutcome::failed, cannot(path, "číst", cause_of(err, path)));
    FileBytes result;
    if (size > most || size > result.bytes.max_size())
        return too_large(path, most, size);
    result.bytes.reserve(static_cast<std::size_t>(size));
    // The size is only a hint: a file may grow while it is read, and some
    // (those of /proc) tell 0. The bound holds for what is read.
    char buffer[65536];
    for (;;) {
        std::size_t got = 0;
        if (const int err = platform::read(file.handle, buffer, sizeof buffer, got)) {
            // A folder opens (POSIX) and fails at its first read.
            if (io_error_detail(err) == ErrorDetail::folder_in_place)
                return refused(ReadOutcome::not_a_file,
                               not_a_regular_file(path, "číst", fs::file_type::directory));
            return refused(ReadOutcome::failed, cannot(path, "číst", cause_of(err, path)));
        }
        if (got == 0)
            break;
        if (got > most - result.bytes.size())
            return too_large(path, most, std::max<std::uint64_t>(size, std::uint64_t{most} + 1));
        result.bytes.append(buffer, got);
    }
    result.outcome = ReadOutcome::read;
    result.size = result.bytes.size();
    return result;
}

}  // namespace

std::string_view file_kind(fs::file_type type)
{
    switch (type) {
    case fs::file_type::directory:
        return "složka";
    case fs::file_type::fifo:
        return "roura";
    case fs::file_type::character:
        return "znakové zařízení";
    case fs::file_type::block:
        return "blokové zařízení (disk)";
    case fs::file_type::socket:
        return "soket";
    case fs::file_type::symlink:
        return "symbolický odkaz";
    default:
        return "zvláštní soubor systému";
    }
}

std::string failure_cause(const std::error_code& failure, const fs::path& path)
{
    return error_cause(io_error_number(failure), text_of(path));
}

std::string text_of(const fs::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

fs::path path_of(std::string_view utf8)
{
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

Problem write_file_whole(const fs::path& path, std::string_view bytes)
{
    int ignored = 0;
    return write_file_whole(path, bytes, ignored);
}

Problem write_file_whole(const fs::path& path, std::string_view bytes, int& error)
{
    error = 0;
    if (!ends_in_name(path))
        return cannot(path, "zapsat", "cesta nekončí jménem souboru");
    fs::path target;
    if (Problem problem = follow_links(path, target))
        return problem;
    if (!ends_in_name(target))
        return cannot(path, "zapsat",
                      joined({"symbolický odkaz vede na ", text_of(target),
                              ", což není jméno souboru"}));
    std::error_code failure;
    const fs::file_type type = fs::symlink_status(target, failure).type();
    switch (type) {
    case fs::file_type::regular:
    case fs::file_type::not_found:
        return replace_file(path, target, bytes, error);
    case fs::file_type::fifo:
    case fs::file_type::character:
        return write_in_place(path, target, bytes, error);
    case fs::file_type::none:
        error = io_error_number(failure);
        return cannot(path, "zapsat", failure_cause(failure, target));
    default:
        // A folder, a disk, a socket: nothing that a page or a table is
        // written over.
        return not_a_regular_file(path, "zapsat", type);
    }
}

bool fails_every_file(int error)
{
    if (error == 0)
        return false;
    const int stop = io_error_code(error, {});
    // A file larger than a limit (EFBIG) is too large alone.
    return (stop == code::disk_full && io_error_detail(error) != ErrorDetail::too_large) ||
           stop == code::write_protected;
}

Problem make_folders(const fs::path& folder, int& error)
{
    error = 0;
    std::error_code failure;
    fs::create_directories(folder, failure);
    if (!failure)
        return {};
    error = io_error_number(failure);
    // The nearest place on the way up that is there: when it holds
    // something else than a folder, that is the cause; else the system's.
    // (Upwards, not from the root: a drive's name alone, "C:", need not
    // read as a folder.)
    for (fs::path place = folder; !place.empty() && place != place.parent_path();
         place = place.parent_path()) {
        std::error_code seen;
        const fs::file_type type = fs::status(place, seen).type();
        if (type == fs::file_type::not_found || type == fs::file_type::none)
            continue;
        if (type == fs::file_type::directory)
            break;
        return joined({"složku ", text_of(folder), " nelze vytvořit: ",
                       place == folder ? std::string("na jejím místě je ")
                                       : joined({"na místě složky ", text_of(place), " je "}),
                       type == fs::file_type::regular ? std::string_view("soubor")
                                                      : file_kind(type)});
    }
    return joined({"složku ", text_of(folder), " nelze vytvořit: ",
                   failure_cause(failure, folder)});
}

std::optional<std::string> read_whole_file(const fs::path& path, std::size_t most)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes;
    char buffer[65536];
    while (in && bytes.size() < most) {
        in.read(buffer, static_cast<std::streamsize>(std::min(sizeof buffer, most - bytes.size())));
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad())
        return std::nullopt;
    return bytes;
}

FileBytes read_regular_file(const fs::path& path, std::size_t most)
{
    OpenFile file;
    // Opened without waiting for a pipe's writer; what is not a file or a
    // folder is refused by the opened file's own type.
    if (const int err = platform::open_to_read(text_of(path), file.handle))
        return not_opened(path, err);
    return read_open_file(path, file, most);
}

FileBytes read_listed_file(const fs::path& path, const platform::FileIdentity& listed,
                           std::size_t most)
{
    OpenFile file;
    bool same = false;
    if (const int err = platform::open_listed(text_of(path), listed, file.handle, same))
        return not_opened(path, err);
    if (!same)
        return refused(ReadOutcome::changed,
                       cannot(path, "číst", "soubor se mezi výpisem a čtením změnil"));
    return read_open_file(path, file, most);
}

}  // namespace zerizo::course
