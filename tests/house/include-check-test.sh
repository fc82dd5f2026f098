#!/usr/bin/env bash
# The include check on trees of one source file each: every rule of the layering fails its own
# breach with its own reason, and what the rules allow passes.
# Usage: include-check-test.sh <tests/house folder>
set -uo pipefail
check="$1/include-check.sh"
trees=$(mktemp -d)
trap 'rm -rf "$trees"' EXIT
failures=0
case_number=0

# expect <folder under src> <include line> <reason, or "" where it is allowed>
expect() {
  local folder=$1 text=$2 reason=$3 tree output status
  case_number=$((case_number + 1))
  tree="$trees/$case_number"
  mkdir -p "$tree/src/$folder"
  printf '%s\n\nint unused();\n' "$text" >"$tree/src/$folder/File.cpp"
  output=$(bash "$check" "$tree" 2>&1)
  status=$?
  if [ -z "$reason" ]; then
    [ "$status" -eq 0 ] && return
  elif [ "$status" -eq 1 ] && [[ $output == *"src/$folder/File.cpp:1: "* ]] &&
    [[ $output == *"Against the house: $reason."* ]]; then
    return
  fi
  echo "FAIL: src/$folder: $text: status $status, expected ${reason:-a pass}; output:"
  echo "$output"
  failures=$((failures + 1))
}

game="src/game includes only itself and the standard library"
gl="src/gl includes nothing of game, render or app"
render="src/render includes nothing of app"
glfw="GLFW is included only in src/app"

expect app '#include <GLFW/glfw3.h>' ""
expect render '#include <GLFW/glfw3.h>' "$glfw"
expect gl '#include <GLFW/glfw3.h>' "$glfw"

expect game '#include <vector>' ""
expect game '#include "Board.h"' ""
expect game '#include "game/Board.h"' ""
expect game '#include "render/TileColors.h"' "$game"
expect game '#include "gl/Shader.h"' "$game"
expect game '#include <GL/glew.h>' "$game"

expect gl '#include <GL/glew.h>' ""
expect gl '#include "gl/Shader.h"' ""
expect gl '#include "game/Board.h"' "$gl"
expect gl '#include "render/TileColors.h"' "$gl"
expect gl '#include "app/Game.h"' "$gl"

expect render '#include "game/Rules.h"' ""
expect render '#include "gl/Shader.h"' ""
expect render '#include "app/Game.h"' "$render"
# However the directive is spaced.
expect render '  #  include "app/Game.h"' "$render"

[ "$failures" -eq 0 ] && echo "PASS: $case_number trees"
exit "$failures"
