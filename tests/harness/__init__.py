# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The tests' one harness: every display a test runs on (an Xvfb, with a
window manager or none, Weston headless or with a seat, sway, mutter, KWin;
Wine on an Xvfb), what runs on it and how it is read, a module for each job.
tests/e2e/README.md describes the pieces."""
