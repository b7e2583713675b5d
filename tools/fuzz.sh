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
# Each target runs in FUZZ_WORKERS processes at once (default: one a processor
# core) on one corpus folder, each picking up what the others find; the inputs
# printed are theirs together.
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
  # Every reduced input is a new file and the old one stays when another
  # process found it, so the folder grows by thousands of files an hour, all
  # listed again at each reload: a long campaign starts from the folder cut
  # down to the inputs that still add coverage.
  if [ "$seconds" -ge 60 ] && [ "$(ls "$work" | wc -l)" -gt 0 ]; then
    rm -rf "$work.min" && mkdir "$work.min"
    if ASAN_OPTIONS=detect_leaks=0 build/fuzz/fuzz/fuzz_$name -merge=1 -max_len=4096 \
      "$work.min" "$work" > "build/fuzz/$name.merge.log" 2>&1; then
      rm -rf "$work" && mv "$work.min" "$work"
    else
      rm -rf "$work.min"
    fi
  fi
  workers=${FUZZ_WORKERS:-$(nproc)}
  pids=() logs=()
  for ((w = 1; w <= workers; w++)); do
    # A small quarantine: freed memory is reused sooner, so the many small
    # allocations of an input do not fault in fresh pages all the time (twice
    # the inputs a second); a use after free within an input is still caught.
    ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=16 build/fuzz/fuzz/fuzz_$name "$work" "$seeds" \
      -max_total_time="$seconds" -print_final_stats=1 -max_len=4096 -reload=10 \
      -artifact_prefix=build/fuzz/crashes/"$name"- > "build/fuzz/$name.$w.log" 2>&1 &
    pids+=($!) logs+=("build/fuzz/$name.$w.log")
  done
  rc=0
  for pid in "${pids[@]}"; do wait "$pid" || rc=1; done
  runs=$(cat "${logs[@]}" | grep -o 'stat::number_of_executed_units: *[0-9]*' |
    grep -o '[0-9]*$' | awk '{ n += $1 } END { print n }')
  if [ $rc = 0 ]; then
    printf 'fuzz %-14s ok      %12s inputs in %s s (%s at once)\n' "$name" "${runs:-?}" "$seconds" "$workers"
  else
    printf 'fuzz %-14s FAILED  (see build/fuzz/%s.*.log)\n' "$name" "$name"
    grep -h -m5 -E 'ERROR|SUMMARY|deadly|Test unit written' "${logs[@]}"
    fail=1
  fi
done
exit $fail
