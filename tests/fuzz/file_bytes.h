// Whole files in and out, for the fuzz targets that run on real files.
#ifndef ZERIZO_TESTS_FUZZ_FILE_BYTES_H
#define ZERIZO_TESTS_FUZZ_FILE_BYTES_H

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "tests/fuzz/property.h"

namespace zerizo::fuzz {

inline void put_file(const char* name, std::string_view bytes)
{
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    require(static_cast<bool>(out), "the scratch file can be written");
}

inline std::string file_bytes(const char* name)
{
    std::ifstream in(name, std::ios::binary);
    require(static_cast<bool>(in), "the written file can be read");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace zerizo::fuzz

#endif
