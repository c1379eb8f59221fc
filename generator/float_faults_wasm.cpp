// WebAssembly has no floating-point exception flags: fetestexcept gives 0
// whatever the arithmetic did. The values that the computation left are
// tested instead.
#include "generator/float_faults.h"

namespace zerizo {

void clear_float_faults()
{
}

int float_fault_code(const Assignment& a)
{
    return result_fault_code(a);
}

}  // namespace zerizo
