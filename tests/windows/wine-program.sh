#!/usr/bin/env bash
# Runs one of the Windows build's test programs under Wine, for CTest. Just after a prefix is
# made, with many programs starting at once, Wine now and then fails to start one: it ends at
# once with a status of Wine's and the program prints nothing, not even its test framework's
# first line. Only such a start is tried once more, and the output says so; a program that
# printed anything ran, and its status stands.
# Usage: tests/windows/wine-program.sh <program.exe> [arguments...]
set -uo pipefail
output=$(mktemp)
trap 'rm -f "$output"' EXIT
for attempt in 1 2; do
  status=0
  wine "$@" >"$output" 2>&1 || status=$?
  cat "$output"
  if [ "$status" -eq 0 ] || [ -s "$output" ] || [ "$attempt" -eq 2 ]; then
    exit "$status"
  fi
  echo "Wine did not start $(basename "$1") (status $status, no output): starting it once more"
done
