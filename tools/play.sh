#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it; it reads res/ from the project folder.
# It builds in a folder of its own, build-play, without the tests and with the compiler's
# warnings as warnings, so that build/, the contributors' loop, keeps the tests and settings it
# was configured with. The build says one line where it has something to build, and shows its
# errors where it fails; all it writes goes to build-play/play-build.log.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=tools/lib/report.sh
. tools/lib/report.sh
tools/install-deps.sh play
build="build-play"
mkdir -p "$build"
log=$build/play-build.log
start=$SECONDS
if ! {
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKEWBLOX_TESTS=OFF >"$log" 2>&1 &&
    cmake --build "$build" -j "$(nproc)" --target skewblox 2>&1 | tee -a "$log" |
    awk '/Building|Linking/ && !shown { print "Building the game (its log: '"$log"')"; shown = 1; fflush() }'
}; then
  build_errors "$log" 1
  echo "The build failed; its whole output: $log" >&2
  exit 1
fi
if grep -qE 'Building|Linking' "$log"; then
  echo "Built the game in $((SECONDS - start)) s"
fi
exec "$build/skewblox"
