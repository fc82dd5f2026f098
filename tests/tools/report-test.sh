#!/usr/bin/env bash
# What the test command says of its parts (tools/lib/report.sh), on fake parts: each part's
# verdict, the first failing test ctest names, the reason a part skipped, a failed build's
# errors, a part that leaves a process writing to its output, and the closing count, with a
# failure in any part failing the whole.
# Usage: report-test.sh <source-dir>
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SKEWBLOX_BUILD_LOG=$work/build.log
: >"$SKEWBLOX_BUILD_LOG"
# shellcheck source=tools/lib/report.sh
. "$1/tools/lib/report.sh"

passes() { echo "100% tests passed, 0 tests failed out of 3"; }
skips() { echo "SKIPPED the Windows tests: wine is not installed"; }
fails_tests() {
  printf '%s\n' "The following tests FAILED:" $'\t 12 - app_pacing_tests (Failed)' \
    $'\t 14 - render_tests (Timeout)' "Errors while running CTest"
  return 8
}
compiler() {
  echo "[ 50%] Building CXX object Frame.cpp.o"
  echo "Frame.cpp:3:1: error: expected ;"
  return 2
}
fails_build() { logged compiler --build build -j 2; }
fails_sanitizers() {
  printf '%s\n' "100% tests passed, 0 tests failed out of 3" \
    "Sanitizer report not excused, asan.skewblox.12: heap-use-after-free" \
    "Sanitizers: reports above fail the run (allow-list: leak-allowlist.txt)."
  return 8
}

# A part that leaves a process holding its output: the part ends, and the next one runs.
leaves_a_writer() {
  sleep 30 &
  echo $! >"$work/writer"
  echo "100% tests passed, 0 tests failed out of 1"
}
report_drain_seconds=1

status=0
{
  run_part "first" passes
  run_part "second" skips
  run_part "third" fails_tests
  run_part "fourth" fails_build
  run_part "fifth" passes
  run_part "sixth" fails_sanitizers
  run_part "seventh" leaves_a_writer
  parts_summary
} >"$work/out" 2>&1 || status=$?

# The times are the clock's; the verdicts are compared without them.
sed -E 's/ in [0-9]+ s$//' "$work/out" >"$work/verdicts"
failures=0
expect() { # line
  grep -qxF -- "$1" "$work/verdicts" || {
    echo "FAILED: no line \"$1\""
    failures=$((failures + 1))
  }
}
expect "==== third"
expect "  first                  passed"
expect "  second                 skipped (the Windows tests: wine is not installed)"
expect "  third                  failed (first failing test app_pacing_tests)"
expect "  fourth                 failed (compiler --build build, see $SKEWBLOX_BUILD_LOG)"
expect "  fifth                  passed"
expect "  sixth                  failed (Sanitizer report not excused, asan.skewblox.12: heap-use-after-free)"
expect "  seventh                failed (a process seventh left running still wrote to its output 1 s after it ended)"
kill "$(cat "$work/writer")" 2>/dev/null || true
expect "Frame.cpp:3:1: error: expected ;"
[ "$(tail -n 1 "$work/out")" = "Summary: 2 passed, 4 failed, 1 skipped" ] || {
  echo "FAILED: the last line is $(tail -n 1 "$work/out")"
  failures=$((failures + 1))
}
if grep -qF 'Building CXX object' "$work/out"; then
  echo "FAILED: a build's chatter is shown, not only kept in its log"
  failures=$((failures + 1))
fi
[ "$status" -ne 0 ] || {
  echo "FAILED: the summary passes with parts failed"
  failures=$((failures + 1))
}
if [ "$failures" -ne 0 ]; then
  cat "$work/out"
  exit 1
fi
echo "Report: every part's verdict, the first failing test, the closing count."
