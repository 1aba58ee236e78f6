#!/usr/bin/env python3
"""Runs `clrtool show` in a real terminal (a detached tmux session) and checks what a user
sees: each element's colour in words beside a swatch in that very colour, the VGA's own
brown on 256-colour and 24-bit terminals, the nearest ANSI colours elsewhere, and no
colour at all under NO_COLOR or into a pipe.  Then `clrtool render --ansi`: the reader's
sample printed in the file's colours on its desktop; and `clrtool render` in an 80-column
terminal: the nine samples one to a row, none wrapped.  Last, a file named with escape
sequences and a text whose keys and values hold them: whatever clrtool prints of them
neither sets the terminal's title nor clears or recolours its screen.

Usage: clrtool_in_tmux.py path/to/clrtool
"""
import os
import shutil
import sys
import tempfile

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_harness import Harness, pane_cells, scheme_variant, wait_for  # noqa: E402

CLRTOOL = os.path.abspath(sys.argv[1])
FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures",
                        "colorfiles")
ROWS = 130
h = Harness("clrtool")
check = h.check


def scheme_file(folder):
    """The built-in scheme with Quoted text in BROWN on BLUE (0x16)."""
    return scheme_variant(folder, "BROWN.CLR", 90, 0x16)


def show(name, folder, term, colorterm=None, no_color=False, pipe=False,
         args="show BROWN.CLR", columns=100, rows=ROWS):
    """The rows of the pane after `clrtool show` (or the command `args`), as lists of
    cells, the last that shows text being "status N"."""
    env = ["-u", "COLORTERM", "-u", "NO_COLOR", f"TERM={term}", "LANG=C.UTF-8", "LC_ALL="]
    if colorterm:
        env.append(f"COLORTERM={colorterm}")
    if no_color:
        env.append("NO_COLOR=1")
    command = f"'{CLRTOOL}' {args}" + (" | cat" if pipe else "")
    return h.command_cells(name, folder, command, env=env, columns=columns, rows=rows)


def line(rows, start):
    """The cells of the first row whose text starts with `start`."""
    for cells in rows:
        if "".join(c.ch for c in cells).startswith(start):
            return cells
    return []


def swatch_of(rows, element):
    cells = line(rows, f"  {element} ")
    text = "".join(c.ch for c in cells)
    at = text.find(" Sample")
    return text, (cells[at + 1] if at >= 0 else None)


def in_colour():
    folder = tempfile.mkdtemp(prefix="clrtool-tmux-")
    scheme_file(folder)
    cases = [("truecolor", "xterm-256color", "truecolor"), ("256", "xterm-256color", None),
             ("ansi16", "screen", None)]
    for name, term, colorterm in cases:
        rows = show(name, folder, term, colorterm)
        text, cell = swatch_of(rows, "Quoted text")
        check("BROWN on BLUE" in text, f"{name}: the words of Quoted text: {text!r}")
        check(cell is not None and cell.attr == 0x16,
              f"{name}: the swatch of Quoted text in BROWN on BLUE: {cell}")
        text, cell = swatch_of(rows, "Status line")
        check(cell is not None and cell.attr == 0x1F, f"{name}: the Status line swatch: {cell}")
        desktop = line(rows, "  Desktop character")
        glyphs = [c for c in desktop if c.ch == "\u2592"]
        check(len(glyphs) == 8 and all(c.attr == 0x10 for c in glyphs),
              f"{name}: the desktop character in the desktop colour: {glyphs}")
    for name, kwargs in [("no_color", {"no_color": True}), ("pipe", {"pipe": True})]:
        rows = show(name, folder, "xterm-256color", "truecolor", **kwargs)
        text, _ = swatch_of(rows, "Quoted text")
        check(text.rstrip().endswith("BROWN on BLUE"), f"{name}: words alone: {text!r}")
        coloured = [c for cells in rows for c in cells if c.fg != -1 or c.bg != -1]
        check(not coloured, f"{name}: no colour on the screen: {coloured[:3]}")
    shutil.rmtree(folder, ignore_errors=True)


def render_preview():
    folder = tempfile.mkdtemp(prefix="clrtool-tmux-")
    scheme_file(folder)
    rows = show("render", folder, "xterm-256color", "truecolor",
                args="render BROWN.CLR --screen reader --ansi")
    quoted = line(rows, "\u2592 HS> QUOTED TEXT")
    check(len(quoted) > 16 and all(c.attr == 0x16 for c in quoted[1:16]),
          f"render: the quoted text in BROWN on BLUE: {quoted[1:16]}")
    check(quoted and quoted[0].attr == 0x10, f"render: the desktop beside it: {quoted[:1]}")
    first = line(rows, "\u2592" * 39)
    check(len(first) >= 39 and all(c.attr == 0x10 for c in first[:39]),
          f"render: the desktop above the sample: {first[:3]}")
    shutil.rmtree(folder, ignore_errors=True)


SCREEN_NAMES = ["Pick lists", "Message list", "Message reader", "Dialog boxes",
                "Internal editor", "Message boxes", "Help window", "Text viewer", "Flags"]


def render_in_80_columns():
    """`clrtool render FILE` on a terminal shows the picture, one sample to a row in 80
    columns: nothing wraps."""
    folder = tempfile.mkdtemp(prefix="clrtool-tmux-")
    scheme_file(folder)
    rows = show("render80", folder, "xterm-256color", "truecolor", args="render BROWN.CLR",
                columns=80, rows=200)
    texts = ["".join(c.ch for c in cells) for cells in rows]
    captions = [t.strip() for t in texts if t.strip() in SCREEN_NAMES]
    check(captions == SCREEN_NAMES, f"render80: the nine captions, one to a row: {captions}")
    end = texts.index(next(t for t in texts if t.startswith("status ")))
    wide = [t for t in texts[:end] if t[41:].strip()]
    check(not wide, f"render80: nothing right of the one column of samples: {wide[:2]}")
    quoted = line(rows, " \u2592 HS> QUOTED TEXT")
    check(len(quoted) > 17 and all(c.attr == 0x16 for c in quoted[2:17]),
          f"render80: the quoted text in BROWN on BLUE: {quoted[2:17]}")
    shutil.rmtree(folder, ignore_errors=True)


HOSTILE_NAME = "a\x1b]0;FNAME\x07\x1b[31mZ.CLR"
HOSTILE_TEXT = ('"\\u001b]0;PWNED\\u0007\\u001b[31mRED" = 1\n'
                '[reader]\nquoted_text = "\\u001b[2J\\u009b31m"\n')


def hostile_texts():
    folder = tempfile.mkdtemp(prefix="clrtool-tmux-")
    with open(os.path.join(FIXTURES, "default.clr"), "rb") as f:
        data = f.read()
    with open(os.path.join(folder.encode(), HOSTILE_NAME.encode()), "wb") as f:
        f.write(data)
    with open(os.path.join(folder, "q.toml"), "w") as f:
        f.write(HOSTILE_TEXT)
    name = "hostile"
    script = (f"echo first-line; '{CLRTOOL}' import q.toml -o OUT.CLR; "
              f"for c in show lint export; do '{CLRTOOL}' $c a*Z.CLR | head -3; done; "
              f"'{CLRTOOL}' show missing-$(printf '\\033]0;GONE\\007').CLR; "
              "echo clrtool-ended; exec sleep 600")
    h.tmux("new-session", "-d", "-s", name, "-x", "200", "-y", "60", "-c", folder, "env",
           "-u", "NO_COLOR", "TERM=xterm-256color", "LANG=C.UTF-8", "LC_ALL=", "sh", "-c", script)
    wait_for(lambda: "clrtool-ended" in h.tmux("capture-pane", "-p", "-t", name),
             "hostile: the commands")
    title = h.tmux("display-message", "-p", "-t", name, "#{pane_title}").strip()
    text = h.tmux("capture-pane", "-p", "-t", name)
    rows = pane_cells(h, name, 1, 60)
    h.tmux("kill-session", "-t", name)
    check(not any(word in title for word in ("PWNED", "FNAME", "GONE")),
          f"hostile: the terminal's title is untouched: {title!r}")
    check(text.startswith("first-line"), f"hostile: the screen was not cleared: {text[:80]!r}")
    for shown in ("q.toml:1:1: \\e]0;PWNED\\x07\\e[31mRED: the format has no such key",
                  "\"\\e[2J\\x9b31m\" is not a colour",
                  "a\\e]0;FNAME\\x07\\e[31mZ.CLR\n",
                  "a\\e]0;FNAME\\x07\\e[31mZ.CLR: ",
                  "exported by clrtool from a\\e]0;FNAME\\x07\\e[31mZ.CLR.",
                  "missing-\\e]0;GONE\\x07.CLR: no such file"):
        check(shown in text, f"hostile: shown as it is spelled out: {shown!r}")
    red = [c for cells in rows for c in cells if c.fg in (4, 12) and c.ch.strip()]
    check(not red, f"hostile: nothing turned red: {red[:3]}")
    shutil.rmtree(folder, ignore_errors=True)


if shutil.which("tmux") is None:
    print("tmux is not installed: skipped")
    sys.exit(77)
try:
    in_colour()
    render_preview()
    render_in_80_columns()
    hostile_texts()
finally:
    code = h.finish_and_report()
sys.exit(code)
