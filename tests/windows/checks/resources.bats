# shellcheck disable=SC2154 # the session's names are set by setup_suite.bash
# The exe's resources and manifest, and the installer's manifest, as cross-built; no Wine.

setup_file() {
  load windows
  local exe
  exe=$(echo "$windows_build"/packaging/windows/stage/*/skewblox.exe)
  x86_64-w64-mingw32-windres -O rc -i "$exe" >"$BATS_FILE_TMPDIR/resources"
  x86_64-w64-mingw32-objdump -p "$exe" >"$BATS_FILE_TMPDIR/header"
  sed -n '/^1 24 \/\* RT_MANIFEST \*\//,/^END/p' "$BATS_FILE_TMPDIR/resources" | sed 's/""/"/g' \
    >"$BATS_FILE_TMPDIR/manifest"
  x86_64-w64-mingw32-windres -i "$windows_build"/skewblox-*-setup.exe -O res -o "$BATS_FILE_TMPDIR/setup.res"
  set_up_took "read the resources"
}

setup() {
  load windows
}

holds() { # file, line...
  local file=$1 line
  shift
  for line in "$@"; do
    grep -qF "$line" "$BATS_FILE_TMPDIR/$file" || flunk "skewblox.exe's $file lacks $line"
  done
}

@test "resources: the exe carries its icon as GLFW_ICON, the window class's icon" {
  holds resources '"GLFW_ICON" 14 /* RT_GROUP_ICON */'
}

@test "resources: the exe's version resource names project()'s version and the developers" {
  holds resources "\"ProductVersion\", \"$version\"" "\"FileVersion\", \"$version\"" \
    '"CompanyName", "The Skewblox developers"'
}

# Explorer starts a Windows-subsystem program without a console.
@test "resources: the exe is a Windows-subsystem program" {
  grep -qE '^Subsystem[[:space:]]+00000002' "$BATS_FILE_TMPDIR/header" ||
    flunk "skewblox.exe's $(grep ^Subsystem "$BATS_FILE_TMPDIR/header")"
}

@test "resources: the exe's manifest names Windows 7 to 11" {
  holds manifest '8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a' '1f676c76-80e1-4239-95bb-83d0f6d0da78' \
    '4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38' '35138b9a-5d96-4fbd-8e2d-a2440225f93a'
}

@test "resources: the exe's manifest asks for per-monitor DPI awareness and asInvoker" {
  holds manifest \
    '<dpiAwareness xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">PerMonitorV2, PerMonitor</dpiAwareness>' \
    '<dpiAware xmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings">true/pm</dpiAware>' \
    '<requestedExecutionLevel level="asInvoker" uiAccess="false"/>'
}

# Windows refuses to start a program whose manifest gives its assembly a version of other than
# four numbers ("the side-by-side configuration is incorrect"); Wine starts it all the same.
@test "resources: the exe's manifest gives its assembly a version of four numbers" {
  local identity
  identity=$(grep -o '<assemblyIdentity [^>]*name="Skewblox"[^>]*>' "$BATS_FILE_TMPDIR/manifest" || true)
  [[ $identity =~ \ version=\"[0-9]+\.[0-9]+\.[0-9]+\.[0-9]+\" ]] ||
    flunk "the manifest names no version of four numbers: $identity"
}

# The game installs for the player alone; Wine does not ask either way. The manifest is the one
# resource of the installer with that element, read as stored (windres writes text as numbers).
@test "resources: the installer's manifest asks for no administrator's rights" {
  local level
  level=$(grep -ao '<requestedExecutionLevel [^>]*>' "$BATS_FILE_TMPDIR/setup.res" || true)
  [ "$level" = '<requestedExecutionLevel level="asInvoker" uiAccess="false"/>' ] ||
    flunk "the installer's manifest asks for ${level:-no execution level}, not asInvoker"
}
