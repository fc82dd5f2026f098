#!/usr/bin/env bash
# Makes the web release: builds zlib, libpng, libjpeg-turbo and FreeImage from Debian's sources
# with emcc (once per version of their sources and recipe, kept in the cache beside the sources
# that tools/install-deps.sh fetched: tools/lib/cache.sh), then the game from the same src/ into
# <build folder> (build-web by default).
# Writes <build folder>/skewblox-<version>-web.zip, and names it with its size at the end; CMake's
# and the compilers' output goes to <build folder>/build.log, or to the test command's log.
# Usage: tools/build-web.sh [build folder]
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
build=$(realpath -m "${1:-build-web}")
sources=$cache_root/debian-sources
jobs=$(nproc)
mkdir -p "$build"
export SKEWBLOX_BUILD_LOG=${SKEWBLOX_BUILD_LOG:-$build/build.log}
# shellcheck source=cmake/web/emscripten-env.sh
. cmake/web/emscripten-env.sh

command -v emcmake >/dev/null 2>&1 || { echo "No emscripten: run tools/install-deps.sh web first." >&2; exit 1; }
# The sources are fetched by the install step, where the package archive is known to be in reach.
if [ ! -d "$sources/freeimage" ] || [ ! -d "$sources/zlib" ]; then
  echo "No Debian sources in $sources: run tools/install-deps.sh web first." >&2
  exit 1
fi

prefix=$(cmake/build-libraries.sh web "$sources")

atlas=$(host_atlas "$build")

# Fresh each time: the libraries folder changes with its key, and cached find results would not.
logged emcmake cmake --fresh -S . -B "$build" -DSKEWBLOX_WEB_LIBRARIES="$prefix" \
  -DCMAKE_BUILD_TYPE=Release -DSKEWBLOX_TESTS=OFF -DSKEWBLOX_WERROR=ON \
  -DSKEWBLOX_HOST_ATLAS="$atlas"
logged cmake --build "$build" -j "$jobs"
wrote "$build/skewblox-$(built_version "$build")-web.zip"
