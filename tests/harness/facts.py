# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The windows' facts, which the build writes for the scripts
(window_facts.json): every place, size, caption and colour a script checks."""
import json
from collections import namedtuple


# Where a menu item is, relative to the menu bar's top-left corner: the
# middle of its menu's title, the middle of the item once the menu's
# drop-down is open, and the drop-down's rectangle (x, y, width, height).
MenuPlaces = namedtuple("MenuPlaces", "title item drop_down")


def middle(rectangle):
    return rectangle["x"] + rectangle["width"] // 2, rectangle["y"] + rectangle["height"] // 2


class Facts:
    """The windows' facts (window_facts.json): places, sizes, captions, hints
    and names as the in-process tests know them, the labels' grounds and the
    menus' places as the main window has them, and the captions the game
    shows at start and after its first move, and the boxes that move shows."""

    def __init__(self, path):
        with open(path, encoding="utf-8") as file:
            facts = json.load(file)
        self.main_window = facts["mainWindow"]
        self.about_window = facts["aboutWindow"]
        self.controls = {control["name"]: control for control in self.main_window["controls"]}
        self.first_screen = facts["firstScreen"]
        self.after_first_move = facts["afterFirstMove"]
        self.first_move_messages = facts["firstMoveMessages"]
        self.wrong_guess = facts["wrongGuess"]
        self.after_wrong_move = facts["afterWrongMove"]
        self.wrong_move_messages = facts["wrongMoveMessages"]
        # A game played by ear, step by step, with what the screen reader is
        # told after each step, and what parts of that are joined by.
        self.played_by_ear = facts["playedByEar"]
        self.spoken_separator = facts["spokenSeparator"]
        # The own title bar's ground, active and inactive, as (r, g, b), and
        # the margin and side of its close button.
        self.title_bar = {state: tuple(facts["titleBar"][state + "Ground"]) for state in ("active", "inactive")}
        self.bar_margin, self.close_size = facts["titleBar"]["margin"], facts["titleBar"]["closeSize"]
        # The message boxes' caption, and what the compositor knows the game by.
        self.application_name, self.app_id = facts["applicationName"], facts["appId"]
        # What the game says on its error output when its teardown hung.
        self.teardown_rescued = facts["teardownRescued"]

    @property
    def menu_bar_height(self):
        """The main window's menu bar: from its top to the client area's."""
        return max(menu["y"] + menu["height"] for menu in self.main_window["menus"])

    @property
    def client_size(self):
        return self.main_window["clientWidth"], self.main_window["clientHeight"]

    def centre(self, name):
        """The middle of a control of the main window, in its client area."""
        return middle(self.controls[name])

    def ground(self, label):
        """The colour a label of the main window fills its rectangle with, as (r, g, b)."""
        return tuple(self.controls[label]["ground"])

    def menu_item(self, text):
        """The MenuPlaces of the main window's menu item that reads text."""
        for menu in self.main_window["menus"]:
            for item in menu["items"]:
                if item["text"] == text:
                    drop_down = menu["dropDown"]
                    x, y = middle(item)
                    return MenuPlaces(middle(menu), (drop_down["x"] + x, drop_down["y"] + y),
                                      tuple(drop_down[key] for key in ("x", "y", "width", "height")))
        raise KeyError(f"no menu item reads {text!r}")

    @property
    def about_item(self):
        """The MenuPlaces of the item that opens the about window: it reads the window's title."""
        return self.menu_item(self.about_window["title"])
