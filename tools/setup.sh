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
# Both Wine loaders, called by their paths: /usr/lib/wine/wine64 for x86-64
# programs, /usr/lib/wine/wine (from wine32:i386) for 32-bit ones. The "wine"
# package and its /usr/bin/wine launcher stay out.
[ -x /usr/lib/wine/wine64 ]    || need+=(wine64 libwine)
# wine32:i386 only where the kernel runs 32-bit programs: asked first with a
# program made on the spot, so that nothing i386 is added where it cannot run.
if [ ! -x /usr/lib/wine/wine ]; then
  if bash "$(dirname "$0")/i386-runs.sh"; then
    need+=(wine32:i386)
  else
    echo "setup: this machine's kernel does not execute 32-bit (i386) programs:" \
         "wine32:i386 is left out, the 32-bit build is built but not run" >&2
  fi
fi
have_pkg fonts-wine            || need+=(fonts-wine)    # Wine's glyph font: caption boxes
have_cmd ccache                || need+=(ccache)        # repeat builds of the test command
have_cmd Xvfb                  || need+=(xvfb)
have_cmd import                || need+=(imagemagick)   # screenshots of the run scripts
have_pkg fonts-ipafont-gothic  || need+=(fonts-ipafont-gothic)
have_pkg locales               || need+=(locales)
have_pkg libgtest-dev          || need+=(libgtest-dev)  # the native tests
have_pkg googletest            || need+=(googletest)    # its sources, built for Windows
have_cmd python3               || need+=(python3)       # tools/xdnd-drop
# The fuzz targets: clang with libFuzzer and the sanitizers' runtime.
have_cmd clang++               || need+=(clang)
have_cmd clang-format          || need+=(clang-format) # the layout check
ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1 \
                               || need+=(libclang-rt-14-dev)

# apt-get that waits while another apt or dpkg holds the package locks.
apt_get() {
  local try
  for try in $(seq 120); do
    apt-get -o DPkg::Lock::Timeout=600 "$@" && return 0
    { pgrep -x apt-get || pgrep -x apt || pgrep -x dpkg; } >/dev/null || return 1
    [ "$try" = 1 ] && echo "setup: waiting for another apt or dpkg to finish" >&2
    sleep 5
  done
  return 1
}

if [ ${#need[@]} -gt 0 ]; then
  echo "setup: installing ${need[*]}"
  export DEBIAN_FRONTEND=noninteractive
  case " ${need[*]} " in
    *:i386*)
      dpkg --print-foreign-architectures | grep -qx i386 || dpkg --add-architecture i386
      # The i386 libraries must be the very versions of their amd64 twins;
      # apt upgrades just those twins that lag the archive as part of the
      # install, never the whole system.
      apt_get update -qq
      ;;
    *) apt_get update -qq ;;
  esac
  apt_get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
  if [ -e /usr/bin/wine ]; then
    echo "setup: /usr/bin/wine is installed; the tools call the loaders directly" >&2
  fi
fi

if ! locale -a 2>/dev/null | grep -qi '^ja_JP\.utf-\?8$'; then
  echo "setup: generating ja_JP.UTF-8"
  sed -i 's/^# *ja_JP.UTF-8 UTF-8/ja_JP.UTF-8 UTF-8/' /etc/locale.gen
  grep -q '^ja_JP.UTF-8 UTF-8' /etc/locale.gen || echo 'ja_JP.UTF-8 UTF-8' >> /etc/locale.gen
  locale-gen >/dev/null
fi

if [ -x /usr/lib/wine/wine ] && ! /usr/lib/wine/wine --version >/dev/null 2>&1; then
  echo "setup: /usr/lib/wine/wine is installed but does not start here:" \
       "the 32-bit build cannot run" >&2
fi
