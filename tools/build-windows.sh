#!/usr/bin/env bash
# Makes the Windows release from a Linux machine: builds GLFW, GLEW, FreeImage and the codecs
# FreeImage reads PNG and JPEG with from Debian's sources with MinGW-w64, then cross-builds the
# game into <build folder> (build-windows by default), with its tests when given --tests.
# The libraries are built once per version of their sources and of their build recipe, and kept
# in the cache (tools/lib/cache.sh) beside the sources that tools/install-deps.sh fetched.
# Writes <build folder>/skewblox-<version>-windows-x86_64.zip and skewblox-<version>-setup.exe,
# and names them with their sizes at the end; CMake's and the compilers' output goes to
# <build folder>/build.log, or to the test command's log.
# Usage: tools/build-windows.sh [--tests] [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=tools/lib/cache.sh
. tools/lib/cache.sh
# shellcheck source=tools/lib/report.sh
. tools/lib/report.sh
# shellcheck source=tools/lib/wrote.sh
. tools/lib/wrote.sh
# shellcheck source=tools/lib/release.sh
. tools/lib/release.sh
tests=OFF
if [ "${1:-}" = --tests ]; then
  tests=ON
  shift
fi
build=$(realpath -m "${1:-build-windows}")
sources=$cache_root/debian-sources
toolchain=cmake/windows/mingw-w64.cmake
jobs=$(nproc)
mkdir -p "$build"
export SKEWBLOX_BUILD_LOG=${SKEWBLOX_BUILD_LOG:-$build/build.log}

# The sources are fetched by the install step, where the package archive is known to be in reach.
if [ ! -d "$sources/freeimage" ]; then
  echo "No Debian sources in $sources: run tools/install-deps.sh windows first." >&2
  exit 1
fi

prefix=$(cmake/build-libraries.sh windows "$sources")
cache_compiler_options "$PWD"

atlas=$(host_atlas "$build")

# Fresh each time: the libraries folder changes with its key, and cached find results would not.
logged cmake --fresh -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DSKEWBLOX_WINDOWS_LIBRARIES="$prefix" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKEWBLOX_TESTS="$tests" -DSKEWBLOX_WERROR=ON \
  -DGLEW_USE_STATIC_LIBS=ON -DSKEWBLOX_HOST_ATLAS="$atlas" \
  "${compiler_options[@]}"
logged cmake --build "$build" -j "$jobs"

version=$(built_version "$build")
wrote "$build/skewblox-$version-windows-x86_64.zip" "$build/skewblox-$version-setup.exe"
