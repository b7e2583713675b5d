#!/usr/bin/env bash
# Runs a Windows test program inside Wine's virtual desktop with its taskbar
# (the desktop named "shell"; its work area is 20 px short at the bottom):
#   tools/in-virtual-desktop.sh WIDTHxHEIGHT program.exe [test arguments...]
# The desktop does not hand the program's exit code on, so the run passes when
# the program's test report counts tests and no failure.
set -u
source "$(dirname "$0")/wine-session.sh"
own=0
if [ -f "$WINE_DIR/env" ]; then
  source "$WINE_DIR/env"
else
  wine_start; own=1
fi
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
[ $own = 1 ] && wine_stop
exit $rc
