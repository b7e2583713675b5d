# Sourced by the run, test and benchmark scripts: a private Wine environment.
#
#   wine_start   boots the prefix on first use, starts a private Xvfb display and
#                a persistent wineserver, and writes the environment to a file
#                that tools/wine-exec reads;
#   wine_stop    stops exactly what wine_start started (its own wineserver and
#                its own Xvfb, by their ids) and nothing else.
#
# The prefix lives in the build tree (build/wine-session/prefix), booted once.

WINGBAR_ROOT=${WINGBAR_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
# WINGBAR_WINE_DIR lets several checkouts or developers keep separate sessions.
WINE_DIR=${WINGBAR_WINE_DIR:-$WINGBAR_ROOT/build/wine-session}
WINE64=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver

wine_env() {
  export WINEPREFIX=$WINE_DIR/prefix
  export WINEARCH=win64
  export WINEDEBUG=-all
  # No Mono or Gecko install prompts: the programs need neither.
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  # ANSI code page 932 comes from the locale.
  export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
}

# Registry settings of the prefix. "Managed"="N": no window manager runs under
# Xvfb, and a managed window waits about 2 s for one at every show or hide.
# Text files open with Notepad, as on a desktop (a new prefix has the program
# class but not the extension).
_wine_registry() {
  printf '%s\r\n' 'REGEDIT4' '' \
    '[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]' \
    '"ＭＳ Ｐゴシック"="IPAPGothic"' '"ＭＳ ゴシック"="IPAGothic"' \
    '"MS PGothic"="IPAPGothic"' '"MS Gothic"="IPAGothic"' \
    '"ＭＳ Ｐ明朝"="IPAPMincho"' '"ＭＳ 明朝"="IPAMincho"' '' \
    '[HKEY_CURRENT_USER\Software\Wine\X11 Driver]' '"Decorated"="Y"' '"Managed"="N"' '' \
    '[HKEY_CLASSES_ROOT\.txt]' '@="txtfile"' ''
}

_wine_boot_prefix() {
  local stamp=$WINEPREFIX/.wingbar-ready want
  want=$(_wine_registry | md5sum | cut -d' ' -f1)
  [ "$(cat "$stamp" 2>/dev/null)" = "$want" ] && return 0
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "wine: booting a private prefix in $WINEPREFIX (once)" >&2
    mkdir -p "$WINEPREFIX"
    "$WINE64" wineboot -i </dev/null >/dev/null 2>&1 || true
  fi
  # The programs ask for "System" and "ＭＳ Ｐゴシック"; point them at the IPA fonts.
  local reg=$WINE_DIR/settings.reg
  _wine_registry | iconv -f UTF-8 -t CP932 > "$reg"
  "$WINE64" regedit /S "$(winepath_of "$reg")" </dev/null >/dev/null 2>&1 || true
  "$WINESERVER" -w
  echo "$want" > "$stamp"
}

winepath_of() { echo "Z:$(echo "$1" | sed 's|/|\\|g')"; }

wine_start() {
  wine_env
  mkdir -p "$WINE_DIR"
  if [ -f "$WINE_DIR/env" ] && kill -0 "$(cat "$WINE_DIR/xvfb.pid" 2>/dev/null)" 2>/dev/null; then
    source "$WINE_DIR/env" # already running for this tree
    return 0
  fi
  local n
  for n in $(seq 91 140); do
    [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] || break
  done
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  echo $! > "$WINE_DIR/xvfb.pid"
  export DISPLAY=":$n"
  for _ in $(seq 50); do [ -e /tmp/.X11-unix/X$n ] && break; sleep 0.1; done
  _wine_boot_prefix
  # Persistent: every program start after this is quick. Its output must not
  # hold the caller's pipes open.
  "$WINESERVER" -p </dev/null >/dev/null 2>&1
  {
    echo "export WINEPREFIX='$WINEPREFIX' WINEARCH=win64 WINEDEBUG=-all"
    echo "export WINEDLLOVERRIDES='$WINEDLLOVERRIDES' LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8"
    echo "export DISPLAY=':$n'"
  } > "$WINE_DIR/env"
}

wine_stop() {
  wine_env
  "$WINESERVER" -k 2>/dev/null || true
  if [ -f "$WINE_DIR/xvfb.pid" ]; then
    kill "$(cat "$WINE_DIR/xvfb.pid")" 2>/dev/null || true
    rm -f "$WINE_DIR/xvfb.pid"
  fi
  rm -f "$WINE_DIR/env"
}
