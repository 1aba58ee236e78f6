#!/usr/bin/env python3
"""Runs a program as an interactive shell runs a foreground job: in a process group of its
own that owns the terminal, so that a stop signal stops it (the kernel drops stop signals
to a group without a parent in the session), and waits through stops until it ends.
Writes the program's pid to the file given, and exits as the shell reports: the exit code,
or 128 + the signal that ended the program.

Usage: foreground_job.py PIDFILE PROGRAM [ARGS...]
"""
import os
import signal
import sys


def main():
    pid_file, argv = sys.argv[1], sys.argv[2:]
    tty = os.open("/dev/tty", os.O_RDWR)
    pid = os.fork()
    if pid == 0:
        # The job takes the terminal before it runs, so that it never starts in the
        # background (where setting the terminal's modes would stop it).
        signal.signal(signal.SIGTTOU, signal.SIG_IGN)
        os.setpgid(0, 0)
        os.tcsetpgrp(tty, os.getpgrp())
        signal.signal(signal.SIGTTOU, signal.SIG_DFL)
        os.close(tty)
        os.execvp(argv[0], argv)
    signal.signal(signal.SIGTTOU, signal.SIG_IGN)
    with open(pid_file, "w") as f:
        f.write(f"{pid}\n")
    while True:
        _, status = os.waitpid(pid, os.WUNTRACED)
        if not os.WIFSTOPPED(status):
            break
    os.tcsetpgrp(tty, os.getpgrp())
    if os.WIFSIGNALED(status):
        return 128 + os.WTERMSIG(status)
    return os.WEXITSTATUS(status)


if __name__ == "__main__":
    sys.exit(main())
