# SKEWBLOX_TEST_DISPLAYS: the X servers the tests start themselves (tests/lib/display.sh, and
# through it tools/with-display.sh and the C++ PrivateDisplay) take the display numbers it names.
# Each check takes a range of three numbers that no server holds when it starts.
# shellcheck disable=SC2154 # display_error and display_number are set by display.sh

bats_require_minimum_version 1.5.0

setup() {
  cd "$SKEWBLOX_SOURCE" || return
  # shellcheck source=tests/lib/display.sh
  . tests/lib/display.sh
  first=200
  while [ -e "/tmp/.X11-unix/X$first" ] || [ -e "/tmp/.X11-unix/X$((first + 1))" ] ||
    [ -e "/tmp/.X11-unix/X$((first + 2))" ]; do
    first=$((first + 3))
  done
  export SKEWBLOX_TEST_DISPLAYS=$first-$((first + 2))
  mkdir -p "$BATS_TEST_TMPDIR/one" "$BATS_TEST_TMPDIR/two"
}

teardown() {
  display_stop
  [ -z "${other:-}" ] || { kill "$other" 2>/dev/null; wait "$other" 2>/dev/null || true; }
}

@test "display range: display_start takes the range's first display" {
  display_start "$BATS_TEST_TMPDIR/one" || { echo "$display_error"; return 1; }
  [ "$DISPLAY" = ":$first" ] || { echo "DISPLAY is $DISPLAY, not :$first"; return 1; }
  xdpyinfo >/dev/null
}

@test "display range: a display of the range that is taken is passed over" {
  Xvfb ":$first" -nolisten tcp >/dev/null 2>&1 &
  other=$!
  local tries=100
  until [ -e "/tmp/.X11-unix/X$first" ] || [ "$tries" -eq 0 ]; do
    tries=$((tries - 1))
    sleep 0.05
  done
  display_start "$BATS_TEST_TMPDIR/one" || { echo "$display_error"; return 1; }
  [ "$DISPLAY" = ":$((first + 1))" ] || { echo "DISPLAY is $DISPLAY, not :$((first + 1))"; return 1; }
}

@test "display range: a setting that is no range fails, saying so" {
  SKEWBLOX_TEST_DISPLAYS=40-x
  run ! display_start "$BATS_TEST_TMPDIR/one"
  display_start "$BATS_TEST_TMPDIR/one" || true
  [[ $display_error == *"SKEWBLOX_TEST_DISPLAYS=40-x is no range of display numbers such as 40-60"* ]] ||
    { echo "$display_error"; return 1; }
}

@test "display range: tools/with-display.sh runs its command on a display of the range" {
  # shellcheck disable=SC2016 # the command's own DISPLAY
  run env -u DISPLAY tools/with-display.sh sh -c 'echo "$DISPLAY"'
  [ "$status" = 0 ] && [ "$output" = ":$first" ] || { echo "status $status: $output"; return 1; }
}

@test "display range: without the setting, the lowest free display is taken as before" {
  unset SKEWBLOX_TEST_DISPLAYS
  display_start "$BATS_TEST_TMPDIR/one" || { echo "$display_error"; return 1; }
  [ "$display_number" -lt "$first" ] || { echo "display :$display_number, not below the range"; return 1; }
}
