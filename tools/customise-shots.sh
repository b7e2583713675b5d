#!/usr/bin/env bash
# Pictures of the customise dialog's pages and of the picker for the README:
# docs/customise-<page>.png, taken on the private headless display.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --preset win64 >/dev/null
cmake --build --preset win64 --target customise_shots >/dev/null
out=build/customise-shots
mkdir -p "$out" docs
source tools/wine-session.sh
wine_start
trap wine_stop_if_started EXIT
tools/wine-exec build/win64/tests/customise_wine/customise_shots.exe "$(winepath_of "$PWD/$out")"
names=(style programs display start launcher about picker)
for i in "${!names[@]}"; do
  convert "$out/customise-$((i + 1)).bmp" "docs/customise-${names[$i]}.png"
done
echo "saved docs/customise-{$(IFS=,; echo "${names[*]}")}.png"
