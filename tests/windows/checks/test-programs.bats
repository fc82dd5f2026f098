# shellcheck disable=SC2154 # the session's names are set by setup_suite.bash
# The cross-built test programs of tests/game, tests/gl and tests/render under Wine, through
# CTest's emulator (tests/windows/wine-program.sh).

@test "test programs: the game, GL and render tests pass under Wine" {
  ctest --test-dir "$windows_build" --output-on-failure -j "$(nproc)"
}
