#!/usr/bin/env bash
# Puts the Wayland build of GLFW 3.3 (Debian's libglfw3-wayland) into the cache
# (tools/lib/cache.sh), once per version, for the tests to run the game on Wayland through
# LD_LIBRARY_PATH; FOLDER, where given, becomes a link to it, the library in FOLDER/lib. The
# package is fetched and unpacked, never installed: it replaces the X11 build the game is built
# against. Usage: tools/fetch-wayland-glfw.sh [FOLDER]
set -euo pipefail
# shellcheck source=tools/lib/cache.sh
. "$(dirname "$0")/lib/cache.sh"

# The cache's entry is the answer until the cache is emptied or a newer one is asked for
# (SKEWBLOX_NEWER_SOURCES=1), so a warm run reads no package list and needs no network.
if [ -z "${SKEWBLOX_NEWER_SOURCES:-}" ] && entry=$(cache_newest "$cache_root/wayland-glfw"); then
  [ -z "${1:-}" ] || cache_link "$entry" "$1"
  exit 0
fi

# apt keeps no package lists on a machine that never installed anything; fetch them once.
version=$(apt-cache show --no-all-versions libglfw3-wayland 2>/dev/null | sed -n 's/^Version: //p')
if [ -z "$version" ] && [ "$(id -u)" -eq 0 ]; then
  apt-get -o DPkg::Lock::Timeout=600 update -qq
  version=$(apt-cache show --no-all-versions libglfw3-wayland | sed -n 's/^Version: //p')
fi
[ -n "$version" ] || { echo "apt knows no libglfw3-wayland" >&2; exit 1; }

unpack() { # folder
  (cd "$1" && apt-get -o APT::Sandbox::User=root download "libglfw3-wayland=$version" >"$1/download.log" 2>&1) || {
    echo "Cannot fetch libglfw3-wayland $version from the package archive ($(grep -m 1 '^[EW]: ' "$1/download.log"))." \
      "The Wayland tests run the game with it, fetched once, with the network, by tools/install-deps.sh." >&2
    return 1
  }
  dpkg-deb -x "$1"/libglfw3-wayland_*.deb "$1/unpacked"
  local library
  library=$(find "$1/unpacked" -name 'libglfw.so.3*' -type f | head -n 1)
  [ -n "$library" ] || { echo "libglfw3-wayland holds no libglfw.so.3" >&2; return 1; }
  mkdir "$1/lib"
  cp "$library" "$1/lib/libglfw.so.3"
  rm -rf "$1/unpacked" "$1"/libglfw3-wayland_*.deb "$1/download.log"
}

entry=$cache_root/wayland-glfw/${version//:/_}
cache_fill "$entry" "libglfw3-wayland $version" unpack
if [ -n "${1:-}" ]; then
  cache_link "$entry" "$1"
fi
