#!/usr/bin/env bash
# Runs Wingbar (see tools/run-program.sh); arguments go to the program.
exec "$(dirname "$0")/run-program.sh" Wingbar.exe "$@"
