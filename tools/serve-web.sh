#!/usr/bin/env bash
# Serves the web release on this machine only (127.0.0.1) and prints the page's address; the
# page plays in any browser that opens it there. Ends on Ctrl-C.
# Usage: tools/serve-web.sh [folder] [port]; the folder is the release that tools/build-web.sh
# gathered (build-web/packaging/web/stage/skewblox-<version>-web) unless given, or an unpacked
# skewblox-<version>-web.zip; port 0 takes any free one.
set -euo pipefail
cd "$(dirname "$0")/.."
folder=${1:-}
if [ -z "$folder" ]; then
  folder=$(find build-web/packaging/web/stage -mindepth 1 -maxdepth 1 -type d -name 'skewblox-*-web' 2>/dev/null | sort -V | tail -n 1)
fi
if [ -z "$folder" ] || [ ! -f "$folder/index.html" ]; then
  echo "No web release${folder:+ in $folder}: run tools/build-web.sh first." >&2
  exit 1
fi
exec python3 - "$folder" "${2:-8000}" <<'PYTHON'
import functools
import http.server
import sys

folder, port = sys.argv[1], int(sys.argv[2])
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=folder)
# Browsers compile WebAssembly as it arrives only when it comes as application/wasm.
http.server.SimpleHTTPRequestHandler.extensions_map[".wasm"] = "application/wasm"
http.server.SimpleHTTPRequestHandler.extensions_map[".webmanifest"] = "application/manifest+json"
server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
print(f"Skewblox: http://127.0.0.1:{server.server_port}/", flush=True)
try:
    server.serve_forever()
except KeyboardInterrupt:
    pass
PYTHON
