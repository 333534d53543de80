# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The locales the programs on a desktop run in: none unless given, or the
Russian one, made where a machine has not made it."""
import os
import subprocess

from .checks import fail

RUSSIAN = "ru_RU.UTF-8"


def is_locale_setting(name):
    return name in ("LANG", "LANGUAGE") or name.startswith("LC_")


def russian_locale(folder):
    """The folder, to be LOCPATH, holding the Russian locale (RUSSIAN), made
    there from glibc's sources (Debian's "locales") unless made already: a
    machine need not have it made."""
    made = os.path.join(folder, RUSSIAN)
    if not os.path.exists(os.path.join(made, "LC_CTYPE")):
        os.makedirs(folder, exist_ok=True)
        result = subprocess.run(["localedef", "--no-archive", "-i", "ru_RU", "-f", "UTF-8", made],
                                capture_output=True, text=True)
        if not os.path.exists(os.path.join(made, "LC_CTYPE")):
            fail("localedef made no Russian locale: " + result.stderr)
    return folder
