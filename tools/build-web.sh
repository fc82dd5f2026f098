#!/usr/bin/env bash
# Makes the web release: builds zlib, libpng, libjpeg-turbo and FreeImage from Debian's sources
# with emcc (once per version of their sources and recipe, kept in the cache beside the sources
# that tools/install-deps.sh fetched: tools/lib/cache.sh), then the game from the same src/ into
# <build folder> (build-web by default).
# Writes <build folder>/skewblox-<version>-web.zip. Usage: tools/build-web.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=tools/lib/cache.sh
. tools/lib/cache.sh
# shellcheck source=tools/lib/report.sh
. tools/lib/report.sh
build=$(realpath -m "${1:-build-web}")
sources=$cache_root/debian-sources
jobs=$(nproc)
# shellcheck source=cmake/web/emscripten-env.sh
. cmake/web/emscripten-env.sh

command -v emcmake >/dev/null 2>&1 || { echo "No emscripten: run tools/install-deps.sh web first." >&2; exit 1; }
# The sources are fetched by the install step, where the package archive is known to be in reach.
if [ ! -d "$sources/freeimage" ] || [ ! -d "$sources/zlib" ]; then
  echo "No Debian sources in $sources: run tools/install-deps.sh web first." >&2
  exit 1
fi

prefix=$(cmake/build-libraries.sh web "$sources")

# The atlas tool draws the page's icon at build time, so it is built for this machine too.
cmake -S . -B "$build/host" -DCMAKE_BUILD_TYPE=Release -DSKEWBLOX_TESTS=OFF >/dev/null
cmake --build "$build/host" -j "$jobs" --target skewblox_atlas >/dev/null

# Fresh each time: the libraries folder changes with its key, and cached find results would not.
logged emcmake cmake --fresh -S . -B "$build" -DSKEWBLOX_WEB_LIBRARIES="$prefix" \
  -DCMAKE_BUILD_TYPE=Release -DSKEWBLOX_TESTS=OFF -DSKEWBLOX_WERROR=ON \
  -DSKEWBLOX_HOST_ATLAS="$build/host/tools/atlas/skewblox_atlas"
logged cmake --build "$build" -j "$jobs"
