#!/usr/bin/env bash
# Builds the release archives for x86 and x64 (stripped programs), reads the
# manifest and version back from all four programs, checks what each archive
# holds, starts the programs of each unpacked archive for the first time under
# the Wine loader of their kind (each must write its settings beside it at
# exit), and prints the sizes against the x64 programs' budget (exit status 1
# when one is over it).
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

source tools/wine-session.sh
wine_start
trap wine_stop_if_started EXIT
for arch in win32 win64; do
  dir=build/release-$arch
  unpacked=$dir/unpacked
  rm -rf "$unpacked" && mkdir -p "$unpacked"
  (cd "$unpacked" && cmake -E tar xf "../Wingbar-$version-$arch.zip")
  echo "release-$arch: first start from $unpacked/Wingbar-$version-$arch"
  if ! wine_loader_of "$dir/Wingbar.exe" >/dev/null; then
    echo "release-$arch: first start NOT RUN (see above)"
  elif ! tools/wine-exec "$dir/packaging/first_start_check.exe" "$root/$unpacked/Wingbar-$version-$arch"; then
    echo "release-$arch: first start FAILED"; exit 1
  fi
done

# The x64 programs' size budget: Wingbar 300 KB, Peekpad 250 KB (KB of 1024 bytes).
budget_of() {
  case "$1 $2" in
    "win64 Wingbar.exe") echo $((300 * 1024)) ;;
    "win64 Peekpad.exe") echo $((250 * 1024)) ;;
    *) echo 0 ;;
  esac
}
over=0
echo
printf '%-8s %-26s %10s %8s  %s\n' arch file bytes KB budget
for arch in win32 win64; do
  dir=build/release-$arch
  for f in Wingbar.exe Peekpad.exe Wingbar-$version-$arch.zip; do
    bytes=$(stat -c %s $dir/$f)
    budget=$(budget_of $arch $f)
    verdict=""
    if [ "$budget" -gt 0 ]; then
      if [ "$bytes" -le "$budget" ]; then
        verdict="<= $((budget / 1024)) KB: within"
      else
        verdict="> $((budget / 1024)) KB: OVER by $((bytes - budget)) bytes"
        over=1
      fi
    fi
    awk -v a=$arch -v f="$f" -v b="$bytes" -v v="$verdict" \
      'BEGIN { printf "%-8s %-26s %10d %8.1f  %s\n", a, f, b, b / 1024, v }'
  done
done
echo
echo "archives: build/release-win32/Wingbar-$version-win32.zip build/release-win64/Wingbar-$version-win64.zip"
[ "$over" -eq 0 ] || { echo "release: a program is over its size budget"; exit 1; }
