#!/usr/bin/env python3
"""Judges memcheck's XML report of one run of the game.

Every error and definite leak is judged by its whole stack: one frame in the game's own code
(all of it is linked into the executable) makes it ours, and the stacks of ours are printed.
Errors and leaks with no such frame (on Mesa's own threads) are counted, not failed. Exits 1
when memcheck found a fault of ours or the game died of a signal.

Usage: memcheck-report.py <memcheck XML report> <game executable>
"""
import sys
import xml.etree.ElementTree as ElementTree


def text(element, name, default=""):
    found = element.find(name)
    return found.text if found is not None and found.text is not None else default


def description(error):
    for name in ("what", "xwhat/text"):
        found = error.find(name)
        if found is not None:
            return found.text or ""
    return ""


def frames(error):
    for frame in error.findall("stack/frame"):
        file = text(frame, "file")
        place = f"{file}:{text(frame, 'line')}" if file else text(frame, "obj")
        yield frame, f"    {text(frame, 'fn', '?')} ({place})"


def main(report_path, exe):
    root = ElementTree.parse(report_path).getroot()
    bad = False
    errors_ours = errors_elsewhere = 0
    leaked_ours = leaked_elsewhere = 0
    for error in root.iter("error"):
        kind = text(error, "kind")
        stack = list(frames(error))
        ours = any(text(frame, "obj") == exe for frame, _ in stack)
        if kind == "Leak_DefinitelyLost":
            leaked = int(text(error, "xwhat/leakedbytes", "0"))
            if ours:
                leaked_ours += leaked
            else:
                leaked_elsewhere += leaked
                continue
            title = "definitely lost from our code"
        elif ours:
            errors_ours += 1
            title = f"error in our code, {kind}"
        else:
            errors_elsewhere += 1
            continue
        bad = True
        print(f"{title}: {description(error)}")
        for _, line in stack:
            print(line)
    if root.find("fatal_signal") is not None:
        print("the game died of a signal")
        bad = True
    for pair in root.findall("suppcounts/pair"):
        print(f"excused by library-errors.supp: {text(pair, 'count')} x {text(pair, 'name')}")
    print(f"memcheck: {errors_ours} errors in our code, {errors_elsewhere} elsewhere; definitely "
          f"lost: {leaked_ours} bytes from our code, {leaked_elsewhere} elsewhere")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
