# shellcheck shell=bash
# Sourced by the house checks. A check exits 77 (ctest: skipped) when it cannot judge here.

skipped=77

# house_tool NAME VERSION...: prints the command to run, NAME-VERSION or a NAME whose major
# version is one of those given. Formatters and linters of other versions judge the same code
# differently, so where only another version is installed the check says so and is skipped;
# where the tool is missing altogether it fails, since tools/install-deps.sh installs it.
house_tool() {
  local name=$1 version path found
  shift
  for version in "$@"; do
    if path=$(command -v "$name-$version"); then
      echo "$path"
      return 0
    fi
  done
  if ! path=$(command -v "$name"); then
    echo "$name is not installed (tools/install-deps.sh test installs it)." >&2
    exit 1
  fi
  found=$("$path" --version | sed -n 's/.*version \([0-9]*\).*/\1/p' | head -n 1)
  for version in "$@"; do
    if [ "$found" = "$version" ]; then
      echo "$path"
      return 0
    fi
  done
  echo "Skipped: $name $found is installed, and this check holds for $name $* only." >&2
  exit "$skipped"
}

# The repository's files, from git where the source is a checkout (so no build folder is read).
source_files() {
  if git -C "$1" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git -C "$1" ls-files
  else
    (cd "$1" && find . -path ./.git -prune -o -path './build*' -prune -o -type f -print |
      sed 's|^\./||' | sort)
  fi
}
