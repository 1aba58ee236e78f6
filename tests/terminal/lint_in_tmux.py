#!/usr/bin/env python3
"""Runs `clrtool lint` in a real terminal (a detached tmux session) as a user meets it: the
findings of a scheme with brown body text at AA, what a deuteranope loses, the mends of
`--fix` and a strict lint of the result that finds nothing, `show` with the pick lists'
alternate lines, and the help that explains roles, levels, --cvd, --palette, --fix and
--json.

Usage: lint_in_tmux.py path/to/clrtool
"""
import os
import shutil
import sys
import tempfile

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_harness import Harness, scheme_variant  # noqa: E402

CLRTOOL = os.path.abspath(sys.argv[1])
ROWS = 200
h = Harness("lint")
check = h.check


def brown_body(folder):
    """The built-in scheme with the message text in BROWN on BLACK (0x06)."""
    scheme_variant(folder, "BROWN.CLR", 89, 0x06)


def run(name, folder, command):
    """The lines of the pane after the shell command, which ends by printing its status."""
    rows = h.command_cells(name, folder, command, env=["-u", "COLORTERM", "TERM=xterm-256color",
                                                       "LANG=C.UTF-8", "LC_ALL="],
                           columns=160, rows=ROWS)
    return ["".join(c.ch for c in cells).rstrip() for cells in rows]


def has(lines, text):
    return any(text in line for line in lines)


def journey():
    folder = tempfile.mkdtemp(prefix="lint-tmux-")
    brown_body(folder)
    tool = f"'{CLRTOOL}'"

    lines = run("aa", folder, f"{tool} lint BROWN.CLR")
    check(has(lines, "BROWN.CLR: Message reader / Normal text: warning: BROWN on BLACK has a "
                     "contrast of 4.0:1, below 4.5:1 for text (AA)"),
          f"aa: the brown body text fails AA: {lines[:3]}")
    check(has(lines, "status 0"), "aa: warnings alone leave status 0")

    lines = run("deutan", folder, f"{tool} lint --cvd deutan --strict BROWN.CLR")
    check(has(lines, "Dialog boxes / Cancel button: warning: for deutan vision, WHITE on RED "
                     "looks too like OK button (WHITE on GREEN)"),
          "deutan: CANCEL too like OK")
    check(has(lines, "status 1"), "deutan: --strict fails on the warnings")

    lines = run("fix", folder,
                f"{tool} lint --fix --cvd all BROWN.CLR -o MENDED.CLR && "
                f"{tool} lint --strict --cvd all MENDED.CLR")
    check(has(lines, "BROWN.CLR: Message reader / Normal text: mended: BROWN on BLACK -> "),
          f"fix: the body text mended: {[l for l in lines if 'Normal text' in l]}")
    check(not has(lines, "warning:") and has(lines, "status 0"),
          f"fix: the mended scheme passes strict lint: {lines[-5:]}")

    lines = run("show", folder, f"{tool} show BROWN.CLR")
    check(has(lines, "  Alternate items      BLUE on CYAN"), "show: the alternate lines")
    check(has(lines, "  Reserved 125         0x07 (not checked: "), "show: a reserved byte")

    lines = run("help", folder, f"{tool} lint --help")
    for word in ("Roles:", "Levels:", "--cvd", "--palette", "--fix", "--json"):
        check(has(lines, word), f"help: explains {word}")
    shutil.rmtree(folder, ignore_errors=True)


if shutil.which("tmux") is None:
    print("tmux is not installed: skipped")
    sys.exit(77)
try:
    journey()
finally:
    code = h.finish_and_report()
sys.exit(code)
