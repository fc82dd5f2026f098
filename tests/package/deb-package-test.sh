#!/usr/bin/env bash
# Packs the build tree as a .deb, checks its control fields and contents, unpacks it and plays
# the unpacked launcher. Usage: deb-package-test.sh <build> <source>
set -uo pipefail
build=$1
. "$2/tests/package/game-run.sh"

cpack --config "$build/CPackConfig.cmake" -B "$scratch/deb" >"$scratch/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$scratch/cpack.log")"
arch=$(dpkg --print-architecture)
deb=$scratch/deb/skewblox_1.0.0_$arch.deb
[ -f "$deb" ] || fail "no $deb; cpack made: $(ls "$scratch/deb")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = skewblox ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = 1.0.0 ] || fail "Version is '$(field Version)'"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is '$(field Architecture)', not $arch"
[ "$(field Section)" = games ] || fail "Section is '$(field Section)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Description)" ] || fail "no Description"
depends=$(field Depends)
for library in 'libglfw3' 'libglew[0-9.]+' 'libfreeimage[0-9]+'; do
  [[ ", $depends," =~ ,\ ${library}[\ ,] ]] || fail "Depends does not name $library: '$depends'"
done

dpkg-deb -x "$deb" "$scratch/root" || fail "dpkg-deb -x failed"
expect_installed_files "$scratch/root/usr"
mkdir -p "$scratch/elsewhere"
play_and_quit "$scratch/root/usr/bin/skewblox" "$scratch/elsewhere"
echo "deb package: ok"
