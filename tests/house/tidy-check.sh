#!/usr/bin/env bash
# Fails on the first source file of src/ and tools/atlas on which clang-tidy, with the
# repository's .clang-tidy and the build's compile commands, reports anything, and shows the
# report. Usage: tidy-check.sh <source-dir> <build-dir>
set -euo pipefail
# shellcheck source=tests/house/house-tools.sh
. "$(dirname "$0")/house-tools.sh"
root=$1
build=$2
# The checks of bugprone-* and performance-* grow with every release; 14 is the one we answer.
tool=$(house_tool clang-tidy 14)
cd "$root"
while IFS= read -r file; do
  if ! report=$("$tool" -p "$build" --quiet "$file" 2>&1); then
    echo "$report" | grep -v ' warnings\? generated\.$' || true
    echo "clang-tidy reports on $file."
    exit 1
  fi
done < <(source_files . | grep -E '^(src|tools/atlas)/.*\.cpp$')
echo "clang-tidy: quiet ($tool)."
