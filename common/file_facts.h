// The facts of the file format that both programs, and their tests, rely on.
//
// Every file is 8-bit text. Lines end with CR LF; a line read from a file
// keeps at most 255 characters; byte 26 ends the text of a file. A results
// block opens and closes with a line of 26 plus signs; the checker finds it
// by the first line that holds 13 of them in a row, which no other line that
// the generator writes does.
#ifndef ZERIZO_COMMON_FILE_FACTS_H
#define ZERIZO_COMMON_FILE_FACTS_H

#include <array>
#include <cstddef>
#include <string_view>

namespace zerizo {

inline constexpr std::string_view line_end = "\r\n";
inline constexpr std::size_t max_line_length = 255;
inline constexpr char end_of_file_byte = 26;

// The texts of the command line (key word, prefixes) keep at most this many
// characters.
inline constexpr std::size_t max_text_length = 255;

inline constexpr std::string_view results_block_line = "++++++++++++++++++++++++++";
inline constexpr std::string_view section_marker = "+++++++++++++";

// Every real number in a file of the generator takes 12 characters.
inline constexpr std::size_t number_text_width = 12;

// The byte in front of a protocol line whose answer is not accepted: a full
// block in code page 437.
inline constexpr char mark_byte = static_cast<char>(0xDB);

// File names. Each is "zerizo" and a suffix; a directory prefix is joined in
// front unchanged.
namespace file_name {
inline constexpr std::string_view stem = "zerizo";
inline constexpr std::array<std::string_view, 3> templates = {"zerizo_1.txt", "zerizo_2.txt",
                                                              "zerizo_3.txt"};
inline constexpr std::string_view sheet = "zerizo_s.txt";          // prefix 2
inline constexpr std::string_view sheet_log = "zerizo_z.txt";      // prefix 3, grows
inline constexpr std::string_view sheet_copy = "zerizo_st.txt";    // prefix 4
inline constexpr std::string_view solution = "zerizo_u.dat";       // prefix 2
inline constexpr std::string_view solution_log = "zerizo_v.dat";   // prefix 3, grows
inline constexpr std::string_view solution_copy = "zerizo_uc.dat"; // prefix 4
inline constexpr std::string_view protocol = "zerizo_p.txt";       // the checker's
}  // namespace file_name

}  // namespace zerizo

#endif
