#!/usr/bin/env bash
# search_window (tests/lib/display.sh) on an X server of its own: it finds a window that shows
# late while other windows come and go (one that goes while xdotool walks the tree ends that
# search with an X error), it gives up within its bound, and it stops once the process it waits
# on has ended.
# Usage: tests/tools/display-test.sh <source folder>
set -euo pipefail
cd "$1"
# shellcheck source=tests/lib/display.sh
. tests/lib/display.sh
work=$(mktemp -d)
churners=()
cleanup() {
  [ ${#churners[@]} -eq 0 ] || kill "${churners[@]}" 2>/dev/null || true
  display_stop
  rm -rf "$work"
}
trap cleanup EXIT
display_start "$work" || { echo "FAILED: $display_error"; exit 1; }

failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# Windows that show and go at once, over and over.
churn() {
  while :; do
    xlogo -name churn 2>/dev/null &
    sleep 0.02
    kill "$!" 2>/dev/null || true
    wait "$!" 2>/dev/null || true
  done
}
for _ in 1 2 3 4; do
  churn 2>/dev/null &
  churners+=("$!")
done

(sleep 3 && exec xlogo -name awaited 2>/dev/null) &
awaited=$!
started=$SECONDS
status=0
search_window 30 - --onlyvisible --classname '^awaited$' || status=$?
if [ "$status" != 0 ]; then
  fail "a window shown after 3 s among windows that come and go: status $status, $display_error"
else
  class=$(xprop -id "$window" WM_CLASS 2>/dev/null || true)
  [[ $class == *'"awaited"'* ]] || fail "search_window found window $window of $class, not the awaited one"
  echo "the awaited window was found after $((SECONDS - started)) s"
fi
kill "$awaited" 2>/dev/null || true

started=$SECONDS
status=0
search_window 2 - --classname '^never$' || status=$?
took=$((SECONDS - started))
[ "$status" = 2 ] || fail "no such window: status $status, not 2"
# One look past the bound at most, each quick on an idle server.
((took >= 2 && took <= 5)) || fail "no such window: gave up after $took s, for a bound of 2 s"
[ "$display_error" = "xdotool search --classname ^never\$ found no window within 2 s" ] ||
  fail "no such window: $display_error"

sleep 0.5 &
gone=$!
started=$SECONDS
status=0
search_window 30 "$gone" --classname '^never$' || status=$?
took=$((SECONDS - started))
[ "$status" = 1 ] || fail "a process that ends: status $status, not 1"
((took <= 10)) || fail "a process that ends: looked on for $took s after it ended"

if [ "$failures" -ne 0 ]; then
  echo "$failures display checks failed"
  exit 1
fi
echo "All display checks passed"
