#!/usr/bin/env bash
# Builds the libraries the Windows game links, with MinGW-w64, from the Debian sources in
# <sources> (tools/fetch-windows-sources.sh): GLFW, GLEW, libpng, libjpeg-turbo, FreeImage, and
# GoogleTest for the tests. They are built once for each set of source versions, recipe and
# compiler, into the cache entry windows-libraries/<key> (tools/lib/cache.sh), whose path is
# printed on standard output. Usage: cmake/windows/build-libraries.sh <sources>
set -euo pipefail
cd "$(dirname "$0")/../.."
# shellcheck source=tools/lib/cache.sh
. tools/lib/cache.sh
sources=$(realpath "${1:?usage: $0 <sources>}")
toolchain=$PWD/cmake/windows/mingw-w64.cmake
jobs=$(nproc)

source_of() { # package
  cached_source "$sources" "$1"
}

packages=(glfw3 glew libpng1.6 libjpeg-turbo freeimage)
key=$(
  for p in "${packages[@]}"; do realpath --relative-to="$sources" "$(source_of "$p")"; done
  cat "$0" "$toolchain" cmake/windows/freeimage/* /usr/src/googletest/CMakeLists.txt
  x86_64-w64-mingw32-g++-posix -dumpfullversion
)
key=$(cache_key "$key")
prefix=$cache_root/windows-libraries/$key

build_library() { # prefix, name, source folder, cmake options...
  local prefix=$1 name=$2 src=$3
  shift 3
  local work=$prefix/work/$name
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

# Into a folder that becomes the entry when all are built. The libraries' CMake files name their
# folder relative to themselves; their pkg-config files and scripts are given the entry's path.
build_all() { # entry, folder
  echo "Building the Windows libraries from Debian's sources into $1" >&2
  local start=$SECONDS
  shift
  build_library "$1" glfw "$(source_of glfw3)" \
    -DGLFW_BUILD_EXAMPLES=OFF -DGLFW_BUILD_TESTS=OFF -DGLFW_BUILD_DOCS=OFF &&
    build_library "$1" glew "$(source_of glew)/build/cmake" -DBUILD_UTILS=OFF &&
    build_library "$1" png "$(source_of libpng1.6)" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF &&
    # No SIMD: libjpeg-turbo's assembly needs nasm, and the game's two pictures are PNGs.
    build_library "$1" jpeg "$(source_of libjpeg-turbo)" -DENABLE_SHARED=OFF -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF &&
    build_library "$1" freeimage cmake/windows/freeimage -DFREEIMAGE_SOURCE="$(source_of freeimage)" &&
    build_library "$1" googletest /usr/src/googletest -DINSTALL_GTEST=ON &&
    rm -rf "$1/work" &&
    grep -rlIF "$1" "$1" | xargs -r sed -i "s|$1|$prefix|g" &&
    echo "Built the Windows libraries in $((SECONDS - start)) s" >&2
}

cache_fill "$prefix" "$key" build_all "$prefix"
echo "$prefix"
