#!/usr/bin/env bash
# Runs a command with an X server: the caller's display when one is given, otherwise an Xvfb of
# its own on a free display number (tests/lib/display.sh), stopped when the command ends.
# ctest starts every test that opens windows through it, so a bare ctest needs no display.
#
# A desktop session always has a runtime folder (XDG_RUNTIME_DIR); a shell outside one (a
# chroot, su, a container, CI) may not. GLFW 3.4 looks for a Wayland compositor before it
# uses X11, and libwayland then prints "error: XDG_RUNTIME_DIR is invalid or not set in the
# environment." on standard error at every start of the game, which the tests that read what
# the game prints would take for the game's own. So where there is none, the run gets a private
# one, as a login would give it: the tests see the game as a player in a desktop session does.
set -euo pipefail
# shellcheck source=tests/lib/display.sh
. "$(dirname "$0")/../tests/lib/display.sh"
scratch=$(mktemp -d)
trap 'display_stop; rm -rf "$scratch"' EXIT
if [ -z "${DISPLAY:-}" ]; then
  display_start "$scratch" || { echo "with-display: $display_error" >&2; exit 1; }
fi
if [ ! -d "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR=$scratch/runtime
  mkdir -m 0700 "$XDG_RUNTIME_DIR" # as libwayland requires
  export XDG_RUNTIME_DIR
fi
status=0
"$@" || status=$?
exit "$status"
