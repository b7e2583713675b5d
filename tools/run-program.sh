#!/usr/bin/env bash
# Runs one of the programs under the project's Wine environment, building it on
# first use:  tools/run-program.sh Wingbar.exe|Peekpad.exe [arguments...]
# With a display ($DISPLAY set) the program runs there until it is closed. With
# none it runs on a private headless display: after a few seconds a screenshot
# is saved to build/<program>.png and the program is stopped.
set -euo pipefail
cd "$(dirname "$0")/.."
program=$1; shift
bash tools/setup.sh
if [ ! -x "build/win64/$program" ] || [ -n "$(find common engine settings platform forms bar viewer \
      -newer "build/win64/$program" -type f 2>/dev/null | head -1)" ]; then
  cmake --preset win64 >/dev/null
  cmake --build --preset win64 --target "${program%.exe}" >/dev/null
fi
source tools/wine-session.sh
exe=$(winepath_of "$PWD/build/win64/$program")
if [ -n "${DISPLAY:-}" ] && [ -z "${WINGBAR_HEADLESS:-}" ]; then
  wine_env
  [ -f "$WINEPREFIX/.wingbar-ready" ] || { wine_start; wine_stop; } # boot the prefix once
  exec "$WINE64" "$exe" "$@"
fi
wine_start
trap wine_stop EXIT
"$WINE64" "$exe" "$@" </dev/null >/dev/null 2>&1 &
sleep "${WINGBAR_SHOT_DELAY:-4}"
shot=build/${program%.exe}.png
import -display "$DISPLAY" -window root "$shot"
echo "No display: ran headless; screenshot saved to $PWD/$shot"
