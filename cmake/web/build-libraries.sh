#!/usr/bin/env bash
# Builds the libraries the web game links, with emcc, from the Debian sources in <sources>
# (tools/fetch-windows-sources.sh): zlib, libpng, libjpeg-turbo and FreeImage, the last with
# the Windows build's recipe. GLFW and GLEW come with emscripten. They are built once for each
# set of source versions, recipe and emcc, into the cache entry web-libraries/<key>
# (tools/lib/cache.sh), whose path is printed on standard output.
# Usage: cmake/web/build-libraries.sh <sources>
set -euo pipefail
cd "$(dirname "$0")/../.."
# shellcheck source=tools/lib/cache.sh
. tools/lib/cache.sh
sources=$(realpath "${1:?usage: $0 <sources>}")
jobs=$(nproc)
# shellcheck source=cmake/web/emscripten-env.sh
. cmake/web/emscripten-env.sh

packages=(zlib libpng1.6 libjpeg-turbo freeimage)
key=$(
  for p in "${packages[@]}"; do realpath --relative-to="$sources" "$(cached_source "$sources" "$p")"; done
  cat "$0" cmake/web/emscripten-env.sh cmake/web/Exceptions.cmake cmake/windows/freeimage/*
  emcc --version | sed -n 1p
)
key=$(cache_key "$key")
prefix=$cache_root/web-libraries/$key

build_library() { # prefix, name, source folder, cmake options...
  local prefix=$1 name=$2 src=$3
  shift 3
  local work=$prefix/work/$name
  mkdir -p "$work"
  echo "Building $name for the web" >&2
  if ! {
    emcmake cmake -S "$src" -B "$work" -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
      -DCMAKE_PROJECT_INCLUDE="$PWD/cmake/web/Exceptions.cmake" \
      -DBUILD_SHARED_LIBS=OFF "$@" &&
      cmake --build "$work" -j "$jobs" &&
      cmake --install "$work"
  } >"$work.log" 2>&1; then
    tail -n 40 "$work.log" >&2
    echo "Building $name for the web failed: $work.log" >&2
    return 1
  fi
}

# Debian's zlib tarball has no win32/ folder, which zlib's own CMake build names: its few C files
# are compiled here instead.
build_zlib() { # prefix
  local zlib c
  zlib=$(cached_source "$sources" zlib)
  mkdir -p "$1/lib" "$1/include" "$1/work/zlib"
  echo "Building zlib for the web" >&2
  for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate \
    inftrees trees uncompr zutil; do
    # What zlib's configure finds on any POSIX system.
    emcc -O2 -DHAVE_UNISTD_H -DHAVE_STDARG_H -c "$zlib/$c.c" -o "$1/work/zlib/$c.o" || return 1
  done
  emar rcs "$1/lib/libz.a" "$1/work/zlib"/*.o && cp "$zlib/zlib.h" "$zlib/zconf.h" "$1/include/"
}

# Into a folder that becomes the entry when all are built; the libraries' CMake and pkg-config
# files are given the entry's path.
build_all() { # folder
  echo "Building the web libraries from Debian's sources into $prefix" >&2
  local start=$SECONDS
  build_zlib "$1" &&
    build_library "$1" png "$(cached_source "$sources" libpng1.6)" -DPNG_SHARED=OFF -DPNG_TESTS=OFF \
      -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF &&
    # No SIMD, as for Windows; its CMake cannot tell the sizes of size_t and long under wasm32.
    build_library "$1" jpeg "$(cached_source "$sources" libjpeg-turbo)" -DENABLE_SHARED=OFF \
      -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF -DSIZE_T=4 -DUNSIGNED_LONG=4 &&
    # FreeImage 3.18 holds its objects in std::auto_ptr, which emscripten's libc++ leaves out from
    # C++17 on, the standard newer emcc (3.1.69) compiles by default.
    build_library "$1" freeimage cmake/windows/freeimage \
      -DFREEIMAGE_SOURCE="$(cached_source "$sources" freeimage)" -DCMAKE_CXX_STANDARD=14 &&
    rm -rf "$1/work" &&
    { grep -rlIF "$1" "$1" || true; } | xargs -r sed -i "s|$1|$prefix|g" &&
    echo "Built the web libraries in $((SECONDS - start)) s" >&2
}

cache_fill "$prefix" "$key" build_all
echo "$prefix"
