// A file or folder name made from an identifier that comes from outside.
//
// The name holds only ASCII letters, digits, ".", "_" and "-"; it does not
// begin with "." or "-", so it is no "..", no hidden file and no option of
// a command; it is none of the names that Windows reserves for devices
// (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9, with or without an
// extension); it does not end with "." (Windows drops it); and it keeps at
// most 64 characters, also with a "student_" in front and with a "-N"
// behind. An identifier is transliterated first, so "jan.dvořák@vsb.cz"
// gives "jan.dvorak_vsb.cz".
//
// Every name that safe_name and unique_safe_name give is one that
// is_safe_name accepts: a folder made from an identifier passes the check
// of course.csv on every later run.
#ifndef ZERIZO_COURSE_BASE_SAFE_NAME_H
#define ZERIZO_COURSE_BASE_SAFE_NAME_H

#include <map>
#include <set>
#include <string>
#include <string_view>

namespace zerizo::course {

std::string safe_name(std::string_view identifier);

// True when `name` is a safe name as it stands: safe_name gives it back
// unchanged. The check of a folder name read from a file.
bool is_safe_name(std::string_view name);

// The names of a class given so far, for unique_safe_name.
struct UsedNames {
    // Every name, in lower case: names are compared without regard to
    // case, as Windows and macOS do.
    std::set<std::string> names;
    // By safe name in lower case, the first number that may still be free
    // behind it: every one below is taken, and names are never given back.
    // So a class whose identifiers give one safe name many times is named
    // in time linear in its size, not in the square of it.
    std::map<std::string, unsigned> next_number;

    void take(std::string_view name);
};

// safe_name, and when that is among `used` already, the first of it with
// "-2", "-3", ... behind that is not (the name cut so that the number fits
// in the 64 characters); the result is added to `used`.
std::string unique_safe_name(std::string_view identifier, UsedNames& used);

}  // namespace zerizo::course

#endif
