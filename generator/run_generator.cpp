#include "generator/run_generator.h"

#include <csignal>
#include <string>

#include <unistd.h>

#include "common/error_stop.h"
#include "generator/assignment.h"
#include "generator/field/variant_computation.h"
#include "generator/file_names.h"
#include "generator/float_faults.h"
#include "generator/inputs.h"
#include "generator/key_word.h"
#include "generator/output/data_file.h"
#include "generator/output/text_report.h"
#include "generator/random_generator.h"

namespace zerizo {

namespace {

// A user break ends the run at once, with exit code 255 and no message.
extern "C" void on_user_break(int)
{
    ::_exit(255);
}

void prepare_console()
{
    struct sigaction action {};
    action.sa_handler = on_user_break;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, nullptr);
}

std::string parameter(int argc, char** argv, int n)
{
    return n < argc && argv[n] != nullptr ? std::string(argv[n]) : std::string();
}

}  // namespace

int run_generator(int argc, char** argv)
{
    prepare_console();
    clear_float_faults();
    Assignment a;

    const std::string key_word = read_key_word(parameter(argc, argv, 1));
    const std::optional<std::uint16_t> value = key_word_value(key_word);
    // A key word whose value would leave the 16-bit range has no
    // assignment; it is refused before any file is touched.
    if (!value)
        error_stop(code::range_error, place::key_word_range);

    RandomGenerator generator;
    a.variant = generator.choose_variant(*value);
    const FileNames names = build_file_names(a.variant, parameter(argc, argv, 2),
                                             parameter(argc, argv, 3), parameter(argc, argv, 4));
    generator.reset_generator(*value);
    draw_inputs(generator, a);

    compute_variant(a);
    stop_on_float_fault(place::field_computation);

    write_text_report(a, names.template_text, names.sheet, OpenMode::create);
    write_text_report(a, names.template_text, names.sheet_log, OpenMode::append_or_create);
    write_text_report(a, names.template_text, names.sheet_copy, OpenMode::create);
    write_data_file(a, names.solution, OpenMode::create);
    write_data_file(a, names.solution_log, OpenMode::append_or_create);
    write_data_file(a, names.solution_copy, OpenMode::create);
    return 0;
}

}  // namespace zerizo
