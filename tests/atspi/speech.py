"""What a screen reader says as the keyboard goes through the program: Orca
(screenreader.py) hears it, and each step waits for the utterance it
expects, never for a time.

    speech.py PROGRAM WORK

Orca adds its own words (the role, "push button", in the session's
language); the checks look for the program's texts inside the utterances.
"""

import re
import subprocess
import sys
import time

import pyatspi

from atspi import application, find, run as run_test, showing, states, wait_for
from screenreader import ScreenReader

WINDOW = "Ладевир РФ 2006"
FIRST_PAGE = "Предупреждающие знаки"
SECOND_PAGE = "Знаки приоритета"
BOX_PREFIX = "Описание знака: "


def check(condition, what, heard):
    if not condition:
        raise AssertionError(f"{what}; heard {heard}")
    print(f"ok: {what}")


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "80", *names], check=True)


def typed(text):
    subprocess.run(["xdotool", "type", "--delay", "80", text], check=True)


def box_lines(frame, page):
    box = find(frame, "text", BOX_PREFIX + page)
    text = box.queryText()
    return [line for line in text.getText(0, text.characterCount).split("\n") if line]


def step(reader, what, heard, send, timeout=60):
    """Sends the keys, then waits until heard(utterances since) holds;
    prints and returns those utterances."""
    mark = reader.mark()
    start = time.monotonic()
    send()
    said = reader.wait_said(what, heard, timeout, since=mark)
    print(f"{what}, after {time.monotonic() - start:.1f} s:")
    for line in said:
        print(f"said: {line!r}")
    return said


def has(said, *parts):
    """Orca says an object's name and description as utterances of their own."""
    heard = "\n".join(said)
    return all(p in heard for p in parts)


def run(reader, program):
    proc = subprocess.Popen(["setpriv", "--pdeathsig", "TERM", "--", program], stdin=subprocess.DEVNULL)
    try:
        app = application("ladevir")
        frame = wait_for("the main window", lambda: find(app, "frame", WINDOW), 30)
        said = reader.wait_said("the first page's box as the window opens",
                                lambda s: has(s, BOX_PREFIX + FIRST_PAGE), 60)
        print(f"said: {said[-1]!r}")

        # Tab to the board: its first tile, named, and where it stands.
        said = step(reader, "the first tile and its place", lambda s: has(s, "(Рис. 1.1)", "1 из "),
                    lambda: keys("Tab"))
        said = step(reader, "the next tile and its place", lambda s: has(s, "(Рис. 1.2)", "2 из "),
                    lambda: keys("Right"))
        # Figure 1.3 has lines below its caption.
        said = step(reader, "the tile after it", lambda s: has(s, "(Рис. 1.3", "3 из "), lambda: keys("Right"))

        # Enter: the sign's caption and its box's lines, at once.
        mark = reader.mark()
        keys("Return")
        lines = wait_for("the box filled", lambda: (lambda l: l if l and "(Рис. 1.3" in l[0] else None)(
            box_lines(frame, FIRST_PAGE)), 30)
        check(len(lines) > 1, f"the box holds the caption and more: {lines}", [])
        said = reader.wait_said("the shown sign's caption and lines",
                                lambda s: has(s, lines[0], lines[1]), 60, since=mark)
        for line in said:
            print(f"said: {line!r}")

        # Ctrl+Tab: the next page by name and place.
        step(reader, "the next page and its place", lambda s: has(s, SECOND_PAGE, "2 из 8"),
             lambda: keys("ctrl+Tab"))

        # The find dialog: the count once typing settles, the focus left in the line.
        step(reader, "the find dialog's line", lambda s: has(s, "Номер знака или слово"), lambda: keys("ctrl+f"))
        line = wait_for("the find dialog's line", lambda: find(app, "text", "Номер знака или слово из его описания:"))
        tree = wait_for("the find dialog's list", lambda: find(app, "tree", "Найти знак"), 30)
        mark = reader.mark()
        typed("обгон")

        def counted(said):
            # The count said for the list as the whole word left it.
            text = line.queryText()
            if text.getText(0, text.characterCount) != "обгон":
                return False
            return has(said, f"Найдено: {tree.queryTable().nRows}.")

        said = reader.wait_said("the count of what the word found", counted, 60, since=mark)
        for s_ in said:
            print(f"said: {s_!r}")
        rows = [s for s in said if re.search(r"Рис\. \d", s) or "tree" in s]
        check(not rows, "no row of the list is spoken as focused while typing", said)
        # (Qt still marks the list's current cell "focused" in its states, as
        # it does for any current cell; no event tells a reader the focus went there.)
        check(pyatspi.STATE_FOCUSED in states(line), "the line keeps the focus", said)

        # Down from the line: the next row is said, the focus stays in the line.
        step(reader, "the row Down moves to", lambda s: any(re.search(r"Рис\. \d", x) for x in s),
             lambda: keys("Down"))

        # Nothing found, then Enter on nothing: said both times.
        step(reader, "nothing found", lambda s: has(s, "Ничего не найдено"), lambda: typed("щщ"))
        step(reader, "Enter with nothing found", lambda s: has(s, "Ничего не найдено"), lambda: keys("Return"))
        keys("Escape")

        # F6: the about box, every line of it, and OK, its default button.
        about = ["Ладевир", "Российской Федерации", "Автор: ", "Версия: 2.0", "Выпуск: Февраль 2006 года"]
        said = step(reader, "the about box and all its lines", lambda s: has(s, "О программе", *about),
                    lambda: keys("F6"))
        button = wait_for("the about box's OK", lambda: find(app, "push button", "OK"), 30)
        check(pyatspi.STATE_IS_DEFAULT in states(button), "OK is the about box's default button", said)
        keys("Return")
        wait_for("the about box closed", lambda: not showing(button), 30)

        # Ctrl+P: the print dialog; a page on, where the preview went and what it shows.
        step(reader, "the print dialog", lambda s: has(s, "Печать dialog"), lambda: keys("ctrl+p"))
        step(reader, "all signs chosen", lambda s: has(s, "Все знаки"), lambda: keys("alt+Cyrillic_ve"))
        step(reader, "the preview a page on", lambda s: has(s, "Страница 2 из 27: знаки 1."),
             lambda: keys("Next"))
        keys("Escape")
    finally:
        proc.terminate()
        try:
            proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


def main():
    program, work = sys.argv[1], sys.argv[2]
    reader = ScreenReader(work)
    try:
        run(reader, program)
    finally:
        reader.stop()


if __name__ == "__main__":
    run_test(main)
