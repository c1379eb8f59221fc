#include "course/check/lms_folders.h"

#include <algorithm>

#include "course/base/text_encoding.h"

namespace zerizo::course {

namespace {

constexpr std::string_view assign_marker = "_assignsubmission_";

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

bool is_plugin_char(char c)
{
    return (c >= 'a' && c <= 'z') || is_digit(c);
}

bool has_non_blank(std::string_view text)
{
    return text.find_first_not_of(" \t") != std::string_view::npos;
}

// The name when the full name ends at `end`, where a "_" stands; no value
// when what follows does not fit.
std::optional<LmsSubmissionName> name_at(std::string_view component, std::size_t end)
{
    const std::string_view full_name = component.substr(0, end);
    if (!has_non_blank(full_name))
        return std::nullopt;
    std::size_t digits_end = end + 1;
    while (digits_end < component.size() && is_digit(component[digits_end]))
        ++digits_end;
    if (digits_end == end + 1 || component.substr(digits_end, assign_marker.size()) != assign_marker)
        return std::nullopt;
    const std::size_t plugin_begin = digits_end + assign_marker.size();
    std::size_t plugin_end = plugin_begin;
    while (plugin_end < component.size() && is_plugin_char(component[plugin_end]))
        ++plugin_end;
    if (plugin_end == plugin_begin)
        return std::nullopt;
    // The folder of 4.1 and later ends with the plugin; the older folder and
    // the flat name go on with "_".
    if (plugin_end < component.size() && component[plugin_end] != '_')
        return std::nullopt;
    const std::size_t rest = std::min(plugin_end + 1, component.size());
    return LmsSubmissionName{std::string(full_name),
                             std::string(component.substr(end + 1, digits_end - end - 1)),
                             std::string(component.substr(plugin_begin, plugin_end - plugin_begin)),
                             std::string(component.substr(rest))};
}

}  // namespace

std::optional<LmsSubmissionName> lms_submission_name(std::string_view path_component)
{
    // From the left: the learning system's prefix comes first, and a full
    // name has no "_" of its own, so the first "_" where the shape fits
    // ends it. A student's file name after the prefix never decides.
    for (std::size_t end = path_component.find('_'); end != std::string_view::npos;
         end = path_component.find('_', end + 1))
        if (std::optional<LmsSubmissionName> name = name_at(path_component, end))
            return name;
    return std::nullopt;
}

std::optional<LmsSubmissionName> lms_submission_of_path(const std::filesystem::path& relative)
{
    for (const std::filesystem::path& component : relative.relative_path()) {
        const std::u8string utf8 = component.u8string();
        const std::string bytes(utf8.begin(), utf8.end());
        if (std::optional<LmsSubmissionName> name = lms_submission_name(bytes))
            return name;
    }
    return std::nullopt;
}

std::string lms_feedback_folder(std::string_view full_name, std::string_view participant)
{
    // The importer splits the path at each "_" and takes the participant
    // from the second part, so the full name keeps none of its own "_":
    // each becomes a blank, as the learning system's download does too.
    // "/" and "\" would make folders of a name, and no file system takes
    // control characters or :*?"<>| in a name: those are left out. A name
    // of a folder that was not UTF-8 (any bytes on Linux) has U+FFFD for
    // each byte that is none, as a ZIP entry's name must be UTF-8.
    std::string name;
    for (const char c : well_formed_utf8(full_name)) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '_')
            name.push_back(' ');
        else if (byte < 0x20 || byte == 0x7F ||
                 std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos)
            continue;
        else
            name.push_back(c);
    }
    std::string tail = "_";
    tail += participant;
    tail += assign_marker;
    tail += "file_";
    const std::size_t room =
        longest_feedback_folder > tail.size() ? longest_feedback_folder - tail.size() : 0;
    if (name.size() > room) {
        // Cut before the character that does not fit whole: a byte
        // 10xxxxxx continues the one before it.
        std::size_t end = room;
        while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80)
            --end;
        name.erase(end);
        while (!name.empty() && name.back() == ' ')
            name.pop_back();
    }
    return name + tail;
}

}  // namespace zerizo::course
