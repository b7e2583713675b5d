#!/usr/bin/env bash
# Starts Peekpad under the project's Wine session with an optional file, takes a
# screenshot of the (private, headless) display to build/peekpad.png, and stops.
#
#   tools/run-peekpad.sh [file]
#
# Builds the win64 preset first when build/win64/Peekpad.exe is missing
# (PEEKPAD_BUILD_DIR names another build folder).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
build=${PEEKPAD_BUILD_DIR:-build/win64}
exe=$build/Peekpad.exe
if [ ! -f "$exe" ]; then
  cmake --preset win64 -B "$build" >/dev/null
  cmake --build "$build" --target Peekpad
fi
source tools/wine-session.sh
started=0
if [ ! -f "$WINE_DIR/env" ]; then wine_start; started=1; fi
source "$WINE_DIR/env"

args=()
if [ $# -ge 1 ]; then
  file=$(readlink -f "$1")
  args=("$(winepath_of "$file")")
fi
"$WINE64" "$exe" "${args[@]}" &
pid=$!
# The window appears within a second or two; give the text time to arrive.
sleep "${PEEKPAD_SHOT_DELAY:-3}"
shot=$root/build/peekpad.png
import -window root "$shot"
echo "screenshot saved to $shot"
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
if [ $started = 1 ]; then wine_stop; fi
