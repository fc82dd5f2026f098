#!/usr/bin/env python3
"""Packs a folder into a zip that the same files always make byte for byte: its entries in
name order, each dated SOURCE_DATE_EPOCH (in UTC), no owner, no extra fields, and a mode of
0755 for programs and folders or 0644 for the rest, whatever the build machine's umask.

Usage: pack-zip.py <zip> <folder>   (the folder's name leads every path in the zip)
"""

import os
import sys
import time
import zipfile

# A zip's dates are MS-DOS dates, which start in 1980.
EARLIEST = (1980, 1, 1, 0, 0, 0)


def entry_date():
    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    if epoch is None:
        sys.exit("pack-zip.py: SOURCE_DATE_EPOCH is not set (tools/lib/release.sh sets it)")
    return max(EARLIEST, time.gmtime(int(epoch))[:6])


def entry(name, date, mode):
    info = zipfile.ZipInfo(name, date)
    info.create_system = 3  # Unix, so the mode is read
    info.external_attr = mode << 16
    return info


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip().splitlines()[-1].strip())
    archive, folder = sys.argv[1], os.path.normpath(sys.argv[2])
    top = os.path.dirname(folder)
    date = entry_date()
    paths = [folder]
    for parent, folders, files in os.walk(folder):
        paths += [os.path.join(parent, name) for name in folders + files]
    with zipfile.ZipFile(archive + ".part", "w") as out:
        for path in sorted(paths, key=lambda p: os.path.relpath(p, top).encode()):
            name = os.path.relpath(path, top).replace(os.sep, "/")
            if os.path.isdir(path):
                out.writestr(entry(name + "/", date, 0o40755), b"")
                continue
            program = os.access(path, os.X_OK)
            info = entry(name, date, 0o100755 if program else 0o100644)
            info.compress_type = zipfile.ZIP_DEFLATED
            with open(path, "rb") as source:
                out.writestr(info, source.read(), compresslevel=9)
    os.replace(archive + ".part", archive)


if __name__ == "__main__":
    main()
