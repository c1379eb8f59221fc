// The place behind a switch over every value of an enumeration, each case of
// which returns: no value of the type reaches it.
#ifndef ZERIZO_COMMON_UNREACHABLE_H
#define ZERIZO_COMMON_UNREACHABLE_H

namespace zerizo {

[[noreturn]] inline void unreachable()
{
    __builtin_unreachable();
}

}  // namespace zerizo

#endif
