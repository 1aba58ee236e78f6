"""What the real-terminal tests share: qcolor started in a detached tmux session, the
pane read back as PC cells (character and colours), keys and mouse reports sent to it,
and the terminal's modes compared before and after.

A test script makes one Harness (one tmux server of its own), starts Runs in it and
calls check() for every fact it wants; finish_and_report() ends the server and gives
the exit code (1 if any check failed).
"""
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import time
import traceback
from typing import NamedTuple

# How long a step may take before the test gives up waiting for it (not a speed check).
PATIENCE_S = 20

# The 16 PC colours as the terminal shows them.  ANSI numbers count red first, the PC
# blue first; the 256-colour terminal gets the nearest colour of xterm's cube or grey
# ramp to each VGA colour, a 24-bit terminal the VGA colour itself.
PC_TO_ANSI = [0, 4, 2, 6, 1, 5, 3, 7]
VGA = [(0x00, 0x00, 0x00), (0x00, 0x00, 0xAA), (0x00, 0xAA, 0x00), (0x00, 0xAA, 0xAA),
       (0xAA, 0x00, 0x00), (0xAA, 0x00, 0xAA), (0xAA, 0x55, 0x00), (0xAA, 0xAA, 0xAA),
       (0x55, 0x55, 0x55), (0x55, 0x55, 0xFF), (0x55, 0xFF, 0x55), (0x55, 0xFF, 0xFF),
       (0xFF, 0x55, 0x55), (0xFF, 0x55, 0xFF), (0xFF, 0xFF, 0x55), (0xFF, 0xFF, 0xFF)]
# Index in xterm's 256-colour palette of each PC colour, black to white.
PC_TO_256 = [16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231]

# The VT100 graphics characters as the glyphs they stand for.
ACS_GLYPHS = {
    "`": "\u25c6", "a": "\u2592", "f": "\u00b0", "g": "\u00b1", "j": "\u2518", "k": "\u2510",
    "l": "\u250c", "m": "\u2514", "n": "\u253c", "q": "\u2500", "t": "\u251c", "u": "\u2524",
    "v": "\u2534", "w": "\u252c", "x": "\u2502", "y": "\u2264", "z": "\u2265", "{": "\u03c0",
    "}": "\u00a3", "~": "\u00b7", "0": "\u2588", "+": "\u2192", ",": "\u2190", "-": "\u2191",
    ".": "\u2193",
}

# The glyphs the tests look at, by code page 437 byte: in a UTF-8 locale, and where the
# terminal draws them from its alternate character set (read back through ACS_GLYPHS)
# or, lacking one, as a plain ASCII stand-in.
GLYPHS = {
    # byte: (UTF-8, without UTF-8)
    0x04: ("\u2666", "\u25c6"),
    0x10: ("\u25ba", ">"),
    0xB0: ("\u2591", "\u2592"),
    0xB1: ("\u2592", "\u2592"),
    0xB2: ("\u2593", "\u2592"),
    0xB3: ("\u2502", "\u2502"),
    0xBF: ("\u2510", "\u2510"),
    0xC0: ("\u2514", "\u2514"),
    0xC4: ("\u2500", "\u2500"),
    0xD2: ("\u2565", "\u252c"),
    0xD9: ("\u2518", "\u2518"),
    0xDA: ("\u250c", "\u250c"),
    0xDB: ("\u2588", "\u2588"),
    0xDC: ("\u2584", "#"),
    0xDF: ("\u2580", "#"),
    0x01: ("\u263a", "o"),
}


def glyph(byte, utf8):
    """What the pane shows for a code page 437 byte, as read back by pane_cells."""
    if 0x20 <= byte < 0x7F:
        return chr(byte)
    return GLYPHS[byte][0 if utf8 else 1]


class Cell(NamedTuple):
    ch: str
    fg: int  # PC colour 0-15, -1 for the terminal's own
    bg: int
    blink: bool

    @property
    def attr(self):
        return (self.fg & 0x0F) | ((self.bg & 0x07) << 4) | (0x80 if self.blink else 0)


def _colour(params, i, ground):
    """The PC colour of the SGR colour parameter at params[i] and how many it used."""
    p = params[i]
    if p in ("38", "48"):
        if params[i + 1] == "5":
            n = int(params[i + 2])
            if n < 16:
                pc = PC_TO_ANSI.index(n & 7) + (8 if n >= 8 else 0)
            else:
                pc = PC_TO_256.index(n) if n in PC_TO_256 else 100 + n
            return pc, 3
        rgb = tuple(int(v) for v in params[i + 2:i + 5])
        return (VGA.index(rgb) if rgb in VGA else 1000), 5
    n = int(p)
    base = 30 if ground == "fg" else 40
    if base <= n <= base + 7:
        return PC_TO_ANSI.index(n - base), 1
    if base + 60 <= n <= base + 67:
        return PC_TO_ANSI.index(n - base - 60) + 8, 1
    return -1, 1


def parse_pane(text):
    """capture-pane -e output as rows of Cells.  Colours, attributes and the alternate
    character set carry on from one line to the next.  On an eight-colour terminal the
    bright foregrounds are the bold of the dark ones."""
    rows = []
    fg, bg, bold, blink, acs = -1, -1, False, False, False
    token_re = re.compile(r"\x1b\[[0-9;]*m|\x1b[()][0-9A-B]|\x1b.|[\x0e\x0f]|[^\x1b\x0e\x0f]")
    for line in text.split("\n"):
        cells = []
        for token in token_re.findall(line):
            if token.startswith("\x1b["):
                params = token[2:-1].split(";") if token != "\x1b[m" else ["0"]
                i = 0
                while i < len(params):
                    p = params[i] or "0"
                    used = 1
                    if p == "0":
                        fg, bg, bold, blink = -1, -1, False, False
                    elif p == "1":
                        bold = True
                    elif p == "22":
                        bold = False
                    elif p == "5":
                        blink = True
                    elif p == "25":
                        blink = False
                    elif p == "39":
                        fg = -1
                    elif p == "49":
                        bg = -1
                    elif p.startswith("3") or p.startswith("9") or p == "38":
                        fg, used = _colour(params, i, "fg")
                    elif p.startswith("4") or p.startswith("10") or p == "48":
                        bg, used = _colour(params, i, "bg")
                    i += used
            elif token in ("\x0e", "\x1b(0"):
                acs = True
            elif token in ("\x0f", "\x1b(B"):
                acs = False
            elif token.startswith("\x1b"):
                continue
            else:
                ch = ACS_GLYPHS.get(token, token) if acs else token
                shown_fg = fg + 8 if bold and 0 <= fg < 8 else fg
                cells.append(Cell(ch, shown_fg, bg, blink))
        rows.append(cells)
    return rows


def pane_cells(h, session, first_row=1, last_row=None):
    """Screen rows first_row to last_row (counted from 1) of a session as lists of Cells."""
    last_row = last_row or first_row + 99
    text = h.tmux("capture-pane", "-p", "-e", "-t", session,
                  "-S", str(first_row - 1), "-E", str(last_row - 1))
    rows = parse_pane(text.rstrip("\n"))
    return rows + [[] for _ in range(last_row - first_row + 1 - len(rows))]


class Harness:
    """One tmux server for a test script; every check that fails is remembered."""

    def __init__(self, name):
        self.socket = f"qcolor-{name}-{os.getpid()}"
        self.failures = []
        self.sessions = 0
        # The server stays up between runs: one that ends with its last session may still
        # be going away when the next run starts, and that run's new-session then fails.
        self.tmux("start-server", ";", "set-option", "-s", "exit-empty", "off")

    def check(self, condition, what):
        if not condition:
            self.failures.append(what)
            print(f"FAIL: {what}", flush=True)
        return condition

    def tmux(self, *args, check_rc=True):
        return subprocess.run(["tmux", "-L", self.socket, "-f", "/dev/null", *args],
                              capture_output=True, text=True, check=check_rc).stdout

    def command_cells(self, name, folder, command, env=(), columns=80, rows=25):
        """Runs the shell command in a pane of its own, `columns` by `rows`, in `folder`,
        under `env` (words for env(1): "-u NAME", "NAME=value"); once it has ended and
        printed "status N" with its exit status, the pane's rows as lists of Cells."""
        self.tmux("new-session", "-d", "-s", name, "-x", str(columns), "-y", str(rows), "-c",
                  folder, "env", *env, "sh", "-c",
                  f"{command}; echo \"status $?\"; exec sleep 600")
        # A line of its own, as the command's output may say "status" too (the internal
        # editor's sample shows "status info").
        ended = re.compile(r"^status \d+\s*$", re.MULTILINE)
        wait_for(lambda: ended.search(self.tmux("capture-pane", "-p", "-t", name)),
                 f"{name}: {command}")
        cells = pane_cells(self, name, 1, rows)
        self.tmux("kill-session", "-t", name)
        return cells

    def finish_and_report(self):
        self.tmux("kill-server", check_rc=False)
        socket = os.path.join(os.environ.get("TMUX_TMPDIR", "/tmp"), f"tmux-{os.getuid()}",
                              self.socket)
        if os.path.exists(socket):
            os.remove(socket)
        print("failures:" if self.failures else "all checks passed", *self.failures, sep="\n")
        return 1 if self.failures else 0


def scheme_variant(folder, name, offset, value):
    """Writes folder/name: the built-in scheme's colour file with the byte at `offset` set
    to `value`; its path."""
    fixtures = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures",
                            "colorfiles")
    with open(os.path.join(fixtures, "default.clr"), "rb") as f:
        data = bytearray(f.read())
    data[offset] = value
    path = os.path.join(folder, name)
    with open(path, "wb") as f:
        f.write(data)
    return path


def wait_for(predicate, what, patience=PATIENCE_S):
    deadline = time.monotonic() + patience
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise AssertionError(f"gave up waiting for {what}")
        time.sleep(0.05)


def installed_copy(qcolor):
    """The binary with its menu library beside it, as `cmake --install` lays them out, in
    a folder of its own (the editor finds the library by its own path)."""
    folder = tempfile.mkdtemp(prefix="qcolor-bin-")
    shutil.copy2(qcolor, os.path.join(folder, "qcolor"))
    shutil.copy2(os.path.splitext(qcolor)[0] + ".LIB", os.path.join(folder, "qcolor.LIB"))
    return folder


def outside_tmux():
    """The environment's changes that make a program in a tmux pane look like one in a
    terminal of its own: tmux tells its panes where they are by TMUX (and TMUX_PANE), and a
    program that sees it may trust tmux for what TERM does not say."""
    return ["-u", "TMUX", "-u", "TMUX_PANE"]


class Run:
    """qcolor started from a shell script in a tmux session of its own, in a scratch folder
    holding `files` (name: bytes).  The script notes the terminal's modes (stty -g) before
    and after, and the exit code.  The program sees the terminal as `term` and nothing
    else, as in a terminal of that type; `in_tmux` lets it know that it runs in tmux.
    `args` are its command-line arguments."""

    def __init__(self, harness, name, program, term="xterm-256color", lang="C.UTF-8", rows=25,
                 files=None, folder=None, job_control=False, in_tmux=False, args=()):
        self.h = harness
        self.name = f"{name}-{harness.sessions}"
        harness.sessions += 1
        self.utf8 = "utf" in lang.lower()
        self.rows = rows
        self.dir = folder or tempfile.mkdtemp(prefix="qcolor-tmux-")
        for file_name, data in (files or {}).items():
            with open(os.path.join(self.dir, file_name), "wb") as f:
                f.write(data)
        script = os.path.join(self.dir, "run.sh")
        sock = harness.socket
        # The program is exec'd by a shell that wrote its pid, or, with job control, run
        # as a foreground job in a process group of its own (so that it can be stopped).
        arguments = "".join(f" {shlex.quote(a)}" for a in args)
        launch = f"""sh -c 'echo $$ > qcolor.pid; exec "$0" "$@"' '{program}'{arguments}"""
        if job_control:
            launcher = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                    "foreground_job.py")
            launch = f"'{sys.executable}' '{launcher}' qcolor.pid '{program}'{arguments}"
        with open(script, "w") as f:
            f.write(f"""stty -g > stty.before
printf 'before qcolor\\n'
tmux -L {sock} wait-for go-{self.name}
{launch}
echo $? > rc
stty -g > stty.after
printf 'after qcolor\\n'
tmux -L {sock} wait-for -S done-{self.name}
exec sleep 600
""")
        env = ["env", "-u", "COLORTERM", *([] if in_tmux else outside_tmux()), f"TERM={term}",
               f"LANG={lang}", "LC_ALL=", "LC_CTYPE="]
        harness.tmux("new-session", "-d", "-s", self.name, "-x", "80", "-y", str(rows), "-c",
                     self.dir, *env, "sh", script)
        wait_for(lambda: "before qcolor" in self.text(), f"{self.name}: the shell script")
        self.modes_before = self.modes()
        harness.tmux("wait-for", "-S", f"go-{self.name}")
        self.pid = int(wait_for(lambda: self.file("qcolor.pid"), f"{self.name}: the pid"))

    # Reading the pane.
    def text(self):
        return self.h.tmux("capture-pane", "-p", "-t", self.name)

    def cells(self, first_row=1, last_row=None):
        return pane_cells(self.h, self.name, first_row, last_row)

    def cell(self, col, row):
        """The cell at a screen column and row, counted from 1."""
        line = self.cells(row, row)[0]
        return line[col - 1] if col <= len(line) else Cell(" ", -1, -1, False)

    def row_text(self, row, first=1, last=80):
        line = self.cells(row, row)[0]
        return "".join(c.ch for c in line[first - 1:last]).ljust(last - first + 1)

    def settle(self):
        """Waits until the pane stops changing: a frame is written in one go, but tmux may
        take it in several reads, and a capture can fall in between."""
        last = None
        def same():
            nonlocal last
            now = self.h.tmux("capture-pane", "-p", "-e", "-t", self.name)
            done, last = now == last, now
            if not done:
                time.sleep(0.02)
            return done
        wait_for(same, f"{self.name}: the screen to settle")

    def wait_text(self, row, text, first=1, last=80):
        """Waits until the text stands on the row (between the columns); returns its column."""
        def found():
            at = self.row_text(row, first, last).find(text)
            return at + first if at >= 0 else None
        return wait_for(found, f"{self.name}: {text!r} on row {row}")

    def wait_cell(self, col, row, predicate, what):
        return wait_for(lambda: (c := self.cell(col, row)) and predicate(c) and c,
                        f"{self.name}: {what} at column {col}, row {row}")

    def modes(self):
        """The terminal modes a program can leave behind, as tmux sees them."""
        return self.h.tmux("display-message", "-p", "-t", self.name,
                           "#{alternate_on} cursor=#{cursor_flag} insert=#{insert_flag} "
                           "keypad=#{keypad_flag},#{keypad_cursor_flag} wrap=#{wrap_flag} "
                           "mouse=#{mouse_any_flag},#{mouse_all_flag},#{mouse_sgr_flag},"
                           "#{mouse_standard_flag},#{mouse_button_flag}").strip()

    # Input.
    def keys(self, *keys):
        self.h.tmux("send-keys", "-t", self.name, *keys)

    def type(self, text):
        self.h.tmux("send-keys", "-t", self.name, "-l", text)

    def raw(self, data):
        """Bytes straight to the program, as the terminal would send them."""
        self.h.tmux("send-keys", "-t", self.name, "-H", *(f"{b:02x}" for b in data))

    def click(self, col, row, button=0, x10=False):
        """A press and release at a cell, as an SGR mouse report or, from a terminal that
        knows no other, as an X10 one."""
        if x10:
            self.raw(b"\x1b[M" + bytes([32 + button, 32 + col, 32 + row]))
            self.raw(b"\x1b[M" + bytes([32 + 3, 32 + col, 32 + row]))
        else:
            self.raw(f"\x1b[<{button};{col};{row}M".encode())
            self.raw(f"\x1b[<{button};{col};{row}m".encode())

    def move_pointer(self, col, row, x10=False):
        """The mouse moved with no button down, as a terminal reports all motion."""
        if x10:
            self.raw(b"\x1b[M" + bytes([32 + 35, 32 + col, 32 + row]))
        else:
            self.raw(f"\x1b[<35;{col};{row}M".encode())

    def resize(self, columns, rows):
        self.h.tmux("resize-window", "-t", self.name, "-x", str(columns), "-y", str(rows))

    def signal(self, sig):
        os.kill(self.pid, sig)

    # Files.
    def path(self, name):
        return os.path.join(self.dir, name)

    def file(self, name):
        path = self.path(name)
        return open(path).read().strip() if os.path.exists(path) else None

    def bytes_of(self, name):
        path = self.path(name)
        return open(path, "rb").read() if os.path.exists(path) else None

    def listing(self):
        return sorted(os.listdir(self.dir))

    def finish(self, keep_dir=False, alt_screen=True):
        """Waits for qcolor to end; checks that the terminal is as it was found and returns
        the exit code as the shell saw it.  A terminal without an alternate screen is
        left empty instead of showing what was there before."""
        subprocess.run(["tmux", "-L", self.h.socket, "wait-for", f"done-{self.name}"],
                       timeout=PATIENCE_S, check=True)
        self.h.check(self.file("stty.before") == self.file("stty.after"),
                     f"{self.name}: terminal modes (stty -g) restored")
        self.h.check(self.modes() == self.modes_before,
                     f"{self.name}: screen modes restored: {self.modes()} "
                     f"(were {self.modes_before})")
        text = self.text()
        self.h.check(("before qcolor" in text or not alt_screen) and "after qcolor" in text
                     and not any(g in text for g in "\u2591\u2592\u2593\u2502"),
                     f"{self.name}: the shell's screen is back:\n{text}")
        rc = self.file("rc")
        self.close(keep_dir)
        return rc

    def close(self, keep_dir=False):
        self.h.tmux("kill-session", "-t", self.name, check_rc=False)
        if not keep_dir:
            shutil.rmtree(self.dir, ignore_errors=True)


def run_tests(name, tests, qcolor, wanted=()):
    """Runs test functions (harness, program) on an installed copy of qcolor, each timed,
    only those named in `wanted` when it is not empty; the exit code of the script (77:
    tmux missing, skipped; failed in CI)."""
    if shutil.which("tmux") is None:
        return tmux_missing()
    h = Harness(name)
    bin_folder = installed_copy(os.path.abspath(qcolor))
    program = os.path.join(bin_folder, "qcolor")
    try:
        for test in (t for t in tests if not wanted or t.__name__ in wanted):
            began = time.monotonic()
            try:
                test(h, program)
            except Exception:  # noqa: BLE001 - the other tests still run
                h.check(False, f"{test.__name__}: {traceback.format_exc()}")
            print(f"{test.__name__}: {time.monotonic() - began:.1f} s", flush=True)
    finally:
        shutil.rmtree(bin_folder, ignore_errors=True)
    return h.finish_and_report()


def stopped(pid):
    """True when the process is stopped (by SIGTSTP or SIGSTOP)."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().rsplit(")", 1)[1].split()[0] == "T"
    except OSError:
        return False


def alive(pid):
    try:
        os.kill(pid, 0)
        return True
    except OSError:
        return False


def tmux_missing():
    """The exit code of a test script on a machine without tmux: skipped (77), but failed
    in CI (CI set), where every test must run."""
    if os.environ.get("CI", "") not in ("", "0", "false"):
        print("tmux is not installed: failed (CI must run every test)")
        return 1
    print("tmux is not installed: skipped")
    return 77


__all__ = ["PATIENCE_S", "Cell", "Harness", "Run", "glyph", "installed_copy", "outside_tmux",
           "pane_cells", "parse_pane", "run_tests", "tmux_missing", "wait_for", "stopped",
           "alive"]
