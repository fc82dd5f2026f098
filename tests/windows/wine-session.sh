# shellcheck shell=bash
# Sourced by the Windows tests: an X server and a Wine prefix of the run's own.
# wine_session_start <folder> starts the tests' Xvfb (tests/lib/display.sh) and makes a fresh
# Wine prefix in <folder>; wine_session_stop ends the prefix's Wine processes and the X server.
# Both export what wine needs: DISPLAY, WINEPREFIX.

# shellcheck source=tests/lib/display.sh
. "$(dirname "${BASH_SOURCE[0]}")/../lib/display.sh"

wine_session_start() {
  local folder=$1
  rm -rf "$folder"
  mkdir -p "$folder"
  # Room for the game's window at 200 %, 1600 x 1200 pixels.
  display_start "$folder" 2400x1800x24 || { echo "$display_error" >&2; return 1; }
  export WINEPREFIX=$folder/prefix
  export WINEARCH=win64
  # No Mono or Gecko install prompt (no program here needs .NET or HTML), and no Wine
  # diagnostics on the programs' standard error, which the tests read.
  export WINEDLLOVERRIDES="mscoree,mshtml="
  export WINEDEBUG=-all
  wineboot --init >"$folder/wineboot.log" 2>&1
  wineserver --wait
}

wine_session_stop() {
  if [ -n "${WINEPREFIX:-}" ]; then
    wineserver --kill 2>/dev/null || true
  fi
  display_stop
}

# Wine runs only where the 64-bit loader is there and can start a process at all.
wine_usable() {
  command -v wine >/dev/null 2>&1 && command -v Xvfb >/dev/null 2>&1
}
