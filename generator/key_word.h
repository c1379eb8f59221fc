// The key word and its 16-bit value, the seed of the assignment.
#ifndef ZERIZO_GENERATOR_KEY_WORD_H
#define ZERIZO_GENERATOR_KEY_WORD_H

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "common/stop.h"

namespace zerizo {

inline constexpr const char* key_word_question = "Zadej heslo: ";

// Only a..z change, to A..Z; every other byte stays as it is.
std::string upper_case(std::string text);

// Reads one line of `in`: the line end (LF or CR LF) is not part of it, only
// its first 255 characters count, end of input gives what was read so far.
// Returns false on a read failure (errno tells it).
[[nodiscard]] bool read_key_word_line(std::FILE* in, std::string& line);

// The key word of the run into `key_word`: parameter 1 in upper case, or,
// when that equals XXX, the line typed at the question, in upper case. The
// question clears a terminal before and after it; a run without it shows
// nothing. A failed read of standard input is the stop it gives.
[[nodiscard]] Outcome read_key_word(const std::string& parameter_1, std::string& key_word);

// One step of the value: v + code of `ch`, and at an odd `position`
// (counted from 1) round((v + code) * 1.234), halves to even. Empty beyond
// 32767.
[[nodiscard]] std::optional<std::uint16_t> key_word_step(std::uint16_t value, char ch,
                                                         std::size_t position);

// v := 0; for each character at position i = 1, 2, ...: v += code, and at
// odd i v := round(v * 1.234), halves to even. Empty when an intermediate
// value would pass 32767, the limit of the signed 16-bit range.
[[nodiscard]] std::optional<std::uint16_t> key_word_value(const std::string& key_word);

}  // namespace zerizo

#endif
