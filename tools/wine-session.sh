# Sourced by the run, test and benchmark scripts: a private Wine environment.
#
#   wine_start   boots the prefix on first use, starts a private Xvfb display and
#                a persistent wineserver, and writes the environment to a file
#                that tools/wine-exec reads;
#   wine_stop    stops the session of this tree: Wingbar and Peekpad are first
#                closed as a user closes them (so they save their settings),
#                then its wineserver ends every other program of the prefix,
#                and its own Xvfb is stopped, by its id;
#   wine_close_programs [SECONDS]
#                closes the session's Wingbar and Peekpad as a user does (their
#                windows asked to close) and waits until they have ended;
#                fails, naming them, when one is still running after SECONDS;
#   wine_stop_if_started
#                stops it only when this shell's wine_start started it, so a
#                script leaves a session it found running as it was;
#   wine_loader_of EXE
#                prints the Wine loader that starts EXE, by its PE header: the
#                64-bit one for x86-64 programs, the 32-bit one (wine32:i386) for
#                x86 programs; fails with a message when none can (the loader
#                is not installed, or the kernel does not execute it).
#
# The prefix lives in the build tree (build/wine-session/prefix), booted once.
# It is a 64-bit prefix, which runs both kinds of programs in one session.

WINGBAR_ROOT=${WINGBAR_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
# WINGBAR_WINE_DIR lets several checkouts or developers keep separate sessions.
WINE_DIR=${WINGBAR_WINE_DIR:-$WINGBAR_ROOT/build/wine-session}
WINE64=/usr/lib/wine/wine64
WINE32=/usr/lib/wine/wine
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
# class but not the extension). A program that crashes ends with Wine's report
# on its error output instead of a dialog that waits for a click: a test goes on
# to fail, and no window is left behind.
_wine_registry() {
  printf '%s\r\n' 'REGEDIT4' '' \
    '[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]' \
    '"ＭＳ Ｐゴシック"="IPAPGothic"' '"ＭＳ ゴシック"="IPAGothic"' \
    '"MS PGothic"="IPAPGothic"' '"MS Gothic"="IPAGothic"' '' \
    '[HKEY_CURRENT_USER\Software\Wine\X11 Driver]' '"Decorated"="Y"' '"Managed"="N"' '' \
    '[HKEY_CLASSES_ROOT\.txt]' '@="txtfile"' '' \
    '[HKEY_CURRENT_USER\Software\Wine\WineDbg]' '"ShowCrashDialog"=dword:00000000' ''
}

# The loaders present: a prefix booted before the 32-bit one was installed
# lacks the 32-bit system files and is brought up to date.
_wine_loaders() { local l; for l in "$WINE64" "$WINE32"; do [ -x "$l" ] && echo "$l"; done; }

# Wine's glyph font (package fonts-wine): the minimise, maximise and close boxes
# of the captions Wine draws, the scroll arrows, the check marks. This Wine does
# not find it in its data folder, so the prefix gets a copy in its font folder.
WINE_GLYPH_FONT=/usr/share/wine/fonts/marlett.ttf

# What the prefix is set up for; its stamp file holds this when it is up to date.
_wine_prefix_want() {
  { _wine_registry; _wine_loaders; ls "$WINE_GLYPH_FONT" 2>/dev/null; echo own-user-folders; } |
    md5sum | cut -d' ' -f1
}
# Whether the prefix is booted and set up as this version of the tools sets it up.
wine_prefix_current() { [ "$(cat "$WINEPREFIX/.wingbar-ready" 2>/dev/null)" = "$(_wine_prefix_want)" ]; }

_wine_boot_prefix() {
  local stamp=$WINEPREFIX/.wingbar-ready want
  want=$(_wine_prefix_want)
  [ "$(cat "$stamp" 2>/dev/null)" = "$want" ] && return 0
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "wine: booting a private prefix in $WINEPREFIX (once)" >&2
    mkdir -p "$WINEPREFIX"
    "$WINE64" wineboot -i </dev/null >/dev/null 2>&1 || true
  elif [ -x "$WINE32" ] && [ ! -f "$WINEPREFIX/drive_c/windows/syswow64/kernel32.dll" ]; then
    echo "wine: adding the 32-bit system files to $WINEPREFIX (once)" >&2
    "$WINE64" wineboot -u </dev/null >/dev/null 2>&1 || true
  fi
  # The user's folders (Desktop, Documents...) are the prefix's own, not links
  # to this machine's home folder: what a program writes there stays in the
  # tree, and the file manager's Desktop shows nothing of the machine's user.
  local folder
  for folder in "$WINEPREFIX"/drive_c/users/*/{Desktop,Documents,Downloads,Music,Pictures,Videos}; do
    if [ -L "$folder" ]; then rm -f "$folder" && mkdir -p "$folder"; fi
  done
  if [ -f "$WINE_GLYPH_FONT" ]; then
    mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
    cp "$WINE_GLYPH_FONT" "$WINEPREFIX/drive_c/windows/Fonts/"
  fi
  # The programs ask for "System" and "ＭＳ Ｐゴシック"; point them at the IPA fonts.
  local reg=$WINE_DIR/settings.reg
  _wine_registry | iconv -f UTF-8 -t CP932 > "$reg"
  "$WINE64" regedit /S "$(winepath_of "$reg")" </dev/null >/dev/null 2>&1 || true
  "$WINESERVER" -w
  echo "$want" > "$stamp"
}

# The machine field of a PE file's header, as 4 hex digits ("" when EXE is no PE file).
_pe_machine() {
  local offset
  [ "$(head -c 2 "$1" 2>/dev/null)" = MZ ] || return 0
  offset=$(od -An -tu4 -j60 -N4 "$1" | tr -d ' ')
  [ "$(od -An -c -j"$offset" -N4 "$1" | tr -d ' ')" = 'PE\0\0' ] || return 0
  od -An -tx2 -j$((offset + 4)) -N2 "$1" | tr -d ' '
}

wine_loader_of() {
  local exe=$1 loader package
  if [ ! -f "$exe" ]; then
    # Not a file of ours: a program of the prefix (notepad, regedit...).
    echo "$WINE64"
    return 0
  fi
  case $(_pe_machine "$exe") in
    8664) loader=$WINE64 package=wine64 ;;
    014c) loader=$WINE32 package=wine32:i386 ;;
    *)
      echo "wine: $exe is not an x86 or x86-64 Windows program; no Wine loader starts it" >&2
      return 1
      ;;
  esac
  if [ ! -x "$loader" ]; then
    echo "wine: $exe needs the loader $loader, which is not installed" \
         "(package $package; tools/setup.sh installs it)" >&2
    return 1
  fi
  if ! wine_loader_runs "$loader"; then
    echo "wine: $exe needs the loader $loader, which this machine cannot run:" \
         "its kernel does not execute 32-bit (i386) programs" >&2
    return 1
  fi
  echo "$loader"
}

# Whether the kernel executes the loader at all: some run 64-bit programs only
# (i386 emulation off), and then every x86 program is refused.
wine_loader_runs() {
  "$1" --version >/dev/null 2>&1
}

winepath_of() { echo "Z:$(echo "$1" | sed 's|/|\\|g')"; }

wine_start() {
  wine_env
  mkdir -p "$WINE_DIR"
  WINE_STARTED_HERE=0
  if [ -f "$WINE_DIR/env" ] && kill -0 "$(cat "$WINE_DIR/xvfb.pid" 2>/dev/null)" 2>/dev/null; then
    source "$WINE_DIR/env" # already running for this tree
    return 0
  fi
  WINE_STARTED_HERE=1
  local n xvfb
  # The first free display number; when another session takes the same one at
  # the same moment, one of the two servers ends at once and that one goes on
  # to the next number.
  for n in $(seq 91 140); do
    { [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ]; } && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do
      [ -e /tmp/.X11-unix/X$n ] && break
      kill -0 $xvfb 2>/dev/null || break
      sleep 0.1
    done
    sleep 0.1
    kill -0 $xvfb 2>/dev/null && [ -e /tmp/.X11-unix/X$n ] && break
    kill $xvfb 2>/dev/null
  done
  echo $xvfb > "$WINE_DIR/xvfb.pid"
  export DISPLAY=":$n"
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

# Process ids of this session's Wingbar and Peekpad, with the program's name:
# the processes whose Wine prefix is this tree's and whose command starts with
# one of the two programs.
wine_session_programs() {
  local f pid cmd
  for f in $(grep -lai -e 'wingbar\.exe' -e 'peekpad\.exe' /proc/[0-9]*/cmdline 2>/dev/null); do
    pid=${f#/proc/} pid=${pid%/cmdline}
    cmd=$(tr '\0' '\n' 2>/dev/null < "$f" | head -n 1) || continue
    case ${cmd,,} in *\\wingbar.exe | *\\peekpad.exe) ;; *) continue ;; esac
    tr '\0' '\n' 2>/dev/null < "/proc/$pid/environ" | grep -qxF "WINEPREFIX=$WINE_DIR/prefix" || continue
    echo "$pid ${cmd##*\\}"
  done
}

wine_close_programs() {
  local limit=${1:-15} deadline running name
  wine_env
  deadline=$((SECONDS + limit))
  while running=$(wine_session_programs) && [ -n "$running" ]; do
    if [ $SECONDS -ge $deadline ]; then
      echo "wine: still running $limit s after being asked to close:" \
           $(echo "$running" | awk '{print $2 " (" $1 ")"}') >&2
      return 1
    fi
    # Asked as the user's close box asks (WM_CLOSE), again while one is still
    # there: a program still starting may miss the first request.
    for name in $(echo "$running" | awk '{print $2}' | sort -u); do
      "$WINE64" taskkill /im "$name" </dev/null >/dev/null 2>&1 || true
    done
    for _ in $(seq 20); do
      [ -n "$(wine_session_programs)" ] || return 0
      sleep 0.1
    done
  done
  return 0
}

wine_stop() {
  wine_env
  if [ -f "$WINE_DIR/env" ]; then
    (source "$WINE_DIR/env" && wine_close_programs) || true
  fi
  "$WINESERVER" -k 2>/dev/null || true
  if [ -f "$WINE_DIR/xvfb.pid" ]; then
    kill "$(cat "$WINE_DIR/xvfb.pid")" 2>/dev/null || true
    rm -f "$WINE_DIR/xvfb.pid"
  fi
  rm -f "$WINE_DIR/env"
}

wine_stop_if_started() {
  if [ "${WINE_STARTED_HERE:-0}" = 1 ]; then wine_stop; fi
}
