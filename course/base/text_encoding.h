// The encodings that files from outside come in, and the plain ASCII that
// key words and names of files are made of.
//
// A roster exported from a spreadsheet is UTF-8, often with a byte order
// mark; a sheet saved by an editor may be UTF-16 with its mark. The
// generator's own files are 8-bit text.
#ifndef ZERIZO_COURSE_BASE_TEXT_ENCODING_H
#define ZERIZO_COURSE_BASE_TEXT_ENCODING_H

#include <cstddef>
#include <string>
#include <string_view>

namespace zerizo::course {

// The text without a leading UTF-8 byte order mark.
std::string_view without_utf8_mark(std::string_view text);

enum class SheetEncoding {
    bytes,     // 8-bit text, as the generator writes it
    utf8_bom,  // 8-bit text behind a UTF-8 byte order mark
    utf16le,   // UTF-16, little end first (a mark, or every second byte 0)
    utf16be,   // UTF-16, big end first
};

SheetEncoding sheet_encoding(std::string_view bytes);

// The 8-bit text of a sheet: the bytes behind a UTF-8 mark unchanged; a
// UTF-16 text with each character below 256 as its byte and any other as
// "?". The lines the generator wrote are plain ASCII, so they come back as
// they were.
std::string decoded_sheet(std::string_view bytes);

// The code point of well-formed UTF-8 at `at` of `text` (at < text.size()),
// and `at` behind it; -1, and `at` one byte on, for a byte that begins no
// well-formed sequence (an overlong form, a surrogate, beyond U+10FFFF, a
// sequence cut or broken).
long utf8_code_point(std::string_view text, std::size_t& at);

// True when `text` is well-formed UTF-8.
bool is_utf8(std::string_view text);

// The text as well-formed UTF-8: every byte that begins no well-formed
// sequence becomes U+FFFD. For names from outside (a file name is any
// bytes on Linux) shown in a page or a table.
std::string well_formed_utf8(std::string_view text);

// A name from outside (of a file, a folder, a ZIP entry, a student in a
// roster) as it is shown to a person, on a terminal, in a page or a table:
// well-formed UTF-8 (U+FFFD for each byte that begins no well-formed
// sequence) in which no character acts: a control character (C0 with tab,
// CR, LF, NUL and ESC, DEL) is written as \x1b, one of C1 as \u0085, and
// the characters that turn the direction of the text behind them (U+202A
// to U+202E, U+2066 to U+2069, U+200E, U+200F, U+061C) and the line and
// paragraph separators (U+2028, U+2029) as \u202e.
std::string shown_text(std::string_view text);

// Plain ASCII for a UTF-8 text: letters with diacritics lose them (Dvořák
// gives Dvorak, ß gives ss), ASCII stays, any other character is left out.
std::string transliterated(std::string_view utf8);

// A header cell of a table as its column is looked up: transliterated,
// in lower case, its letters and digits only, so that "E-mailová adresa"
// and "Email address " are found as "emailovaadresa" and "emailaddress".
std::string header_key(std::string_view header_cell);

// The text without the characters of `blanks` at either end.
std::string trimmed(std::string_view text, std::string_view blanks);

// ASCII letters a to z as A to Z.
std::string ascii_upper(std::string_view text);
std::string ascii_lower(std::string_view text);

}  // namespace zerizo::course

#endif
