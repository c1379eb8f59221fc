#!/bin/sh
# Usage: package_round.sh PACKAGE [EMULATOR...]
#
# Unpacks PACKAGE (.tar.gz, .deb or .zip) into a temporary folder and plays
# one round with what it holds only, under EMULATOR when one is given (wine
# for the ZIP): the generator makes the assignment of ABC from the packaged
# templates, the checker marks every answer of the unfilled sheet and none
# of the sheet filled in with the solution's numbers, and course makes a
# class of two whose sheets and solutions are those the generator makes for
# their key words.
#
# The temporary folder is a prefix other than the one the build was
# configured to install to, and course is started as a user starts an
# installed program: by its bare name, found through PATH (under wine
# through WINEPATH, wine's own PATH), from a folder outside the package. The
# packaged templates get a first line of this round before anything runs,
# so that a sheet of course that does not start with it came from another
# copy of the templates (the source tree's, an installation's).
set -u
package=$1
shift

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0

. "$(dirname "$0")/round_checks.sh"

unpacked=$tmp/unpacked
mkdir "$unpacked"
case $package in
    *.tar.gz) tar -xzf "$package" -C "$unpacked" ;;
    *.deb) dpkg-deb -x "$package" "$unpacked" ;;
    *.zip) unzip -q "$package" -d "$unpacked" ;;
    *) echo "unknown kind of package: $package"; exit 2 ;;
esac || { echo "cannot unpack $package"; exit 1; }

# The folder that holds bin/: the package's own top folder, or usr/.
root=$(find "$unpacked" -type d -name bin | head -n 1)
[ -n "$root" ] || { echo "no bin/ folder in $package"; exit 1; }
root=$(dirname "$root")
suffix=
case $package in *.zip) suffix=.exe ;; esac

for f in bin/generator$suffix bin/checker$suffix bin/course$suffix \
         share/zerizo/zerizo_1.txt share/zerizo/zerizo_2.txt share/zerizo/zerizo_3.txt \
         share/zerizo/figure.svg share/zerizo/figure.png \
         share/doc/zerizo/navod.md share/doc/zerizo/README.md; do
    [ -f "$root/$f" ] || fail "not in the package: $f"
done
# The README's and the guide's links to the guide and the picture of the
# page lead to files of the package.
links_resolve "$root/share/doc/zerizo/README.md"
links_resolve "$root/share/doc/zerizo/navod.md"
# A Linux program of the package needs no dynamic loader.
if [ -z "$suffix" ] && command -v readelf >/dev/null 2>&1; then
    for p in generator checker course; do
        readelf -l "$root/bin/$p" | grep -q 'program interpreter' &&
            fail "bin/$p is linked dynamically"
    done
fi
# The round's first line in front of every packaged template.
for f in "$root"/share/zerizo/zerizo_?.txt; do
    if ! { printf 'SABLONA BALICKU %s\r\n' "$(basename "$package")"; cat "$f"; } > "$tmp/template" ||
       ! cp "$tmp/template" "$f"; then
        fail "cannot mark the packaged template $f"
    fi
done

generator="$* $root/bin/generator$suffix"
checker="$* $root/bin/checker$suffix"
# course by its bare name: PATH (and WINEPATH, in wine's form of the same
# folder, Z: being wine's drive of /) leads to the package's bin/ first.
windows_bin="Z:$(printf '%s' "$root/bin" | tr / '\134')"
emulator="$*"

# --- One student -----------------------------------------------------------
work=$tmp/novak
mkdir "$work"
cp "$root"/share/zerizo/zerizo_?.txt "$work"/
cd "$work" || exit 1
# shellcheck disable=SC2086  # the emulator and the program are several words
expect_exit 0 $generator ABC
for f in zerizo_s.txt zerizo_z.txt zerizo_st.txt zerizo_u.dat zerizo_v.dat zerizo_uc.dat; do
    [ -s "$f" ] || fail "generator ABC did not write $f"
done
size=$(wc -c < zerizo_1.txt)
head -c "$size" zerizo_s.txt | cmp -s - zerizo_1.txt || fail "zerizo_s.txt does not start with zerizo_1.txt"
[ "$(results_block zerizo_u.dat | wc -l)" -eq 17 ] || fail "solution of ABC has not 17 result lines"
cp zerizo_s.txt "$tmp/sheet_ABC"
cp zerizo_u.dat "$tmp/solution_ABC"

# shellcheck disable=SC2086
expect_exit 0 $checker
[ "$(marked_lines zerizo_p.txt)" -eq 17 ] || fail "unfilled sheet: $(marked_lines zerizo_p.txt) marks, expected 17"

results_block zerizo_u.dat > "$tmp/answers"
LC_ALL=C awk -v answers="$tmp/answers" '
    index($0, "+++++++++++++") { n++; print; next }
    n == 1 { getline line < answers; print line; next }
    { print }' zerizo_s.txt > "$tmp/filled" && cp "$tmp/filled" zerizo_s.txt
rm zerizo_p.txt
# shellcheck disable=SC2086
expect_exit 0 $checker
[ "$(marked_lines zerizo_p.txt)" -eq 0 ] || fail "filled sheet: $(marked_lines zerizo_p.txt) marks, expected 0"
results_block zerizo_p.txt | cmp -s - "$tmp/answers" || fail "protocol results differ from the answers"

# --- A class of two ----------------------------------------------------------
mkdir "$tmp/xyz"
cp "$root"/share/zerizo/zerizo_?.txt "$tmp/xyz"/
cd "$tmp/xyz" || exit 1
# shellcheck disable=SC2086
expect_exit 0 $generator XYZ

class=$tmp/class
mkdir "$class"
cd "$class" || exit 1
printf 'id,name,key\r\nnovak,Jan Novák,ABC\r\ntichy,Eva Tichá,XYZ\r\n' > roster.csv
# course finds the templates, the figure and the student page in
# share/zerizo beside its own bin/.
# shellcheck disable=SC2086  # the emulator is several words
expect_exit 0 env "PATH=$root/bin:$PATH" "WINEPATH=$windows_bin" $emulator course$suffix \
    make roster.csv kurz
head -n 1 kurz/students/novak/zerizo_s.txt | grep -q '^SABLONA BALICKU ' ||
    fail "course: the sheet of novak is not made from the packaged templates"
cmp -s kurz/students/novak/zerizo_s.txt "$tmp/sheet_ABC" || fail "course: the sheet of novak is not that of ABC"
cmp -s kurz/solutions/novak/zerizo_u.dat "$tmp/solution_ABC" || fail "course: the solution of novak is not that of ABC"
cmp -s kurz/students/tichy/zerizo_s.txt "$tmp/xyz/zerizo_s.txt" || fail "course: the sheet of tichy is not that of XYZ"
cmp -s kurz/solutions/tichy/zerizo_u.dat "$tmp/xyz/zerizo_u.dat" || fail "course: the solution of tichy is not that of XYZ"
cmp -s kurz/students/novak/figure.png "$root/share/zerizo/figure.png" || fail "course: no packaged figure for novak"
if [ -f "$root/share/zerizo/zerizo.html" ]; then
    cmp -s kurz/zerizo.html "$root/share/zerizo/zerizo.html" || fail "course: kurz/zerizo.html is not the packaged page"
elif [ -e kurz/zerizo.html ]; then
    fail "course: kurz/zerizo.html, but the package has no student page"
fi

if [ "$failures" -ne 0 ]; then
    echo "$package: $failures check(s) failed"
    exit 1
fi
echo "$package: all checks passed"
