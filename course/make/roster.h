// The class list a teacher exports from a spreadsheet or from the learning
// system (Moodle, in Czech or in English): a CSV table with a header row
// and, in any order among other columns, the student's identifier, his name
// (whole, or first name and surname), an e-mail address and a key word, the
// last two optional.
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
    std::string name;      // the full name, or "First Surname"; empty without a name column
    std::string email;     // empty when the roster has no e-mail column
    std::string key;       // empty when the roster gives none
};

struct Roster {
    std::vector<RosterLine> lines;
    std::vector<std::string> problems;  // for a person, each naming its line; any refuses it
    std::vector<std::string> notes;     // for a person; the roster is taken as it is
};

// What a column of the roster holds.
enum class RosterColumn {
    none,        // a column the course does not use
    id,          // id
    login,       // login, Username, Uživatelské jméno
    number,      // ID number, Identifikační číslo, číslo
    email,       // Email address, E-mailová adresa, email, e-mail
    full_name,   // name, jméno, Full name, Celé jméno
    first_name,  // First name, Křestní jméno
    surname,     // Surname, Last name, Příjmení
    key,         // key, heslo, klíč
};

// The column of a header cell, whatever its case, its diacritics, the
// blanks around it and the blanks, hyphens and underscores inside it
// ("E-mail", "email" and "E_MAIL" are one column).
RosterColumn column_of(std::string_view header_cell);

// Reads a roster of UTF-8 (with or without a byte order mark), comma or
// semicolon, CR LF or LF. The identifier is taken from the most preferred
// identifier column present (login, number, e-mail, then id) that holds
// one, passing over a column empty throughout; the e-mail is kept beside it
// whenever there is an e-mail column. Without a full-name column
// the name is the first name and the surname joined by a blank; a "name"
// column beside a surname column and no first-name column is the first
// name. Rows whose every cell is empty are left out; a cell loses the
// blanks and tabs around it and a byte order mark in front. Problems: a
// quoted cell that no quote closes (named by the line it opens on; nothing
// else is read), a roster without an identifier column, a line without an
// identifier, an identifier given twice, the header row again further down
// (also behind a byte order mark), a control character other than the tab
// in a cell that the course keeps (identifier, name, e-mail, key word),
// text that is not UTF-8. A roster without a name column gets a note.
Roster read_roster(std::string_view bytes);

}  // namespace zerizo::course

#endif
