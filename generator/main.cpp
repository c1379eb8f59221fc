// generator: makes the personal assignment of a key word.
//
//     generator [KEYWORD|XXX [PREFIX2 [PREFIX3 [PREFIX4]]]]
#include "common/error_stop.h"
#include "common/platform.h"
#include "generator/run_generator.h"

int main(int argc, char** argv)
{
    // A user break ends the run with exit code 255 and no message.
    zerizo::platform::prepare_console();
    if (const zerizo::Outcome stop =
            zerizo::run_generator(zerizo::platform::command_line(argc, argv)))
        zerizo::error_stop(*stop);
    return 0;
}
