// The students that returned files are matched to: those of a course folder
// (course.csv), each with his solution, or the blocks of a collection of a
// class that made its assignments itself, each standing for whoever hands
// in a sheet of its inputs.
#ifndef ZERIZO_COURSE_CHECK_CLASS_LIST_H
#define ZERIZO_COURSE_CHECK_CLASS_LIST_H

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zerizo::course {

struct ClassStudent {
    std::string id;      // empty for a block of a collection
    std::string name;
    std::string email;
    std::string key;
    std::string folder;  // the safe name of his folders; empty for a block
    unsigned variant = 0;
    std::string solution;  // the bytes of his zerizo_u.dat
};

struct ClassList {
    std::vector<ClassStudent> students;
    bool from_collection = false;
    // The five input lines of each solution, as one key, to its student;
    // a value given twice (a repeated run in a collection) keeps the first.
    std::map<std::string, std::size_t> by_inputs;
    // A student's identifier, folder name and email in lower case, and his
    // name as comparable_name gives it, to the student; a text that stands
    // for two students maps to `ambiguous`.
    std::map<std::string, std::size_t> by_identifier;
    std::map<std::string, std::size_t> by_name;
};

inline constexpr std::size_t ambiguous = static_cast<std::size_t>(-1);

// The key of a sheet's or a solution's inputs; no value when the text has
// no five input lines.
std::optional<std::string> inputs_key_of(std::string_view text);

// Fills by_inputs from the solutions, by_identifier and by_name from the
// students.
void index_inputs(ClassList& list);

// A text for comparing the names of persons: transliterated, in lower case,
// with single blanks.
std::string comparable_name(std::string_view name);

}  // namespace zerizo::course

#endif
