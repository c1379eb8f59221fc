#!/bin/bash
# Usage: wasm_sweep_benchmark.sh [NATIVE_TESTS [WASM_TESTS_JS [REPETITIONS]]]
#
# The every-assignment sweep (all six files of all 32,768 key-word values,
# the digest test AssignmentSweep.EveryKeyWordValueGivesTheCommittedFiles)
# of the WebAssembly build under node against the same sweep of the native
# build, run side by side, one after the other, REPETITIONS times (3 by
# default). Prints the fastest run of each, whole processes (node's start
# and the compile of the module included), and the ratio. A failing sweep
# fails the script: the times count only where the digest holds.
#
# By default the generator tests of the preset default (build) and of the
# preset web (build-web):
#     cmake --build --preset default --target generator_tests
#     cmake --build --preset web --target generator_tests
#     bench/wasm_sweep_benchmark.sh
# Run by hand, never by ctest: the times depend on the machine and its load.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
native=${1:-$root/build/tests/bin/generator_tests}
wasm=${2:-$root/build-web/tests/bin/generator_tests.js}
repetitions=${3:-3}
filter=--gtest_filter=AssignmentSweep.EveryKeyWordValueGivesTheCommittedFiles

for program in "$native" "$wasm"; do
  [ -f "$program" ] || { echo "no $program: build the generator tests first (see $0)"; exit 1; }
done
node=(node)
# The JS of emscripten 3.1 reads its module through node's fs only where
# node has no fetch.
if node --no-experimental-fetch -e 0 >/dev/null 2>&1; then
  node+=(--no-experimental-fetch)
fi

# One run: the wall time of the process in microseconds on standard output.
run_once() {
  local start end
  start=$(date +%s%N)
  if ! "$@" "$filter" >/dev/null 2>&1; then
    echo "the sweep failed: $*" >&2
    "$@" "$filter" | tail -20 >&2
    exit 1
  fi
  end=$(date +%s%N)
  echo $(( (end - start) / 1000 ))
}

best_native=
best_wasm=
for ((i = 1; i <= repetitions; ++i)); do
  t=$(run_once "$native")
  if [ -z "$best_native" ] || [ "$t" -lt "$best_native" ]; then best_native=$t; fi
  t=$(run_once "${node[@]}" "$wasm")
  if [ -z "$best_wasm" ] || [ "$t" -lt "$best_wasm" ]; then best_wasm=$t; fi
done

echo "every-assignment sweep, fastest of $repetitions runs each:"
awk -v n="$best_native" -v w="$best_wasm" 'BEGIN {
  printf "  native  %8.3f s  %s\n", n / 1e6, ARGV[1]
  printf "  wasm    %8.3f s  under node %s\n", w / 1e6, ARGV[2]
  printf "  ratio   %8.2f (wasm / native)\n", w / n
}' "$native" "$wasm"
