#!/usr/bin/env bash
# Runs one of the programs under the project's Wine environment, building it
# first when its sources changed (cmake decides):
#
#   tools/run-program.sh [--win64] [--keep] Wingbar.exe|Peekpad.exe [arguments...]
#
# --win64 runs the 64-bit build; the default is the 32-bit one, the one users
# download, where the machine runs 32-bit programs (else the 64-bit one). Arguments naming files or folders that exist here are passed as
# Windows paths.
#
# With a display ($DISPLAY set, WINGBAR_HEADLESS unset) the program runs there
# until it is closed. With none it runs in the Wine session of this tree, on its
# private headless display (a session already running is used, and left
# running): after a few seconds a screenshot is saved to build/<program>.png and
# the program is closed as a user closes it, so it saves its settings. With
# --keep it is left running there instead (README: "Using the programs by hand").
set -euo pipefail
cd "$(dirname "$0")/.."
arch=default keep=0
while [ $# -gt 0 ]; do
  case $1 in
    --win64) arch=win64 ;;
    --win32) arch=win32 ;;
    --keep) keep=1 ;;
    *) break ;;
  esac
  shift
done
program=${1:?usage: tools/run-program.sh [--win64] [--keep] Wingbar.exe|Peekpad.exe [arguments...]}
shift
bash tools/setup.sh
source tools/wine-session.sh
if [ $arch = default ]; then
  # The 32-bit build where this machine can run it; else the 64-bit one.
  arch=win32
  if [ ! -x "$WINE32" ] || ! wine_loader_runs "$WINE32"; then
    echo "run: this machine cannot run 32-bit Windows programs; running the 64-bit build" >&2
    arch=win64
  fi
fi
[ -f "build/$arch/build.ninja" ] || cmake --preset "$arch" >/dev/null
cmake --build --preset "$arch" --target "${program%.exe}" >/dev/null
exe=$PWD/build/$arch/$program
loader=$(wine_loader_of "$exe")
args=()
for a in "$@"; do
  if [ -e "$a" ]; then args+=("$(winepath_of "$(readlink -f "$a")")"); else args+=("$a"); fi
done

if [ -n "${DISPLAY:-}" ] && [ -z "${WINGBAR_HEADLESS:-}" ] && [ $keep = 0 ]; then
  wine_env
  # Boot the prefix once, on the private display.
  if [ ! -f "$WINEPREFIX/.wingbar-ready" ]; then (wine_start; wine_stop_if_started); fi
  exec "$loader" "$(winepath_of "$exe")" "${args[@]}"
fi

wine_start
"$loader" "$(winepath_of "$exe")" "${args[@]}" </dev/null >/dev/null 2>&1 &
if [ $keep = 1 ]; then
  echo "$program runs in the Wine session on display $DISPLAY; it stays there until closed."
  echo "  screenshot:  import -display $DISPLAY -window root shot.png"
  echo "  drop a file: tools/xdnd-drop --display $DISPLAY FILE..."
  echo "  stop all:    bash -c 'source tools/wine-session.sh && wine_stop'"
  exit 0
fi
pid=$!
sleep "${WINGBAR_SHOT_DELAY:-4}"
shot=build/${program%.exe}.png
import -display "$DISPLAY" -window root "$shot"
echo "No display: ran headless; screenshot saved to $PWD/$shot"
if [ "$WINE_STARTED_HERE" = 0 ]; then
  echo "$program is left running in the Wine session that was already running (display $DISPLAY)."
  exit 0
fi
# Closed as by the user (its windows asked to close), so it writes its settings;
# asked again while it has not ended (a program still starting may miss it).
for _ in 1 2 3 4 5; do
  "$WINE64" taskkill /im "$program" >/dev/null 2>&1 || true
  for _ in $(seq 20); do kill -0 "$pid" 2>/dev/null || break 2; sleep 0.1; done
done
if kill -0 "$pid" 2>/dev/null; then echo "$program did not end when asked to close" >&2; fi
wine_stop_if_started
