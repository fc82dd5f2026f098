# shellcheck shell=bash
# The one set-up of every Windows check: an X server and a fresh Wine prefix of the run's own
# (tests/windows/wine-session.sh), shared by all the checks of a run, and the prefix's folders
# the installer writes to. tests/windows/run-windows-tests.sh runs bats with the build folders
# it was given.

setup_suite() {
  export SKEWBLOX_SOURCE windows_build=$SKEWBLOX_WINDOWS_BUILD
  export matcher=$SKEWBLOX_LINUX_BUILD/tests/support/skewblox_frame_match
  export work=$windows_build/wine-tests
  export version
  version=$(sed -n 's/^project(Skewblox VERSION \([0-9.]*\).*/\1/p' "$SKEWBLOX_SOURCE/CMakeLists.txt")
  # shellcheck source=tests/windows/wine-session.sh
  . "$SKEWBLOX_SOURCE/tests/windows/wine-session.sh"
  wine_session_start "$work" || return 1
  local said=0
  timeout -k 5 60 wine cmd.exe /c exit 0 >/dev/null 2>&1 || said=$?
  case $said in
    0) ;;
    124 | 137) echo "Wine's cmd.exe did not end within 60 s" >&2; return 1 ;;
    *) echo "wine cannot start a Windows program here" >"$work/unusable"; return 1 ;;
  esac
  export programs settings home start_menu
  programs=$(windows_variable LOCALAPPDATA) && settings=$(windows_variable APPDATA) &&
    home=$(unix_path "$programs\\Programs\\Skewblox") &&
    start_menu=$(unix_path "$settings\\Microsoft\\Windows\\Start Menu\\Programs")
}

teardown_suite() {
  wine_session_stop
}

# The prefix's folders, each read within 60 s.
windows_variable() { # name
  local value
  if ! value=$(wine_captured timeout -k 5 60 wine cmd.exe /c echo "%$1%" | tr -d '\r') || [ -z "$value" ]; then
    echo "Wine did not say what %$1% is within 60 s" >&2
    return 1
  fi
  echo "$value"
}
unix_path() { # Windows path
  wine_captured timeout -k 5 60 winepath -u "$1" || { echo "winepath did not turn $1 into a path within 60 s" >&2; return 1; }
}
