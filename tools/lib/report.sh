# shellcheck shell=bash
# What the commands print. The test command's parts: a heading as each part starts, its verdict
# and time as it ends, and a summary of all at the end. A part is one command:
#
#   run_part "the g++ suite" command args...
#
# It passes when the command succeeds, is skipped when it succeeds after a line starting
# "SKIPPED" (that line says why), and fails otherwise; a failed part does not stop the next.
# Where it failed is the first test ctest lists as failed, else its first "FAILED" line or
# sanitizer report that fails the run (tests/sanitizers), else its last line. Builds inside a part go through `logged`, which keeps CMake's and the compiler's
# chatter in one log file (SKEWBLOX_BUILD_LOG) and shows it only where the build fails.

part_names=()
part_verdicts=()

# Shows the errors a build wrote to the log from the given line on, or else its last lines.
build_errors() { # log, first line
  tail -n "+$2" "$1" | grep -E -A 5 '(error|Error)[: ]' | head -n 80 >&2 ||
    tail -n "+$2" "$1" | tail -n 30 >&2
}

# Runs the command with its output in the build log, where there is one; where it fails, shows
# the errors from what it wrote (or its last lines) and names the log.
logged() { # command...
  if [ -z "${SKEWBLOX_BUILD_LOG:-}" ]; then
    "$@"
    return
  fi
  local from status=0
  echo "\$ $*" >>"$SKEWBLOX_BUILD_LOG"
  from=$(($(wc -l <"$SKEWBLOX_BUILD_LOG") + 1))
  "$@" >>"$SKEWBLOX_BUILD_LOG" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    build_errors "$SKEWBLOX_BUILD_LOG" "$from"
    echo "FAILED: ${*:1:3}, see $SKEWBLOX_BUILD_LOG" >&2
  fi
  return "$status"
}

part_time() { # seconds
  if [ "$1" -ge 60 ]; then echo "$(($1 / 60)) min $(($1 % 60)) s"; else echo "$1 s"; fi
}

# Where the part's output says it failed.
part_failure() { # output file
  local where
  where=$(sed -n '/^The following tests FAILED:/,$ { s/^[[:space:]]*[0-9]* - \([^ ]*\) (.*/\1/p }' "$1" | head -n 1)
  [ -z "$where" ] || { echo "first failing test $where"; return; }
  where=$(grep -m 1 -E '^(FAILED|Sanitizer report not excused)' "$1" || tail -n 1 "$1")
  where=${where#FAILED: }
  echo "${where:-no output}"
}

run_part() { # name, command...
  local name=$1 start=$SECONDS output status=0 verdict skipped
  shift
  output=$(mktemp)
  echo
  echo "==== $name"
  # tee ends once the last process writing to its pipe has gone: one the part left running would
  # hold it for ever, so it has report_drain_seconds (30) to go, and the part fails, saying so.
  local drain writer deadline
  exec {drain}> >(tee "$output")
  writer=$!
  "$@" >&"$drain" 2>&1 || status=$?
  exec {drain}>&-
  deadline=$((SECONDS + ${report_drain_seconds:-30}))
  while kill -0 "$writer" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do
    sleep 0.1
  done
  if kill -0 "$writer" 2>/dev/null; then
    kill "$writer" 2>/dev/null || true
    echo "FAILED: a process $name left running still wrote to its output ${report_drain_seconds:-30} s after it ended" |
      tee -a "$output"
    [ "$status" -ne 0 ] || status=1
  fi
  wait "$writer" 2>/dev/null || true
  skipped=$(grep -m 1 '^SKIPPED' "$output" || true)
  if [ "$status" -ne 0 ]; then
    verdict="failed ($(part_failure "$output"))"
  elif [ -n "$skipped" ]; then
    verdict="skipped (${skipped#SKIPPED })"
  else
    verdict=passed
  fi
  rm -f "$output"
  verdict="$verdict in $(part_time $((SECONDS - start)))"
  echo "==== $name: $verdict"
  part_names+=("$name")
  part_verdicts+=("$verdict")
}

# Every part's verdict, then the closing count; fails where any part did.
parts_summary() {
  local i passed=0 failed=0 skipped=0
  echo
  echo "==== Summary"
  for i in "${!part_names[@]}"; do
    printf '  %-22s %s\n' "${part_names[$i]}" "${part_verdicts[$i]}"
    case ${part_verdicts[$i]} in
      passed*) passed=$((passed + 1)) ;;
      skipped*) skipped=$((skipped + 1)) ;;
      *) failed=$((failed + 1)) ;;
    esac
  done
  [ -z "${SKEWBLOX_BUILD_LOG:-}" ] || echo "  CMake and compiler output: $SKEWBLOX_BUILD_LOG"
  echo "Summary: $passed passed, $failed failed, $skipped skipped"
  [ "$failed" -eq 0 ]
}
