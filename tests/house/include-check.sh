#!/usr/bin/env bash
# Fails on the first #include in src/ that runs against the layering, and names it:
#   src/game includes only itself and the standard library;
#   src/gl includes nothing of game, render or app;
#   src/render includes nothing of app;
#   GLFW is included only in src/app.
# Every library exports all of src/ as its include folder, so the build alone would not stop
# such an include. Usage: include-check.sh <source-dir>
set -euo pipefail
# shellcheck source=tests/house/house-tools.sh
. "$(dirname "$0")/house-tools.sh"
root=$1
cd "$root"

# Prints why the header may not be included from the folder, or nothing where it may.
breach() {
  local folder=$1 header=$2 quoted=$3
  case "$header" in
  GLFW/*)
    [ "$folder" = app ] || echo "GLFW is included only in src/app"
    return
    ;;
  esac
  case "$folder" in
  game)
    if [ "$quoted" = yes ]; then
      # A bare name is a file of the same folder.
      case "$header" in game/* | */*) ;; *) return ;; esac
      case "$header" in game/*) ;; *) echo "src/game includes only itself and the standard library" ;; esac
    elif ! [[ "$header" =~ ^[a-z_]+$ ]]; then
      echo "src/game includes only itself and the standard library"
    fi
    ;;
  gl)
    case "$header" in
    game/* | render/* | app/*) echo "src/gl includes nothing of game, render or app" ;;
    esac
    ;;
  render)
    case "$header" in app/*) echo "src/render includes nothing of app" ;; esac
    ;;
  esac
}

count=0
while IFS= read -r file; do
  folder=${file#src/}
  folder=${folder%%/*}
  line=0
  while IFS= read -r text; do
    line=$((line + 1))
    [[ "$text" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*([\"\<])([^\"\>]+)[\"\>] ]] || continue
    count=$((count + 1))
    quoted=no
    [ "${BASH_REMATCH[1]}" = '"' ] && quoted=yes
    reason=$(breach "$folder" "${BASH_REMATCH[2]}" "$quoted")
    if [ -n "$reason" ]; then
      echo "$file:$line: $text"
      echo "Against the house: $reason."
      exit 1
    fi
  done <"$file"
done < <(source_files . | grep -E '^src/[^/]+/.*\.(cpp|h)$')
echo "Includes: $count in src/, all within the house."
