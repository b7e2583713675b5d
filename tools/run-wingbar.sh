#!/usr/bin/env bash
# Runs Wingbar (see tools/run-program.sh for the options); other arguments go to
# the program:
#
#   tools/run-wingbar.sh [--win64] [--keep] [settings.ini]
#
# The 32-bit build runs by default, --win64 runs the 64-bit one. Without a
# settings file it runs with a demo settings file (kept in build/, where Wingbar
# saves it at exit) whose windows A and B are programs Wine ships: its file
# manager and Notepad, bound by words their captions carry.
cd "$(dirname "$0")/.."
options=()
while [ $# -gt 0 ] && [ "${1#--}" != "$1" ]; do options+=("$1"); shift; done
if [ $# -eq 0 ]; then
  mkdir -p build
  [ -f build/wingbar-demo.ini ] || cp tools/demo/wingbar-demo.ini build/wingbar-demo.ini
  set -- build/wingbar-demo.ini
fi
exec tools/run-program.sh "${options[@]}" Wingbar.exe "$@"
