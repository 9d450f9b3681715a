# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the Velmarin window as a screen reader does, through AT-SPI from another process.

Usage: read_accessible_tree.py OUTPUT_FILE [WAIT_FOR_TEXT]
Writes the application's accessible tree, one node a line ("role: name | description"),
after the text WAIT_FOR_TEXT (if given) appears in a name or description; exits 1 when the
application or the text does not appear within 10 seconds.
"""
import sys
import time

import pyatspi


def find_application():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and (app.name or "").lower() == "velmarin":
            return app
    return None


def walk(node, depth, lines):
    if node is None:
        return
    lines.append("%s%s: %s | %s" % ("  " * depth, node.getRoleName(), node.name,
                                    node.description))
    for child in node:
        walk(child, depth + 1, lines)


def main():
    output = sys.argv[1]
    wanted = sys.argv[2] if len(sys.argv) > 2 else None
    deadline = time.time() + 10
    lines = []
    while time.time() < deadline:
        app = find_application()
        if app is not None:
            lines = []
            walk(app, 0, lines)
            if wanted is None or any(wanted in line for line in lines):
                with open(output, "w", encoding="utf-8") as f:
                    f.write("\n".join(lines) + "\n")
                return 0
        time.sleep(0.3)
    with open(output, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    return 1


if __name__ == "__main__":
    sys.exit(main())
