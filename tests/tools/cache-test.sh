#!/usr/bin/env bash
# The cache that outlives a clone (tools/lib/cache.sh), on a fake recipe that counts its runs:
# an entry is filled once and then used; one left half-written by a killed fill, cut since, or
# stamped with another key is filled again, never used; two fills at once fill it once; a
# clone's link to it can be made again without harm; of a package's fetched sources, the newest
# stamped version is the one used.
# Usage: cache-test.sh <source-dir>
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CACHE_HOME=$work/cache
unset SKEWBLOX_CACHE_ROOT # the test command's own cache, which this must not touch
# shellcheck source=tools/lib/cache.sh
. "$1/tools/lib/cache.sh"

runs=$work/runs
: >"$runs"
failures=0
check() { # what, command...
  local what=$1
  shift
  "$@" || {
    echo "FAILED: $what"
    failures=$((failures + 1))
  }
}
runs_were() { [ "$(wc -l <"$runs")" -eq "$1" ]; }
no_scratch() { ! compgen -G "$1.scratch.*" >/dev/null; }
fails() { ! "$@"; }
holds_both() { [ "$(cat "$1/one" "$1/two" 2>/dev/null)" = "$(printf 'one\ntwo')" ]; }

# Writes its two files a pause apart (SLOW seconds), the time a fill can be killed in.
recipe() { # folder
  echo run >>"$runs"
  echo one >"$1/one"
  sleep "${SLOW:-0}"
  echo two >"$1/two"
}
export -f recipe
export runs

entry=$cache_root/fake/$(cache_key "fake 1")
cache_fill "$entry" "fake 1" recipe
check "the first fill runs the recipe" runs_were 1
check "the entry holds what the recipe wrote" holds_both "$entry"
cache_fill "$entry" "fake 1" recipe
check "a complete entry is used, not filled again" runs_were 1

# A fill killed between the two files, with all its processes.
rm -rf "$entry"
: >"$runs"
setsid env SLOW=30 bash -c ". '$1/tools/lib/cache.sh'; cache_fill '$entry' 'fake 1' recipe" &
filler=$!
for _ in $(seq 100); do
  compgen -G "$entry.scratch.*/one" >/dev/null && break
  sleep 0.1
done
kill -KILL -- "-$filler"
wait "$filler" 2>/dev/null || true
check "a killed fill leaves no entry" test ! -e "$entry"
cache_fill "$entry" "fake 1" recipe
check "after a killed fill the recipe runs again" runs_were 2
check "after a killed fill the entry is whole" holds_both "$entry"
check "the killed fill's scratch folder is gone" no_scratch "$entry"

# Damage after the fill: a file cut short, a file lost, another key's entry in this one's place.
for damage in cut lost other-key; do
  : >"$runs"
  case $damage in
    cut) : >"$entry/two" ;;
    lost) rm "$entry/one" ;;
    other-key) sed -i 's/^fake 1 /fake 0 /' "$entry/$cache_stamp" ;;
  esac
  check "$damage: the entry is not complete" fails cache_complete "$entry" "fake 1"
  cache_fill "$entry" "fake 1" recipe
  check "$damage: the recipe runs again" runs_were 1
  check "$damage: the entry is whole again" holds_both "$entry"
done

# Two fills of a new entry at once: one runs the recipe, the other waits and uses its entry.
: >"$runs"
shared=$cache_root/fake/$(cache_key "fake 2")
SLOW=1 cache_fill "$shared" "fake 2" recipe &
first=$!
SLOW=1 cache_fill "$shared" "fake 2" recipe &
second=$!
check "the first of two fills at once succeeds" wait "$first"
check "the second of two fills at once succeeds" wait "$second"
check "two fills at once run the recipe once" runs_were 1
check "two fills at once leave a whole entry" holds_both "$shared"

# A clone's folder linked to the entry, where a folder of its own was, and linked again.
clone=$work/clone
mkdir -p "$clone/fetched"
: >"$clone/fetched/old"
cache_link "$entry" "$clone/fetched"
cache_link "$entry" "$clone/fetched"
check "the linked folder shows the entry" holds_both "$clone/fetched"
check "linking again leaves the entry whole" cache_complete "$entry" "fake 1"

# A recipe that fails leaves nothing behind, and the fill fails with it.
failing=$cache_root/fake/$(cache_key "fake 3")
check "a failing recipe fails the fill" fails cache_fill "$failing" "fake 3" false
check "a failing recipe leaves no entry" test ! -e "$failing"
check "a failing recipe leaves no scratch folder" no_scratch "$failing"

# Fetched sources: 3.3.10-1 is newer than 3.3.9-1, though it sorts before it as text, and an
# unstamped 3.3.11-1 is a fill cut short, never a source.
sources=$work/sources
for version in 3.3.9-1 3.3.10-1 3.3.11-1; do
  mkdir -p "$sources/glfw3/$version/glfw3-${version%-*}"
done
for version in 3.3.9-1 3.3.10-1; do
  echo "glfw3 $version $(cache_digest "$sources/glfw3/$version")" >"$sources/glfw3/$version/$cache_stamp"
done
newest_is() { [ "$(cached_source "$sources" glfw3)" = "$sources/glfw3/$1" ]; }
check "the newest stamped source is used, by version" newest_is 3.3.10-1/glfw3-3.3.10
# Its failure ends the shell it runs in, as it does the command substitution scripts call it in.
no_source() { ! (cached_source "$sources" glew) 2>/dev/null; }
check "a package with no source fails" no_source

if [ "$failures" -ne 0 ]; then
  echo "$failures cache checks failed"
  exit 1
fi
echo "Cache: filled once, used after, refilled where killed, cut, lost or of another key; the newest stamped source used."
