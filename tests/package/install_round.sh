#!/bin/sh
# Usage: install_round.sh CMAKE BUILD_DIR
#
# Installs the build into a temporary prefix and plays full rounds with the
# installed programs only, as a teacher and a student would: copy the
# installed templates into a work folder, make an assignment, check an
# unfilled and a filled-in sheet, and use three folders for a class.
set -u
cmake=$1
build=$2

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix
failures=0

. "$(dirname "$0")/round_checks.sh"

expect_exit 0 "$cmake" --install "$build" --prefix "$prefix"

for f in bin/generator bin/checker \
         share/zerizo/zerizo_1.txt share/zerizo/zerizo_2.txt share/zerizo/zerizo_3.txt \
         share/zerizo/figure.svg share/zerizo/figure.png \
         share/man/man1/generator.1 share/man/man1/checker.1 \
         share/doc/zerizo/navod.md; do
    [ -f "$prefix/$f" ] || fail "not installed: $f"
done
[ -x "$prefix/bin/generator" ] && [ -x "$prefix/bin/checker" ] || fail "programs not executable"
# The README's picture of the page and its link to the guide, and the
# guide's picture, found where the installed documents point.
links_resolve "$prefix/share/doc/zerizo/README.md"
links_resolve "$prefix/share/doc/zerizo/navod.md"

# --- One student in one folder -------------------------------------------
work=$tmp/novak
mkdir "$work"
cp "$prefix"/share/zerizo/zerizo_?.txt "$work"/
cd "$work" || exit 1
expect_exit 0 "$prefix/bin/generator" ABC
for f in zerizo_s.txt zerizo_z.txt zerizo_st.txt zerizo_u.dat zerizo_v.dat zerizo_uc.dat; do
    [ -s "$f" ] || fail "generator ABC did not write $f"
done
# ABC is variant 1: the sheet starts with the installed template of variant 1.
size=$(wc -c < zerizo_1.txt)
head -c "$size" zerizo_s.txt | cmp -s - zerizo_1.txt || fail "zerizo_s.txt does not start with zerizo_1.txt"
grep -q "$(printf '^Zadani cislo :1\r$')" zerizo_s.txt || fail "no variant line in zerizo_s.txt"
cmp -s zerizo_s.txt zerizo_st.txt || fail "zerizo_st.txt differs from zerizo_s.txt"
[ "$(results_block zerizo_s.txt | wc -l)" -eq 17 ] || fail "sheet of ABC has not 17 result lines"
[ "$(results_block zerizo_u.dat | wc -l)" -eq 17 ] || fail "solution of ABC has not 17 result lines"

# The unfilled sheet: every answer is marked, nothing else.
expect_exit 0 "$prefix/bin/checker"
[ -s zerizo_p.txt ] || fail "checker wrote no zerizo_p.txt"
[ "$(marked_lines zerizo_p.txt)" -eq 17 ] || fail "unfilled sheet: $(marked_lines zerizo_p.txt) marks, expected 17"

# The sheet filled in with the solution's numbers: nothing is marked, and the
# protocol's results are the solution's results.
results_block zerizo_u.dat > "$tmp/answers"
LC_ALL=C awk -v answers="$tmp/answers" '
    index($0, "+++++++++++++") { n++; print; next }
    n == 1 { getline line < answers; print line; next }
    { print }' zerizo_s.txt > "$tmp/filled" && cp "$tmp/filled" zerizo_s.txt
expect_exit 0 "$prefix/bin/checker"
[ "$(marked_lines zerizo_p.txt)" -eq 0 ] || fail "filled sheet: $(marked_lines zerizo_p.txt) marks, expected 0"
results_block zerizo_p.txt | cmp -s - "$tmp/answers" || fail "protocol results differ from the answers"

# One answer far off: exactly that line is marked.
LC_ALL=C sed "s/^ d= [ 0-9.E+-]* m\r\$/ d= 9.999E+0009 m\r/" zerizo_s.txt > "$tmp/wrong" && cp "$tmp/wrong" zerizo_s.txt
expect_exit 0 "$prefix/bin/checker"
[ "$(marked_lines zerizo_p.txt)" -eq 1 ] || fail "one wrong answer: $(marked_lines zerizo_p.txt) marks, expected 1"
LC_ALL=C grep -q "$(printf '^\333 d= 9.999E+0009 m\r$')" zerizo_p.txt || fail "the wrong answer d is not the marked line"

# No sheet at all: code 2 and no protocol.
rm -f zerizo_s.txt zerizo_p.txt
expect_exit 2 "$prefix/bin/checker"
grep -q '^Runtime error 002 at [0-9A-F]\{4\}:[0-9A-F]\{4\}\.' "$tmp/last.out" || fail "no error message for a missing sheet"
[ ! -e zerizo_p.txt ] || fail "protocol written without a sheet"

# --- A class with three folders ------------------------------------------
class=$tmp/class
mkdir -p "$class/out" "$class/keep" "$class/copy" "$class/protocols"
cp "$prefix"/share/zerizo/zerizo_?.txt "$class/out/"
cd "$class" || exit 1
expect_exit 0 "$prefix/bin/generator" AUU out/ keep/ copy/
expect_exit 0 "$prefix/bin/generator" AUU out/ keep/ copy/
for f in out/zerizo_s.txt out/zerizo_u.dat keep/zerizo_z.txt keep/zerizo_v.dat \
         copy/zerizo_st.txt copy/zerizo_uc.dat; do
    [ -s "$f" ] || fail "generator AUU out/ keep/ copy/ did not write $f"
done
[ "$(ls | wc -l)" -eq 4 ] || fail "files written outside the three folders: $(ls)"
grep -q "$(printf '^Zadani cislo :2\r$')" out/zerizo_s.txt || fail "AUU is not variant 2"
# The growing files hold the assignment twice, the others once.
[ "$(wc -c < keep/zerizo_z.txt)" -eq $((2 * $(wc -c < out/zerizo_s.txt))) ] ||
    fail "keep/zerizo_z.txt does not hold the sheet twice"
[ "$(grep -c '^Zadani cislo :2' keep/zerizo_v.dat)" -eq 2 ] || fail "keep/zerizo_v.dat does not hold two solutions"
cmp -s out/zerizo_s.txt copy/zerizo_st.txt || fail "copy/zerizo_st.txt differs from out/zerizo_s.txt"
# The checker reads from the current folder and writes behind prefix 4.
cd out || exit 1
expect_exit 0 "$prefix/bin/checker" - - - ../protocols/
[ -s ../protocols/zerizo_p.txt ] || fail "checker did not write ../protocols/zerizo_p.txt"
[ ! -e zerizo_p.txt ] || fail "checker wrote its protocol into the current folder"
[ "$(marked_lines ../protocols/zerizo_p.txt)" -eq 18 ] || fail "unfilled AUU sheet: expected 18 marks"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "installed programs: all checks passed"
