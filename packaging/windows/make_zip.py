#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Build-time tool of the Windows build: packs the release zip, the same bytes every time.

Usage: make_zip.py OUTPUT.zip DATE NAME=FILE...

Every FILE goes in as NAME, in the order of the names, deflated, dated DATE (YYYY-MM-DD, at
noon), with the permissions rw-r--r-- (rwxr-xr-x for a program, *.exe) whatever the file has,
and nothing of who packed it or when: no owner, no extra fields, no folder entries.
"""
import re
import sys
import zipfile


def main(arguments):
    if len(arguments) < 3 or not re.fullmatch(r"\d{4}-\d\d-\d\d", arguments[1]):
        sys.exit("usage: make_zip.py OUTPUT.zip YYYY-MM-DD NAME=FILE...")
    date = tuple(int(part) for part in arguments[1].split("-")) + (12, 0, 0)
    members = dict(argument.split("=", 1) for argument in arguments[2:])
    with zipfile.ZipFile(arguments[0], "w") as archive:
        for name in sorted(members):
            entry = zipfile.ZipInfo(name, date)
            entry.create_system = 3
            entry.external_attr = (0o100755 if name.endswith(".exe") else 0o100644) << 16
            entry.compress_type = zipfile.ZIP_DEFLATED
            with open(members[name], "rb") as file:
                archive.writestr(entry, file.read(), compresslevel=9)


if __name__ == "__main__":
    main(sys.argv[1:])
