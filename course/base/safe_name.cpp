#include "course/base/safe_name.h"

#include <utility>

#include "course/base/text_encoding.h"

namespace zerizo::course {

namespace {

constexpr std::size_t max_name_length = 64;

// What a name that would be empty or reserved gets in front.
constexpr std::string_view fallback_prefix = "student_";

bool reserved_on_windows(std::string_view name)
{
    const std::string stem = ascii_upper(name.substr(0, name.find('.')));
    if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL")
        return true;
    return stem.size() == 4 && (stem.compare(0, 3, "COM") == 0 || stem.compare(0, 3, "LPT") == 0) &&
           stem[3] >= '1' && stem[3] <= '9';
}

// The name cut to `length` characters, without the dots at its end that
// Windows drops.
void fit(std::string& name, std::size_t length)
{
    if (name.size() > length)
        name.resize(length);
    while (!name.empty() && name.back() == '.')
        name.pop_back();
}

// `base` with "-n" behind, the base cut so that the whole keeps the length.
std::string numbered(const std::string& base, unsigned n)
{
    std::string suffix = "-";
    suffix.append(std::to_string(n));
    std::string name = base.substr(0, max_name_length - suffix.size());
    name.append(suffix);
    return name;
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
    fit(name, max_name_length);
    if (name.empty() || reserved_on_windows(name)) {
        // The prefix counts in the length, and it makes a name that no
        // longer begins with a reserved one.
        name.insert(0, fallback_prefix);
        fit(name, max_name_length);
    }
    return name;
}

bool is_safe_name(std::string_view name)
{
    return safe_name(name) == name;
}

void UsedNames::take(std::string_view name)
{
    names.insert(ascii_lower(name));
}

std::string unique_safe_name(std::string_view identifier, UsedNames& used)
{
    const std::string base = safe_name(identifier);
    std::string name = base;
    if (used.names.count(ascii_lower(name)) != 0) {
        unsigned& n = used.next_number.try_emplace(ascii_lower(base), 2).first->second;
        for (name = numbered(base, n); used.names.count(ascii_lower(name)) != 0;)
            name = numbered(base, ++n);
        ++n;
    }
    used.take(name);
    return name;
}

}  // namespace zerizo::course
