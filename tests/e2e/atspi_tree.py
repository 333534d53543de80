# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reading the accessibility tree as a screen reader does. Imported only once
the test's accessibility bus is up: the client stays with the bus it first
reaches."""
import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402,F401  (GLib for the callers' errors)


def children(node):
    """A node's children; a window that closes meanwhile leaves a gap in the count."""
    found = (node.get_child_at_index(i) for i in range(node.get_child_count()))
    return [child for child in found if child is not None]


def walk(node):
    """The node and everything below it."""
    yield node
    for child in children(node):
        yield from walk(child)
