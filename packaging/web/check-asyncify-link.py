#!/usr/bin/env python3
"""Runs the web game's link and fails it where Binaryen's Asyncify found no function for a line
of packaging/web/asyncify-only.txt (for none of its names, where it gives more than one): a
function renamed, or inlined into its caller, would otherwise leave the frame loop's wait unable
to unwind, which only the game in a browser would show.

Usage: check-asyncify-link.py <asyncify-only.txt> <link command and its arguments>
"""

import subprocess
import sys

# What Binaryen writes for each name of the list that matches no function ("a non-existing
# function name: <name> (<escaped name>)") or pattern ("a non-matching pattern: <pattern>").
UNMATCHED = "Asyncify onlylist contained a non-"


def list_lines(path):
    """Each line of the list as the names it gives, comments and blank lines left out."""
    with open(path, encoding="utf-8") as listed:
        return [[name.strip() for name in line.split(" or ")]
                for line in listed if line.strip() and not line.startswith("#")]


def main():
    lines = list_lines(sys.argv[1])
    link = subprocess.run(sys.argv[2:], stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                          text=True, check=False)
    unmatched = set()
    for line in link.stdout.splitlines():
        if UNMATCHED in line:
            named = line.split(UNMATCHED, 1)[1].split(": ", 1)[1]
            unmatched.add(named.split(" (")[0].strip())
        else:
            sys.stdout.write(line + "\n")
    if link.returncode != 0:
        return link.returncode
    missing = [" or ".join(names) for names in lines if all(name in unmatched for name in names)]
    if missing:
        sys.stderr.write("The frame loop's wait would not unwind: Asyncify found no function for "
                         + "; ".join(missing) + " (packaging/web/asyncify-only.txt)\n")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
