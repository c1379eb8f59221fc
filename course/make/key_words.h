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

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "course/base/problem.h"

namespace zerizo::course {

// The values a key word can have: 0 to 32767.
inline constexpr std::size_t key_word_values = 32768;

// The values that students have, a bit for each, value v in bit v % 64 of
// word v / 64: a class keeps it up to date as it gives them, so that a
// proposal does not look at every student again.
struct TakenValues {
    std::array<std::uint64_t, key_word_values / 64> words{};
};

// Marks `value` taken; a value beyond 32767 is none and is passed over.
void take(TakenValues& taken, std::uint16_t value);

bool is_taken(const TakenValues& taken, std::uint16_t value);

// Why `key` cannot be a student's key word as it stands, for a person;
// none when it can. It does not look at other students.
Problem key_word_fault(std::string_view key);

// The key word that the generator takes from a command line: a to z in
// upper case.
std::string key_word_as_used(std::string_view key);

// A key word close to `wish` (a key word or an identifier, any UTF-8) whose
// value no student has yet: the wish transliterated, cut to characters
// that a key word may hold and upper-cased, shortened until it has a
// value (STUDENT when nothing is left); that, or that with the shortest
// ending of digits and letters whose value is not in `taken`, the first
// such ending in the order 0-9, A-Z, passing over the words that the
// generator takes for something else. Empty only when no such key word
// exists. `levels_searched`, when given, is set to the number of ending
// lengths the search went through (0 for the word itself): each is one
// pass over the 32,768 values, whatever the number of values taken.
std::string proposed_key_word(std::string_view wish, const TakenValues& taken,
                              std::size_t* levels_searched = nullptr);

}  // namespace zerizo::course

#endif
