// A fresh temporary folder that becomes the current directory of a fuzz
// target for its whole run, so that the programs' fixed file names land
// there. It lies in memory where the system offers that (/dev/shm): the
// targets write their files thousands of times a second. It is removed
// when the process ends normally.
#ifndef ZERIZO_TESTS_FUZZ_SCRATCH_FOLDER_H
#define ZERIZO_TESTS_FUZZ_SCRATCH_FOLDER_H

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "tests/fuzz/property.h"

namespace zerizo::fuzz {

inline std::filesystem::path& scratch_folder()
{
    static std::filesystem::path folder;
    return folder;
}

inline void enter_scratch_folder(const char* name)
{
    namespace fs = std::filesystem;
    std::error_code ignored;
    const fs::path base = fs::is_directory("/dev/shm", ignored) ? fs::path("/dev/shm")
                                                                : fs::temp_directory_path();
    std::string pattern = (base / (std::string(name) + "-XXXXXX")).string();
    require(::mkdtemp(pattern.data()) != nullptr, "a scratch folder can be made");
    require(::chdir(pattern.c_str()) == 0, "the scratch folder can be entered");
    scratch_folder() = pattern;
    std::atexit([] {
        std::error_code ignored_too;
        fs::remove_all(scratch_folder(), ignored_too);
    });
}

}  // namespace zerizo::fuzz

#endif
