#!/usr/bin/env bash
# Builds the libraries the web game links, with emcc, from the Debian sources in <sources>
# (tools/fetch-windows-sources.sh): zlib, libpng, libjpeg-turbo and FreeImage, the last with
# the Windows build's recipe. GLFW and GLEW come with emscripten. They are built once for each
# set of source versions, recipe and emcc, into <sources>/web-libraries-<key>, whose path is
# printed on standard output; a folder of an older key is removed.
# Usage: cmake/web/build-libraries.sh <sources>
set -euo pipefail
cd "$(dirname "$0")/../.."
sources=$(realpath "${1:?usage: $0 <sources>}")
jobs=$(nproc)
# shellcheck source=cmake/web/emscripten-env.sh
. cmake/web/emscripten-env.sh

# The newest unpacked tree of a fetched package, e.g. zlib -> <sources>/zlib/1.2.13.dfsg-1/zlib-1.2.13.dfsg
source_of() {
  local dir
  dir=$(find "$sources/$1" -mindepth 2 -maxdepth 2 -type d 2>/dev/null | sort -V | tail -n 1)
  echo "${dir:?no source of $1 in $sources: run tools/install-deps.sh test}"
}

packages=(zlib libpng1.6 libjpeg-turbo freeimage)
key=$(
  for p in "${packages[@]}"; do source_of "$p"; done
  cat "$0" cmake/web/emscripten-env.sh cmake/web/Exceptions.cmake cmake/windows/freeimage/*
  emcc --version | sed -n 1p
)
prefix=$sources/web-libraries-$(sha256sum <<<"$key" | cut -c 1-16)
if [ -f "$prefix/.built" ]; then
  echo "$prefix"
  exit 0
fi

build_library() { # name, source folder, cmake options...
  local name=$1 src=$2
  shift 2
  local work=$prefix.work/$name
  mkdir -p "$work"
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

echo "Building the web libraries from Debian's sources into $prefix" >&2
start=$SECONDS
rm -rf "$sources"/web-libraries-*
# Debian's zlib tarball has no win32/ folder, which zlib's own CMake build names: its few C files
# are compiled here instead.
zlib=$(source_of zlib)
mkdir -p "$prefix/lib" "$prefix/include" "$prefix.work/zlib"
for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate \
  inftrees trees uncompr zutil; do
  # What zlib's configure finds on any POSIX system.
  emcc -O2 -DHAVE_UNISTD_H -DHAVE_STDARG_H -c "$zlib/$c.c" -o "$prefix.work/zlib/$c.o"
done
emar rcs "$prefix/lib/libz.a" "$prefix.work/zlib"/*.o
cp "$zlib/zlib.h" "$zlib/zconf.h" "$prefix/include/"
build_library png "$(source_of libpng1.6)" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DPNG_HARDWARE_OPTIMIZATIONS=OFF
# No SIMD, as for Windows; its CMake cannot tell the sizes of size_t and long under wasm32.
build_library jpeg "$(source_of libjpeg-turbo)" -DENABLE_SHARED=OFF -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF \
  -DSIZE_T=4 -DUNSIGNED_LONG=4
# FreeImage 3.18 holds its objects in std::auto_ptr, which emscripten's libc++ leaves out from
# C++17 on, the standard newer emcc (3.1.69) compiles by default.
build_library freeimage cmake/windows/freeimage -DFREEIMAGE_SOURCE="$(source_of freeimage)" \
  -DCMAKE_CXX_STANDARD=14
rm -rf "$prefix.work"
touch "$prefix/.built"
echo "Built the web libraries in $((SECONDS - start)) s" >&2
echo "$prefix"
