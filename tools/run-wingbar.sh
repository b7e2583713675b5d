#!/usr/bin/env bash
# Runs Wingbar (see tools/run-program.sh for the options); other arguments go to
# the program:
#
#   tools/run-wingbar.sh [--win64] [--keep] [--fresh | settings.ini]
#
# The 32-bit build runs by default where the machine runs 32-bit programs,
# --win64 runs the 64-bit one. Without a settings file it runs with a demo
# settings file (kept in build/, where Wingbar saves it at exit) whose windows A
# and B are programs Wine ships: its file manager and Notepad, bound by words
# their captions carry. With --fresh it runs as on a first start, with no
# settings file (one in build/ is made at exit and removed at the next --fresh):
# windows A and B are two file manager windows.
cd "$(dirname "$0")/.."
options=() fresh=0
while [ $# -gt 0 ] && [ "${1#--}" != "$1" ]; do
  if [ "$1" = --fresh ]; then fresh=1; else options+=("$1"); fi
  shift
done
if [ $fresh = 1 ]; then
  mkdir -p build
  rm -f build/wingbar-fresh.ini
  set -- "Z:$(echo "$PWD/build/wingbar-fresh.ini" | sed 's|/|\\|g')" "$@"
elif [ $# -eq 0 ]; then
  mkdir -p build
  [ -f build/wingbar-demo.ini ] || cp tools/demo/wingbar-demo.ini build/wingbar-demo.ini
  set -- build/wingbar-demo.ini
fi
exec tools/run-program.sh "${options[@]}" Wingbar.exe "$@"
