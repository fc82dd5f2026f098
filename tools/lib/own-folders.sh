# shellcheck shell=bash
# The test command's home left as it found it: what the programs it runs keep per user goes to a
# folder of the run's own instead. Mesa's shader cache, the browsers' caches and crash reports,
# openbox's log and whatever else follows the XDG base directories go to <folder>/cache,
# config and data, and the browsers' downloads to <folder>/downloads (through the user-dirs file
# Chromium and Firefox read). The project's own cache stays where it was (SKEWBLOX_CACHE_ROOT),
# and so does npm's, which the install step fills before. Needs tools/lib/cache.sh sourced first.
use_own_folders() { # folder
  rm -rf "$1"
  mkdir -p "$1/cache" "$1/config" "$1/data" "$1/downloads"
  # shellcheck disable=SC2154 # cache_root is set by tools/lib/cache.sh
  export SKEWBLOX_CACHE_ROOT=$cache_root
  export XDG_CACHE_HOME=$1/cache XDG_CONFIG_HOME=$1/config XDG_DATA_HOME=$1/data
  echo "XDG_DOWNLOAD_DIR=\"$1/downloads\"" >"$1/config/user-dirs.dirs"
}
