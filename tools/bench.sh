#!/usr/bin/env bash
# Builds and runs every benchmark under Wine, each printing its figures and
# ratios: of both builds, or of the one named.
#
#   tools/bench.sh [win32|win64]
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
source tools/wine-session.sh
wine_start
trap wine_stop_if_started EXIT
for arch in ${1:-win32 win64}; do
  cmake --preset $arch >/dev/null && cmake --build --preset $arch >/dev/null
  for b in $(find build/$arch/bench -type f -name 'bench_*.exe' 2>/dev/null | sort); do
    echo "== $b"; tools/wine-exec "$b"
  done
done
