# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""How every script checks: fail() ends it with what was seen, poll() waits
for the thing itself, never for a fixed time."""
import sys
import time


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def poll(probe, what, timeout=20.0):
    """Returns probe()'s first true value, trying for about timeout seconds.
    what: what is awaited, for the failure's message; or a function that
    gives the whole message once the time is up (what the last try saw)."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            fail(what() if callable(what) else "timed out waiting for " + what)
        time.sleep(0.1)
