#!/usr/bin/env bash
# Installs what is missing, builds the game and its tests with g++, and runs the whole suite; then
# builds every test again with clang, AddressSanitizer and UndefinedBehaviorSanitizer and runs
# them once more: each run compiles everything with both compilers, warnings as errors.
# In the sanitized folder ctest sets the sanitizers' options itself and fails the run on any
# report that is not an excused leak (tests/sanitizers). Both runs always happen; the command
# fails if either does.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh test
jobs=$(nproc)
status=0

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKEWBLOX_TESTS=ON -DSKEWBLOX_WERROR=ON
cmake --build build -j "$jobs"
tools/with-display.sh ctest --test-dir build --output-on-failure -j "$jobs" || status=1
# The Windows release, cross-built and run under Wine on an X server of its own.
tests/windows/run-windows-tests.sh build build-windows || status=1
tests/web/run-web-tests.sh build build-web || status=1

cmake -S . -B build-sanitize -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKEWBLOX_TESTS=ON -DSKEWBLOX_WERROR=ON \
  -DSKEWBLOX_SANITIZE=ON
cmake --build build-sanitize -j "$jobs"
tools/with-display.sh ctest --test-dir build-sanitize --output-on-failure -j "$jobs" || status=1

exit "$status"
