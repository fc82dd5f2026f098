#!/usr/bin/env python3
"""The players' tables of keys and pad controls against the binding table.

Every document a player reads names, in the row of each action, every key and pad control that
src/app/Bindings.h binds to it: README.md's two tables, the page's key table, the man page, the
AppStream description and the Windows README. A binding changed in Bindings.h alone fails here,
with the file and the line to change.
Usage: binding-docs-check.py <project folder>
"""
import re
import sys
from pathlib import Path

# How the documents name each key and pad control, as patterns. A binding to a control with no
# name here fails: give it one.
KEY_NAMES = {
    'GLFW_KEY_LEFT': r'\bLeft\b|←',
    'GLFW_KEY_RIGHT': r'\bRight\b|→',
    'GLFW_KEY_UP': r'\bUp\b|↑',
    'GLFW_KEY_DOWN': r'\bDown\b|↓',
    'GLFW_KEY_SPACE': r'\bSpace\b',
    'GLFW_KEY_ENTER': r'\bEnter\b',
    'GLFW_KEY_TAB': r'\bTab\b',
    'GLFW_KEY_ESCAPE': r'\bEsc(ape)?\b',
    'GLFW_KEY_LEFT_SHIFT': r'\bleft (<kbd>)?Shift\b',
    'GLFW_KEY_RIGHT_SHIFT': r'\bright (<kbd>)?Shift\b',
    'GLFW_KEY_LEFT_CONTROL': r'\bleft (<kbd>)?Ctrl\b',
    'GLFW_KEY_RIGHT_CONTROL': r'\bright (<kbd>)?Ctrl\b',
    'GLFW_KEY_SEMICOLON': r';|\bright of (<kbd>)?L\b',
    'GLFW_KEY_COMMA': r'\bcomma\b',
    'GLFW_KEY_PERIOD': r'\bfull stop\b',
    'GLFW_KEY_SLASH': r'\bslash\b',
}
for letter in 'ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789':
    KEY_NAMES['GLFW_KEY_' + letter] = r'(?<![\w-])' + letter + r'(?![\w-])'

PAD_NAMES = {
    'padButtonA': r'(?<![\w-])A(?![\w-])',
    'padButtonB': r'(?<![\w-])B(?![\w-])',
    'padButtonX': r'(?<![\w-])X(?![\w-])',
    'padButtonY': r'(?<![\w-])Y(?![\w-])',
    'padButtonLeftBumper': r'\bleft (or |/ )?(right )?bumper',
    'padButtonRightBumper': r'\bright bumper',
    'padButtonBack': r'\bBack\b',
    'padButtonStart': r'\bStart\b',
    'padButtonGuide': r'\bGuide\b',
    'padButtonLeftThumb': r'\bleft stick pressed in\b',
    'padButtonRightThumb': r'\bright stick pressed in\b',
    'padButtonDpadUp': r'\b[Dd]-pad up\b',
    'padButtonDpadDown': r'\b[Dd]-pad down\b',
    'padButtonDpadLeft': r'\b[Dd]-pad left\b',
    'padButtonDpadRight': r'\b[Dd]-pad (left( / |, | or | and ))?right\b',
    'StickPush::left': r'\bstick (pushed )?left\b',
    'StickPush::right': r'\bstick (pushed )?(left( / |, | or | and ))?right\b',
    'StickPush::down': r'\bstick (pushed )?down\b',
}

# How the documents name each action's row.
ACTION_ROWS = {
    'quit': r'\bquit\b',
    'stepDown': r'\bdown one row\b',
    'hardDrop': r'\bhard drop\b',
    'moveLeft': r'\bone column\b',
    'moveRight': r'\bone column\b',
    'turnClockwise': r'(?<!counter-)\bclockwise\b',
    'turnCounterClockwise': r'\bcounter-clockwise\b',
    'hold': r'\bhold|\bheld piece\b',
}

ROW = re.compile(r'\{Action::(\w+),\s*(GLFW_KEY_\w+),\s*"\w+",\s*\{([^}]*)\},\s*(StickPush::\w+)\}')


def bindings(root):
    rows = []
    for action, key, buttons, push in ROW.findall((root / 'src/app/Bindings.h').read_text()):
        pad = [b.strip() for b in buttons.split(',') if b.strip() != 'noPadButton']
        if push != 'StickPush::none':
            pad.append(push)
        rows.append((action, key, pad))
    return rows


def section(lines, begin, end):
    """The numbered lines after the first that matches begin, up to one that matches end."""
    found = []
    inside = False
    for number, line in enumerate(lines, 1):
        if inside and re.search(end, line):
            break
        if inside:
            found.append((number, line))
        elif re.search(begin, line):
            inside = True
    return found


def man_rows(lines):
    """A man page's .TP entries, each as its tag and text on one line (the tag's number)."""
    rows = []
    for index, (number, line) in enumerate(lines):
        if line.startswith('.TP'):
            text = []
            for _, after in lines[index + 1:]:
                if after.startswith(('.TP', '.SH')):
                    break
                text.append(re.sub(r'\\f[RBI]|\\\(lq|\\\(rq|^\.B ', '', after))
            rows.append((lines[index + 1][0] if index + 1 < len(lines) else number, ' '.join(text)))
    return rows


def documents(root):
    """Each document's key rows and pad rows: (file, [(line, text)], [(line, text)])."""
    def lines(path):
        return (root / path).read_text().splitlines()

    readme = lines('README.md')
    page = lines('packaging/web/index.html.in')
    man = lines('packaging/skewblox.6.in')
    metainfo = lines('packaging/skewblox.metainfo.xml.in')
    windows = lines('packaging/windows/README.txt.in')
    tr = [r for r in section(page, r'<details id="keys"', r'</details>') if '<td>' in r[1]]
    return [
        ('README.md',
         [r for r in section(readme, r'^## Keys$', r'^## ') if r[1].startswith('| ')][1:],
         [r for r in section(readme, r'^## Gamepad$', r'^## ') if r[1].startswith('| ')][1:]),
        ('packaging/web/index.html.in', tr, None),
        ('packaging/skewblox.6.in',
         man_rows(section(man, r'^\.SH KEYS', r'^\.SH ')),
         man_rows(section(man, r'^\.SH GAMEPAD', r'^\.SH '))),
        ('packaging/skewblox.metainfo.xml.in',
         [r for r in section(metainfo, r'<p>The keys', r'</ul>') if '<li>' in r[1]],
         [r for r in section(metainfo, r'<p>A gamepad', r'</ul>') if '<li>' in r[1]]),
        ('packaging/windows/README.txt.in',
         [r for r in section(windows, r'^Keys$', r'^$') if r[1].startswith('  ')],
         [r for r in section(windows, r'^Gamepad$', r'^$') if r[1].startswith('  ')]),
    ]


def main():
    root = Path(sys.argv[1])
    rows = bindings(root)
    if len(rows) != len(ACTION_ROWS):
        print(f'src/app/Bindings.h: {len(rows)} rows read, {len(ACTION_ROWS)} actions named here')
        return 1
    failures = []
    for path, key_rows, pad_rows in documents(root):
        for kind, table, names, controls_of in (
                ('key', key_rows, KEY_NAMES, lambda row: [row[1]]),
                ('pad control', pad_rows, PAD_NAMES, lambda row: row[2])):
            if table is None:
                continue
            if not table:
                failures.append(f'{path}: no {kind} table found')
                continue
            for row in rows:
                action = row[0]
                found = [r for r in table if re.search(ACTION_ROWS[action], r[1], re.IGNORECASE)]
                if not found:
                    failures.append(f'{path}: no {kind} row for {action}')
                    continue
                number, text = found[0]
                for control in controls_of(row):
                    if control not in names:
                        failures.append(f'{path}:{number}: {control} has no name in '
                                        f'tests/house/binding-docs-check.py')
                    elif not re.search(names[control], text):
                        failures.append(f'{path}:{number}: the row for {action} does not name '
                                        f'{control}, which src/app/Bindings.h binds to it: {text.strip()}')
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
