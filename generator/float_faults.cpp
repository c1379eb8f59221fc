#include "generator/float_faults.h"

#include <cfenv>

#include "common/error_stop.h"

namespace zerizo {

void clear_float_faults()
{
    std::feclearexcept(FE_ALL_EXCEPT);
}

int float_fault_code()
{
    if (std::fetestexcept(FE_INVALID))
        return code::invalid_operation;
    if (std::fetestexcept(FE_DIVBYZERO))
        return code::division_by_zero;
    if (std::fetestexcept(FE_OVERFLOW))
        return code::overflow;
    return 0;
}

void stop_on_float_fault(Place place)
{
    const int code = float_fault_code();
    if (code != 0)
        error_stop(code, place);
}

}  // namespace zerizo
