"""Qt's print dialog in a real window, used by the keyboard as a person
would and watched through AT-SPI: the printer chosen by typing its name's
first letter in the printer list, which has the focus, then Enter on the
dialog's default button, «Печать».

    dialog.py PRINTER COMMAND...

reach_dialog is the one step that knows what prints: it starts COMMAND
(tests/print/printdriver), which opens the dialog over its window itself.
Another program would be started there and its command given its key. The
rest is the dialog's, whoever opened it. Ends with COMMAND's own status once
it has ended by itself, after printing.

Run inside tests/atspi/session.sh's bus, on the display (with its window
manager) that print.sh set up. With LADEVIR_SHOT, a screenshot of the screen
with the printer chosen is saved there.
"""

import os
import subprocess
import sys

import pyatspi

from atspi import application, find, find_all, run, states, stop, wait_for

# The application's name on the bus, and its dialog's texts (Qt's own, in
# Russian, as the program loads them).
APPLICATION = "printdriver"
LONG_EDGE = "Переплёт по длинной стороне"


def ok(what):
    print(f"ok: {what}", flush=True)


def key(*names):
    subprocess.run(["xdotool", "key", *names], check=True)


def reach_dialog(command):
    """Starts what prints and brings up its print dialog: the process and
    the dialog's node."""
    proc = subprocess.Popen(command)
    app = application(APPLICATION)
    dialog = wait_for("the print dialog", lambda: find(app, "dialog"), 30)
    return proc, dialog


def main():
    printer, command = sys.argv[1], sys.argv[2:]
    proc, dialog = reach_dialog(command)
    try:
        printers = wait_for("the dialog's printer list, with the keyboard",
                            lambda: next((c for c in find_all(dialog, "combo box")
                                          if pyatspi.STATE_FOCUSED in states(c)), None), 20)
        names = [item.name for item in find_all(printers, "list item")]
        if printer not in names:
            raise AssertionError(f"the printer list offers {names}, not {printer!r}")
        if printers.name == printer:
            raise AssertionError(f"{printer!r} is chosen already: the test would not show a choice")
        ok(f"the print dialog shows, its printer list offering {names}, {printers.name!r} chosen")

        key(printer[0])
        wait_for(f"{printer!r} chosen by its first letter", lambda: printers.name == printer, 20)
        ok(f"{printer!r} chosen")
        if os.environ.get("LADEVIR_SHOT"):
            subprocess.run(["import", "-window", "root", os.environ["LADEVIR_SHOT"]], check=True)
        # The job asks for both sides, bound on the long one.
        long_edge = find(dialog, "radio button", LONG_EDGE)
        if long_edge is None or pyatspi.STATE_CHECKED not in states(long_edge):
            raise AssertionError(f"«{LONG_EDGE}» is not preset for {printer!r}")
        ok(f"«{LONG_EDGE}» preset")

        key("Return")
        wait_for("the program to end after Enter in the dialog", lambda: proc.poll() is not None, 60)
        status = proc.returncode
        if status != 0:
            raise AssertionError(f"the program ended with status {status} after Enter in the dialog")
        ok("Enter printed, and the program ended")
    finally:
        stop(proc)


if __name__ == "__main__":
    run(main)
