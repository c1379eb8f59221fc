/*
 * Makes the texts by which students are looked up and fills the three maps of a ClassList with
 * them. The maps hold positions in `students`, so index_inputs has to run again after that vector
 * changes; it empties them first. A lookup must make its text the same way: by inputs_key_of,
 * ascii_lower or comparable_name.
 */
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
    list.by_identifier.clear();
    list.by_name.clear();
    const auto add = [](std::map<std::string, std::size_t>& index, const std::string& key,
                        std::size_t student) {
        if (key.empty())
            return;
        // One student may give the same text twice, as his id and his folder: that is no clash. A
        // third student with a shared text leaves it ambiguous.
        const auto [at, fresh] = index.emplace(key, student);
        if (!fresh && at->second != student)
            at->second = ambiguous;
    };
    for (std::size_t i = 0; i < list.students.size(); ++i) {
        const ClassStudent& s = list.students[i];
        if (const std::optional<std::string> key = inputs_key_of(s.solution))
            list.by_inputs.emplace(*key, i);
        for (const std::string* identifier : {&s.id, &s.folder, &s.email})
            add(list.by_identifier, ascii_lower(*identifier), i);
        add(list.by_name, comparable_name(s.name), i);
    }
}

std::string comparable_name(std::string_view name)
{
    const std::string plain = ascii_lower(transliterated(name));
    std::string text;
    for (const char c : plain) {
        const bool blank = c == ' ' || c == '\t' || c == ',' || c == '_';
        if (blank) {
            // No blank at the start and one per run: "Novak,  Jan_" becomes "novak jan".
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
