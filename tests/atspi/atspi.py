"""What the accessibility tests share: the program's tree as a screen
reader sees it over AT-SPI, found by role and name, and waiting for it.

Run by the system's python3 (Debian's python3-pyatspi), inside the bus that
session.sh provides."""

import sys
import time

import pyatspi


def wait_for(what, probe, timeout=10.0):
    """probe() until it gives something true; that, or AssertionError."""
    end = time.monotonic() + timeout
    while True:
        got = probe()
        if got:
            return got
        if time.monotonic() > end:
            raise AssertionError(f"{what}: not within {timeout:g} s")
        time.sleep(0.05)


def application(name, timeout=20.0):
    """The running application called `name` on the bus."""

    def probe():
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == name:
                return app
        return None

    return wait_for(f"application {name!r} on the accessibility bus", probe, timeout)


def find(root, role, name=None):
    """The first node under root (root included) with this role name and,
    if given, this name; None if there is none."""
    found = pyatspi.findDescendant(
        root, lambda n: n is not None and n.getRoleName() == role and (name is None or n.name == name))
    if found is None and root.getRoleName() == role and (name is None or root.name == name):
        return root
    return found


def find_all(root, role):
    return pyatspi.findAllDescendants(root, lambda n: n is not None and n.getRoleName() == role)


def states(node):
    return set(node.getState().getStates())


def showing(node):
    return pyatspi.STATE_SHOWING in states(node)


def checked(node):
    return pyatspi.STATE_CHECKED in states(node)


def actions(node):
    act = node.queryAction()
    return [act.getName(i) for i in range(act.nActions)]


def do_action(node, name):
    """Runs the node's action `name` and returns how long the call took."""
    act = node.queryAction()
    for i in range(act.nActions):
        if act.getName(i) == name:
            start = time.monotonic()
            act.doAction(i)
            return time.monotonic() - start
    raise AssertionError(f"{node.getRoleName()} {node.name!r} has no action {name!r}: {actions(node)}")


def outline(node, depth=0, keep=lambda n: True, out=None):
    """Role and name of every kept node, indented by depth."""
    out = [] if out is None else out
    if keep(node):
        out.append("  " * depth + f"{node.getRoleName()}: {node.name!r}")
    for child in node:
        if child is not None:
            outline(child, depth + 1, keep, out)
    return out


def stop(proc):
    """The program, if the test left it running."""
    if proc.poll() is None:
        proc.kill()
        proc.wait()


def run(main):
    """main(); an AssertionError from it is the test's failure, said as one."""
    try:
        main()
    except AssertionError as e:
        print(f"FAIL: {e}", file=sys.stderr)
        sys.exit(1)
