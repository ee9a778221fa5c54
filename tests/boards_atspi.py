"""The sign boards as a screen reader and a keyboard user meet them, through
AT-SPI on a private session bus: the program is started here, with its
accessibility bridge on, on the X display the caller set up.

    boards_atspi.py PROGRAM [SCREENSHOT.png]

Prints what it found of one tile (role, name, extents, actions) and fails
with a message on the first thing that is not as it should be.
"""

import os
import subprocess
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# Debian 12's bindings flag their interface getters as old; they still work.
warnings.filterwarnings("ignore", category=DeprecationWarning)

TILE_68 = "(Рис. 3.4) Движение грузовых автомобилей запрещено"
TILE_70 = "(Рис. 3.6) Движение тракторов запрещено"
TILE_84 = "(Рис. 3.18.2) Поворот налево запрещен"
THIRD_PAGE = "Запрещающие знаки"


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def walk(node, depth=0):
    yield node
    if depth > 40:
        return
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield from walk(child, depth + 1)


def find_app(name, timeout=20):
    desktop = Atspi.get_desktop(0)
    end = time.time() + timeout
    while time.time() < end:
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_name() == name:
                return app
        time.sleep(0.2)
    fail("the program never showed up on the accessibility bus")


def actions_of(node):
    action = node.get_action_iface()
    if action is None:
        return []
    return [action.get_action_name(i) for i in range(action.get_n_actions())]


def press(node, name="Press"):
    action = node.get_action_iface()
    names = actions_of(node)
    if name not in names:
        fail(f"{node.get_name()!r} has no {name} action, only {names}")
    action.do_action(names.index(name))


def box_texts(app):
    texts = []
    for node in walk(app):
        if node.get_role() == Atspi.Role.TEXT:
            text = node.get_text_iface()
            texts.append(text.get_text(0, text.get_character_count()))
    return texts


def wait_for(predicate, timeout=5.0):
    end = time.time() + timeout
    while time.time() < end:
        if predicate():
            return True
        time.sleep(0.1)
    return False


def click_middle(node):
    e = node.get_extents(Atspi.CoordType.SCREEN)
    subprocess.run(["xdotool", "mousemove", str(e.x + e.width // 2), str(e.y + e.height // 2), "click", "1"],
                   check=True)


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "60", *names], check=True)


def main():
    program = sys.argv[1]
    screenshot = sys.argv[2] if len(sys.argv) > 2 else None
    proc = subprocess.Popen([program])
    try:
        run(proc, screenshot)
        if proc.poll() is not None:
            fail(f"the program ended during the test, status {proc.returncode}")
    finally:
        proc.terminate()
        proc.wait(timeout=10)


def pump(until, timeout=10.0):
    """Runs the main loop, which delivers the bus's events, until until()
    holds or timeout seconds have passed; whether it holds."""
    context = GLib.MainContext.default()
    end = time.monotonic() + timeout
    while not until():
        if time.monotonic() > end:
            return False
        if not context.iteration(False):
            time.sleep(0.02)
    return True


def run(proc, screenshot):
    app = find_app("ladevir")
    # Focus moves, as the screen reader hears them. The program learns of a
    # listener through the registry and sends focus events only from then on:
    # registered this early, that is long done when the keys below are sent,
    # since the program answers the calls in between in order.
    focused = []

    def on_focus(event):
        if event.detail1 == 1 and event.source is not None:
            focused.append(event.source.get_name())

    listener = Atspi.EventListener.new(on_focus)
    listener.register("object:state-changed:focused")

    if not wait_for(lambda: any(n.get_name() == TILE_68 for n in walk(app)), 20):
        fail("no tile named by the caption line of tile 68")
    nodes = list(walk(app))

    # Every tile is there, whichever page shows: 250 buttons named "(Рис. ...".
    tiles = [n for n in nodes if n.get_role() == Atspi.Role.PUSH_BUTTON and n.get_name().startswith("(Рис. ")]
    if len(tiles) != 250:
        fail(f"{len(tiles)} tiles in the tree, not 250")
    # Each tells what its picture shows, not its caption again, then its place.
    for n in tiles:
        description = n.get_description()
        looks = description.rsplit(". ", 1)[0]
        if not looks or looks == description or n.get_name().split(") ", 1)[1] in looks:
            fail(f"{n.get_name()!r} is described as {description!r}")
    print(f"tile: description {tiles[0].get_description()!r}")
    labels = [n for n in nodes if n.get_role() == Atspi.Role.LABEL and n.get_name().startswith("Рис")]
    if len(labels) != 236:
        fail(f"{len(labels)} figure labels in the tree, not 236")

    tile = next(n for n in tiles if n.get_name() == TILE_68)
    ext = tile.get_extents(Atspi.CoordType.SCREEN)
    print(f"tile: role {tile.get_role_name()!r}, name {tile.get_name()!r}")
    print(f"tile: extents x {ext.x}, y {ext.y}, {ext.width} x {ext.height} (screen)")
    print(f"tile: actions {actions_of(tile)}")
    if (ext.width, ext.height) != (40, 40):
        fail(f"tile 68 is {ext.width} x {ext.height} on the screen, not 40 x 40")

    # The press action fills the box of the tile's page, though the page is not showing.
    press(tile)
    if not wait_for(lambda: any(t.startswith(TILE_68 + "\n") for t in box_texts(app))):
        fail(f"pressing tile 68 left the boxes as {box_texts(app)}")
    print(f"press: a box now reads {next(t for t in box_texts(app) if t.startswith(TILE_68))!r}")

    # Its extents are where it is on the screen: a click there shows it.
    # The page's tab, clicked where the tree says it is.
    page_tab = next((n for n in nodes if n.get_name() == THIRD_PAGE and actions_of(n)), None)
    if page_tab is None:
        fail(f"no tab {THIRD_PAGE!r} to click")
    click_middle(page_tab)
    other = next(n for n in tiles if n.get_name() == TILE_70)
    def showing():
        other.clear_cache()  # states are cached on this side of the bus
        return other.get_state_set().contains(Atspi.StateType.SHOWING)

    if not wait_for(showing):
        fail(f"tile 70 does not show with its page: tab {page_tab.get_role_name()} {actions_of(page_tab)}, states {[s.value_nick for s in other.get_state_set().get_states()]}")
    click_middle(other)
    if not wait_for(lambda: any(t.startswith(TILE_70 + "\n") for t in box_texts(app))):
        fail(f"a click at the middle of tile 70's extents left the boxes as {box_texts(app)}")
    print("click: the middle of tile 70's extents shows tile 70")

    # The events of the clicks so far arrived before the answers that showed
    # their effect: they are handed out and left behind.
    pump(lambda: not GLib.MainContext.default().pending())
    heard_before = len(focused)

    def tiles_heard():
        return [n for n in focused[heard_before:] if n.startswith("(Рис. ")]

    # The box has the focus; Tab goes on to the board, at the tile last clicked.
    keys("Tab")
    pump(lambda: tiles_heard())
    keys("Right", "Right", "Down")
    pump(lambda: len(tiles_heard()) >= 4)
    listener.deregister("object:state-changed:focused")
    print(f"focus: heard {focused[heard_before:]}")
    # From tile 70, the one last clicked: right to 71, right to 72, down to 84.
    wanted = [TILE_70, "(Рис. 3.7) Движение с прицепом запрещено", "(Рис. 3.8) Движение гужевых повозок запрещено",
              TILE_84]
    if tiles_heard() != wanted:
        fail(f"the focus moves were heard as {focused[heard_before:]}, not as {wanted}")
    last = tiles_heard()[-1]
    if screenshot:
        subprocess.run(["import", "-window", "root", screenshot], check=True)
    keys("Return")
    if not wait_for(lambda: any(t.startswith(last + "\n") for t in box_texts(app))):
        fail(f"Enter on {last!r} left the boxes as {box_texts(app)}")
    print(f"keyboard: Enter on {last!r} shows it")
    if screenshot:
        # The text is in the box before it is painted there.
        before = screenshot + ".before.png"
        os.replace(screenshot, before)

        def repainted():
            subprocess.run(["import", "-window", "root", screenshot], check=True)
            same = subprocess.run(["compare", "-metric", "AE", before, screenshot, "null:"], capture_output=True)
            return same.stderr.strip() != b"0"

        if not wait_for(repainted, 20):
            fail("the screen did not change after Enter")
        os.remove(before)


main()
