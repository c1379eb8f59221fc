// Every call of the programs to the operating system.
//
// Two implementations stand behind this header, and CMake builds one of
// them: platform_posix.cpp (Linux and other POSIX systems) and
// platform_windows.cpp (Win32). Nothing else in the programs includes a
// system header, so the rest of the code is the same on every system.
//
// A file operation gives back 0 or the system's error number: errno on
// POSIX, the value of GetLastError on Windows. Only io_error_code
// (common/io_error_code.h), which each implementation defines for its own
// numbers, turns such a number into a stop code.
//
// Texts cross this layer as bytes: a path, a parameter and a typed line are
// the system's own bytes on POSIX and UTF-8 on Windows, so that the same
// characters give the same bytes, and with them the same key word, on both.
#ifndef ZERIZO_COMMON_PLATFORM_H
#define ZERIZO_COMMON_PLATFORM_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zerizo::platform {

// An open file: a descriptor on POSIX, a HANDLE on Windows. Both fit, and
// -1 is no file on both (INVALID_HANDLE_VALUE is -1 as well).
using Handle = std::intptr_t;
inline constexpr Handle no_file = -1;

// Opens `path` for reading. Only a file (POSIX: or a directory, which then
// fails at its first read) is opened: a device, a pipe or a socket is
// refused as access denied, since it could give bytes without end or none
// at all. Windows opens no directory: one in a file's place fails here.
[[nodiscard]] int open_to_read(const std::string& path, Handle& file);

// Which file a file is, whatever name leads to it: the device and the
// file's number (st_dev, st_ino) on POSIX, the volume's serial number and
// the file index on Windows. Another file put in a file's place, a link
// among them, has another identity; the same file under a second name (a
// hard link) has the same.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t file = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The identity of what `path` names, a link in its last place not followed
// (POSIX: lstat; Windows: a reparse point opened as itself): of the link
// itself, when one stands there.
[[nodiscard]] int identity_of(const std::string& path, FileIdentity& identity);
// Opens `path` for reading as open_to_read does, but only the file of the
// identity `listed`, taken earlier by identity_of: a link in the last place
// of the path is not followed (POSIX: O_NOFOLLOW; Windows: a reparse point
// is opened as itself and refused), and a file of another identity is
// closed again. `same` tells which: when it is false, something else now
// stands in the listed file's place, the result is 0 and no file is open.
[[nodiscard]] int open_listed(const std::string& path, const FileIdentity& listed, Handle& file,
                              bool& same);
// Creates `path` for writing, or empties an existing file of that name.
[[nodiscard]] int create(const std::string& path, Handle& file);
// Opens `path` for reading and writing without emptying it, creating it
// when it does not exist, in one step.
[[nodiscard]] int open_or_make(const std::string& path, Handle& file);

// Reads up to `size` bytes at the present position; `got` is 0 at the end.
[[nodiscard]] int read(Handle file, char* into, std::size_t size, std::size_t& got);
// Writes once; `written` may be less than `size` (a full disk).
[[nodiscard]] int write(Handle file, const char* bytes, std::size_t size, std::size_t& written);
[[nodiscard]] int file_size(Handle file, std::uint64_t& size);
// Places the position `offset` bytes from the start.
[[nodiscard]] int seek(Handle file, std::uint64_t offset);
// Cuts the file to `size` bytes, or lengthens it with zero bytes to that
// size; the position is not moved.
[[nodiscard]] int cut(Handle file, std::uint64_t size);
// Hands everything written to the file to the disk and waits until it is
// there, so that it outlasts a power cut.
[[nodiscard]] int sync(Handle file);
// An exclusive lock on the whole file however far it grows, waiting while
// another process holds one; it lasts until the file is closed or the
// process ends. Where the file system keeps no locks (some network mounts)
// it gives 0 and the file is used without one, as the only way to go on.
[[nodiscard]] int lock_exclusive(Handle file);
// The same lock when it is free at once: `held_elsewhere` says when another
// process holds one and nothing was taken (0 is given then too).
[[nodiscard]] int try_lock_exclusive(Handle file, bool& held_elsewhere);
// A shared lock on the whole file, for a reader: any number of processes
// hold one at once, and none while another holds the exclusive one; it
// waits while an exclusive lock is held elsewhere. A file opened only for
// reading (open_to_read) takes it. Where the file system keeps no locks
// it gives 0, as lock_exclusive does.
[[nodiscard]] int lock_shared(Handle file);
// The same lock when it is free at once; `held_elsewhere` says when
// another process holds the exclusive one and nothing was taken.
[[nodiscard]] int try_lock_shared(Handle file, bool& held_elsewhere);

// Whether this process may make files in the folder `path` (POSIX:
// access with W_OK and X_OK, which also tells a file system mounted
// read-only; Windows: a file made there and deleted as it is closed).
// `writable` is false only when the system refuses it; any other failure
// is the error number given.
[[nodiscard]] int folder_writable(const std::string& path, bool& writable);
[[nodiscard]] int close(Handle file);
// Closes `file` when it is open and leaves it no file: 0 for no file.
[[nodiscard]] inline int release(Handle& file)
{
    if (file == no_file)
        return 0;
    const Handle open = file;
    file = no_file;
    return close(open);
}

// A call that changes a file, as the platform layer is about to make it:
// the points where a test build stops the process or fails the call, to
// show what a kill or a full disk at that very point leaves behind.
enum class Change { write, cut, sync, rename };
struct FileChange {
    Change kind;
    Handle file = no_file;   // write, cut, sync: the file changed
    std::string_view bytes;  // write: what is to be written
    std::string_view path;   // rename: the name that is replaced
};

// Called before every change of a file (write, cut and sync here, the
// rename of course's whole-file writes in course/base/files.cpp); gives 0
// to go on with it, or the error number that the call then gives without
// changing anything. The programs' own definition (common/fault_point.cpp,
// an object file of its own in the library) gives 0 always. A test build
// links its own definition in its place (tests/support/fault_points.cpp),
// which counts the changes and, at a chosen one, ends the process as a
// kill -9 would or fails it as a full disk does.
int fault_point(const FileChange& change);

// Writes `bytes` to standard output as they are, unbuffered, and gives up
// silently where it cannot: this carries the message of the error stop.
void write_standard_output(std::string_view bytes);
// The same for standard error: the explanation behind the message.
void write_standard_error(std::string_view bytes);
// Ends the process at once with `code` (0 to 255).
[[noreturn]] void end_process(int code);

// Prepares the console of a run: standard input and output pass every byte
// unchanged (no CR LF translation, no end at byte 26), and a user break
// (Ctrl-C, Ctrl-Break) ends the process with exit code 255, no message.
void prepare_console();

// The command-line parameters, the program's name first, as bytes (UTF-8
// on Windows, whatever the console's code page).
std::vector<std::string> command_line(int argc, char** argv);

// The file of the running program, as the system tells it: absolute, the
// links that led to it resolved (POSIX), UTF-8 (Windows). The programs find
// what is installed beside them from it, wherever they were started from,
// also through PATH under a bare name. Empty where the system cannot tell
// (the WebAssembly build, a system without /proc).
std::string running_program();

// True when standard output is a terminal (a console window).
bool output_is_terminal();
// Clears the screen of a terminal and puts the cursor at its top left.
void clear_screen();

// The exact binary value of `value` (finite, not negative) in decimal
// scientific form, rounded to nearest with `precision` digits behind the
// point: d.ddd...e+XX or e-XX, with two exponent digits or more, in the "C"
// form whatever the locale. Writes at most `size` bytes (40 hold every
// double at 17 digits) and gives the end of the text. The standard library
// gives it (std::to_chars) wherever it has floating-point to_chars;
// emscripten's has none, and its C library's printf is exact.
char* scientific_text(double value, int precision, char* text, std::size_t size);

// When standard input is a console that can give wide characters (Windows),
// reads one typed line into `line` in UTF-8, its line end included, and
// gives true; `error` is 0 or the error number of a failed read. Gives false
// when standard input is to be read as bytes (always on POSIX).
bool read_console_line(std::string& line, int& error);

}  // namespace zerizo::platform

#endif
