/*
 * Turns a nonzero error number into a Stop that keeps path and number.
 */
#include "common/stop.h"

#include "common/io_error_code.h"

namespace zerizo {

Outcome check_io(int err, const std::string& path, Place place)
{
    if (err == 0)
        return std::nullopt;
    return Stop{io_error_code(err, path), place, path, err};
}

}  // namespace zerizo
