# shellcheck disable=SC2154 # the session's names are set by setup_suite.bash
# The installer, silently, over an older build made from its own script: what each leaves in the
# install folder, the Start menu and the programs list, and the game played from the shortcut.

setup_file() {
  load windows
  export old_version=0.9.0 kept=$work/installer
  rm -rf "$kept"
  mkdir -p "$kept"
  : >"$kept/trouble"
  # The older build's version is 0.9.0, and it installs two files this one does not have, which
  # its own uninstaller removes.
  local old_installer=$kept/skewblox-$old_version-setup.exe
  awk -v version="$version" -v old="$old_version" -v out="$old_installer" '
    /^OutFile / { print "OutFile \"" out "\""; next }
    /Version|VIAddVersionKey/ { gsub(version, old) }
    { print }
    /^  File ".*\/res\/[*]"$/ { sub(/[*]"$/, "text.frag\""); sub(/File "/, "File \"/oname=old-only.frag\" \""); print }
    /^  File ".*\/README.txt"$/ { sub(/File "/, "File \"/oname=old-notes.txt\" \""); print }
    /^Section "Uninstall"$/ { print "  Delete \"$INSTDIR\\old-notes.txt\""; print "  Delete \"$INSTDIR\\res\\old-only.frag\"" }
  ' "$windows_build/packaging/windows/skewblox.nsi" >"$kept/old.nsi"
  (cd "$windows_build/packaging/windows" && makensis -V1 -NOCD "$kept/old.nsi") >>"$kept/trouble" 2>&1 ||
    echo "the older installer cannot be made" >>"$kept/trouble"
  install_silently "$old_installer" >>"$kept/trouble" 2>&1 || true
  (cd "$home" 2>/dev/null && find . -type f | sort) >"$kept/old-files"
  entry >"$kept/old-entry"
  echo "a note of the player's" >"$home/my-notes.txt"
  install_silently "$(echo "$windows_build"/skewblox-*-setup.exe)" >>"$kept/trouble" 2>&1 || true
  entry >"$kept/entry"
  wine_captured timeout -k 5 60 wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null |
    tr -d '\r' | grep -c 'DisplayName.*Skewblox' >"$kept/entries" || true
  play_game "$kept/shortcut" "$work" wine start /wait /unix "$start_menu/Skewblox.lnk"
  # start returns as the game ends; its process may hold its file a moment longer.
  wine_settle 30 "the game started through its shortcut" || echo "$wine_error" >>"$kept/trouble"
  set_up_took "installed the older build, this one over it, and played from the shortcut"
}

setup() {
  load windows
}

@test "installer: the older build, installed silently, installs its own files and entry" {
  local f
  for f in old-notes.txt res/old-only.frag; do
    grep -qxF "./$f" "$kept/old-files" || flunk "no $f: $(cat "$kept/trouble")"
  done
  grep -qxF "DisplayVersion REG_SZ $old_version" "$kept/old-entry" ||
    flunk "the older installer's entry is not $old_version's: $(cat "$kept/old-entry")"
}

@test "installer: silently over the older build, it installs the game and its files" {
  local f
  for f in skewblox.exe uninstall.exe LICENSE.txt README.txt res/tile.png res/font.png \
    res/text.vert res/text.frag res/texture.vert res/texture.frag; do
    [ -f "$home/$f" ] || flunk "no $f in $home: $(cat "$kept/trouble")"
  done
}

@test "installer: the upgrade removes the older build's own files and keeps the player's" {
  local f
  for f in old-notes.txt res/old-only.frag; do
    [ ! -e "$home/$f" ] || flunk "the older build's $f is left"
  done
  [ -f "$home/my-notes.txt" ] || flunk "the player's my-notes.txt is gone"
}

@test "installer: LICENSE.txt has Windows line ends" {
  ! grep -qv $'\r$' "$home/LICENSE.txt" || flunk "LICENSE.txt has lines without Windows line ends"
}

@test "installer: the programs list holds one entry of Skewblox" {
  [ "$(cat "$kept/entries")" = 1 ] || flunk "the programs list holds $(cat "$kept/entries") entries of Skewblox"
}

@test "installer: the programs list's entry has the game's names, version, icon and uninstallers" {
  local value
  for value in "DisplayName REG_SZ Skewblox" "DisplayVersion REG_SZ $version" \
    "Publisher REG_SZ The Skewblox developers" "DisplayIcon REG_SZ $programs\\Programs\\Skewblox\\skewblox.exe,0" \
    "UninstallString REG_SZ \"$programs\\Programs\\Skewblox\\uninstall.exe\"" \
    "QuietUninstallString REG_SZ \"$programs\\Programs\\Skewblox\\uninstall.exe\" /S" \
    "NoModify REG_DWORD 0x1" "NoRepair REG_DWORD 0x1"; do
    grep -qxF "$value" "$kept/entry" || flunk "the entry lacks $value"
  done
}

# Settings shows the size only as a number (REG_DWORD), never as text.
@test "installer: the entry's EstimatedSize is a number within a factor of two of the files" {
  local estimated installed
  estimated=$(awk '$1 == "EstimatedSize" && $2 == "REG_DWORD" { print $3 }' "$kept/entry")
  installed=$(du -sk --apparent-size --exclude=my-notes.txt "$home" | cut -f 1)
  [ -n "$estimated" ] || flunk "no EstimatedSize of REG_DWORD: $(grep '^EstimatedSize' "$kept/entry" || echo none)"
  ((estimated > installed / 2 && estimated < installed * 2)) ||
    flunk "an estimated size of $((estimated)) KiB for $installed KiB of files"
}

# The shortcut starts the game in the install folder, where it finds res/. (A string of a
# shortcut starts with its length, which strings may read as a character; the folder goes
# through the environment, as awk -v would read its backslashes as escapes.)
@test "installer: the Start menu's shortcut starts the game in its install folder" {
  [ -f "$start_menu/Skewblox.lnk" ] || flunk "no Start-menu shortcut in $start_menu"
  strings -el "$start_menu/Skewblox.lnk" |
    folder="$programs\\Programs\\Skewblox" awk 'BEGIN { folder = ENVIRON["folder"] }
      substr($0, length($0) - length(folder) + 1) == folder { found = 1 } END { exit !found }' ||
    flunk "the shortcut does not start the game in its install folder"
}

# Through a shortcut, `start /wait` answers with a status of its own (under Wine 8, 0 also where
# the game failed; under Wine 10, 4 where Escape ended it), so only the end is checked.
@test "installer: the game from the shortcut shows its own window alone, 800 x 600, with its icon" {
  played_alone "$kept/shortcut"
  played_icon "$kept/shortcut"
  played_size "$kept/shortcut" 1
}

@test "installer: the game from the shortcut plays as the Linux game and ends on Escape" {
  played_left "$kept/shortcut"
  played_escape "$kept/shortcut" ""
}
