#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the running game through the accessibility bus, as a screen reader
does: every control of the main window by role, name and description, a move
played, the message box read, and the labels' texts after the move.
Usage: accessibility_test.py <executable> <window facts (JSON)> <work directory>"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import Desktop, Facts, fail, poll  # noqa: E402

# The role a screen reader is told for each kind of control.
ROLES = {"label": "label", "button": "push button", "field": "text", "bar": "scroll bar", "check box": "check box"}


def main(game, facts, work):
    # Controls with a caption or a name of their own: (role, name, description).
    named_controls = [(ROLES[c["kind"]], c["accessibleName"] or c["caption"], c["hint"])
                      for c in facts.controls.values() if c["kind"] != "label"]
    # The labels, known by their place in the client area, as they read at
    # start and after the first move. That move, with an empty guess and the
    # stake at 1, is a correct guess: the model's captions say what it shows.
    labels = [(c["name"], (c["x"], c["y"]), c["hint"], facts.first_screen[c["name"]],
               facts.after_first_move[c["name"]])
              for c in facts.controls.values() if c["kind"] == "label"]

    with Desktop(work) as desktop:
        desktop.start_accessibility_bus()
        # Move the pointer off the window: a tooltip would be read too.
        desktop.xdotool("mousemove", "0", "0")
        # Qt offers its tree on the bus only when asked to, or when a
        # screen reader has switched accessibility on for the session.
        desktop.start([game], "game.log", {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "QT_ACCESSIBILITY": "1"})

        import gi
        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi, GLib

        def children(node):
            # A window that closes meanwhile leaves a gap in the count.
            found = (node.get_child_at_index(i) for i in range(node.get_child_count()))
            return [child for child in found if child is not None]

        def walk(node):
            yield node
            for child in children(node):
                yield from walk(child)

        def game_application():
            for application in children(Atspi.get_desktop(0)):
                if application.get_name() == "Шансолёт":
                    return application
            return None

        def top_level(role, name):
            application = game_application()
            for window in children(application) if application else []:
                try:
                    if window.get_role_name() == role and window.get_name() == name:
                        return window
                except GLib.Error:  # gone between the count and the question
                    pass
            return None

        def place(node):
            extents = node.get_extents(Atspi.CoordType.SCREEN)
            return extents.x, extents.y, extents.width, extents.height

        main_window = poll(lambda: top_level("frame", facts.main_window["title"]), "the main window on the accessibility bus")
        client = poll(lambda: next((c for c in children(main_window) if c.get_role_name() == "filler"), None),
                      "the main window's client area")
        client_x, client_y, client_width, client_height = place(client)
        if (client_width, client_height) != facts.client_size:
            fail(f"client area {client_width} × {client_height}, not {facts.client_size[0]} × {facts.client_size[1]}")

        controls = list(walk(client))[1:]

        def label_at(x, y):
            for node in controls:
                if node.get_role_name() == "label" and place(node)[:2] == (client_x + x, client_y + y):
                    return node
            fail(f"no label at client ({x}, {y})")

        def find(role, name):
            found = [node for node in controls if node.get_role_name() == role and node.get_name() == name]
            if len(found) != 1:
                fail(f"{len(found)} controls of role {role!r} named {name!r}")
            return found[0]

        for role, name, description in named_controls:
            if find(role, name).get_description() != description:
                fail(f"{role} {name!r} described as {find(role, name).get_description()!r}")
        for label, (x, y), description, start, _ in labels:
            node = label_at(x, y)
            if (node.get_name(), node.get_description()) != (start, description):
                fail(f"{label} reads {node.get_name()!r} / {node.get_description()!r}, "
                     f"expected {start!r} / {description!r}")
        if len([n for n in controls if n.get_role_name() == "label"]) != len(labels):
            fail("the client area holds other labels than Label1 to Label11")

        # The move: a real click in the middle of "Старт", where the bus says it is.
        start_button = facts.controls["Button1"]
        x, y, width, height = place(find(ROLES[start_button["kind"]], start_button["caption"]))
        desktop.xdotool("mousemove", str(x + width // 2), str(y + height // 2), "click", "1")

        box = poll(lambda: top_level("dialog", "Шансолёт"), "the message box on the accessibility bus")
        message = facts.first_move_messages[0]
        if box.get_description() != message:
            fail(f"the box is described as {box.get_description()!r}, not {message!r}")
        if message not in [node.get_name() for node in walk(box) if node.get_role_name() == "label"]:
            fail(f"no label in the box reads {message}")
        ok = next((n for n in walk(box) if n.get_role_name() == "push button" and n.get_name() == "OK"), None)
        if ok is None:
            fail("no OK button in the box")
        # A screen reader was on from the start, so Qt's own texts are
        # Russian: the description Qt gives the button's action is one of them.
        if ok.get_n_actions() >= 1 and not re.search("[а-яё]", ok.get_action_description(0), re.IGNORECASE):
            fail(f"the box's OK describes its action as {ok.get_action_description(0)!r}, not in Russian")
        # Pressed as a screen reader's user would, through the bus.
        if ok.get_n_actions() < 1 or not ok.do_action(0):
            fail("the box's OK offers no action")
        poll(lambda: top_level("dialog", "Шансолёт") is None, "the box to close")

        for label, (x, y), description, _, after in labels:
            node = label_at(x, y)
            poll(lambda: node.get_name() == after, f"{label} to read {after!r}", 5)
            if node.get_description() != description:
                fail(f"{label} is described as {node.get_description()!r} after the move")
    print("PASS")


if __name__ == "__main__":
    if len(sys.argv) != 4:
        fail("usage: accessibility_test.py <executable> <window facts (JSON)> <work directory>")
    main(sys.argv[1], Facts(sys.argv[2]), sys.argv[3])
