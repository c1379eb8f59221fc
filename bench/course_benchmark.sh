#!/bin/bash
# course_benchmark.sh COURSE [REPETITIONS]
#
# Times `course make` of a class of 1000 students and `course check` of
# their 1000 returned sheets against `cp -r` of the very files each of them
# wrote: the floor of any program that writes those files here. Each is run
# REPETITIONS times (5 when not given), interleaved with its floor, and the
# fastest run of each counts. A ratio (course / cp) within 1.5 passes for
# make, within 1.2 for check (which records and keeps every sheet as well).
# The same tree checked a second time, with nothing new to record, must stay
# within 0.3 of that floor. STUDENTS in the environment sets the size of the
# class (1000 when not given), to see how the times grow with it;
# PROPOSED=no leaves out the make with every key word proposed.
#
# A third line times `course make --accept-proposals` of the same class with
# no key words, so that all 1000 of them are proposed, and counts how many
# distinct values the proposed key words have.
#
# With GNU time (/usr/bin/time) at hand, a last line gives the most memory
# (maximum resident size) of the make and of the check of the first run;
# each must stay within 300 MiB, whatever the size of the class.
#
# Only bash, coreutils and awk are needed (and GNU time for the memory).
set -eu

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
    echo "Usage: $0 COURSE [REPETITIONS]" >&2
    exit 1
fi
course=$(readlink -f "$1")
repetitions=${2:-5}
students=${STUDENTS:-1000}
limit=1.5
check_limit=1.2
again_limit=0.3
here=$(cd "$(dirname "$0")" && pwd)

if [ ! -x "$course" ]; then
    echo "$0: $1 is not a program" >&2
    exit 1
fi
case $repetitions in
'' | *[!0-9]* | 0) echo "$0: REPETITIONS must be a whole number above 0" >&2; exit 1 ;;
esac

work=$(mktemp -d "${TMPDIR:-/tmp}/course_benchmark.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"

fail() {
    echo "course_benchmark: $*" >&2
    exit 1
}

# Nanoseconds since some fixed moment.
now() {
    date +%s%N
}

# The seconds of a span of nanoseconds.
seconds() {
    awk -v ns="$1" 'BEGIN { printf "%.3f", ns / 1e9 }'
}

# The rosters: identifiers s0001..s1000, names with letters beyond ASCII,
# key words of distinct values in the one and none in the other.
awk -v n=$students -f "$here/keys.awk" > keys.txt
[ "$(wc -l < keys.txt)" -eq $students ] || fail "no $students key words of distinct values"
{
    echo "id,name,key"
    awk '{ printf "s%04d,Žák Číslo %d Nováček,%s\n", NR, NR, $0 }' keys.txt
} > roster.csv
{
    echo "id,name,key"
    awk -v n=$students 'BEGIN { for (i = 1; i <= n; ++i) printf "s%04d,Žák Číslo %d Nováček,\n", i, i }'
} > roster_without_keys.csv

best_make=
best_make_floor=
best_check=
best_check_floor=
best_again=
best_proposed=
memory_limit_kib=$((300 * 1024))
# Runs a program, under GNU time on the first run when there is one, which
# then writes its maximum resident size (KiB) into the file FILE.
measured() {  # measured FILE PROGRAM ARGUMENTS...
    local file=$1
    shift
    if [ "$run" -eq 1 ] && [ -x /usr/bin/time ]; then
        /usr/bin/time -f %M -o "$file" "$@"
    else
        "$@"
    fi
}
keep_min() {  # keep_min NAME NANOSECONDS
    local current=${!1}
    if [ -z "$current" ] || [ "$2" -lt "$current" ]; then
        printf -v "$1" '%s' "$2"
    fi
}

# The returned sheets are made from the first class: each student's own
# sheet in a folder of his own, as a class hands them in.
make_returned() {
    rm -rf returned
    mkdir returned
    local folder
    for folder in class/students/*/; do
        folder=${folder%/}
        mkdir "returned/${folder##*/}"
        cp "$folder/zerizo_s.txt" "returned/${folder##*/}/zerizo_s.txt"
    done
}

for ((run = 1; run <= repetitions; ++run)); do
    # course make into a fresh folder, then cp -r of what it wrote.
    rm -rf class copy
    sync
    start=$(now)
    measured make.memory "$course" make roster.csv class > make.out 2> make.err ||
        fail "course make failed: $(cat make.err)"
    keep_min best_make $(($(now) - start))
    [ "$(find class/students -name zerizo_s.txt | wc -l)" -eq $students ] ||
        fail "course make did not make $students sheets"
    sync
    start=$(now)
    cp -r class copy
    keep_min best_make_floor $(($(now) - start))

    # course check of the returned sheets, then cp -r of what it wrote:
    # the protocols and the gradebook.
    [ $run -eq 1 ] && make_returned
    rm -rf class/protocols class/grades.csv class/report.html class/submissions class/lms checked
    sync
    start=$(now)
    measured check.memory "$course" check class returned > check.out 2> check.err ||
        fail "course check failed: $(cat check.err)"
    keep_min best_check $(($(now) - start))
    grep -q "^Hodnoceno studentů: $students," check.out ||
        fail "course check did not judge $students sheets: $(sed -n 2p check.out)"
    sync
    mkdir checked
    start=$(now)
    cp -r class/protocols class/submissions class/grades.csv class/report.html checked/
    keep_min best_check_floor $(($(now) - start))
    # The same tree again: nothing new to record.
    sync
    start=$(now)
    "$course" check class returned > again.out 2> again.err ||
        fail "course check again failed: $(cat again.err)"
    keep_min best_again $(($(now) - start))
    grep -q "^Nových odevzdání: 0," again.out ||
        fail "course check again recorded something: $(head -1 again.out)"

    # course make with every key word proposed; its floor is the same class.
    [ "${PROPOSED:-yes}" = no ] && continue
    rm -rf proposed
    sync
    start=$(now)
    "$course" make roster_without_keys.csv proposed --accept-proposals > proposed.out \
        2> proposed.err || fail "course make --accept-proposals failed: $(tail -1 proposed.err)"
    keep_min best_proposed $(($(now) - start))
done

# The number of distinct values in the fourth column (value) of course.csv.
distinct_values() {
    tail -n +2 "$1/course.csv" | cut -d, -f4 | sort -u | wc -l
}

report() {  # report LABEL COURSE_NS FLOOR_NS [LIMIT]
    awk -v label="$1" -v t="$2" -v f="$3" -v limit="${4:-$limit}" 'BEGIN {
        ratio = t / f
        printf "%-28s %8.3f s   cp -r %7.3f s   ratio %6.2f   %s\n", label, t / 1e9, f / 1e9,
               ratio, ratio <= limit ? "within " limit : "ABOVE " limit
    }'
}

echo "course benchmark: $students students, fastest of $repetitions runs"
report "course make" "$best_make" "$best_make_floor"
report "course check" "$best_check" "$best_check_floor" $check_limit
report "course check (nothing new)" "$best_again" "$best_check_floor" $again_limit
if [ "${PROPOSED:-yes}" != no ]; then
    report "course make (keys proposed)" "$best_proposed" "$best_make_floor"
    echo "key words given: $(distinct_values class) distinct values of $students;" \
         "proposed: $(distinct_values proposed) distinct values of $students"
fi
if [ -s make.memory ] && [ -s check.memory ]; then
    awk -v make="$(tail -n 1 make.memory)" -v check="$(tail -n 1 check.memory)" \
        -v limit="$memory_limit_kib" 'BEGIN {
        printf "most memory: course make %.1f MiB, course check %.1f MiB   %s\n",
               make / 1024, check / 1024,
               make <= limit && check <= limit ? "within 300 MiB" : "ABOVE 300 MiB"
    }'
fi
