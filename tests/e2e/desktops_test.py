#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The game natively on the Wayland desktops people use, each with its
default settings and no rule for the game.
- sway (tiles its windows, draws their frames on request): the game asks
  sway for its frames (xdg-decoration) and gets them, draws no title bar of
  its own, and announces each window's size as its only one, so that sway
  floats the main window and the message box of the first move at exactly
  that size, with sway's title bar and nothing cut off; sway's kill on the
  main window ends the game with exit code 0.
- mutter (GNOME's; draws no frames for Wayland programs): the game's own
  title bar on the main window, the message box of the first move and the
  about window, each outlined all round on mutter's screen (its screen cast),
  the size announced as the only one, and a right click on the bar and a
  click on its icon open mutter's window menu.
- KWin (KDE's; draws frames on request): the game asks for KWin's frame and
  gets it, and announces its size as the only one.
Usage: desktops_test.py <executable> <window facts (JSON)> <work directory> sway|mutter|kwin"""
import os
import re
import shutil
import subprocess
import sys

from harness.checks import fail, poll
from harness.display import QT_LEAKS_LEFT_OUT, Desktop
from harness.facts import Facts
from harness.protocol_log import ProtocolLog
from harness.screenshot import Picture, Screen, screenshot, settled_screenshot
from harness.wayland_windows import outline_problems, title_bar_corner, title_bar_on_screen

# The sanitizer build starts slowly.
START_TIMEOUT = 60
# The game's exit code counts: the leak checker of the sanitizer build
# leaves out what Qt leaves to the end.
GAME_ENV = {"WAYLAND_DEBUG": "1", **QT_LEAKS_LEFT_OUT}


def announced_size(window):
    """The size a window announced as its only one, else fails."""
    if window["min_size"] is None or window["min_size"] != window["max_size"] or 0 in window["min_size"]:
        fail(f"the window {window['title']!r} announced the minimum size {window['min_size']} and the maximum "
             f"size {window['max_size']}, not one size")
    return window["min_size"]


def sway_windows(tree):
    """Every window in sway's tree: (node, floating)."""
    found = []

    def walk(node, floating):
        if node.get("app_id") is not None or node.get("shell"):
            found.append((node, floating))
        for child in node.get("nodes", []):
            walk(child, floating)
        for child in node.get("floating_nodes", []):
            walk(child, True)

    walk(tree, False)
    return found


def sway_problems(desktop, log, app_id):
    """What keeps the game's windows shown now from being floating at the
    size they announced, with sway's title bar; and those windows."""
    found = log.read()
    windows = [(node, floating) for node, floating in sway_windows(desktop.sway_tree())
               if node.get("app_id") == app_id]
    problems = [] if windows else ["no window of the game in sway's tree"]
    for node, floating in windows:
        name = node.get("name")
        made = [window for window in found.windows if window["title"] == name]
        if not made:
            problems.append(f"sway shows a window {name!r} that the protocol log does not know")
            continue
        window = made[-1]
        if window["decoration"] != "server":
            problems.append(f"the window {name!r}: frame {window['decoration']!r} from xdg-decoration, not sway's")
        size = announced_size(window)
        rect = node["window_rect"]
        if not floating:
            problems.append(f"sway tiles the window {name!r}")
        if node["border"] != "normal" or node["deco_rect"]["height"] <= 0:
            problems.append(f"sway draws no title bar over the window {name!r} (border {node['border']})")
        if (rect["width"], rect["height"]) != size:
            problems.append(f"the window {name!r} is {rect['width']}x{rect['height']} on sway, announced {size}")
    return problems, [node for node, _ in windows]


def check_on_sway(desktop, log, app_id):
    """Every window of the game shown now: floating at the size it
    announced, with sway's title bar, once sway has settled them, and none
    of its own on the screen."""
    problems = []

    def settled():
        found, windows = sway_problems(desktop, log, app_id)
        problems[:] = found
        return not found and windows

    windows = poll(settled, lambda: "\n  ".join(["the game's windows on sway:"] + problems))
    for node in windows:
        rect = node["window_rect"]
        print(f"{node['name']}: floating, window {rect['width']}x{rect['height']} as announced, "
              f"sway's title bar {node['deco_rect']['height']} px")
    shot = Picture(screenshot(desktop, "sway-" + str(len(windows))))
    for node in windows:
        width = node["window_rect"]["width"]
        if title_bar_corner(shot.pixel, shot.width, shot.height, width):
            fail(f"a title bar of the game's own, {width} pixels wide, under sway's")
    return windows


def keyboard_entries(log_path):
    """How often a window of the game received the keyboard's focus."""
    with open(log_path, encoding="utf-8", errors="replace") as log:
        return len(re.findall(r"wl_keyboard[@#]\d+\.enter\(", log.read()))


def on_sway(desktop, game, facts):
    title = facts.main_window["title"]
    # A virtual keyboard for the whole run: each wtype that presses a key
    # brings one of its own, and the seat that loses its last keyboard takes
    # the game's with it.
    desktop.start(["wtype", "-s", str(3600 * 1000)], "keyboard.log")
    log_path = os.path.join(desktop.work, "game.log")
    process = desktop.start([game], "game.log", GAME_ENV)
    log = ProtocolLog(log_path, title)
    poll(lambda: any(n.get("name") == title and n.get("visible") for n, _ in sway_windows(desktop.sway_tree())),
         "the main window on sway", START_TIMEOUT)
    check_on_sway(desktop, log, facts.app_id)

    # The first move, by the keyboard ("Старт" has the focus): its box.
    poll(lambda: keyboard_entries(log_path), "the keyboard's focus on the main window")
    entries = keyboard_entries(log_path)
    subprocess.run(["wtype", "-k", "space"], env=desktop.env, check=True)
    poll(lambda: any(n.get("name") == facts.application_name and n.get("visible") for n, _ in sway_windows(desktop.sway_tree())),
         "the message box of the first move on sway")
    if len(check_on_sway(desktop, log, facts.app_id)) != 2:
        fail("not the main window and the message box alone on sway")
    poll(lambda: keyboard_entries(log_path) > entries, "the keyboard's focus on the box")
    subprocess.run(["wtype", "-k", "Return"], env=desktop.env, check=True)
    poll(lambda: facts.application_name not in log.read().shown, "Enter to close the box")

    # sway's own way to close a window: the game ends, and ends well.
    subprocess.run(["swaymsg", f'[app_id="{facts.app_id}" title="^{title}$"] kill'], env=desktop.env, check=True,
                   capture_output=True)
    desktop.wait_for_clean_end(process, "sway's kill on its main window", 30, facts)


def pointer_events(log_path):
    """The game's wl_pointer events so far: (name, arguments) each."""
    with open(log_path, encoding="utf-8", errors="replace") as log:
        return re.findall(r"wl_pointer[@#]\d+\.(enter|leave|motion)\(([^)]*)\)", log.read())


def pointer_place(events):
    """Where the pointer is on one of the game's surfaces after these events
    (surface-local), or None when on none."""
    if not events or events[-1][0] == "leave":
        return None
    arguments = events[-1][1].split(", ")
    return float(arguments[-2]), float(arguments[-1])


def outlined_window(screen, log, title, facts):
    """The shown window of that title on mutter's screen with the game's own
    title bar, active or not, and outlined all round: the top-left corner of
    its window geometry on the screen, and the bar's height; else fails.
    The about window may be shown inactive: as the menu's drop-down closes,
    Qt asks mutter to activate the main window again (xdg_activation_v1),
    and which of that and the about window's own request mutter hears last
    depends on when each one's token comes back."""
    window = next(w for w in reversed(log.read().windows) if w["title"] == title)
    size = announced_size(window)
    corner, bar, ground, _ = title_bar_on_screen(screen.shot, size[0], facts.title_bar.values(),
                                                 f"the window {title!r}, {size[0]} pixels wide, on the screen")
    name = f"{screen.name}-settled"
    shot = settled_screenshot(screen.desktop, name)
    problems = outline_problems(shot.pixel, shot.width, shot.height, corner, size)
    if problems:
        fail("\n  ".join([f"the window {title!r} at {corner} on {name}.png:"] + problems))
    state = next(state for state, colour in facts.title_bar.items() if colour == ground)
    print(f"{title}: at {corner}, {size[0]}x{size[1]}, own title bar {bar} px ({state}), outlined in "
          f"{shot.pixel(*corner)}")
    return corner, bar


def on_mutter(desktop, game, facts):
    """mutter places every window, as a Wayland client cannot place its
    own: the main window in the middle of the screen's width, near its top;
    the message box and the about window each right below the main window,
    their top-left corner at its bottom-left one, the first place mutter
    finds where a new window covers none. For each the game tells mutter
    its title, the application's id, the main window as its parent
    (xdg_toplevel.set_parent), its one size (the same minimum and maximum
    size) and its window geometry (the whole surface), and asks for it to
    be activated (xdg_activation_v1); no place, as the protocol has none
    for a window."""
    title = facts.main_window["title"]
    log_path = os.path.join(desktop.work, "game.log")
    desktop.start([game], "game.log", GAME_ENV)
    log = ProtocolLog(log_path, title)
    poll(lambda: title in log.read().shown, "the main window on mutter", START_TIMEOUT)
    geometry = poll(lambda: log.read().geometry, "the main window's geometry")
    remote = desktop.remote
    screen = Screen(desktop, "mutter")
    corner, bar = outlined_window(screen, log, title, facts)
    # mutter makes the seat's pointer on its first motion: to the screen's
    # corner, away from the window.
    remote.move_to(0, 0)
    poll(lambda: "get_pointer(" in open(log_path, encoding="utf-8", errors="replace").read(), "the game's pointer")

    def move_to(x, y):
        """To a place in the main window, by the stream's absolute motion;
        the game then hears the pointer there (surface-local: shifted by the
        window geometry's offset)."""
        remote.move_to(corner[0] + x, corner[1] + y)
        heard = (float(x + geometry[0]), float(y + geometry[1]))
        try:
            poll(lambda: pointer_place(pointer_events(log_path)) == heard, f"the game to hear the pointer at {heard}")
        except SystemExit:
            # What it heard last, and the screen (the pointer not drawn).
            print(f"the game's last pointer events: {pointer_events(log_path)[-4:]}; the screen: "
                  f"{screenshot(desktop, 'pointer-not-heard')}", file=sys.stderr)
            raise

    def menus():
        return next(w for w in log.read().windows if w["title"] == title)["window_menus"]

    # A right click on the bar, right of the icon, and a click on the icon:
    # each asks mutter for its window menu, on the press.
    bar_middle = bar // 2
    for place, button in (((60, bar_middle), remote.BUTTON_RIGHT), ((12, bar_middle), remote.BUTTON_LEFT)):
        before = menus()
        move_to(*place)
        remote.button(button, True)
        poll(lambda: menus() == before + 1, f"the window menu from a press at {place}")
        remote.button(button, False)

    def log_text():
        with open(log_path, encoding="utf-8", errors="replace") as log:
            return log.read()

    # A double click on the bar moves the window and maximises nothing.
    move_to(200, bar_middle)
    for _ in range(2):
        remote.button(remote.BUTTON_LEFT, True)
        remote.button(remote.BUTTON_LEFT, False)
    # mutter takes the input in order: once the game hears the pointer at its
    # next place, both clicks are behind it, whichever of them mutter kept
    # for the move the game asked for on the press.
    move_to(210, bar_middle)

    # The first move by the keyboard ("Старт" has the focus): its box.
    # mutter makes the seat's keyboard on its first key: a Shift.
    remote.key(0xffe1)
    poll(lambda: keyboard_entries(log_path), "the keyboard's focus on the main window")
    entries = keyboard_entries(log_path)
    remote.key(0x20)
    poll(lambda: facts.application_name in log.read().shown, "the message box of the first move")
    found = log.read()
    for window in found.windows:
        if window["title"] in found.shown:
            if window["decoration"] is not None:
                fail(f"mutter chose a frame for {window['title']!r}: it offers none")
            size = announced_size(window)
            print(f"{window['title']}: announced {size[0]}x{size[1]}, own title bar")
    outlined_window(screen, log, facts.application_name, facts)
    poll(lambda: keyboard_entries(log_path) > entries, "the keyboard's focus on the box")
    entries = keyboard_entries(log_path)
    remote.key(0xff0d)
    poll(lambda: facts.application_name not in log.read().shown, "Enter to close the box")
    # The box is gone for mutter too once the keyboard is back on the main
    # window: until then the box, modal, keeps the pointer from the main
    # window, and a motion then goes to no window at all.
    poll(lambda: keyboard_entries(log_path) > entries, "the keyboard's focus back on the main window")
    # The game has answered every input since the double click by now.
    if "set_maximized(" in log_text():
        fail("a double click on the bar asked mutter to maximise the window")

    # The about window from the menu: its title clicked, its first item taken by keys.
    menu_title = facts.about_item.title
    move_to(menu_title[0], bar + menu_title[1])
    remote.button(remote.BUTTON_LEFT, True)
    remote.button(remote.BUTTON_LEFT, False)
    poll(lambda: any(not popup["gone"] for popup in log.read().popups), "the menu's drop-down")
    remote.key(0xff54)
    remote.key(0xff0d)
    about_title = facts.about_window["title"]
    poll(lambda: about_title in log.read().shown, "the about window")
    outlined_window(screen, log, about_title, facts)


def on_kwin(desktop, game, facts):
    title = facts.main_window["title"]
    process = desktop.start([game], "game.log", GAME_ENV)
    log = ProtocolLog(os.path.join(desktop.work, "game.log"), title)
    poll(lambda: title in log.read().shown, "the main window on KWin", START_TIMEOUT)

    def main_window():
        return next(w for w in log.read().windows if w["title"] == title)

    poll(lambda: main_window()["decoration"], "KWin's choice of frame")
    window = main_window()
    size = announced_size(window)
    print(f"{title}: frame {window['decoration']}, announced {size[0]}x{size[1]}")
    # A window that draws its own bar asks for no frame at all (its frameless
    # hint keeps Qt from making the decoration object).
    if window["decoration"] != "server":
        fail(f"KWin left the frame to the game ({window['decoration']})")
    desktop.stop(process)


def main(game, facts, work, platform):
    shutil.rmtree(work, ignore_errors=True)
    with Desktop(work, platform=platform) as desktop:
        if platform == "sway":
            on_sway(desktop, game, facts)
        elif platform == "mutter":
            on_mutter(desktop, game, facts)
        else:
            on_kwin(desktop, game, facts)
    print("PASS")


if __name__ == "__main__":
    if len(sys.argv) != 5 or sys.argv[4] not in ("sway", "mutter", "kwin"):
        fail("usage: " + __doc__.split("Usage: ")[1])
    main(sys.argv[1], Facts(sys.argv[2]), sys.argv[3], sys.argv[4])
