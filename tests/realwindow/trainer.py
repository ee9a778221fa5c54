"""«Проверить себя…» in a real window under a window manager, played by the
keyboard alone, and watched through AT-SPI as a screen reader meets it:
Ctrl+T, a round of 10 chosen with Shift+Tab and the arrows, Enter, every
question answered (by a digit, or by the arrows and Enter or Space), Enter
on every verdict, the results, then Esc leaves the trainer and a second Esc
the program. The test cannot see which option is right before it answers;
it answers, reads the verdict, and checks that the round adds up.

    trainer.py PROGRAM [SHOTS]

Run inside tests/atspi/session.sh's bus, on the display (with its window
manager) that trainer.sh set up. With SHOTS, screenshots of a picture
question, a name question, a wrong verdict and the results go there, as
rw-*.png.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi

from atspi import find, run, states, stop, wait_for
from xwindows import check, esc_twice, has_keyboard, key, new_window, ok, start, transient_for, window_title

TITLE = "Проверить себя"
ROUND = 10
# The verdict keeps its keys this long before «Далее» takes one
# (TrainerDialog::kVerdictPause), counted here from when it was seen: the
# program judged before that, so its pause is over by then.
VERDICT_PAUSE = 0.45
PICTURE_NAME = "Знак из вопроса"
PROGRESS = re.compile(r"^Вопрос (\d+) из (\d+)$")
SCORE = re.compile(r"^Верно: (\d+)$")
RESULT = re.compile(r"^Верно (\d+) из (\d+)$")


class Shots:
    """Screenshots of the screen once the window has painted what the keys
    changed: it shows other than before them, and two looks agree."""

    def __init__(self, folder):
        self.folder = folder
        self.scratch = tempfile.mkdtemp(prefix="ladevir-trainer-shots.") if folder else None
        self.taken = set()

    def close(self):
        if self.scratch:
            shutil.rmtree(self.scratch, ignore_errors=True)

    def wanted(self, name):
        return self.folder is not None and name not in self.taken

    def look(self, window, name):
        path = os.path.join(self.scratch, name + ".png")
        subprocess.run(["import", "-window", str(window), path], check=True, capture_output=True)
        return path

    def before(self, window):
        """What the window shows before the keys of the next shot."""
        if self.folder is not None and len(self.taken) < 4:
            self.last = self.look(window, "before")

    def take(self, window, name):
        if not self.wanted(name):
            return
        self.taken.add(name)

        def same(a, b):
            got = subprocess.run(["compare", "-metric", "AE", a, b, "null:"], capture_output=True)
            return got.stderr.decode().split(" ")[0] == "0"

        def settled():
            first = self.look(window, "first")
            time.sleep(0.1)
            second = self.look(window, "second")
            return not same(first, self.last) and same(first, second)

        wait_for(f"the trainer painted what the screenshot {name} is for", settled, 20)
        path = os.path.join(self.folder, f"rw-{name}.png")
        subprocess.run(["import", "-window", "root", path], check=True)
        print(f"screenshot: {path}", flush=True)


# The AT-SPI side.

def has(node, state):
    return state in states(node)


def focused(node):
    return has(node, pyatspi.STATE_FOCUSED)


def children(node):
    return [c for c in node if c is not None]


def page_with(dialog, role, name):
    """The page of the dialog that holds a node of this role and name."""
    for pane in children(dialog):
        for page in children(pane):
            if find(page, role, name) is not None:
                return page
    raise AssertionError(f"the trainer has no page with a {role} {name!r}")


class QuestionPage:
    """What the question page shows now, read in one pass."""

    def __init__(self, page):
        self.labels = {}
        self.options = []
        self.picture = None
        self.choices = None
        self.next = None
        for node in children(page):
            role = node.getRoleName()
            if role == "label":
                self.labels[node.name] = node
            elif role == "image" and self.picture is None:
                # The question's picture, before the verdict's mark.
                self.picture = node
            elif role == "push button" and node.name == "Далее":
                self.next = node
            elif node.childCount and role in ("filler", "panel"):
                # The options' group, named by what it asks.
                self.choices = node
                self.options = [c for c in children(node) if c.getRoleName() == "push button"]
        check(self.next is not None, "the question page has no «Далее»")

    def matching(self, pattern):
        for name in self.labels:
            m = pattern.match(name)
            if m:
                return m
        return None

    def by_picture(self):
        return self.picture is not None and has(self.picture, pyatspi.STATE_SHOWING)

    def next_on(self):
        return has(self.next, pyatspi.STATE_ENABLED)


def question_shown(page, number):
    """The page once it asks question `number`: its options open, the first
    one with the keyboard, «Далее» not yet to be pressed."""
    q = QuestionPage(page)
    progress = q.matching(PROGRESS)
    if (progress and int(progress.group(1)) == number and len(q.options) == 4 and not q.next_on() and
            focused(q.options[0])):
        return q
    return None


def verdict_of(q):
    """The whole verdict, as announced: the verdict label's description."""
    label = q.labels.get("Верно") or q.labels.get("Неверно")
    return label.description if label is not None else ""


def verdict_shown(page):
    q = QuestionPage(page)
    if q.next_on() and focused(q.next) and verdict_of(q).startswith(("Верно.", "Неверно.")):
        return q
    return None


def path_to(option, columns):
    """The arrows from the first option to this one, row by row."""
    return ["Down"] * (option // columns) + ["Right"] * (option % columns)


class Round:
    def __init__(self, dialog, window, shots):
        self.dialog, self.window, self.shots = dialog, window, shots
        self.page = page_with(dialog, "push button", "Далее")
        self.asked = set()    # titles of the signs asked so far
        self.pending = set()  # titles answered wrong and not yet right
        self.verdicts = {True: 0, False: 0}
        self.kinds = {True: 0, False: 0}
        self.score = 0

    def choose(self, q, by_picture, names):
        """The option to answer: a sign missed before, when offered (its
        second asking, most likely); while no answer has been wrong yet, a
        sign already asked (not the answer of a new question); else by turns."""
        if by_picture:
            for i, name in enumerate(names):
                if name in self.pending:
                    return i
            if not self.verdicts[False]:
                for i, name in enumerate(names):
                    if name in self.asked:
                        return i
        return len(self.asked) % 4

    def answer(self, number, q, option, by_picture):
        """By a digit, or by the arrows to it and then Enter or Space."""
        way = number % 3
        if way == 0:
            key(str(option + 1))
            return f"digit {option + 1}"
        columns = 1 if by_picture else 2
        at = 0
        for arrow in path_to(option, columns):
            key(arrow)
            at += columns if arrow == "Down" else 1
            wait_for(f"question {number}: {arrow} moved the keyboard to option {at + 1}",
                     lambda: focused(q.options[at]), 20)
        key("Return" if way == 1 else "space")
        return f"{'+'.join(path_to(option, columns)) or 'no arrow'}, {'Enter' if way == 1 else 'Space'}"

    def question(self, number):
        q = wait_for(f"question {number} with its options, the first focused",
                     lambda: question_shown(self.page, number), 20)
        by_picture = q.by_picture()
        self.kinds[by_picture] += 1
        names = [o.name for o in q.options]
        check(all(names), f"question {number}: an option has no name: {names}")
        if by_picture:
            check(all(not n.startswith("Рисунок") for n in names),
                  f"question {number}: a picture question's options are not named by their signs: {names}")
            check(q.picture.name == PICTURE_NAME, f"question {number}: the picture is named {q.picture.name!r}")
            self.shots.take(self.window, "picture")
        else:
            check(len(set(names)) == 4 and not any(q.choices.name.split("так? ", 1)[-1] in n for n in names),
                  f"question {number}: a name question's pictures are not named by what they show: {names}")
            self.shots.take(self.window, "name")
        asked_name = q.choices.name
        option = self.choose(q, by_picture, names)
        self.shots.before(self.window)
        how = self.answer(number, q, option, by_picture)

        v = wait_for(f"question {number}: the verdict after {how}", lambda: verdict_shown(self.page), 20)
        seen = time.monotonic()
        description = verdict_of(v)
        right = description.startswith("Верно.")
        self.verdicts[right] += 1
        check(("Верно" if right else "Неверно") in v.labels,
              f"question {number}: no label says the verdict: {description!r}")
        if right:
            if by_picture:
                title = names[option]
            else:
                check("так? " in asked_name, f"question {number}: the options are named {asked_name!r}, "
                      "not by the question and its sign's name")
                title = asked_name.split("так? ", 1)[1]
            self.pending.discard(title)
        else:
            self.shots.take(self.window, "wrong")
            m = re.match(r"Неверно\. Верный ответ: (.+?)\. ", description)
            check(m is not None, f"question {number}: a wrong verdict names no right answer: {description!r}")
            title = m.group(1)
            self.pending.add(title)
            if by_picture:
                check(title in names and names[option] != title,
                      f"question {number}: the right answer {title!r} is not among the options {names} "
                      f"or is the one chosen, {names[option]!r}")
        if by_picture:
            check(title not in v.picture.name, f"question {number}: the picture's name {v.picture.name!r} "
                  f"gives away the answer {title!r}")
            check(title not in asked_name, f"question {number}: the options' group {asked_name!r} "
                  f"gives away the answer {title!r}")
        else:
            check(asked_name.endswith(title), f"question {number}: asked {asked_name!r}, answered {title!r}")
        check(any(title in name for name in v.labels),
              f"question {number}: the verdict does not show the sign's text: {list(v.labels)}")
        score = v.matching(SCORE)
        check(score is not None, f"question {number}: no score shown: {list(v.labels)}")
        score = int(score.group(1))
        check(score in (self.score, self.score + 1) and (right or score == self.score),
              f"question {number}: the score went from {self.score} to {score} on a verdict "
              f"{'right' if right else 'wrong'}")
        self.score = score
        self.asked.add(title)
        print(f"question {number}: {'picture' if by_picture else 'name'}, {how}: "
              f"{'right' if right else 'wrong'} ({title})", flush=True)

        self.shots.before(self.window)
        time.sleep(max(0.0, seen + VERDICT_PAUSE - time.monotonic()))
        key("Return")

    def play(self):
        result_page = page_with(self.dialog, "push button", "Ещё раз")
        number = 1
        while True:
            self.question(number)
            number += 1

            def next_or_result():
                if has(result_page, pyatspi.STATE_SHOWING):
                    return "result"
                return question_shown(self.page, number) and "question"

            if wait_for(f"Enter on verdict {number - 1} shows a question or the results",
                        next_or_result, 20) == "result":
                return number - 1, result_page


def open_trainer(proc, app, window):
    key("ctrl+t")
    dialog_window = new_window(proc, [window], "the trainer's window after Ctrl+T")
    check(window_title(dialog_window) == TITLE, f"the trainer is titled {window_title(dialog_window)!r}")
    owner = transient_for(dialog_window)
    check(owner == window, f"the trainer is transient for {owner}, not the main window {window}")
    wait_for("the trainer gets the keyboard", lambda: has_keyboard(dialog_window), 20)
    ok("Ctrl+T: the trainer's window, owned by the main window, has the keyboard")

    dialog = wait_for("the trainer on the accessibility bus",
                      lambda: next((d for d in children(app) if d.getRoleName() == "dialog" and d.name == TITLE),
                                   None), 20)
    ok(f"a screen reader sees a dialog named {dialog.name!r}")
    return dialog, dialog_window


def choose_ten(dialog):
    """From «Начать», as it opens: Shift+Tab to the kind of questions, again to
    how many, and Left until «10»."""
    page = page_with(dialog, "push button", "Начать")
    wait_for("«Начать» has the keyboard", lambda: focused(find(page, "push button", "Начать")), 20)
    kind = find(page, "radio button", "Вперемешку")
    key("shift+Tab")
    wait_for("Shift+Tab: the kind of questions has the keyboard", lambda: focused(kind), 20)
    counts = [find(page, "radio button", n) for n in ("10", "20", "Все")]
    key("shift+Tab")
    # Qt leaves the keyboard on the group's last button, not its checked one.
    at = wait_for("Shift+Tab again: how many questions has the keyboard",
                  lambda: next((i + 1 for i, r in enumerate(counts) if focused(r)), None), 20) - 1
    while at > 0:
        key("Left")
        at -= 1
        wait_for(f"Left: «{counts[at].name}» has the keyboard", lambda: focused(counts[at]), 20)
    check(has(counts[0], pyatspi.STATE_CHECKED), "Left did not choose «10»")
    ok("Shift+Tab, Shift+Tab, Left: 10 questions chosen")


def result(round_, asked, result_page):
    page = children(result_page)
    labels = [n.name for n in page if n.getRoleName() == "label"]
    score = next((RESULT.match(n) for n in labels if RESULT.match(n)), None)
    check(score is not None, f"the results show no «Верно N из M»: {labels}")
    right, total = int(score.group(1)), int(score.group(2))
    check(total == ROUND, f"the results count {total} questions, not {ROUND}")
    check(right == round_.score, f"the results say {right} right, the last question's score {round_.score}")
    # Each wrong answer asks its sign once more, a few questions on.
    check(asked == ROUND + round_.verdicts[False],
          f"{asked} questions asked, not {ROUND} and one for each of the {round_.verdicts[False]} wrong answers")
    missed = find(result_page, "list", "Ошибки")
    check(missed is not None and missed.childCount == ROUND - right,
          f"the results list {missed.childCount if missed else 'no'} missed signs, not {ROUND - right}")
    again = find(result_page, "push button", "Ещё раз")
    wait_for("«Ещё раз» has the keyboard on the results", lambda: focused(again), 20)
    check(again.description.startswith(f"Итоги. {score.group(0)}. "),
          f"«Ещё раз», where the keyboard lands, does not sum the round up: {again.description!r}")
    ok(f"the results: «{score.group(0)}», after {asked} questions, {round_.verdicts[True]} answers right and "
       f"{round_.verdicts[False]} wrong; {round_.kinds[True]} by picture, {round_.kinds[False]} by name")
    if not (round_.verdicts[True] and round_.verdicts[False]):
        print("note: the answers were not both right and wrong this time", flush=True)


def main():
    program = sys.argv[1]
    shots = Shots(sys.argv[2] if len(sys.argv) > 2 else None)
    log = tempfile.TemporaryFile()
    proc, app, window = start(program, log)
    try:
        dialog, dialog_window = open_trainer(proc, app, window)
        choose_ten(dialog)
        round_ = Round(dialog, dialog_window, shots)
        shots.before(dialog_window)
        key("Return")
        asked, result_page = round_.play()
        result(round_, asked, result_page)
        shots.take(dialog_window, "result")
        esc_twice(proc, window, dialog_window, "the trainer", lambda: not has(dialog, pyatspi.STATE_SHOWING))
    except AssertionError:
        log.seek(0)
        print(f"the program's output:\n{log.read().decode('utf-8', 'replace')}", file=sys.stderr)
        raise
    finally:
        shots.close()
        stop(proc)


if __name__ == "__main__":
    run(main)
