#!/usr/bin/env bash
# The Windows release under Wine, as named checks (bats): cross-builds the game with its tests
# (tools/build-windows.sh), then runs the checks of tests/windows/checks, one file a concern, on
# one X server and in one Wine prefix of the run's own (checks/setup_suite.bash). Each check's
# line says "ok" or "not ok", its name and its time; a failing one says what it found, and the
# last line names every check that failed. Skips, saying so, only where Wine cannot run.
# Usage: tests/windows/run-windows-tests.sh <Linux build folder> [Windows build folder] [check]
#   check: a regular expression; only the checks whose names it matches run.
#   tests/windows/run-windows-tests.sh --list prints the checks' names.
set -euo pipefail
# Wine's programs take their standard input from ours: where it is closed (as under CI, which
# gives none), the uninstaller's copy of itself fails in Wine's client ("recvmsg: Socket
# operation on non-socket") and leaves the game installed. Nothing here reads it.
exec </dev/null
cd "$(dirname "$0")/../.."
# One file a concern, in the order a player meets them; each can run alone.
checks=(resources test-programs zip-game installer uninstaller setup-pages scaled)
files=("${checks[@]/#/tests/windows/checks/}")
files=("${files[@]/%/.bats}")
if [ "${1:-}" = --list ]; then
  sed -n 's/^@test "\(.*\)" {$/\1/p' "${files[@]}"
  exit 0
fi
usage="usage: $0 <Linux build folder> [Windows build folder] [check]"
export SKEWBLOX_SOURCE=$PWD
export SKEWBLOX_LINUX_BUILD SKEWBLOX_WINDOWS_BUILD
SKEWBLOX_LINUX_BUILD=$(realpath "${1:?$usage}")
SKEWBLOX_WINDOWS_BUILD=$(realpath -m "${2:-build-windows}")
filter=()
[ -z "${3:-}" ] || filter=(--filter "$3")

skip() {
  echo "SKIPPED the Windows tests: $1"
  exit 0
}
command -v wine >/dev/null 2>&1 || skip "wine is not installed"
command -v x86_64-w64-mingw32-g++-posix >/dev/null 2>&1 || skip "MinGW-w64 is not installed"
command -v bats >/dev/null 2>&1 || skip "bats is not installed"

start=$SECONDS
tools/build-windows.sh --tests "$SKEWBLOX_WINDOWS_BUILD"
echo "Windows build: done in $((SECONDS - start)) s"

results=$SKEWBLOX_WINDOWS_BUILD/checks.tap
status=0
bats --formatter tap --timing "${filter[@]}" "${files[@]}" | tee "$results" || status=${PIPESTATUS[0]}
if grep -q '^not ok [0-9]* setup_suite' "$results" && [ -f "$SKEWBLOX_WINDOWS_BUILD/wine-tests/unusable" ]; then
  skip "$(cat "$SKEWBLOX_WINDOWS_BUILD/wine-tests/unusable")"
fi
failed=$(sed -n 's/^not ok [0-9]* \(.*\) in [0-9]*ms$/\1/p; s/^not ok [0-9]* \(setup_suite\)$/\1/p' "$results")
passed=$(grep -c '^ok ' "$results" || true)
if [ -n "$failed" ]; then
  echo "FAILED: $(grep -c . <<<"$failed") of $(sed -n 's/^1[.][.]//p' "$results") Windows checks:" \
    "$(paste -sd ';' <<<"$failed" | sed 's/;/; /g')"
  exit 1
fi
[ "$status" -eq 0 ] || { echo "FAILED: bats ended with status $status after $passed checks passed"; exit 1; }
[ "$passed" -gt 0 ] || { echo "FAILED: no Windows check matches ${3:-}"; exit 1; }
echo "All $passed Windows checks passed in $((SECONDS - start)) s"
