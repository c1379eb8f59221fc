#include "generator/float_faults.h"

#include <cfenv>

#include "common/stop.h"

namespace zerizo {

void clear_float_faults()
{
    std::feclearexcept(FE_ALL_EXCEPT);
}

// The flags see every fault, also one whose value a later step hid (the
// arctangent of an infinity is finite); the record is not needed.
int float_fault_code(const Assignment&)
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
