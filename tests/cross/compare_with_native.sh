#!/usr/bin/env bash
# The programs of a cross build, run under their emulator, against the
# native build of the same sources:
#  1. every file of a few hundred key words, with "/" and "\" prefixes, is
#     byte for byte the file of the native generator;
#  2. the checker's protocols of the fixture sheets and of generated sheets
#     are the native checker's;
#  3. each failure case ends both with its message and exit code. Where the
#     other system cannot give the Linux result, the case names the
#     difference and expects the other system's result; no case is left out.
#
#   compare_with_native.sh SYSTEM CROSS_BIN NATIVE_BIN TEMPLATE_DIR FIXTURE_DIR EMULATOR...
#
# SYSTEM is windows or linux, the system of the cross build.
set -uo pipefail
system=$1 cross_bin=$2 native_bin=$3 template_dir=$4 fixture_dir=$5
shift 5
emulator=("$@")
exe=""
[ "$system" = windows ] && exe=.exe

for program in "$native_bin/generator" "$native_bin/checker"; do
  [ -x "$program" ] || { echo "FAIL: native program $program is missing (build preset default first)"; exit 1; }
done
for program in "$cross_bin/generator$exe" "$cross_bin/checker$exe"; do
  [ -f "$program" ] || { echo "FAIL: cross program $program is missing"; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# The cross run's standard error is kept apart: under wine it holds wine's
# own errors and the emulator's line on a status other than 0
# (tests/cross/under_wine.sh), which a failure of the generator's runs
# shows, so that a program that wine did not start is told from one that
# failed itself.
native() { "$native_bin/$1" "${@:2}"; }
cross() { "${emulator[@]}" "$cross_bin/$1$exe" "${@:2}" 2>"$work/cross.err"; }

fresh() {
  rm -rf "$1" && mkdir -p "$1" && cp "$template_dir"/zerizo_[123].txt "$1"/
}

# 1. Key words: the worked examples, letters beyond ASCII, blanks typed at
# the question, and a few hundred made ones.
key_words=("" ABC abc AUU A "Dvořák" "DVOŘÁK" "é" "Zkouška" "žluťoučký" "ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ")
for i in $(seq 1 290); do key_words+=("K$((i * 7919 % 100000))x$i"); done
typed=("Dvořák" "a b c" "abc")

# Native: "/" prefixes. Cross: "\" prefixes on Windows, where they name
# folders; on Linux a "\" is part of a name, so the same "/" prefixes.
if [ "$system" = windows ]; then sep='\'; else sep=/; fi
fresh "$work/n" && fresh "$work/c"
mkdir -p "$work"/n/{p3,p4} "$work"/c/{p3,p4}
compared=0
run_both() {  # key word, then the text typed at the question (empty: none)
  local word=$1 input=$2 n_out c_out n_rc c_rc
  n_out=$(cd "$work/n" && printf '%s' "$input" | native generator "$word" "" p3/ p4/; echo "rc=$?")
  c_out=$(cd "$work/c" && printf '%s' "$input" | cross generator "$word" "" "p3$sep" "p4$sep"; echo "rc=$?")
  [ "$n_out" = "$c_out" ] ||
    fail "generator \"$word\": output and exit code differ: native [$n_out] cross [$c_out], its standard error [$(cat "$work/cross.err")]"
  for f in zerizo_s.txt zerizo_u.dat p4/zerizo_st.txt p4/zerizo_uc.dat; do
    cmp -s "$work/n/$f" "$work/c/$f" || fail "generator \"$word\": $f differs"
  done
  compared=$((compared + 1))
  # Every tenth sheet is judged as it is, with blank answer fields.
  if [ $((compared % 10)) -eq 1 ]; then
    (cd "$work/n" && native checker 1 2 3 p4/) >/dev/null
    (cd "$work/c" && cross checker 1 2 3 "p4$sep") >/dev/null
    cmp -s "$work/n/p4/zerizo_p.txt" "$work/c/p4/zerizo_p.txt" || fail "checker on the sheet of \"$word\": protocols differ"
  fi
}
for word in "${key_words[@]}"; do run_both "$word" ""; done
for word in "${typed[@]}"; do run_both XXX "$word"$'\r\n'; run_both xxx "$word"$'\n'; done
for f in zerizo_z.txt zerizo_v.dat; do
  cmp -s "$work/n/p3/$f" "$work/c/p3/$f" || fail "growing file $f differs after $compared runs"
done
echo "generator: $compared runs compared byte for byte, with the growing files"

# 2. The checker's fixture sheets.
for prefix in "" "out/" "out$sep"; do
  for side in n c; do
    rm -rf "$work/f$side" && mkdir -p "$work/f$side/out"
    cp "$fixture_dir/zerizo_s.txt" "$fixture_dir/zerizo_u.dat" "$work/f$side/"
  done
  (cd "$work/fn" && native checker a b c "${prefix//"$sep"/\/}")
  (cd "$work/fc" && cross checker a b c "$prefix")
  n_protocol="$work/fn/${prefix//"$sep"/\/}zerizo_p.txt"
  c_protocol="$work/fc/${prefix//"$sep"/\/}zerizo_p.txt"
  cmp -s "$n_protocol" "$fixture_dir/zerizo_p.txt" || fail "native checker, prefix \"$prefix\": not the fixture protocol"
  cmp -s "$c_protocol" "$fixture_dir/zerizo_p.txt" || fail "cross checker, prefix \"$prefix\": not the fixture protocol"
done
echo "checker: the fixture sheets with three prefixes"

# 3. Failure cases: name, set-up, program and parameters, then the message
# and exit code expected natively and, for a named difference, on the
# other system.
setup_empty() { :; }
setup_templates() { cp "$template_dir"/zerizo_[123].txt .; }
setup_folder_template() { mkdir zerizo_1.txt; }
setup_folder_sheet() { setup_templates; mkdir zerizo_s.txt; }
setup_folder_growing() { setup_templates; mkdir zerizo_z.txt; }
setup_full_disk() { setup_templates; ln -s /dev/full zerizo_s.txt; }
setup_fixtures() { cp "$fixture_dir/zerizo_s.txt" "$fixture_dir/zerizo_u.dat" .; }
setup_no_answer() { cp "$fixture_dir/zerizo_u.dat" .; }
setup_folder_reference() { mkdir zerizo_u.dat; cp "$fixture_dir/zerizo_s.txt" .; }

# The message as run_case shows it: its CR as <CR>, then the line end.
m() { printf 'Runtime error %03d at %s.<CR>\n' "$1" "$2"; }
long_key_word=ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ
cases=(
  # name                      set-up            program   parameters (| ends them)       native           rc
  "missing_template           empty             generator ABC |"                         "$(m 2 0001:0100)" 2
  "missing_folder_slash       templates         generator ABC gone/ |"                   "$(m 3 0001:0100)" 3
  "missing_folder_3           templates         generator ABC ./ gone/ |"                "$(m 3 0001:0110)" 3
  "folder_as_sheet            folder_sheet      generator ABC |"                         "$(m 5 0001:0110)" 5
  "folder_as_growing_file     folder_growing    generator ABC |"                         "$(m 5 0001:0110)" 5
  "full_disk                  full_disk         generator ABC |"                         "$(m 101 0001:0114)" 101
  "key_word_out_of_range      templates         generator $long_key_word |"              "$(m 201 0001:0010)" 201
  "checker_missing_reference  empty             checker |"                               "$(m 2 0002:0100)" 2
  "checker_missing_answer     no_answer         checker |"                               "$(m 2 0002:0104)" 2
  "checker_missing_folder     fixtures          checker a b c gone/ |"                   "$(m 3 0002:0108)" 3
  # The cases with a named difference on Windows, native side:
  "missing_folder_backslash   templates         generator ABC gone\\ |"                  "$(m 2 0001:0100)" 2
  "folder_as_template         folder_template   generator ABC |"                         "$(m 5 0001:0104)" 5
  "checker_folder_backslash   fixtures          checker a b c gone\\ |"                  "" 0
  "checker_folder_reference   folder_reference  checker |"                               "$(m 5 0002:0110)" 5
)
# Windows: a "\" names a folder, and no folder opens in a file's place, so
# the failure is met at the open, not at the first read.
declare -A windows_message windows_rc
windows_message[missing_folder_backslash]="$(m 3 0001:0100)"; windows_rc[missing_folder_backslash]=3
windows_message[folder_as_template]="$(m 5 0001:0100)"; windows_rc[folder_as_template]=5
windows_message[checker_folder_backslash]="$(m 3 0002:0108)"; windows_rc[checker_folder_backslash]=3
windows_message[checker_folder_reference]="$(m 5 0002:0100)"; windows_rc[checker_folder_reference]=5

run_case() {  # side, name, set-up, program, parameters...
  local side=$1 name=$2 setup=$3 program=$4
  shift 4
  local dir="$work/case-$side-$name"
  rm -rf "$dir" && mkdir -p "$dir"
  (cd "$dir" && "setup_$setup" && "$side" "$program" "$@" </dev/null >"$dir.out"; echo "rc=$?" >>"$dir.out")
  sed 's/\r$/<CR>/' "$dir.out"
}
count=0
for ((i = 0; i < ${#cases[@]}; i += 3)); do
  read -r -a fields <<<"${cases[i]}"
  name=${fields[0]} setup=${fields[1]} program=${fields[2]}
  parameters=()
  for p in "${fields[@]:3}"; do [ "$p" = "|" ] && break; parameters+=("$p"); done
  expected_native="${cases[i + 1]}"$'\n'"rc=${cases[i + 2]}"
  expected_native=${expected_native#$'\n'}
  expected_cross=$expected_native
  if [ "$system" = windows ] && [ -n "${windows_rc[$name]:-}" ]; then
    expected_cross="${windows_message[$name]}"$'\n'"rc=${windows_rc[$name]}"
    echo "case $name: Windows difference expected: [${expected_cross//$'\n'/ }] instead of [${expected_native//$'\n'/ }]"
  fi
  got=$(run_case native "$name" "$setup" "$program" "${parameters[@]}")
  [ "$got" = "$expected_native" ] || fail "case $name, native: [$got], expected [$expected_native]"
  got=$(run_case cross "$name" "$setup" "$program" "${parameters[@]}")
  [ "$got" = "$expected_cross" ] || fail "case $name, $system: [$got], expected [$expected_cross]"
  count=$((count + 1))
done
echo "failure cases: $count on both builds"

# A user break at the question ends the run with 255 and no message.
break_case() {  # side
  local dir="$work/break-$1" out rc
  rm -rf "$dir" && mkdir -p "$dir" && mkfifo "$dir/in"
  (cd "$dir" && setup_templates && "$1" generator XXX <"$dir/in" >"$dir/out") &
  local runner=$!
  exec 9>"$dir/in"
  # The break comes once the question is out: then the handler is in place.
  # However long a busy machine or an emulator takes to get there, the
  # question is waited for, unless the run ended without it.
  until grep -q 'Zadej heslo' "$dir/out" 2>/dev/null || ! kill -0 "$runner" 2>/dev/null; do
    sleep 0.1
  done
  sleep 0.5
  # The program, or its emulator, is the runner's child.
  pkill -INT -P "$runner" 2>/dev/null
  wait "$runner"
  rc=$?
  exec 9>&-
  out=$(tr -d '\033' <"$dir/out" | sed 's/\[2J\[H//g')
  echo "rc=$rc out=[$out]"
}
expected_break="rc=255 out=[Zadej heslo: ]"
got=$(break_case native)
[ "$got" = "$expected_break" ] || fail "user break, native: [$got], expected [$expected_break]"
got=$(break_case cross)
[ "$got" = "$expected_break" ] || fail "user break, $system: [$got], expected [$expected_break]"
echo "user break: both"

if [ "$failures" -ne 0 ]; then
  echo "$failures failures"
  exit 1
fi
echo "all the same"
