# shellcheck shell=bash
# The X server, the game's window, key presses and screenshots, for every shell script that runs
# the game on a display of its own (sourced, bash). The C++ tests start their server through
# xvfb_options too (tests/support/PrivateDisplay.cpp), so every X server of the tests is alike.
# Each function returns non-zero on failure and leaves the reason in display_error; none exits,
# so a caller under set -e or with a fail() of its own decides what a failure means.
# The values these functions set (window, display_number, display_error, exit_status) are read
# by the scripts that source this file, out of the linter's sight.
# shellcheck disable=SC2034

# Mesa's software rasteriser draws there. -noreset: Xvfb otherwise resets when its last client
# leaves, and a test that opens the next window during the reset finds no server.
xvfb_options=(-screen 0 1280x1024x24 -nolisten tcp -noreset)

display_pid=
display_number=
display_error=
window=
exit_status=

# The display the next X server takes. With SKEWBLOX_TEST_DISPLAYS, a range of display numbers
# such as 40-60 (or one number), the first of them that no server holds, as ":N"; without it
# nothing, and Xvfb takes the lowest free number (-displayfd). Fails, saying why on standard
# error, where the setting is no range or none of it is free.
display_candidate() {
  local range=${SKEWBLOX_TEST_DISPLAYS:-} first last number
  [ -n "$range" ] || return 0
  if [[ $range =~ ^([0-9]+)-([0-9]+)$ ]]; then
    first=${BASH_REMATCH[1]} last=${BASH_REMATCH[2]}
  elif [[ $range =~ ^[0-9]+$ ]]; then
    first=$range last=$range
  else
    echo "SKEWBLOX_TEST_DISPLAYS=$range is no range of display numbers such as 40-60" >&2
    return 1
  fi
  for ((number = first; number <= last; number++)); do
    if [ ! -e "/tmp/.X$number-lock" ] && [ ! -e "/tmp/.X11-unix/X$number" ]; then
      echo ":$number"
      return 0
    fi
  done
  echo "no display of SKEWBLOX_TEST_DISPLAYS=$range is free" >&2
  return 1
}

# Becomes an Xvfb on the display display_candidate gives, which writes its number to <fd> once
# it accepts connections. Two servers that took the same candidate at once: the second ends at
# once, and its caller tries again.
display_exec() { # <fd> [option...]
  local fd=$1 at
  shift
  at=$(display_candidate) || exit 1
  # shellcheck disable=SC2086 # no candidate is no argument
  exec Xvfb $at -displayfd "$fd" "${xvfb_options[@]}" "$@"
}

# How often a server that ended at once, its display taken meanwhile, is started again.
display_tries=5

# Starts an Xvfb (display_exec; its output to <folder>/xvfb.log, its number to <folder>/display)
# and makes it the DISPLAY of this shell and its children. A screen given as WxHxD replaces the
# usual one (a later -screen 0 wins).
display_start() { # <folder> [screen]
  local screen=() try
  [ -z "${2:-}" ] || screen=(-screen 0 "$2")
  for ((try = 1; try <= display_tries; try++)); do
    : >"$1/display"
    (display_exec 3 "${screen[@]}") 3>"$1/display" >"$1/xvfb.log" 2>&1 &
    display_pid=$!
    local deadline=$((SECONDS + 10))
    until [ -s "$1/display" ]; do
      if ! kill -0 "$display_pid" 2>/dev/null || [ "$SECONDS" -ge "$deadline" ]; then
        break
      fi
      sleep 0.05
    done
    [ ! -s "$1/display" ] || break
    display_error="Xvfb did not start: $(cat "$1/xvfb.log")"
    local gone=0
    kill -0 "$display_pid" 2>/dev/null || gone=1
    display_stop
    [ "$gone" = 1 ] || return 1
  done
  [ -s "$1/display" ] || return 1
  display_number=$(cat "$1/display")
  DISPLAY=":$display_number"
  export DISPLAY
  unset XAUTHORITY
}

display_stop() {
  if [ -n "$display_pid" ]; then
    kill "$display_pid" 2>/dev/null || true
    wait "$display_pid" 2>/dev/null || true
  fi
  display_pid=
}

# Looks every 0.2 s, for up to <seconds>, for a window that `xdotool search <criteria...>` finds,
# and sets window to the first. Each look is a search of its own: xdotool walks the window tree
# and ends at once, with an X error (BadWindow), where a window goes during the walk, as a
# program's windows go when it ends (setup's as its Finish starts the game); --sync would end
# there too. A look that takes over 10 s (a server held by another client) counts as none.
# Returns 2 when none showed in time and, given a <pid> (not -), 1 as soon as that process has
# ended without one.
search_window() { # <seconds> <pid>|- <criteria...>
  local seconds=$1 pid=$2
  local deadline=$((SECONDS + seconds))
  shift 2
  window=
  while [ -z "$window" ]; do
    if [ "$pid" != - ] && ! kill -0 "$pid" 2>/dev/null; then
      display_error="process $pid ended before xdotool search $* found a window"
      return 1
    fi
    if [ "$SECONDS" -ge "$deadline" ]; then
      display_error="xdotool search $* found no window within $seconds s"
      return 2
    fi
    window=$(timeout -k 2 10 xdotool search "$@" 2>/dev/null | head -n 1) || true
    [ -n "$window" ] || sleep 0.2
  done
}

# Waits up to <seconds> for a visible window titled Skewblox while process <pid> runs, and sets
# window to its id. With <owner>, only a window of that process counts (other tests open windows
# of that title too); without, any (a game started in a chroot is no child of the caller).
# Returns 1 when <pid> has ended, 2 when no window showed in time.
await_window() { # <seconds> <pid> [<owner>]
  local owner=()
  [ -z "${3:-}" ] || owner=(--pid "$3")
  search_window "$1" "$2" --all --onlyvisible "${owner[@]}" --name '^Skewblox$' && return 0
  local status=$?
  if [ "$status" = 1 ]; then
    display_error="process $2 ended before a window titled Skewblox showed"
  else
    display_error="no window titled Skewblox${3:+ of process $3} within $1 s"
  fi
  return "$status"
}

# The ids of the windows on the screen that are the root's own children, mapped and larger than
# one pixel, one a line in order: a program's every window a player could see, where no window
# manager reparents them (Wine keeps 1 x 1 windows of its own there).
top_level_windows() {
  xwininfo -root -children | awk '$1 ~ /^0x/ && $(NF - 1) !~ /^1x1[+]/ { print $1 }' | while read -r id; do
    if xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable'; then
      echo "$id"
    fi
  done | sort
}

# Focuses <window> and presses <key> there, or lets it go. The release moves no focus: the key
# went down in <window>, which may be gone by then (Escape ends the game, and xdotool 3.2021
# fails to focus a window that has gone). xdotool's --sync waits for the focus without a limit
# of its own: a window that never takes it fails the press after 10 s.
key_down() { # <window> <key>
  local said
  if ! said=$(timeout -k 2 10 xdotool windowfocus --sync "$1" keydown "$2" 2>&1); then
    display_error="xdotool could not press $2 in window $1 within 10 s: $said"
    return 1
  fi
}
key_up() { # <window> <key>
  xdotool keyup "$2" 2>/dev/null ||
    { display_error="xdotool could not release $2 pressed in window $1"; return 1; }
}

# Holds Escape down in <window> until process <pid>, a child of this shell, has ended, for up to
# <seconds> (a frame of a sanitized build or under valgrind can outlast any fixed press), and
# sets exit_status to its exit status. Returns 1 when the key could not be pressed (the window
# went first), 2 when the process still runs.
quit_with_escape() { # <window> <pid> <seconds>
  key_down "$1" Escape || return 1
  local deadline=$((SECONDS + $3))
  while kill -0 "$2" 2>/dev/null; do
    if [ "$SECONDS" -ge "$deadline" ]; then
      xdotool keyup Escape 2>/dev/null || true
      display_error="process $2 still runs $3 s after Escape"
      return 2
    fi
    sleep 0.1
  done
  xdotool keyup Escape 2>/dev/null || true
  exit_status=0
  wait "$2" || exit_status=$?
}

# Writes a picture of <window> (an id, or root for the whole screen) in xwd's format to standard
# output. xwd reads it with one plain GetImage request; ImageMagick's import grabs the server and
# can wait forever for an event while other clients are busy with it; a picture not read within
# 30 s fails.
screenshot() { # <window>
  if [ "$1" = root ]; then
    timeout -k 2 30 xwd -silent -root
  else
    timeout -k 2 30 xwd -silent -id "$1"
  fi
}
