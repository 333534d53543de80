#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Build-time tool of the Windows build: makes the installer, the same bytes every time.

Usage: make_msi.py OUTPUT.msi DATE SOURCE.wxs NAME=FILE...

Builds the Windows Installer package SOURCE.wxs describes with msitools' wixl, for x64, from
the FILEs, each found under its NAME (as the source's Source attributes name them), dated
DATE (YYYY-MM-DD) at noon UTC, which the cabinet inside records. The database's strings are
in the code page the source's Product names (its Codepage), and the database says so; wixl
writes the summary information's strings as UTF-8, its dates as the time of the build and
its package code at random: they are written again here, the strings in that code page, the
dates DATE, the template's language the Product's, and the package code derived from all
the rest of the package, so that a package differs in its code exactly where it differs at
all. wixl skips an attribute it does not implement with no more than a warning: any word
from wixl or msibuild fails the build.
"""
import hashlib
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import uuid
import xml.etree.ElementTree as ElementTree
from datetime import datetime, timedelta, timezone

WIX = "{http://schemas.microsoft.com/wix/2006/wi}"
# The Windows code pages of the languages the installer may be in, by the name libgsf (which
# writes wixl's strings) knows the language by: it takes the code page from the language in
# WINDOWS_LANGUAGE, else from the build machine's locale.
LANGUAGES = {1251: "ru"}
SUMMARY = "\x05SummaryInformation"
# The summary information's properties (MS-OLEPS): their identifiers and types.
PID_CODEPAGE, PID_TEMPLATE, PID_REVNUMBER, PID_CREATE_DTM, PID_LASTSAVE_DTM = 1, 7, 9, 12, 13
VT_I2, VT_I4, VT_LPSTR, VT_FILETIME = 2, 3, 30, 64
# Windows' file times count 100 ns from 1601-01-01.
FILETIME_EPOCH = datetime(1601, 1, 1, tzinfo=timezone.utc)
FREE_SECTOR = 0xFFFFFFFF
END_OF_CHAIN = 0xFFFFFFFE


class CompoundFile:
    """A compound file (MS-CFB), the MSI's container: its streams read, and rewritten in
    place at their own length."""

    def __init__(self, data):
        if data[:8] != b"\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1":
            raise ValueError("not a compound file")
        self.data = data
        self.sector = 1 << struct.unpack_from("<H", data, 0x1E)[0]
        self.mini_sector = 1 << struct.unpack_from("<H", data, 0x20)[0]
        fat_count, directory_start = struct.unpack_from("<II", data, 0x2C)
        self.cutoff, mini_fat_start = struct.unpack_from("<II", data, 0x38)
        difat_next = struct.unpack_from("<I", data, 0x44)[0]
        difat = list(struct.unpack_from("<109I", data, 0x4C))
        per_sector = self.sector // 4
        while difat_next not in (FREE_SECTOR, END_OF_CHAIN):
            entries = struct.unpack_from(f"<{per_sector}I", data, self._offset(difat_next))
            difat += entries[:-1]
            difat_next = entries[-1]
        self.fat = []
        for sector in difat[:fat_count]:
            self.fat += struct.unpack_from(f"<{per_sector}I", data, self._offset(sector))
        self.mini_fat = []
        for sector in self._chain(mini_fat_start):
            self.mini_fat += struct.unpack_from(f"<{per_sector}I", data, self._offset(sector))
        directory = b"".join(self._sector_bytes(sector) for sector in self._chain(directory_start))
        self.entries = {}
        for position in range(0, len(directory), 128):
            entry = directory[position:position + 128]
            name_length, kind = struct.unpack_from("<HB", entry, 0x40)
            start, size = struct.unpack_from("<IQ", entry, 0x74)
            if kind:
                name = entry[:max(name_length - 2, 0)].decode("utf-16-le")
                self.entries[name] = (kind, start, size & 0xFFFFFFFF if self.sector == 512 else size)
        _, root_start, _ = self.entries["Root Entry"]
        self.mini_stream = list(self._chain(root_start))

    def _offset(self, sector):
        return (sector + 1) * self.sector

    def _sector_bytes(self, sector):
        return self.data[self._offset(sector):self._offset(sector) + self.sector]

    def _chain(self, start, table=None):
        table = self.fat if table is None else table
        sector = start
        while sector not in (FREE_SECTOR, END_OF_CHAIN):
            yield sector
            sector = table[sector]

    def _spans(self, name):
        """Where the stream's bytes are in the file: (offset, length) in order."""
        _, start, size = self.entries[name]
        spans = []
        if size < self.cutoff:
            for mini in self._chain(start, self.mini_fat):
                position = mini * self.mini_sector
                sector = self.mini_stream[position // self.sector]
                spans.append((self._offset(sector) + position % self.sector, self.mini_sector))
        else:
            spans = [(self._offset(sector), self.sector) for sector in self._chain(start)]
        left, kept = size, []
        for offset, length in spans:
            kept.append((offset, min(length, left)))
            left -= kept[-1][1]
        return kept

    def read(self, name):
        return b"".join(self.data[offset:offset + length] for offset, length in self._spans(name))

    def write(self, name, content):
        spans = self._spans(name)
        if len(content) != sum(length for _, length in spans):
            raise ValueError(f"{name!r} would change its length")
        for offset, length in spans:
            self.data[offset:offset + length], content = content[:length], content[length:]


def read_summary(stream):
    """The property set's header, its section's format identifier and its properties, in
    their order: (identifier, type, value), value bytes for a string (without its 0),
    else the value's own bytes."""
    section_offset = struct.unpack_from("<I", stream, 44)[0]
    count = struct.unpack_from("<I", stream, section_offset + 4)[0]
    properties = []
    for index in range(count):
        identifier, offset = struct.unpack_from("<II", stream, section_offset + 8 + 8 * index)
        position = section_offset + offset
        kind = struct.unpack_from("<I", stream, position)[0]
        if kind == VT_LPSTR:
            length = struct.unpack_from("<I", stream, position + 4)[0]
            value = stream[position + 8:position + 8 + length].rstrip(b"\0")
        elif kind == VT_FILETIME:
            value = stream[position + 4:position + 12]
        elif kind in (VT_I2, VT_I4):
            value = stream[position + 4:position + 8]
        else:
            raise ValueError(f"summary property {identifier} has the type {kind}")
        properties.append((identifier, kind, value))
    return stream[:section_offset], properties


def write_summary(header, properties, length):
    """The property set again, its section as long as the set's length allows."""
    values = b""
    offsets = []
    table_size = 8 + 8 * len(properties)
    for _, kind, value in properties:
        offsets.append(table_size + len(values))
        if kind == VT_LPSTR:
            string = value + b"\0"
            values += struct.pack("<II", kind, len(string)) + string
            values += b"\0" * (-len(values) % 4)
        else:
            values += struct.pack("<I", kind) + value
    section_size = length - len(header)
    table = b"".join(struct.pack("<II", identifier, offset) for (identifier, _, _), offset in zip(properties, offsets))
    section = struct.pack("<II", section_size, len(properties)) + table + values
    if len(section) > section_size:
        raise ValueError("the summary information grew")
    return header + section + b"\0" * (section_size - len(section))


def filetime(moment):
    return struct.pack("<Q", (moment - FILETIME_EPOCH) // timedelta(microseconds=1) * 10)


def rewrite_summary(container, codepage, language, moment, namespace):
    """The summary information written again: its strings in the code page, its dates the
    moment, its template's language the language, and the package code derived, in the
    namespace, from the package with zeros in the code's place."""
    stream = container.read(SUMMARY)
    header, properties = read_summary(stream)
    found = {identifier: value for identifier, _, value in properties}
    if found.get(PID_CODEPAGE, b"")[:2] != struct.pack("<H", codepage) or PID_REVNUMBER not in found:
        sys.exit(f"the summary information has not the code page {codepage}, or no package code")

    def write(code):
        fixed = []
        for identifier, kind, value in properties:
            if identifier == PID_TEMPLATE:
                value = re.sub(rb";.*", b";%d" % language, value)
            elif identifier in (PID_CREATE_DTM, PID_LASTSAVE_DTM):
                value = filetime(moment)
            elif identifier == PID_REVNUMBER:
                value = f"{{{str(code).upper()}}}".encode()
            elif kind == VT_LPSTR:
                value = value.decode("utf-8").encode(f"cp{codepage}")
            fixed.append((identifier, kind, value))
        container.write(SUMMARY, write_summary(header, fixed, len(stream)))

    write(uuid.UUID(int=0))
    write(uuid.uuid5(namespace, hashlib.sha256(container.data).hexdigest()))


def run(command, **options):
    result = subprocess.run(command, capture_output=True, text=True, **options)
    said = (result.stdout + result.stderr).strip()
    if result.returncode != 0 or said:
        sys.exit(f"{' '.join(command)} ended with {result.returncode}: {said}")


def main(arguments):
    if len(arguments) < 4 or not re.fullmatch(r"\d{4}-\d\d-\d\d", arguments[1]):
        sys.exit("usage: make_msi.py OUTPUT.msi YYYY-MM-DD SOURCE.wxs NAME=FILE...")
    output, source = os.path.abspath(arguments[0]), os.path.abspath(arguments[2])
    noon = datetime(*(int(part) for part in arguments[1].split("-")), 12, tzinfo=timezone.utc)
    product = ElementTree.parse(source).getroot().find(WIX + "Product")
    codepage, language = int(product.get("Codepage")), int(product.get("Language"))
    if codepage not in LANGUAGES:
        sys.exit(f"{source}: no language known for the code page {codepage}")
    env = dict(os.environ, WINDOWS_LANGUAGE=LANGUAGES[codepage], TZ="UTC")
    with tempfile.TemporaryDirectory() as work:
        for member in arguments[3:]:
            name, path = member.split("=", 1)
            staged = os.path.join(work, "files", name)
            os.makedirs(os.path.dirname(staged), exist_ok=True)
            shutil.copyfile(path, staged)
            os.utime(staged, (noon.timestamp(), noon.timestamp()))
        package = os.path.join(work, "package.msi")
        # wixl finds the files in the folder it runs in.
        run(["wixl", "--arch", "x64", "--output", package, source], cwd=os.path.join(work, "files"), env=env)
        # What Windows' own MsiDatabaseImport takes for a database's code page.
        with open(os.path.join(work, "_ForceCodepage.idt"), "w", newline="") as idt:
            idt.write(f"\r\n\r\n{codepage}\t_ForceCodepage\r\n")
        run(["msibuild", package, "-i", os.path.join(work, "_ForceCodepage.idt")], env=env)
        with open(package, "rb") as file:
            container = CompoundFile(bytearray(file.read()))
        rewrite_summary(container, codepage, language, noon, uuid.UUID(product.get("UpgradeCode")))
        with open(output + ".part", "wb") as file:
            file.write(container.data)
    os.replace(output + ".part", output)


if __name__ == "__main__":
    main(sys.argv[1:])
