#include "generator/output/output_file.h"

#include "common/unreachable.h"

namespace zerizo {

Outcome open_create(OutputFile& file, const std::string& name, Place place)
{
    return check_io(file.create(name), name, place);
}

Outcome open_append_or_create(OutputFile& file, const std::string& name, Place place)
{
    // One open both finds an existing file and makes a missing one. Opening
    // first and creating after a failure would leave a gap in which another
    // run creates the file and writes its block, which creating with
    // emptying would then remove.
    if (Outcome stop = check_io(file.open_or_make(name), name, place))
        return stop;
    // Nothing is looked at before the lock is held: the cut of byte 26 and
    // the end of the file belong to the runs before this one.
    if (Outcome stop = check_io(file.lock_exclusive(), name, place))
        return stop;
    return check_io(file.cut_end_of_file_mark(), name, place);
}

Outcome open_output(OutputFile& file, const std::string& name, OpenMode mode, Place place)
{
    switch (mode) {
    case OpenMode::create:
        return open_create(file, name, place);
    case OpenMode::append_or_create:
        return open_append_or_create(file, name, place);
    }
    unreachable();
}

}  // namespace zerizo
