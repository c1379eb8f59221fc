// A file or folder name made from an identifier that comes from outside.
//
// The name holds only ASCII letters, digits, ".", "_" and "-"; it does not
// begin with "." or "-", so it is no "..", no hidden file and no option of
// a command; it is none of the names that Windows reserves for devices
// (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9, with or without an
// extension); and it keeps at most 64 characters. An identifier is
// transliterated first, so "jan.dvořák@vsb.cz" gives "jan.dvorak_vsb.cz".
#ifndef ZERIZO_COURSE_BASE_SAFE_NAME_H
#define ZERIZO_COURSE_BASE_SAFE_NAME_H

#include <set>
#include <string>
#include <string_view>

namespace zerizo::course {

std::string safe_name(std::string_view identifier);

// safe_name, and when that is among `used` already, the first of it with
// "-2", "-3", ... behind that is not; the result is added to `used`. Names
// are compared without regard to case, as Windows and macOS do.
std::string unique_safe_name(std::string_view identifier, std::set<std::string>& used);

}  // namespace zerizo::course

#endif
