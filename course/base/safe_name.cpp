#include "course/base/safe_name.h"

#include "course/base/text_encoding.h"

namespace zerizo::course {

namespace {

constexpr std::size_t max_name_length = 64;

bool reserved_on_windows(std::string_view name)
{
    const std::string stem = ascii_upper(name.substr(0, name.find('.')));
    if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL")
        return true;
    return stem.size() == 4 && (stem.compare(0, 3, "COM") == 0 || stem.compare(0, 3, "LPT") == 0) &&
           stem[3] >= '1' && stem[3] <= '9';
}

}  // namespace

std::string safe_name(std::string_view identifier)
{
    std::string name;
    for (const char c : transliterated(identifier)) {
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
        const char put = kept ? c : '_';
        if (put == '_' && !name.empty() && name.back() == '_')
            continue;
        name.push_back(put);
    }
    while (!name.empty() && (name[0] == '.' || name[0] == '-'))
        name.erase(0, 1);
    if (name.size() > max_name_length)
        name.resize(max_name_length);
    while (!name.empty() && name.back() == '.')  // Windows drops a final dot
        name.pop_back();
    if (name.empty() || reserved_on_windows(name))
        name = "student_" + name;
    return name;
}

std::string unique_safe_name(std::string_view identifier, std::set<std::string>& used)
{
    const std::string base = safe_name(identifier);
    std::string name = base;
    for (int n = 2; used.count(ascii_lower(name)) != 0; ++n)
        name = base + "-" + std::to_string(n);
    used.insert(ascii_lower(name));
    return name;
}

}  // namespace zerizo::course
