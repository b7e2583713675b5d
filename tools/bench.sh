#!/usr/bin/env bash
# Builds and runs every benchmark; each prints its figures and ratios.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
for p in native win64; do cmake --preset $p >/dev/null && cmake --build --preset $p >/dev/null; done
for b in $(find build/native/bench -type f -executable -name 'bench_*' 2>/dev/null | sort); do
  echo "== $b"; "$b"
done
source tools/wine-session.sh
wine_start
trap wine_stop EXIT
for b in $(find build/win64/bench -type f -name 'bench_*.exe' 2>/dev/null | sort); do
  echo "== $b"; tools/wine-exec "$b"
done
