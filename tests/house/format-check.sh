#!/usr/bin/env bash
# Fails on the first C++ file in src/, tests/ and tools/ that clang-format, with the
# repository's .clang-format, would change, and shows where. Usage: format-check.sh <source-dir>
set -euo pipefail
# shellcheck source=tests/house/house-tools.sh
. "$(dirname "$0")/house-tools.sh"
root=$1
# Formatters of other versions lay the same code out differently; 19 is in Debian 12 and 13 alike.
tool=$(house_tool clang-format 19)
cd "$root"
mapfile -t files < <(source_files . | grep -E '^(src|tests|tools)/.*\.(cpp|h)$')
# One run over all files is quick; only when it finds something is each file asked in turn.
if ! "$tool" --dry-run --Werror "${files[@]}" >/dev/null 2>&1; then
  for file in "${files[@]}"; do
    if ! report=$("$tool" --dry-run --Werror --ferror-limit=1 "$file" 2>&1); then
      echo "$report"
      echo "clang-format would change $file (clang-format -i $file)."
      exit 1
    fi
  done
fi
echo "clang-format: ${#files[@]} files, nothing to change ($tool)."
