// A stop: the code and the place of the failure that ends a run.
//
// Library code never ends the process. An operation that can fail returns
// the stop it met (an empty optional when it went well), and its caller
// hands the first one up unchanged, so that the program's main, and only it,
// decides to end the run with the error stop (common/error_stop.h).
#ifndef ZERIZO_COMMON_STOP_H
#define ZERIZO_COMMON_STOP_H

#include <optional>
#include <string>
#include <utility>

#include "common/places.h"

namespace zerizo {

// The codes of a stop, which are also the exit codes.
namespace code {
inline constexpr int file_not_found = 2;
inline constexpr int path_not_found = 3;
inline constexpr int too_many_open_files = 4;
inline constexpr int access_denied = 5;
inline constexpr int disk_full = 101;
inline constexpr int write_protected = 150;
inline constexpr int general_failure = 162;
inline constexpr int division_by_zero = 200;
inline constexpr int range_error = 201;
inline constexpr int overflow = 205;
inline constexpr int invalid_operation = 207;
}  // namespace code

struct Stop {
    Stop() = default;
    Stop(int code_, Place place_, std::string path_ = {}, int error_ = 0)
        : code(code_), place(place_), path(std::move(path_)), error(error_)
    {
    }

    int code = 0;
    Place place{};
    // For a person, not for the exit code or the message line: the file
    // the failure was met at (empty when none) and the system's error
    // number (0 when there was none, as for a floating-point fault).
    std::string path;
    int error = 0;

    // Two stops are the same stop when code and place agree; the details
    // for a person do not make them differ.
    friend bool operator==(const Stop& a, const Stop& b)
    {
        return a.code == b.code && a.place == b.place;
    }
};

// What an operation that can fail gives back: nothing, or its stop.
using Outcome = std::optional<Stop>;

// The one check after a file operation: `err` is 0 or the error number
// that the operation on the file `path` reported. Gives the stop with the
// code of that error (io_error_code) at `place`, or nothing when err is 0.
[[nodiscard]] Outcome check_io(int err, const std::string& path, Place place);

}  // namespace zerizo

#endif
