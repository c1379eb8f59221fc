// The note of a student's own key word, students/NAME/heslo.txt: the key
// word exactly as he types it, and where. It stands beside the sheet, so
// that a student who gets his folder gets the one word that makes his
// assignment; his e-mail or login, typed instead, makes another one.
#ifndef ZERIZO_COURSE_MAKE_KEY_WORD_NOTE_H
#define ZERIZO_COURSE_MAKE_KEY_WORD_NOTE_H

#include <string>
#include <string_view>

namespace zerizo::course {

inline constexpr std::string_view key_word_note_name = "heslo.txt";

// The bytes of the note for the key word `key` (as the generator uses it):
// Czech without diacritics, 8-bit as the sheet beside it, CR LF. They
// depend on the key word only, so a make again gives the same bytes.
std::string key_word_note_bytes(std::string_view key);

// The key word that a note of key_word_note_bytes holds; empty when `note`
// is none (another text, or cut in front of the end of the key word's line).
std::string key_word_in_note(std::string_view note);

}  // namespace zerizo::course

#endif
