# shellcheck shell=bash
# Shared by the package tests (sourced, bash): a scratch folder, the list of installed files,
# and one run of an installed launcher on an X server of the test's own.
# shellcheck source=tests/lib/display.sh
. "$(dirname "${BASH_SOURCE[0]}")/display.sh"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The scratch folder goes, and a game still running from a failed step is ended, on any exit.
scratch=$(mktemp -d "${TMPDIR:-/tmp}/skewblox-package.XXXXXX") || fail "no scratch folder"
game_pid=
cleanup() {
  if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then
    kill "$game_pid" 2>/dev/null
    wait "$game_pid" 2>/dev/null
  fi
  display_stop
  rm -rf "$scratch"
}
trap cleanup EXIT

# Without a window manager every window that opens takes the keyboard focus, so on a server
# shared with other tests a window of theirs could swallow the Escape meant for the game.
display_start "$scratch" || fail "$display_error"

# Every file an install puts under the prefix, and nothing else: no test or tool binary.
installed_files() {
  cat <<'LIST'
games/skewblox
lib/skewblox/skewblox
share/applications/org.skewblox.skewblox.desktop
share/doc/skewblox/changelog.gz
share/doc/skewblox/copyright
share/icons/hicolor/128x128/apps/skewblox.png
share/icons/hicolor/64x64/apps/skewblox.png
share/man/man6/skewblox.6.gz
share/metainfo/org.skewblox.skewblox.metainfo.xml
share/skewblox/res/font.png
share/skewblox/res/text.frag
share/skewblox/res/text.vert
share/skewblox/res/texture.frag
share/skewblox/res/texture.vert
share/skewblox/res/tile.png
share/skewblox/screenshot.png
LIST
}

expect_installed_files() { # <prefix>
  (cd "$1" && find . \( -type f -o -type l \) | sed 's|^\./||' | LC_ALL=C sort) >"$scratch/found" ||
    fail "cannot list $1"
  installed_files | LC_ALL=C sort >"$scratch/wanted"
  diff -u "$scratch/wanted" "$scratch/found" >&2 || fail "files under $1 differ from the list (- wanted, + found)"
}

# Fails on any error (E:) or warning (W:) line in the report <log> of the checker <name>;
# lower levels (information, pedantic, experimental) are left to the reader of the log.
expect_no_errors_or_warnings() { # <name> <log>
  if grep -E '^[[:space:]]*[EW]: ' "$2" >"$scratch/reported"; then
    fail "$1 reports: $(cat "$scratch/reported")"
  fi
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
  local waited=0
  await_window 20 "$game_pid" "$game_pid" || waited=$?
  if [ "$waited" -eq 1 ]; then
    await_exit 1
    fail "$1 ended ($game_status) before its window opened: $(cat "$scratch/err")"
  fi
  [ "$waited" -eq 0 ] || fail "$display_error (the launcher must exec the game)"
  local quit=0
  quit_with_escape "$window" "$game_pid" 10 || quit=$?
  if [ "$quit" -eq 1 ] && ! kill -0 "$game_pid" 2>/dev/null; then
    await_exit 1
    fail "$1 ended ($game_status) as its window opened: $(cat "$scratch/err")"
  fi
  [ "$quit" -eq 0 ] || fail "$display_error"
  game_pid=
  [ "$exit_status" -eq 0 ] || fail "$1 ended with status $exit_status after Escape: $(cat "$scratch/err")"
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
