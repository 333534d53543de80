#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Build-time tool of the Windows build: the copyright notices of what the program has built in.

Usage: notices.py OUTPUT COPYRIGHT FILES...

COPYRIGHT is a Debian package's machine-readable copyright file; FILES are entries of its
Files fields, each naming one paragraph to keep. Writes that file's header, the paragraphs
kept, in the file's order, and the stand-alone License paragraphs they name: a copyright file
of the same format for the part of that source which the program is built from. Fails when
an entry is in no paragraph or a licence has no text, so that a changed copyright file is
noticed rather than silently left out.
"""
import re
import sys


def paragraphs(text):
    """The file's paragraphs, as (text, fields): field names to their first line and
    whether continuation lines follow. Comment lines (#) are dropped."""
    lines = [line for line in text.splitlines() if not line.startswith("#")]
    for block in re.split(r"\n[ \t]*\n", "\n".join(lines)):
        block = block.strip("\n")
        if not block:
            continue
        fields = {}
        name = None
        for line in block.splitlines():
            match = re.match(r"([A-Za-z-]+):[ \t]*(.*)$", line)
            if match and not line[0].isspace():
                name = match.group(1)
                fields[name] = [match.group(2).strip(), False]
            elif name is not None:
                fields[name][1] = True
        yield block, fields


def files_of(block):
    """Every entry of the paragraph's Files field."""
    match = re.search(r"^Files:(.*?)(?=^\S|\Z)", block, re.M | re.S)
    return match.group(1).split() if match else []


def main(arguments):
    if len(arguments) < 3:
        sys.exit("usage: notices.py OUTPUT COPYRIGHT FILES...")
    output, copyright_file, wanted = arguments[0], arguments[1], arguments[2:]
    with open(copyright_file, encoding="utf-8") as file:
        parsed = list(paragraphs(file.read()))
    header = next((block for block, fields in parsed if "Format" in fields), None)
    if header is None:
        sys.exit(f"{copyright_file}: not a machine-readable copyright file")
    kept, names = [], []
    for block, fields in parsed:
        if "Files" in fields and set(files_of(block)) & set(wanted):
            kept.append(block)
            expression, has_text = fields["License"]
            if not has_text:
                names += re.split(r"\s+(?:or|and)\s+", expression)
    found = {entry for block in kept for entry in files_of(block)}
    missing = [entry for entry in wanted if entry not in found]
    if missing:
        sys.exit(f"{copyright_file}: no paragraph for {' '.join(missing)}")
    licences = [block for block, fields in parsed
                if "License" in fields and "Files" not in fields and fields["License"][0] in names]
    texts = {re.match(r"License:\s*(.*)", block).group(1).strip() for block in licences}
    untold = sorted(set(names) - texts)
    if untold:
        sys.exit(f"{copyright_file}: no text for {' '.join(untold)}")
    comment = (f"Comment: The paragraphs of Debian's {copyright_file}\n"
               " that cover the parts of shansolet.exe built from this source, and the licences\n"
               " they name.")
    with open(output, "w", encoding="utf-8", newline="\n") as file:
        file.write("\n\n".join([header + "\n" + comment] + kept + licences) + "\n")


if __name__ == "__main__":
    main(sys.argv[1:])
