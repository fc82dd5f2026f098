# shellcheck shell=bash
# The closing lines of the commands that make files (tools/build-windows.sh, tools/build-web.sh,
# tools/release.sh): each file with its exact size and one a person reads.

# A size in bytes as a person reads it, in binary units: "818 B", "1.1 MiB".
human_size() { # bytes
  awk -v bytes="$1" 'BEGIN {
    split("B KiB MiB GiB", unit, " ")
    size = bytes
    for (i = 1; size >= 1024 && i < 4; i++) size /= 1024
    if (i == 1) printf "%d B\n", bytes; else printf "%.1f %s\n", size, unit[i]
  }'
}

# The closing lines of a command that makes files: each file with its exact size and a human one.
wrote() { # file...
  local file size
  echo "Wrote:"
  for file in "$@"; do
    size=$(stat -c %s "$file")
    echo "  $file: $size bytes ($(human_size "$size"))"
  done
}
