#!/bin/bash
# Usage: process_benchmark.sh GENERATOR CHECKER FLOOR_GENERATOR FLOOR_CHECKER TIMER DATA REPETITIONS
#
# The whole process of the generator and of the checker against its floor,
# a static C program that opens, reads and writes the same files with the
# same byte counts (floor_generator.c, floor_checker.c), timed side by side
# by process_timer. Prints the fastest run of each and the ratio.
set -euo pipefail
generator=$1 checker=$2 floor_generator=$3 floor_checker=$4 timer=$5 data=$6 repetitions=$7

if command -v readelf >/dev/null 2>&1 && readelf -l "$generator" | grep -q 'program interpreter'; then
  echo "note: $generator is linked dynamically; the packages' programs are static (preset release)"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for side in program floor; do
  mkdir "$work/$side"
  cp "$data"/zerizo_?.txt "$work/$side"/
done

# One run of the real programs gives the byte counts of their files.
(cd "$work/program" && "$generator" ABC >/dev/null && "$checker" >/dev/null)
sheet=$(wc -c < "$work/program/zerizo_s.txt")
solution=$(wc -c < "$work/program/zerizo_u.dat")
protocol=$(wc -c < "$work/program/zerizo_p.txt")
(cd "$work/floor" && "$floor_generator" zerizo_1.txt "$sheet" "$solution" &&
  "$floor_checker" "$protocol")
for f in zerizo_s.txt zerizo_st.txt zerizo_u.dat zerizo_uc.dat zerizo_p.txt; do
  cmp -s <(wc -c < "$work/program/$f") <(wc -c < "$work/floor/$f") ||
    { echo "the floor wrote another byte count of $f"; exit 1; }
done
echo "key word ABC: sheet $sheet bytes, solution $solution bytes, protocol $protocol bytes"

"$timer" "$repetitions" generator "$work/program" "$work/floor" \
  -- "$generator" ABC -- "$floor_generator" zerizo_1.txt "$sheet" "$solution"
"$timer" "$repetitions" checker "$work/program" "$work/floor" \
  -- "$checker" -- "$floor_checker" "$protocol"
