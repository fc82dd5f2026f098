# shellcheck shell=bash
# Shared by the package tests (sourced, bash): a scratch folder, the list of installed files,
# and one run of an installed launcher on an X server of the test's own.

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The scratch folder goes, and a game still running from a failed step is ended, on any exit.
scratch=$(mktemp -d "${TMPDIR:-/tmp}/skewblox-package.XXXXXX") || fail "no scratch folder"
game_pid=
xvfb_pid=
cleanup() {
  if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then
    kill "$game_pid" 2>/dev/null
    wait "$game_pid" 2>/dev/null
  fi
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  rm -rf "$scratch"
}
trap cleanup EXIT

# Without a window manager every window that opens takes the keyboard focus, so on a server
# shared with other tests a window of theirs could swallow the Escape meant for the game.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$scratch/display" \
  2>"$scratch/xvfb.log" &
xvfb_pid=$!
xvfb_deadline=$((SECONDS + 10))
until [ -s "$scratch/display" ]; do
  [ "$SECONDS" -lt "$xvfb_deadline" ] || fail "Xvfb did not start: $(cat "$scratch/xvfb.log")"
  sleep 0.05
done
DISPLAY=":$(cat "$scratch/display")"
export DISPLAY
unset XAUTHORITY

# Every file an install puts under the prefix, and nothing else: no test or tool binary.
installed_files() {
  cat <<'LIST'
bin/skewblox
lib/skewblox/skewblox
share/applications/skewblox.desktop
share/icons/hicolor/128x128/apps/skewblox.png
share/icons/hicolor/64x64/apps/skewblox.png
share/man/man6/skewblox.6.gz
share/skewblox/res/font.png
share/skewblox/res/text.frag
share/skewblox/res/text.vert
share/skewblox/res/texture.frag
share/skewblox/res/texture.vert
share/skewblox/res/tile.png
LIST
}

expect_installed_files() { # <prefix>
  (cd "$1" && find . \( -type f -o -type l \) | sed 's|^\./||' | LC_ALL=C sort) >"$scratch/found" ||
    fail "cannot list $1"
  installed_files | LC_ALL=C sort >"$scratch/wanted"
  diff -u "$scratch/wanted" "$scratch/found" >&2 || fail "files under $1 differ from the list (- wanted, + found)"
}

# Starts <launcher> from <folder> in the background; stdout and stderr go to $scratch/out, err.
start_game() { # <launcher> <folder>
  # The subshell becomes the launcher and the launcher becomes the game (exec), so $! is the
  # game's own process id, the one its window carries.
  (cd "$2" && exec "$1" >"$scratch/out" 2>"$scratch/err") &
  game_pid=$!
}

# Waits up to <seconds> for the game to end and sets game_status to its exit status.
await_exit() { # <seconds>
  local deadline=$((SECONDS + $1))
  while kill -0 "$game_pid" 2>/dev/null; do
    [ "$SECONDS" -lt "$deadline" ] || fail "the game still runs after $1 s"
    sleep 0.1
  done
  game_status=0
  wait "$game_pid" || game_status=$?
  game_pid=
}

# Runs <launcher> from <folder>: its window must open, Escape must end it with status 0, and it
# must print the OpenGL version line first and nothing on standard error.
play_and_quit() { # <launcher> <folder>
  start_game "$1" "$2"
  local window='' deadline=$((SECONDS + 20))
  while [ -z "$window" ]; do
    kill -0 "$game_pid" 2>/dev/null || { await_exit 1; fail "$1 ended ($game_status) before its window opened: $(cat "$scratch/err")"; }
    [ "$SECONDS" -lt "$deadline" ] ||
      fail "no window titled Skewblox of process $game_pid within 20 s (the launcher must exec the game)"
    sleep 0.1
    window=$(xdotool search --all --onlyvisible --pid "$game_pid" --name '^Skewblox$' 2>/dev/null | head -n 1)
  done
  # The game polls key states once a frame: a press shorter than a frame could go unseen, and
  # the first frame of a sanitized build on a busy machine can take longer than any fixed wait.
  # So Escape is held until the game has gone.
  if ! xdotool windowfocus --sync "$window" keydown Escape 2>"$scratch/xdotool"; then
    kill -0 "$game_pid" 2>/dev/null || { await_exit 1; fail "$1 ended ($game_status) as its window opened: $(cat "$scratch/err")"; }
    fail "xdotool could not press Escape in window $window: $(cat "$scratch/xdotool")"
  fi
  await_exit 10
  xdotool keyup Escape
  [ "$game_status" -eq 0 ] || fail "$1 ended with status $game_status after Escape: $(cat "$scratch/err")"
  [ ! -s "$scratch/err" ] || fail "$1 wrote to standard error: $(cat "$scratch/err")"
  local first
  first=$(head -n 1 "$scratch/out")
  [[ "$first" =~ ^[0-9]+\.[0-9]+ ]] || fail "the first output line of $1 is not an OpenGL version: '$first'"
}

# Runs <launcher> from <folder> and expects it to fail at once with <message> and status 1.
expect_failure() { # <launcher> <folder> <message>
  start_game "$1" "$2"
  await_exit 20
  [ "$game_status" -eq 1 ] || fail "$1 ended with status $game_status, not 1"
  [ "$(cat "$scratch/err")" = "$3" ] || fail "$1 printed '$(cat "$scratch/err")' on standard error, not '$3'"
}
