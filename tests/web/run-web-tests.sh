#!/usr/bin/env bash
# The web release in three browser engines: builds it (tools/build-web.sh), unpacks its zip,
# serves the folder on 127.0.0.1 (tools/serve-web.sh) and plays it in Chromium, headless, and in
# Firefox and WebKit (WebKitGTK's MiniBrowser), on an Xvfb of the run's own (tests/lib/display.sh),
# the first two driven through puppeteer-core, WebKit through WebKitWebDriver and
# selenium-webdriver (play-in-browser.mjs), and checked against the Linux build's frame matcher. A browser that
# cannot start at all skips, with a line that says so; so does the whole part where emscripten
# or node is not installed.
# Usage: tests/web/run-web-tests.sh <Linux build folder> [web build folder]
set -euo pipefail
cd "$(dirname "$0")/../.."
linux_build=$(realpath "${1:?usage: $0 <Linux build folder> [web build folder]}")
build=$(realpath -m "${2:-build-web}")
matcher=$linux_build/tests/support/skewblox_frame_match
# shellcheck source=tests/lib/display.sh
. tests/lib/display.sh

skip() {
  echo "SKIPPED the web tests: $1"
  exit 0
}
command -v emcmake >/dev/null 2>&1 || skip "emscripten is not installed"
command -v node >/dev/null 2>&1 || skip "node is not installed"
for driver in puppeteer-core selenium-webdriver; do
  if [ ! -d "tests/web/node_modules/$driver" ]; then
    echo "FAILED: no $driver in tests/web/node_modules: run tools/install-deps.sh test" >&2
    exit 1
  fi
done

start=$SECONDS
tools/build-web.sh "$build"
echo "Web build: done at $((SECONDS - start)) s since the part began"

failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# The zip unpacks to one folder, which is the whole site.
work=$build/web-tests
rm -rf "$work"
mkdir -p "$work/zip" "$work/display"
zip=$(echo "$build"/skewblox-*-web.zip)
(cd "$work/zip" && cmake -E tar xf "$zip")
folder=$work/zip/$(basename "$zip" .zip)
for f in index.html skewblox.js skewblox.wasm skewblox.data LICENSE skewblox.png icon-192.png \
  icon-512.png skewblox.webmanifest skewblox-service-worker.js; do
  [ -f "$folder/$f" ] || fail "zip: no $f in $(basename "$folder")"
done
grep -q '<link rel="icon" type="image/png" href="skewblox.png">' "$folder/index.html" ||
  fail "the page does not take the game's icon as its own"
sizes=$(cd "$folder" && stat -c '%n %s' skewblox.wasm skewblox.js skewblox.data | tr '\n' ' ')
echo "Web release: $(stat -c %s "$zip") bytes zipped; $sizes; wasm gzipped $(gzip -9c "$folder/skewblox.wasm" | wc -c)"

# A rebuild from a tree with other files: another title, of the same length, so that every file
# keeps its size, and the worker written again by the build's own step, which names its cache.
# Each file keeps its date too, as a rebuild dated by the same commit would: only the bytes
# differ.
newer=$work/newer
cp -r "$folder" "$newer"
sed -i 's|<title>Skewblox</title>|<title>SKEWBLOX</title>|' "$newer/index.html"
cmp -s "$folder/index.html" "$newer/index.html" && fail "the page has no title to change"
kept=$(sed -n "s/^const files = {\(.*\)};$/\1/p" "$folder/skewblox-service-worker.js" |
  sed "s/: '[0-9a-f]*'//g; s/'//g; s/, /,/g")
version=$(basename "$folder" | sed 's/^skewblox-\(.*\)-web$/\1/')
cmake -DFOLDER="$newer" -DVERSION="$version" -DFILES="$kept" \
  -DIN=packaging/web/skewblox-service-worker.js.in -P packaging/web/WriteServiceWorker.cmake
for f in "$folder"/*; do
  touch -r "$f" "$newer/$(basename "$f")"
done

server=
stop() {
  [ -z "$server" ] || { kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; }
  display_stop
}
trap stop EXIT
# Tall enough for WebKit's window round a tablet's 1024 pixels of page.
display_start "$work/display" 1600x1400x24 || { echo "FAILED: $display_error" >&2; exit 1; }
tools/serve-web.sh "$folder" 0 >"$work/server.out" 2>"$work/server.log" &
server=$!
address=
for _ in $(seq 100); do
  address=$(sed -n 's/^Skewblox: //p' "$work/server.out")
  [ -n "$address" ] && break
  sleep 0.1
done
[ -n "$address" ] || { echo "FAILED: tools/serve-web.sh gave no address within 10 s: $(cat "$work/server.log")" >&2; exit 1; }

# Every wait in the driver has its own bound; this one bounds the whole run of a browser.
browser_limit=900
summary=()
for browser in chromium firefox webkit; do
  status=0
  timeout "$browser_limit" node tests/web/play-in-browser.mjs "$browser" "$address" "$work/$browser" \
    "$matcher" "$folder" "$newer" | tee "$work/$browser.log" || status=${PIPESTATUS[0]}
  skipped=$(sed -n "s/^$browser: SKIPPED //p" "$work/$browser.log" | paste -sd ';' -)
  case $status in
  0) summary+=("$browser passed${skipped:+ (SKIPPED: $skipped)}") ;;
  3) summary+=("$browser SKIPPED: it cannot start here") ;;
  124) fail "the web game in $browser did not finish within $browser_limit s"; summary+=("$browser FAILED") ;;
  *) fail "the web game in $browser"; summary+=("$browser FAILED") ;;
  esac
done
printf -v joined '%s, ' "${summary[@]}"
echo "Web tests: done at $((SECONDS - start)) s since the part began; ${joined%, }"
[ "$failures" -eq 0 ]
