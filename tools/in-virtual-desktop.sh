#!/usr/bin/env bash
# Runs a Windows test program inside Wine's virtual desktop with its taskbar
# (the desktop named "shell"; its work area is 20 px short at the bottom):
#   tools/in-virtual-desktop.sh WIDTHxHEIGHT program.exe [test arguments...]
# e.g. tools/in-virtual-desktop.sh 800x600 build/win64/tests/bar_wine/wingbar_e2e_tests.exe \
#        --gtest_filter=WingbarRun.MaximiseRestoreAndExitWhileMaximised
# Wine keeps the virtual desktop's monitor (its size and work area) for every
# later program of the same session, so this runs in a session of its own and
# refuses to start while one is running. The desktop does not hand the
# program's exit code on: the run passes when the program's test report counts
# tests and no failure.
set -u
source "$(dirname "$0")/wine-session.sh"
if [ -f "$WINE_DIR/env" ] && kill -0 "$(cat "$WINE_DIR/xvfb.pid" 2>/dev/null)" 2>/dev/null; then
  echo "a Wine session of this tree is running: stop it first (wine_stop)" >&2
  exit 2
fi
wine_start
trap wine_stop EXIT
size=$1 program=$2
shift 2
dir=$(mktemp -d)
"$WINE64" explorer "/desktop=shell,$size" "$(winepath_of "$program")" "$@" \
  "--gtest_output=xml:$(winepath_of "$dir/report.xml")" </dev/null >"$dir/out" 2>&1
cat "$dir/out"
rc=1
grep -q '<testsuites tests="[1-9][0-9]*" failures="0" disabled="[0-9]*" errors="0"' \
  "$dir/report.xml" 2>/dev/null && rc=0
rm -rf "$dir"
exit $rc
