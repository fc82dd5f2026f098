#!/usr/bin/env bash
# Installs into a scratch prefix, moves the tree, and plays it from elsewhere through a symlink
# on PATH, the way a desktop starts Exec=skewblox. Usage: installed-tree-test.sh <build> <source>
set -uo pipefail
build=$1
. "$2/tests/lib/package.sh"

cmake --install "$build" --prefix "$scratch/first" >"$scratch/install.log" 2>&1 ||
  fail "cmake --install failed: $(cat "$scratch/install.log")"
mv "$scratch/first" "$scratch/moved" || fail "cannot move the installed tree"
prefix=$scratch/moved
expect_installed_files "$prefix"

for size in 64 128; do
  icon=$prefix/share/icons/hicolor/${size}x$size/apps/skewblox.png
  file -b "$icon" | grep -q "^PNG image data, $size x $size," ||
    fail "$icon is not a $size x $size PNG: $(file -b "$icon")"
done
[ -x "$prefix/games/skewblox" ] || fail "the launcher is not executable"

mkdir -p "$scratch/path" "$scratch/elsewhere"
ln -s "$prefix/games/skewblox" "$scratch/path/skewblox" || fail "cannot link the launcher"
PATH=$scratch/path:$PATH play_and_quit skewblox "$scratch/elsewhere"

rm -r "$prefix/share/skewblox/res" || fail "cannot remove the data folder"
expect_failure "$prefix/games/skewblox" "$scratch/elsewhere" "Couldn't load image: res/tile.png"
echo "installed tree: ok"
