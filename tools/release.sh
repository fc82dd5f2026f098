#!/usr/bin/env bash
# Makes the four release files of the commit the clone is at, into one folder (build-release by
# default) with their SHA256SUMS: the Debian package, the Windows zip and installer, and the web
# zip. Each is built in a fresh folder under <folder>/build and dated by SOURCE_DATE_EPOCH, the
# commit's time where it is not set, so that the same commit gives the same bytes on any
# machine of the same Debian release, in any folder, on any day (the README tells how to check).
# Usage: tools/release.sh [folder]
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
out=$(realpath -m "${1:-build-release}")
builds=$out/build
# Compiled afresh: nothing of an earlier release's build is used.
rm -rf "$builds"
mkdir -p "$builds"
export SKEWBLOX_BUILD_LOG=$out/build.log
: >"$SKEWBLOX_BUILD_LOG"

# The compiler cache writes the source's paths relative to the build folder, whose depth is the
# caller's choice, into the debug information, and from there into the program's build id, which
# stays in the stripped game: a release is compiled afresh.
export CCACHE_DISABLE=1
# The packages' files and folders, and the .deb's own members, take their modes from the umask,
# which is set as Debian's package builders set it.
umask 0022

if [ -n "$(git status --porcelain --untracked-files=no 2>/dev/null)" ]; then
  echo "The clone has changes not committed: these files are not what its commit makes." >&2
fi

echo "Building the Debian package"
cache_compiler_options "$PWD"
logged cmake --fresh -S . -B "$builds/deb" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKEWBLOX_TESTS=OFF \
  "${compiler_options[@]}"
logged cmake --build "$builds/deb" -j "$(nproc)"
logged cpack --config "$builds/deb/CPackConfig.cmake" -B "$builds/deb/package"
echo "Building the Windows release"
tools/build-windows.sh "$builds/windows" >/dev/null
echo "Building the web release"
tools/build-web.sh "$builds/web" >/dev/null

version=$(built_version "$builds/deb")
files=(
  "$builds/deb/package/skewblox_${version}_$(dpkg --print-architecture).deb"
  "$builds/windows/skewblox-$version-windows-x86_64.zip"
  "$builds/windows/skewblox-$version-setup.exe"
  "$builds/web/skewblox-$version-web.zip"
)
names=()
for file in "${files[@]}"; do
  cp "$file" "$out/"
  names+=("$(basename "$file")")
done
release_sums "$out" "${names[@]}"
wrote "${names[@]/#/$out/}" "$out/SHA256SUMS"
