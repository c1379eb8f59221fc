// generator: makes the personal assignment of a key word.
//
//     generator [KEYWORD|XXX [PREFIX2 [PREFIX3 [PREFIX4]]]]
#include <csignal>

#include <unistd.h>

#include "common/error_stop.h"
#include "generator/run_generator.h"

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
    prepare_console();
    if (const zerizo::Outcome stop = zerizo::run_generator(argc, argv))
        zerizo::error_stop(*stop);
    return 0;
}
