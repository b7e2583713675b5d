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
# running). There the script waits until the program is up: Wingbar's bar
# shown with windows A and B bound (the time marks it writes, and the windows
# on the display), Peekpad's window shown with its text drawn (the window on
# the display, and the screen no longer changing). WINGBAR_READY_LIMIT seconds
# (default 90) is the last guard; past it, or when the program crashed or
# ended, the script says what was missing and fails. Then a screenshot is saved
# to build/<program>.png and the program is closed as a user closes it, so it
# saves its settings. With --keep it is left running there instead (README:
# "Using the programs by hand"). Each phase's time is printed.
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
name=${program%.exe}

phase_start=$EPOCHREALTIME phases=()
phase_done() { # name: the time since the last phase ended
  phases+=("$1 $(awk -v a="$phase_start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f s", b - a }')")
  phase_start=$EPOCHREALTIME
}
print_phases() { local IFS=,; echo "run: times:${phases[*]/#/ }"; }

bash tools/setup.sh
phase_done set-up
# The compiler cache (ccache) serves any clone: paths in the tree are hashed relative to it.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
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
cmake --build --preset "$arch" --target "$name" >/dev/null
phase_done build
exe=$PWD/build/$arch/$program
loader=$(wine_loader_of "$exe")
args=()
for a in "$@"; do
  if [ -e "$a" ]; then args+=("$(winepath_of "$(readlink -f "$a")")"); else args+=("$a"); fi
done

if [ -n "${DISPLAY:-}" ] && [ -z "${WINGBAR_HEADLESS:-}" ] && [ $keep = 0 ]; then
  wine_env
  # Boot the prefix once, on the private display.
  wine_prefix_current || (wine_start; wine_stop_if_started)
  print_phases
  exec "$loader" "$(winepath_of "$exe")" "${args[@]}"
fi

wine_start
phase_done "Wine session"

# The top-level windows shown on the display: "id program width height caption".
shown_windows() {
  local id
  xwininfo -display "$DISPLAY" -root -children 2>/dev/null |
    sed -n 's/^ *\(0x[0-9a-f]*\) "\(.*\)": ("\([^"]*\)" "[^"]*") *\([0-9]*\)x\([0-9]*\)+.*/\1 \3 \4 \5 \2/p' |
    while read -r id rest; do
      case $(xwininfo -display "$DISPLAY" -id "$id" 2>/dev/null) in
        *'Map State: IsViewable'*) echo "$id $rest" ;;
      esac
    done
}
screen_sum() { import -display "$DISPLAY" -window root rgb:- 2>/dev/null | md5sum; }

marks=$PWD/build/$name-marks.txt
rm -f "$marks"
if [ "$program" = Wingbar.exe ]; then export WINGBAR_TIME_MARKS=$(winepath_of "$marks"); fi
# Its output (and Wine's report, should it crash) goes to a log.
log=$PWD/build/$name.log
"$loader" "$(winepath_of "$exe")" "${args[@]}" </dev/null >"$log" 2>&1 &
pid=$!

# What is still missing before the program is up; nothing once it is.
missing() {
  local windows others
  windows=$(shown_windows)
  if echo "$windows" | awk '$2 == "winedbg.exe" { f = 1 } END { exit !f }'; then
    echo "crashed: Wine's crash dialog is on the display"
    return
  fi
  if [ "$program" = Wingbar.exe ]; then
    if ! grep -q '^shown ' "$marks" 2>/dev/null; then
      echo "the bar has not finished starting (its last step: $(tail -n 1 "$marks" 2>/dev/null | cut -d' ' -f1))"
      return
    fi
    echo "$windows" | awk '$2 == "wingbar.exe" && $3 > 1 { f = 1 } END { exit !f }' || { echo "the bar is not shown"; return; }
    # Windows A and B: two windows of other programs (not the bar's, not the
    # tray of Wine's desktop process, whose file windows count).
    others=$(echo "$windows" | awk '$2 != "wingbar.exe" && $2 != "conhost.exe" && $3 > 1 && $4 > 1 &&
                                    $0 !~ / Wine System Tray$/' | wc -l)
    [ "$others" -ge 2 ] || { echo "windows A and B are not both shown ($others of 2)"; return; }
  else
    echo "$windows" | awk '$2 == "peekpad.exe" && $3 > 1 && $5 == "Peekpad" { f = 1 } END { exit !f }' ||
      { echo "its window is not shown"; return; }
  fi
}
limit=${WINGBAR_READY_LIMIT:-90}
deadline=$((SECONDS + limit)) last=""
while :; do
  why=$(missing)
  if [ -z "$why" ]; then
    # Up; the picture once the screen stops changing (text drawn, windows placed).
    sum=$(screen_sum)
    [ "$sum" = "$last" ] && break
    last=$sum
    sleep 0.3
    continue
  fi
  last=""
  if [ "${why#crashed}" != "$why" ] || ! kill -0 "$pid" 2>/dev/null || [ $SECONDS -ge $deadline ]; then
    shot=build/$name-not-ready.png
    import -display "$DISPLAY" -window root "$shot" 2>/dev/null || true
    if ! kill -0 "$pid" 2>/dev/null; then
      if grep -q 'Unhandled' "$log"; then why="it crashed (Wine's report: $log)"; fi
      echo "run: $program ended before it was up: $why" >&2
    elif [ "${why#crashed}" != "$why" ]; then
      echo "run: $program $why" >&2
    else
      echo "run: $program was not up within $limit s (WINGBAR_READY_LIMIT): $why" >&2
    fi
    echo "run: the display as it was: $PWD/$shot" >&2
    phase_done "start (not up)"
    print_phases
    # A program that is not up may not answer a close request: the session ends it.
    if [ "$WINE_STARTED_HERE" = 1 ]; then "$WINESERVER" -k 2>/dev/null || true; wine_stop; fi
    exit 1
  fi
  sleep 0.2
done
phase_done "start to ready"

if [ $keep = 1 ]; then
  print_phases
  echo "$program runs in the Wine session on display $DISPLAY; it stays there until closed."
  echo "  screenshot:  import -display $DISPLAY -window root shot.png"
  echo "  drop a file: tools/xdnd-drop --display $DISPLAY --window $name FILE...   (or --at X,Y)"
  echo "  stop all:    bash -c 'source tools/wine-session.sh && wine_stop'"
  exit 0
fi
shot=build/$name.png
import -display "$DISPLAY" -window root "$shot"
echo "No display: ran headless; screenshot saved to $PWD/$shot"
if [ "$WINE_STARTED_HERE" = 0 ]; then
  print_phases
  echo "$program is left running in the Wine session that was already running (display $DISPLAY)."
  exit 0
fi
# Closed as by the user (its windows asked to close), so it writes its settings.
status=0
wine_close_programs 20 || status=1
wine_stop_if_started
phase_done close
print_phases
exit $status
