#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the running game through the accessibility bus, as a screen reader
does, on an X display or natively on a Wayland compositor: every control of
the main window by role, name and description, a correct and a wrong move,
the message box read and closed, the labels' texts after each move, and the
about window opened from the menu and closed again. On Wayland, where nothing
can send input to a headless compositor, the screen reader's actions play
every step; the protocol log then shows what the game told the compositor,
and a screenshot the colours and the title bar.
With no-session-bus, the screen reader has its session bus but the game
has none (started over ssh -X, or by another user): it finds the
accessibility bus where the bus launcher announced it, on X on the root
window, on Wayland in AT_SPI_BUS_ADDRESS.
Usage: accessibility_test.py <executable> <window facts (JSON)> <work directory> x11 <close_window tool> [no-session-bus]
       accessibility_test.py <executable> <window facts (JSON)> <work directory> wayland [no-session-bus]"""
import os
import re
import sys

from harness.atspi_tree import (KIND_ROLES, MESSAGE_BOX_ROLE, TITLE_BAR_CLOSE, Atspi, client_area, control,
                                control_text, game_window, has_role, walk)
from harness.checks import fail, poll
from harness.display import SCREEN_READER_LEAKS_LEFT_OUT, Desktop
from harness.facts import Facts
from harness.protocol_log import ProtocolLog
from harness.screenshot import settled_screenshot
from harness.wayland_windows import title_bar_on_screen
from harness.x_windows import window_titled

# The about window is a plain widget window, which Qt offers as a filler.
ABOUT_ROLE = "FILLER"
# The labels whose ground the screenshot must show, near both ends of their
# top row, as on the X display (play_test.py).
COLOURED_LABELS = ("Label4", "Label7", "Label9")

def main(game, facts, work, platform, close_window=None, session_bus=True):
    # Controls with a caption or a name of their own: (role, name, description).
    named_controls = [(KIND_ROLES[c["kind"]], c["accessibleName"] or c["caption"], c["hint"])
                      for c in facts.controls.values() if c["kind"] != "label"]
    # The labels, as they read at start, after the first move and after a
    # wrong move. The first move, with an empty guess and the stake at 1, is a
    # correct guess: the model's captions say what each move shows.
    labels = [(c["name"], c["hint"], facts.first_screen[c["name"]], facts.after_first_move[c["name"]],
               facts.after_wrong_move[c["name"]])
              for c in facts.controls.values() if c["kind"] == "label"]
    title = facts.main_window["title"]
    about_title = facts.about_window["title"]

    with Desktop(work, platform=platform) as desktop:
        desktop.start_accessibility_bus()
        if platform == "x11":
            # Move the pointer off the window: a tooltip would be read too.
            desktop.xdotool("mousemove", "0", "0")
        # Qt offers its tree on the bus only when asked to, or when a
        # screen reader has switched accessibility on for the session.
        environment = {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "QT_ACCESSIBILITY": "1", **SCREEN_READER_LEAKS_LEFT_OUT}
        if platform == "wayland":
            environment["WAYLAND_DEBUG"] = "1"
        if not session_bus and platform == "wayland":
            from harness.atspi_tree import bus_address
            environment["AT_SPI_BUS_ADDRESS"] = bus_address(desktop.env)
        process = desktop.start([game], "game.log", environment,
                                unset=() if session_bus else ("DBUS_SESSION_BUS_ADDRESS",))

        def place(node, coordinates=Atspi.CoordType.SCREEN):
            extents = node.get_extents(coordinates)
            return extents.x, extents.y, extents.width, extents.height

        def press(node, what):
            """As a screen reader's user presses it, through the bus."""
            if node.get_n_actions() < 1 or not node.do_action(0):
                fail(what + " offers no action")

        main_window = poll(lambda: game_window(facts, "FRAME", title), "the main window on the accessibility bus")
        client = poll(lambda: client_area(main_window), "the main window's client area")
        _, _, client_width, client_height = place(client)
        if (client_width, client_height) != facts.client_size:
            fail(f"client area {client_width} × {client_height}, not {facts.client_size[0]} × {facts.client_size[1]}")

        controls = list(walk(client))[1:]

        def find(role, name, among=controls):
            found = [node for node in among if has_role(node, role) and node.get_name() == name]
            if len(found) != 1:
                fail(f"{len(found)} controls of role {role!r} named {name!r}")
            return found[0]

        def expect_labels(column, when):
            for label, description, *captions in labels:
                expected = captions[column]
                poll(lambda: control_text(facts, label) == expected,
                     lambda: f"{label} to read {expected!r} {when}: it reads {control_text(facts, label)!r}", 5)
                if control(facts, label).get_description() != description:
                    fail(f"{label} is described as {control(facts, label).get_description()!r} {when}")

        for role, name, description in named_controls:
            if find(role, name).get_description() != description:
                fail(f"{role} {name!r} described as {find(role, name).get_description()!r}")
        expect_labels(0, "at start")
        if len([n for n in controls if has_role(n, "LABEL")]) != len(labels):
            fail("the client area holds other labels than Label1 to Label11")

        start_button = facts.controls["Button1"]
        start = find(KIND_ROLES[start_button["kind"]], start_button["caption"])
        if platform == "x11":
            # The move: a real click in the middle of "Старт", where the bus says it is.
            x, y, width, height = place(start)
            desktop.xdotool("mousemove", str(x + width // 2), str(y + height // 2), "click", "1")
        else:
            press(start, "Старт")

        box = poll(lambda: game_window(facts, MESSAGE_BOX_ROLE, facts.application_name),
                   "the message box on the accessibility bus")
        message = facts.first_move_messages[0]
        # Its text once, in a label: a description that repeated it would be
        # said a second time.
        texts = [box.get_description()] + [text for node in walk(box) if has_role(node, "LABEL")
                                            for text in (node.get_name(), node.get_description())]
        if texts.count(message) != 1 or message not in [node.get_name() for node in walk(box)
                                                         if has_role(node, "LABEL")]:
            fail(f"the box gives its text {message!r} other than once, in a label: {texts!r}")
        ok = next((n for n in walk(box) if has_role(n, "PUSH_BUTTON") and n.get_name() == "OK"), None)
        if ok is None:
            fail("no OK button in the box")
        # A screen reader was on from the start, so Qt's own texts are
        # Russian: the description Qt gives the button's action is one of them.
        if ok.get_n_actions() >= 1 and not re.search("[а-яё]", ok.get_action_description(0), re.IGNORECASE):
            fail(f"the box's OK describes its action as {ok.get_action_description(0)!r}, not in Russian")
        press(ok, "the box's OK")
        poll(lambda: game_window(facts, MESSAGE_BOX_ROLE, facts.application_name) is None, "the box to close")
        expect_labels(1, "after the first move")

        # A wrong guess, typed through the bus, and "Старт" pressed through it.
        field_facts = facts.controls["Edit1"]
        field = find(KIND_ROLES[field_facts["kind"]], field_facts["accessibleName"])
        if not Atspi.EditableText.set_text_contents(field, facts.wrong_guess):
            fail("the guess field refused a text")
        poll(lambda: control_text(facts, "Edit1") == facts.wrong_guess, "the guess field to take the guess", 5)
        press(start, "Старт")
        expect_labels(2, "after the wrong move")
        if facts.wrong_move_messages or game_window(facts, MESSAGE_BOX_ROLE, facts.application_name) is not None:
            fail("a wrong guess showed a box")
        if platform == "wayland":
            # The client area's place in its window: below the title bar and the menu.
            check_screenshot(desktop, facts, place(client, Atspi.CoordType.WINDOW)[:2])

        # The about window from the menu, and closed again.
        about_item = find("MENU_ITEM", about_title, list(walk(main_window)))
        press(about_item, "the menu item " + about_title)
        about = poll(lambda: game_window(facts, ABOUT_ROLE, about_title), "the about window on the accessibility bus")
        texts = [node.get_name() for node in walk(about) if has_role(node, "LABEL")]
        if not any(text.startswith("Программа была написана 08.07.2003.") for text in texts):
            fail(f"the about window reads {texts!r}")
        if platform == "x11":
            desktop.x_run(close_window, window_titled(desktop, about_title))
        else:
            press(find("PUSH_BUTTON", TITLE_BAR_CLOSE, list(walk(about))), "the about window's close button")
        poll(lambda: game_window(facts, ABOUT_ROLE, about_title) is None, "the about window to close")
        if game_window(facts, "FRAME", title) is None:
            fail("the main window went away with the about window")

        # Closed as a player closes it, the game ends by itself with 0, its
        # checked build's leak check passed, the screen reader still listening.
        if platform == "x11":
            desktop.x_run(close_window, window_titled(desktop, title))
        else:
            press(find("PUSH_BUTTON", TITLE_BAR_CLOSE, list(walk(main_window))), "the main window's close button")
        desktop.wait_for_clean_end(process, "its window was closed", 60, facts)

        if platform == "wayland":
            check_protocol_log(os.path.join(work, "game.log"), facts)
    print("PASS")


def check_protocol_log(path, facts):
    """The requests the game sent, from its WAYLAND_DEBUG log: the main
    window's title and app id, each dialog's title and parent, and no
    protocol error."""
    title, about_title = facts.main_window["title"], facts.about_window["title"]
    found = ProtocolLog(path, title).read()
    main_windows = [window for window in found.windows if window["title"] == title]
    if len(main_windows) != 1:
        fail(f"{len(main_windows)} windows titled {title} in the protocol log")
    if main_windows[0]["app_id"] != facts.app_id:
        fail(f"the main window's app id is {main_windows[0]['app_id']!r}, not {facts.app_id}")
    for dialog in (facts.application_name, about_title):
        parents = found.parents(dialog)
        if not parents:
            fail(f"no window titled {dialog} in the protocol log")
        if any(parent != title for parent in parents):
            fail(f"the window {dialog} has the parent {parents!r}, not the main window")


def check_screenshot(desktop, facts, client_offset):
    """On the compositor's screen: the main window's title bar with a close
    button and nothing where minimise and maximise would be, and the labels'
    colours where the X display shows them."""
    window_width = facts.client_size[0]
    ground = facts.title_bar["inactive"]
    (left, top), bar_height, _, shot = title_bar_on_screen(
        lambda: settled_screenshot(desktop, "screen"), window_width, [ground],
        f"a title bar {window_width} pixels wide on the screen")
    pixel = shot.pixel
    if not 20 <= bar_height < client_offset[1]:
        fail(f"a title bar {bar_height} pixels high above a client area {client_offset[1]} pixels down")
    bar_rows = range(top + 2, top + bar_height - 2)

    def marks(x_from, x_to):
        return sum(1 for y in bar_rows for x in range(x_from, x_to) if pixel(x, y) != ground)

    close_left = left + window_width - facts.bar_margin - facts.close_size
    if marks(close_left, close_left + facts.close_size) < 10:
        fail("no close button drawn at the title bar's right end")
    # Two more buttons of the same size would stand left of the close button.
    if marks(close_left - 2 * (facts.close_size + facts.bar_margin), close_left - 1):
        fail("something is drawn where a minimise or maximise button would be")
    if marks(left + window_width // 2 - 60, left + window_width // 2 + 60) < 20:
        fail("no title in the middle of the title bar")

    client_x, client_y = left + client_offset[0], top + client_offset[1]
    for label in COLOURED_LABELS:
        control, colour = facts.controls[label], facts.ground(label)
        x, y = control["x"], control["y"]
        for point in ((x + 1, y), (x + control["width"] - 2, y)):
            got = pixel(client_x + point[0], client_y + point[1])
            if got != colour:
                fail(f"{label} at client {point}: colour {got}, expected {colour}")


if __name__ == "__main__":
    arguments = sys.argv[1:]
    session_bus = arguments[-1:] != ["no-session-bus"]
    if not session_bus:
        arguments.pop()
    if len(arguments) == 5 and arguments[3] == "x11" or len(arguments) == 4 and arguments[3] == "wayland":
        main(arguments[0], Facts(arguments[1]), *arguments[2:], session_bus=session_bus)
    else:
        fail("usage: " + __doc__.split("Usage: ")[1])
