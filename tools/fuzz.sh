#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, address and undefined-behaviour
# sanitizers) and runs each for SECONDS (default 3), starting from the seed
# corpus in fuzz/corpus/<target>. New inputs go to build/fuzz/corpus/<target>,
# so later runs go on from there. Prints the inputs run per target; exits
# non-zero when a target finds a fault (its input is kept in build/fuzz/crashes).
#
#   tools/fuzz.sh              # the short run of the test command (3 s each)
#   tools/fuzz.sh 3600         # a long campaign: an hour per target
#   tools/fuzz.sh 600 ini_file # one target
set -uo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-3}
only=${2:-}
{ cmake --preset fuzz >/dev/null && cmake --build --preset fuzz; } > build/fuzz.log 2>&1 \
  || { echo "build fuzz: FAILED (see build/fuzz.log)"; tail -30 build/fuzz.log; exit 1; }
mkdir -p build/fuzz/crashes
fail=0
for seeds in fuzz/corpus/*/; do
  name=$(basename "$seeds")
  [ -n "$only" ] && [ "$name" != "$only" ] && continue
  work=build/fuzz/corpus/$name
  mkdir -p "$work"
  log=build/fuzz/$name.log
  # A small quarantine: freed memory is reused sooner, so the many small
  # allocations of an input do not fault in fresh pages all the time (twice the
  # inputs a second); a use after free within an input is still caught.
  ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=16 build/fuzz/fuzz/fuzz_$name "$work" "$seeds" \
    -max_total_time="$seconds" -print_final_stats=1 -max_len=4096 \
    -artifact_prefix=build/fuzz/crashes/"$name"- > "$log" 2>&1
  rc=$?
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$')
  if [ $rc = 0 ]; then
    printf 'fuzz %-14s ok      %12s inputs in %s s\n' "$name" "${runs:-?}" "$seconds"
  else
    printf 'fuzz %-14s FAILED  (see %s)\n' "$name" "$log"
    grep -m5 -E 'ERROR|SUMMARY|deadly|Test unit written' "$log"
    fail=1
  fi
done
exit $fail
