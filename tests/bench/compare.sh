#!/usr/bin/env bash
# The game side by side with a bare GLFW window of the same context hints: start-up to the first
# frame presented, peak resident memory and CPU time over ten seconds of idle frames, medians of
# a few runs each, under a private Xvfb unless a display is set.
# Usage: tests/bench/compare.sh <build-dir> [--starts N] [--seconds S] [--idle-runs M]
set -euo pipefail
if [ $# -lt 1 ] || [ ! -d "$1" ]; then
  echo "usage: $0 <build-dir> [--starts N] [--seconds S] [--idle-runs M]" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
shift
# The game reads res/ from its working directory.
cd "$(dirname "$0")/../.."
exec tools/with-display.sh "$build/tests/bench/skewblox_compare" "$@"
