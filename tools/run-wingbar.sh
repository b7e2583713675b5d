#!/usr/bin/env bash
# Runs Wingbar (see tools/run-program.sh); arguments go to the program.
# Without arguments it runs with a demo settings file (kept in build/, where
# Wingbar saves it at exit) whose windows A and B are programs Wine ships: its
# file manager and Notepad, bound by words their captions carry.
# With --fresh it runs as on a first start, with no settings file (one in
# build/ is made at exit and removed at the next --fresh): windows A and B are
# two file manager windows.
cd "$(dirname "$0")/.."
if [ "${1:-}" = --fresh ]; then
  shift
  mkdir -p build
  rm -f build/wingbar-fresh.ini
  set -- "Z:$(echo "$PWD/build/wingbar-fresh.ini" | sed 's|/|\\|g')" "$@"
elif [ $# -eq 0 ]; then
  mkdir -p build
  [ -f build/wingbar-demo.ini ] || cp tools/demo/wingbar-demo.ini build/wingbar-demo.ini
  set -- "Z:$(echo "$PWD/build/wingbar-demo.ini" | sed 's|/|\\|g')"
fi
exec tools/run-program.sh Wingbar.exe "$@"
