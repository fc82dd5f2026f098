# What makes a release rebuildable, on small fakes: packaging/pack-zip.py packs files made in
# any order into the same bytes, in name order, dated by SOURCE_DATE_EPOCH; a build configured
# with SOURCE_DATE_EPOCH hands that date to its packers, and one without it the commit's time;
# tools/release.sh's SHA256SUMS reads back and names every file.
# The source folder is SKEWBLOX_SOURCE (tests/tools/CMakeLists.txt sets it).
# shellcheck disable=SC2154 # BATS_TEST_TMPDIR is bats's

bats_require_minimum_version 1.5.0

setup() {
  cd "$SKEWBLOX_SOURCE" || return
  scratch=$BATS_TEST_TMPDIR
}

# A folder of the release's shape, its files and folders made in the order given.
make_folder() { # folder, names...
  local folder=$1 name
  shift
  for name in "$@"; do
    mkdir -p "$folder/$(dirname "$name")"
    echo "$name" >"$folder/$name"
  done
  chmod 0755 "$folder/game.exe"
}

pack() { # zip, folder
  SOURCE_DATE_EPOCH=${epoch:-1700000000} python3 packaging/pack-zip.py "$1" "$2"
}

# The zip's entries, one "name date mode" a line, in the zip's order.
entries() { # zip
  python3 -c '
import sys, zipfile
for info in zipfile.ZipFile(sys.argv[1]).infolist():
    print(info.filename, "%04d-%02d-%02dT%02d:%02d:%02d" % info.date_time, oct(info.external_attr >> 16))
' "$1"
}

names=(game.exe res/tile.png res/font.png LICENSE.txt README.txt res/text.vert a/b/c.txt Zed.txt)

@test "pack-zip: files made in two shuffled orders give the same bytes, in name order" {
  local first=$scratch/one/skewblox second=$scratch/two/skewblox
  make_folder "$first" "${names[@]}"
  mapfile -t shuffled < <(printf '%s\n' "${names[@]}" | shuf)
  make_folder "$second" "${shuffled[@]}"
  # On a file system that lists a folder in the order its files were made, the walk differs.
  pack "$scratch/one.zip" "$first"
  pack "$scratch/two.zip" "$second"
  cmp "$scratch/one.zip" "$scratch/two.zip"
  local listed
  listed=$(entries "$scratch/one.zip" | cut -d ' ' -f 1)
  [ "$listed" = "$(LC_ALL=C sort <<<"$listed")" ] || {
    echo "entries not in name order: $listed"
    return 1
  }
}

@test "pack-zip: every entry is dated by SOURCE_DATE_EPOCH in UTC, with the release's modes" {
  make_folder "$scratch/skewblox" "${names[@]}"
  (umask 0077 && epoch=1234567890 TZ=Pacific/Kiritimati pack "$scratch/dated.zip" "$scratch/skewblox")
  local dates
  dates=$(entries "$scratch/dated.zip" | awk '{ print $2 }' | sort -u)
  # The zip's dates keep even seconds: 23:31:30 stands for 23:31:30 of 2009-02-13 UTC.
  [ "$dates" = 2009-02-13T23:31:30 ] || {
    echo "entries dated $dates, not 2009-02-13T23:31:30"
    return 1
  }
  entries "$scratch/dated.zip" | awk '
    $1 == "skewblox/game.exe" && $3 != "0o100755" { print "game.exe: " $3; bad = 1 }
    $1 ~ /\/$/ && $3 != "0o40755" { print $1 ": " $3; bad = 1 }
    $1 ~ /[.]txt$/ && $3 != "0o100644" { print $1 ": " $3; bad = 1 }
    END { exit bad }'
}

# What the packers are handed: cpack reads it from the file Packaging.cmake writes, and the zips'
# and the installer's steps from SKEWBLOX_DATED, which is set from the same value.
configured_date() { # build folder
  sed -n 's/^set(ENV{SOURCE_DATE_EPOCH} \([0-9]*\))$/\1/p' "$1/packaging/CPackDated.cmake"
}

@test "release date: a build configured with SOURCE_DATE_EPOCH dates its package by it" {
  SOURCE_DATE_EPOCH=1234567890 cmake -S . -B "$scratch/build" -DSKEWBLOX_TESTS=OFF >"$scratch/cmake.log" 2>&1 ||
    { cat "$scratch/cmake.log"; return 1; }
  [ "$(configured_date "$scratch/build")" = 1234567890 ] ||
    { echo "the package is dated $(configured_date "$scratch/build"), not 1234567890"; return 1; }
}

@test "release date: a build configured without SOURCE_DATE_EPOCH dates its package by the commit" {
  local commit
  commit=$(git log -1 --format=%ct) || skip "the source folder has no history"
  env -u SOURCE_DATE_EPOCH cmake -S . -B "$scratch/build" -DSKEWBLOX_TESTS=OFF >"$scratch/cmake.log" 2>&1 ||
    { cat "$scratch/cmake.log"; return 1; }
  [ "$(configured_date "$scratch/build")" = "$commit" ] ||
    { echo "the package is dated $(configured_date "$scratch/build"), not the commit's $commit"; return 1; }
}

sums() { # folder, names...
  bash -c '. tools/lib/release.sh && release_sums "$@"' sums "$@"
}

@test "release sums: SHA256SUMS names every release file and reads back with sha256sum -c" {
  local file
  for file in skewblox_1.0.0_amd64.deb skewblox-1.0.0-windows-x86_64.zip skewblox-1.0.0-setup.exe \
    skewblox-1.0.0-web.zip; do
    echo "$file" >"$scratch/$file"
  done
  sums "$scratch" skewblox_1.0.0_amd64.deb skewblox-1.0.0-windows-x86_64.zip skewblox-1.0.0-setup.exe \
    skewblox-1.0.0-web.zip
  [ "$(wc -l <"$scratch/SHA256SUMS")" = 4 ]
  (cd "$scratch" && sha256sum -c SHA256SUMS)
}

@test "release sums: a file that is not there fails the release, saying so" {
  echo one >"$scratch/one.zip"
  run ! sums "$scratch" one.zip missing.zip
  [[ $output == *"FAILED: $scratch/SHA256SUMS does not read back"* ]] || { echo "$output"; return 1; }
}
