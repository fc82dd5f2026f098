#!/usr/bin/env bash
# Installs what is missing, then runs the test command's parts one after another, each under a
# heading that ends with its verdict and time, and a summary of all at the end (tools/lib/report.sh):
# the g++ suite, the Windows release under Wine, and every test again built with clang,
# AddressSanitizer and UndefinedBehaviorSanitizer. Each compiles with warnings as errors.
# In the sanitized folder ctest sets the sanitizers' options itself and fails the run on any
# report that is not an excused leak (tests/sanitizers). Every part runs whatever the others
# did; the command fails if any does. CMake's and the compilers' output goes to one log, which
# the summary names; a failing build shows its errors. What the programs it runs keep per user
# goes to build/run-home, not the home folder.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=tools/lib/cache.sh
. tools/lib/cache.sh
# shellcheck source=tools/lib/report.sh
. tools/lib/report.sh
# shellcheck source=tools/lib/own-folders.sh
. tools/lib/own-folders.sh
tools/install-deps.sh test
jobs=$(nproc)
mkdir -p build
use_own_folders "$PWD/build/run-home"
export SKEWBLOX_BUILD_LOG=$PWD/build/run-tests.log
: >"$SKEWBLOX_BUILD_LOG"
cache_compiler_options "$PWD"

suite() { # build folder, cmake options...
  local build=$1
  shift
  logged cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKEWBLOX_TESTS=ON \
    -DSKEWBLOX_WERROR=ON "${compiler_options[@]}" "$@" &&
    logged cmake --build "$build" -j "$jobs" &&
    tools/with-display.sh ctest --test-dir "$build" --output-on-failure -j "$jobs"
}

run_part "g++ suite" suite build
# The Windows release, cross-built and run under Wine on an X server of its own.
run_part "Windows release" tests/windows/run-windows-tests.sh build build-windows
# The web release, played in Chromium, Firefox and WebKit from a server on 127.0.0.1.
run_part "web release" tests/web/run-web-tests.sh build build-web
run_part "sanitized suite" suite build-sanitize -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DSKEWBLOX_SANITIZE=ON
parts_summary
