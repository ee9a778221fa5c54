"""The program printing through a print system, used by the keyboard as a
person would and watched through AT-SPI: Ctrl+Tab to the second section,
Ctrl+P, Alt+К for its cards, Alt+П «Печать…»; in Qt's print dialog the
printer chosen by typing its name's first letter in the printer list, which
has the focus, then Enter on «Печать». Once the job has completed, the file
the printer wrote is read back: as many pages as the preview counted, on A4,
every figure of the section by number and caption, both sides asked for,
bound on the long edge, and the other printer given nothing. Then Esc closes
the program's dialog, and a second Esc ends the program with status 0.

    dialog.py PROGRAM CUPS PRINTER DECOY

CUPS is the print system's folder (tests/print/cups.sh): the printers write
to CUPS/pdf/NAME, the pages it printed are logged in CUPS/log/page_log.

Run inside tests/atspi/session.sh's bus, on the display (with its window
manager) that print.sh set up, CUPS_SERVER pointing at that print system.
With LADEVIR_SHOT, a screenshot of the screen with the printer chosen is
saved there.
"""

import glob
import math
import os
import re
import subprocess
import sys
import tempfile

import pyatspi

from atspi import find, find_all, run, states, stop, wait_for
from xwindows import (check, esc_twice, has_keyboard, key, new_window, ok, out, start, transient_for, viewable,
                      window_title, windows_of)

SECTION = "Знаки приоритета"
BOX = "Описание знака: "
# A tile's name on the bus: «(Рис. 2.1) Главная дорога».
TILE = re.compile(r"^\(Рис\. (\S+)\) (.+)$")
CARDS_PER_SHEET = 8
PAGE_NUMBER = re.compile(r"^Страница 1 из (\d+) \(лицевые стороны\)$")
# Qt's own dialog, in Russian as the program loads it.
LONG_EDGE = "Переплёт по длинной стороне"
# The job's paper, whatever the printer's default: A4, in points.
A4 = re.compile(r"^Page size: +(595|594\.\d+)(\.\d+)? x (842|841\.\d+)(\.\d+)? pts", re.M)
JOB_SECONDS = 120


def figures_of(frame, section):
    """The section's figures as its page names its tiles: number and caption,
    once each, in tile order."""
    box = find(frame, "text", BOX + section)
    check(box is not None, f"the main window has no page «{section}»")
    seen = []
    for tile in find_all(box.parent, "push button"):
        m = TILE.match(tile.name)
        if m and m.groups() not in seen:
            seen.append(m.groups())
    check(seen, f"the page «{section}» names no figures")
    return seen


def words(text):
    """The text as words: cups-pdf's PDF loses some punctuation, and a card
    breaks its lines where it needs."""
    return " " + " ".join(re.findall(r"\w+", text.lower())) + " "


def dialog_of(app, ours):
    """The program's print dialog (`ours`), or Qt's, once shown on the bus:
    ours is the one with the preview."""
    def probe():
        for d in app:
            if (d is not None and d.getRoleName() == "dialog" and pyatspi.STATE_SHOWING in states(d) and
                    (find(d, "image", "Просмотр страницы") is not None) == ours):
                return d
        return None

    return probe


def choose_cards(dialog):
    """Alt+К: the section's cards, the preview counting their pages."""
    this = find(dialog, "radio button", f"Этот раздел: {SECTION}")
    check(this is not None and pyatspi.STATE_CHECKED in states(this),
          f"«Этот раздел: {SECTION}» is not chosen as the dialog opens")
    key("alt+Cyrillic_ka")
    cards = find(dialog, "radio button", "Карточки")
    wait_for("Alt+К chooses «Карточки»", lambda: pyatspi.STATE_CHECKED in states(cards), 20)

    def counted():
        label = next((n for n in find_all(dialog, "label") if PAGE_NUMBER.match(n.name)), None)
        return label and int(PAGE_NUMBER.match(label.name).group(1))

    return wait_for("the preview's «Страница 1 из N (лицевые стороны)»", counted, 20)


def print_in_qt_dialog(app, printer):
    """Qt's print dialog, over ours: `printer` chosen, Enter."""
    dialog = wait_for("Qt's print dialog on the accessibility bus", dialog_of(app, False), 20)
    printers = wait_for("the dialog's printer list, with the keyboard",
                        lambda: next((c for c in find_all(dialog, "combo box")
                                      if pyatspi.STATE_FOCUSED in states(c)), None), 20)
    names = [item.name for item in find_all(printers, "list item")]
    check(printer in names, f"the printer list offers {names}, not {printer!r}")
    check(printers.name != printer, f"{printer!r} is chosen already: the test would not show a choice")
    ok(f"Qt's print dialog shows, its printer list offering {names}, {printers.name!r} chosen")

    key(printer[0])
    wait_for(f"{printer!r} chosen by its first letter", lambda: printers.name == printer, 20)
    ok(f"{printer!r} chosen")
    if os.environ.get("LADEVIR_SHOT"):
        subprocess.run(["import", "-window", "root", os.environ["LADEVIR_SHOT"]], check=True)
    # Cards ask for both sides, bound on the long one.
    long_edge = find(dialog, "radio button", LONG_EDGE)
    check(long_edge is not None and pyatspi.STATE_CHECKED in states(long_edge),
          f"«{LONG_EDGE}» is not preset for {printer!r}")
    ok(f"«{LONG_EDGE}» preset")
    key("Return")


def completed_job(printer):
    """The id of the job that ended on `printer`, once none is pending."""
    done = out("lpstat", "-W", "completed", "-o", printer).splitlines()
    return done and not out("lpstat", "-o", printer) and done[0].split()[0]


def read_back(cups, printer, decoy, pages, figures, job):
    written = glob.glob(os.path.join(cups, "pdf", printer, "*.pdf"))
    check(len(written) == 1, f"{printer} wrote {len(written)} PDF files, not one: {written}")
    pdf = written[0]
    info = out("pdfinfo", pdf)
    check(re.search(rf"^Pages: +{pages}$", info, re.M), f"the printed file has not {pages} pages: {info}")
    check(A4.search(info), f"the printed paper is not A4: {info}")
    text = words(out("pdftotext", "-raw", pdf, "-"))
    missing = [f"{n} {c}" for n, c in figures if words(f"{n} {c}") not in text]
    check(not missing, f"the printed text lacks {missing}: {text}")
    ok(f"{printer} wrote {os.path.basename(pdf)}: {pages} pages of A4, every figure's number and caption")
    with open(os.path.join(cups, "log", "page_log"), encoding="utf-8") as log:
        lines = log.read().splitlines()
    number = job.rsplit("-", 1)[-1]
    check(any(line.startswith(f"{number} ") and "two-sided-long-edge" in line for line in lines),
          f"job {job} was not printed on both sides, bound on the long edge: {lines}")
    ok("printed on both sides, bound on the long edge")
    check(not os.listdir(os.path.join(cups, "pdf", decoy)), f"the decoy {decoy} printed")
    ok(f"{decoy}, the default printer, printed nothing")


def main():
    program, cups, printer, decoy = sys.argv[1:]
    log = tempfile.TemporaryFile()
    proc, app, window = start(program, log)
    try:
        frame = wait_for("the main window on the accessibility bus",
                         lambda: next((f for f in app if f is not None and f.getRoleName() == "frame"), None), 20)
        key("ctrl+Tab")
        tab = find(frame, "page tab", SECTION)
        wait_for(f"Ctrl+Tab turns to «{SECTION}»", lambda: pyatspi.STATE_SELECTED in states(tab), 20)
        figures = figures_of(frame, SECTION)
        ok(f"Ctrl+Tab: «{SECTION}», {len(figures)} figures")

        key("ctrl+p")
        ours_window = new_window(proc, [window], "the print dialog after Ctrl+P")
        check(window_title(ours_window) == "Печать", f"the print dialog is titled {window_title(ours_window)!r}")
        check(transient_for(ours_window) == window, "the print dialog is not the main window's")
        wait_for("the print dialog gets the keyboard", lambda: has_keyboard(ours_window), 20)
        pages = choose_cards(wait_for("the print dialog on the accessibility bus", dialog_of(app, True), 20))
        # Each sheet of fronts followed by the sheet of their backs.
        check(pages == 2 * math.ceil(len(figures) / CARDS_PER_SHEET),
              f"the preview counts {pages} pages for the cards of {len(figures)} figures")
        ok(f"Ctrl+P, Alt+К: the cards of «{SECTION}», {pages} pages")

        key("alt+Cyrillic_pe")
        # The first print loads the print support and asks the print system.
        qt_window = new_window(proc, [window, ours_window], "Qt's print dialog after Alt+П", 60)
        check(transient_for(qt_window) == ours_window, "Qt's print dialog is not the print dialog's")
        print_in_qt_dialog(app, printer)
        wait_for("Qt's print dialog closes after Enter", lambda: not viewable(qt_window), 60)
        # Printed, and said nothing: no message over the dialog.
        wait_for("the print dialog gets the keyboard back", lambda: has_keyboard(ours_window), 60)
        others = [w for w in windows_of(proc.pid) if w not in (window, ours_window)]
        check(not others, f"printing left windows open: {[window_title(w) for w in others]}")
        ok("Enter printed, the print dialog has the keyboard again")

        job = wait_for(f"a job on {printer} completed, none pending",
                       lambda: completed_job(printer), JOB_SECONDS)
        check("enabled" in out("lpstat", "-p", printer), f"the printer {printer} stopped: {out('lpstat', '-p', printer)}")
        ok(f"job {job} completed on {printer}")
        read_back(cups, printer, decoy, pages, figures, job)

        esc_twice(proc, window, ours_window, "the print dialog", lambda: dialog_of(app, True)() is None)
    except AssertionError:
        log.seek(0)
        print(f"the program's output:\n{log.read().decode('utf-8', 'replace')}", file=sys.stderr)
        raise
    finally:
        stop(proc)


if __name__ == "__main__":
    run(main)
