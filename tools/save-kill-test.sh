#!/usr/bin/env bash
# Kills a program's settings save at 0 to 39 ms after it starts (one kill per
# millisecond, the Linux way: SIGKILL), starts it again to load the file, and
# counts what each kill left: for both programs, a 3 KB and a 2 MiB settings
# file, in a folder that takes new files and in one that refuses them (there
# the save writes the file in place, keeping a copy of the old one).
#
#   tools/save-kill-test.sh [BUILD_DIR]     (default build/win64)
#
# Per case it prints how many saves had completed when killed, how many of
# those the next start undid (the old content put back), and how many files
# the next start found or left damaged (neither the old content nor the new).
set -u
cd "$(dirname "$0")/.."
build=${1:-build/win64}
helper=$build/tests/settings_wine/save_kill_helper.exe
[ -f "$helper" ] || { echo "no $helper: build the save_kill_helper target first" >&2; exit 2; }
source tools/wine-session.sh
started=0
if [ ! -f "$WINE_DIR/env" ]; then wine_start >/dev/null; started=1; fi
source "$WINE_DIR/env"
loader=$(wine_loader_of "$helper") || exit 127
work=$(mktemp -d /tmp/save-kill.XXXXXX)
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
run() { "$loader" "$helper" "$@" </dev/null >/dev/null 2>&1; }

printf '%-8s %-8s %-9s %6s %10s %7s %8s\n' program size folder kills completed undone damaged
for program in wingbar peekpad; do
  for size in 3000 2097152; do
    for folder in writable refusing; do
      dir=$work/$program-$size-$folder
      mkdir -p "$dir"
      ini=$dir/set.ini
      win=$(windows_path "$ini")
      run "$program" init "$win" "$size"
      cp "$ini" "$dir/old"
      run "$program" save "$win"
      cp "$ini" "$dir/new"
      [ "$folder" = refusing ] && mkdir "$ini.~new" # the new file's place is refused
      completed=0 undone=0 damaged=0
      for ms in $(seq 0 39); do
        cp "$dir/old" "$ini"
        coproc SAVE { exec "$loader" "$helper" "$program" save "$win" 2>/dev/null; }
        pid=$SAVE_PID
        read -r -t 60 -u "${SAVE[0]}" _ # "go": the save starts now
        sleep "$(printf '0.%03d' "$ms")"
        kill -9 "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
        atKill=other
        cmp -s "$ini" "$dir/old" && atKill=old
        cmp -s "$ini" "$dir/new" && atKill=new
        run "$program" load "$win"
        after=other
        cmp -s "$ini" "$dir/old" && after=old
        cmp -s "$ini" "$dir/new" && after=new
        [ "$atKill" = new ] && completed=$((completed + 1))
        [ "$atKill" = new ] && [ "$after" = old ] && undone=$((undone + 1))
        [ "$after" = other ] && damaged=$((damaged + 1))
      done
      printf '%-8s %-8s %-9s %6s %10s %7s %8s\n' "$program" "$size" "$folder" 40 \
        "$completed" "$undone" "$damaged"
    done
  done
done
rm -rf "$work"
[ "$started" = 1 ] && wine_stop
exit 0
