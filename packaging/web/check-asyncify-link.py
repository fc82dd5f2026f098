#!/usr/bin/env python3
"""Runs the web game's link and fails it where Binaryen's Asyncify found no function of that name
for a line of packaging/web/asyncify-only.txt: a function renamed, or inlined into its caller,
would otherwise leave the frame loop's wait unable to unwind, which only the game in a browser
would show.

Usage: check-asyncify-link.py <link command and its arguments>
"""

import subprocess
import sys

# What Binaryen writes for each name of the list that matches no function ("a non-existing
# function name") or pattern ("a non-matching pattern").
UNMATCHED = "Asyncify onlylist contained a non-"


def main():
    link = subprocess.run(sys.argv[1:], stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                          text=True, check=False)
    sys.stdout.write(link.stdout)
    if link.returncode != 0:
        return link.returncode
    unmatched = [line for line in link.stdout.splitlines() if UNMATCHED in line]
    if unmatched:
        sys.stderr.write("The frame loop's wait would not unwind: Asyncify found no function for\n")
        sys.stderr.write("\n".join(unmatched) + "\n")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
