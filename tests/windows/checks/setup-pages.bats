# shellcheck disable=SC2154 # the session's names are set by setup_suite.bash
# The installer as a player runs it: Install, then its last page offers to start the game,
# checked, and Finish starts it in the install folder (where it finds res/: elsewhere it would
# show a message box, not an 800 x 600 window) and ends setup while the game plays on.

setup_file() {
  load windows
  export kept=$work/setup-pages
  rm -rf "$kept"
  mkdir -p "$kept"
  : >"$kept/trouble"
  # What setup and the game it starts write stays out of the part's lines.
  wine "$(echo "$windows_build"/skewblox-*-setup.exe)" >"$kept/setup.out" 2>&1 &
  local setup=$! status=0
  wine_captured timeout -k 5 60 wine "$windows_build/tests/windows/skewblox_press_buttons.exe" \
    "Skewblox Setup" "&Install" "=Start Skewblox" "&Finish" >"$kept/pressed" 2>&1 || status=$?
  sed -i 's/\r$//' "$kept/pressed"
  echo "$status" >"$kept/pressed-status"
  local window
  window=$(game_window 2>>"$kept/trouble")
  status=0
  wait_for "$setup" || status=$?
  echo "$status" >"$kept/setup-status"
  echo "$window" >"$kept/window"
  if [ -n "$window" ]; then
    xwininfo -id "$window" 2>/dev/null | sed -n 's/.*Map State: //p' >"$kept/state"
    window_size "$window" >"$kept/size" 2>&1 || true
    press "$window" Escape "$kept/trouble"
  fi
  wine_settle 60 "the game, after Escape," || echo "$wine_error" >>"$kept/trouble"
  set_up_took "went through setup's pages"
}

teardown_file() {
  load windows
  timeout -k 5 60 wine "$home/uninstall.exe" /S >/dev/null 2>&1 || true
  wine_settle 60 "setup's uninstaller" || true
}

setup() {
  load windows
}

@test "setup pages: Install, the last page's Start Skewblox checked, and Finish are pressed" {
  [ "$(cat "$kept/pressed-status")" = 0 ] && [ "$(cat "$kept/pressed")" = "Start Skewblox: checked" ] ||
    flunk "the buttons' helper ended with $(cat "$kept/pressed-status"), saying: $(cat "$kept/pressed")"
}

@test "setup pages: Finish starts the game, 800 x 600, and setup ends while it plays on" {
  [ -s "$kept/window" ] || flunk "Finish started no game: $(cat "$kept/trouble")"
  local status
  status=$(cat "$kept/setup-status")
  [ "$status" != 124 ] || flunk "setup still ran 10 s after Finish"
  [ "$status" = 0 ] || flunk "setup ended with $status"
  [ "$(cat "$kept/state")" = IsViewable ] || flunk "the game's window went with setup"
  [ "$(cat "$kept/size")" = 800x600 ] || flunk "Finish showed a window of $(cat "$kept/size"), not the game's"
}
