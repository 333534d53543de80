#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks the Windows release zip against the source tree this script is in, on Linux.

Usage: tests/packaging/windows_package_test.py build/windows/shansolet-VERSION-windows-x86_64.zip

The zip must hold exactly the files players get, dated by the release date; its program
must be a stripped 64-bit window program that imports only Windows' own DLLs, whose icon
(the first icon group, as Explorer takes it) is the game's art at every size, whose version
information is this tree's version and whose application manifest declares Windows 10 and
11, per-monitor DPI awareness (v2) and no elevation, and nothing else; its read-mes UTF-8 with the version, naming only files
that are there; its licences the game's, Qt's and those of the code built in with it.
Needs python3, icoutils (wrestool), imagemagick (convert) and binutils-mingw-w64-x86-64.
"""
import os
import re
import struct
import subprocess
import sys
import tempfile
import unicodedata
import xml.etree.ElementTree as ElementTree
import zipfile

TREE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ART = os.path.join(TREE, "forms", "art", "shansolet.xpm")
ART_16 = os.path.join(TREE, "packaging", "icon-16.xpm")

MEMBERS = [
    "LICENSES/GPL-2.txt",
    "LICENSES/GPL-3.0-or-later.txt",
    "LICENSES/LGPL-3.txt",
    "LICENSES/mingw-w64.txt",
    "LICENSES/qt6-base.txt",
    "LICENSES/qt6-translations.txt",
    "README.en.txt",
    "README.ru.txt",
    "shansolet.exe",
]
# Each icon size and the art it is drawn from, enlarged by whole pixels.
ICON_IMAGES = [(16, ART_16), (32, ART), (48, ART_16), (64, ART), (256, ART)]
# The DLLs a program may import that every Windows has: its own, not one shipped with a
# compiler or a library (libstdc++-6.dll, libwinpthread-1.dll, Qt6Core.dll, zlib1.dll...).
WINDOWS_DLLS = {
    "advapi32.dll", "authz.dll", "bcrypt.dll", "comctl32.dll", "comdlg32.dll", "crypt32.dll",
    "d2d1.dll", "d3d11.dll", "d3d12.dll", "d3d9.dll", "dcomp.dll", "dwmapi.dll", "dwrite.dll",
    "dxgi.dll", "gdi32.dll", "imm32.dll", "kernel32.dll", "msvcrt.dll", "netapi32.dll",
    "ntdll.dll", "ole32.dll", "oleaut32.dll", "setupapi.dll", "shcore.dll", "shell32.dll",
    "shlwapi.dll", "user32.dll", "userenv.dll", "uxtheme.dll", "version.dll", "winmm.dll",
    "ws2_32.dll", "wtsapi32.dll",
}
# What the notices must cover: the paragraph, by an entry of its Files field, of each part
# of Qt's and MinGW-w64's sources built into the program.
NOTICES = [
    ("LICENSES/qt6-base.txt", "Qt itself", "*"),
    ("LICENSES/qt6-base.txt", "zlib", "src/3rdparty/zlib/src/*"),
    ("LICENSES/qt6-base.txt", "libpng", "src/3rdparty/libpng/*.c"),
    ("LICENSES/qt6-base.txt", "libjpeg-turbo", "src/3rdparty/libjpeg/src/*"),
    ("LICENSES/qt6-base.txt", "PCRE2", "src/3rdparty/pcre2/src/*"),
    ("LICENSES/qt6-base.txt", "HarfBuzz", "src/3rdparty/harfbuzz-ng/*"),
    ("LICENSES/qt6-base.txt", "FreeType", "src/3rdparty/freetype/*"),
    ("LICENSES/qt6-base.txt", "md4c", "src/3rdparty/md4c/*"),
    ("LICENSES/qt6-base.txt", "double-conversion", "src/3rdparty/double-conversion/*"),
    ("LICENSES/qt6-base.txt", "the Unicode data", "src/corelib/text/qunicodetables.cpp"),
    ("LICENSES/qt6-translations.txt", "Qt's Russian texts", "*"),
    ("LICENSES/mingw-w64.txt", "MinGW-w64", "*"),
    ("LICENSES/mingw-w64.txt", "the C runtime's start-up code", "mingw-w64-crt/crt/*"),
    ("LICENSES/mingw-w64.txt", "winpthreads", "mingw-w64-libraries/winpthreads/*"),
]

# The application manifest's elements, each in its namespace, and what they say: Windows 10
# and 11 (one identifier for both), the DPI awareness Qt 6 sets at run time, the player's own
# rights. Any other element (a side-by-side dependency, a code page, long paths) would change
# what the program does.
ASM_V1 = "{urn:schemas-microsoft-com:asm.v1}"
ASM_V3 = "{urn:schemas-microsoft-com:asm.v3}"
COMPATIBILITY = "{urn:schemas-microsoft-com:compatibility.v1}"
MANIFEST_ELEMENTS = {
    ASM_V1 + "assembly", ASM_V1 + "assemblyIdentity", ASM_V1 + "description",
    COMPATIBILITY + "compatibility", COMPATIBILITY + "application", COMPATIBILITY + "supportedOS",
    ASM_V3 + "application", ASM_V3 + "windowsSettings",
    "{http://schemas.microsoft.com/SMI/2005/WindowsSettings}dpiAware",
    "{http://schemas.microsoft.com/SMI/2016/WindowsSettings}dpiAwareness",
    ASM_V3 + "trustInfo", ASM_V3 + "security", ASM_V3 + "requestedPrivileges", ASM_V3 + "requestedExecutionLevel",
}
WINDOWS_10 = "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
    return condition


def project_setting(pattern):
    with open(os.path.join(TREE, "CMakeLists.txt"), encoding="utf-8") as file:
        match = re.search(pattern, file.read())
    if not match:
        sys.exit(f"no {pattern} in {TREE}/CMakeLists.txt")
    return match.group(1)


def run(*command, data=None):
    return subprocess.run(command, input=data, capture_output=True, check=True).stdout


def check_zip(archive, path, version, release_date):
    expected_name = f"shansolet-{version}-windows-x86_64.zip"
    check(os.path.basename(path) == expected_name, f"the zip is named {os.path.basename(path)}, not {expected_name}")
    entries = archive.infolist()
    names = [entry.filename for entry in entries]
    check(names == MEMBERS, f"the zip holds {names}, not {MEMBERS}")
    check(archive.testzip() is None, "a member's CRC does not match")
    date = tuple(int(part) for part in release_date.split("-")) + (12, 0, 0)
    for entry in entries:
        check(entry.date_time == date, f"{entry.filename} is dated {entry.date_time}, not the release {date}")
        check(entry.extra == b"", f"{entry.filename} carries extra fields (owner, times) of who packed it")
        check(entry.compress_type == zipfile.ZIP_DEFLATED, f"{entry.filename} is not deflated")


def check_program(program, workdir):
    """The PE headers, read as Windows reads them, and the imports, as objdump lists them."""
    (pe_offset,) = struct.unpack_from("<I", program, 0x3C)
    check(program[:2] == b"MZ" and program[pe_offset:pe_offset + 4] == b"PE\0\0", "shansolet.exe is not a PE file")
    machine, _, timestamp, _, symbols = struct.unpack_from("<HHIII", program, pe_offset + 4)
    magic = struct.unpack_from("<H", program, pe_offset + 24)[0]
    subsystem = struct.unpack_from("<H", program, pe_offset + 24 + 68)[0]
    check(machine == 0x8664, f"shansolet.exe is for machine {machine:#x}, not x86-64")
    check(magic == 0x20B, f"shansolet.exe is not PE32+ (magic {magic:#x})")
    check(subsystem == 2, f"shansolet.exe is for subsystem {subsystem}, not a window program (2)")
    check(timestamp == 0, f"shansolet.exe is dated {timestamp}: one commit would not build one program")
    check(symbols == 0, f"shansolet.exe is not stripped: it has {symbols} symbols")
    path = os.path.join(workdir, "shansolet.exe")
    with open(path, "wb") as file:
        file.write(program)
    sections = re.findall(r"^\s*\d+\s+(\S+)", run("x86_64-w64-mingw32-objdump", "-h", path).decode("utf-8", "replace"), re.M)
    debug = [section for section in sections if section.startswith(".debug")]
    check(sections and not debug, f"shansolet.exe is not stripped: it has {debug}")
    listing = run("x86_64-w64-mingw32-objdump", "-p", path).decode("utf-8", "replace")
    dlls = re.findall(r"DLL Name: (\S+)", listing)
    check(dlls, "shansolet.exe imports no DLL at all: objdump found no imports")
    foreign = [dll for dll in dlls if dll.lower() not in WINDOWS_DLLS and not dll.lower().startswith("api-ms-win-")]
    check(not foreign, f"shansolet.exe needs DLLs that are not Windows' own: {foreign}")
    return path


def rgba(*command):
    return run("convert", *command, "-depth", "8", "rgba:-")


def check_icon(path, workdir):
    resources = run("wrestool", "-l", path).decode("utf-8", "replace")
    groups = re.findall(r"--type=14 --name=(\S+)", resources)
    check(groups[:1] == ["'IDI_ICON1'"], f"the first icon group is {groups[:1]}, not IDI_ICON1")
    check(len(groups) == 1, f"shansolet.exe has {len(groups)} icon groups, not one")
    icon = run("wrestool", "-x", "--type=14", "--name=IDI_ICON1", path)
    if not check(icon, "shansolet.exe has no icon IDI_ICON1"):
        return
    reserved, kind, count = struct.unpack_from("<HHH", icon, 0)
    check(reserved == 0 and kind == 1, "the icon group is not an icon")
    sizes = []
    for index in range(count):
        width, height, _, _, planes, bits = struct.unpack_from("<BBBBHH", icon, 6 + 16 * index)
        sizes.append(width or 256)
        check(width == height and bits == 32, f"icon image {index} is {width} x {height} at {bits} bits")
    expected_sizes = [size for size, _ in ICON_IMAGES]
    check(sizes == expected_sizes, f"the icon has the sizes {sizes}, not {expected_sizes}")
    ico = os.path.join(workdir, "shansolet.ico")
    with open(ico, "wb") as file:
        file.write(icon)
    for index, (size, art) in enumerate(ICON_IMAGES[:count]):
        drawn = rgba(f"ico:{ico}[{index}]")
        expected = rgba(f"xpm:{art}", "-scale", f"{size}x{size}")
        check(drawn == expected, f"the {size} x {size} icon image is not {os.path.basename(art)} enlarged")


def version_nodes(data, offset=0):
    """A VS_VERSIONINFO block as (key, value, children): wLength, wValueLength, wType, the
    key in UTF-16 up to its 0, padding to 4 bytes, the value, padding, the children."""
    length, value_length, kind = struct.unpack_from("<HHH", data, offset)
    end = offset + length
    key_end = offset + 6
    while data[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = data[offset + 6:key_end].decode("utf-16-le")
    position = (key_end + 2 + 3) & ~3
    size = value_length * 2 if kind == 1 else value_length
    value = data[position:position + size]
    position = (position + size + 3) & ~3
    children = []
    while position < end:
        child, position = version_nodes(data, position)
        children.append(child)
        position = (position + 3) & ~3
    return (key, value, children), end


def check_version(path, version):
    resource = run("wrestool", "-x", "--raw", "--type=16", path)
    if not check(resource, "shansolet.exe has no version information"):
        return
    (key, fixed, children), _ = version_nodes(resource)
    check(key == "VS_VERSION_INFO", f"the version resource is {key!r}")
    signature, _, file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<6I", fixed)
    file_type = struct.unpack_from("<I", fixed, 36)[0]
    major, minor, patch = (int(part) for part in version.split("."))
    numbers = (major << 16 | minor, patch << 16)
    check(signature == 0xFEEF04BD, "the version resource has no VS_FIXEDFILEINFO")
    check((file_ms, file_ls) == numbers, f"FILEVERSION is not {version}")
    check((product_ms, product_ls) == numbers, f"PRODUCTVERSION is not {version}")
    check(file_type == 1, f"FILETYPE is {file_type}, not an application (1)")
    blocks = {child[0]: child for child in children}
    tables = blocks.get("StringFileInfo", ("", b"", []))[2]
    translations = [var[1] for var in blocks.get("VarFileInfo", ("", b"", []))[2] if var[0] == "Translation"]
    check(len(tables) == 1 and len(translations) == 1, "not one string table and one translation")
    if not (tables and translations):
        return
    table_key, _, strings = tables[0]
    language, codepage = struct.unpack_from("<HH", translations[0])
    # Explorer looks the strings up by the translation: a table under another key is never shown.
    check(table_key.upper() == f"{language:04X}{codepage:04X}", f"the strings are under {table_key}, the translation says {language:04X}{codepage:04X}")
    check(language == 0x0419 and codepage == 1200, f"the strings are not Russian UTF-16 ({language:#x}, {codepage})")
    values = {name: value.decode("utf-16-le").rstrip("\0") for name, value, _ in strings}
    expected = {
        "FileVersion": version,
        "ProductVersion": version,
        "ProductName": "Шансолёт",
        "OriginalFilename": "shansolet.exe",
        "CompanyName": "Шансолёт contributors",
    }
    for name, value in expected.items():
        check(values.get(name) == value, f"{name} is {values.get(name)!r}, not {value!r}")
    check("2026 Шансолёт contributors" in values.get("LegalCopyright", ""), f"LegalCopyright is {values.get('LegalCopyright')!r}")
    check(values.get("FileDescription", "").startswith("Шансолёт"), f"FileDescription is {values.get('FileDescription')!r}")


def check_manifest(path, version, app_id):
    """The manifest as Windows reads it when it starts the program: resource 1 of type 24."""
    resources = run("wrestool", "-l", path).decode("utf-8", "replace")
    manifests = re.findall(r"--type=24 --name=(\S+)", resources)
    if not check(manifests == ["1"], f"shansolet.exe has the manifests {manifests}, not resource 1 alone"):
        return
    try:
        root = ElementTree.fromstring(run("wrestool", "-x", "--raw", "--type=24", "--name=1", path))
    except ElementTree.ParseError as error:
        check(False, f"the manifest is not XML: {error}")
        return
    elements = {element.tag for element in root.iter()}
    check(root.tag == ASM_V1 + "assembly" and root.get("manifestVersion") == "1.0",
          "the manifest is not an assembly 1.0")
    check(elements == MANIFEST_ELEMENTS, f"the manifest has {sorted(elements - MANIFEST_ELEMENTS)} more and "
          f"{sorted(MANIFEST_ELEMENTS - elements)} fewer elements than declared")
    identity = root.find(ASM_V1 + "assemblyIdentity")
    if identity is not None:
        expected = {"type": "win32", "name": app_id, "version": version + ".0", "processorArchitecture": "amd64"}
        check(identity.attrib == expected, f"the manifest's identity is {identity.attrib}, not {expected}")
    systems = [system.get("Id") for system in root.iter(COMPATIBILITY + "supportedOS")]
    check(systems == [WINDOWS_10], f"the manifest supports {systems}, not Windows 10 and 11 ({WINDOWS_10}) alone")
    settings = {element.tag.split("}")[1]: (element.text or "").strip() for element in root.iter()
                if element.tag.endswith(("}dpiAware", "}dpiAwareness"))}
    check(settings == {"dpiAware": "true/pm", "dpiAwareness": "PerMonitorV2"},
          f"the manifest's DPI awareness is {settings}, not per-monitor v2 as Qt sets it")
    levels = [element.attrib for element in root.iter(ASM_V3 + "requestedExecutionLevel")]
    check(levels == [{"level": "asInvoker", "uiAccess": "false"}], f"the manifest asks for {levels}, not asInvoker")


def check_readmes(archive, version):
    for name, script in (("README.ru.txt", "CYRILLIC"), ("README.en.txt", "LATIN")):
        try:
            text = archive.read(name).decode("utf-8")
        except UnicodeDecodeError as error:
            check(False, f"{name} is not UTF-8: {error}")
            continue
        check(f" {version} " in text.splitlines()[0], f"the first line of {name} does not carry the version {version}")
        left = re.findall(r"@\w+@", text)
        check(not left, f"{name} has placeholders left: {left}")
        letters = [ch for ch in text if ch.isalpha()]
        share = sum(script in unicodedata.name(ch, "") for ch in letters) / max(len(letters), 1)
        check(share > 0.5, f"{name} is not written in {script.lower()} letters ({share:.0%})")
        for member in MEMBERS:
            if member.startswith("LICENSES/") or member.endswith(".exe"):
                check(os.path.basename(member) in text, f"{name} does not name {member}")
        held = {os.path.basename(member) for member in MEMBERS}
        for file in sorted(set(re.findall(r"[\w.-]+\.(?:txt|exe)\b", text)) - held):
            check(False, f"{name} names {file}, which the zip does not hold")


def copyright_paragraphs(text):
    return [block for block in re.split(r"\n[ \t]*\n", text) if block.strip()]


def check_licences(archive):
    with open(os.path.join(TREE, "LICENSES", "GPL-3.0-or-later.txt"), "rb") as file:
        check(archive.read("LICENSES/GPL-3.0-or-later.txt") == file.read(), "LICENSES/GPL-3.0-or-later.txt is not the game's licence")
    for name, title in (("LICENSES/LGPL-3.txt", r"GNU LESSER GENERAL PUBLIC LICENSE\s+Version 3,"),
                        ("LICENSES/GPL-2.txt", r"GNU GENERAL PUBLIC LICENSE\s+Version 2,")):
        check(re.search(title, archive.read(name).decode("utf-8")), f"{name} is not that licence's text")
    files = {}
    for member in ("LICENSES/qt6-base.txt", "LICENSES/qt6-translations.txt", "LICENSES/mingw-w64.txt"):
        paragraphs = copyright_paragraphs(archive.read(member).decode("utf-8"))
        check(paragraphs and paragraphs[0].startswith("Format: "), f"{member} is not a machine-readable copyright file")
        texts = {re.match(r"License:\s*(.*)", block).group(1).strip() for block in paragraphs if block.startswith("License:")}
        files[member] = set()
        for block in paragraphs:
            if not block.startswith("Files:"):
                continue
            files[member].update(re.search(r"^Files:(.*?)(?=^\S|\Z)", block, re.M | re.S).group(1).split())
            licence = re.search(r"^License:[ \t]*(.*)((?:\n[ \t].*)*)", block, re.M)
            if check(licence, f"{member}: a paragraph names no licence") and not licence.group(2):
                for name in re.split(r"\s+(?:or|and)\s+", licence.group(1).strip()):
                    check(name in texts, f"{member}: the licence {name} has no text")
    for member, part, entry in NOTICES:
        check(entry in files.get(member, ()), f"{member} does not cover {part} ({entry})")


def main(arguments):
    if len(arguments) != 1:
        sys.exit(__doc__)
    version = project_setting(r"project\(shansolet VERSION ([0-9.]+)")
    release_date = project_setting(r"set\(SHANSOLET_RELEASE_DATE ([0-9-]+)\)")
    app_id = project_setting(r"set\(SHANSOLET_APP_ID (\S+)\)")
    with zipfile.ZipFile(arguments[0]) as archive, tempfile.TemporaryDirectory() as workdir:
        check_zip(archive, arguments[0], version, release_date)
        if "shansolet.exe" in archive.namelist():
            path = check_program(archive.read("shansolet.exe"), workdir)
            check_icon(path, workdir)
            check_version(path, version)
            check_manifest(path, version, app_id)
        if {"README.en.txt", "README.ru.txt"} <= set(archive.namelist()):
            check_readmes(archive, version)
        if set(MEMBERS) <= set(archive.namelist()):
            check_licences(archive)
    for failure in failures:
        print(f"FAIL: {failure}")
    if failures:
        sys.exit(1)
    print(f"{arguments[0]}: {len(MEMBERS)} files as expected")


if __name__ == "__main__":
    main(sys.argv[1:])
