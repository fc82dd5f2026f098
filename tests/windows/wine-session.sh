# shellcheck shell=bash
# Sourced by the Windows tests: an X server and a Wine prefix of the run's own.
# wine_session_start <folder> starts the tests' Xvfb (tests/lib/display.sh) and makes a fresh
# Wine prefix in <folder>; wine_session_stop ends the prefix's Wine processes and the X server.
# Both export what wine needs: DISPLAY, WINEPREFIX. wine_settle waits, within a bound, for the
# prefix's programs to end.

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
  # diagnostics on the programs' standard error, which the tests read. No XInput either: GLFW
  # loads it for pads and frees it as the game ends, and Wine's XInput keeps a thread of its own
  # that, on a busy machine, now and then runs on into the freed library ("Unhandled page fault
  # on execute access" on standard error, the exit status unharmed). No test here plays a pad
  # under Wine; GLFW goes on without XInput. No menu builder: it would put the installer's
  # shortcuts, as menu entries and icons, into the real home's ~/.local/share.
  export WINEDLLOVERRIDES="mscoree,mshtml,xinput1_1,xinput1_2,xinput1_3,xinput1_4,xinput9_1_0=;winemenubuilder.exe=d"
  export WINEDEBUG=-all
  # Made in about 10 s on a quiet machine.
  timeout -k 5 180 wineboot --init >"$folder/wineboot.log" 2>&1 ||
    { echo "wineboot did not make the prefix within 180 s: $(tail -n 5 "$folder/wineboot.log")" >&2; return 1; }
  # A program that crashes ends at once, with its status: Wine's debugger, which it would start,
  # waits here without end (seen for 14 minutes), and the program with it.
  timeout -k 5 60 wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' \
    /v Debugger /t REG_SZ /d 'cmd.exe /c exit 1' /f >/dev/null 2>&1 ||
    { echo "reg.exe did not set the prefix's debugger within 60 s" >&2; return 1; }
  wine_settle 60 "wineboot's programs" || { echo "$wine_error" >&2; return 1; }
}

wine_error=

# Runs a command of Wine's and writes its standard output and error once it has ended. A Wine
# server the command starts keeps both open for as long as it runs (after the command, while
# the prefix has programs): a pipe from wine straight to a reader would keep the reader waiting,
# and a file does not.
wine_captured() { # command...
  local file status=0
  file=$(mktemp)
  "$@" >"$file" 2>&1 || status=$?
  cat "$file"
  rm -f "$file"
  return "$status"
}

# Waits up to <seconds> for every program of the prefix to end. Where some still run, it ends
# them all (the next check then starts on an idle prefix), sets wine_error to say what was
# waited for, and returns 1.
wine_settle() { # <seconds> <what was waited for>
  timeout -k 5 "$1" wineserver --wait && return 0
  wine_error="$2 still ran after $1 s"
  timeout -k 5 30 wineserver --kill 2>/dev/null || true
  return 1
}

wine_session_stop() {
  if [ -n "${WINEPREFIX:-}" ]; then
    timeout -k 5 30 wineserver --kill 2>/dev/null || true
  fi
  display_stop
}

# Wine runs only where the 64-bit loader is there and can start a process at all.
wine_usable() {
  command -v wine >/dev/null 2>&1 && command -v Xvfb >/dev/null 2>&1
}
