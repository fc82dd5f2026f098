# shellcheck shell=bash
# The per-user cache of what outlives a clone: fetched sources and the libraries built from them
# (and the compiler cache), in ${XDG_CACHE_HOME:-$HOME/.cache}/skewblox/<kind>/<entry>, so a
# second clone on the machine neither fetches nor builds them again, and `rm -rf build*` keeps
# them.
#
# An entry is filled in a temporary folder beside it and renamed into place only when complete,
# with a stamp holding its key and a digest of its files' names and sizes. An entry without a
# stamp, or whose stamp does not match (a fill killed midway, a file cut or lost since, another
# key's entry in its place), is removed and filled again, never used. Fills of one entry take
# turns under a lock, so clones and worktrees of the same user may share the cache.

# The test command points XDG_CACHE_HOME at a folder of its run (tools/lib/own-folders.sh) and
# keeps the cache where it was through SKEWBLOX_CACHE_ROOT.
# shellcheck disable=SC2034 # for the scripts that source this
cache_root=${SKEWBLOX_CACHE_ROOT:-${XDG_CACHE_HOME:-$HOME/.cache}/skewblox}
cache_stamp=.skewblox-cache-entry

# A short digest of the key's text, to name an entry by.
cache_key() { # text
  sha256sum <<<"$1" | cut -c 1-16
}

# The names and sizes of the entry's files and links, the stamp left out.
cache_digest() { # folder
  (cd "$1" && find . ! -type d ! -path "./$cache_stamp" -printf '%P %s\n' | LC_ALL=C sort |
    sha256sum | cut -d ' ' -f 1)
}

cache_complete() { # entry key
  [ -f "$1/$cache_stamp" ] && [ "$(cat "$1/$cache_stamp")" = "$2 $(cache_digest "$1")" ]
}

# Makes the entry complete for the key: where it is not, runs the command with a new folder as
# its last argument, and puts that folder in the entry's place once the command has succeeded.
# Fails with the command's status, leaving no entry.
cache_fill() { # entry key command...
  local entry=$1 key=$2 lock scratch status=0
  shift 2
  mkdir -p "$(dirname "$entry")"
  exec {lock}>"$entry.lock"
  # Another fill of the entry takes minutes; one that holds the lock for an hour has hung.
  flock -w 3600 "$lock" || {
    echo "cache: another fill of $entry still held its lock after an hour" >&2
    exec {lock}>&-
    return 1
  }
  if ! cache_complete "$entry" "$key"; then
    # While this fill holds the lock, any scratch folder of the entry is one a killed fill left.
    rm -rf "$entry" "$entry".scratch.*
    scratch=$(mktemp -d "$entry.scratch.XXXXXX")
    if "$@" "$scratch"; then
      echo "$key $(cache_digest "$scratch")" >"$scratch/$cache_stamp"
      mv -T "$scratch" "$entry"
    else
      status=$?
      rm -rf "$scratch"
    fi
  fi
  exec {lock}>&-
  return "$status"
}

# The newest complete entry of a kind whose entries are named by version, e.g.
# <sources>/glfw3 -> <sources>/glfw3/3.3.10-1; fails where there is none. Entries are compared as
# versions (3.3.10 after 3.3.9), and one without a stamp is a fill cut short, never an answer.
cache_newest() { # folder
  local entry
  for entry in $(find "$1" -mindepth 1 -maxdepth 1 -type d ! -name '*.scratch.*' 2>/dev/null | sort -Vr); do
    [ -f "$entry/$cache_stamp" ] || continue
    cache_complete "$entry" "$(sed 's/ [^ ]*$//' "$entry/$cache_stamp")" || continue
    echo "$entry"
    return 0
  done
  return 1
}

# The unpacked tree of the newest complete entry of a package that tools/fetch-debian-sources.sh
# fetched, e.g. glfw3 -> <sources>/glfw3/3.3.8-1/glfw3-3.3.8; fails where there is none.
cached_source() { # sources package
  local entry dir=
  if entry=$(cache_newest "$1/$2"); then
    dir=$(find "$entry" -mindepth 1 -maxdepth 1 -type d | head -n 1)
  fi
  echo "${dir:?no source of $2 in $1: run tools/install-deps.sh test}"
}

# Makes the folder a link to the entry, in place of a link or a folder already there. The
# folder's own path is taken as given: resolved, an existing link would name the entry itself.
cache_link() { # entry folder
  local folder
  folder=$(realpath -m -s "$2")
  [ -L "$folder" ] || rm -rf "$folder"
  ln -sfn "$1" "$folder"
}

# Sets compiler_options to the CMake options that put ccache before the compilers, where it is
# installed: its store in the cache, paths in the clone written relative to the clone and the
# build folder left out of the hash, so a build in another clone of the same sources hits what
# this one compiled. (Debug information then names the clone that compiled a file first.)
cache_compiler_options() { # clone folder
  compiler_options=()
  command -v ccache >/dev/null || return 0
  local launcher="env;CCACHE_DIR=$cache_root/ccache;CCACHE_BASEDIR=$1;CCACHE_NOHASHDIR=true;ccache"
  compiler_options=("-DCMAKE_C_COMPILER_LAUNCHER=$launcher" "-DCMAKE_CXX_COMPILER_LAUNCHER=$launcher")
}
