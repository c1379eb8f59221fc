#include "course/check/class_list.h"

#include "course/base/text_encoding.h"
#include "generator/output/report_reading.h"

namespace zerizo::course {

std::optional<std::string> inputs_key_of(std::string_view text)
{
    const std::optional<ReportFacts> facts = read_report(text);
    if (!facts)
        return std::nullopt;
    std::string key;
    for (const std::string& line : facts->inputs)
        key += line + "\n";
    return key;
}

void index_inputs(ClassList& list)
{
    list.by_inputs.clear();
    for (std::size_t i = 0; i < list.students.size(); ++i)
        if (const std::optional<std::string> key = inputs_key_of(list.students[i].solution))
            list.by_inputs.emplace(*key, i);
}

std::string comparable_name(std::string_view name)
{
    const std::string plain = ascii_lower(transliterated(name));
    std::string text;
    for (const char c : plain) {
        const bool blank = c == ' ' || c == '\t' || c == ',' || c == '_';
        if (blank) {
            if (!text.empty() && text.back() != ' ')
                text.push_back(' ');
        } else {
            text.push_back(c);
        }
    }
    if (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

}  // namespace zerizo::course
