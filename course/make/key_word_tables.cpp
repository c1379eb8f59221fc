#include "course/make/key_word_tables.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "course/make/key_words.h"

namespace zerizo::course {

namespace {

// The characters of a UTF-8 text, for the width of a column.
std::size_t characters(std::string_view text)
{
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

template <std::size_t N>
using Row = std::array<std::string, N>;

// A table under its heading: the header row and the rows, each indented by
// two blanks, the columns as wide as their widest cell, two blanks apart.
template <std::size_t N>
std::string table_text(const std::string& heading, const Row<N>& header,
                       const std::vector<Row<N>>& rows)
{
    if (rows.empty())
        return {};
    std::array<std::size_t, N> widths{};
    for (std::size_t c = 0; c < N; ++c) {
        widths[c] = characters(header[c]);
        for (const Row<N>& row : rows)
            widths[c] = std::max(widths[c], characters(row[c]));
    }
    const auto line = [&](const Row<N>& row) {
        std::string text = " ";
        for (std::size_t c = 0; c < N; ++c) {
            text += ' ';
            text += row[c];
            if (c + 1 < N)
                text.append(widths[c] - characters(row[c]) + 1, ' ');
        }
        return text + "\n";
    };
    std::string text = heading + " (studentů: " + std::to_string(rows.size()) + "):\n" + line(header);
    for (const Row<N>& row : rows)
        text += line(row);
    return text;
}

}  // namespace

std::string key_word_tables(const Plan& plan)
{
    std::vector<Row<3>> differing;
    std::vector<Row<2>> made;
    for (const Planned& p : plan.students) {
        const CourseStudent& s = p.student;
        if (!p.make || s.key.empty())
            continue;
        // What the student would type from the roster: the key word it
        // gives him, else his identifier.
        const std::string& given = s.roster_key.empty() ? s.id : s.roster_key;
        if (key_word_as_used(given) != s.key)
            differing.push_back({s.id, s.roster_key.empty() ? "bez hesla" : s.roster_key, s.key});
        else if (s.roster_key.empty())
            made.push_back({s.id, s.key});
    }
    std::string text = table_text<3>("Hesla jiná, než dal seznam",
                                     {"student", "v seznamu", "heslo"}, differing) +
                       table_text<2>("Hesla vytvořená z identifikátoru studentů bez hesla",
                                     {"student", "heslo"}, made);
    if (!text.empty())
        text += "Každý student má své heslo v students/JMÉNO/heslo.txt.\n";
    return text;
}

}  // namespace zerizo::course
