#!/usr/bin/env bash
# Runs Wingbar (see tools/run-program.sh); arguments go to the program.
# Without arguments it runs with a demo settings file (kept in build/, where
# Wingbar saves it at exit) whose windows A and B are programs Wine ships: its
# file manager and Notepad, bound by words their captions carry.
cd "$(dirname "$0")/.."
if [ $# -eq 0 ]; then
  mkdir -p build
  [ -f build/wingbar-demo.ini ] || cp tools/demo/wingbar-demo.ini build/wingbar-demo.ini
  set -- "Z:$(echo "$PWD/build/wingbar-demo.ini" | sed 's|/|\\|g')"
fi
exec tools/run-program.sh Wingbar.exe "$@"
