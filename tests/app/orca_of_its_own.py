# SPDX-License-Identifier: GPL-3.0-or-later
"""Starts Orca as a test's own screen reader, beside any other Orca on the machine.

Usage: orca_of_its_own.py PID_FILE ORCA_ARGUMENT...

Orca 43's start-up (/usr/bin/orca) refuses to run while any other Orca of the same user runs
anywhere on the machine (it asks `pgrep -u UID -x orca`), and its option to replace them kills
every one of them: two test runs side by side, or a test and a developer's own screen reader,
would end each other. This runs Orca's own start-up with that question left out and under a process name of
its own ("velmarin-orca"), so that it neither sees the others nor is seen by them; it talks
only to the accessibility bus of the test's session bus. Its process id is written to PID_FILE
before Orca starts, so that the test ends this Orca by its id.
"""
import os
import sys

ORCA = "/usr/bin/orca"


def main():
    pid_file = sys.argv[1]
    with open(pid_file, "w", encoding="ascii") as f:
        f.write("%d\n" % os.getpid())
    with open(ORCA, encoding="utf-8") as f:
        code = compile(f.read(), ORCA, "exec")
    orca = {"__name__": "orca_of_its_own", "__file__": ORCA}
    exec(code, orca)  # defines Orca's start-up functions; runs nothing while not __main__
    for needed in ("main", "otherOrcas", "setProcessName"):
        if needed not in orca:
            sys.exit("orca_of_its_own: %s has no %s(); another Orca version?" % (ORCA, needed))
    set_process_name = orca["setProcessName"]
    orca["otherOrcas"] = lambda: []
    orca["setProcessName"] = lambda _name: set_process_name("velmarin-orca")
    sys.argv = ["orca"] + sys.argv[2:]
    return orca["main"]()


if __name__ == "__main__":
    sys.exit(main())
