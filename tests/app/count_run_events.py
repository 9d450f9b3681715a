# SPDX-License-Identifier: GPL-3.0-or-later
"""Counts the AT-SPI events the Velmarin window sends while it runs, as a screen reader gets them.

Usage: count_run_events.py OUTPUT_FILE
Listens to every object event of the application named Velmarin; the run is started by the
caller (Ctrl+B) once this script has written "listening" to standard output. Ends when the
diagram's description says the run is drawn ("Alle Punkte wurden berechnet.") or after
20 seconds, and writes the events by kind ("object:state-changed:sensitive 37"), the most
first, and their total.
"""
import collections
import sys
import threading

import pyatspi

counts = collections.Counter()
done = threading.Event()


def of_velmarin(event):
    try:
        app = event.source.getApplication()
        return app is not None and (app.name or "").lower() == "velmarin"
    except Exception:  # an object already gone
        return False


def on_event(event):
    if not of_velmarin(event):
        return
    counts[event.type] += 1
    try:
        if "Alle Punkte wurden berechnet." in (event.source.description or ""):
            done.set()
            pyatspi.Registry.stop()
    except Exception:
        pass


def main():
    output = sys.argv[1]
    pyatspi.Registry.registerEventListener(on_event, "object")
    print("listening", flush=True)
    timer = threading.Timer(20, pyatspi.Registry.stop)
    timer.start()
    pyatspi.Registry.start()
    timer.cancel()
    with open(output, "w", encoding="utf-8") as f:
        for kind, n in counts.most_common():
            f.write("%s %d\n" % (kind, n))
        f.write("total %d\n" % sum(counts.values()))
    sys.exit(0 if done.is_set() else 1)


if __name__ == "__main__":
    main()
