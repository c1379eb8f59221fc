#!/usr/bin/env bash
# Runs every fuzz target for a bounded time, from its committed seeds, and
# fails on the first finding (a broken property, a sanitizer report, a
# crash, a hang or an exit of the target).
#
#     tests/fuzz/run_fuzzers.sh BUILD_DIR [SECONDS_PER_TARGET] [PARALLEL]
#
# BUILD_DIR is a build configured with clang and -DZERIZO_FUZZ=ON. New
# inputs go to BUILD_DIR/fuzz-work/<target>, findings to
# BUILD_DIR/fuzz-findings/. PARALLEL targets run at once, all of them when
# it is not given: each target is one process of one thread, and all of
# them together end after SECONDS_PER_TARGET, where two at a time take six
# times as long. A summary line per target gives the executions.
set -euo pipefail

build=$(cd "$1" && pwd)
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)

# target, longest input, dictionary
targets=(
  "line_reader 16384 reading"
  "number_reader 256 number"
  "line_value 512 number"
  "check_run 12288 reading"
  "template_copy 12288 reading"
  "roster_reader 16384 csv"
  "csv_round_trip 8192 csv"
  "safe_name 4096 csv"
  "returned_sheet 12288 reading"
  "submission_record 8192 reading"
  "grading_worksheet 8192 reading"
  "zip_reader 16384 zip"
)

parallel=${3:-${#targets[@]}}
mkdir -p "$build/fuzz-work" "$build/fuzz-findings"

run_one() {
  local name=$1 max_len=$2 dict=$3
  local work="$build/fuzz-work/$name"
  local log="$build/fuzz-work/$name.log"
  mkdir -p "$work"
  if "$build/fuzz/fuzz_$name" "$work" "$here/corpus/$name" \
      -dict="$here/dict/$dict.dict" -max_len="$max_len" -max_total_time="$seconds" \
      -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$build/fuzz-findings/$name-" >"$log" 2>&1; then
    local runs
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz_$name: ${runs:-?} executions in ${seconds} s, no finding"
  else
    echo "fuzz_$name: FINDING (see $log and $build/fuzz-findings/)"
    tail -n 40 "$log"
    return 1
  fi
}

pids=()
status=0
for entry in "${targets[@]}"; do
  # shellcheck disable=SC2086
  run_one $entry &
  pids+=($!)
  if [ "${#pids[@]}" -ge "$parallel" ]; then
    wait "${pids[0]}" || status=1
    pids=("${pids[@]:1}")
  fi
done
for pid in "${pids[@]}"; do
  wait "$pid" || status=1
done
exit "$status"
