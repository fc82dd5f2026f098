# shellcheck shell=bash
# What the commands print of their builds, and the test command's parts: a heading as each part starts, its verdict
# and time as it ends, and a summary of all at the end. A part is one command:
#
#   run_part "the g++ suite" command args...
#
# It passes when the command succeeds, is skipped when it succeeds after a line starting
# "SKIPPED" (that line says why), and fails otherwise; a failed part does not stop the next.
# Where it failed is the first test ctest lists as failed, else its first "FAILED" line or
# sanitizer report that fails the run (tests/sanitizers), else its last line. Builds inside a
# part go through `logged`, which keeps CMake's and the compiler's chatter in one log file
# (SKEWBLOX_BUILD_LOG), says every 30 s what a long build is at, and shows the chatter only where
# the build fails; a part silent for 30 s otherwise says it is still at work. Within a part,
# ctest and bats name the tests that fail; this adds only what they do not give.

part_names=()
part_verdicts=()

# Shows the errors a build wrote to the log from the given line on, or else its last lines.
build_errors() { # log, first line
  tail -n "+$2" "$1" | grep -E -A 5 '(error|Error)[: ]' | head -n 80 >&2 ||
    tail -n "+$2" "$1" | tail -n 30 >&2
}

# The build's last progress line in the log from the given line on, where it wrote one.
build_step() { # log, first line
  local step
  step=$(tail -n "+$2" "$1" | grep -E '^\[ *[0-9]+%\]' | tail -n 1 || true)
  [ -z "$step" ] || echo ", at $step"
}

# Runs the command with its output in the build log, where there is one; where it fails, shows
# the errors from what it wrote (or its last lines) and names the log.
logged() { # command...
  if [ -z "${SKEWBLOX_BUILD_LOG:-}" ]; then
    "$@"
    return
  fi
  local from status=0 pid began said
  echo "\$ $*" >>"$SKEWBLOX_BUILD_LOG"
  from=$(($(wc -l <"$SKEWBLOX_BUILD_LOG") + 1))
  "$@" >>"$SKEWBLOX_BUILD_LOG" 2>&1 &
  pid=$!
  began=$(clock_ms)
  said=$began
  # A long build says what it is at, so that a silence never lasts longer than that.
  while kill -0 "$pid" 2>/dev/null; do
    sleep "$report_tick"
    if [ $(($(clock_ms) - said)) -ge "$(silence_ms)" ] && kill -0 "$pid" 2>/dev/null; then
      said=$(clock_ms)
      echo "  ${*:1:3}: $(part_time $(((said - began + 500) / 1000))) so far$(build_step "$SKEWBLOX_BUILD_LOG" "$from")"
    fi
  done
  wait "$pid" || status=$?
  if [ "$status" -ne 0 ]; then
    build_errors "$SKEWBLOX_BUILD_LOG" "$from"
    echo "FAILED: ${*:1:3}, see $SKEWBLOX_BUILD_LOG" >&2
  fi
  return "$status"
}

# The promise is a line at least every SKEWBLOX_PROGRESS_EVERY (30) seconds. The clock is looked
# at every report_tick seconds, and a line is due half a second before the promise runs out, so
# that neither the tick nor the look itself carries a silence past it.
report_tick=0.25
clock_ms() {
  local now=${EPOCHREALTIME//[!0-9]/}
  echo $((now / 1000))
}
silence_ms() {
  echo $((${SKEWBLOX_PROGRESS_EVERY:-30} * 1000 - 500))
}

part_time() { # seconds
  if [ "$1" -ge 60 ]; then echo "$(($1 / 60)) min $(($1 % 60)) s"; else echo "$1 s"; fi
}

# Where the part's output says it failed. ctest's own list is the last one: a failing test's
# output, shown before it, may hold lists of its own (the report's test prints fake ones).
part_failure() { # output file
  local where
  where=$(awk '/^The following tests FAILED:/ { list = "" ; listing = 1; next }
    listing && /^[[:space:]]*[0-9]+ - .+ \([^)]*\)$/ { name = $0
      sub(/^[[:space:]]*[0-9]+ - /, "", name); sub(/ \([^)]*\)$/, "", name)
      if (list == "") list = name }
    END { print list }' "$1")
  [ -z "$where" ] || { echo "first failing test $where"; return; }
  where=$(grep -m 1 -E '^(FAILED|Sanitizer report not excused)' "$1" || tail -n 1 "$1")
  where=${where#FAILED: }
  echo "${where:-no output}"
}

# While a part runs: where it has said nothing for 30 s (since its heading, at <start> ms, or its
# last line), a line that says it is still at work.
part_watch() { # output file, name, start in ms
  local size said=0 last=$3
  while sleep "$report_tick"; do
    size=$(stat -c %s "$1" 2>/dev/null || echo 0)
    if [ "$size" != "$said" ]; then
      said=$size
      last=$(clock_ms)
    elif [ $(($(clock_ms) - last)) -ge "$(silence_ms)" ]; then
      last=$(clock_ms)
      echo "  $2: still at work, at $(part_time $(((last - $3 + 500) / 1000))) since the part began"
    fi
  done
}

run_part() { # name, command...
  local name=$1 start=$SECONDS output status=0 verdict skipped watcher
  shift
  output=$(mktemp)
  echo
  echo "==== $name"
  local heading
  heading=$(clock_ms)
  # tee ends once the last process writing to its pipe has gone: one the part left running would
  # hold it for ever, so it has report_drain_seconds (30) to go, and the part fails, saying so.
  local drain writer deadline
  exec {drain}> >(tee "$output")
  writer=$!
  # The watcher writes to the terminal alone, and holds no end of the part's pipe.
  part_watch "$output" "$name" "$heading" {drain}>&- &
  watcher=$!
  "$@" >&"$drain" 2>&1 || status=$?
  exec {drain}>&-
  # Killed outright, the watcher runs none of the caller's traps (its exit trap would, on TERM).
  kill -KILL "$watcher" 2>/dev/null || true
  wait "$watcher" 2>/dev/null || true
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
