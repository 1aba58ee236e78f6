#!/usr/bin/env python3
"""Runs build/qcolor in a real terminal (a detached tmux session, 80 x 25) and checks what
a user sees: the desktop's glyph and colours, moving through the menu and switching the
shadow, the way out by the quit item or a signal, the notice
on a terminal that is too small, and the terminal left exactly as it was found.  Also checks
the one-line refusals when there is no terminal to drive.

Usage: qcolor_in_tmux.py path/to/qcolor
"""
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

QCOLOR = os.path.abspath(sys.argv[1])
SOCKET = f"qcolor-test-{os.getpid()}"
# How long a step may take before the test gives up waiting for it (not a speed check).
PATIENCE_S = 20

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print(f"FAIL: {what}", flush=True)


def tmux(*args, check_rc=True):
    return subprocess.run(["tmux", "-L", SOCKET, "-f", "/dev/null", *args],
                          capture_output=True, text=True, check=check_rc).stdout


def wait_for(predicate, what):
    deadline = time.monotonic() + PATIENCE_S
    while time.monotonic() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(0.05)
    raise AssertionError(f"gave up waiting for {what}")


def pane_cells(session):
    """The pane as rows of (character, foreground, background), read from capture-pane -e,
    whose colours carry on from one line to the next."""
    text = tmux("capture-pane", "-p", "-e", "-t", session)
    rows = []
    fg, bg = "default", "default"
    for line in text.split("\n"):
        cells = []
        for token in re.findall(r"\x1b\[[0-9;]*m|\x1b[()][0-9A-B]|\x1b.|[^\x1b]", line):
            if token.startswith("\x1b["):
                params = [p for p in token[2:-1].split(";")] or ["0"]
                i = 0
                while i < len(params):
                    p = params[i] or "0"
                    if p == "0":
                        fg = bg = "default"
                    elif p in ("38", "48"):
                        n = 3 if params[i + 1] == "5" else 5
                        value = ";".join(params[i:i + n])
                        if p == "38":
                            fg = value
                        else:
                            bg = value
                        i += n - 1
                    elif re.fullmatch(r"3[0-7]|9[0-7]", p):
                        fg = p
                    elif re.fullmatch(r"4[0-7]|10[0-7]", p):
                        bg = p
                    i += 1
            elif token.startswith("\x1b") or token in "\x0e\x0f":
                continue
            else:
                cells.append((token, fg, bg))
        rows.append(cells)
    return rows


def modes(session):
    """The terminal modes a program can leave behind, as tmux sees them."""
    return tmux("display-message", "-p", "-t", session,
                "#{alternate_on} cursor=#{cursor_flag} insert=#{insert_flag} "
                "keypad=#{keypad_flag},#{keypad_cursor_flag} wrap=#{wrap_flag} "
                "mouse=#{mouse_any_flag},#{mouse_all_flag},#{mouse_sgr_flag},"
                "#{mouse_standard_flag},#{mouse_button_flag}").strip()


BLACK = {"30", "38;5;16", "38;2;0;0;0"}
BLUE = {"44", "48;5;19", "48;2;0;0;170"}


class Run:
    """qcolor started from a shell script in its own tmux session, in a scratch folder."""

    def __init__(self, name, term, lang, rows=25):
        self.name = name
        self.dir = tempfile.mkdtemp(prefix="qcolor-tmux-")
        script = os.path.join(self.dir, "run.sh")
        with open(script, "w") as f:
            f.write(f"""stty -g > stty.before
printf 'before qcolor\\n'
tmux -L {SOCKET} wait-for go-{name}
sh -c 'echo $$ > qcolor.pid; exec "$0"' '{QCOLOR}'
echo $? > rc
stty -g > stty.after
printf 'after qcolor\\n'
tmux -L {SOCKET} wait-for -S done-{name}
exec sleep 600
""")
        env = ["env", f"TERM={term}", f"LANG={lang}", "LC_ALL="]
        tmux("new-session", "-d", "-s", name, "-x", "80", "-y", str(rows), "-c", self.dir,
             *env, "sh", script)
        wait_for(lambda: "before qcolor" in tmux("capture-pane", "-p", "-t", name),
                 f"{name}: the shell script")
        self.modes_before = modes(name)
        tmux("wait-for", "-S", f"go-{name}")

    def file(self, name):
        path = os.path.join(self.dir, name)
        return open(path).read().strip() if os.path.exists(path) else None

    def wait_for_desktop(self):
        def desktop_cell():
            rows = pane_cells(self.name)
            # Row 2, column 61: desktop, clear of the menu and the samples.
            return rows[1][60] if len(rows) > 1 and len(rows[1]) > 60 else None
        return wait_for(lambda: (c := desktop_cell()) and c[0] not in (" ",) and c,
                        f"{self.name}: the desktop")

    def finish(self):
        """Waits for qcolor to end; checks that the terminal is as it was found."""
        subprocess.run(["tmux", "-L", SOCKET, "wait-for", f"done-{self.name}"],
                       timeout=PATIENCE_S, check=True)
        check(self.file("stty.before") == self.file("stty.after"),
              f"{self.name}: terminal modes (stty -g) restored")
        check(modes(self.name) == self.modes_before,
              f"{self.name}: screen modes restored: {modes(self.name)} "
              f"(were {self.modes_before})")
        text = tmux("capture-pane", "-p", "-t", self.name)
        check("before qcolor" in text and "after qcolor" in text and "\u2592" not in text,
              f"{self.name}: the shell's screen is back:\n{text}")
        rc = self.file("rc")
        tmux("kill-session", "-t", self.name)
        shutil.rmtree(self.dir)
        return rc


def desktop_in_colour():
    """The desktop's glyph and colours in each kind of terminal, ended by the quit item."""
    cases = [("utf8_256", "xterm-256color", "C.UTF-8", "\u2592"),
             ("utf8_ansi", "screen", "C.UTF-8", "\u2592"),
             # Without UTF-8 the shade comes from the alternate character set.
             ("acs_ansi", "screen", "C", "a")]
    for name, term, lang, glyph in cases:
        run = Run(name, term, lang)
        char, fg, bg = run.wait_for_desktop()
        check(char == glyph, f"{name}: desktop glyph {char!r}, expected {glyph!r}")
        check(fg in BLACK and bg in BLUE, f"{name}: desktop colours {fg} on {bg}")
        check(modes(name).startswith("1 "), f"{name}: alternate screen on while running")
        tmux("send-keys", "-t", name, "q")
        check(run.finish() == "0", f"{name}: exit code 0 after the quit item")


def row_text(session, row):
    return "".join(c for c, _, _ in pane_cells(session)[row - 1])


def menu_and_shadow():
    """Moving through the menu and switching the window shadow off, as a user would."""
    run = Run("menu", "xterm-256color", "C.UTF-8")
    run.wait_for_desktop()
    # The main box stands at column 2, row 3; its first item (row 4) is highlighted.
    wait_for(lambda: "Open color file" in row_text("menu", 4), "menu: the main box")
    first = pane_cells("menu")[3][4]
    tmux("send-keys", "-t", "menu", "Down", "Down")
    # The separator line on row 6 cannot be highlighted: two steps down land on row 7.
    wait_for(lambda: pane_cells("menu")[6][4][2] == first[2], "menu: the highlight on row 7")
    check(pane_cells("menu")[3][4][2] != first[2], "menu: row 4 no longer highlighted")
    # The box's shadow darkens the desktop beside it (column 32) ...
    shadow = pane_cells("menu")[9][31]
    desktop = pane_cells("menu")[9][60]
    check(shadow[2] != desktop[2], f"menu: a shadow beside the box {shadow} {desktop}")
    tmux("send-keys", "-t", "menu", "w")
    wait_for(lambda: "Window Shadow          NO" in row_text("menu", 19), "menu: shadow item NO")
    # ... and is gone once the shadow is switched off.
    wait_for(lambda: pane_cells("menu")[9][31][2] == desktop[2], "menu: the shadow gone")
    tmux("send-keys", "-t", "menu", "q")
    check(run.finish() == "0", "menu: exit code 0 after the quit item")


def ended_by_signal():
    run = Run("signal", "xterm-256color", "C.UTF-8")
    run.wait_for_desktop()
    os.kill(int(run.file("qcolor.pid")), signal.SIGTERM)
    check(run.finish() == str(128 + signal.SIGTERM), "signal: died of SIGTERM")


def too_small_then_resized():
    run = Run("small", "xterm-256color", "C.UTF-8", rows=24)
    wait_for(lambda: "The terminal is 80 x 24." in tmux("capture-pane", "-p", "-t", "small"),
             "small: the notice")
    tmux("resize-window", "-t", "small", "-x", "80", "-y", "25")
    char, fg, bg = run.wait_for_desktop()
    check(char == "\u2592" and fg in BLACK and bg in BLUE, "small: the desktop after growing")
    tmux("send-keys", "-t", "small", "q")
    check(run.finish() == "0", "small: exit code 0 after the quit item")


def too_small_then_given_up():
    run = Run("giveup", "xterm-256color", "C.UTF-8", rows=24)
    wait_for(lambda: "Ctrl-C" in tmux("capture-pane", "-p", "-t", "giveup"), "giveup: the notice")
    tmux("send-keys", "-t", "giveup", "C-c")
    wait_for(lambda: "smaller than 80 columns by 25 rows" in
             tmux("capture-pane", "-p", "-t", "giveup"), "giveup: the reason on the shell's screen")
    check(run.finish() == "1", "giveup: exit code 1 after Ctrl-C at the notice")


def nothing_to_drive():
    """No terminal on standard input, or one that cannot be driven: one line, exit code 1,
    nothing drawn."""
    done = subprocess.run([QCOLOR], stdin=subprocess.DEVNULL, capture_output=True, text=True,
                          timeout=PATIENCE_S)
    check(done.returncode == 1 and done.stdout == "" and done.stderr.count("\n") == 1
          and "not a terminal" in done.stderr, f"stdin not a terminal: {done}")

    master, slave = os.openpty()
    env = dict(os.environ, TERM="dumb")
    done = subprocess.run([QCOLOR], stdin=slave, stdout=slave, stderr=subprocess.PIPE,
                          env=env, text=True, timeout=PATIENCE_S)
    os.close(slave)
    os.set_blocking(master, False)
    try:
        drawn = os.read(master, 4096)
    except (BlockingIOError, OSError):
        drawn = b""
    os.close(master)
    check(done.returncode == 1 and drawn == b"" and done.stderr.count("\n") == 1
          and "dumb" in done.stderr, f"TERM=dumb: {done} drew {drawn!r}")


def main():
    if shutil.which("tmux") is None:
        print("tmux is not installed: skipped")
        return 77
    nothing_to_drive()
    try:
        desktop_in_colour()
        menu_and_shadow()
        ended_by_signal()
        too_small_then_resized()
        too_small_then_given_up()
    finally:
        tmux("kill-server", check_rc=False)
        socket = os.path.join(os.environ.get("TMUX_TMPDIR", "/tmp"), f"tmux-{os.getuid()}", SOCKET)
        if os.path.exists(socket):
            os.remove(socket)
    print("failures:" if failures else "all checks passed", *failures, sep="\n")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
