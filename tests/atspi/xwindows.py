"""What the real-window tests driven from Python share: the keys, the X
windows found by the process that owns them (never by title), and the
program started on the display and seen on the accessibility bus.

Run by the system's python3, inside the bus that session.sh provides, on a
display with a window manager."""

import subprocess

from atspi import application, wait_for

TITLE = "Ладевир РФ 2006"


def check(condition, what):
    if not condition:
        raise AssertionError(what)


def ok(what):
    print(f"ok: {what}", flush=True)


def out(*command):
    return subprocess.run(command, capture_output=True, check=False).stdout.decode("utf-8", "replace").strip()


def key(*names):
    subprocess.run(["xdotool", "key", *names], check=True)


def windows_of(pid):
    return [int(w) for w in out("xdotool", "search", "--onlyvisible", "--pid", str(pid)).split()]


def viewable(window):
    return "Map State: IsViewable" in out("xwininfo", "-id", str(window))


def has_keyboard(window):
    return out("xdotool", "getwindowfocus") == str(window)


def window_title(window):
    return out("xdotool", "getwindowname", str(window))


def transient_for(window):
    got = out("xprop", "-id", str(window), "WM_TRANSIENT_FOR").split()
    return int(got[-1], 16) if got and got[-1].startswith("0x") else None


def start(program, log):
    """The program, its output to `log`, once its main window has the
    keyboard: the process, its node on the bus and the window."""
    proc = subprocess.Popen(["setpriv", "--pdeathsig", "TERM", "--", program], stdout=log, stderr=log)
    window = wait_for("the main window", lambda: (windows_of(proc.pid) or [None])[0], 20)
    check(window_title(window) == TITLE, f"the main window is titled {window_title(window)!r}")
    wait_for("the main window gets the keyboard", lambda: has_keyboard(window), 20)
    app = application("ladevir")
    return proc, app, window


def new_window(proc, shown, what, timeout=20):
    """The program's window that shows besides the `shown` ones."""
    return wait_for(what, lambda: ([w for w in windows_of(proc.pid) if w not in shown] or [None])[0], timeout)


def esc_twice(proc, window, dialog_window, what, gone):
    """Esc closes `what`, the dialog in `dialog_window`, till `gone` holds on
    the bus, and leaves the program running, its main window with the
    keyboard; a second Esc ends the program with status 0."""
    key("Escape")
    wait_for(f"Esc: {what} closes", lambda: not viewable(dialog_window), 20)
    wait_for(f"{what} gone from the screen reader's view", gone, 20)
    check(proc.poll() is None, f"Esc in {what} ended the program (status {proc.returncode})")
    wait_for("the main window gets the keyboard back", lambda: has_keyboard(window), 20)
    ok(f"Esc: {what} closed, the main window runs and has the keyboard")
    key("Escape")
    try:
        status = proc.wait(timeout=20)
    except subprocess.TimeoutExpired:
        raise AssertionError("a second Esc did not end the program")
    check(status == 0, f"the program ended with status {status}")
    ok("a second Esc: the program ended with status 0")
