#include "generator/float_faults.h"

#include <cfenv>

#include "common/stop.h"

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

}  // namespace zerizo
