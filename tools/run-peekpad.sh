#!/usr/bin/env bash
# Runs Peekpad (see tools/run-program.sh for the options), optionally on a file:
#
#   tools/run-peekpad.sh [--win64] [--keep] [file]
cd "$(dirname "$0")/.."
options=()
while [ $# -gt 0 ] && [ "${1#--}" != "$1" ]; do options+=("$1"); shift; done
exec tools/run-program.sh "${options[@]}" Peekpad.exe "$@"
