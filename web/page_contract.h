// The values that the page's script and its module exchange: what the
// exported functions of page_api.cpp return, the output slots they fill,
// the files of a run and the limits both sides keep. They live here alone:
// page_assemble.cmake reads this header (page_contract.cmake) and writes
// the same names with the same values into page.js as the object
// CONTRACT, and the module is compiled with a static_assert of each value
// as that reading found it (page_contract_asserts.cmake).
//
// For that reading every enum of this header has one form: a line
// `enum class NAME : int {`, each value on a line of its own as
// `name = NUMBER,` (decimal, a comment behind it allowed) and `};` at the
// end. The reading refuses any other line inside an enum and any other
// form of an enum.
#ifndef ZERIZO_WEB_PAGE_CONTRACT_H
#define ZERIZO_WEB_PAGE_CONTRACT_H

namespace zerizo::page {

// What a key word gives, by page_make's return value; a positive value is
// the run-time error code of a computation that stopped.
enum class Made : int {
    made = 0,
    refused_range = -1,  // its value would leave the 16-bit range
    asks_question = -2,  // XXX: the generator would ask for the key word
};

// What a file handed to page_check is, by its return value.
enum class Checked : int {
    checked = 0,
    empty_file = 1,
    no_sheet = 2,
    other_assignment = 3,
    no_assignment = 4,
};

// How the checker reads a typed answer, by page_read_answer's return value.
enum class Reading : int {
    cut_short = 0,  // a number, but not the whole text (a decimal comma, a typo)
    whole = 1,      // the whole text is one number
    empty = 2,      // nothing typed
    no_assignment = -1,
};

// What page_file and page_fill return instead of the size of their slot
// when there is no assignment yet.
enum class Sized : int {
    no_assignment = -1,
};

// The output slots (page_output, page_output_size). Slot 0 holds what a
// call made: the description of page_make, the file of page_file, the
// sheet of page_fill, the value of page_read_answer, the protocol of
// page_check. page_check fills the others too.
enum class Slot : int {
    description = 0,
    file = 0,
    filled_sheet = 0,
    answer_value = 0,
    protocol = 0,
    feedback = 1,
    sheet_text = 2,    // the checked sheet's 8-bit text
    other_sheet = 2,   // the description of a sheet of another assignment
    check_facts = 3,   // the lines judged, an encoding the checker cannot read
};

// The files of one run of the generator, by page_file's argument, in the
// order the generator writes them.
enum class RunFile : int {
    sheet = 0,          // zerizo_s.txt
    sheets = 1,         // zerizo_z.txt, every sheet made so far
    sheet_copy = 2,     // zerizo_st.txt
    solution = 3,       // zerizo_u.dat
    solutions = 4,      // zerizo_v.dat, every solution made so far
    solution_copy = 5,  // zerizo_uc.dat
};

// The sizes both sides count with.
enum class Limit : int {
    slots = 4,           // the output slots
    key_bytes = 255,     // the bytes of a key word that the generator takes
    key_values = 32768,  // the key-word values, 0 to 32767; page_index_inputs gives this when all are drawn
};

// A value of the enums above as the int that crosses to the script.
template <typename Value>
constexpr int script_value(Value value)
{
    return static_cast<int>(value);
}

}  // namespace zerizo::page

#endif
