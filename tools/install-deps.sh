#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing the game need,
# and only those that are missing. Usage: tools/install-deps.sh [play|dev|windows|web|release|test]
# (dev: a contributor's inner loop, the g++ suite, without Wine, the browsers or emscripten;
# windows, web: what making that release needs, without Wine or the browsers, which only test it;
# release: what tools/release.sh needs, the three releases;
# test: everything the test command runs)
set -euo pipefail
cd "$(dirname "$0")/.."

play_packages=(
  cmake g++ make pkg-config
  libglfw3-dev libglew-dev libfreeimage-dev libgl-dev libgl1-mesa-dri
  libdecor-0-plugin-1-cairo
)
# bats runs the checks of the project's scripts and of the Windows release.
test_packages=(
  googletest libgtest-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils x11-apps imagemagick
  valgrind python3 clang libclang-rt-dev
  desktop-file-utils man-db dpkg-dev file lintian appstream
  weston xwayland openbox wmctrl
  clang-format-19 clang-tidy-19 shellcheck ccache faketime bats
)
# The release is cross-built beside a build of the atlas tool for this machine, which needs the
# play packages to configure; apt-get source unpacks the fetched sources with dpkg-source; the
# Windows libraries are built once with GoogleTest's sources among them, for the release and its
# tests alike; the zips are packed by a Python script (packaging/pack-zip.py).
windows_packages=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix libz-mingw-w64-dev nsis dpkg-dev googletest
  python3
)
# The Windows release's tests run it under Wine.
windows_test_packages=(wine wine64)
# The pad tests: a mocked evdev pad through umockdev's testbed and preload library.
pad_test_packages=(umockdev libumockdev-dev)
# The web release is built with Debian's emscripten from the same fetched sources.
web_packages=(emscripten dpkg-dev)
# Its tests: the three browsers' engines (WebKit through its own WebDriver, WebKitGTK's), and npm
# for the browser drivers. A node installed from elsewhere brings an npm of its own, which
# Debian's would replace.
web_test_packages=(chromium firefox-esr webkit2gtk-driver)
command -v npm >/dev/null 2>&1 || web_test_packages+=(npm)

set_name=${1:-test}
packages=("${play_packages[@]}")
case $set_name in
  windows) packages+=("${windows_packages[@]}") ;;
  web) packages+=("${web_packages[@]}") ;;
  release) packages+=("${windows_packages[@]}" "${web_packages[@]}") ;;
  dev) packages+=("${test_packages[@]}" "${pad_test_packages[@]}") ;;
  test) packages+=("${windows_packages[@]}" "${web_packages[@]}" "${test_packages[@]}" \
    "${pad_test_packages[@]}" "${windows_test_packages[@]}" "${web_test_packages[@]}") ;;
  play) ;;
  *)
    echo "usage: $0 [play|dev|windows|web|release|test]" >&2
    exit 2
    ;;
esac

# Elsewhere the packages are installed by hand (the README names them); the build then tells
# what is still missing.
if ! command -v dpkg-query >/dev/null 2>&1; then
  echo "Not a Debian system: install the packages the README lists, then go on." >&2
  exit 0
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = installed ] || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "Skewblox needs these Debian packages, which are not installed:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    echo "Run that line, then this command again." >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get -o DPkg::Lock::Timeout=600 update -qq
  apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
fi

# Before GLFW 3.4 the Wayland build of GLFW is a package of its own that replaces the X11 one;
# the Wayland tests run the game with it unpacked beside the project. It is fetched here, while
# the package archive is known to be in reach, rather than when the tests run.
if [ "$set_name" = test ] || [ "$set_name" = dev ]; then
  glfw=$(dpkg-query -W -f='${Version}' libglfw3)
  if dpkg --compare-versions "$glfw" lt 3.4; then
    tools/fetch-wayland-glfw.sh build-wayland-glfw
  fi
fi
if [ "$set_name" = test ]; then
  # The web tests' browser driver, at the versions of its lock file, once for each of them.
  if ! cmp -s tests/web/package-lock.json tests/web/node_modules/.skewblox-lock.json ||
    [ ! -f tests/web/node_modules/puppeteer-core/package.json ]; then
    # From npm's own cache where it holds them, without asking the registry. npm's own lines
    # (what it added, a newer npm to update to) are shown only where it fails.
    npm_said=$(cd tests/web && npm ci --prefer-offline --no-audit --no-fund --no-update-notifier \
      --loglevel=error 2>&1) || {
      echo "$npm_said" >&2
      echo "npm could not install the web tests' browser driver (tests/web/package-lock.json):" \
        "what npm's cache does not hold comes from the npm registry, which needs the network once." >&2
      exit 1
    }
    cp tests/web/package-lock.json tests/web/node_modules/.skewblox-lock.json
    echo "Installed the web tests' browser driver (tests/web/package-lock.json) into tests/web/node_modules"
  fi
fi
if [ "$set_name" != play ] && [ "$set_name" != dev ]; then
  # The Windows and web builds compile the libraries from Debian's sources.
  tools/fetch-debian-sources.sh >/dev/null
fi
