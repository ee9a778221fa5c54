"""The main window and the about box through AT-SPI: roles and names, a tab's
actions, and menu commands that neither block the bus nor leave the program
running without windows.

    desktop.py PROGRAM
"""

import subprocess
import sys

import pyatspi

from atspi import application, do_action, find, find_all, run, showing, states, stop, wait_for

BOX_PREFIX = "Описание знака: "


def start(program):
    proc = subprocess.Popen([program], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    app = application("ladevir")
    frame = wait_for("the main window", lambda: find(app, "frame", "Ладевир РФ 2006"))
    return proc, app, frame


def box_of(frame, caption):
    return find(frame, "text", BOX_PREFIX + caption)


def tab(frame, caption):
    for role in ("page tab", "check box", "toggle button", "push button"):
        node = find(frame, role, caption)
        if node is not None:
            return node
    raise AssertionError(f"no tab {caption!r}")


def check(condition, what):
    if not condition:
        raise AssertionError(what)
    print(f"ok: {what}")


def roles_and_names(frame, app):
    boxes = [n for n in find_all(frame, "text") if n.name.startswith(BOX_PREFIX)]
    check(len(boxes) == 8, "eight description boxes, each named after its page")
    check(box_of(frame, "Предупреждающие знаки") is not None, "the first page's box is named after it")
    check(frame.getRoleName() == "frame", "the main window is a frame")
    check(tab(frame, "Знаки приоритета").getRoleName() == "page tab", "a tab is a page tab")
    first = tab(frame, "Предупреждающие знаки")
    print(f"tree: application {app.name!r} > {frame.getRoleName()} {frame.name!r}")
    print(f"tree:   tab: {first.getRoleName()} {first.name!r}, actions {action_names(first)}")
    print(f"tree:   box: {boxes[0].getRoleName()} {boxes[0].name!r}")


def action_names(node):
    act = node.queryAction()
    return [act.getName(i) for i in range(act.nActions)]


def tab_actions_switch_pages(frame):
    for caption, action in (("Запрещающие знаки", "Press"), ("Знаки сервиса", "Press"),
                            ("Предупреждающие знаки", "Press")):
        node = tab(frame, caption)
        names = action_names(node)
        if action not in names:
            raise AssertionError(f"tab {caption!r} has no {action!r} action: {names}")
        do_action(node, action)
        wait_for(f"{action} on {caption!r} shows its page",
                 lambda: pyatspi.STATE_SELECTED in states(node) and showing(box_of(frame, caption)))
        others = [n for n in find_all(frame, "text")
                  if n.name.startswith(BOX_PREFIX) and n.name != BOX_PREFIX + caption and showing(n)]
        check(not others, f"{action} on tab {caption!r} selects it and shows its page alone")


def about_box_does_not_block(app, frame):
    item = find(frame, "menu item", "О программе")
    took = do_action(item, action_names(item)[0])
    check(took < 2.0, f"pressing «О программе» returns at once ({took:.2f} s)")
    box = wait_for("the about box", lambda: find(app, "dialog", "О программе"))
    print(f"tree: about box: {box.getRoleName()} {box.name!r}")
    check(box.getRoleName() == "dialog", "the about box is a dialog")
    return box


def leaving_with_the_box_open_ends_the_run(proc, frame, box):
    exit_item = find(frame, "menu item", "Выход")
    took = do_action(exit_item, action_names(exit_item)[0])
    check(took < 2.0, f"pressing «Выход» with the about box open returns at once ({took:.2f} s)")
    try:
        ok = find(box, "push button")
        if ok is not None:
            do_action(ok, action_names(ok)[0])
    except Exception:  # the box may already be gone with its owner
        pass
    try:
        code = proc.wait(timeout=10)
    except subprocess.TimeoutExpired:
        proc.kill()
        raise AssertionError("the program is still running after «Выход» and OK")
    check(code == 0, f"the program ended with status {code}")


def main():
    proc, app, frame = start(sys.argv[1])
    try:
        roles_and_names(frame, app)
        tab_actions_switch_pages(frame)
        box = about_box_does_not_block(app, frame)
        leaving_with_the_box_open_ends_the_run(proc, frame, box)
    finally:
        stop(proc)


if __name__ == "__main__":
    run(main)
