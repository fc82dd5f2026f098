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
server=
game=

cleanup() {
  if [ -n "$game" ]; then kill "$game" 2>/dev/null || true; fi
  if [ -n "$server" ]; then kill "$server" 2>/dev/null || true; fi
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
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" \
  >/dev/null 2>&1 &
server=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
DISPLAY=":$(cat "$work/display")"
export DISPLAY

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

window=
while [ -z "$window" ]; do
  kill -0 "$game" 2>/dev/null || fail "the game ended before it showed its window"
  [ $((SECONDS - started)) -lt "$startSeconds" ] || fail "no window after $startSeconds s"
  window=$(xdotool search --onlyvisible --pid "$game" --name '^Skewblox$' 2>/dev/null |
    head -n 1 || true)
  [ -n "$window" ] || sleep 0.5
done

shot() { xwd -silent -id "$window" 2>/dev/null | md5sum | cut -d' ' -f1; }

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
  xdotool windowfocus --sync "$window" keydown "$1"
  framesShown 2
  xdotool windowfocus --sync "$window" keyup "$1"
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

xdotool windowfocus --sync "$window" keydown Escape
# The last frame, the teardown and memcheck's leak search.
for _ in $(seq 600); do kill -0 "$game" 2>/dev/null || break; sleep 0.5; done
kill -0 "$game" 2>/dev/null && fail "the game was still running 300 s after Escape"
status=0
wait "$game" || status=$?
game=
echo "game ended with status $status after $((SECONDS - started)) s"

# Every error and definite leak, judged by its whole stack: one frame in the game's own code
# (all of it is linked into the executable) makes it ours. The stacks of ours are printed.
awk -v exe="$exe" '
  function tag(line, name) {
    sub("^ *<" name ">", "", line)
    sub("</" name ">.*$", "", line)
    return line
  }
  function report(title) {
    print title ": " what
    printf "%s", frames
    bad = 1
  }
  /<error>/ { inError = 1; kind = ""; what = ""; ours = 0; bytes = 0; frames = ""; fn = ""; place = "" }
  inError && /<kind>/ { kind = tag($0, "kind") }
  inError && /<(what|text)>/ && what == "" { what = $0; gsub(/ *<\/?(what|text)>/, "", what) }
  inError && /<leakedbytes>/ { bytes = tag($0, "leakedbytes") }
  inError && /<frame>/ { fn = "?"; obj = ""; file = ""; line = "" }
  inError && /<obj>/ { obj = tag($0, "obj"); if (obj == exe) ours = 1 }
  inError && /<fn>/ { fn = tag($0, "fn") }
  inError && /<file>/ { file = tag($0, "file") }
  inError && /<line>/ { line = tag($0, "line") }
  inError && /<\/frame>/ {
    frames = frames "    " fn " (" (file != "" ? file ":" line : obj) ")\n"
  }
  /<\/error>/ {
    inError = 0
    if (kind == "Leak_DefinitelyLost") {
      if (ours) { leakOurs += bytes; report("definitely lost from our code") }
      else leakElsewhere += bytes
    } else if (ours) { errorsOurs++; report("error in our code, " kind) }
    else errorsElsewhere++
  }
  /<fatal_signal>/ { print "the game died of a signal"; bad = 1 }
  /<suppcounts>/ { inSuppressed = 1 }
  inSuppressed && /<count>/ { count = tag($0, "count") }
  inSuppressed && /<name>/ { print "excused by library-errors.supp: " count " x " tag($0, "name") }
  /<\/suppcounts>/ { inSuppressed = 0 }
  END {
    printf "memcheck: %d errors in our code, %d elsewhere; definitely lost: %d bytes from our " \
           "code, %d elsewhere\n", errorsOurs, errorsElsewhere, leakOurs, leakElsewhere
    exit bad
  }
' "$work/memcheck.xml" || fail "memcheck found faults of ours"

[ "$status" -eq 0 ] || fail "the game ended with status $status"
