#!/usr/bin/env bash
# Installs what building and testing need, only when something is missing.
# Idempotent: a second run on a ready machine takes well under a second.
set -euo pipefail

need=()
have_cmd() { command -v "$1" >/dev/null 2>&1; }
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

have_cmd cmake                 || need+=(cmake)
have_cmd ninja                 || need+=(ninja-build)
have_cmd g++                   || need+=(g++)
have_cmd x86_64-w64-mingw32-g++ || need+=(g++-mingw-w64-x86-64)
have_cmd i686-w64-mingw32-g++  || need+=(g++-mingw-w64-i686)
[ -x /usr/lib/wine/wine64 ]    || need+=(wine64 libwine)
have_cmd Xvfb                  || need+=(xvfb)
have_cmd xdotool               || need+=(xdotool)
have_cmd import                || need+=(imagemagick)
have_pkg fonts-ipafont-gothic  || need+=(fonts-ipafont-gothic)
have_pkg fonts-ipafont-mincho  || need+=(fonts-ipafont-mincho)
have_pkg locales               || need+=(locales)
have_pkg libgtest-dev          || need+=(libgtest-dev)
have_pkg googletest           || need+=(googletest)
have_pkg libbenchmark-dev      || need+=(libbenchmark-dev)
have_cmd python3               || need+=(python3)
# The fuzz targets: clang with libFuzzer and the sanitizers' runtime.
have_cmd clang++               || need+=(clang)
have_cmd clang-format          || need+=(clang-format) # the layout check
ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1 \
                               || need+=(libclang-rt-14-dev)

if [ ${#need[@]} -gt 0 ]; then
  echo "setup: installing ${need[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  # wine32 must never come in: with it /usr/bin/wine picks the 32-bit loader.
  apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
fi

if ! locale -a 2>/dev/null | grep -qi '^ja_JP\.utf-\?8$'; then
  echo "setup: generating ja_JP.UTF-8"
  sed -i 's/^# *ja_JP.UTF-8 UTF-8/ja_JP.UTF-8 UTF-8/' /etc/locale.gen
  grep -q '^ja_JP.UTF-8 UTF-8' /etc/locale.gen || echo 'ja_JP.UTF-8 UTF-8' >> /etc/locale.gen
  locale-gen >/dev/null
fi
