#!/usr/bin/env bash
# Puts the Wayland build of GLFW 3.3 (Debian's libglfw3-wayland) into a folder of its own, for
# the tests to run the game on Wayland through LD_LIBRARY_PATH. It is fetched and unpacked, never
# installed: the package replaces the X11 build the game is built against.
# Usage: tools/fetch-wayland-glfw.sh FOLDER; the library ends up in FOLDER/lib.
set -euo pipefail
folder=$(realpath -m "$1")
if [ -e "$folder/lib/libglfw.so.3" ]; then
  exit 0
fi
mkdir -p "$folder/package"
cd "$folder/package"
rm -f libglfw3-wayland_*.deb
# apt keeps no package lists on a machine that never installed anything; fetch them once.
if ! apt-get download libglfw3-wayland >/dev/null 2>&1; then
  if [ "$(id -u)" -eq 0 ]; then
    apt-get update -qq
  fi
  apt-get download libglfw3-wayland
fi
dpkg-deb -x libglfw3-wayland_*.deb unpacked
library=$(find unpacked -name 'libglfw.so.3*' -type f | head -n 1)
if [ -z "$library" ]; then
  echo "libglfw3-wayland holds no libglfw.so.3" >&2
  exit 1
fi
mkdir -p "$folder/lib"
cp "$library" "$folder/lib/libglfw.so.3"
