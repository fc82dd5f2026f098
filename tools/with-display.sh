#!/usr/bin/env bash
# Runs a command with an X server: the caller's display when one is given,
# otherwise a private Xvfb on a free display number (Mesa's software rasteriser draws there).
# -noreset: Xvfb otherwise resets when its last client leaves, and a test that opens the next
# window during the reset finds no server.
#
# A desktop session always has a runtime folder (XDG_RUNTIME_DIR); a shell outside one (a
# chroot, su, a container, CI) may not. GLFW 3.4 looks for a Wayland compositor before it
# uses X11, and libwayland then prints "error: XDG_RUNTIME_DIR is invalid or not set in the
# environment." on standard error at every start of the game, which the tests that read what
# the game prints would take for the game's own. So where there is none, the run gets a private
# one, as a login would give it: the tests see the game as a player in a desktop session does.
set -euo pipefail
run=("$@")
if [ -z "${DISPLAY:-}" ]; then
  run=(xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" "$@")
fi
if [ -d "${XDG_RUNTIME_DIR:-}" ]; then
  exec "${run[@]}"
fi
XDG_RUNTIME_DIR=$(mktemp -d) # mode 0700, as libwayland requires
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
status=0
"${run[@]}" || status=$?
exit "$status"
