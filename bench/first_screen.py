#!/usr/bin/env python3
"""How long a new user waits: a fresh clone of the repository, `scripts/run` started in a
terminal (tmux, 80 x 25), and the time until the editor's desktop shows; then the editor is
left by its quit item and started again, and that later start is timed the same way, with
what it printed before the editor took the screen.

Usage: bench/first_screen.py [REPOSITORY]   (this checkout by default)

The packages are installed as on the first start of a new machine only where they are
missing; the figure is then the clone, the configuration and the build.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

PATIENCE_S = 900


def main():
    repository = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(
        os.path.dirname(os.path.abspath(__file__)))
    socket = f"qcolor-first-screen-{os.getpid()}"
    folder = tempfile.mkdtemp(prefix="qcolor-first-screen-")

    def tmux(*args):
        return subprocess.run(["tmux", "-L", socket, "-f", "/dev/null", *args],
                              capture_output=True, text=True).stdout

    def start(session, command):
        """Runs the command in a new terminal; the seconds until the desktop shows.  The
        screen is read ten times a second, so that reading it costs the build little."""
        started = time.monotonic()
        tmux("new-session", "-d", "-s", session, "-x", "80", "-y", "25", "-c", folder, "env",
             "-u", "TMUX", "TERM=xterm-256color", "LANG=C.UTF-8", "sh", "-c",
             f"{command}; echo exit code $?; sleep 600")
        while time.monotonic() - started < PATIENCE_S:
            screen = tmux("capture-pane", "-p", "-t", session)
            if "Open color file" in screen and "\u2592" in screen:
                return time.monotonic() - started
            if "exit code" in screen:
                break
            time.sleep(0.1)
        print(tmux("capture-pane", "-p", "-t", session, "-S", "-50"))
        raise SystemExit("the editor did not start")

    def quit_editor(session):
        tmux("send-keys", "-t", session, "q")
        deadline = time.monotonic() + 20
        while "exit code 0" not in tmux("capture-pane", "-p", "-t", session):
            if time.monotonic() > deadline:
                raise SystemExit("the editor did not end by its quit item")
            time.sleep(0.05)

    try:
        first = start("first", f"git clone -q '{repository}' qcolor && qcolor/scripts/run")
        quit_editor("first")
        print(f"fresh clone to the first screen:   {first:6.1f} s", flush=True)
        later = start("later", "qcolor/scripts/run")
        quit_editor("later")
        # What the later start printed before the editor took the screen stays on the
        # shell's screen once it has given the screen back.
        said = [line for line in tmux("capture-pane", "-p", "-t", "later").splitlines()
                if line.strip() and not line.startswith("exit code")]
        print(f"a later start to the first screen: {later:6.2f} s, printing "
              f"{len(said)} line(s){': ' if said else ''}{' / '.join(said)}")
    finally:
        tmux("kill-server")
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
