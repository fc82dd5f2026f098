# shellcheck disable=SC2154 # the session's names are set by setup_suite.bash
# The game from the unpacked zip: one play judged by the checks below, each bad tile.png, and a
# start-up failure with no console, as Explorer starts it.

setup_file() {
  load windows
  export folder played=$work/zip-play
  folder=$(zip_folder)
  play_game "$played" "$folder" wine skewblox.exe
  set_up_took "played the game from the zip"
}

setup() {
  load windows
}

@test "zip game: the zip unpacks to one folder with the game, its texts and res/" {
  local f
  for f in skewblox.exe LICENSE.txt README.txt res/tile.png res/font.png res/text.vert; do
    [ -f "$folder/$f" ] || flunk "no $f in $(basename "$folder")"
  done
}

@test "zip game: its window is the only new one (no console beside it)" {
  played_alone "$played"
}

@test "zip game: its window carries the game's icon" {
  played_icon "$played"
}

@test "zip game: its window is 800 x 600" {
  played_size "$played" 1
}

@test "zip game: its first frame is the Linux game's of the same state" {
  played_first_frame "$played"
}

@test "zip game: Left moves the falling piece one column" {
  played_left "$played"
}

@test "zip game: Escape ends it with status 0" {
  played_escape "$played" 0
}

@test "zip game: it reports its GL version and shaders, and nothing on standard error" {
  played_reports "$played"
}

# A bad picture stops the start with the path on standard error and status 1.
bad_tile() { # missing|cut|random
  local bad=$work/bad-$1 status=0
  rm -rf "$bad"
  cp -r "$folder" "$bad"
  local tile=$bad/res/tile.png
  case $1 in
    missing) rm "$tile" ;;
    cut) head -c "$(($(stat -c %s "$folder/res/tile.png") / 2))" "$folder/res/tile.png" >"$tile" ;;
    random) head -c 138 /dev/urandom >"$tile" ;;
  esac
  (cd "$bad" && timeout -k 5 60 wine skewblox.exe >"$bad.out" 2>"$bad.err") || status=$?
  [ "$status" != 124 ] || flunk "the game still ran after 60 s"
  [ "$status" = 1 ] || flunk "status $status, not 1"
  local message
  message=$(tr -d '\r' <"$bad.err")
  [ "$message" = "Couldn't load image: res/tile.png" ] || flunk "standard error holds $message"
}

@test "zip game: a missing tile.png ends it with status 1, naming the file" {
  bad_tile missing
}

@test "zip game: a tile.png cut in half ends it with status 1, naming the file" {
  bad_tile cut
}

@test "zip game: a tile.png of random bytes ends it with status 1, naming the file" {
  bad_tile random
}

# Started as Explorer starts it, with no console and no standard handles, the game alone (no
# res/ beside it) shows why in a message box titled Skewblox, and ends with status 1 once the
# player has closed it.
@test "zip game: alone, started as from Explorer, it shows why in a box and ends with 1" {
  local lonely=$work/lonely said
  rm -rf "$lonely"
  mkdir -p "$lonely"
  cp "$folder/skewblox.exe" "$lonely"
  said=$(wine_captured timeout -k 5 120 wine "$windows_build/tests/windows/skewblox_start_like_explorer.exe" \
    "$(wine_captured winepath -w "$lonely/skewblox.exe")" "$(wine_captured winepath -w "$lonely")" |
    tr -d '\r') ||
    flunk "the starter failed: $said"
  [ "$said" = "$(printf '%s\n' "box Skewblox: Couldn't load image: res/tile.png" "status 1")" ] ||
    flunk "the game said: $said"
}
