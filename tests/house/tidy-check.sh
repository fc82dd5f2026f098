#!/usr/bin/env bash
# Fails on the first source file of src/ and tools/atlas on which clang-tidy, with the
# repository's .clang-tidy and the build's compile commands, reports anything, and shows the
# report. Usage: tidy-check.sh <source-dir> <build-dir>
set -euo pipefail
# shellcheck source=tests/house/house-tools.sh
. "$(dirname "$0")/house-tools.sh"
root=$1
build=$2
# The checks of bugprone-* and performance-* grow with every release; 19, in Debian 12 and 13 alike,
# is the one we answer.
tool=$(house_tool clang-tidy 19)
cd "$root"
# A platform's own files are checked by the build for that platform: the Windows ones are
# compiled only by the cross build and the web ones only by emcc (both with warnings as errors),
# and need headers these compile commands do not know.
mapfile -t files < <(source_files . | grep -E '^(src|tools/atlas)/.*\.cpp$' | grep -v -E '/platform/(windows|web)/')
reports=$(mktemp -d)
trap 'rm -rf "$reports"' EXIT

# A file takes a second or two, and one after another they would be the longest test of the
# suite, so they run side by side; the first in the list with a report is the one named.
for i in "${!files[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do
    wait -n || true
  done
  { "$tool" -p "$build" --quiet "${files[$i]}" >"$reports/$i" 2>&1 || touch "$reports/$i.failed"; } &
done
wait
for i in "${!files[@]}"; do
  if [ -e "$reports/$i.failed" ]; then
    grep -v ' warnings\? generated\.$' "$reports/$i" || true
    echo "clang-tidy reports on ${files[$i]}."
    exit 1
  fi
done
echo "clang-tidy: ${#files[@]} files, quiet ($tool)."
