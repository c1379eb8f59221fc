// The roster reader on arbitrary bytes: it ends (libFuzzer's timeout bounds
// the time of one input), and every student it takes has an identifier
// that is not empty, holds no control character but the tab, carries no
// blank or byte order mark at either end and is no other student's; the
// lines of the students rise and lie within the text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "course/make/roster.h"
#include "tests/fuzz/property.h"

using zerizo::fuzz::require;
namespace course = zerizo::course;

namespace {

bool has_control_character(std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte < 0x20 && byte != '\t') || byte == 0x7F)
            return true;
        if (byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
            static_cast<unsigned char>(text[i + 1]) <= 0x9F)
            return true;
    }
    return false;
}

bool has_blank_end(std::string_view text)
{
    static constexpr std::string_view mark = "\xEF\xBB\xBF";
    return text.front() == ' ' || text.front() == '\t' || text.back() == ' ' ||
           text.back() == '\t' || text.substr(0, mark.size()) == mark;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const course::Roster roster = course::read_roster(bytes);
    const std::size_t lines = 1 + static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) +
                              static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\r'));
    std::set<std::string> ids;
    std::size_t previous_line = 1;  // the header's
    for (const course::RosterLine& line : roster.lines) {
        require(!line.id.empty(), "every student has an identifier");
        require(!has_control_character(line.id) && !has_control_character(line.name) &&
                    !has_control_character(line.email) && !has_control_character(line.key),
                "no cell kept holds a control character but the tab");
        require(!has_blank_end(line.id), "an identifier has no blank and no mark at its ends");
        require(ids.insert(line.id).second, "no identifier is given twice");
        require(line.line > previous_line && line.line <= lines,
                "the students' lines rise and lie within the text");
        previous_line = line.line;
    }
    return 0;
}
