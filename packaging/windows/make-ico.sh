#!/usr/bin/env bash
# Writes a Windows icon file holding the given square PNG pictures as they are (Windows Vista
# and later read PNG entries at every size). Usage: make-ico.sh <out.ico> <picture.png>...
set -euo pipefail
out=$1
shift

byte() { printf '%b' "\\x$(printf %02x "$1")"; }
le16() { byte $(($1 & 255)); byte $(($1 >> 8 & 255)); }
le32() { le16 $(($1 & 65535)); le16 $(($1 >> 16 & 65535)); }
# A PNG's width is the big-endian number at byte 16 of its header chunk.
width_of() { od -An -tu1 -j16 -N4 "$1" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 }'; }

{
  le16 0; le16 1; le16 $#          # reserved, type 1 (icon), number of pictures
  offset=$((6 + 16 * $#))
  for picture in "$@"; do
    width=$(width_of "$picture")
    size=$(stat -c %s "$picture")
    side=$((width >= 256 ? 0 : width)) # 0 stands for 256
    byte "$side"; byte "$side"
    printf '\0\0'                  # no palette, reserved
    le16 1; le16 32                # colour planes, bits per pixel
    le32 "$size"; le32 "$offset"
    offset=$((offset + size))
  done
  cat "$@"
} >"$out.tmp"
mv "$out.tmp" "$out"
