#!/usr/bin/env python3
"""A user's whole session with the installed editor in a real terminal (tmux), read back
glyph by glyph and colour by colour, in several kinds of terminal: start with or without
KELDOR.CLR, browse the sample of every group, pick another colour file by type-ahead, edit
a colour of every kind with keys and one with the mouse, switch shadow and chisel, save
under a new name and quit.  The saved file must hold exactly the colours edited.

Usage: journeys_in_tmux.py path/to/qcolor [PART/PARTS]   (exit code 77: tmux missing, skipped)
"""
import os
import shutil
import sys
import time
import traceback

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_harness import (Cell, Harness, Run, glyph, installed_copy, tmux_missing,  # noqa: E402
                          wait_for)

FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures",
                        "colorfiles")
DEFAULT = open(os.path.join(FIXTURES, "default.clr"), "rb").read()

# Offsets of the colour file that the journey looks at.
MSGLIST_TITLE, READER_AUTHOR = 65, 80
MENU_FRAME, MENU_SHADOW = 108, 115
PICK_NORMAL, PICK_TITLE, PICK_SELECTED = 116, 118, 119
HELP_FRAME = 127
STATUS, DESKTOP, DESKTOP_CHAR = 138, 139, 141
SHADOW_FLAG, CHISEL_FLAG = 152, 153


def colour_file(description, changes):
    """The default colour file with a description and some bytes changed (offset: value)."""
    data = bytearray(DEFAULT)
    data[9:59] = description.encode().ljust(50, b"\0")
    for offset, value in changes.items():
        data[offset] = value
    return bytes(data)


KELDOR = colour_file("Keldor in the evening", {STATUS: 0x4E, DESKTOP: 0x20, DESKTOP_CHAR: 0xB0})
SUNSET = colour_file("Sunset over the hills", {DESKTOP: 0x50, DESKTOP_CHAR: 0xB2, SHADOW_FLAG: 0})
# In the folder as well: a file named like a colour file that is none, and the hidden
# temporary an interrupted save can leave behind.  Neither may be offered.
BYSTANDERS = {"JUNK.CLR": b"not a colour file\n" * 10, ".KELDOR.CLR.tmpA1b2C3": DEFAULT}

# The groups of the main box, top to bottom: the row of the item, the text its sample shows
# at a row of the sample area, and the slot that colours that text.
GROUPS = [
    (9, 5, "[ PICK LIST TITLE ]", PICK_TITLE),
    (10, 5, "[ SAMPLE MESSAGE PICKLIST ]", MSGLIST_TITLE),
    (11, 5, "FROM", 79),
    (12, 5, "[ SAMPLE DIALOG BOX ]", 104),
    (13, 5, "[ SAMPLE INTERNAL EDITOR ]", 94),
    (14, 5, "[ SAMPLE MESSAGE BOX ]", 137),
    (15, 5, "[ SAMPLE HELP WINDOW ]", 129),
    (16, 5, "VIEWER HEADER LINE", 143),
    (17, 6, "NEW FILES LISTING", 146),
    (18, 6, "NEW BULLETINS", 147),
]

# The boxes the journey opens by the hot letters of their items in the main box: the row
# of each box's title and the title.
BOXES = {"t": (6, " Title screen "), "m": (7, " Menus "), "p": (8, " Pick lists "),
         "l": (6, " Message list "), "r": (5, " Message reader "), "h": (13, " Help window ")}

# The terminals: (TERM, LANG, rows, start with KELDOR.CLR).  xterm and linux have eight
# colours (bright ones are bold), the others 256; LANG=C draws lines and shades from the
# terminal's alternate character set.  The mouse reports in SGR form, but in the old X10
# form under linux.
CASES = [
    ("xterm-256color", "C.UTF-8", 25, True),
    ("xterm-256color", "C.UTF-8", 50, False),
    ("xterm", "C.UTF-8", 25, False),
    ("screen-256color", "C.UTF-8", 50, True),
    ("linux", "C.UTF-8", 25, True),
    ("xterm-256color", "C", 25, False),
    ("screen-256color", "C", 50, True),
    ("linux", "C", 25, False),
]


class Journey:
    def __init__(self, h, program, term, lang, rows, with_keldor):
        self.h = h
        files = dict(BYSTANDERS, **{"SUNSET.CLR": SUNSET})
        if with_keldor:
            files["KELDOR.CLR"] = KELDOR
        self.files_before = sorted(files)
        self.scheme = bytearray(KELDOR if with_keldor else DEFAULT)
        self.with_keldor = with_keldor
        self.term = term
        self.label = f"{term}/{lang}/{rows}{'/keldor' if with_keldor else ''}"
        self.r = Run(h, "journey", program, term=term, lang=lang, rows=rows, files=files)
        self.rows = rows

    def check(self, condition, what):
        return self.h.check(condition, f"{self.label}: {what}")

    def g(self, byte):
        return glyph(byte, self.r.utf8)

    def wait_attr(self, col, row, attr, what):
        return self.r.wait_cell(col, row, lambda c: c.attr == attr,
                                f"{what} in {attr:#04x}")

    def desktop_cell(self):
        return Cell(self.g(self.scheme[DESKTOP_CHAR]), self.scheme[DESKTOP] & 0x0F,
                    (self.scheme[DESKTOP] >> 4) & 0x07, self.scheme[DESKTOP] >= 0x80)

    def desktop_is(self, col, row):
        return self.r.cell(col, row) == self.desktop_cell()

    def help_line(self, text):
        """The menu's help line stands just above the status line, whatever the height."""
        self.r.wait_text(self.rows - 1, text)

    def key_and_wait(self, key, row, text):
        self.r.keys(key)
        self.r.wait_text(row, text)

    def open_box(self, hot_key):
        self.key_and_wait(hot_key, *BOXES[hot_key])

    def close_box(self, hot_key):
        """Esc alone (a quick second key would make it an Alt key), and the box gone."""
        row, title = BOXES[hot_key]
        self.r.keys("Escape")
        wait_for(lambda: title not in self.r.row_text(row), f"{title!r} to close")

    def chooser(self):
        self.r.wait_text(13, "[ Select Color ]")

    def chooser_name(self, name):
        self.r.wait_text(23, name, 5, 30)

    def chooser_closed(self):
        wait_for(lambda: "Select Color" not in self.r.row_text(13), "the chooser to close")

    # The steps of the journey.
    def started(self):
        r = self.r
        r.wait_text(4, "Open color file...")
        self.check(r.modes().startswith("1 ") or not self.alt_screen_expected(),
                   f"alternate screen while running: {r.modes()}")
        self.check(r.modes().split("mouse=")[1].split(",")[2] == "1",
                   f"SGR mouse reports on: {r.modes()}")
        desktop_glyph = self.g(self.scheme[DESKTOP_CHAR])
        self.r.wait_cell(61, 2, lambda c: c.ch == desktop_glyph and
                         c.attr == self.scheme[DESKTOP], "the desktop")
        r.settle()
        status = self.scheme[STATUS]
        self.check(r.cell(40, 1).attr == status, f"title line in {status:#04x}")
        self.check(r.cell(40, self.rows).attr == status, f"status line in {status:#04x}")
        name = "KELDOR.CLR   " if self.with_keldor else " " * 13
        self.check(r.row_text(self.rows, 10, 22) == name and r.cell(10, self.rows).attr == status,
                   f"file-name field {r.row_text(self.rows, 10, 22)!r}")
        lines = r.cells(2, self.rows - 1)
        self.check(all(line[79] == self.desktop_cell() for line in lines[:-1]),
                   "the desktop fills rows 2 to the help line")
        # The main box's frame: lines drawn as lines, in UTF-8 or the alternate characters.
        frame = {(2, 3): 0xDA, (16, 3): 0xC4, (31, 3): 0xBF, (2, 12): 0xB3, (31, 12): 0xB3,
                 (2, 22): 0xC0, (16, 22): 0xC4, (31, 22): 0xD9}
        shown = {at: r.cell(*at).ch for at in frame}
        self.check(shown == {at: self.g(byte) for at, byte in frame.items()},
                   f"the main box's frame: {shown}")

    def browse_samples(self):
        r = self.r
        r.keys("End")
        self.help_line("Leave the editor")
        r.keys("Home")
        self.help_line("Load another color file")
        r.keys("Down", "Down")  # the separator line is passed over
        self.help_line("Title line, status line")
        r.keys("Down")
        self.help_line("The reader's pull-down menus")
        for item_row, row, text, slot in GROUPS:
            r.keys("Down")
            r.wait_cell(3, item_row, lambda c: c.attr == self.scheme[MENU_FRAME + 3],
                        "the highlight")
            col = r.wait_text(row, text, 42, 80)
            r.settle()
            self.check(r.cell(col, row).attr == self.scheme[slot],
                       f"sample {text!r} in {self.scheme[slot]:#04x}")
            if item_row == 14:  # the message box sample covers rows 5 to 7 only
                self.check(self.desktop_is(60, 12), "message box sample: the area below it")
        self.check("NEW FILES" not in r.text(), "only the last flag sample is shown")
        self.check(r.cells(6)[0][68:80] == [self.desktop_cell()] * 12, "beside the flag sample")
        r.keys("Down")  # Window Shadow: the sample stays
        self.help_line("Windows and menus with or without a shadow")
        self.check("NEW BULLETINS" in r.row_text(6), "the sample stays on the shadow item")
        r.keys("Down", "Down")  # Quit: the area is restored
        self.help_line("Leave the editor")
        wait_for(lambda: all(line[41:80] == [self.desktop_cell()] * 39
                             for line in r.cells(4, 21)),
                 f"{self.label}: the sample area (columns 42-80, rows 4-21) restored")

    def pick_sunset(self):
        r = self.r
        self.key_and_wait("o", 10, "[ PICK A COLOR FILE ]")
        r.settle()
        listed = [r.row_text(row, 11, 60).split("\u2502")[0].strip() for row in range(11, 13)]
        names = sorted(line.split()[0] for line in listed if line)
        expected = ["KELDOR.CLR", "SUNSET.CLR"] if self.with_keldor else ["SUNSET.CLR"]
        self.check(names == expected, f"colour files listed: {listed}")
        r.keys("End")
        r.type("SU")  # type-ahead: the typed text shows on the bottom line of the list
        r.wait_text(13, " SU ", 10, 60)
        sunset_row = 11 + [line.startswith("SUNSET") for line in listed].index(True)
        self.wait_attr(11, sunset_row, self.scheme[PICK_SELECTED], "SUNSET.CLR highlighted")
        r.keys("Enter")
        r.wait_text(self.rows, "SUNSET.CLR", 10, 22)
        self.scheme = bytearray(SUNSET)
        r.wait_text(1, "Quenrath Off-line Mail Reader")
        r.wait_cell(61, 2, lambda c: c.ch == self.g(0xB2) and c.attr == 0x50,
                    "the desktop of SUNSET.CLR")
        r.settle()
        self.check("Window Shadow          NO " in r.row_text(19), "SUNSET.CLR has no shadows")

    def edit_with_chooser(self, box_key, item_key, start_name, moves, name, offset, value,
                          sample=None):
        """Opens a group's box and an item's chooser by their hot letters, moves the cursor,
        sees the sample take the colour at once, and keeps it with Enter."""
        r = self.r
        self.open_box(box_key)
        r.keys(item_key)
        self.chooser()
        self.chooser_name(start_name)
        r.keys(*moves)
        self.chooser_name(name)
        if sample:
            col, row = sample
            self.wait_attr(col, row, value, "the sample, live")
        r.keys("Enter")
        self.chooser_closed()
        self.scheme[offset] = value
        if sample:
            self.wait_attr(*sample, value, "the sample, kept")
        self.close_box(box_key)

    def edit_colours_with_keys(self):
        r = self.r
        # A byte of the record: the message list's title.
        self.edit_with_chooser("l", "t", "WHITE on CYAN", ["Right", "Down"],
                               "BLACK on RED", MSGLIST_TITLE, 0x40, sample=(47, 5))
        # A pick-list colour: normal text.
        self.edit_with_chooser("p", "n", "BLUE on CYAN", ["Right"],
                               "GREEN on CYAN", PICK_NORMAL, 0x32, sample=(44, 7))
        # A help-window colour: the frame (Up from the top row wraps to the bottom).
        self.edit_with_chooser("h", "f", "LIGHTCYAN on BLACK", ["Up"],
                               "LIGHTCYAN on LIGHTGRAY", HELP_FRAME, 0x7B, sample=(43, 5))
        # A menu colour: the frames of the menu boxes change once the colour is kept.
        self.edit_with_chooser("m", "f", "CYAN on BLACK", ["Right"],
                               "RED on BLACK", MENU_FRAME, 0x04)
        self.wait_attr(2, 3, 0x04, "the main box's frame")
        r.settle()
        self.check(r.cell(2, 10).attr == 0x04, "the main box's side")

    def edit_title_screen(self):
        r = self.r
        self.open_box("t")
        for item_key, moves, name, offset, value in [
                ("s", ["Down"], "WHITE on GREEN", STATUS, 0x2F),
                ("d", ["Up"], "BLACK on RED", DESKTOP, 0x40)]:
            r.keys(item_key)
            self.chooser()
            r.keys(*moves)
            self.chooser_name(name)
            r.keys("Enter")
            self.chooser_closed()
            self.scheme[offset] = value
        self.wait_attr(40, 1, 0x2F, "the title line")
        self.wait_attr(40, self.rows, 0x2F, "the status line")
        self.check(r.cell(10, self.rows).attr == 0x2F, "the file-name field")
        self.wait_attr(61, 2, 0x40, "the desktop")
        # The desktop character: one row down from 0xB2 is 0xD2.
        r.keys("c")
        r.wait_text(8, "[ Pick DeskTop Character ]")
        r.keys("Down")
        r.wait_cell(16, 19, lambda c: c.ch == self.g(0xD2) and c.attr == 0x40,
                    "the picker's sample line")
        r.keys("Enter")
        self.scheme[DESKTOP_CHAR] = 0xD2
        r.wait_cell(61, 2, lambda c: c.ch == self.g(0xD2) and c.attr == 0x40,
                    "the new desktop character")
        self.close_box("t")

    def edit_with_mouse(self):
        """A click on a grid cell moves the chooser there (and the sample shows it); a
        second click on it keeps it."""
        r = self.r
        self.open_box("r")
        r.keys("a")
        self.chooser()
        self.chooser_name("YELLOW on BLACK")
        author = r.wait_text(5, "author", 42, 80)
        x10 = self.term == "linux"  # the report of terminals without SGR reports
        # While a key is awaited the pointer, a diamond in white on blue, follows the mouse.
        r.move_pointer(60, 12, x10=x10)
        r.wait_cell(60, 12, lambda c: c.ch == self.g(0x04) and c.attr == 0x1F, "the pointer")
        r.click(10 + 12, 14 + 1, x10=x10)  # LIGHTRED on BLUE
        self.chooser_name("LIGHTRED on BLUE")
        self.wait_attr(author, 5, 0x1C, "the author's name, live")
        r.click(10 + 12, 14 + 1, x10=x10)
        self.chooser_closed()
        self.scheme[READER_AUTHOR] = 0x1C
        self.check(r.cell(author, 5).attr == 0x1C, "the author's name, kept")
        self.close_box("r")

    def toggles(self):
        r = self.r
        # The menu box's shadow falls on the desktop right of it.
        r.settle()
        self.check(self.desktop_is(32, 10), "no shadow while shadows are off")
        self.key_and_wait("w", 19, "Window Shadow          YES")
        shadow = self.scheme[MENU_SHADOW]
        r.wait_cell(32, 10, lambda c: c.attr == shadow and c.ch == self.g(0xD2), "the shadow")
        self.scheme[SHADOW_FLAG] = 1
        self.check(r.cell(31, 10).attr == self.scheme[MENU_FRAME], "a flat frame")
        self.key_and_wait("c", 20, "Chisel Shade           YES")
        self.scheme[CHISEL_FLAG] = 1
        chiselled = self.scheme[MENU_FRAME] & 0xF0
        self.wait_attr(31, 10, chiselled, "the box's right side, chiselled")
        self.check(r.cell(2, 10).attr == self.scheme[MENU_FRAME], "the box's left side")

    def save_under_a_new_name(self):
        """Typed in lower case, the name is kept in upper case; an accented letter typed in
        a UTF-8 terminal is one too in the file's name on the disk."""
        r = self.r
        typed, shown = ("soir\u00e9e", "SOIR\u00c9E") if r.utf8 else ("evening", "EVENING")
        file_name = f"{shown}.CLR"
        row = (self.rows - 1) // 2 + 1  # where the message box will show
        under_box = r.row_text(row)
        self.key_and_wait("s", 12, "Color File Name        : SUNSET")
        r.keys("C-y")
        r.type(typed)
        r.wait_text(12, f"Color File Name        : {shown} ")
        r.keys("F10")
        # The message box rings the bell for two seconds before it shows.
        r.wait_text(row, f"Color file {file_name} Saved")
        saved = r.bytes_of(file_name)
        self.check(saved is not None and len(saved) == 154, f"{file_name} is 154 bytes")
        if saved is not None and saved != bytes(self.scheme):
            diffs = [f"{i}: {saved[i]:#04x} not {self.scheme[i]:#04x}"
                     for i in range(min(len(saved), 154)) if saved[i] != self.scheme[i]]
            self.check(False, f"{file_name} holds the colours edited: {diffs}")
        files = [n for n in r.listing() if n.endswith(".CLR") or ".tmp" in n]
        self.check(sorted(files) == sorted(self.files_before + [file_name]),
                   f"no file but {file_name} added: {files}")
        r.keys("Space")
        wait_for(lambda: "Saved" not in r.text(), "the message box to close")
        # The screen under the box is back; the file-name field shows the new name only
        # when the title screen is next drawn.
        self.check(r.row_text(row) == under_box, f"the screen under the message box: "
                   f"{r.row_text(row)!r}, was {under_box!r}")

    def quit(self):
        self.r.keys("q")
        self.check(self.r.finish(alt_screen=self.alt_screen_expected()) == "0",
                   "exit code 0")

    def alt_screen_expected(self):
        return self.term != "linux"  # the Linux console has no alternate screen


def journey(h, program, case):
    j = Journey(h, program, *case)
    try:
        j.started()
        j.browse_samples()
        j.pick_sunset()
        j.edit_colours_with_keys()
        j.edit_title_screen()
        j.edit_with_mouse()
        j.toggles()
        j.save_under_a_new_name()
        j.quit()
    except (AssertionError, Exception) as e:  # noqa: BLE001 - the next case still runs
        h.check(False, f"{j.label}: {e}\n{traceback.format_exc()}\n{j.r.text()}")
        j.r.close()


def main():
    if shutil.which("tmux") is None:
        return tmux_missing()
    h = Harness("journeys")
    folder = installed_copy(os.path.abspath(sys.argv[1]))
    # Part n of m: every m-th case from the n-th, so that parts can run side by side.
    part, parts = (int(n) for n in (sys.argv[2] if len(sys.argv) > 2 else "1/1").split("/"))
    try:
        for case in CASES[part - 1::parts]:
            started = time.monotonic()
            journey(h, os.path.join(folder, "qcolor"), case)
            print(f"{case}: {time.monotonic() - started:.1f} s", flush=True)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    return h.finish_and_report()


if __name__ == "__main__":
    sys.exit(main())
