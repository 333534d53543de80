# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reading the accessibility tree as a screen reader does, on the bus of a
test's desktop (connect())."""
import os

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

from .checks import poll  # noqa: E402

# What the client library reads to find the accessibility bus.
BUS_SETTINGS = ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS")


def _session_bus(env):
    return Gio.DBusConnection.new_for_address_sync(
        env["DBUS_SESSION_BUS_ADDRESS"],
        Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)


def bus_address(env):
    """The accessibility bus's address, as its launcher on the session bus
    in env gives it out."""
    session = _session_bus(env)
    try:
        answer = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                                   GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, -1, None)
        return answer.unpack()[0]
    finally:
        session.close_sync(None)


def connect(env):
    """Connects this process's accessibility client to the accessibility bus
    of the session in env, once its launcher is there. The client library
    takes its bus from the process's environment when it first connects,
    and stays with it: the environment holds env's bus settings for that
    moment only, and this process's own again afterwards."""
    session = _session_bus(env)

    def launched():
        owned = session.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                  "NameHasOwner", GLib.Variant("(s)", ("org.a11y.Bus",)), GLib.VariantType("(b)"),
                                  Gio.DBusCallFlags.NONE, -1, None)
        return owned.unpack()[0]

    poll(launched, "the accessibility bus's launcher")
    session.close_sync(None)
    own = {name: os.environ.get(name) for name in BUS_SETTINGS}
    try:
        for name in BUS_SETTINGS:
            if name in env:
                os.environ[name] = env[name]
            else:
                os.environ.pop(name, None)
        # The desktop's children: the first question that needs the bus.
        Atspi.get_desktop(0).get_child_count()
    finally:
        for name, value in own.items():
            if value is None:
                os.environ.pop(name, None)
            else:
                os.environ[name] = value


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


# The role a screen reader is told for each kind of control of the facts
# (Atspi.Role names).
# The game's message box is an alert, as Qt's own message box is: a screen
# reader says its caption, then its text, once.
MESSAGE_BOX_ROLE = "ALERT"
# The close button of the title bar the game draws where the compositor draws
# none (desktop/title_bar.cpp).
TITLE_BAR_CLOSE = "Закрыть"
KIND_ROLES = {"label": "LABEL", "button": "PUSH_BUTTON", "field": "TEXT", "bar": "SCROLL_BAR", "check box": "CHECK_BOX"}


def game_window(facts, role_name, title):
    """The game's showing top-level window of that role and title
    (shown_window()), among the applications named as the game; None while
    there is none."""
    applications = [a for a in children(Atspi.get_desktop(0)) if a.get_name() == facts.application_name]
    return shown_window(applications, role_name, title)


def client_area(window):
    """The main window's client area, below its menu bar; None before the bus has it."""
    return next((child for child in children(window) if has_role(child, "FILLER")), None)


def control(facts, name):
    """A control of the game's main window by its name in the facts
    ("Label1", "Edit1", ...): the node of its kind's role that lies where
    the facts place it in the client area (a check box offers its click
    area, a little inside its rectangle); None while the bus has none."""
    window = game_window(facts, "FRAME", facts.main_window["title"])
    client = window and client_area(window)
    if client is None:
        return None
    wanted = facts.controls[name]
    origin = client.get_extents(Atspi.CoordType.SCREEN)
    for node in walk(client):
        if has_role(node, KIND_ROLES[wanted["kind"]]):
            place = node.get_extents(Atspi.CoordType.SCREEN)
            x, y = place.x - origin.x, place.y - origin.y
            if (wanted["x"] <= x < wanted["x"] + wanted["width"]
                    and wanted["y"] <= y < wanted["y"] + wanted["height"]):
                return node
    return None


def control_text(facts, name):
    """The text of a control of the game's main window (control()) as a
    screen reader reads it: a field's contents, any other control's name (a
    label's caption; a button's caption, or its accessible name where it has
    one); None while the bus has no such control."""
    node = control(facts, name)
    if node is None:
        return None
    return Atspi.Text.get_text(node, 0, -1) if has_role(node, "TEXT") else node.get_name()
