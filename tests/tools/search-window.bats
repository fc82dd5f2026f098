# search_window (tests/lib/display.sh) on an X server of its own: it finds a window that shows
# late while other windows come and go (one that goes while xdotool walks the tree ends that
# search with an X error), it gives up within its bound, and it stops once the process it waits
# on has ended.
# shellcheck disable=SC2154 # window and display_error are set by display.sh

setup() {
  cd "$SKEWBLOX_SOURCE" || return
  # shellcheck source=tests/lib/display.sh
  . tests/lib/display.sh
  display_start "$BATS_TEST_TMPDIR" || { echo "$display_error"; return 1; }
  churners=()
}

teardown() {
  [ ${#churners[@]} -eq 0 ] || kill "${churners[@]}" 2>/dev/null || true
  display_stop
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

@test "search_window: finds a window shown after 3 s among windows that come and go" {
  for _ in 1 2 3 4; do
    churn 2>/dev/null &
    churners+=("$!")
  done
  (sleep 3 && exec xlogo -name awaited 2>/dev/null) &
  churners+=("$!")
  local status=0 class
  search_window 30 - --onlyvisible --classname '^awaited$' || status=$?
  [ "$status" = 0 ] || { echo "status $status, $display_error"; return 1; }
  class=$(xprop -id "$window" WM_CLASS 2>/dev/null || true)
  [[ $class == *'"awaited"'* ]] || { echo "found window $window of $class, not the awaited one"; return 1; }
}

@test "search_window: gives up within its bound, saying what it looked for" {
  local started=$SECONDS status=0 took
  search_window 2 - --classname '^never$' || status=$?
  took=$((SECONDS - started))
  [ "$status" = 2 ] || { echo "status $status, not 2"; return 1; }
  # One look past the bound at most, each quick on an idle server.
  ((took >= 2 && took <= 5)) || { echo "gave up after $took s, for a bound of 2 s"; return 1; }
  [ "$display_error" = "xdotool search --classname ^never\$ found no window within 2 s" ] ||
    { echo "$display_error"; return 1; }
}

@test "search_window: stops once the process it waits on has ended" {
  sleep 0.5 &
  local gone=$! started=$SECONDS status=0 took
  search_window 30 "$gone" --classname '^never$' || status=$?
  took=$((SECONDS - started))
  [ "$status" = 1 ] || { echo "status $status, not 1"; return 1; }
  ((took <= 10)) || { echo "looked on for $took s after it ended"; return 1; }
}
