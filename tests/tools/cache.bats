# The cache that outlives a clone (tools/lib/cache.sh), on a fake recipe that counts its runs:
# an entry is filled once and then used; one left half-written by a killed fill, cut since, or
# stamped with another key is filled again, never used; two fills at once fill it once; a
# clone's link to it can be made again without harm; of a package's fetched sources, the newest
# stamped version is the one used.
# shellcheck disable=SC2154 # cache_root and cache_stamp are set by cache.sh

bats_require_minimum_version 1.5.0

# Writes its two files a pause apart (SLOW seconds), the time a fill can be killed in.
recipe() { # folder
  echo run >>"$runs"
  echo one >"$1/one"
  sleep "${SLOW:-0}"
  echo two >"$1/two"
}

setup() {
  export XDG_CACHE_HOME=$BATS_TEST_TMPDIR/cache
  unset SKEWBLOX_CACHE_ROOT # the test command's own cache, which this must not touch
  # shellcheck source=tools/lib/cache.sh
  . "$SKEWBLOX_SOURCE/tools/lib/cache.sh"
  export runs=$BATS_TEST_TMPDIR/runs
  : >"$runs"
  export -f recipe
  entry=$cache_root/fake/$(cache_key "fake 1")
}

runs_were() {
  [ "$(wc -l <"$runs")" -eq "$1" ] || { echo "the recipe ran $(wc -l <"$runs") times, not $1"; return 1; }
}
no_scratch() { ! compgen -G "$1.scratch.*" >/dev/null || { echo "a scratch folder is left"; return 1; }; }
holds_both() {
  [ "$(cat "$1/one" "$1/two" 2>/dev/null)" = "$(printf 'one\ntwo')" ] || { echo "$1 is not whole"; return 1; }
}

@test "cache: the first fill runs the recipe, and the complete entry is used after" {
  cache_fill "$entry" "fake 1" recipe
  runs_were 1
  holds_both "$entry"
  cache_fill "$entry" "fake 1" recipe
  runs_were 1
}

@test "cache: a fill killed midway leaves no entry, and the next fills it whole" {
  setsid env SLOW=30 bash -c ". '$SKEWBLOX_SOURCE/tools/lib/cache.sh'; cache_fill '$entry' 'fake 1' recipe" &
  local filler=$!
  for _ in $(seq 100); do
    compgen -G "$entry.scratch.*/one" >/dev/null && break
    sleep 0.1
  done
  kill -KILL -- "-$filler"
  wait "$filler" 2>/dev/null || true
  [ ! -e "$entry" ] || { echo "the killed fill left an entry"; return 1; }
  cache_fill "$entry" "fake 1" recipe
  runs_were 2
  holds_both "$entry"
  no_scratch "$entry"
}

@test "cache: an entry cut short, missing a file or of another key is filled again" {
  cache_fill "$entry" "fake 1" recipe
  local damage
  for damage in cut lost other-key; do
    : >"$runs"
    case $damage in
      cut) : >"$entry/two" ;;
      lost) rm "$entry/one" ;;
      other-key) sed -i 's/^fake 1 /fake 0 /' "$entry/$cache_stamp" ;;
    esac
    ! cache_complete "$entry" "fake 1" || { echo "$damage: the entry counts as complete"; return 1; }
    cache_fill "$entry" "fake 1" recipe
    runs_were 1
    holds_both "$entry"
  done
}

@test "cache: two fills at once run the recipe once, and both succeed" {
  SLOW=1 cache_fill "$entry" "fake 1" recipe &
  local first=$!
  SLOW=1 cache_fill "$entry" "fake 1" recipe &
  local second=$!
  wait "$first" || { echo "the first fill failed"; return 1; }
  wait "$second" || { echo "the second fill failed"; return 1; }
  runs_were 1
  holds_both "$entry"
}

@test "cache: a clone's folder linked to the entry, and linked again, shows it whole" {
  cache_fill "$entry" "fake 1" recipe
  local clone=$BATS_TEST_TMPDIR/clone
  mkdir -p "$clone/fetched"
  : >"$clone/fetched/old"
  cache_link "$entry" "$clone/fetched"
  cache_link "$entry" "$clone/fetched"
  holds_both "$clone/fetched"
  cache_complete "$entry" "fake 1"
}

@test "cache: a failing recipe fails the fill and leaves nothing behind" {
  run ! cache_fill "$entry" "fake 1" false
  [ ! -e "$entry" ] || { echo "a failing recipe left an entry"; return 1; }
  no_scratch "$entry"
}

# 3.3.10-1 is newer than 3.3.9-1, though it sorts before it as text, and an unstamped 3.3.11-1
# is a fill cut short, never a source.
@test "cache: of a package's fetched sources the newest stamped is used; none fails" {
  local sources=$BATS_TEST_TMPDIR/sources version
  for version in 3.3.9-1 3.3.10-1 3.3.11-1; do
    mkdir -p "$sources/glfw3/$version/glfw3-${version%-*}"
  done
  for version in 3.3.9-1 3.3.10-1; do
    echo "glfw3 $version $(cache_digest "$sources/glfw3/$version")" >"$sources/glfw3/$version/$cache_stamp"
  done
  [ "$(cached_source "$sources" glfw3)" = "$sources/glfw3/3.3.10-1/glfw3-3.3.10" ] ||
    { echo "used $(cached_source "$sources" glfw3)"; return 1; }
  # Its failure ends the shell it runs in, as it does the command substitution scripts call it in.
  # shellcheck disable=SC2016 # the child's own arguments
  run ! bash -c '. "$1/tools/lib/cache.sh" && cached_source "$2" glew' cached "$SKEWBLOX_SOURCE" "$sources"
}
