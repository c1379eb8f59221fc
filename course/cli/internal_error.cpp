/*
 * Turns the exception being handled into one Czech line and an exit code. internal_error_cause
 * throws it again to learn its type, internal_error_line wraps the cause, and internal_error
 * writes the line. With no exception in flight the bare throw would end in std::terminate.
 */
#include "course/cli/internal_error.h"

#include <exception>
#include <filesystem>
#include <ios>
#include <new>
#include <system_error>

#include "common/io_error_code.h"
#include "common/stop_message.h"
#include "course/base/exit_codes.h"
#include "course/base/files.h"

namespace zerizo::course {

namespace {

// The cause of a system error number, or the library's own words when the
// code carries none (a stream's, a future's).
std::string system_cause(const std::error_code& failure, const std::string& path,
                         const char* what)
{
    if (const int number = io_error_number(failure); number != 0)
        return error_cause(number, path);
    std::string cause = "chyba knihovny (";
    cause += what;
    cause += ')';
    return cause;
}

}  // namespace

std::string internal_error_cause()
{
    try {
        // The first handler that fits wins, so derived types come first: filesystem_error and
        // ios_base::failure are both system_errors, and a system_error is a std::exception.
        throw;
    } catch (const std::bad_alloc&) {
        return "nedostatek paměti";
    } catch (const std::filesystem::filesystem_error& e) {
        // Of an operation on two paths, such as a rename, the first alone is named.
        const std::string path = text_of(e.path1());
        std::string cause = "operace se souborem ";
        cause += path;
        cause += " selhala: ";
        cause += system_cause(e.code(), path, e.what());
        return cause;
    } catch (const std::ios_base::failure&) {
        return "chyba proudu vstupu nebo výstupu";
    } catch (const std::system_error& e) {
        return system_cause(e.code(), {}, e.what());
    } catch (const std::exception& e) {
        std::string cause = "neočekávaná výjimka (";
        cause += e.what();
        cause += ')';
        return cause;
    } catch (...) {
        return "neznámá výjimka";
    }
}

// Building the string allocates, so this can itself throw std::bad_alloc.
std::string internal_error_line()
{
    std::string line = "course: vnitřní chyba: ";
    line += internal_error_cause();
    line += '\n';
    return line;
}

int internal_error(std::ostream& err)
{
    err << internal_error_line();
    err.flush();
    return exit_code::failed;
}

}  // namespace zerizo::course
