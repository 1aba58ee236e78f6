#!/usr/bin/env python3
"""The editor in a real terminal under hostile conditions, where a user could lose work or
miss what happened: saves over other files, planted links, files with several names or
none to write, saves killed midway and saves that fail; messages typed past, messages
longer than a line and a start that fails; pastes, a mouse button whose release never
comes, a folder of more colour files than memory holds, a huge menu library and a
terminal shrunk under the editor.

Usage: hostile_in_tmux.py path/to/qcolor [test ...]   (exit code 77: tmux missing, skipped)
"""
import os
import random
import select
import shutil
import signal
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tmux_harness import Run, run_tests, wait_for  # noqa: E402
from faults_in_tmux import NEW, OLD, PtyRun  # noqa: E402

FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures",
                        "colorfiles")
DEFAULT = open(os.path.join(FIXTURES, "default.clr"), "rb").read()
NOBODY = 65534


def colour_file(description):
    data = bytearray(DEFAULT)
    data[9:59] = description.encode().ljust(50, b"\0")
    return bytes(data)


def description_of(data):
    return data[9:59].rstrip(b"\0").decode() if data else None


def started(r):
    r.wait_text(4, "Open color file...")


def save_dialog(r):
    r.keys("s")
    r.wait_text(10, "[ Save Color File ]")


def report(r, text):
    """Waits for the one-line message box and closes it with a key."""
    r.wait_text(13, text)
    r.keys("x")
    wait_for(lambda: text not in r.row_text(13), f"{r.name}: the box with {text!r} to close")


def menu_answers(r, label):
    """The editor runs on and its menu answers: L opens the Message list box, Esc closes it."""
    r.keys("l")
    r.wait_text(6, " Message list ")
    r.keys("Escape")
    wait_for(lambda: "Message list " not in r.row_text(6), f"{label}: the box to close")


def quit_editor(h, r, label, keep_dir=False):
    r.keys("q")
    return h.check(r.finish(keep_dir=keep_dir) == "0", f"{label}: exit code 0 after quitting")


# --- Saves.

def replace_asked(h, program):
    """Loaded NIGHTSKY2.CLR, a save starts with the name NIGHTSKY: the NIGHTSKY.CLR that is
    there is another file, and the save asks before it replaces it."""
    label = "a save over another file"
    first, second = colour_file("Night sky"), colour_file("Night sky, second try")
    r = Run(h, "replace", program, files={"NIGHTSKY.CLR": first, "NIGHTSKY2.CLR": second})
    try:
        started(r)
        r.keys("o")
        r.wait_text(10, "[ PICK A COLOR FILE ]")
        r.type("NIGHTSKY2")
        r.keys("Enter")
        r.wait_text(25, "NIGHTSKY2.CLR")
        save_dialog(r)
        r.wait_text(12, "Color File Name        : NIGHTSKY ")
        r.keys("F10")
        r.wait_text(10, "[ Replace Color File ]")
        h.check("File        : NIGHTSKY.CLR" in r.row_text(12), f"{label}: the file named")
        h.check("Description : Night sky " in r.row_text(14), f"{label}: its description")
        r.keys("F3")  # back to the save dialog, the name as typed
        r.wait_text(10, "[ Save Color File ]")
        h.check("Color File Name        : NIGHTSKY " in r.row_text(12), f"{label}: back")
        r.keys("Escape")
        wait_for(lambda: "Save Color File" not in r.text(), f"{label}: the dialog to close")
        h.check(r.bytes_of("NIGHTSKY.CLR") == first, f"{label}: nothing replaced unasked")
        save_dialog(r)
        r.keys("F10")
        r.wait_text(10, "[ Replace Color File ]")
        r.keys("F10")
        report(r, "Color file NIGHTSKY.CLR Saved")
        h.check(description_of(r.bytes_of("NIGHTSKY.CLR")) == "Night sky, second try",
                f"{label}: replaced once the user said so")
        quit_editor(h, r, label)
    except AssertionError as e:
        h.check(False, f"{label}: {e}\n{r.text()}")
    r.close()


def planted_link(h, program):
    """In a sticky folder everyone writes to, another user planted KELDOR.CLR as a link to
    a file of root's: root's save fails and the file is untouched."""
    label = "a planted link"
    if os.geteuid() != 0:
        print(f"{label}: not root, skipped")
        return
    folder = tempfile.mkdtemp(prefix="qcolor-sticky-")
    os.chmod(folder, 0o1777)
    victim = os.path.join(tempfile.mkdtemp(prefix="qcolor-victim-"), "precious")
    with open(victim, "wb") as f:
        f.write(DEFAULT)
    link = os.path.join(folder, "KELDOR.CLR")
    os.symlink(victim, link)
    os.lchown(link, NOBODY, NOBODY)
    r = Run(h, "planted", program, folder=folder)
    try:
        started(r)
        r.wait_text(25, "KELDOR.CLR")  # it loads through the link
        save_dialog(r)
        r.keys("F10")
        report(r, "Error Saving Color File KELDOR.CLR")
        h.check(open(victim, "rb").read() == DEFAULT, f"{label}: the file it points to kept")
        h.check(os.path.islink(link), f"{label}: the link itself kept")
        quit_editor(h, r, label)
    except AssertionError as e:
        h.check(False, f"{label}: {e}\n{r.text()}")
    r.close()
    shutil.rmtree(os.path.dirname(victim), ignore_errors=True)


def file_kept_as_it_was(h, program):
    """KELDOR.CLR of another user, with a second name: the save keeps its owner, its mode
    and both names.  Read-only for its owner: not replaced, even by root."""
    label = "a file's owner, mode and names"
    r = Run(h, "kept", program, files={"KELDOR.CLR": OLD})
    try:
        os.link(r.path("KELDOR.CLR"), r.path("READER.CLR"))
        os.chmod(r.path("KELDOR.CLR"), 0o640)
        if os.geteuid() == 0:
            os.chown(r.path("KELDOR.CLR"), NOBODY, NOBODY)
        before = os.stat(r.path("KELDOR.CLR"))
        started(r)
        save_dialog(r)
        r.keys("F10")
        report(r, "Color file KELDOR.CLR Saved")
        after = os.stat(r.path("KELDOR.CLR"))
        h.check(r.bytes_of("KELDOR.CLR") == NEW and r.bytes_of("READER.CLR") == NEW,
                f"{label}: both names see the new scheme")
        h.check((after.st_uid, after.st_gid, after.st_mode) ==
                (before.st_uid, before.st_gid, before.st_mode), f"{label}: owner and mode kept")
        os.chmod(r.path("KELDOR.CLR"), 0o444)
        save_dialog(r)
        r.keys("F10")
        report(r, "Error Saving Color File KELDOR.CLR")
        h.check(r.bytes_of("KELDOR.CLR") == NEW, f"{label}: a read-only file is not replaced")
        quit_editor(h, r, label)
    except AssertionError as e:
        h.check(False, f"{label}: {e}\n{r.text()}")
    r.close()


def saves_signalled(h, program, rounds=40, seed=2024):
    """A save ended by SIGTERM or SIGHUP a random moment after F10 leaves no temporary;
    temporaries left by SIGKILL, which cannot be caught, go with the next save."""
    folder = tempfile.mkdtemp(prefix="qcolor-term-")
    rng = random.Random(seed)
    strays = set()
    try:
        for i in range(rounds):
            with open(os.path.join(folder, "KELDOR.CLR"), "wb") as f:
                f.write(OLD)
            run = PtyRun(program, folder)
            sig = (signal.SIGTERM, signal.SIGHUP, signal.SIGKILL)[i % 3]
            try:
                run.read_until(b"Open color file")
                run.send(b"s")
                run.read_until(b"Save Color File")
                run.send(b"\x1b[21~")  # F10
                time.sleep(rng.uniform(0, 0.004))
                os.kill(run.pid, sig)
                os.waitpid(run.pid, 0)
            finally:
                os.close(run.fd)
            data = open(os.path.join(folder, "KELDOR.CLR"), "rb").read()
            h.check(data in (OLD, NEW), f"{sig.name} in a save: KELDOR.CLR whole")
            now = set(os.listdir(folder)) - {"KELDOR.CLR"}
            if sig != signal.SIGKILL:
                h.check(now <= strays, f"{sig.name} in a save: no temporary left: {now - strays}")
            strays = now
        print(f"signalled saves: {len(strays)} temporaries of killed saves at the end")
        # One more save, to the end: the temporaries of killed saves go with it, these and
        # one as a kill leaves it.
        with open(os.path.join(folder, ".KELDOR.CLR.tmpK1lLed"), "wb") as f:
            f.write(NEW[:100])
        r = Run(h, "after-kills", program, folder=folder)
        started(r)
        save_dialog(r)
        r.keys("F10")
        report(r, "Color file KELDOR.CLR Saved")
        left = [n for n in r.listing() if n.startswith(".KELDOR.CLR")]
        h.check(left == [], f"a save after killed saves: their temporaries removed: {left}")
        r.close(keep_dir=True)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def failed_save(h, program):
    """A save that fails leaves the name as it was; an empty name is refused."""
    label = "a failed save"
    r = Run(h, "failed", program, files={"KELDOR.CLR": OLD})
    try:
        os.mkdir(r.path("NEWONE.CLR"))  # no file can be written in its place
        started(r)
        save_dialog(r)
        r.keys("C-y")
        r.type("newone")
        r.keys("F10")
        report(r, "Error Saving Color File NEWONE.CLR")
        h.check(r.row_text(25, 10, 22) == "KELDOR.CLR   ", f"{label}: the status line kept")
        save_dialog(r)
        h.check("Color File Name        : KELDOR " in r.row_text(12), f"{label}: the name kept")
        r.keys("C-y", "F10")  # an empty name goes nowhere
        time.sleep(0.3)
        h.check("[ Save Color File ]" in r.row_text(10), f"{label}: an empty name refused")
        r.keys("Escape")
        wait_for(lambda: "Save Color File" not in r.text(), f"{label}: the dialog to close")
        h.check(sorted(n for n in r.listing() if n.upper().endswith(".CLR")) ==
                ["KELDOR.CLR", "NEWONE.CLR"], f"{label}: no .CLR written")
        quit_editor(h, r, label)
    except AssertionError as e:
        h.check(False, f"{label}: {e}\n{r.text()}")
    r.close()


# --- Messages.

def message_seen(h, program):
    """Enter typed right after F10 was meant for the dialog: the report stays on the screen
    until a key comes that the user pressed after seeing it."""
    label = "a message typed past"
    r = Run(h, "seen", program, files={"KELDOR.CLR": OLD})
    try:
        started(r)
        save_dialog(r)
        r.keys("F10", "Enter")
        r.wait_text(13, "Color file KELDOR.CLR Saved")
        time.sleep(0.5)
        h.check("Color file KELDOR.CLR Saved" in r.row_text(13), f"{label}: still shown")
        report(r, "Color file KELDOR.CLR Saved")
        quit_editor(h, r, label)
    except AssertionError as e:
        h.check(False, f"{label}: {e}\n{r.text()}")
    r.close()


def deep_folder(length):
    """A new folder whose path is `length` characters long."""
    base = tempfile.mkdtemp(prefix="qcolor-deep-")
    path = base
    while len(path) < length:
        part = min(100, length - len(path) - 1)
        path = os.path.join(path, "d" * part if part > 0 else "d")
    os.makedirs(path)
    return base, path


def failed_start(h, program):
    """No library beside a program in a folder whose path is 213 characters long: the box
    shows the whole message, file name and all; the program ends with exit code 1 and says
    why on standard error once the terminal is back."""
    label = "a start that fails"
    base, folder = deep_folder(213)
    h.check(len(folder) == 213, f"{label}: a folder of 213 characters")
    shutil.copy2(program, os.path.join(folder, "qcolor"))
    library = os.path.join(folder, "qcolor.LIB")
    message = "Error Loading Menu Library " + library
    # The box cuts the message after "Library " and then every 73 characters of the path.
    lines = [message[:27]] + [library[i:i + 73] for i in range(0, len(library), 73)]
    r = Run(h, "nolib", os.path.join(folder, "qcolor"))
    try:
        r.wait_text(11, "Error Loading Menu Library")
        shown = [r.row_text(row, 5, 77) for row in range(11, 11 + len(lines))]
        h.check([line.rstrip() for line in shown] == [line.rstrip() for line in lines],
                f"{label}: the whole message in the box: {shown}")
        r.keys("x")
        wait_for(lambda: "after qcolor" in r.text(), f"{label}: the program to end")
        joined = h.tmux("capture-pane", "-p", "-J", "-t", r.name)
        h.check(f"qcolor: {message}\n" in joined,
                f"{label}: the message on standard error, one line:\n{joined}")
        h.check(r.finish(keep_dir=True) == "1", f"{label}: exit code 1")
    except AssertionError as e:
        h.check(False, f"{label}: {e}\n{r.text()}")
    r.close()
    shutil.rmtree(base, ignore_errors=True)


# --- Input.

def pasted(h, program):
    """A paste is text, not a stream of commands: in the menu "Quick note" would quit at
    once; it is refused there with a beep, and typed into a text field up to its room.  A
    paste of 1 MiB is handled in a moment (the figures are printed, not judged)."""
    label = "a paste"
    r = Run(h, "paste", program, files={"KELDOR.CLR": OLD})
    try:
        started(r)
        h.tmux("set-buffer", "-b", "note", "Quick note")
        h.tmux("paste-buffer", "-p", "-b", "note", "-t", r.name)
        menu_answers(r, label)  # still running: nothing in the paste was a command
        save_dialog(r)
        r.keys("C-y")
        h.tmux("set-buffer", "-b", "name", "nightsky over the harbour")
        h.tmux("paste-buffer", "-p", "-b", "name", "-t", r.name)
        r.wait_text(12, "Color File Name        : NIGHTSKY")
        r.keys("Escape")
        wait_for(lambda: "Save Color File" not in r.text(), f"{label}: the dialog to close")

        big = os.path.join(r.dir, "paste.txt")
        with open(big, "w") as f:
            f.write("Quick note " * ((1 << 20) // 11 + 1))
        before = process_figures(r.pid)
        began = time.monotonic()
        h.tmux("load-buffer", "-b", "big", big)
        h.tmux("paste-buffer", "-p", "-b", "big", "-t", r.name)
        # Refused in the menu, the paste rings the bell: the first byte written after it.
        wait_for(lambda: process_figures(r.pid)[1] > before[1], f"{label}: the bell")
        after, done = wait_idle(r.pid)
        print(f"a paste of {os.path.getsize(big)} bytes: done {done - began:.2f} s after tmux "
              f"was asked to paste it, {after[0] - before[0]:.3f} s of processor time, "
              f"{after[1] - before[1]} bytes written to the terminal", flush=True)
        menu_answers(r, label)
        quit_editor(h, r, label)
    except AssertionError as e:
        h.check(False, f"{label}: {e}\n{r.text()}")
    r.close()


def process_figures(pid):
    """Processor seconds and bytes written so far by a process."""
    cpu = int(open(f"/proc/{pid}/schedstat").read().split()[0]) / 1e9
    written = next(int(line.split()[1]) for line in open(f"/proc/{pid}/io")
                   if line.startswith("wchar:"))
    return cpu, written


def wait_idle(pid, quiet=0.5, limit=60):
    """Waits until a process has used no more than a millisecond of processor time in
    `quiet` seconds (or `limit` seconds have passed); its figures then, and the moment its
    work ended."""
    last, since, began = process_figures(pid), time.monotonic(), time.monotonic()
    while time.monotonic() - since < quiet and time.monotonic() - began < limit:
        time.sleep(0.05)
        now = process_figures(pid)
        if now[0] - last[0] > 0.001:
            last, since = now, time.monotonic()
    return process_figures(pid), since


def pointer_modes_written(h, program):
    """The pointer is shown and hidden around every key read; a burst of keys must not
    switch the terminal's mouse motion reports off and on for each of them."""
    folder = tempfile.mkdtemp(prefix="qcolor-modes-")
    run = PtyRun(program, folder)
    try:
        run.read_until(b"Open color file")
        time.sleep(0.3)
        run.seen = b""
        run.send(b"x" * 300)  # no hot letter: nothing to draw
        while select.select([run.fd], [], [], 0.5)[0]:  # all it writes, until it is quiet
            run.seen += os.read(run.fd, 65536)
        switches = run.seen.count(b"\x1b[?1003")
        print(f"300 keys at once: {len(run.seen)} bytes written, {switches} motion mode switches",
              flush=True)
        h.check(switches <= 2, f"mouse modes written for every key: {switches} switches")
    finally:
        run.kill()
        shutil.rmtree(folder, ignore_errors=True)

def stuck_button(h, program):
    """A press whose release never comes: keys still work and the clock goes on."""
    label = "a button held for ever"
    r = Run(h, "stuck", program, files={"KELDOR.CLR": OLD})
    try:
        started(r)
        r.raw(b"\x1b[<0;20;12M")
        clock = r.row_text(25, 62, 80)
        wait_for(lambda: r.row_text(25, 62, 80) != clock, f"{label}: the clock to go on")
        menu_answers(r, label)
        quit_editor(h, r, label)
    except AssertionError as e:
        h.check(False, f"{label}: {e}\n{r.text()}")
    r.close()


def big_folder(h, program):
    """More colour files than the 640 KiB heap holds with their window: the picker shows
    the files that fit, not nothing at all."""
    label = "a folder of 4,000 colour files"
    files = {f"F{i:04d}.CLR": colour_file(f"{i:04d} " + "d" * 45) for i in range(4000)}
    r = Run(h, "bigfolder", program, files=files)
    try:
        started(r)
        r.keys("o")
        r.wait_text(10, "[ PICK A COLOR FILE ]")
        line = r.row_text(11, 11, 70)
        h.check(".CLR" in line and " - " in line and "ddddd" in line,
                f"{label}: a file listed: {line!r}")
        r.keys("Escape")
        wait_for(lambda: "PICK A COLOR FILE" not in r.text(), f"{label}: the list to close")
        quit_editor(h, r, label)
    except AssertionError as e:
        h.check(False, f"{label}: {e}\n{r.text()}")
    r.close()


def huge_library(h, program):
    """A menu library of 100 MB (its menu given window options over and over) loads in a
    moment: it is read in blocks, not a few bytes per system call."""
    label = "a library of 100 MB"
    folder = tempfile.mkdtemp(prefix="qcolor-hugelib-")
    shutil.copy2(program, os.path.join(folder, "qcolor"))
    header = bytearray(183)
    header[0:13] = b"\x0cMENULIBRARY2"
    header[13:17] = b"\x03100"
    header[26] = 183
    with open(os.path.join(folder, "qcolor.LIB"), "wb") as f:
        f.write(bytes(header) + b"\0\0")
        f.write(b"\x01\x02\x03\0\0\0\0\xDA\xC0\xBF\xD9\xC4\xB3" + b"\x1F" * 8 + b"\0")
        block = b"\x05\0\0\x01\0\x0F\0" * ((1 << 20) // 7)
        for _ in range(100):
            f.write(block)
        f.write(b"\x02\x01\x01\x58\0\0\0\x04Quit\0\x03\x04")
    began = time.monotonic()
    r = Run(h, "hugelib", os.path.join(folder, "qcolor"))
    try:
        r.wait_text(4, "Quit")
        print(f"{label}: the menu after {time.monotonic() - began:.2f} s", flush=True)
        r.keys("Enter")
        h.check(r.finish() == "0", f"{label}: its Quit item quits")
    except AssertionError as e:
        h.check(False, f"{label}: {e}\n{r.text()}")
    r.close()
    shutil.rmtree(folder, ignore_errors=True)


def shrunk_terminal(h, program):
    """Started at 80 x 50 and shrunk to 80 x 30: the notice says what it needs and that
    Ctrl-C quits, and Ctrl-C there ends the program as the interrupt signal does."""
    label = "a terminal shrunk under the editor"
    r = Run(h, "shrunk", program, rows=50, files={"KELDOR.CLR": OLD})
    try:
        started(r)
        r.resize(80, 30)
        r.wait_text(1, "The terminal is 80 x 30.")
        h.check("qcolor needs 80 x 50." in r.text(), f"{label}: the size it needs")
        h.check("press Ctrl-C to quit" in r.text(), f"{label}: Ctrl-C offered")
        r.keys("Down")  # typed blind: dropped
        r.keys("C-c")
        h.check(r.finish() == str(128 + signal.SIGINT), f"{label}: ended as by SIGINT")
    except AssertionError as e:
        h.check(False, f"{label}: {e}\n{r.text()}")
    r.close()


TESTS = [replace_asked, planted_link, file_kept_as_it_was, saves_signalled, failed_save,
         message_seen, failed_start, pasted, pointer_modes_written, stuck_button, big_folder,
         huge_library, shrunk_terminal]


def main():
    return run_tests("hostile", TESTS, sys.argv[1], sys.argv[2:])


if __name__ == "__main__":
    sys.exit(main())
