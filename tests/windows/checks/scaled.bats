# shellcheck disable=SC2154 # the session's names are set by setup_suite.bash
# At 200 % (Wine's DPI at 192, read when its server starts), the window is 1600 x 1200 pixels
# and its frame the Linux game's. The prefix goes back to 96 afterwards.

set_dpi() { # dots per inch
  timeout -k 5 60 wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null ||
    echo "reg.exe did not set LogPixels to $1 within 60 s"
  timeout -k 5 30 wineserver --kill || true
  wine_settle 30 "Wine's server, killed for its new DPI" || echo "$wine_error"
}

setup_file() {
  load windows
  export played=$work/scaled-play
  local said
  said=$(set_dpi 192)
  play_game "$played" "$(zip_folder)" wine skewblox.exe
  echo "$said" >>"$played/trouble"
  set_up_took "played the game at 200 %"
}

teardown_file() {
  load windows
  set_dpi 96 >/dev/null
}

setup() {
  load windows
}

@test "scaled game: at 200 % its window is 1600 x 1200" {
  played_size "$played" 2
}

@test "scaled game: at 200 % its first frame is the Linux game's and Left moves the piece" {
  played_left "$played"
}

@test "scaled game: at 200 % Escape ends it with status 0 and its reports are the game's" {
  played_escape "$played" 0
  played_reports "$played"
}
