#include "generator/run_generator.h"

#include <string>

#include "generator/assignment.h"
#include "generator/file_names.h"
#include "generator/key_word.h"
#include "generator/make_assignment.h"
#include "generator/output/file_writers.h"

namespace zerizo {

namespace {

std::string parameter(const std::vector<std::string>& parameters, std::size_t n)
{
    return n < parameters.size() ? parameters[n] : std::string();
}

}  // namespace

Outcome run_generator(const std::vector<std::string>& parameters)
{
    std::string key_word;
    if (Outcome stop = read_key_word(parameter(parameters, 1), key_word))
        return stop;
    const std::optional<std::uint16_t> value = key_word_value(key_word);
    // A key word whose value would leave the 16-bit range has no
    // assignment; it is refused before any file is touched.
    if (!value)
        return Stop{code::range_error, place::key_word_range};

    Assignment a;
    if (Outcome stop = make_assignment(*value, a))
        return stop;
    const FileNames names = build_file_names(a.variant, parameter(parameters, 2),
                                             parameter(parameters, 3), parameter(parameters, 4));

    // Each file is complete and closed before the next one is opened.
    const std::string& t = names.template_text;
    if (Outcome stop = write_text_report(a, t, names.sheet, OpenMode::create))
        return stop;
    if (Outcome stop = write_text_report(a, t, names.sheet_log, OpenMode::append_or_create))
        return stop;
    if (Outcome stop = write_text_report(a, t, names.sheet_copy, OpenMode::create))
        return stop;
    if (Outcome stop = write_data_file(a, names.solution, OpenMode::create))
        return stop;
    if (Outcome stop = write_data_file(a, names.solution_log, OpenMode::append_or_create))
        return stop;
    return write_data_file(a, names.solution_copy, OpenMode::create);
}

}  // namespace zerizo
