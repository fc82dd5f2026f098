#!/usr/bin/env bash
# The desktop entry and the manual page pass their validators without a single warning (the
# AppStream metadata is validated with the package, in the tree it installs).
# Usage: desktop-files-test.sh <build> <source> <version>
set -uo pipefail
build=$1
version=$3
. "$2/tests/lib/package.sh"

if ! desktop-file-validate "$2/packaging/skewblox.desktop" >"$scratch/desktop.log" 2>&1 ||
  [ -s "$scratch/desktop.log" ]; then
  fail "desktop-file-validate: $(cat "$scratch/desktop.log")"
fi

# The environment Debian's package checker formats manual pages in.
manual=$build/packaging/skewblox.6.gz
[ -f "$manual" ] || fail "no $manual: build the project first"
MANROFFSEQ='' MANWIDTH=80 man --warnings -l "$manual" >"$scratch/manual.txt" 2>"$scratch/manual.log" ||
  fail "man could not format $manual: $(cat "$scratch/manual.log")"
[ ! -s "$scratch/manual.log" ] || fail "man warns about $manual: $(cat "$scratch/manual.log")"
for section in NAME SYNOPSIS DESCRIPTION KEYS FILES 'EXIT STATUS'; do
  grep -qx "$section" "$scratch/manual.txt" || fail "the manual page has no $section section"
done
grep -q "Skewblox $version" "$scratch/manual.txt" || fail "the manual page does not carry the version"
echo "desktop entry and manual page: ok"
