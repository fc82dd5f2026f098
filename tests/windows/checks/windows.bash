# shellcheck shell=bash
# What the Windows checks share (loaded by each .bats file beside this one): the game's window
# and what to say where there is none, key presses, icons, sizes and screenshots, a bounded wait
# on a process, a play of the game recorded for the checks to judge, and the programs list.
# The session (X server, prefix, the prefix's folders) comes from setup_suite.bash, and
# wine_settle from wine-session.sh.
# shellcheck disable=SC2154 # the session's names are set by setup_suite.bash, display_error by display.sh

# shellcheck source=tests/windows/wine-session.sh
. "$SKEWBLOX_SOURCE/tests/windows/wine-session.sh"

# A file's set-up says what it did and how long it took, on the checks' own output (bats's fd 3):
# the checks' times leave it out.
set_up_took() { # what was done
  echo "# $(basename "$BATS_TEST_FILENAME" .bats): $1 in $SECONDS s" >&3
}

# Fails the check, saying what was found.
flunk() {
  echo "$*"
  return 1
}

# The game's window, once it is shown; empty after 60 s without one, and then a line tells what
# there was instead: the windows on the screen, as X and as Windows see them, the prefix's
# processes and the game's threads. Wine names a window's class after its program, which tells
# the game from the console a shortcut opens under the shortcut's name.
game_window() {
  if ! search_window 60 - --onlyvisible --classname '^skewblox[.]exe$'; then
    echo "No visible window of class skewblox.exe after 60 s. The screen's windows:" \
      "$(screen_windows | tr '\n' ';') The prefix's processes: $(prefix_processes | tr '\n' ';')" >&2
    echo "The game's windows, as Windows sees them:" >&2
    wine_captured timeout -k 5 30 wine "$windows_build/tests/windows/skewblox_list_windows.exe" skewblox.exe 2>&1 |
      tr -d '\r' >&2 || echo "(not listed within 30 s)" >&2
    game_stacks >&2
  fi
  echo "$window"
}

# Where a game runs without a window, what each of its threads waits in (Wine's debugger
# walks every process of the prefix; only the game's threads are shown).
game_stacks() {
  echo "The game's threads, as Wine's debugger finds them:"
  wine_captured timeout -k 5 60 winedbg --command "bt all" 2>&1 |
    awk '/^Backtracing for thread/ { shown = /skewblox[.]exe/ } shown' | head -n 150
  return 0
}

# The processes of this run's prefix (other runs on the machine have prefixes of their own), one
# a line: pid and command line.
prefix_processes() {
  local process
  for process in /proc/[0-9]*; do
    tr '\0' '\n' 2>/dev/null <"$process/environ" | grep -qxF "WINEPREFIX=$WINEPREFIX" &&
      echo "${process#/proc/} $(tr '\0' ' ' 2>/dev/null <"$process/cmdline")"
  done
  return 0
}

# The root's children, one a line: id, map state, class and title.
screen_windows() {
  local id
  for id in $(xwininfo -root -children 2>/dev/null | awk '$1 ~ /^0x/ { print $1 }'); do
    echo "$id $(xwininfo -id "$id" 2>/dev/null | sed -n 's/.*Map State: //p')" \
      "$(xprop -id "$id" WM_CLASS WM_NAME 2>/dev/null | sed 's/^[^=]*= //' | tr '\n' ' ')"
  done
}

# Keys reach a Wine window only while it has the focus, and there is no window manager to
# give it: key_down takes it first. What went wrong is added to <log>.
press() { # window, key, log
  { key_down "$1" "$2" && sleep 0.1 && key_up "$1" "$2"; } || echo "$display_error" >>"$3"
}

# A window's first icon as Wine hands it to X (its width, its height, then its pixels, one
# AARRGGBB a line) beside a picture's; a pixel that is wholly transparent is "00", whatever its
# colour.
window_icon() { # window
  local values
  values=$(xprop -id "$1" -notype 32c _NET_WM_ICON | sed 's/^[^=]*= //' | tr -d ' ' | tr ',' '\n')
  head -n 2 <<<"$values"
  tail -n +3 <<<"$values" | head -n "$(($(sed -n 1p <<<"$values") * $(sed -n 2p <<<"$values")))" |
    xargs printf '%08X\n' | sed 's/^00.*/00/'
}
picture_icon() { # picture
  identify -format '%w\n%h\n' "$1"
  convert "$1" -depth 8 txt:- | sed -n 's/.*#\([0-9A-F]\{6\}\)\([0-9A-F]\{2\}\) .*/\2\1/p' | sed 's/^00.*/00/'
}

window_size() { # window: its width x height in pixels
  xwininfo -id "$1" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'
}

shoot() { # window, picture
  screenshot "$1" | convert xwd:- "$2"
}

# Ends when the process does, or after 10 s; its status, or 124 when it did not end, and then
# it is ended (killed where it outlasts its TERM by 2 s).
wait_for() { # pid
  local tries=50
  while [ "$tries" -gt 0 ]; do
    tries=$((tries - 1))
    kill -0 "$1" 2>/dev/null || break
    sleep 0.2
  done
  if kill -0 "$1" 2>/dev/null; then
    kill "$1"
    tries=10
    while kill -0 "$1" 2>/dev/null && [ "$tries" -gt 0 ]; do
      tries=$((tries - 1))
      sleep 0.2
    done
    kill -KILL "$1" 2>/dev/null || true
    wait "$1" || true
    return 124
  fi
  wait "$1"
}

# Plays the game once and keeps in <folder> what the checks judge: its standard output and error
# (out, err), its window (window, empty where none showed), the windows new beside it (new), its
# icon beside the picture of that size (icon, icon.png), its size (size), screenshots at the
# start and after Left, the status after Escape (status, 124 where it still ran 10 s later), the
# Linux game's reading of both screenshots (start.match, left.match, empty where it found none)
# and what went wrong on the way (trouble).
play_game() { # folder to keep it in, folder to start in, command...
  local keep=$1 folder=$2
  shift 2
  rm -rf "$keep"
  mkdir -p "$keep"
  : >"$keep/trouble"
  local pid window before status=0
  before=$(top_level_windows)
  (cd "$folder" && exec "$@" >"$keep/out" 2>"$keep/err") &
  pid=$!
  window=$(game_window 2>>"$keep/trouble")
  echo "$window" >"$keep/window"
  if [ -z "$window" ]; then
    wait_for "$pid" || true
    return 0
  fi
  sleep 1
  comm -13 <(echo "$before") <(top_level_windows) | tr '\n' ' ' >"$keep/new"
  # The title bar's and the taskbar's icon is the one GLFW gives the window's class.
  # Wine takes the size its DPI asks for, one of the icon's pictures.
  window_icon "$window" >"$keep/icon"
  picture_icon "$windows_build/packaging/windows/icon-$(head -n 1 "$keep/icon").png" >"$keep/icon.png" 2>&1 || true
  window_size "$window" >"$keep/size"
  shoot "$window" "$keep/start.png"
  press "$window" Left "$keep/trouble"
  sleep 0.3
  shoot "$window" "$keep/left.png"
  press "$window" Escape "$keep/trouble"
  wait_for "$pid" || status=$?
  echo "$status" >"$keep/status"
  # The Linux game draws on the same X server once the Windows one is gone, in a second or two.
  local shot
  for shot in start left; do
    timeout -k 5 60 "$matcher" "$keep/$shot.png" 2>>"$keep/trouble" | tail -n 1 >"$keep/$shot.match" || true
  done
}

# The checks of a play: each reads what play_game kept.
played_window() { # folder
  [ -s "$1/window" ] || flunk "no game window: $(cat "$1/trouble")"
}
played_alone() { # folder
  played_window "$1"
  local expected
  expected=$(printf '0x%x ' "$(cat "$1/window")")
  [ "$(cat "$1/new")" = "$expected" ] || flunk "new windows $(cat "$1/new")beside the game's $expected"
}
played_icon() { # folder
  played_window "$1"
  cmp -s "$1/icon" "$1/icon.png" || flunk "the window's $(head -n 1 "$1/icon")-pixel icon is not the game's"
}
played_size() { # folder, scale
  played_window "$1"
  [ "$(cat "$1/size")" = "$((800 * $2))x$((600 * $2))" ] || flunk "the window is $(cat "$1/size") pixels at scale $2"
}
played_first_frame() { # folder
  played_window "$1"
  [ -s "$1/start.match" ] || flunk "the first frame is not the Linux game's: $(cat "$1/trouble")"
  echo "the first frame: $(cat "$1/start.match")"
}
played_left() { # folder
  played_first_frame "$1"
  [ -s "$1/left.match" ] || flunk "the frame after Left is not the Linux game's: $(cat "$1/trouble")"
  local before after
  before=$(awk '{ print $4 }' "$1/start.match")
  after=$(awk '{ print $4 }' "$1/left.match")
  [ "$after" = $((before - 1)) ] || flunk "Left took the piece from column $before to $after"
}
played_escape() { # folder, status expected
  played_window "$1"
  local status
  status=$(cat "$1/status")
  [ "$status" != 124 ] || flunk "the game still ran 10 s after Escape"
  [ -z "$2" ] || [ "$status" = "$2" ] || flunk "Escape ended the game with $status"
}
# What a good start writes: the GL version line, then the shaders' reports, and nothing on
# standard error. Windows' console ends lines with CR LF; the Linux game's reports follow its
# version line in the same order.
played_reports() { # folder
  played_window "$1"
  [ ! -s "$1/err" ] || flunk "standard error holds $(cat "$1/err")"
  local version reports expected
  version=$(head -n 1 "$1/out" | tr -d '\r')
  [[ $version =~ ^[0-9]+\.[0-9]+ ]] || flunk "the first line is no GL version: $version"
  reports=$(tail -n +2 "$1/out" | tr -d '\r' | grep -v '^$' || true)
  expected=$(printf '%s\n' "Compiling shader : res/texture.frag" "Compiling shader : res/texture.vert" \
    "Compiling shader : res/text.frag" "Compiling shader : res/text.vert" \
    "Linking program" "Linking program")
  [ "$reports" = "$expected" ] || flunk "the shader reports are not the game's: $reports"
}

# The unpacked zip's folder, unpacked once for the run.
zip_folder() {
  local zip
  zip=$(echo "$windows_build"/skewblox-*-windows-x86_64.zip)
  if [ ! -d "$work/zip" ]; then
    mkdir -p "$work/zip.part"
    (cd "$work/zip.part" && cmake -E tar xf "$zip") && mv "$work/zip.part" "$work/zip"
  fi
  echo "$work/zip/$(basename "$zip" .zip)"
}

uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Skewblox'
# The values of the programs list's entry, one "name type data" a line; none where reg.exe did
# not answer within 60 s.
entry() {
  wine_captured timeout -k 5 60 wine reg query "$uninstall_key" 2>/dev/null | tr -d '\r' | tr -s ' \t' ' ' |
    sed 's/^ //' || true
}

# A silent install ends in a few seconds.
install_silently() { # installer
  timeout -k 5 120 wine "$1" /S || flunk "$(basename "$1") /S ended with $?, or still ran after 120 s"
  wine_settle 60 "$(basename "$1")'s programs" || flunk "$wine_error"
}
