#include "generator/output/output_file.h"

#include <cerrno>

#include "common/unreachable.h"

namespace zerizo {

Outcome open_create(OutputFile& file, const std::string& name, Place place)
{
    return check_io(file.create(name), name, place);
}

Outcome open_append_or_create(OutputFile& file, const std::string& name, Place place)
{
    const int err = file.open_existing(name);
    if (err == ENOENT)
        return open_create(file, name, place);
    if (Outcome stop = check_io(err, name, place))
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
