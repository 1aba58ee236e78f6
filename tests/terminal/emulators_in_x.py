#!/usr/bin/env python3
"""The editor in the terminal emulators people run, each in a window on a virtual X display
(Xvfb), driven as a user drives it: keys and mouse moves through xdotool, pastes through
the X selection (xclip).  What the editor did is read from the colour files it saves and
from the window's pixels at known cells.

The emulators: xterm, rxvt-unicode, st, mlterm and lxterminal (VTE), each with the TERM it
sets itself.  The cases, one table over the emulators:
  paste       a paste in the menu commands nothing; pastes type into the save dialog's
              fields, a line break as a blank
  keypad      Delete, Insert and Ctrl-End edit a field
  pointer     the pointer follows the mouse before any button was pressed
  ctrl_enter  Ctrl-Enter saves where the terminal tells it from Enter, and is Enter where
              it cannot
  f10         F10 saves (lxterminal told to leave F10 to programs, as the README says)
  cursor      the cursor shows overwrite (underline) and insert (bar)

Usage: emulators_in_x.py path/to/qcolor [emulator ...]
(exit code 77: a program missing, skipped; failed in CI)
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import traceback

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_harness import PATIENCE_S, installed_copy, wait_for  # noqa: E402

FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures",
                        "colorfiles")
TOOLS = ["Xvfb", "xdotool", "xclip", "import"]


def scheme():
    """The built-in colours made easy to tell apart on any terminal's palette: the title and
    status lines red, the desktop solid blue (a full block in blue on blue), dialog boxes
    green with grey fields, message boxes magenta, everything else grey; no shadows.  The
    mouse pointer over the desktop is then the only brown on the screen."""
    data = bytearray(open(os.path.join(FIXTURES, "default.clr"), "rb").read())
    for offset in range(59, 152):
        if offset not in (61, 62, 63, 125, 126, 140, 141) and offset < 148:
            data[offset] = 0x70
    data[99:108] = bytes([0x2F, 0x70, 0x70, 0x2F, 0x2F, 0x2F, 0x70, 0x2F, 0x2F])
    data[135:138] = bytes([0x5F, 0x5F, 0x5F])
    data[138] = 0x4F
    data[139] = 0x11
    data[141] = 0xDB
    data[152] = 0
    return bytes(data)


# The save dialog's fields (column of the first position, row) and two cells of the
# desktop below the sample area.
DESCRIPTION_FIELD = (32, 14)
DESKTOP_CELLS = [(60, 23), (70, 23)]


def hue(r, g, b):
    """The colour of a pixel in words that hold on any terminal's palette."""
    top = max(r, g, b)
    if top < 60:
        return "black"
    high = tuple(c >= top * 0.45 for c in (r, g, b))
    return {(True, False, False): "red", (False, True, False): "green",
            (False, False, True): "blue", (True, False, True): "magenta",
            (False, True, True): "cyan", (True, True, False): "brown"}.get(high, "grey")


class Emulator:
    def __init__(self, name, command, term, ctrl_enter_saves, config=None,
                 confirms_lines=False):
        self.name = name
        self.command = command        # the emulator's command line, before the program
        self.term = term              # the TERM it sets
        self.ctrl_enter_saves = ctrl_enter_saves
        self.config = config          # (path under HOME, text) of a configuration file
        self.confirms_lines = confirms_lines  # asks before it pastes a line break


EMULATORS = [
    Emulator("xterm", ["xterm", "-fa", "DejaVu Sans Mono", "-fs", "11", "-geometry", "80x25",
                       "-T", "{title}", "-e"], "xterm", True),
    Emulator("rxvt-unicode", ["urxvt", "-fn", "xft:DejaVu Sans Mono:size=11", "-geometry",
                              "80x25", "-title", "{title}", "-e"], "rxvt-unicode-256color", False,
             confirms_lines=True),
    Emulator("st", ["st", "-f", "DejaVu Sans Mono:size=11", "-g", "80x25", "-t", "{title}", "-e"],
             "st-256color", False),
    Emulator("mlterm", ["mlterm", "--geometry", "80x25", "--title", "{title}", "-e"], "mlterm",
             True),
    # lxterminal takes its command as one string; F10 is left to programs by its setting.
    Emulator("lxterminal", ["lxterminal", "--no-remote", "--geometry=80x25", "--title={title}",
                            "-e"], "xterm-256color", False,
             config=(".config/lxterminal/lxterminal.conf", "[general]\ndisablef10=true\n")),
]


class Display:
    """A virtual X display of its own for the whole check."""

    def __init__(self):
        read, write = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nocursor", "-nolisten",
             "tcp"], pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        number = b""
        with os.fdopen(read, "rb") as f:
            while not number.endswith(b"\n"):
                byte = f.read(1)
                if not byte:
                    raise RuntimeError("Xvfb did not start")
                number += byte
        self.name = f":{number.decode().strip()}"

    def close(self):
        self.server.terminate()
        self.server.wait(timeout=10)


class Window:
    """The editor in one emulator's window, in a scratch folder of its own."""

    def __init__(self, display, emulator, program, files):
        self.em = emulator
        self.dir = tempfile.mkdtemp(prefix="qcolor-x-")
        for name, data in files.items():
            with open(os.path.join(self.dir, name), "wb") as f:
                f.write(data)
        self.env = dict(os.environ, DISPLAY=display.name, HOME=self.dir, LANG="C.UTF-8",
                        LC_ALL="", NO_AT_BRIDGE="1", XDG_CONFIG_HOME=os.path.join(self.dir,
                                                                                  ".config"))
        for var in ("TERM", "COLORTERM", "TMUX", "TMUX_PANE", "VTE_VERSION"):
            self.env.pop(var, None)
        if emulator.config:
            path = os.path.join(self.dir, emulator.config[0])
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(emulator.config[1])
        script = os.path.join(self.dir, "run.sh")
        with open(script, "w") as f:
            f.write(f"cd '{self.dir}'\necho \"$TERM\" > term\n'{program}'\necho $? > rc\n")
        title = f"qcolor-{emulator.name}-{os.getpid()}-{time.monotonic_ns()}"
        command = [part.replace("{title}", title) for part in emulator.command]
        command += [f"sh {script}"] if emulator.name == "lxterminal" else ["sh", script]
        self.process = subprocess.Popen(command, env=self.env, cwd=self.dir,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                        start_new_session=True)
        self.selection = []
        # The first start of an emulator may build its font caches, and a machine busy
        # building beside the tests (the sanitizer build) slows it further: a minute was
        # once not enough for mlterm.
        self.id = wait_for(lambda: self.xdo("search", "--name", title).split()[:1],
                           f"{emulator.name}: its window", patience=9 * PATIENCE_S)[0]
        self.xdo("windowfocus", "--sync", self.id)
        self.grid = None
        self.grid = wait_for(self.calibrate, f"{emulator.name}: the editor's screen")

    # Input.
    def xdo(self, *args):
        return subprocess.run(["xdotool", *args], env=self.env, capture_output=True,
                              text=True).stdout.strip()

    def keys(self, *keys):
        self.xdo("windowfocus", "--sync", self.id)
        self.xdo("key", "--delay", "30", *keys)

    def type(self, text):
        self.xdo("windowfocus", "--sync", self.id)
        self.xdo("type", "--delay", "30", text)

    def paste(self, text):
        """Puts `text` in the X selection, as selecting it elsewhere would, and pastes it
        with Shift+Insert."""
        for old in self.selection:
            old.kill()
        self.selection = []
        for selection in ("primary", "clipboard"):
            owner = subprocess.Popen(["xclip", "-quiet", "-selection", selection],
                                     env=self.env, stdin=subprocess.PIPE,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            owner.stdin.write(text.encode())
            owner.stdin.close()
            self.selection.append(owner)
        wait_for(lambda: subprocess.run(["xclip", "-o", "-selection", "primary"], env=self.env,
                                        capture_output=True).stdout == text.encode(),
                 "the selection")
        self.keys("shift+Insert")
        if "\n" in text and self.em.confirms_lines:
            self.keys("y")  # as the user answers its question

    def move_to(self, col, row):
        x, y = self.cell_centre(col, row)
        self.xdo("mousemove", "--window", self.id, str(x), str(y))

    # The window's pixels.
    def capture(self):
        geometry = self.xdo("getwindowgeometry", "--shell", self.id)
        size = dict(line.split("=") for line in geometry.splitlines())
        width, height = int(size["WIDTH"]), int(size["HEIGHT"])
        rgb = subprocess.run(["import", "-silent", "-window", self.id, "-depth", "8", "rgb:-"],
                             env=self.env, capture_output=True).stdout
        if len(rgb) != width * height * 3:
            return None
        return width, height, rgb

    @staticmethod
    def pixel(image, x, y):
        width, _, rgb = image
        at = (y * width + x) * 3
        return rgb[at], rgb[at + 1], rgb[at + 2]

    def calibrate(self):
        """Where the 80 x 25 cells lie: the title and status lines are the only red."""
        image = self.capture()
        if image is None:
            return None
        width, height, _ = image
        xs, ys = [], []
        for y in range(0, height, 2):
            for x in range(0, width, 2):
                if hue(*self.pixel(image, x, y)) == "red":
                    xs.append(x)
                    ys.append(y)
        if not xs:
            return None
        left, right, top, bottom = min(xs), max(xs), min(ys), max(ys)

        def red(x, y):
            return 0 <= x < width and 0 <= y < height and hue(*self.pixel(image, x, y)) == "red"

        # The edges to the pixel: the search above looked at every other one.
        middle_x, status_y = (left + right) // 2, bottom - 1
        while red(left - 1, status_y):
            left -= 1
        while red(right + 1, status_y):
            right += 1
        while red(middle_x, top - 1):
            top -= 1
        while red(middle_x, bottom + 1):
            bottom += 1
        right, bottom = right + 1, bottom + 1
        cell_w, cell_h = (right - left) / 80, (bottom - top) / 25
        if cell_w < 4 or cell_h < 8:
            return None
        # The editor is up once its desktop is drawn too.
        grid = (left, top, cell_w, cell_h)
        self.grid = grid
        return grid if self.cell_hue(image, 40, 23) == "blue" else None

    def cell_centre(self, col, row):
        left, top, cell_w, cell_h = self.grid
        return int(left + (col - 0.5) * cell_w), int(top + (row - 0.5) * cell_h)

    def cell_hue(self, image, col, row):
        return hue(*self.pixel(image, *self.cell_centre(col, row)))

    def cell_hues(self, image, col, row):
        """The colours of the pixels of a cell, less a pixel at each edge."""
        left, top, cell_w, cell_h = self.grid
        x0, y0 = int(left + (col - 1) * cell_w), int(top + (row - 1) * cell_h)
        return {hue(*self.pixel(image, x, y)) for y in range(y0 + 1, y0 + int(cell_h) - 1)
                for x in range(x0 + 1, x0 + int(cell_w) - 1)}

    def hues(self):
        """How many cells show each colour, by the pixel at their centres."""
        image = wait_for(self.capture, f"{self.em.name}: a picture of the window")
        counts = {}
        for row in range(1, 26):
            for col in range(1, 81):
                h = self.cell_hue(image, col, row)
                counts[h] = counts.get(h, 0) + 1
        return counts

    def wait_showing(self, colour, what, shown=True):
        wait_for(lambda: (self.hues().get(colour, 0) >= 10) == shown,
                 f"{self.em.name}: {what}")

    def cursor_shape(self):
        """The shape of the text cursor on the description field, told from the blank field
        cell beside it: underline, bar or block.  A blinking cursor is caught when shown."""
        col, row = DESCRIPTION_FIELD
        left, top, cell_w, cell_h = self.grid

        def shape():
            image = self.capture()
            if image is None:
                return None
            x0, y0 = int(left + (col - 1) * cell_w), int(top + (row - 1) * cell_h)
            w, h = int(cell_w), int(cell_h)
            step = int(left + col * cell_w) - x0
            # A row beyond the cell above and below too: some terminals draw the underline
            # on the cell's last row, which rounding may put just outside it.
            def differ(a, b):
                return [(dx, dy) for dy in range(-1, h + 1) for dx in range(0, w)
                        if self.pixel(image, x0 + dx + a, y0 + dy) !=
                        self.pixel(image, x0 + dx + b, y0 + dy)]

            # The two cells after the cursor must be alike (the field cleared), or what
            # differs may be text.
            if differ(step, 2 * step):
                return None
            changed = differ(0, step)
            if len(changed) < 3:
                return None
            wide = (max(dx for dx, _ in changed) - min(dx for dx, _ in changed) + 1) / w
            tall = (max(dy for _, dy in changed) - min(dy for _, dy in changed) + 1) / h
            if wide > 0.6 and tall < 0.4:
                return "underline"
            if wide < 0.45 and tall > 0.6:
                return "bar"
            return "block" if wide > 0.6 and tall > 0.6 else None

        return wait_for(shape, f"{self.em.name}: the cursor on the field")

    # Files.
    def saved(self, name):
        path = os.path.join(self.dir, name)
        return wait_for(lambda: os.path.exists(path) and os.path.getsize(path) == 154 and
                        open(path, "rb").read(), f"{self.em.name}: {name} saved")

    def close(self):
        for owner in self.selection:
            owner.kill()
        if self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGKILL)
        self.process.wait(timeout=10)
        shutil.rmtree(self.dir, ignore_errors=True)


def description(data):
    return data[9:59].rstrip(b"\0").decode("latin-1")


def save_dialog(w, name=None):
    """Opens the save dialog and types the file name (none: the name field is left empty,
    for a paste); the cursor is left on the name."""
    w.type("s")
    w.wait_showing("green", "the save dialog")
    w.keys("ctrl+y")
    if name:
        w.type(name)


def saved_and_reported(w, name):
    data = w.saved(name)
    w.wait_showing("magenta", "the message that it was saved")
    w.keys("Escape")
    w.wait_showing("magenta", "the message to close", shown=False)
    return data


def case_paste(w, check):
    w.paste("rQ")  # in the menu: R and Q would open the Message reader and Quoted text
    save_dialog(w)
    w.paste("pasted")
    w.keys("Tab", "ctrl+y")
    w.paste("first line\nsecond")
    w.keys("ctrl+k", "ctrl+d")
    data = saved_and_reported(w, "PASTED.CLR")
    check(description(data) == "first line second", f"the description {description(data)!r}")
    check(data[59:154] == scheme()[59:154], "no colour changed by the paste in the menu")


def case_keypad(w, check):
    save_dialog(w, "KEYPAD")
    w.keys("Tab", "ctrl+y")
    w.type("abcdef")
    w.keys("Home", "Delete", "Insert")
    w.type("XY")
    w.keys("ctrl+End", "Insert", "ctrl+k", "ctrl+d")
    data = saved_and_reported(w, "KEYPAD.CLR")
    check(description(data) == "XY", f"the description {description(data)!r}, not 'XY'")


def case_pointer(w, check):
    """The pointer, a diamond, is the only cell of the desktop that is not all blue."""
    for col, row in DESKTOP_CELLS:
        w.move_to(col, row)
        wait_for(lambda c=col, r=row: w.cell_hues(w.capture(), c, r) != {"blue"},
                 f"{w.em.name}: the pointer at column {col}, row {row}")
    check(w.cell_hues(w.capture(), *DESKTOP_CELLS[0]) == {"blue"}, "the pointer left its cell")


def case_ctrl_enter(w, check):
    save_dialog(w, "CTRLENT")
    w.keys("Tab", "ctrl+y")
    w.type("typed")
    w.keys("shift+Tab", "ctrl+Return")
    if not w.em.ctrl_enter_saves:
        # Ctrl-Enter is Enter here: on to the description, which is typed, then saved.
        w.keys("ctrl+y")
        w.type("moved on")
        w.keys("ctrl+k", "ctrl+d")
    data = saved_and_reported(w, "CTRLENT.CLR")
    expected = "typed" if w.em.ctrl_enter_saves else "moved on"
    check(description(data) == expected, f"the description {description(data)!r}")


def case_f10(w, check):
    save_dialog(w, "F10KEY")
    w.keys("F10")
    saved_and_reported(w, "F10KEY.CLR")
    check(True, "")


def case_cursor(w, check):
    """Insert toggles between the overwrite cursor (an underline) and the insert cursor (a
    bar), whichever the editor is in."""
    save_dialog(w, "CURSOR")
    w.keys("Tab", "ctrl+y")
    w.move_to(*DESKTOP_CELLS[1])
    first = w.cursor_shape()
    check(first in ("underline", "bar"), f"the cursor is a {first}")
    w.keys("Insert")
    second = "bar" if first == "underline" else "underline"
    wait_for(lambda: w.cursor_shape() == second, f"{w.em.name}: the cursor as a {second}")
    w.keys("Escape")
    w.wait_showing("green", "the save dialog to close", shown=False)


CASES = [case_paste, case_keypad, case_pointer, case_ctrl_enter, case_f10, case_cursor]


def run_emulator(display, em, program, failures):
    window = None
    for case in CASES:
        label = f"{em.name}: {case.__name__[5:]}"
        began = time.monotonic()
        try:
            if window is None:
                window = Window(display, em, program, {"KELDOR.CLR": scheme()})
                if open(os.path.join(window.dir, "term")).read().strip() != em.term:
                    failures.append(f"{em.name}: TERM is not {em.term}")
            problems = []
            case(window, lambda ok, what: ok or problems.append(what))
            if problems:
                raise AssertionError("; ".join(problems))
            print(f"{label}: passed, {time.monotonic() - began:.1f} s", flush=True)
        except Exception:  # noqa: BLE001 - the other cases still run, in a fresh window
            failures.append(f"{label}: {traceback.format_exc()}")
            if window is not None:
                # What the window showed, for whoever looks into the failure.
                shot = os.path.join(tempfile.gettempdir(), f"qcolor-x-{em.name}-{case.__name__}.png")
                subprocess.run(["import", "-silent", "-window", window.id, shot], env=window.env)
                failures[-1] += f"the window: {shot}\n"
                window.close()
            print(f"FAIL: {failures[-1]}", flush=True)
            window = None
    if window is not None:
        window.type("q")
        rc = os.path.join(window.dir, "rc")
        try:
            wait_for(lambda: window.process.poll() is not None and os.path.exists(rc),
                     f"{em.name}: the editor and its window to end")
            if open(rc).read().strip() != "0":
                failures.append(f"{em.name}: exit code {open(rc).read().strip()}")
        except AssertionError as e:
            failures.append(str(e))
        window.close()


def missing_programs():
    return [p for p in TOOLS + [em.command[0] for em in EMULATORS] if shutil.which(p) is None]


def main():
    missing = missing_programs()
    if missing:
        in_ci = os.environ.get("CI", "") not in ("", "0", "false")
        print(f"not installed: {' '.join(missing)}: " + ("failed (CI must run every test)"
                                                        if in_ci else "skipped"))
        return 1 if in_ci else 77
    wanted = [em for em in EMULATORS if not sys.argv[2:] or em.name in sys.argv[2:]]
    bin_folder = installed_copy(os.path.abspath(sys.argv[1]))
    program = os.path.join(bin_folder, "qcolor")
    failures = []

    # Two displays, each with its emulators in turn: a display has one keyboard focus.
    def run_on_a_display(emulators):
        display = Display()
        try:
            for em in emulators:
                began = time.monotonic()
                run_emulator(display, em, program, failures)
                print(f"{em.name}: {time.monotonic() - began:.1f} s", flush=True)
        finally:
            display.close()

    try:
        halves = [wanted[0::2], wanted[1::2]]
        threads = [threading.Thread(target=run_on_a_display, args=(half,)) for half in halves]
        for t in threads:
            t.start()
        for t in threads:
            t.join()
    finally:
        shutil.rmtree(bin_folder, ignore_errors=True)
    print("failures:" if failures else "all checks passed", *failures, sep="\n")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
