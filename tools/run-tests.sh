#!/usr/bin/env bash
# Installs what is missing, builds the game and its tests, and runs the whole suite.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh test
jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKEWBLOX_TESTS=ON
cmake --build build -j "$jobs"
tools/with-display.sh ctest --test-dir build --output-on-failure -j "$jobs"
