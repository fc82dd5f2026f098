#!/usr/bin/env bash
# Builds the libraries a release links, from the Debian sources in <sources>
# (tools/fetch-debian-sources.sh), for one target:
#   windows  with MinGW-w64: GLFW, GLEW, libpng, libjpeg-turbo, FreeImage, and GoogleTest for the
#            tests;
#   web      with emcc: zlib, libpng, libjpeg-turbo and FreeImage; GLFW and GLEW come with
#            emscripten.
# FreeImage is built by one recipe for both (cmake/freeimage). The libraries are built once for
# each set of source versions, recipe and compiler, into the cache entry <target>-libraries/<key>
# (tools/lib/cache.sh), whose path is printed on standard output.
# Usage: cmake/build-libraries.sh windows|web <sources>
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=tools/lib/cache.sh
. tools/lib/cache.sh
usage="usage: $0 windows|web <sources>"
target=${1:?$usage}
sources=$(realpath "${2:?$usage}")
jobs=$(nproc)
toolchain=$PWD/cmake/windows/mingw-w64.cmake

case $target in
  windows)
    packages=(glfw3 glew libpng1.6 libjpeg-turbo freeimage)
    libraries=(glfw glew png jpeg freeimage googletest)
    recipe=("$toolchain" /usr/src/googletest/CMakeLists.txt)
    compiler() { x86_64-w64-mingw32-g++-posix -dumpfullversion; }
    ;;
  web)
    # shellcheck source=cmake/web/emscripten-env.sh
    . cmake/web/emscripten-env.sh
    packages=(zlib libpng1.6 libjpeg-turbo freeimage)
    libraries=(zlib png jpeg freeimage)
    recipe=(cmake/web/emscripten-env.sh cmake/web/Exceptions.cmake)
    compiler() { emcc --version | sed -n 1p; }
    ;;
  *)
    echo "$usage" >&2
    exit 2
    ;;
esac

source_of() { # package
  cached_source "$sources" "$1"
}

key=$(
  for p in "${packages[@]}"; do realpath --relative-to="$sources" "$(source_of "$p")"; done
  cat "$0" "${recipe[@]}" cmake/freeimage/*
  compiler
)
key=$(cache_key "$key")
prefix=$cache_root/$target-libraries/$key

# The folder they are built in and the sources' are left out of what the compilers write, so
# the same sources give the same bytes wherever the cache is.
path_maps() { # folder
  echo "-ffile-prefix-map=$1=/skewblox-libraries -ffile-prefix-map=$sources=/skewblox-sources"
}

# CMake for the target, with the libraries built so far found first.
target_cmake() { # work folder, folder, source folder, options...
  local work=$1 folder=$2 src=$3
  shift 3
  local common=(-S "$src" -B "$work" -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_INSTALL_PREFIX="$folder" -DBUILD_SHARED_LIBS=OFF
    "-DCMAKE_C_FLAGS=$(path_maps "$folder")" "-DCMAKE_CXX_FLAGS=$(path_maps "$folder")")
  case $target in
    windows)
      cmake "${common[@]}" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DSKEWBLOX_WINDOWS_LIBRARIES="$folder" "$@"
      ;;
    web)
      emcmake cmake "${common[@]}" -DCMAKE_FIND_ROOT_PATH="$folder" \
        -DCMAKE_PROJECT_INCLUDE="$PWD/cmake/web/Exceptions.cmake" "$@"
      ;;
  esac
}

build_library() { # folder, name, source folder, cmake options...
  local folder=$1 name=$2 src=$3
  shift 3
  local work=$folder/work/$name
  mkdir -p "$work"
  echo "Building $name for $target" >&2
  if ! {
    target_cmake "$work" "$folder" "$src" "$@" &&
      cmake --build "$work" -j "$jobs" &&
      cmake --install "$work"
  } >"$work.log" 2>&1; then
    tail -n 40 "$work.log" >&2
    echo "Building $name for $target failed: $work.log" >&2
    return 1
  fi
}

# Each library's recipe, by target where they differ.
library_glfw() { # folder
  build_library "$1" glfw "$(source_of glfw3)" \
    -DGLFW_BUILD_EXAMPLES=OFF -DGLFW_BUILD_TESTS=OFF -DGLFW_BUILD_DOCS=OFF
}
library_glew() { # folder
  build_library "$1" glew "$(source_of glew)/build/cmake" -DBUILD_UTILS=OFF
}
# Debian's zlib tarball has no win32/ folder, which zlib's own CMake build names: its few C files
# are compiled here instead. (MinGW-w64 brings a zlib of its own.)
library_zlib() { # folder
  local zlib c
  zlib=$(source_of zlib)
  mkdir -p "$1/lib" "$1/include" "$1/work/zlib"
  echo "Building zlib for $target" >&2
  for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate \
    inftrees trees uncompr zutil; do
    # What zlib's configure finds on any POSIX system.
    # shellcheck disable=SC2046 # the maps are separate options
    emcc -O2 -DHAVE_UNISTD_H -DHAVE_STDARG_H $(path_maps "$1") -c "$zlib/$c.c" -o "$1/work/zlib/$c.o" ||
      return 1
  done
  emar rcs "$1/lib/libz.a" "$1/work/zlib"/*.o && cp "$zlib/zlib.h" "$zlib/zconf.h" "$1/include/"
}
library_png() { # folder
  local options=(-DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF)
  [ "$target" = windows ] || options+=(-DPNG_HARDWARE_OPTIMIZATIONS=OFF)
  build_library "$1" png "$(source_of libpng1.6)" "${options[@]}"
}
# No SIMD: libjpeg-turbo's assembly needs nasm, and the game's two pictures are PNGs. Its CMake
# cannot tell the sizes of size_t and long under wasm32.
library_jpeg() { # folder
  local options=(-DENABLE_SHARED=OFF -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF)
  [ "$target" = windows ] || options+=(-DSIZE_T=4 -DUNSIGNED_LONG=4)
  build_library "$1" jpeg "$(source_of libjpeg-turbo)" "${options[@]}"
}
# FreeImage 3.18 holds its objects in std::auto_ptr, which emscripten's libc++ leaves out from
# C++17 on, the standard newer emcc (3.1.69) compiles by default.
library_freeimage() { # folder
  local options=(-DFREEIMAGE_SOURCE="$(source_of freeimage)")
  [ "$target" = windows ] || options+=(-DCMAKE_CXX_STANDARD=14)
  build_library "$1" freeimage cmake/freeimage "${options[@]}"
}
library_googletest() { # folder
  build_library "$1" googletest /usr/src/googletest -DINSTALL_GTEST=ON
}

# Into a folder that becomes the entry when all are built. The libraries' CMake files name their
# folder relative to themselves; their pkg-config files and scripts are given the entry's path.
build_all() { # folder
  echo "Building the $target libraries from Debian's sources into $prefix" >&2
  local start=$SECONDS library
  for library in "${libraries[@]}"; do
    "library_$library" "$1" || return 1
  done
  rm -rf "$1/work" &&
    { grep -rlIF "$1" "$1" || true; } | xargs -r sed -i "s|$1|$prefix|g" &&
    echo "Built the $target libraries in $((SECONDS - start)) s" >&2
}

cache_fill "$prefix" "$key" build_all
echo "$prefix"
