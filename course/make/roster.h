// The class list a teacher exports: a CSV table with a header row and, in
// any order among other columns, the student's identifier, name and an
// optional key word.
#ifndef ZERIZO_COURSE_MAKE_ROSTER_H
#define ZERIZO_COURSE_MAKE_ROSTER_H

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zerizo::course {

struct RosterLine {
    std::size_t line = 0;  // line of the file, from 1 (the header is line 1)
    std::string id;        // login, number or e-mail, as given (UTF-8)
    std::string name;
    std::string key;       // empty when the roster gives none
};

struct Roster {
    std::vector<RosterLine> lines;
    std::vector<std::string> problems;  // for a person, each naming its line
};

// The canonical column of a header cell, whatever its case, diacritics and
// surrounding blanks: "id" (also login, email, e-mail, cislo), "name"
// (jmeno), "key" (heslo); an empty text for any other column.
std::string column_of(std::string_view header_cell);

// Reads a roster of UTF-8 (with or without a byte order mark), comma or
// semicolon, CR LF or LF. A roster without an identifier column, a line
// without an identifier, an identifier given twice and text that is not
// UTF-8 are problems.
Roster read_roster(std::string_view bytes);

}  // namespace zerizo::course

#endif
