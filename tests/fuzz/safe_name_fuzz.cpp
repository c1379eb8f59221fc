// Safe names of arbitrary identifiers (one a line of the input): each is
// one that the check of course.csv accepts as it stands, at most 64
// characters of letters, digits, ".", "_" and "-", and the names that
// unique_safe_name gives a class differ also without regard to case.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "course/base/safe_name.h"
#include "course/base/text_encoding.h"
#include "tests/fuzz/property.h"

using zerizo::fuzz::require;
namespace course = zerizo::course;

namespace {

void check_name(const std::string& name)
{
    require(course::is_safe_name(name), "the check accepts every name made");
    require(course::safe_name(name) == name, "a safe name made safe again stays as it is");
    require(!name.empty() && name.size() <= 64, "a name keeps 1 to 64 characters");
    for (const char c : name)
        require((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '.' || c == '_' || c == '-',
                "a name holds letters, digits, dots, underscores and hyphens only");
    require(name.front() != '.' && name.front() != '-' && name.back() != '.',
            "a name neither begins with a dot or a hyphen nor ends with a dot");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    course::UsedNames used;
    std::size_t count = 0;
    for (std::size_t begin = 0; begin <= bytes.size();) {
        const std::size_t end = std::min(bytes.find('\n', begin), bytes.size());
        const std::string_view id = bytes.substr(begin, end - begin);
        check_name(course::safe_name(id));
        const std::string unique = course::unique_safe_name(id, used);
        check_name(unique);
        ++count;
        require(used.names.size() == count &&
                    used.names.count(course::ascii_lower(unique)) == 1,
                "each name of a class is new, also without regard to case");
        begin = end + 1;
    }
    return 0;
}
