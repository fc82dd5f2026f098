# What the test command says of its parts (tools/lib/report.sh), on fake parts run once in
# setup_file: each part's verdict, the first failing test ctest names, the reason a part skipped,
# a failed build's errors, a part that leaves a process writing to its output, and the closing
# count, with a failure in any part failing the whole; what a long build is at while it runs; a
# line at least as often as promised.
# shellcheck disable=SC2154 # BATS_FILE_TMPDIR is bats's

bats_require_minimum_version 1.5.0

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
# A bats check in ctest has a name of many words.
fails_a_check() {
  printf '%s\n' "The following tests FAILED:" $'\t 49 - pack-zip: files made in two orders (Failed)' \
    "Errors while running CTest"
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
  echo $! >"$BATS_FILE_TMPDIR/writer"
  echo "100% tests passed, 0 tests failed out of 1"
}

setup_file() {
  export SKEWBLOX_BUILD_LOG=$BATS_FILE_TMPDIR/build.log
  : >"$SKEWBLOX_BUILD_LOG"
  # shellcheck source=tools/lib/report.sh
  . "$SKEWBLOX_SOURCE/tools/lib/report.sh"
  report_drain_seconds=1
  local status=0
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
    run_part "twelfth" fails_a_check
    parts_summary
  } >"$BATS_FILE_TMPDIR/out" 2>&1 || status=$?
  echo "$status" >"$BATS_FILE_TMPDIR/status"
  kill "$(cat "$BATS_FILE_TMPDIR/writer")" 2>/dev/null || true
  # The times are the clock's; the verdicts are compared without them.
  sed -E 's/ in [0-9]+ s$//' "$BATS_FILE_TMPDIR/out" >"$BATS_FILE_TMPDIR/verdicts"
}

setup() {
  # shellcheck source=tools/lib/report.sh
  . "$SKEWBLOX_SOURCE/tools/lib/report.sh"
}

said() { # line...
  local line
  for line in "$@"; do
    grep -qxF -- "$line" "$BATS_FILE_TMPDIR/verdicts" || {
      echo "no line \"$line\" in:"
      cat "$BATS_FILE_TMPDIR/out"
      return 1
    }
  done
}

@test "report: a part is headed, and passes where its command does" {
  said "==== third" "  first                  passed" "  fifth                  passed" \
    "  ninth                  passed"
}

@test "report: a part that says SKIPPED is skipped, with its reason" {
  said "  second                 skipped (the Windows tests: wine is not installed)"
}

@test "report: a failed part names ctest's first failing test, ctest's own list the last" {
  said "  third                  failed (first failing test app_pacing_tests)" \
    "  eleventh               failed (first failing test tools_report)" \
    "  twelfth                failed (first failing test pack-zip: files made in two orders)"
}

@test "report: a failed build shows its errors and names its log, and its chatter stays there" {
  said "  fourth                 failed (compiler --build build, see $BATS_FILE_TMPDIR/build.log)" \
    "Frame.cpp:3:1: error: expected ;"
  ! grep -v 'so far, at' "$BATS_FILE_TMPDIR/out" | grep -F 'Building CXX object' ||
    { echo "a build's chatter is shown, not only kept in its log"; return 1; }
}

@test "report: a sanitizer report not excused fails its part, named" {
  said "  sixth                  failed (Sanitizer report not excused, asan.skewblox.12: heap-use-after-free)"
}

@test "report: a part that leaves a process writing to its output fails, and the next runs" {
  said "  tenth                  failed (a process tenth left running still wrote to its output 1 s after it ended)" \
    "==== eleventh"
}

@test "report: a long build says what it is at" {
  said "  slow_compiler --build build: 1 s so far, at [ 10%] Building CXX object Board.cpp.o" \
    "  slow_compiler --build build: 2 s so far, at [ 60%] Building CXX object Frame.cpp.o" \
    "  seventh                passed"
}

@test "report: a silent part says it is still at work" {
  grep -qxE '  eighth: still at work, at [0-9]+ s since the part began' "$BATS_FILE_TMPDIR/verdicts" ||
    { cat "$BATS_FILE_TMPDIR/out"; return 1; }
  said "  eighth                 passed"
}

@test "report: the summary counts the parts and fails where one failed" {
  [ "$(tail -n 1 "$BATS_FILE_TMPDIR/out")" = "Summary: 5 passed, 6 failed, 1 skipped" ] ||
    { echo "the last line is $(tail -n 1 "$BATS_FILE_TMPDIR/out")"; return 1; }
  [ "$(cat "$BATS_FILE_TMPDIR/status")" != 0 ] || { echo "the summary passes with parts failed"; return 1; }
}

# The promise is a line at least every SKEWBLOX_PROGRESS_EVERY seconds, counted from the heading.
longest_gap() { # command...: the longest wait in ms between two lines it prints
  "$@" 2>&1 | while IFS= read -r _; do echo "${EPOCHREALTIME//[!0-9]/}"; done |
    awk '{ t = $1 / 1000; if (NR > 1 && t - last > gap) gap = t - last; last = t } END { printf "%d\n", gap }'
}
silent_part() { sleep 5; }
silent_build() { logged sleep 5; }

@test "report: a silent part says a line within the promise, counted from its heading" {
  local gap
  gap=$(SKEWBLOX_PROGRESS_EVERY=2 longest_gap run_part "silent" silent_part)
  [ "$gap" -lt 2000 ] || { echo "$gap ms without a line, for a promise of 2 s"; return 1; }
}

@test "report: a silent build says a line within the promise" {
  local gap
  export SKEWBLOX_BUILD_LOG=$BATS_TEST_TMPDIR/build.log
  gap=$(SKEWBLOX_PROGRESS_EVERY=2 longest_gap run_part "silent" silent_build)
  [ "$gap" -lt 2000 ] || { echo "$gap ms without a line, for a promise of 2 s"; return 1; }
}
