#!/usr/bin/env bash
# Fails on the first shell script of the repository that shellcheck finds fault with, and shows
# the findings. A shell script is a file ending in .sh, .sh.in, .bash or .bats (bats's checks), or
# one whose first line starts a shell. Usage: shellcheck-check.sh <source-dir>
set -euo pipefail
# shellcheck source=tests/house/house-tools.sh
. "$(dirname "$0")/house-tools.sh"
root=$1
command -v shellcheck >/dev/null || {
  echo "shellcheck is not installed (tools/install-deps.sh test installs it)." >&2
  exit 1
}
cd "$root"
count=0
while IFS= read -r file; do
  case "$file" in
  *.sh | *.sh.in | *.bash | *.bats) ;;
  *) head -n 1 "$file" | grep -qE '^#!.*[/ ](ba|da)?sh( |$)' || continue ;;
  esac
  count=$((count + 1))
  # -x follows the files a script sources, as far as their names can be read.
  if ! shellcheck -x "$file"; then
    echo "shellcheck finds fault with $file."
    exit 1
  fi
done < <(source_files .)
echo "shellcheck: $count scripts, no findings."
