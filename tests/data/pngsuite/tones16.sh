#!/usr/bin/env bash
# Writes TONES16.txt: the tones ImageMagick decodes from the 16-bit greyscale pictures, each
# 16-bit value cut to its high byte, as the game shows them. One line a picture: the file, then
# its grey and its alpha values as hexadecimal bytes, row by row from the top row down.
set -euo pipefail
cd "$(dirname "$0")"
convert=${CONVERT:-convert}
{
  echo "# $("$convert" -version | head -n 1)"
  echo "# convert FILE -depth 16 txt:-, each value's high byte, rows from the top; made by tones16.sh"
  for file in *0g16.png; do
    "$convert" "$file" -depth 16 txt:- | awk -v file="$file" '
      NR > 1 {
        split($2, value, /[(),]/)
        grey = grey sprintf("%02x", int(value[2] / 256))
        alpha = alpha sprintf("%02x", value[5] == "" ? 255 : int(value[5] / 256))
      }
      END { print file, grey, alpha }'
  done
} > TONES16.txt
