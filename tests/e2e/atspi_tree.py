# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reading the accessibility tree as a screen reader does. Imported only once
the test's accessibility bus is up: the client stays with the bus it first
reaches."""
import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402


# Roles that a later AT-SPI renamed, by their name in each: 2.56 calls the
# push button a button ("button" where it was "push button"), the same value.
RENAMED_ROLES = {"PUSH_BUTTON": "BUTTON"}


def role(name):
    """The Atspi.Role of that name (PUSH_BUTTON, LABEL, ...) in the AT-SPI
    this runs with. Roles are compared by this value, never by the English
    name the library gives them, which changes between its versions."""
    for candidate in (name, RENAMED_ROLES.get(name)):
        if candidate and hasattr(Atspi.Role, candidate):
            return getattr(Atspi.Role, candidate)
    raise AttributeError(f"no AT-SPI role {name}")


def has_role(node, name):
    """Whether the node's role is that Atspi.Role name's."""
    return node.get_role() == role(name)


def children(node):
    """A node's children; a window that closes meanwhile leaves a gap in the count."""
    found = (node.get_child_at_index(i) for i in range(node.get_child_count()))
    return [child for child in found if child is not None]


def walk(node):
    """The node and everything below it."""
    yield node
    for child in children(node):
        yield from walk(child)


def shown_window(applications, role_name, name):
    """The showing top-level window of that role (an Atspi.Role name) and
    name among the applications' windows; a hidden one (the about window
    after closing) stays on the bus, but not showing."""
    for application in applications:
        for window in children(application):
            try:
                if (has_role(window, role_name) and window.get_name() == name
                        and window.get_state_set().contains(Atspi.StateType.SHOWING)):
                    return window
            except GLib.Error:  # gone between the count and the question
                pass
    return None
