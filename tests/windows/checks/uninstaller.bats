# shellcheck disable=SC2154 # the session's names are set by setup_suite.bash
# Windows' list of programs removes the game with its QuietUninstallString: all it installed
# goes, and the player's file stays, in its folder. Run alone, it installs the game first.

setup_file() {
  load windows
  export kept=$work/uninstaller
  rm -rf "$kept"
  mkdir -p "$kept"
  : >"$kept/trouble"
  if [ ! -f "$home/uninstall.exe" ]; then
    install_silently "$(echo "$windows_build"/skewblox-*-setup.exe)" >>"$kept/trouble" 2>&1 || true
  fi
  echo "a note of the player's" >"$home/my-notes.txt"
  # The line is split as Windows splits it, into the quoted program and its arguments (through
  # cmd.exe, wine would escape its quotes); an uninstaller that asks the player would wait for
  # ever, and the timeout ends it.
  local quiet uninstaller arguments status=0
  quiet=$(entry | sed -n 's/^QuietUninstallString REG_SZ //p')
  echo "$quiet" >"$kept/quiet"
  uninstaller=${quiet#\"}
  uninstaller=${uninstaller%%\"*}
  read -r -a arguments <<<"${quiet#\""$uninstaller"\"}"
  timeout -k 5 60 wine "$uninstaller" "${arguments[@]}" >>"$kept/trouble" 2>&1 || status=$?
  echo "$status" >"$kept/status"
  wine_settle 60 "$quiet" || echo "$wine_error" >>"$kept/trouble"
  set_up_took "uninstalled"
}

setup() {
  load windows
}

@test "uninstaller: the QuietUninstallString ends with status 0 within 60 s" {
  [ -n "$(cat "$kept/quiet")" ] || flunk "the programs list has no QuietUninstallString: $(cat "$kept/trouble")"
  [ "$(cat "$kept/status")" = 0 ] || flunk "$(cat "$kept/quiet") ended with $(cat "$kept/status"): $(cat "$kept/trouble")"
}

@test "uninstaller: it leaves the player's file alone in the install folder" {
  local left="no folder"
  [ ! -d "$home" ] || left=$(find "$home" -mindepth 1 -printf '%P\n' | sort | tr '\n' ' ')
  [ "$left" = "my-notes.txt " ] || flunk "the install folder holds $left, not the player's file alone"
}

@test "uninstaller: it removes the shortcut and the programs list's entry" {
  [ ! -e "$start_menu/Skewblox.lnk" ] || flunk "the shortcut is left"
  ! timeout -k 5 60 wine reg query "$uninstall_key" >/dev/null 2>&1 || flunk "the programs list keeps the game"
}
