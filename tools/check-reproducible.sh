#!/usr/bin/env bash
# Builds the release twice (tools/release.sh) and fails, naming the first file whose bytes
# differ, unless the two give the same files. The second build runs in a folder of another name
# and depth, three days later by its clock (faketime), in another time zone, locale and umask:
# what a packager elsewhere would change. Usage: tools/check-reproducible.sh [folder]
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(realpath -m "${1:-build-reproducible}")
rm -rf "$work"
command -v faketime >/dev/null || { echo "faketime is not installed (tools/install-deps.sh test installs it)." >&2; exit 1; }

first=$work/first
second=$work/again/on/another/day
tools/release.sh "$first" | sed 's/^/  first: /'
(umask 0027 && TZ=Pacific/Kiritimati LC_ALL=C.UTF-8 faketime -f +3d tools/release.sh "$second") |
  sed 's/^/  second: /'

(cd "$second" && sha256sum --quiet -c "$first/SHA256SUMS") >/dev/null 2>&1 || {
  while read -r _ name; do
    name=${name#\*}
    cmp -s "$first/$name" "$second/$name" && continue
    echo "FAILED: $name differs between the two builds: $(cmp "$first/$name" "$second/$name" 2>&1 | sed 's/^[^ ]* [^ ]* //')"
    exit 1
  done <"$first/SHA256SUMS"
  echo "FAILED: the two builds' SHA256SUMS differ, though their files do not" >&2
  exit 1
}
echo "Reproducible: the two builds gave the same bytes:"
sed 's/^/  /' "$first/SHA256SUMS"
