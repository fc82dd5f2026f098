#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it; it reads res/ from the project folder.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh play
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKEWBLOX_TESTS=OFF
cmake --build build -j "$(nproc)" --target skewblox
exec build/skewblox
