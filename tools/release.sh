#!/usr/bin/env bash
# Builds the release archives for x86 and x64 (stripped programs), reads the
# manifest and version back from all four programs, checks what each archive
# holds, and prints the sizes.
#
#   tools/release.sh   ->  build/release-win32/Wingbar-<version>-win32.zip
#                          build/release-win64/Wingbar-<version>-win64.zip
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash tools/setup.sh

for arch in win32 win64; do
  cmake --preset release-$arch >/dev/null
  cmake --build --preset release-$arch > build/release-$arch.log 2>&1 \
    || { echo "release-$arch: build FAILED (see build/release-$arch.log)"; tail -30 build/release-$arch.log; exit 1; }
done

version=$(sed -n 's/^#define PRODUCT_VERSION "\(.*\)"$/\1/p' build/release-win64/generated/product_version.h)
for arch in win32 win64; do
  dir=build/release-$arch
  cmake -DWINDRES=x86_64-w64-mingw32-windres "-DPROGRAMS=$dir/Wingbar.exe;$dir/Peekpad.exe" \
        -DMANIFEST=packaging/program.manifest -DVERSION="$version" \
        -DVERSION_BIN="$(sed -n 's/^#define PRODUCT_VERSION_BIN //p' $dir/generated/product_version.h)" \
        -P cmake/check_resources.cmake
  cmake -DBUILD_DIR="$root/$dir" -DARCHIVE="Wingbar-$version-$arch" -P cmake/check_archive.cmake
done

echo
printf '%-8s %-26s %10s %8s\n' arch file bytes KB
for arch in win32 win64; do
  dir=build/release-$arch
  for f in Wingbar.exe Peekpad.exe Wingbar-$version-$arch.zip; do
    bytes=$(stat -c %s $dir/$f)
    awk -v a=$arch -v f="$f" -v b="$bytes" 'BEGIN { printf "%-8s %-26s %10d %8.1f\n", a, f, b, b / 1024 }'
  done
done
echo
echo "archives: build/release-win32/Wingbar-$version-win32.zip build/release-win64/Wingbar-$version-win64.zip"
