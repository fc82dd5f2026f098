#!/usr/bin/env bash
# What the test command says of its parts (tools/lib/report.sh), on fake parts: each part's
# verdict, the first failing test ctest names, the reason a part skipped, a failed build's
# errors, a part that leaves a process writing to its output, and the closing count, with a
# failure in any part failing the whole; what a long build is at while it runs; the sizes a
# command that makes files ends with.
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
# A failing test whose own output holds a list of failures, as this test's does: ctest's list
# comes last and names the test that failed.
fails_a_test_that_lists_failures() {
  fails_tests || true
  printf '%s\n' "The following tests FAILED:" $'\t 45 - tools_report (Failed)' "Errors while running CTest"
  return 8
}
compiler() {
  echo "[ 50%] Building CXX object Frame.cpp.o"
  echo "Frame.cpp:3:1: error: expected ;"
  return 2
}
fails_build() { logged compiler --build build -j 2; }
slow_compiler() {
  echo "[ 10%] Building CXX object Board.cpp.o"
  sleep 1.5
  echo "[ 60%] Building CXX object Frame.cpp.o"
  sleep 1.5
}
slow_build() { SKEWBLOX_PROGRESS_EVERY=1 logged slow_compiler --build build; }
silent() { sleep 2.5; }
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
  run_part "seventh" slow_build
  SKEWBLOX_PROGRESS_EVERY=1 run_part "eighth" silent
  run_part "ninth" bash -c 'echo a part that is a program of its own'
  run_part "tenth" leaves_a_writer
  run_part "eleventh" fails_a_test_that_lists_failures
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
expect "  eleventh               failed (first failing test tools_report)"
expect "  sixth                  failed (Sanitizer report not excused, asan.skewblox.12: heap-use-after-free)"
expect "  tenth                  failed (a process tenth left running still wrote to its output 1 s after it ended)"
kill "$(cat "$work/writer")" 2>/dev/null || true
expect "Frame.cpp:3:1: error: expected ;"
expect "  slow_compiler --build build: 1 s so far, at [ 10%] Building CXX object Board.cpp.o"
expect "  slow_compiler --build build: 2 s so far, at [ 60%] Building CXX object Frame.cpp.o"
expect "  seventh                passed"
expect "  eighth                 passed"
expect "  ninth                  passed"
grep -qxE '  eighth: still at work, at [0-9]+ s since the part began' "$work/verdicts" || {
  echo "FAILED: a silent part does not say it is still at work"
  failures=$((failures + 1))
}
[ "$(tail -n 1 "$work/out")" = "Summary: 5 passed, 5 failed, 1 skipped" ] || {
  echo "FAILED: the last line is $(tail -n 1 "$work/out")"
  failures=$((failures + 1))
}
if grep -v 'so far, at' "$work/out" | grep -qF 'Building CXX object'; then
  echo "FAILED: a build's chatter is shown, not only kept in its log"
  failures=$((failures + 1))
fi
[ "$status" -ne 0 ] || {
  echo "FAILED: the summary passes with parts failed"
  failures=$((failures + 1))
}
# The promise is a line at least every SKEWBLOX_PROGRESS_EVERY seconds, counted from the heading:
# the longest gap between two lines of a silent part and of a silent build stays within it.
longest_gap() { # command...: the longest wait in ms between two lines it prints
  "$@" 2>&1 | while IFS= read -r _; do echo "${EPOCHREALTIME//[!0-9]/}"; done |
    awk '{ t = $1 / 1000; if (NR > 1 && t - last > gap) gap = t - last; last = t } END { printf "%d\n", gap }'
}
silent_part() { sleep 5; }
silent_build() { logged sleep 5; }
for silence in silent_part silent_build; do
  gap=$(SKEWBLOX_PROGRESS_EVERY=2 longest_gap run_part "silent" "$silence")
  [ "$gap" -lt 2000 ] || {
    echo "FAILED: $silence: $gap ms without a line, for a promise of 2 s"
    failures=$((failures + 1))
  }
done

# Exact bytes and binary units, rounded to the nearest tenth, never up to a unit too big.
while read -r bytes human; do
  [ "$(human_size "$bytes")" = "$human" ] || {
    echo "FAILED: $bytes bytes read as $(human_size "$bytes"), not $human"
    failures=$((failures + 1))
  }
done <<'SIZES'
0 0 B
1023 1023 B
1024 1.0 KiB
508996 497.1 KiB
1169048 1.1 MiB
SIZES
printf x >"$work/one-byte"
[ "$(wrote "$work/one-byte")" = "$(printf 'Wrote:\n  %s: 1 bytes (1 B)' "$work/one-byte")" ] || {
  echo "FAILED: wrote says $(wrote "$work/one-byte")"
  failures=$((failures + 1))
}

if [ "$failures" -ne 0 ]; then
  cat "$work/out"
  exit 1
fi
echo "Report: every part's verdict, the first failing test, the closing count, a long build's steps, sizes."
