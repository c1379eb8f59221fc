#include "generator/output/output_file.h"

#include <cerrno>

#include "common/error_stop.h"
#include "common/io_error_code.h"

namespace zerizo {

void check_output(const OutputFile& file, int err, Place place)
{
    if (err != 0)
        error_stop(io_error_code(err, file.name), place);
}

void open_create(OutputFile& file, const std::string& name)
{
    file.name = name;
    check_output(file, file.text.create(name), file.open_place);
}

void open_append_or_create(OutputFile& file, const std::string& name)
{
    file.name = name;
    const int err = file.text.open_existing(name);
    if (err == ENOENT) {
        check_output(file, file.text.create(name), file.open_place);
        return;
    }
    check_output(file, err, file.open_place);
    check_output(file, file.text.cut_end_of_file_mark(), file.open_place);
}

void open_output(OutputFile& file, const std::string& name, OpenMode mode)
{
    if (mode == OpenMode::create)
        open_create(file, name);
    else
        open_append_or_create(file, name);
}

void close_file(OutputFile& file)
{
    check_output(file, file.text.close(), file.close_place);
}

}  // namespace zerizo
