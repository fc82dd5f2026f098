#!/usr/bin/env bash
# Builds the libraries the Windows game links, with MinGW-w64, from the Debian sources in
# <sources> (tools/fetch-windows-sources.sh): GLFW, GLEW, libpng, libjpeg-turbo, FreeImage, and
# GoogleTest for the tests. They are built once for each set of source versions, recipe and
# compiler, into <sources>/libraries-<key>, whose path is printed on standard output; a folder
# of an older key is removed. Usage: cmake/windows/build-libraries.sh <sources>
set -euo pipefail
cd "$(dirname "$0")/../.."
sources=$(realpath "${1:?usage: $0 <sources>}")
toolchain=$PWD/cmake/windows/mingw-w64.cmake
jobs=$(nproc)

# The newest unpacked tree of a fetched package, e.g. glfw3 -> <sources>/glfw3/3.3.8-1/glfw3-3.3.8
source_of() {
  local dir
  dir=$(find "$sources/$1" -mindepth 2 -maxdepth 2 -type d 2>/dev/null | sort -V | tail -n 1)
  echo "${dir:?no source of $1 in $sources: run tools/install-deps.sh test}"
}

packages=(glfw3 glew libpng1.6 libjpeg-turbo freeimage)
key=$(
  for p in "${packages[@]}"; do source_of "$p"; done
  cat "$0" "$toolchain" cmake/windows/freeimage/* /usr/src/googletest/CMakeLists.txt
  x86_64-w64-mingw32-g++-posix -dumpfullversion
)
prefix=$sources/libraries-$(sha256sum <<<"$key" | cut -c 1-16)
if [ -f "$prefix/.built" ]; then
  echo "$prefix"
  exit 0
fi

build_library() { # name, source folder, cmake options...
  local name=$1 src=$2
  shift 2
  local work=$prefix.work/$name
  mkdir -p "$work"
  echo "Building $name for Windows" >&2
  if ! {
    cmake -S "$src" -B "$work" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$prefix" -DSKEWBLOX_WINDOWS_LIBRARIES="$prefix" \
      -DBUILD_SHARED_LIBS=OFF "$@" &&
      cmake --build "$work" -j "$jobs" &&
      cmake --install "$work"
  } >"$work.log" 2>&1; then
    tail -n 40 "$work.log" >&2
    echo "Building $name for Windows failed: $work.log" >&2
    return 1
  fi
}

echo "Building the Windows libraries from Debian's sources into $prefix" >&2
start=$SECONDS
rm -rf "$sources"/libraries-*
build_library glfw "$(source_of glfw3)" \
  -DGLFW_BUILD_EXAMPLES=OFF -DGLFW_BUILD_TESTS=OFF -DGLFW_BUILD_DOCS=OFF
build_library glew "$(source_of glew)/build/cmake" -DBUILD_UTILS=OFF
build_library png "$(source_of libpng1.6)" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF
# No SIMD: libjpeg-turbo's assembly needs nasm, and the game's two pictures are PNGs.
build_library jpeg "$(source_of libjpeg-turbo)" -DENABLE_SHARED=OFF -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF
build_library freeimage cmake/windows/freeimage -DFREEIMAGE_SOURCE="$(source_of freeimage)"
build_library googletest /usr/src/googletest -DINSTALL_GTEST=ON
rm -rf "$prefix.work"
touch "$prefix/.built"
echo "Built the Windows libraries in $((SECONDS - start)) s" >&2
echo "$prefix"
