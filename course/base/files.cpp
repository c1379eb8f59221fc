#include "course/base/files.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <system_error>

namespace zerizo::course {

namespace fs = std::filesystem;

std::string text_of(const fs::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

fs::path path_of(std::string_view utf8)
{
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string write_file_whole(const fs::path& path, std::string_view bytes)
{
    const fs::path temporary = fs::path(path).concat(".tmp");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out)
            return "nelze zapsat soubor " + text_of(temporary) + ": " + std::error_code(errno, std::generic_category()).message();
    }
    std::error_code failure;
    fs::rename(temporary, path, failure);
    if (failure)
        return "nelze přejmenovat " + text_of(temporary) + " na " + text_of(path) + ": " +
               failure.message();
    return {};
}

std::optional<std::string> read_whole_file(const fs::path& path, std::size_t most)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes;
    char buffer[65536];
    while (in && bytes.size() < most) {
        in.read(buffer, static_cast<std::streamsize>(std::min(sizeof buffer, most - bytes.size())));
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad())
        return std::nullopt;
    return bytes;
}

}  // namespace zerizo::course
