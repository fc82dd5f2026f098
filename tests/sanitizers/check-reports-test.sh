#!/usr/bin/env bash
# The report check on reports kept from real sanitized runs of a test binary: Mesa's driver's
# leak alone passes; the same with a leak of our own, or with a heap overflow, fails.
# Usage: check-reports-test.sh <tests/sanitizers folder>
set -uo pipefail
here=$1
failures=0

expect() {
  local case=$1 status=$2 says=$3 output actual
  output=$("$here/check-reports.sh" "$here/fixtures/$case" "$here/leak-allowlist.txt" 2>&1)
  actual=$?
  if [ "$actual" -ne "$status" ] || [[ $output != *"$says"* ]]; then
    echo "FAIL: $case: status $actual (expected $status), output:"
    echo "$output"
    failures=$((failures + 1))
  fi
}

expect excused 0 "1 processes reported only excused leaks, 240 bytes in all."
# Debian 13: Mesa 25's GLX leak, whose frames carry build ids.
expect excused-mesa25 0 "1 processes reported only excused leaks, 108124 bytes in all."
# Debian 13: fontconfig's configuration, loaded by GLFW's title bar plugin on Wayland.
expect excused-libdecor 0 "1 processes reported only excused leaks, 21515 bytes in all."
expect leak-of-ours 1 "a leak with a frame in /src/skewblox/build-sanitize/tests/soak/soak_tests"
expect error 1 "a report other than a leak: ==soak_tests==30549==ERROR: AddressSanitizer: heap-buffer-overflow"

[ "$failures" -eq 0 ] && echo "PASS"
exit "$failures"
