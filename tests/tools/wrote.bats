# The closing lines of a command that makes files (tools/lib/wrote.sh).

setup() {
  # shellcheck source=tools/lib/wrote.sh
  . "$SKEWBLOX_SOURCE/tools/lib/wrote.sh"
}

# Exact bytes and binary units, rounded to the nearest tenth, never up to a unit too big.
@test "wrote: sizes in exact bytes and binary units" {
  local bytes human
  while read -r bytes human; do
    [ "$(human_size "$bytes")" = "$human" ] || { echo "$bytes bytes read as $(human_size "$bytes"), not $human"; return 1; }
  done <<'SIZES'
0 0 B
1023 1023 B
1024 1.0 KiB
508996 497.1 KiB
1169048 1.1 MiB
SIZES
  printf x >"$BATS_TEST_TMPDIR/one-byte"
  [ "$(wrote "$BATS_TEST_TMPDIR/one-byte")" = "$(printf 'Wrote:\n  %s: 1 bytes (1 B)' "$BATS_TEST_TMPDIR/one-byte")" ] ||
    { echo "wrote says $(wrote "$BATS_TEST_TMPDIR/one-byte")"; return 1; }
}
