// generator: makes the personal assignment of a key word.
//
//     generator [KEYWORD|XXX [PREFIX2 [PREFIX3 [PREFIX4]]]]
//     generator --help | --version
#include <csignal>
#include <optional>

#include <unistd.h>

#include "common/error_stop.h"
#include "generator/run_generator.h"
#include "generator/usage.h"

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

}  // namespace

int main(int argc, char** argv)
{
    if (const std::optional<int> done =
            zerizo::print_info_if_asked(zerizo::generator_program_info(), argc, argv))
        return *done;
    prepare_console();
    if (const zerizo::Outcome stop = zerizo::run_generator(argc, argv))
        zerizo::error_stop(*stop);
    return 0;
}
