#!/usr/bin/env bash
# Fetches the Debian source packages that the Windows build compiles with MinGW-w64 (GLFW, GLEW,
# FreeImage and the codecs it needs) and the web build with emcc (the same codecs, FreeImage and
# zlib) into the cache (tools/lib/cache.sh), as debian-sources/<package>/<version>/, once per
# version; prints the folder.
# The machine's apt configuration is left as it is: the deb-src lines are written to a private
# sources list from the machine's own deb lines, with a private lists folder beside it.
# Sources come from the versions the release's own lists name, never a pinned version, which the
# archive drops once a newer one lands. Usage: [SKEWBLOX_NEWER_SOURCES=1] tools/fetch-debian-sources.sh
set -euo pipefail
# shellcheck source=tools/lib/cache.sh
. "$(dirname "$0")/lib/cache.sh"
folder=$cache_root/debian-sources
apt_dir=$folder/apt
packages=(glfw3 glew freeimage libpng1.6 libjpeg-turbo zlib)

# A source in the cache is the answer until the cache is emptied or a newer one is asked for
# (SKEWBLOX_NEWER_SOURCES=1): the archive is not asked which version is newest, so a warm run
# needs no network.
cached_all() {
  local p
  for p in "${packages[@]}"; do
    cache_newest "$folder/$p" >/dev/null || return 1
  done
}
if [ -z "${SKEWBLOX_NEWER_SOURCES:-}" ] && cached_all; then
  echo "$folder"
  exit 0
fi
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
# One fetch at a time: the private lists are shared by every clone.
exec {lock}>"$folder/.lock"
flock "$lock"

# deb822 files (*.sources) and one-line files (*.list): every deb entry gets a deb-src twin.
{
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] && sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && sed 's/^Types:.*/Types: deb-src/' "$f"
    echo
  done
} >"$apt_dir/sources.list.tmp"
# apt reads deb822 only from files named *.sources; keep the one-line entries apart.
grep -v '^deb-src ' "$apt_dir/sources.list.tmp" >"$apt_dir/debian.sources" || true
grep '^deb-src ' "$apt_dir/sources.list.tmp" >"$apt_dir/sources.list" || true
rm "$apt_dir/sources.list.tmp"
mkdir -p "$apt_dir/sources.list.d"
mv "$apt_dir/debian.sources" "$apt_dir/sources.list.d/"

apt_options=(
  -o "Dir::Etc::SourceList=$apt_dir/sources.list"
  -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::Cache=$apt_dir/cache"
  -o "APT::Sandbox::User=root"
)
# shellcheck source=/dev/null
release=$(. /etc/os-release && echo "$VERSION_CODENAME")

# What apt says of an archive out of reach is kept apart: a source that then cannot be fetched
# says what that means.
update_log=$apt_dir/update.log
apt-get "${apt_options[@]}" -qq update >"$update_log" 2>&1 || true
unreachable() {
  grep -q '^W: Failed to fetch\|^E: ' "$update_log" || return 1
  echo "Cannot reach the package archive ($update_log). The Windows and web builds compile" \
    "Debian's source of $1, which is not in $folder yet: it is fetched once, with the network," \
    "by tools/install-deps.sh." >&2
}
# Every version of a source package that the release's lists name, newest first.
source_versions() { # <package>
  { apt-cache "${apt_options[@]}" showsrc "$1" 2>/dev/null || true; } | sed -n 's/^Version: //p' | sort -Vru
}

# The source package as Debian builds it, unpacked into the folder.
fetch_debian_source() { # <package> <version> <folder>
  (cd "$3" && apt-get "${apt_options[@]}" -qq source "$1=$2" >/dev/null 2>&1)
}

# The upstream tarball alone of the newest version, checked against the hash the signed lists
# give, unpacked where apt-get source would unpack the whole. For a version whose Debian files
# the archive has lost while it still serves the tarball they share (seen for libpng1.6 on
# Debian 13: its .dsc and .debian.tar.xz answer 404): the build then has upstream's code.
fetch_upstream_tarball() { # <package> <version> <folder>
  local uri name size hash
  read -r uri name size hash < <(apt-get "${apt_options[@]}" -qq --print-uris source "$1=$2" |
    grep -E "^'[^']*' [^ ]*[.]orig[.]tar[.](gz|xz|bz2) ")
  [ -n "${hash:-}" ] || return 1
  uri=${uri//\'/}
  : "$size"
  /usr/lib/apt/apt-helper -qq download-file "$uri" "$3/$name" "$hash" >/dev/null 2>&1 &&
    tar -xf "$3/$name" -C "$3" && rm "$3/$name"
}

for p in "${packages[@]}"; do
  fetched=
  # The newest first. The archive may no longer hold a version its lists still name (seen for
  # an update of libpng1.6 in Debian 13: 404), and then the next one is fetched instead.
  while read -r version; do
    # The folder, like the .dsc file's name, carries the version without its epoch.
    entry=$folder/$p/${version#*:}
    if cache_complete "$entry" "$p $version"; then
      fetched=$version
      break
    fi
    if cache_fill "$entry" "$p $version" fetch_debian_source "$p" "$version"; then
      echo "Fetched the source of $p $version" >&2
      fetched=$version
      break
    fi
    echo "Could not fetch the source of $p $version; trying an older one." >&2
  done < <(source_versions "$p")
  if [ -z "$fetched" ]; then
    version=$(source_versions "$p" | head -n 1)
    if [ -n "$version" ] &&
      cache_fill "$folder/$p/${version#*:}" "$p $version" fetch_upstream_tarball "$p" "$version"; then
      echo "Fetched the upstream source of $p $version, without Debian's changes: the archive holds only its tarball" >&2
      fetched=$version
    fi
  fi
  [ -n "$fetched" ] || unreachable "$p" || echo "No source of $p could be fetched for $release." >&2
  [ -n "$fetched" ] || exit 1
done
echo "$folder"
