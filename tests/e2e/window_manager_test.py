#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The game under X11 window managers, each with its default settings.
- centring (openbox, which frames its windows with a title bar and tells the
  frame before a window is shown): the main window's whole frame, at the
  size the window was designed at, sits in the middle of the screen from the
  moment it shows.
- caption (openbox): a message box is wide enough for the window manager to
  draw its caption "Шансолёт" whole in the title bar.
- first-maps (a window manager of the test's own, first_maps.py): each window
  asks to be mapped for the first time at its one size, its size hints'
  minimum and maximum; a message box at the size it opens at. Each names
  its class (WM_CLASS) in Latin-1, as X11 has it, with the instance the
  desktop entry's StartupWMClass names.
- i3 (tiling): the windows float at their size, with nothing black beside
  what they draw, and the game ends with 0 when i3 closes it.
- kwin (KDE's, on X11): no maximising and no resizing offered; a drag of the
  frame's corner and a double click on its title leave the window as it
  was; the game ends with 0 when KWin closes it.
- i3-tiling: i3's "toggle floating" tiles the main window, then the about
  window beside it: each fills its tile, drawn whole, and the main window
  plays there; toggled again, each floats where it floated before.
- states-openbox, states-kwin, states-fluxbox, states-icewm: a full-screen
  and a maximised state asked for by another program, for each window, with
  the game stopped until the window manager has answered and with it
  running: the window leaves a state it is given and stands where it stood,
  drawn whole.
Usage: window_manager_test.py CHECK <executable> <window_facts.json> <work directory>
  CHECK: centring|caption|first-maps|i3|kwin|i3-tiling|states-openbox|states-kwin|states-fluxbox|states-icewm"""
import json
import os
import signal
import subprocess
import sys
import time

from harness.checks import fail, poll
from harness.display import QT_LEAKS_LEFT_OUT, Desktop
from harness.facts import Facts
from harness.screenshot import settled_screenshot
from harness.window_manager import (ask_window_manager, frame_extents, frame_geometry, request_state, wait_active,
                                    window_states)
from harness.x_windows import client_geometry, shown_windows, window_titled

SCREEN = (1024, 768)


def run(desktop, *command):
    return desktop.x_run(*command).stdout


def difference(a, b):
    return sum(abs(x - y) for x, y in zip(a, b)) / len(a)


def check_centring(desktop, game, facts):
    desktop.start([game], "game.log")
    window = window_titled(desktop, facts.main_window["title"])
    # From the first moment it shows, then for a while: it never moves. A move
    # that must not come sends no event to wait for, so the window is watched
    # for a fixed time (1.5 s).
    positions = []
    for _ in range(15):
        positions.append(client_geometry(desktop, window)[:2])
        time.sleep(0.1)
    left, top, width, height = client_geometry(desktop, window)
    frame_left, frame_right, frame_top, frame_bottom = frame_extents(desktop, window)
    menu = height - facts.client_size[1]
    if not 15 <= menu <= 30:
        fail(f"client height {height}: no {facts.client_size[1]}-px client area under a menu bar")
    if any(position != positions[0] for position in positions):
        fail(f"the window moved after it showed: {positions}")

    whole_width = frame_left + facts.main_window["designedClientWidth"] + frame_right
    whole_height = frame_top + menu + facts.main_window["designedClientHeight"] + frame_bottom
    expected = ((SCREEN[0] - whole_width) // 2, (SCREEN[1] - whole_height) // 2)
    placed = (left - frame_left, top - frame_top)
    print(f"frame extents {frame_left}, {frame_right}, {frame_top}, {frame_bottom}; "
          f"frame at {placed}, centred would be {expected}")
    if abs(placed[0] - expected[0]) > 1 or abs(placed[1] - expected[1]) > 1:
        fail(f"the frame's top-left corner is at {placed}, not at {expected}: the whole frame "
             f"({whole_width} × {whole_height} at the designed size) is not centred")


def title_bar(desktop, window):
    left, top, width, _ = frame_geometry(desktop, window)
    return left, top, width, frame_extents(desktop, window)[2]


def set_title(desktop, window, title):
    run(desktop, "xprop", "-id", window, "-f", "_NET_WM_NAME", "8u", "-set", "_NET_WM_NAME", title)


def check_caption(desktop, game, facts):
    title = facts.main_window["title"]
    desktop.xdotool("mousemove", "0", "0")
    desktop.start([game], "game.log")
    window = window_titled(desktop, title)
    wait_active(desktop, window)

    # The caption as the window manager draws it where there is room: the main
    # window's title bar with that caption, less the same bar with none.
    # Each redrawn bar differs from the one before (the frame is redrawn late).
    bar = title_bar(desktop, window)
    before = settled_screenshot(desktop, "title-bar", bar)
    set_title(desktop, window, "")
    empty = settled_screenshot(desktop, "empty-title-bar", bar, differing_from=before)
    set_title(desktop, window, facts.application_name)
    titled = settled_screenshot(desktop, "caption-title-bar", bar, differing_from=empty)
    set_title(desktop, window, title)
    ink = [(i // 3) % empty.width for i in range(len(empty.pixels)) if empty.pixels[i] != titled.pixels[i]]
    ink_rows = [(i // 3) // empty.width for i in range(len(empty.pixels)) if empty.pixels[i] != titled.pixels[i]]
    if not ink:
        fail("the window manager draws no caption in a wide window either")
    x0, x1, y0, y1 = min(ink), max(ink) + 1, min(ink_rows), max(ink_rows) + 1
    caption = titled.crop(x0, y0, x1 - x0, y1 - y0)
    background = empty.crop(x0, y0, x1 - x0, y1 - y0)
    contrast = difference(caption.pixels, background.pixels)
    print(f"the caption takes {x1 - x0} × {y1 - y0} pixels of a {empty.width}-pixel title bar")

    # "Старт" with the empty first guess: the first move's box.
    client_left, client_top, _, height = client_geometry(desktop, window)
    menu = height - facts.client_size[1]
    x, y = facts.centre("Button1")
    desktop.xdotool("mousemove", str(client_left + x), str(client_top + menu + y), "click", "1")
    box = window_titled(desktop, facts.application_name)
    wait_active(desktop, box)
    box_bar = title_bar(desktop, box)
    shot = settled_screenshot(desktop, "box-title-bar", box_bar)
    print(f"the box's title bar is {shot.width} pixels wide")
    if shot.width < x1 - x0 or shot.height < y1:
        fail(f"the box's title bar ({shot.width} × {shot.height}) cannot hold the caption")
    best = min(difference(shot.crop(x, y0, x1 - x0, y1 - y0).pixels, caption.pixels)
               for x in range(shot.width - (x1 - x0) + 1))
    print(f"caption against the box's title bar: best mean difference {best:.1f}, "
          f"against the bare title bar {contrast:.1f}")
    if best > contrast / 4:
        fail(f"the box's title bar does not show the caption {facts.application_name} whole")


def main_window_size(facts):
    """The main window's one size: its client area under the menu bar."""
    width, height = facts.client_size
    return width, height + facts.menu_bar_height


def open_first_move_box(desktop, facts, window):
    """Clicks "Старт" with the first move's empty guess: the "Угадано" box."""
    left, top, _, _ = client_geometry(desktop, window)
    x, y = facts.centre("Button1")
    desktop.xdotool("mousemove", str(left + x), str(top + facts.menu_bar_height + y), "click", "1")
    return window_titled(desktop, facts.application_name)


def open_about_window(desktop, facts, window):
    """The about window, from the menu by the mouse."""
    left, top, _, _ = client_geometry(desktop, window)
    places = facts.about_item
    # The item is clicked once the drop-down is on the screen.
    drop_down = (left + places.drop_down[0], top + places.drop_down[1], *places.drop_down[2:])
    closed = settled_screenshot(desktop, "menu-closed", drop_down)
    desktop.xdotool("mousemove", str(left + places.title[0]), str(top + places.title[1]), "click", "1")
    settled_screenshot(desktop, "menu-open", drop_down, differing_from=closed)
    desktop.xdotool("mousemove", str(left + places.item[0]), str(top + places.item[1]), "click", "1")
    return window_titled(desktop, facts.about_window["title"])


def check_first_maps(desktop, game, facts):
    from harness.first_maps import FirstMaps
    maps = FirstMaps(desktop.x_display)
    desktop.start([game], "game.log")
    title = facts.main_window["title"]
    window = window_titled(desktop, title)
    about = open_about_window(desktop, facts, window)
    desktop.x_run("xdotool", "windowunmap", "--sync", about)
    box = open_first_move_box(desktop, facts, window)
    expected = {title: main_window_size(facts),
                facts.about_window["title"]: (facts.about_window["clientWidth"], facts.about_window["clientHeight"])}
    for name in (title, facts.about_window["title"], facts.application_name):
        first = poll(lambda: maps.of(name), "the first map of " + name)
        print(f"{name}: asked to be mapped at {first.size}, minimum {first.minimum}, maximum {first.maximum}")
        size = expected.get(name, first.size)
        if first.size != size or first.minimum != size or first.maximum != size:
            fail(f"{name} asked to be mapped at {first.size} with the minimum {first.minimum} and the maximum "
                 f"{first.maximum}, not at its one size {size}")
    shown = client_geometry(desktop, box)[2:]
    if shown != maps.of(facts.application_name).size:
        fail(f"the box shows at {shown}, not at the size it opened at")
    check_window_class(desktop, {title: window, facts.about_window["title"]: about, facts.application_name: box})


def startup_wm_class():
    entry = os.path.join(os.path.dirname(__file__), "..", "..", "packaging", "shansolet.desktop.in")
    with open(entry, encoding="utf-8") as lines:
        return next(line.split("=", 1)[1].strip() for line in lines if line.startswith("StartupWMClass="))


def check_window_class(desktop, windows):
    """WM_CLASS holds two Latin-1 strings (ICCCM 4.1.2.5): xprop shows any
    other byte as an octal escape. The instance is the desktop entry's."""
    instance = startup_wm_class()
    for name, window in windows.items():
        value = run(desktop, "xprop", "-id", window, "WM_CLASS").strip()
        print(f"{name}: {value}")
        strings = value.partition(" = ")[2].split(", ")
        if "\\" in value or not value.isascii() or len(strings) != 2 or strings[0] != f'"{instance}"' \
                or not strings[1].strip('"').isprintable() or not strings[1].strip('"'):
            fail(f"{name}: WM_CLASS is {value}, not the instance {instance!r} and a class in Latin-1")


def allowed_actions(desktop, window):
    return run(desktop, "xprop", "-id", window, "_NET_WM_ALLOWED_ACTIONS")


def check_no_resizing(desktop, window, size):
    """The window manager offers no resizing and no maximising for the window."""
    actions = poll(lambda: "_NET_WM_ACTION_" in allowed_actions(desktop, window) and allowed_actions(desktop, window),
                   "the actions allowed on " + window)
    offered = [action for action in ("RESIZE", "MAXIMIZE_HORZ", "MAXIMIZE_VERT") if "_NET_WM_ACTION_" + action in actions]
    if offered:
        fail(f"the window manager offers {offered} for a window of one size: {actions.strip()}")
    if client_geometry(desktop, window)[2:] != size:
        fail(f"the window is {client_geometry(desktop, window)[2:]}, not {size}")


def check_nothing_black(desktop, window, name):
    """What the window shows fills it: its last column and row are not the
    black of a window larger than what it draws."""
    left, top, width, height = client_geometry(desktop, window)
    shot = settled_screenshot(desktop, name, (left, top, width, height))
    edges = [shot.pixel(width - 1, y) for y in range(height)] + [shot.pixel(x, height - 1) for x in range(width)]
    if (0, 0, 0) in edges:
        fail(f"black at the window's right or bottom edge ({name}.png)")


def close_by_window_manager(desktop, facts, game, window, command):
    """Closes the window as the player does with the window manager (its
    close button, or i3's kill), with the window manager's own command; the
    game ends with 0."""
    command(int(window, 0))
    desktop.wait_for_clean_end(game, "the window manager closed the main window", 30, facts)


def net_close_window(desktop):
    """What a frame's close button does, as a command: the window manager is
    asked to close the window (_NET_CLOSE_WINDOW), and asks the game."""
    return lambda window: ask_window_manager(desktop, hex(window), "_NET_CLOSE_WINDOW", [0, 2])


def i3(desktop, *arguments):
    return subprocess.run(["i3-msg", *arguments], env=desktop.env, check=True, capture_output=True, text=True).stdout


def check_i3(desktop, game_path, facts):
    game = desktop.start([game_path], "game.log", QT_LEAKS_LEFT_OUT)
    window = window_titled(desktop, facts.main_window["title"])
    size = main_window_size(facts)

    def floating(tree, wanted):
        """The floating windows in i3's tree, by X window id."""
        for node in tree.get("floating_nodes", []) + tree.get("nodes", []):
            if node.get("window") == wanted and node.get("floating", "").endswith("_on"):
                return node
            found = floating(node, wanted)
            if found:
                return found
        return None

    tree = i3(desktop, "-t", "get_tree")
    with open(os.path.join(desktop.work, "i3-tree.json"), "w") as file:
        file.write(tree)
    if not floating(json.loads(tree), int(window, 0)):
        fail("i3 tiles the main window (i3-tree.json: i3's tree)")
    if client_geometry(desktop, window)[2:] != size:
        fail(f"i3 gives the main window {client_geometry(desktop, window)[2:]}, not its size {size}")
    check_nothing_black(desktop, window, "main-window")
    about = open_about_window(desktop, facts, window)
    about_size = (facts.about_window["clientWidth"], facts.about_window["clientHeight"])
    if client_geometry(desktop, about)[2:] != about_size:
        fail(f"i3 gives the about window {client_geometry(desktop, about)[2:]}, not its size {about_size}")
    check_nothing_black(desktop, about, "about-window")
    close_by_window_manager(desktop, facts, game, window, lambda id: i3(desktop, f"[id={id}]", "kill"))


def check_kwin(desktop, game_path, facts):
    game = desktop.start([game_path], "game.log", QT_LEAKS_LEFT_OUT)
    window = window_titled(desktop, facts.main_window["title"])
    wait_active(desktop, window)
    size = main_window_size(facts)
    check_no_resizing(desktop, window, size)
    before = client_geometry(desktop, window)
    extents = frame_extents(desktop, window)
    frame_left, frame_right, frame_top, frame_bottom = extents
    left, top, width, height = before
    # A drag of the frame's bottom-right corner, outwards.
    corner = (left + width + frame_right - 1, top + height + frame_bottom - 1)
    desktop.xdotool("mousemove", "--sync", *map(str, corner), "mousedown", "1")
    for step in range(1, 7):
        desktop.xdotool("mousemove", "--sync", str(corner[0] + 10 * step), str(corner[1] + 7 * step))
    desktop.xdotool("mouseup", "1")
    # A double click on the title, which maximises a window that can be.
    desktop.xdotool("mousemove", "--sync", str(left + width // 2), str(top - frame_top // 2),
                    "click", "--repeat", "2", "--delay", "100", "1")
    # Moved a step away and back, so that every press above is behind KWin.
    desktop.xdotool("mousemove", "--sync", "5", "5")
    settled_screenshot(desktop, "after-drag-and-double-click")
    after = client_geometry(desktop, window)
    if after != before or frame_extents(desktop, window) != extents:
        fail(f"the window went from {before} to {after}, its frame from {extents} to "
             f"{frame_extents(desktop, window)}")
    if "MAXIMIZED" in run(desktop, "xprop", "-id", window, "_NET_WM_STATE"):
        fail("KWin maximised the window")
    check_nothing_black(desktop, window, "main-window")
    about = open_about_window(desktop, facts, window)
    check_no_resizing(desktop, about, (facts.about_window["clientWidth"], facts.about_window["clientHeight"]))
    close_by_window_manager(desktop, facts, game, window, net_close_window(desktop))


def window_picture(desktop, window, name):
    """The X window as it shows, its frame left out, once the screen has settled."""
    return settled_screenshot(desktop, name, client_geometry(desktop, window))


def undrawn(shot, own):
    """The pixels of an X window's picture (shot) that are not what the
    window draws at its own size (own, its picture then) carried on: within
    that size black where its own picture has none, the black of an X window
    that nothing has drawn; to the right of it anything but each row's last
    pixel there (the menu bar's, below it the ground), below it anything
    but the last row. Their number."""
    black = bytes(3)
    count = 0
    for y in range(shot.height):
        row = shot.row(y)
        inside = min(own.width, shot.width)
        if y < own.height:
            count += sum(1 for x in range(inside) if row[3 * x:3 * x + 3] == black and own.pixel(x, y) != (0, 0, 0))
            beyond = bytes(own.pixel(own.width - 1, y)) * (shot.width - inside)
        else:
            edge = own.row(own.height - 1)
            count += sum(1 for x in range(inside) if row[3 * x:3 * x + 3] != edge[3 * x:3 * x + 3])
            beyond = bytes(own.pixel(own.width - 1, own.height - 1)) * (shot.width - inside)
        right = row[3 * inside:]
        if right != beyond:
            count += sum(1 for x in range(0, len(right), 3) if right[x:x + 3] != beyond[x:x + 3])
    return count


def wait_drawn(desktop, window, own, name):
    """The X window's settled picture once all of it is drawn (undrawn()
    finds nothing), as the window manager has sized it."""
    seen = None

    def drawn():
        nonlocal seen
        shot = window_picture(desktop, window, name)
        seen = undrawn(shot, own), shot.width, shot.height
        return seen[0] == 0 and shot

    return poll(drawn, lambda: f"{seen[0]} of the {seen[1]} × {seen[2]} pixels of the window are not drawn "
                               f"({name}.png; at its own size {own.width} × {own.height})")


def check_i3_tiling(desktop, game_path, facts):
    """i3's "toggle floating" (Alt+Shift+space) tiles a floating window,
    which then has the tile's size whatever its own: the main window alone
    on the screen, then the about window beside it (a floating window would
    lie over the tiled one)."""
    game = desktop.start([game_path], "game.log", QT_LEAKS_LEFT_OUT)
    window = window_titled(desktop, facts.main_window["title"])
    places = {}

    def tile(name, shown):
        own = window_picture(desktop, shown, name + "-floating")
        places[shown] = client_geometry(desktop, shown)
        i3(desktop, f"[id={int(shown, 0)}]", "floating", "toggle")
        tiled = poll(lambda: client_geometry(desktop, shown) != places[shown] and client_geometry(desktop, shown),
                     f"i3 to tile the {name}")
        print(f"{name}: floating at {places[shown]}, tiled at {tiled}")
        wait_drawn(desktop, shown, own, name + "-tiled")

    def float_again(name, shown):
        i3(desktop, f"[id={int(shown, 0)}]", "floating", "toggle")
        poll(lambda: client_geometry(desktop, shown) == places[shown],
             lambda: f"the {name} floats at {client_geometry(desktop, shown)}, not where it floated before, "
                     f"{places[shown]}")

    tile("main-window", window)
    # Played in the tile: the controls are where they always are.
    box = open_first_move_box(desktop, facts, window)
    wait_active(desktop, box)
    desktop.xdotool("key", "Return")
    poll(lambda: not shown_windows(desktop, facts.application_name), "Enter to close the box")
    about = open_about_window(desktop, facts, window)
    tile("about-window", about)
    float_again("about-window", about)
    float_again("main-window", window)
    close_by_window_manager(desktop, facts, game, window, lambda id: i3(desktop, f"[id={id}]", "kill"))


# The states each window manager puts a window of one size in when another
# program asks (seen on Debian 12's): a test that could see nothing there
# proves nothing.
STATES_GIVEN = {"openbox": {"FULLSCREEN"}, "fluxbox": {"FULLSCREEN", "MAXIMIZED"}, "icewm": {"FULLSCREEN"},
                "kwin": {"FULLSCREEN"}}
STATE_NAMES = {"FULLSCREEN": ("FULLSCREEN",), "MAXIMIZED": ("MAXIMIZED_VERT", "MAXIMIZED_HORZ")}
SCREEN_SIZED = {"FULLSCREEN", "MAXIMIZED_VERT", "MAXIMIZED_HORZ"}
BARRIER = "SKIP_TASKBAR"


def impose_state(desktop, game, window, state, stopped):
    """Asks the window manager for the state, as wmctrl -b add does; the
    states the window then has once the window manager has answered (it has
    added SKIP_TASKBAR, asked for after it: a state that no other changes, as
    fluxbox's full-screen state adds and takes away ABOVE). With the game
    stopped meanwhile, the state is seen before the game answers it."""
    if stopped:
        os.kill(game.pid, signal.SIGSTOP)
    try:
        request_state(desktop, window, True, *STATE_NAMES[state])
        request_state(desktop, window, True, BARRIER)
        return poll(lambda: BARRIER in window_states(desktop, window) and window_states(desktop, window),
                    "the window manager to answer the requests")
    finally:
        if stopped:
            os.kill(game.pid, signal.SIGCONT)


def check_state_left(desktop, game, window, state, name, own, stopped):
    """The window leaves the state and stands where it stood, drawn whole;
    whether the window manager gave the state (seen only if stopped)."""
    place = frame_geometry(desktop, window)
    given = bool(impose_state(desktop, game, window, state, stopped) & set(STATE_NAMES[state]))
    size = (own.width, own.height)

    def back():
        return (frame_geometry(desktop, window) == place and client_geometry(desktop, window)[2:] == size and
                not window_states(desktop, window) & SCREEN_SIZED)

    poll(back, lambda: f"the {name} is at {frame_geometry(desktop, window)} with its frame, in the states "
                       f"{sorted(window_states(desktop, window))}, not at {place} in its normal state")
    request_state(desktop, window, False, BARRIER)
    poll(lambda: BARRIER not in window_states(desktop, window), f"the window manager to take {BARRIER} away")
    when = "stopped" if stopped else "running"
    wait_drawn(desktop, window, own, f"{name}-after-{state.lower()}-{when}")
    after = frame_geometry(desktop, window)
    print(f"{name}, {state} asked for with the game {when}: {'given and left' if given else 'not seen'}; "
          f"the frame at {place}, after it {after}")
    if after != place or after[1] < 0:
        fail(f"the {name}'s frame went from {place} to {after} after the {state} state")
    return given


def check_states(desktop, game_path, facts):
    """Full-screen and maximised states asked for by another program (a
    pager, wmctrl -b add,fullscreen), with the game stopped until the window
    manager has answered, then with the game running: where the window
    manager gives one the window leaves it and goes back to where it stood,
    its title bar on the screen, drawn whole."""
    game = desktop.start([game_path], "game.log", QT_LEAKS_LEFT_OUT)
    window = window_titled(desktop, facts.main_window["title"])
    # As a pager asks: what counts here is the states, and fluxbox, under
    # load, may leave a new window unfocused.
    desktop.xdotool("windowactivate", window)
    wait_active(desktop, window)
    given = set()
    own = window_picture(desktop, window, "main-window")
    for state in STATE_NAMES:
        for stopped in (True, False):
            if check_state_left(desktop, game, window, state, "main-window", own, stopped):
                given.add(state)
    about = open_about_window(desktop, facts, window)
    wait_active(desktop, about)
    own = window_picture(desktop, about, "about-window")
    for state in STATE_NAMES:
        for stopped in (True, False):
            check_state_left(desktop, game, about, state, "about-window", own, stopped)
    missing = STATES_GIVEN[desktop.window_manager] - given
    if missing:
        fail(f"{desktop.window_manager} did not give the main window the states {sorted(missing)}, which it gives "
             f"a window of one size: nothing was seen of them")
    close_by_window_manager(desktop, facts, game, window, net_close_window(desktop))


CHECKS = {"centring": (check_centring, "openbox"), "caption": (check_caption, "openbox"),
          "first-maps": (check_first_maps, None), "i3": (check_i3, "i3"), "kwin": (check_kwin, "kwin"),
          "i3-tiling": (check_i3_tiling, "i3"),
          **{"states-" + name: (check_states, name) for name in STATES_GIVEN}}


def main(check, game, facts_path, work):
    facts = Facts(facts_path)
    if check not in CHECKS:
        fail("unknown check " + check)
    run_check, window_manager = CHECKS[check]
    with Desktop(work, screen=f"{SCREEN[0]}x{SCREEN[1]}x24", window_manager=window_manager) as desktop:
        run_check(desktop, game, facts)
    print("PASS")


if __name__ == "__main__":
    if len(sys.argv) != 5:
        fail("usage: " + __doc__.split("Usage: ")[1])
    main(*sys.argv[1:])
