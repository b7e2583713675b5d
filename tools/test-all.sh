#!/usr/bin/env bash
# Builds every target and runs every test: the native unit tests, the same with
# the sanitizers, the layout check, a short run of each fuzz target, and the
# Windows tests of both builds under Wine, each test program under the loader
# of its kind (x86-64 or x86). Ends with one table: each step, passed / FAILED /
# NOT RUN (and why), and its time. Exits non-zero on any failure; a suite that
# this machine cannot run (no 32-bit programs) is NOT RUN and does not fail it.
#
# The five builds run at once, then the Windows suites run at once, each in a
# Wine session of its own (its own prefix and display), beside the native
# checks. WINGBAR_TEST_SERIAL=1 (the default below 4 processor cores) runs the
# Windows suites one after the other instead. Logs: build/*.log.
set -uo pipefail
cd "$(dirname "$0")/.."
start=$EPOCHREALTIME
mkdir -p build
rm -f build/test-all.results

# The compiler cache (ccache, in the machine's cache folder) serves any clone:
# paths inside the tree are hashed relative to it.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}

seconds_since() { awk -v a="$1" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.0f", b - a }'; }
# One row of the table: step, result (passed, FAILED, NOT RUN), seconds, note.
# Rows are appended to a file, so that steps run in the background add theirs.
# Each row is also said as it comes, so that a long run shows its progress.
row() {
  printf '%s\t%s\t%s\t%s\n' "$1" "$2" "$3" "${4:-}" >> build/test-all.results
  echo "$1: $2 ($3 s)${4:+, $4}"
}
# Runs a step: its name, its log, its command; a row for it, by its exit status.
step() {
  local name=$1 log=$2 t0=$EPOCHREALTIME rc
  shift 2
  "$@" > "$log" 2>&1
  rc=$?
  if [ $rc = 0 ]; then row "$name" passed "$(seconds_since "$t0")" "$(note_of "$log")"
  else row "$name" FAILED "$(seconds_since "$t0")" "see $log$(failed_of "$log")"; fi
  return $rc
}
# How many of CTest's tests failed, when the log has its count.
failed_of() {
  grep -ho '[0-9]* tests failed out of [0-9]*' "$1" 2>/dev/null | tail -n 1 |
    sed 's/\([0-9]*\) tests failed out of \([0-9]*\)/: \1 of \2 tests failed/'
}
# What a log says in one line: CTest's count, or nothing.
note_of() {
  grep -ho '[0-9]*% tests passed, [0-9]* tests failed out of [0-9]*' "$1" 2>/dev/null |
    tail -n 1 | sed 's/.* \([0-9]*\) tests failed out of \([0-9]*\)/\2 tests/'
}

t0=$EPOCHREALTIME
if bash tools/setup.sh > build/setup.log 2>&1; then
  row set-up passed "$(seconds_since "$t0")"
else
  cat build/setup.log
  row set-up FAILED "$(seconds_since "$t0")" "see build/setup.log"
  printf '%s\n' "test command: set-up failed; nothing was built or run"
  exit 1
fi

source tools/wine-session.sh
cores=$(nproc)
serial=${WINGBAR_TEST_SERIAL:-$([ "$cores" -lt 4 ] && echo 1 || echo 0)}

# --- the builds, all at once: each preset's build is one Ninja run of its own.
build() { cmake --preset "$1" > /dev/null && cmake --build --preset "$1"; }
pids=()
for preset in native native-sanitize fuzz win64 win32; do
  step "build $preset" "build/$preset.log" build "$preset" &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid"; done
built() { grep -q "^build $1	passed" build/test-all.results; }

# --- the native checks, one after the other, beside the Windows suites.
layout() {
  local files
  # The file list is checked on its own: a list that cannot be made fails the
  # check rather than leaving nothing to check.
  files=$(git ls-files '*.cpp' '*.h') || { echo "layout: git ls-files failed"; return 1; }
  [ -n "$files" ] || { echo "layout: no source files listed"; return 1; }
  echo "$files" | xargs -d '\n' clang-format --dry-run --Werror ||
    { echo "layout: run clang-format -i on the files above"; return 1; }
  echo "layout: $(echo "$files" | wc -l) files as .clang-format has them"
}
native_checks() {
  if built native; then step native build/native-tests.log ctest --preset native
  else row native "NOT RUN" 0 "its build failed"; fi
  if built native-sanitize; then
    step sanitized build/native-sanitize-tests.log ctest --preset native-sanitize
  else row sanitized "NOT RUN" 0 "its build failed"; fi
  step layout build/layout.log layout
  # Half the cores while the Windows suites run beside it.
  if built fuzz; then
    FUZZ_WORKERS=${FUZZ_WORKERS:-$(( cores > 3 ? cores / 2 : 1 ))} \
      step "fuzz (3 s a target)" build/fuzz-run.log bash tools/fuzz.sh 3
  else row "fuzz (3 s a target)" "NOT RUN" 0 "its build failed"; fi
}

# --- one Windows suite: the session it runs in, then its tests.
windows_suite() { # arch session-folder
  local arch=$1 loader=$WINE64 t0
  [ "$arch" = win32 ] && loader=$WINE32
  if ! built "$arch"; then row "$arch under Wine" "NOT RUN" 0 "its build failed"; return; fi
  if [ "$arch" = win32 ] && { [ ! -x "$loader" ] || ! wine_loader_runs "$loader"; }; then
    # The machine cannot run it at all: said so, and the tests that need no Wine run.
    row "$arch under Wine" "NOT RUN" 0 "this machine's kernel does not execute 32-bit (i386) programs"
    step "$arch without Wine" "build/$arch-tests.log" ctest --preset "$arch" -L without_wine
    return
  fi
  export WINGBAR_WINE_DIR=$2 # for tools/wine-exec, which the tests run under
  WINE_DIR=$2
  t0=$EPOCHREALTIME
  wine_start > "build/$arch-session.log" 2>&1
  row "$arch Wine session" passed "$(seconds_since "$t0")" "prefix and display up"
  step "$arch under Wine" "build/$arch-tests.log" ctest --preset "$arch" --output-on-failure
  wine_stop_if_started
}

if [ "$serial" = 1 ]; then
  native_checks
  # One suite after the other, each in a session of its own, as when they run
  # side by side: after the 64-bit suite, the desktop process of a shared
  # session was seen to outlive the 32-bit programs, and the resolution test,
  # which waits for it to end, failed.
  windows_suite win64 "$PWD/build/wine-session"
  windows_suite win32 "$PWD/build/wine-session-win32"
else
  native_checks &
  n=$!
  # The second session starts once the first has its display, so that the two
  # do not take the same display number.
  windows_suite win64 "$PWD/build/wine-session" &
  w64=$!
  for _ in $(seq 100); do [ -f build/wine-session/xvfb.pid ] && break; sleep 0.1; done
  windows_suite win32 "$PWD/build/wine-session-win32" &
  w32=$!
  wait $n $w64 $w32
fi

# --- what failed, then the table.
while IFS=$'\t' read -r name result secs note; do
  [ "$result" = FAILED ] || continue
  log=${note#see } log=${log%%:*}
  echo "---- $name FAILED: the end of $log"
  tail -n 30 "$log"
done < build/test-all.results

fail=0
grep -q $'\tFAILED\t' build/test-all.results && fail=1
# A NOT RUN for any reason but the machine's is a failure too.
awk -F'\t' '$2 == "NOT RUN" && $4 !~ /^this machine/ { bad = 1 } END { exit !bad }' \
  build/test-all.results && fail=1
total=$(seconds_since "$start")
echo
echo "== test command summary"
{
  printf '%s\t%s\t%s\t%s\n' step result time note
  awk -F'\t' 'BEGIN { n = split("set-up,build native,build native-sanitize,build fuzz," \
      "build win64,build win32,native,sanitized,layout,fuzz (3 s a target),win64 Wine session," \
      "win64 under Wine,win32 Wine session,win32 under Wine,win32 without Wine", order, ",");
      for (i = 1; i <= n; i++) rank[order[i]] = i }
    { printf "%03d\t%s\n", ($1 in rank ? rank[$1] : 99), $0 }' build/test-all.results |
    sort -s -n -k1,1 | cut -f2-
  printf '%s\t%s\t%s\t%s\n' total "$([ $fail = 0 ] && echo passed || echo FAILED)" "$total" \
    "$(grep -c $'\tNOT RUN\t' build/test-all.results) not run"
} | awk -F'\t' '{ t = (NR == 1 ? $3 : $3 " s"); if ($2 == "NOT RUN") t = "-";
                  printf "%-22s %-8s %7s  %s\n", $1, $2, t, $4 }'
exit $fail
