#!/usr/bin/env bash
# Packs the build tree as a .deb and checks it as Debian's tools and a packager would: its
# control fields, lintian, its contents, the licence and changelog it carries, its AppStream
# metadata; then unpacks it and plays the game the way its desktop entry starts it.
# Usage: deb-package-test.sh <build> <source> <version>
set -uo pipefail
build=$1
version=$3
. "$2/tests/lib/package.sh"

cpack --config "$build/CPackConfig.cmake" -B "$scratch/deb" >"$scratch/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$scratch/cpack.log")"
arch=$(dpkg --print-architecture)
deb=$scratch/deb/skewblox_${version}_$arch.deb
[ -f "$deb" ] || fail "no $deb; cpack made: $(ls "$scratch/deb")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = skewblox ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is '$(field Architecture)', not $arch"
[ "$(field Section)" = games ] || fail "Section is '$(field Section)'"
[ -n "$(field Description)" ] || fail "no Description"
depends=$(field Depends)
for library in 'libglfw3' 'libglew[0-9.]+' 'libfreeimage[0-9]+'; do
  [[ ", $depends," =~ ,\ ${library}[\ ,] ]] || fail "Depends does not name $library: '$depends'"
done

# Lintian's exit status covers the tags at or above --fail-on; the E:/W: lines are checked too,
# in case a lintian release reads that option differently.
lintian --fail-on error,warning "$deb" >"$scratch/lintian.log" 2>"$scratch/lintian.err" ||
  fail "lintian fails the package: $(cat "$scratch/lintian.log" "$scratch/lintian.err")"
expect_no_errors_or_warnings lintian "$scratch/lintian.log"

dpkg-deb -x "$deb" "$scratch/root" || fail "dpkg-deb -x failed"
usr=$scratch/root/usr
expect_installed_files "$usr"

# The licence that ships is the one at the top of the source tree, word for word, in Debian's
# machine-readable copyright format: each line indented by one space, an empty one written " .".
copyright=$usr/share/doc/skewblox/copyright
[ "$(head -n 1 "$copyright")" = "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
  fail "$copyright does not start with the machine-readable Format line"
grep -Pzq '(^|\n)Files: \*\nCopyright: [0-9, -]+ The Skewblox developers\nLicense: Expat\n' "$copyright" ||
  fail "$copyright does not give every file to The Skewblox developers under Expat"
# The stand-alone paragraph that holds the text follows a blank line.
awk 'inside && /^$/ { exit } inside; prev == "" && /^License: Expat$/ { inside = 1 } { prev = $0 }' "$copyright" |
  sed -E -e 's/^ \.$//' -e 's/^ (.)/\1/' >"$scratch/shipped-licence" # a line of blanks stays a fault
sed '1,/^Copyright/d' "$2/LICENSE" | sed '1{/^$/d}' >"$scratch/licence"
diff -u "$scratch/licence" "$scratch/shipped-licence" >&2 ||
  fail "the Expat text in $copyright differs from LICENSE (- LICENSE, + copyright)"

# Every place that names the release names the one version the build has.
gzip -dc "$usr/share/doc/skewblox/changelog.gz" >"$scratch/changelog" || fail "changelog.gz is not gzip"
changelog() { dpkg-parsechangelog -l "$scratch/changelog" -S "$1"; }
[ "$(changelog Version)" = "$version" ] || fail "the changelog's version is '$(changelog Version)', not $version"
[ "$(changelog Maintainer)" = "$(field Maintainer)" ] ||
  fail "the changelog is signed '$(changelog Maintainer)', not by the package's maintainer '$(field Maintainer)'"
release_date=$(date -u -d "$(changelog Date)" +%F) || fail "the changelog's date does not parse: '$(changelog Date)'"
metainfo=$usr/share/metainfo/org.skewblox.skewblox.metainfo.xml
grep -q "<release version=\"$version\" date=\"$release_date\">" "$metainfo" ||
  fail "the metainfo has no release $version of $release_date: $(grep '<release ' "$metainfo")"
zcat "$usr/share/man/man6/skewblox.6.gz" | grep -q "^\.TH SKEWBLOX 6 $release_date \"Skewblox $version\"" ||
  fail "the manual page is not of release $version, $release_date"

# What software centres and newer lintian releases check: the metadata with the desktop entry
# and icons it names, as installed.
appstreamcli validate-tree --no-net --pedantic "$scratch/root" >"$scratch/appstream.log" 2>&1 ||
  fail "appstreamcli validate-tree fails the installed tree: $(cat "$scratch/appstream.log")"
expect_no_errors_or_warnings "appstreamcli validate-tree" "$scratch/appstream.log"

# A desktop runs Exec= through PATH, where Debian has /usr/games.
entry=$usr/share/applications/org.skewblox.skewblox.desktop
command=$(sed -n 's/^Exec=//p' "$entry")
found=$(PATH=$usr/games:$PATH command -v "$command")
[ "$found" = "$usr/games/skewblox" ] || fail "Exec=$command runs '$found', not $usr/games/skewblox"
mkdir -p "$scratch/elsewhere"
PATH=$usr/games:$PATH play_and_quit "$command" "$scratch/elsewhere"
echo "deb package: ok"
