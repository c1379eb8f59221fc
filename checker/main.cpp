// checker: judges a filled-in answer sheet against its reference solution.
//
//     checker [p1 [p2 [p3 [prefix]]]]
//     checker --help | --version
//
// Only the fourth parameter is used: the prefix of the protocol's name,
// empty when it is missing. The inputs are zerizo_s.txt and zerizo_u.dat in
// the current directory.
#include <optional>
#include <string>

#include "checker/run_check.h"
#include "checker/usage.h"
#include "common/error_stop.h"
#include "common/platform.h"

int main(int argc, char** argv)
{
    if (const std::optional<int> done =
            zerizo::print_info_if_asked(zerizo::checker::checker_program_info(), argc, argv))
        return *done;
    const auto parameters = zerizo::platform::command_line(argc, argv);
    const std::string protocol_prefix = parameters.size() > 4 ? parameters[4] : "";
    if (const zerizo::Outcome stop = zerizo::checker::run_check(protocol_prefix))
        zerizo::error_stop(*stop);
    return 0;
}
