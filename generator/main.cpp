// generator: makes the personal assignment of a key word.
//
//     generator [KEYWORD|XXX [PREFIX2 [PREFIX3 [PREFIX4]]]]
//     generator --help | --version
#include <optional>

#include "common/error_stop.h"
#include "common/platform.h"
#include "generator/run_generator.h"
#include "generator/usage.h"

int main(int argc, char** argv)
{
    if (const std::optional<int> done =
            zerizo::print_info_if_asked(zerizo::generator_program_info(), argc, argv))
        return *done;
    // A user break ends the run with exit code 255 and no message.
    zerizo::platform::prepare_console();
    if (const zerizo::Outcome stop =
            zerizo::run_generator(zerizo::platform::command_line(argc, argv)))
        zerizo::error_stop(*stop);
    return 0;
}
