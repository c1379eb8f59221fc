/*
 * Checks the two texts that parameter 1 can ask for, the usage and the version line, by giving
 * info_text() argument lists of the shape main() gets. std::nullopt means that the parameters ask
 * for neither text.
 */
#include "common/program_info.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace zerizo {
namespace {

const ProgramInfo sample{"sample", "Použití: sample\n"};

std::optional<std::string> text_for(std::vector<const char*> parameters)
{
    std::vector<const char*> argv{"sample"};
    argv.insert(argv.end(), parameters.begin(), parameters.end());
    // argc is taken before the null goes in, so it counts the first entry and the parameters while
    // argv[argc] is null, as main() has it: for "--help" argc is 2 and argv holds three pointers.
    const int argc = static_cast<int>(argv.size());
    argv.push_back(nullptr);
    return info_text(sample, argc, argv.data());
}

TEST(ProgramInfo, TheVersionIsTheProjectVersion)
{
    EXPECT_EQ(package_version(), EXPECTED_VERSION);
    EXPECT_EQ(version_text(sample), std::string("sample (zerizo) ") + EXPECTED_VERSION + "\n");
}

TEST(ProgramInfo, OnlyParameterOneAsTypedAsksForTheUsageOrTheVersion)
{
    struct Case {
        std::vector<const char*> parameters;
        std::optional<std::string> text;
    };
    const std::string version = version_text(sample);
    const Case cases[] = {
        {{"--help"}, "Použití: sample\n"},
        {{"--version"}, version},
        {{"--help", "a/", "b/", "c/"}, "Použití: sample\n"},
        {{"--version", "--help"}, version},
        {{}, std::nullopt},
        {{""}, std::nullopt},
        {{"--HELP"}, std::nullopt},
        {{"--Help"}, std::nullopt},
        {{"--VERSION"}, std::nullopt},
        {{"-h"}, std::nullopt},
        {{"help"}, std::nullopt},
        {{"--help "}, std::nullopt},
        {{"--helpme"}, std::nullopt},
        {{"ABC", "--help"}, std::nullopt},
        {{"-", "-", "-", "--version"}, std::nullopt},
    };
    for (const Case& c : cases) {
        // The brackets let a failure show an empty parameter and a trailing space: [--help ] is
        // not [--help].
        std::string shown;
        for (const char* p : c.parameters)
            shown += std::string("[") + p + "]";
        EXPECT_EQ(text_for(c.parameters), c.text) << shown;
    }
}

}  // namespace
}  // namespace zerizo
