#!/usr/bin/env bash
# The Windows test programs' runner (wine-program.sh) on a fake wine that plays each way a run
# can go: only a start that ended with a status and no output is tried again, once.
# Usage: wine-program-test.sh <source-dir>
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The fake takes its runs' outcomes, one a line ("<status> <output or nothing>"), from PLAN, and
# counts them in RUNS.
mkdir "$work/bin"
cat >"$work/bin/wine" <<'FAKE'
#!/usr/bin/env bash
echo run >>"$RUNS"
read -r status said < <(sed -n "$(wc -l <"$RUNS")p" "$PLAN")
[ -z "$said" ] || echo "$said"
exit "$status"
FAKE
chmod +x "$work/bin/wine"
export PATH=$work/bin:$PATH PLAN=$work/plan RUNS=$work/runs

runner=$1/tests/windows/wine-program.sh
failures=0
# What the runner must end with, for the runs the fake plays: its status, how many runs it
# made, whether it told of a second start.
expect() { # what, status, runs, retry told, plan lines...
  local what=$1 status=0 said retried=no
  shift
  printf '%s\n' "${@:4}" >"$PLAN"
  : >"$RUNS"
  said=$(bash "$runner" gl_mat4_test.exe) || status=$?
  ! grep -qxF "Wine did not start gl_mat4_test.exe (status 53, no output): starting it once more" \
    <<<"$said" || retried=yes
  if [ "$status $(wc -l <"$RUNS") $retried" != "$1 $2 $3" ]; then
    echo "FAILED: $what: status $status, $(wc -l <"$RUNS") runs, retry told: $retried"
    failures=$((failures + 1))
  fi
}
expect "a passing program" 0 1 no "0 [  PASSED  ] 3 tests."
expect "a failing test" 1 1 no "1 [  FAILED  ] 1 test"
expect "a start that failed once" 0 2 yes "53" "0 [  PASSED  ] 3 tests."
expect "a start that failed twice" 53 2 yes "53" "53"
expect "a test that failed, then would pass" 3 1 no "3 [  FAILED  ] crashed" "0 [  PASSED  ] 3 tests."
if [ "$failures" -ne 0 ]; then
  exit 1
fi
echo "Wine's test programs: a silent failed start tried once more, a test's failure kept."
