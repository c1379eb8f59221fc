// The key words of a class: each student's must give an assignment of its
// own, and must be typed the same on every console.
//
// The assignment depends on the key word only through its value, so two
// key words of one value (AB and BA, NOVAK and TICHY) are one assignment.
// A key word is kept to the printable ASCII characters without the blank:
// a console in another code page types other bytes for a letter with
// diacritics, and a blank splits a command line.
#ifndef ZERIZO_COURSE_MAKE_KEY_WORDS_H
#define ZERIZO_COURSE_MAKE_KEY_WORDS_H

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace zerizo::course {

// Why `key` cannot be a student's key word as it stands, for a person; an
// empty text when it can. It does not look at other students.
std::string key_word_fault(std::string_view key);

// The key word that the generator takes from a command line: a to z in
// upper case.
std::string key_word_as_used(std::string_view key);

// A key word close to `wish` (a key word or an identifier, any UTF-8) whose
// value no student has yet: the wish transliterated, cut to characters
// that a key word may hold and upper-cased, shortened until it has a
// value; that, or the first of it with 1, 2, ... behind whose value is not
// in `taken`. Empty only when no such key word exists.
std::string proposed_key_word(std::string_view wish, const std::set<std::uint16_t>& taken);

}  // namespace zerizo::course

#endif
