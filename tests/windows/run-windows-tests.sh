#!/usr/bin/env bash
# The Windows release under Wine, on an X server and in a Wine prefix of the run's own:
# cross-builds the game with its tests (tools/build-windows.sh), checks what the exe carries,
# runs the game, GL and render test programs through CTest's emulator, then the real
# skewblox.exe from the unpacked zip (its reports, a drawn frame against the Linux game's, keys,
# Escape, bad pictures, a start-up failure as Explorer would start it, at 200 %) and the
# installer over an older one with its uninstaller, silently. Skips, saying so, only where Wine
# cannot run.
# Usage: tests/windows/run-windows-tests.sh <Linux build folder> [Windows build folder]
set -euo pipefail
# Wine's programs take their standard input from ours: where it is closed (as under CI, which
# gives none), the uninstaller's copy of itself fails in Wine's client ("recvmsg: Socket
# operation on non-socket") and leaves the game installed. Nothing here reads it.
exec </dev/null
cd "$(dirname "$0")/../.."
linux_build=$(realpath "${1:?usage: $0 <Linux build folder> [Windows build folder]}")
build=$(realpath -m "${2:-build-windows}")
matcher=$linux_build/tests/support/skewblox_frame_match
# shellcheck source=tests/windows/wine-session.sh
. tests/windows/wine-session.sh

skip() {
  echo "SKIPPED the Windows tests: $1"
  exit 0
}
command -v wine >/dev/null 2>&1 || skip "wine is not installed"
command -v x86_64-w64-mingw32-g++-posix >/dev/null 2>&1 || skip "MinGW-w64 is not installed"

start=$SECONDS
tools/build-windows.sh --tests "$build"
echo "Windows build: done at $((SECONDS - start)) s since the part began"

# The released game carries its icon and the version of project() as its file version.
version=$(sed -n 's/^project(Skewblox VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
resources=$(x86_64-w64-mingw32-windres -O rc -i "$build"/packaging/windows/stage/*/skewblox.exe)
# GLFW gives the window class (the title bar's and the taskbar's icon) the icon named GLFW_ICON.
for line in '"GLFW_ICON" 14 /* RT_GROUP_ICON */' "\"ProductVersion\", \"$version\"" \
  "\"FileVersion\", \"$version\"" '"CompanyName", "The Skewblox developers"'; do
  grep -qF "$line" <<<"$resources" || { echo "FAILED: skewblox.exe has no $line" >&2; exit 1; }
done
# A Windows program, which Explorer starts without a console, with the manifest that says
# which Windows it knows (10 and 11, 8.1, 8, 7) and that it scales itself to each monitor.
exe_header=$(x86_64-w64-mingw32-objdump -p "$build"/packaging/windows/stage/*/skewblox.exe)
grep -qE '^Subsystem[[:space:]]+00000002' <<<"$exe_header" ||
  { echo "FAILED: skewblox.exe is no Windows-subsystem program: $(grep ^Subsystem <<<"$exe_header")" >&2; exit 1; }
manifest=$(sed -n '/^1 24 \/\* RT_MANIFEST \*\//,/^END/p' <<<"$resources" | sed 's/""/"/g')
for line in '8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a' '1f676c76-80e1-4239-95bb-83d0f6d0da78' \
  '4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38' '35138b9a-5d96-4fbd-8e2d-a2440225f93a' \
  '<dpiAwareness xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">PerMonitorV2, PerMonitor</dpiAwareness>' \
  '<dpiAware xmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings">true/pm</dpiAware>' \
  '<requestedExecutionLevel level="asInvoker" uiAccess="false"/>'; do
  grep -qF "$line" <<<"$manifest" || { echo "FAILED: the manifest of skewblox.exe lacks $line" >&2; exit 1; }
done
# Windows refuses to start a program whose manifest gives its assembly a version of other than
# four numbers ("the side-by-side configuration is incorrect"); Wine starts it all the same.
identity=$(grep -o '<assemblyIdentity [^>]*name="Skewblox"[^>]*>' <<<"$manifest" || true)
[[ $identity =~ \ version=\"[0-9]+\.[0-9]+\.[0-9]+\.[0-9]+\" ]] ||
  { echo "FAILED: the manifest of skewblox.exe names no version of four numbers: $identity" >&2; exit 1; }
# The game installs for the player alone, so its installer asks for no administrator's rights;
# Wine does not ask either way. The manifest is the one resource of the installer with that
# element, read from the resources as they are stored (windres writes its text as numbers).
x86_64-w64-mingw32-windres -i "$build"/skewblox-*-setup.exe -O res -o "$build/setup-resources.res"
level=$(grep -ao '<requestedExecutionLevel [^>]*>' "$build/setup-resources.res" || true)
[ "$level" = '<requestedExecutionLevel level="asInvoker" uiAccess="false"/>' ] ||
  { echo "FAILED: the installer's manifest asks for ${level:-no execution level}, not asInvoker" >&2; exit 1; }

failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}
# Where a later check cannot run without this one, the part ends here.
give_up() {
  fail "$*"
  echo "$failures Windows checks failed; the rest were not run" >&2
  exit 1
}

work=$build/wine-tests
trap wine_session_stop EXIT
wine_session_start "$work" || give_up "no Wine session"
said=0
timeout -k 5 60 wine cmd.exe /c exit 0 >/dev/null 2>&1 || said=$?
case $said in
  0) ;;
  124 | 137) give_up "Wine's cmd.exe did not end within 60 s" ;;
  *) skip "wine cannot start a Windows program here" ;;
esac
echo "Wine prefix made: done at $((SECONDS - start)) s since the part began"

ctest --test-dir "$build" --output-on-failure -j "$(nproc)" || fail "test programs under Wine"
echo "Test programs under Wine: done at $((SECONDS - start)) s since the part began"

# The game's window, once it is shown; empty after 60 s without one, and then a line tells what
# there was instead: the windows on the screen, as X and as Windows see them, and the prefix's
# processes. Wine names a window's class after its program, which tells the game from the
# console a shortcut opens under the shortcut's name.
game_window() {
  if ! search_window 60 - --onlyvisible --classname '^skewblox[.]exe$'; then
    echo "No visible window of class skewblox.exe after 60 s. The screen's windows:" \
      "$(screen_windows | tr '\n' ';') The prefix's processes: $(prefix_processes | tr '\n' ';')" >&2
    echo "The game's windows, as Windows sees them:" >&2
    timeout -k 5 30 wine "$build/tests/windows/skewblox_list_windows.exe" skewblox.exe 2>&1 | tr -d '\r' >&2 ||
      echo "(not listed within 30 s)" >&2
    game_stacks >&2
  fi
  echo "$window"
}

# Where a game runs without a window, what each of its threads waits in (Wine's debugger
# walks every process of the prefix; only the game's threads are shown).
game_stacks() {
  echo "The game's threads, as Wine's debugger finds them:"
  timeout -k 5 60 winedbg --command "bt all" 2>&1 |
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
# give it: key_down takes it first.
press() { # window, key
  { key_down "$1" "$2" && sleep 0.1 && key_up "$1" "$2"; } || fail "$display_error"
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

# What a good start writes: the GL version line, then the shaders' reports. Windows' console
# ends lines with CR LF; the Linux game's reports follow its version line in the same order.
check_reports() { # stdout file, label
  local version reports expected
  version=$(head -n 1 "$1" | tr -d '\r')
  [[ $version =~ ^[0-9]+\.[0-9]+ ]] || fail "$2: the first line is no GL version: $version"
  reports=$(tail -n +2 "$1" | tr -d '\r' | grep -v '^$' || true)
  expected=$(printf '%s\n' "Compiling shader : res/texture.frag" "Compiling shader : res/texture.vert" \
    "Compiling shader : res/text.frag" "Compiling shader : res/text.vert" \
    "Linking program" "Linking program")
  [ "$reports" = "$expected" ] || fail "$2: the shader reports are not the game's: $reports"
}

# Plays in the folder: the game's window is the only new one on the screen (no console beside
# it), its icon is the game's, its size is 800 x 600 at the display's scale, the frame matches
# the Linux game's, Left moves the falling piece one column, Escape ends the game; with
# "reports", its exit status 0, its reports on standard output and nothing on standard error. Through a shortcut, `start
# /wait` answers with a status of its own (under Wine 8, 0 also where the game failed; under
# Wine 10, 4 where Escape ended it), so there only the end is checked.
play_checks() { # folder, label, reports|no-reports, scale, command...
  local folder=$1 label=$2 reports=$3 scale=$4
  shift 4
  local out=$work/$label.out err=$work/$label.err pid window status=0 before new icon size
  before=$(top_level_windows)
  (cd "$folder" && exec "$@" >"$out" 2>"$err") &
  pid=$!
  window=$(game_window)
  if [ -z "$window" ]; then
    fail "$label: no game window"
    wait_for "$pid" || true
    return
  fi
  sleep 1
  new=$(comm -13 <(echo "$before") <(top_level_windows) | tr '\n' ' ')
  [ "$new" = "$(printf '0x%x ' "$window")" ] ||
    fail "$label: new windows $new beside the game's $(printf '0x%x' "$window")"
  # The title bar's and the taskbar's icon is the one GLFW gives the window's class.
  # Wine takes the size its DPI asks for, one of the icon's pictures.
  icon=$(window_icon "$window")
  cmp -s <(echo "$icon") <(picture_icon "$build/packaging/windows/icon-$(head -n 1 <<<"$icon").png" 2>&1) ||
    fail "$label: the window's $(head -n 1 <<<"$icon")-pixel icon is not the game's"
  size=$(window_size "$window")
  [ "$size" = "$((800 * scale))x$((600 * scale))" ] ||
    fail "$label: the window is $size pixels at scale $scale"
  shoot "$window" "$work/$label-start.png"
  press "$window" Left
  sleep 0.3
  shoot "$window" "$work/$label-left.png"
  press "$window" Escape
  wait_for "$pid" || status=$?
  [ "$status" != 124 ] || fail "$label: the game still ran 10 s after Escape"
  if [ "$reports" = reports ]; then
    [ "$status" = 0 ] || fail "$label: Escape ended the game with $status"
    [ ! -s "$err" ] || fail "$label: standard error holds $(cat "$err")"
    check_reports "$out" "$label"
  fi
  # The Linux game draws on the same X server once the Windows one is gone, in a second or two.
  local before after
  before=$(timeout -k 5 60 "$matcher" "$work/$label-start.png" | tail -n 1) ||
    { fail "$label: the first frame is not the Linux game's"; return; }
  after=$(timeout -k 5 60 "$matcher" "$work/$label-left.png" | tail -n 1) ||
    { fail "$label: the frame after Left is not the Linux game's"; return; }
  local column_before column_after
  column_before=$(awk '{ print $4 }' <<<"$before")
  column_after=$(awk '{ print $4 }' <<<"$after")
  [ "$column_after" = $((column_before - 1)) ] ||
    fail "$label: Left took the piece from column $column_before to $column_after"
  echo "$label: frames match the Linux game's ($before; after Left: $after)"
}

# The zip unpacks to one folder, from which the game runs.
zip=$(echo "$build"/skewblox-*-windows-x86_64.zip)
unpacked=$work/zip
mkdir -p "$unpacked"
(cd "$unpacked" && cmake -E tar xf "$zip")
folder=$unpacked/$(basename "$zip" .zip)
for f in skewblox.exe LICENSE.txt README.txt res/tile.png res/font.png res/text.vert; do
  [ -f "$folder/$f" ] || fail "zip: no $f in $(basename "$folder")"
done
play_checks "$folder" zip reports 1 wine skewblox.exe
echo "Game from the zip: done at $((SECONDS - start)) s since the part began"

# A bad picture stops the start with the path on standard error and status 1.
for damage in missing cut random; do
  bad=$work/bad-$damage
  cp -r "$folder" "$bad"
  tile=$bad/res/tile.png
  case $damage in
    missing) rm "$tile" ;;
    cut)
      size=$(stat -c %s "$folder/res/tile.png")
      head -c "$((size / 2))" "$folder/res/tile.png" >"$tile"
      ;;
    random) head -c 138 /dev/urandom >"$tile" ;;
  esac
  status=0
  (cd "$bad" && timeout -k 5 60 wine skewblox.exe >"$bad.out" 2>"$bad.err") || status=$?
  [ "$status" != 124 ] || fail "tile.png $damage: the game still ran after 60 s"
  [ "$status" = 1 ] || [ "$status" = 124 ] || fail "tile.png $damage: status $status, not 1"
  message=$(tr -d '\r' <"$bad.err")
  [ "$message" = "Couldn't load image: res/tile.png" ] ||
    fail "tile.png $damage: standard error holds $message"
done
echo "Bad pictures: done at $((SECONDS - start)) s since the part began"

# Started as Explorer starts it, with no console and no standard handles, the game alone (no
# res/ beside it) shows why in a message box titled Skewblox, and ends with status 1 once the
# player has closed it.
lonely=$work/lonely
mkdir -p "$lonely"
cp "$folder/skewblox.exe" "$lonely"
said=$(timeout -k 5 120 wine "$build/tests/windows/skewblox_start_like_explorer.exe" \
  "$(winepath -w "$lonely/skewblox.exe")" "$(winepath -w "$lonely")" 2>&1 | tr -d '\r') ||
  fail "started as from Explorer: $said"
[ "$said" = "$(printf '%s\n' "box Skewblox: Couldn't load image: res/tile.png" "status 1")" ] ||
  fail "started as from Explorer, alone, the game said: $said"
echo "Start-up failure without a console: done at $((SECONDS - start)) s since the part began"

# An older build, made from this installer's script: its version is 0.9.0, and it installs two
# files this one does not have, which its own uninstaller removes.
old_version=0.9.0
old_installer=$work/skewblox-$old_version-setup.exe
awk -v version="$version" -v old="$old_version" -v out="$old_installer" '
  /^OutFile / { print "OutFile \"" out "\""; next }
  /Version|VIAddVersionKey/ { gsub(version, old) }
  { print }
  /^  File ".*\/res\/[*]"$/ { sub(/[*]"$/, "text.frag\""); sub(/File "/, "File \"/oname=old-only.frag\" \""); print }
  /^  File ".*\/README.txt"$/ { sub(/File "/, "File \"/oname=old-notes.txt\" \""); print }
  /^Section "Uninstall"$/ { print "  Delete \"$INSTDIR\\old-notes.txt\""; print "  Delete \"$INSTDIR\\res\\old-only.frag\"" }
' "$build/packaging/windows/skewblox.nsi" >"$work/old.nsi"
(cd "$build/packaging/windows" && makensis -V1 -NOCD "$work/old.nsi") || fail "the older installer cannot be made"

# The prefix's folders, each read within 60 s, without which no installer check can run.
windows_variable() { # name
  timeout -k 5 60 wine cmd.exe /c echo "%$1%" | tr -d '\r' ||
    give_up "Wine did not say what %$1% is within 60 s"
}
unix_path() { # Windows path
  timeout -k 5 60 winepath -u "$1" || give_up "winepath did not turn $1 into a path within 60 s"
}
programs=$(windows_variable LOCALAPPDATA)
home=$(unix_path "$programs\\Programs\\Skewblox")
settings=$(windows_variable APPDATA)
start_menu=$(unix_path "$settings\\Microsoft\\Windows\\Start Menu\\Programs")
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Skewblox'
# The values of the programs list's entry, one "name type data" a line; none where reg.exe did
# not answer within 60 s.
entry() {
  timeout -k 5 60 wine reg query "$key" 2>/dev/null | tr -d '\r' | tr -s ' \t' ' ' | sed 's/^ //' || true
}
# A silent install ends in a few seconds.
install_silently() { # label, installer
  timeout -k 5 120 wine "$2" /S || fail "$1: /S ended with $?, or still ran after 120 s"
  wine_settle 60 "$1's programs" || fail "$wine_error"
}
install_silently "the older installer" "$old_installer"
for f in old-notes.txt res/old-only.frag; do
  [ -f "$home/$f" ] || fail "the older installer did not install $f"
done
grep -qxF "DisplayVersion REG_SZ $old_version" <<<"$(entry)" || fail "the older installer's entry is not $old_version's"
echo "a note of the player's" >"$home/my-notes.txt"

# This build over it, silently: the game, its shortcut, one entry among the installed programs,
# the player's file, and nothing of the older build that this one does not have.
installer=$(echo "$build"/skewblox-*-setup.exe)
install_silently installer "$installer"
for f in skewblox.exe uninstall.exe LICENSE.txt README.txt res/tile.png res/font.png \
  res/text.vert res/text.frag res/texture.vert res/texture.frag my-notes.txt; do
  [ -f "$home/$f" ] || fail "installer: no $f in $home"
done
for f in old-notes.txt res/old-only.frag; do
  [ ! -e "$home/$f" ] || fail "installer: the older build's $f is left"
done
if grep -qv $'\r$' "$home/LICENSE.txt"; then
  fail "installer: LICENSE.txt has lines without Windows line ends"
fi
[ -f "$start_menu/Skewblox.lnk" ] || fail "installer: no Start-menu shortcut in $start_menu"
entries=$(timeout -k 5 60 wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null |
  tr -d '\r' | grep -c 'DisplayName.*Skewblox' || true)
[ "$entries" = 1 ] || fail "installer: the programs list holds $entries entries of Skewblox"
for value in "DisplayName REG_SZ Skewblox" "DisplayVersion REG_SZ $version" \
  "Publisher REG_SZ The Skewblox developers" "DisplayIcon REG_SZ $programs\\Programs\\Skewblox\\skewblox.exe,0" \
  "UninstallString REG_SZ \"$programs\\Programs\\Skewblox\\uninstall.exe\"" \
  "QuietUninstallString REG_SZ \"$programs\\Programs\\Skewblox\\uninstall.exe\" /S" \
  "NoModify REG_DWORD 0x1" "NoRepair REG_DWORD 0x1"; do
  grep -qxF "$value" <<<"$(entry)" || fail "installer: the programs list lacks $value"
done
# The estimated size, in KiB, is what the installer put there: within a factor of two of it.
# Settings shows it only as a number (REG_DWORD), never as text.
estimated=$(awk '$1 == "EstimatedSize" && $2 == "REG_DWORD" { print $3 }' <<<"$(entry)")
installed=$(du -sk --apparent-size --exclude=my-notes.txt "$home" | cut -f 1)
if [ -z "$estimated" ]; then
  fail "installer: no EstimatedSize of REG_DWORD: $(grep '^EstimatedSize' <<<"$(entry)" || echo none)"
elif ! ((estimated > installed / 2 && estimated < installed * 2)); then
  fail "installer: an estimated size of $((estimated)) KiB for $installed KiB of files"
fi
# The shortcut starts the game in the install folder, where it finds res/: its working
# directory is that folder, and the game started through it from elsewhere plays.
# (A string of a shortcut starts with its length, which strings may read as a character.)
# The folder goes through the environment: awk -v would read its backslashes as escapes.
strings -el "$start_menu/Skewblox.lnk" |
  folder="$programs\\Programs\\Skewblox" awk 'BEGIN { folder = ENVIRON["folder"] }
    substr($0, length($0) - length(folder) + 1) == folder { found = 1 } END { exit !found }' ||
  fail "installer: the shortcut does not start the game in its install folder"
play_checks "$work" shortcut no-reports 1 wine start /wait /unix "$start_menu/Skewblox.lnk"
echo "Installed game: done at $((SECONDS - start)) s since the part began"
# start returns as the game ends; its process may hold its file a moment longer.
wine_settle 30 "the game started through its shortcut" || fail "$wine_error"

# Windows' list of programs removes the game with its QuietUninstallString: all it installed
# goes, and the player's file stays, in its folder.
# The line is split as Windows splits it, into the quoted program and its arguments (through
# cmd.exe, wine would escape its quotes); an uninstaller that asks the player would wait for
# ever, and the timeout ends it.
quiet=$(sed -n 's/^QuietUninstallString REG_SZ //p' <<<"$(entry)")
uninstaller=${quiet#\"}
uninstaller=${uninstaller%%\"*}
read -r -a arguments <<<"${quiet#\""$uninstaller"\"}"
timeout -k 5 60 wine "$uninstaller" "${arguments[@]}" || fail "uninstaller: $quiet ended with $?, or still ran after 60 s"
wine_settle 60 "uninstaller: $quiet" || fail "$wine_error"
left="no folder"
if [ -d "$home" ]; then
  left=$(find "$home" -mindepth 1 -printf '%P\n' | sort | tr '\n' ' ')
fi
[ "$left" = "my-notes.txt " ] || fail "uninstaller: the install folder holds $left, not the player's file alone"
[ ! -e "$start_menu/Skewblox.lnk" ] || fail "uninstaller: the shortcut is left"
! timeout -k 5 60 wine reg query "$key" >/dev/null 2>&1 || fail "uninstaller: the programs list keeps the game"
echo "Installer and uninstaller: done at $((SECONDS - start)) s since the part began"

# The installer as a player runs it: Install, then its last page offers to start the game,
# checked, and Finish starts it in the install folder (where it finds res/: elsewhere it would
# show a message box, not an 800 x 600 window).
wine "$installer" &
setup=$!
status=0
pressed=$(timeout -k 5 60 wine "$build/tests/windows/skewblox_press_buttons.exe" "Skewblox Setup" \
  "&Install" "=Start Skewblox" "&Finish" | tr -d '\r') || status=$?
if [ "$status" != 0 ] || [ "$pressed" != "Start Skewblox: checked" ]; then
  fail "interactive installer: the buttons' helper ended with $status, saying: $pressed"
fi
window=$(game_window)
# Finish hands the game over and ends setup: the game runs on without it.
status=0
wait_for "$setup" || status=$?
[ "$status" != 124 ] || fail "interactive installer: setup still ran 10 s after Finish"
[ "$status" = 124 ] || [ "$status" = 0 ] || fail "interactive installer: setup ended with $status"
if [ -z "$window" ]; then
  fail "interactive installer: Finish started no game"
elif ! xwininfo -id "$window" 2>/dev/null | grep -q 'Map State: IsViewable'; then
  fail "interactive installer: the game's window went with setup"
else
  size=$(window_size "$window")
  [ "$size" = 800x600 ] || fail "interactive installer: Finish showed a window of $size, not the game's"
  press "$window" Escape
fi
wine_settle 60 "interactive installer: the game, after Escape," || fail "$wine_error"
timeout -k 5 60 wine "$home/uninstall.exe" /S ||
  fail "interactive installer: its uninstaller ended with $?, or still ran after 60 s"
wine_settle 60 "interactive installer: its uninstaller" || fail "$wine_error"
echo "Interactive installer: done at $((SECONDS - start)) s since the part began"

# At 200 % (Wine's DPI at 192, read when its server starts), the window is 1600 x 1200 pixels
# and its frame the Linux game's.
timeout -k 5 60 wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 192 /f >/dev/null ||
  fail "scaled: reg.exe did not set LogPixels within 60 s"
timeout -k 5 30 wineserver --kill || true
wine_settle 30 "Wine's server, killed for its new DPI" || fail "$wine_error"
play_checks "$folder" scaled reports 2 wine skewblox.exe
echo "Game at 200 %: done at $((SECONDS - start)) s since the part began"

if [ "$failures" -ne 0 ]; then
  echo "$failures Windows checks failed" >&2
  exit 1
fi
echo "All Windows checks passed in $((SECONDS - start)) s"
