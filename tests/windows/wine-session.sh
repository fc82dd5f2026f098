# shellcheck shell=bash
# Sourced by the Windows tests: an X server and a Wine prefix of the run's own.
# wine_session_start <folder> starts an Xvfb (its display number chosen by the server itself,
# through -displayfd) and makes a fresh Wine prefix in <folder>; wine_session_stop ends the
# prefix's Wine processes and the X server. Both export what wine needs: DISPLAY, WINEPREFIX.

wine_session_start() {
  local folder=$1 fifo
  rm -rf "$folder"
  mkdir -p "$folder"
  fifo=$folder/displayfd
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" 2>"$folder/xvfb.log" &
  wine_session_xvfb=$!
  local number
  read -r -t 20 number <"$fifo" || { echo "Xvfb did not start: $(cat "$folder/xvfb.log")" >&2; return 1; }
  rm "$fifo"
  export DISPLAY=:$number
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
  if [ -n "${wine_session_xvfb:-}" ]; then
    kill "$wine_session_xvfb" 2>/dev/null || true
    wait "$wine_session_xvfb" 2>/dev/null || true
    wine_session_xvfb=
  fi
}

# Wine runs only where the 64-bit loader is there and can start a process at all.
wine_usable() {
  command -v wine >/dev/null 2>&1 && command -v Xvfb >/dev/null 2>&1
}
