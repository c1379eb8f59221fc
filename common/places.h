// Place markers of the error stop.
//
// A stop names the place where the failure was met as two groups of four
// hexadecimal digits, "SSSS:OOOO". The numbers are fixed: the same failure
// gives the same message in every run and on every machine. The first group
// tells the program (0001 generator, 0002 checker, 0000 shared code), the
// second the operation.
#ifndef ZERIZO_COMMON_PLACES_H
#define ZERIZO_COMMON_PLACES_H

#include <cstdint>

namespace zerizo {

struct Place {
    std::uint16_t segment;
    std::uint16_t offset;

    friend bool operator==(const Place&, const Place&) = default;
};

namespace place {
// generator: assignment set-up and field computation
inline constexpr Place key_word_range{0x0001, 0x0010};
inline constexpr Place key_word_input{0x0001, 0x0012};
inline constexpr Place field_computation{0x0001, 0x0020};
// generator: text reports
inline constexpr Place template_open{0x0001, 0x0100};
inline constexpr Place template_read{0x0001, 0x0104};
inline constexpr Place template_close{0x0001, 0x0108};
inline constexpr Place report_open{0x0001, 0x0110};
inline constexpr Place report_write{0x0001, 0x0114};
inline constexpr Place report_close{0x0001, 0x0118};
// generator: data files
inline constexpr Place data_open{0x0001, 0x0200};
inline constexpr Place data_write{0x0001, 0x0204};
inline constexpr Place data_close{0x0001, 0x0208};
// checker
inline constexpr Place reference_open{0x0002, 0x0100};
inline constexpr Place answer_open{0x0002, 0x0104};
inline constexpr Place protocol_open{0x0002, 0x0108};
inline constexpr Place reference_read{0x0002, 0x0110};
inline constexpr Place answer_read{0x0002, 0x0114};
inline constexpr Place protocol_write{0x0002, 0x0118};
inline constexpr Place answer_close{0x0002, 0x0120};
inline constexpr Place reference_close{0x0002, 0x0124};
inline constexpr Place protocol_close{0x0002, 0x0128};
}  // namespace place

}  // namespace zerizo

#endif
