#!/usr/bin/env bash
# Runs a command with an X server: the caller's display when one is given,
# otherwise a private Xvfb on a free display number (Mesa's software rasteriser draws there).
# -noreset: Xvfb otherwise resets when its last client leaves, and a test that opens the next
# window during the reset finds no server.
set -euo pipefail
if [ -n "${DISPLAY:-}" ]; then
  exec "$@"
fi
exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" "$@"
