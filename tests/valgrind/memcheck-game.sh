#!/usr/bin/env bash
# Runs the real game under valgrind's memcheck on an X server of its own and plays it for half a
# minute with real key presses, then presses Escape. Fails unless the game exits by itself with
# status 0, memcheck reports no error with a frame in the game's code, and nothing definitely
# lost was allocated with a frame of the game's code on its stack. Errors and leaks with no such
# frame (on Mesa's own threads) are counted, not failed; library-errors.supp excuses the few
# known ones inside the system's libraries whose stacks run down through the game's code.
# Usage: memcheck-game.sh <game executable> <project root>
set -euo pipefail
exe=$(realpath "$1")
root=$2
here=$(cd "$(dirname "$0")" && pwd)
playSeconds=30
startSeconds=600 # the window, then its first drawn frame, under valgrind on a slow machine
work=$(mktemp -d)
game=
# shellcheck source=tests/lib/display.sh
. "$root/tests/lib/display.sh"

cleanup() {
  if [ -n "$game" ]; then kill "$game" 2>/dev/null || true; fi
  display_stop
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  for f in out err; do
    [ -s "$work/$f" ] && { echo "--- game std$f:" >&2; tail -n 20 "$work/$f" >&2; }
  done
  exit 1
}

# An X server of this test's own: no other test's window can cover the game's (screenshots
# read what is on screen) or take the focus from it (key presses go to the focused window).
display_start "$work" || fail "$display_error"

# llvmpipe's rasterizer threads, which valgrind runs one at a time, spin on each other: with
# them the game showed no window in nine minutes, with none it draws a frame in about a second.
export LP_NUM_THREADS=0

cd "$root"
started=$SECONDS
valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite \
  --errors-for-leak-kinds=definite --num-callers=500 --keep-debuginfo=yes \
  --suppressions="$here/library-errors.supp" \
  --xml=yes --xml-file="$work/memcheck.xml" --log-file="$work/memcheck.log" \
  "$exe" >"$work/out" 2>"$work/err" &
game=$!

await_window "$startSeconds" "$game" "$game" || fail "$display_error"

shot() { screenshot "$window" 2>/dev/null | md5sum | cut -d' ' -f1; }

# Waits until the window has shown n new pictures. Under memcheck a frame lasts a second or more,
# so each one steps the falling piece down a row (or brings the next one in) and looks new.
framesShown() {
  local n=$1 last now
  last=$(shot)
  while [ "$n" -gt 0 ]; do
    kill -0 "$game" 2>/dev/null || fail "the game ended while it was being played"
    [ $((SECONDS - started)) -lt $((startSeconds + 10 * playSeconds)) ] ||
      fail "the game stopped showing new frames"
    sleep 0.2
    now=$(shot)
    if [ "$now" != "$last" ]; then
      n=$((n - 1))
      last=$now
    fi
  done
}

# The first frame is up once the window's picture has changed twice since it was mapped.
framesShown 2
echo "first frames after $((SECONDS - started)) s"

# The game reads the keys once a frame. A key held for two new pictures was down at one of the
# game's reads at least, and a key released for two was up at one: each press acts once.
press() {
  key_down "$window" "$1" || fail "$display_error"
  framesShown 2
  key_up "$window" "$1" || fail "$display_error"
  framesShown 2
}

# Every game key within the first seven presses, then more moves, turns and drops.
keys=(Left Up space semicolon Shift_L Right Down Left Left space Up Up Right space Shift_L)
playStarted=$SECONDS
presses=0
while [ $((SECONDS - playStarted)) -lt "$playSeconds" ]; do
  press "${keys[presses % ${#keys[@]}]}"
  presses=$((presses + 1))
done
echo "$presses key presses in $((SECONDS - playStarted)) s"

# The last frame, the teardown and memcheck's leak search.
quit_with_escape "$window" "$game" 300 || fail "$display_error"
game=
status=$exit_status
echo "game ended with status $status after $((SECONDS - started)) s"

python3 "$here/memcheck-report.py" "$work/memcheck.xml" "$exe" || fail "memcheck found faults of ours"

[ "$status" -eq 0 ] || fail "the game ended with status $status"
