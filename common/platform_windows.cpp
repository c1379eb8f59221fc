// The Win32 side of the platform layer. Files are handled with the Win32
// calls themselves, not the C runtime, which folds distinct errors into one
// errno (a missing folder and a missing file both become ENOENT) and
// translates line ends in text mode.
#include "common/platform.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <shellapi.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>

namespace zerizo::platform {

namespace {

HANDLE handle_of(Handle file)
{
    return reinterpret_cast<HANDLE>(file);
}

std::wstring wide(const std::string& text)
{
    if (text.empty())
        return std::wstring();
    const int n = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                        nullptr, 0);
    std::wstring result(static_cast<std::size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(),
                          n);
    return result;
}

std::string utf8(const wchar_t* text, std::size_t size)
{
    if (size == 0)
        return std::string();
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(size), nullptr, 0,
                                        nullptr, nullptr);
    std::string result(static_cast<std::size_t>(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(size), result.data(), n, nullptr,
                          nullptr);
    return result;
}

int open_file(const std::string& path, DWORD access, DWORD disposition, Handle& file)
{
    // Others may read and write the file meanwhile, as on POSIX; the
    // growing files are guarded by lock_exclusive instead.
    const HANDLE h = ::CreateFileW(wide(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return static_cast<int>(::GetLastError());
    file = reinterpret_cast<Handle>(h);
    return 0;
}

// The identity of an open file and whether it is a reparse point (a
// symbolic link, a junction), from one call.
int identity_of_handle(HANDLE h, FileIdentity& identity, bool& reparse_point)
{
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(h, &info))
        return static_cast<int>(::GetLastError());
    identity = {info.dwVolumeSerialNumber,
                static_cast<std::uint64_t>(info.nFileIndexHigh) << 32 | info.nFileIndexLow};
    reparse_point = (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    return 0;
}

BOOL WINAPI on_user_break(DWORD event)
{
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT)
        ::ExitProcess(255);
    return FALSE;
}

}  // namespace

int open_to_read(const std::string& path, Handle& file)
{
    // Without FILE_FLAG_BACKUP_SEMANTICS no directory opens: a folder in a
    // file's place is access denied here.
    Handle h = no_file;
    if (const int err = open_file(path, GENERIC_READ, OPEN_EXISTING, h))
        return err;
    if (::GetFileType(handle_of(h)) != FILE_TYPE_DISK) {
        ::CloseHandle(handle_of(h));
        return ERROR_ACCESS_DENIED;
    }
    file = h;
    return 0;
}

int identity_of(const std::string& path, FileIdentity& identity)
{
    // Opened for no access at all, only to ask what it is: a folder with
    // FILE_FLAG_BACKUP_SEMANTICS, a reparse point as itself.
    const HANDLE h = ::CreateFileW(wide(path).c_str(), 0,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING,
                                   FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT,
                                   nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return static_cast<int>(::GetLastError());
    bool reparse_point = false;
    const int err = identity_of_handle(h, identity, reparse_point);
    ::CloseHandle(h);
    return err;
}

int open_listed(const std::string& path, const FileIdentity& listed, Handle& file, bool& same)
{
    same = false;
    // A reparse point in the last place is opened as itself, not followed,
    // and refused below: what it leads to was not listed. Without
    // FILE_FLAG_BACKUP_SEMANTICS no folder opens, as in open_to_read.
    const HANDLE h = ::CreateFileW(wide(path).c_str(), GENERIC_READ,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return static_cast<int>(::GetLastError());
    FileIdentity opened;
    bool reparse_point = false;
    if (const int err = identity_of_handle(h, opened, reparse_point)) {
        ::CloseHandle(h);
        return err;
    }
    if (reparse_point || opened != listed) {
        ::CloseHandle(h);
        return 0;
    }
    same = true;
    if (::GetFileType(h) != FILE_TYPE_DISK) {
        ::CloseHandle(h);
        return ERROR_ACCESS_DENIED;
    }
    file = reinterpret_cast<Handle>(h);
    return 0;
}

int create(const std::string& path, Handle& file)
{
    return open_file(path, GENERIC_WRITE, CREATE_ALWAYS, file);
}

int open_or_make(const std::string& path, Handle& file)
{
    return open_file(path, GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS, file);
}

int read(Handle file, char* into, std::size_t size, std::size_t& got)
{
    got = 0;
    DWORD n = 0;
    const DWORD want = size > 0x40000000u ? 0x40000000u : static_cast<DWORD>(size);
    if (!::ReadFile(handle_of(file), into, want, &n, nullptr))
        return static_cast<int>(::GetLastError());
    got = n;
    return 0;
}

int write(Handle file, const char* bytes, std::size_t size, std::size_t& written)
{
    written = 0;
    if (const int fault = fault_point({Change::write, file, {bytes, size}, {}}))
        return fault;
    DWORD n = 0;
    const DWORD want = size > 0x40000000u ? 0x40000000u : static_cast<DWORD>(size);
    if (!::WriteFile(handle_of(file), bytes, want, &n, nullptr))
        return static_cast<int>(::GetLastError());
    written = n;
    return 0;
}

int file_size(Handle file, std::uint64_t& size)
{
    LARGE_INTEGER n{};
    if (!::GetFileSizeEx(handle_of(file), &n))
        return static_cast<int>(::GetLastError());
    size = static_cast<std::uint64_t>(n.QuadPart);
    return 0;
}

int seek(Handle file, std::uint64_t offset)
{
    LARGE_INTEGER to{};
    to.QuadPart = static_cast<LONGLONG>(offset);
    if (!::SetFilePointerEx(handle_of(file), to, nullptr, FILE_BEGIN))
        return static_cast<int>(::GetLastError());
    return 0;
}

int cut(Handle file, std::uint64_t size)
{
    if (const int fault = fault_point({Change::cut, file, {}, {}}))
        return fault;
    // SetEndOfFile cuts at the position; the position is put back after.
    LARGE_INTEGER zero{};
    LARGE_INTEGER here{};
    if (!::SetFilePointerEx(handle_of(file), zero, &here, FILE_CURRENT))
        return static_cast<int>(::GetLastError());
    if (const int err = seek(file, size))
        return err;
    if (!::SetEndOfFile(handle_of(file)))
        return static_cast<int>(::GetLastError());
    return seek(file, static_cast<std::uint64_t>(here.QuadPart));
}

int sync(Handle file)
{
    if (const int fault = fault_point({Change::sync, file, {}, {}}))
        return fault;
    return ::FlushFileBuffers(handle_of(file)) ? 0 : static_cast<int>(::GetLastError());
}

namespace {

// A lock of LockFileEx with `flags` (LOCKFILE_EXCLUSIVE_LOCK or none, for
// a shared one), waiting for it. The largest range there is stands for
// the whole file however far it grows; Windows drops the lock when the
// handle is closed or the process ends.
int lock_waiting(Handle file, DWORD flags)
{
    OVERLAPPED from_start{};
    if (::LockFileEx(handle_of(file), flags, 0, MAXDWORD, MAXDWORD, &from_start))
        return 0;
    const DWORD err = ::GetLastError();
    if (err == ERROR_NOT_SUPPORTED || err == ERROR_INVALID_FUNCTION)
        return 0;
    return static_cast<int>(err);
}

// The same lock when it is free at once.
int lock_at_once(Handle file, DWORD flags, bool& held_elsewhere)
{
    held_elsewhere = false;
    OVERLAPPED from_start{};
    if (::LockFileEx(handle_of(file), flags | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD,
                     &from_start))
        return 0;
    const DWORD err = ::GetLastError();
    if (err == ERROR_LOCK_VIOLATION || err == ERROR_IO_PENDING) {
        held_elsewhere = true;
        return 0;
    }
    if (err == ERROR_NOT_SUPPORTED || err == ERROR_INVALID_FUNCTION)
        return 0;
    return static_cast<int>(err);
}

}  // namespace

int lock_exclusive(Handle file)
{
    return lock_waiting(file, LOCKFILE_EXCLUSIVE_LOCK);
}

int try_lock_exclusive(Handle file, bool& held_elsewhere)
{
    return lock_at_once(file, LOCKFILE_EXCLUSIVE_LOCK, held_elsewhere);
}

int lock_shared(Handle file)
{
    return lock_waiting(file, 0);
}

int try_lock_shared(Handle file, bool& held_elsewhere)
{
    return lock_at_once(file, 0, held_elsewhere);
}

int folder_writable(const std::string& path, bool& writable)
{
    // Windows tells no such right of a folder by its attributes: a file of
    // a name of its own is made there, and goes as its handle is closed.
    writable = false;
    const std::wstring probe = wide(path) + L"\\.course-probe-" + std::to_wstring(::GetCurrentProcessId());
    const HANDLE h = ::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                   FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
        writable = true;
        ::CloseHandle(h);
        return 0;
    }
    const DWORD err = ::GetLastError();
    if (err == ERROR_ACCESS_DENIED || err == ERROR_WRITE_PROTECT)
        return 0;
    return static_cast<int>(err);
}

int close(Handle file)
{
    return ::CloseHandle(handle_of(file)) ? 0 : static_cast<int>(::GetLastError());
}

namespace {

void write_whole(DWORD which, std::string_view bytes)
{
    const HANDLE out = ::GetStdHandle(which);
    if (out == INVALID_HANDLE_VALUE || out == nullptr)
        return;
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        DWORD n = 0;
        if (!::WriteFile(out, p, static_cast<DWORD>(left), &n, nullptr) || n == 0)
            break;
        p += n;
        left -= n;
    }
}

}  // namespace

void write_standard_output(std::string_view bytes)
{
    write_whole(STD_OUTPUT_HANDLE, bytes);
}

void write_standard_error(std::string_view bytes)
{
    write_whole(STD_ERROR_HANDLE, bytes);
}

void end_process(int code)
{
    ::ExitProcess(static_cast<UINT>(code & 0xFF));
}

void prepare_console()
{
    // Binary streams: a typed or piped key word passes byte 26 and CR, and
    // the prompt goes out without translation.
    ::_setmode(::_fileno(stdin), _O_BINARY);
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::SetConsoleCtrlHandler(on_user_break, TRUE);
}

std::vector<std::string> command_line(int, char**)
{
    // The wide command line, not argv, which the C runtime has turned into
    // the ANSI code page (a character outside it becomes "?").
    std::vector<std::string> parameters;
    int count = 0;
    wchar_t** wide_argv = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (wide_argv == nullptr)
        return parameters;
    for (int i = 0; i < count; ++i)
        parameters.push_back(utf8(wide_argv[i], std::wcslen(wide_argv[i])));
    ::LocalFree(wide_argv);
    return parameters;
}

std::string running_program()
{
    // GetModuleFileNameW cuts the name to the buffer and then gives its
    // whole size back; the buffer grows until the name fits, up to the
    // longest wide path (32,767 characters).
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n =
            ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (n == 0)
            return {};
        if (n < name.size())
            return utf8(name.data(), n);
        if (name.size() > 32768)
            return {};
        name.resize(name.size() * 2);
    }
}

bool output_is_terminal()
{
    DWORD mode = 0;
    return ::GetConsoleMode(::GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
}

void clear_screen()
{
    std::fflush(stdout);
    const HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!::GetConsoleScreenBufferInfo(out, &info))
        return;
    const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
    const COORD top_left{0, 0};
    DWORD done = 0;
    ::FillConsoleOutputCharacterW(out, L' ', cells, top_left, &done);
    ::FillConsoleOutputAttribute(out, info.wAttributes, cells, top_left, &done);
    ::SetConsoleCursorPosition(out, top_left);
}

bool read_console_line(std::string& line, int& error)
{
    error = 0;
    line.clear();
    const HANDLE in = ::GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode = 0;
    if (!::GetConsoleMode(in, &mode))
        return false;
    // The console's line editing gives whole lines; a line longer than the
    // buffer comes in several reads.
    std::wstring typed;
    for (;;) {
        wchar_t buffer[512];
        DWORD n = 0;
        if (!::ReadConsoleW(in, buffer, 512, &n, nullptr)) {
            error = static_cast<int>(::GetLastError());
            return true;
        }
        if (n == 0)
            break;
        typed.append(buffer, n);
        if (typed.back() == L'\n')
            break;
    }
    line = utf8(typed.data(), typed.size());
    return true;
}

}  // namespace zerizo::platform
