// The programs' own answer at each change of a file: go on. It stands alone
// in its object file so that a test build can link another in its place
// (common/platform.h).
#include "common/platform.h"

namespace zerizo::platform {

int fault_point(const FileChange&)
{
    return 0;
}

}  // namespace zerizo::platform
