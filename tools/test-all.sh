#!/usr/bin/env bash
# Builds the three targets and runs every test: native unit tests, then the
# Windows tests of both builds under the private Wine environment, each program
# under the loader of its kind (x86-64 or x86). Exits non-zero on any failure.
set -uo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh || exit 1
start=$(date +%s)
fail=0

build() { # preset
  { cmake --preset "$1" >/dev/null && cmake --build --preset "$1"; } > "build/$1.log" 2>&1 \
    || { echo "build $1: FAILED (see build/$1.log)"; tail -30 "build/$1.log"; return 1; }
  echo "build $1: ok"
}
mkdir -p build
build native || fail=1
build native-sanitize || fail=1   # the same tests with address and undefined-behaviour checks
build win64  || fail=1
build win32  || fail=1

if [ -d build/native ]; then
  echo "== native tests"
  ctest --preset native > build/native-tests.log 2>&1; rc=$?
  tail -n 25 build/native-tests.log
  [ $rc = 0 ] || fail=1
fi

if [ -d build/native-sanitize ]; then
  echo "== native tests with the sanitizers"
  ctest --preset native-sanitize > build/native-sanitize-tests.log 2>&1; rc=$?
  tail -n 4 build/native-sanitize-tests.log
  [ $rc = 0 ] || fail=1
fi

echo "== layout: every source file as .clang-format has it"
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror 2>&1 | head -20
[ "${PIPESTATUS[1]}" = 0 ] || { echo "layout: run clang-format -i on the files above"; fail=1; }

echo "== fuzz targets, a few seconds each (tools/fuzz.sh SECONDS for a long campaign)"
bash tools/fuzz.sh 3 || fail=1

# Both suites in one session: its 64-bit prefix runs x86 and x86-64 programs.
# A test program that no installed loader can start fails (tools/wine-exec).
source tools/wine-session.sh
wine_start
for arch in win64 win32; do
  [ -d build/$arch ] || continue
  echo "== Windows tests under Wine ($arch)"
  loader=$WINE64; [ $arch = win32 ] && loader=$WINE32
  if [ -x "$loader" ] && ! wine_loader_runs "$loader"; then
    echo "NOT RUN: this machine's kernel does not execute 32-bit (i386) programs, so" \
         "$loader cannot start; the $arch suite runs only where it does. Its tests" \
         "without Wine:"
    ctest --preset $arch -L without_wine > build/$arch-tests.log 2>&1; rc=$?
    tail -n 4 build/$arch-tests.log
    [ $rc = 0 ] || fail=1
    continue
  fi
  suite_start=$(date +%s)
  ctest --preset $arch --output-on-failure > build/$arch-tests.log 2>&1; rc=$?
  tail -n 25 build/$arch-tests.log
  echo "$arch suite took $(( $(date +%s) - suite_start )) s"
  [ $rc = 0 ] || fail=1
done
wine_stop_if_started

echo "test command took $(( $(date +%s) - start )) s"
exit $fail
