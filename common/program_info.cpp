/*
 * Answers a request for help or for the version in place of a run. print_info_if_asked takes the
 * text from info_text, which hands back the usage or has version_text build its line, and turns
 * the outcome of writing it into an exit code.
 */
#include "common/program_info.h"

#include <cstdio>

namespace zerizo {

std::string_view package_version()
{
    return ZERIZO_VERSION;
}

std::string version_text(const ProgramInfo& program)
{
    std::string text(program.name);
    text += " (zerizo) ";
    text += package_version();
    text += '\n';
    return text;
}

std::optional<std::string> info_text(const ProgramInfo& program, int argc,
                                     const char* const* argv)
{
    if (argc < 2 || argv[1] == nullptr)
        return std::nullopt;
    const std::string_view parameter_1 = argv[1];
    if (parameter_1 == help_option)
        return std::string(program.usage);
    if (parameter_1 == version_option)
        return version_text(program);
    return std::nullopt;
}

std::optional<int> print_info_if_asked(const ProgramInfo& program, int argc,
                                       const char* const* argv)
{
    const std::optional<std::string> text = info_text(program, argc, argv);
    if (!text)
        return std::nullopt;
    const bool written = std::fwrite(text->data(), 1, text->size(), stdout) == text->size();
    // The flush is tested too, since buffered output can fail here after fwrite took every byte.
    const bool flushed = std::fflush(stdout) == 0;
    return written && flushed ? 0 : 1;
}

}  // namespace zerizo
