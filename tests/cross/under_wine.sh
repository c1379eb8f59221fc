#!/bin/sh
# Runs one program of the Windows build under wine, in the given prefix:
#   under_wine.sh PREFIX PROGRAM.exe ARGUMENTS...
# It is the emulator of every test of that build (CMAKE_CROSSCOMPILING_EMULATOR)
# and runs the packages' programs in their round under wine.
#
# Address space randomisation is off for wine and what it starts (setarch -R).
# Debian's wine has no preloader, which would reserve the addresses Windows
# programs expect before anything else is mapped. Its loader sits at
# 0x7d000000, and the kernel puts the loader's heap anywhere in the
# gigabyte above it; now and then the heap lay across 0x7ffe0000, where
# wine then maps the shared user data: the start ended at once ("failed to
# map the shared user data: c0000018", status 1, no output of the program),
# 2 of 20,000 starts under load. Without randomisation the heap starts
# right after the loader in every run, 48 MiB below that address.
#
# Wine's err channel stays on: when wine fails to load or start a program it
# says so there, and the test's log then tells such a start from a program
# that failed itself. In a sound run the channel is silent, so it changes no
# output a test compares.
#
# Wine takes this shell's place (exec), so that the program's status is the
# emulator's and a signal sent to the emulator's process reaches the program.
prefix=$1
shift
WINEPREFIX=$prefix WINEDEBUG=-all,err+all exec setarch "$(uname -m)" -R wine "$@"
