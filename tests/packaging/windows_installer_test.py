#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Installs the Windows installer under Wine as a player's double click does,
silently (msiexec /i ... /qn), in a Wine prefix of the test's own, made anew,
on an X display of its own; checks what it installed, plays the installed
game, upgrades, and uninstalls.

Usage: windows_installer_test.py <installer.msi> <zip> <installer source (.wxs)> <icon (.ico)> <window facts (JSON)> <work directory>

In order:
- the installer made again (packaging/windows/make_msi.py) from the zip's
  files, in another folder, the files dated otherwise: the same bytes, so
  that it holds the zip's files and one commit gives one installer; its
  product code is the one derived from its version; the package is for x64,
  Russian, compressed, per user and asks for no elevation;
- an older version's installer, 0.9.0, made the same way from the same
  source (its read-mes say 0.9.0, and it installs one file more), installed
  first: among the installed programs as 0.9.0;
- the installer: 0.9.0 goes, its file with it, and one entry is left among
  the installed programs, this version's; the older installer then refuses
  to go over it;
- the files in %LOCALAPPDATA%\\Programs\\Шансолёт: the zip's, byte for byte,
  and nothing else;
- the Start menu's Шансолёт.lnk: it names the installed program and its
  folder;
- the installed programs' entry: its name, version, publisher and comment,
  no "Change", the uninstall command, and the program's icon;
- the game started from what the shortcut names, its first move played with
  real input, closed with Alt+F4: status 0, having written nothing (the
  prefix's files, HKCU and HKLM\\Software as they were, but for the keys
  Wine adds, empty, to its own volatile copy of the system parameters as any
  program starts and takes input);
- the uninstall, by the entry's command (with /qn): everything the installer
  made is gone, each file, folder, key and value. Left, empty, is only what
  Windows Installer keeps for itself, which a Windows has from its first
  installed package on: its package cache (C:\\windows\\Installer), the
  user's folder it keeps products' icons in (%APPDATA%\\Microsoft\\Installer),
  and its registry keys for products, features, components and upgrade codes.
Wine 8 keeps a per-user product's entry among the installed programs under
HKLM's Uninstall key, Windows under HKCU's: it is looked for in both.
"""
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import uuid
import zipfile
from collections import namedtuple

from harness.checks import fail, poll
from harness.display import Desktop
from harness.facts import Facts
from harness.wine import Wine
from harness.windows_game import main_window_origin, play_first_move
from harness.x_windows import focus_window, shown_windows, window_titled

TREE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
MAKE_MSI = os.path.join(TREE, "packaging", "windows", "make_msi.py")
OLDER = "0.9.0"
# The file only the older version installs.
OLDER_ONLY = "CHANGES.txt"
UNINSTALL = r"Software\Microsoft\Windows\CurrentVersion\Uninstall"
# What Windows Installer keeps for itself, and may leave empty: keys and folders, as patterns.
INSTALLER_KEYS = [
    r"HKEY_CURRENT_USER\\Software\\Microsoft\\Installer(\\(Features|Products|UpgradeCodes))?",
    r"HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Installer\\"
    r"(UpgradeCodes|UserData(\\S-[0-9-]+(\\(Components|Products))?)?)",
]
INSTALLER_FOLDERS = [r"windows/Installer", r"users/[^/]+/AppData/Roaming/Microsoft/Installer"]
# Wine's own volatile copy of the system parameters, which it fills as any program (Notepad
# too) starts and takes input, and which goes with the wineserver.
WINE_SESSION_KEYS = [r"HKEY_CURRENT_USER\\Software\\Wine\\Temporary System Parameters(\\.+)?"]
# The summary information's Word Count bit that tells Windows the package needs no elevation
# (msidbSumInfoSourceTypeLUAPackage), and the one for a compressed package.
NO_ELEVATION, COMPRESSED = 8, 2

# What the installer's source says of the product, and its older version's product code.
Product = namedtuple("Product", "name publisher comment version code older_code")


def windows_path(path):
    """A Unix path as a Windows program reads it: on drive Z:, Wine's Unix root."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


class Prefix:
    """One run in the test's Wine prefix: its programs, its registry, its drive C:."""

    def __init__(self, wine, env, work):
        self.wine, self.env, self.work = wine, env, work
        self.drive_c = os.path.realpath(os.path.join(env["WINEPREFIX"], "drive_c"))

    def run(self, *arguments):
        """A Windows program's exit status, once it has ended."""
        with open(os.path.join(self.work, "wine.log"), "ab") as log:
            return subprocess.run([self.wine.wine, *arguments], env=self.env, stdin=subprocess.DEVNULL,
                                  stdout=log, stderr=subprocess.STDOUT).returncode

    def msiexec(self, log_name, *arguments):
        return self.run("msiexec", *arguments, "/qn", "/l*v", windows_path(os.path.join(self.work, log_name)))

    def registry(self, root):
        """The keys under root as {key: {value name: value}}: a string (an
        expandable one too) as a str, a DWORD as an int, anything else as
        reg's text of it."""
        path = os.path.join(self.work, "export.reg")
        if self.run("reg", "export", root, windows_path(path), "/y") != 0:
            fail(f"reg export {root} failed")
        with open(path, encoding="utf-16") as file:
            text = re.sub(r"\\\n\s*", "", file.read())
        keys, key = {}, None
        for line in text.splitlines():
            if line.startswith("[") and line.endswith("]"):
                key = keys.setdefault(line[1:-1], {})
            elif key is not None and (match := re.match(r'(@|"((?:[^"\\]|\\.)*)")=(.*)$', line)):
                value = match.group(3)
                if value.startswith('"'):
                    value = unescape(value[1:-1])
                elif value.startswith("dword:"):
                    value = int(value[6:], 16)
                elif value.startswith("hex(2):"):
                    value = bytes.fromhex(value[7:].replace(",", "")).decode("utf-16-le").rstrip("\0")
                key[unescape(match.group(2) or "")] = value
        return keys

    def snapshot(self):
        """The prefix's files (size and time of each file, each folder) and its registry."""
        files = {}
        for folder, folders, names in os.walk(self.drive_c):
            for name in folders + names:
                path = os.path.join(folder, name)
                status = os.lstat(path)
                files[os.path.relpath(path, self.drive_c)] = \
                    None if os.path.isdir(path) else (status.st_size, status.st_mtime_ns)
        keys = {**self.registry("HKCU"), **self.registry(r"HKLM\Software")}
        return files, keys

    def unix_path(self, path):
        """Where a path on drive C: is here."""
        if not path[:3].upper() == "C:\\":
            fail(f"{path} is not on drive C:")
        return os.path.join(self.drive_c, *path[3:].strip("\\").split("\\"))


def unescape(text):
    return re.sub(r"\\(.)", r"\1", text)


def shell_link(path):
    """What a shell link (MS-SHLLINK) names: its target's path, and its
    working folder, description and icon."""
    with open(path, "rb") as file:
        data = file.read()
    if data[:4] != b"\x4c\0\0\0":
        fail(f"{path} is not a shell link")
    flags = struct.unpack_from("<I", data, 0x14)[0]
    position, target = 0x4C, None
    if flags & 0x01:  # HasLinkTargetIDList
        position += 2 + struct.unpack_from("<H", data, position)[0]
    if flags & 0x02:  # HasLinkInfo
        size, header, _, _, local, _, suffix = struct.unpack_from("<7I", data, position)

        def string_at(offset, wide):
            end = data.index(b"\0\0" if wide else b"\0", position + offset)
            while wide and (end - position - offset) % 2:
                end = data.index(b"\0\0", end + 1)
            return data[position + offset:end].decode("utf-16-le" if wide else "cp1251")

        if header >= 0x24:
            local, suffix = struct.unpack_from("<2I", data, position + 28)
        target = string_at(local, header >= 0x24) + string_at(suffix, header >= 0x24)
        position += size
    strings = {}
    for bit, name in ((0x04, "description"), (0x08, "relative path"), (0x10, "working folder"),
                      (0x20, "arguments"), (0x40, "icon")):
        if flags & bit:
            count = struct.unpack_from("<H", data, position)[0]
            wide = bool(flags & 0x80)  # IsUnicode
            length = count * 2 if wide else count
            text = data[position + 2:position + 2 + length].decode("utf-16-le" if wide else "cp1251")
            strings[name] = text.rstrip("\0")
            position += 2 + length
    return target, strings


def make_installer(output, source_text, files):
    """An installer made by the build's own tool from a source and {name: bytes}."""
    release_date = re.search(r"set\(SHANSOLET_RELEASE_DATE ([0-9-]+)\)",
                             open(os.path.join(TREE, "CMakeLists.txt"), encoding="utf-8").read()).group(1)
    with tempfile.TemporaryDirectory() as folder:
        source = os.path.join(folder, "shansolet.wxs")
        with open(source, "w", encoding="utf-8") as file:
            file.write(source_text)
        members = []
        for name, content in files.items():
            path = os.path.join(folder, "files", name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as file:
                file.write(content)
            members.append(f"{name}={path}")
        result = subprocess.run([sys.executable, MAKE_MSI, output, release_date, source, *members],
                                capture_output=True, text=True)
    if result.returncode != 0:
        fail(f"make_msi.py failed: {result.stdout}{result.stderr}")


def replace_once(text, old, new):
    if text.count(old) != 1:
        fail(f"the installer's source has {text.count(old)} times {old!r}, not once")
    return text.replace(old, new)


def attribute(text, name, element):
    match = re.search(rf"<{element}(?=[\s/>])[^>]*\b{name}=\"([^\"]*)\"", text)
    if not match:
        fail(f"the installer's source has no {element} {name}")
    return match.group(1)


def entries(keys, name):
    """The installed programs' entries of that name, by their keys' last part."""
    found = {}
    for root in ("HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE"):
        prefix = f"{root}\\{UNINSTALL}\\"
        for key, values in keys.items():
            if key.startswith(prefix) and "\\" not in key[len(prefix):] and values.get("DisplayName") == name:
                if key[len(prefix):] in found:
                    fail(f"the entry {key[len(prefix):]} is under both HKCU and HKLM")
                found[key[len(prefix):]] = values
    return found


def check_package(installer):
    """What Windows reads of the package before it installs: for x64, in Russian, compressed,
    per user (no ALLUSERS), and asking for no elevation, so that a double click installs it
    without a prompt."""
    summary = subprocess.run(["msiinfo", "suminfo", installer], capture_output=True, check=True).stdout
    fields = dict(line.split(": ", 1) for line in summary.decode("cp1251").splitlines() if ": " in line)
    words = int(fields.get("Source", "0").split()[0])
    if not words & NO_ELEVATION or not words & COMPRESSED:
        fail(f"the package's Word Count is {words}: not compressed, or it asks for elevation")
    if fields.get("Template") != "x64;1049":
        fail(f"the package's template is {fields.get('Template')}, not x64;1049")
    properties = subprocess.run(["msiinfo", "export", installer, "Property"], capture_output=True, check=True,
                                text=True).stdout
    names = [line.split("\t")[0] for line in properties.splitlines()]
    if "ALLUSERS" in names or "MSIINSTALLPERUSER" in names:
        fail("the package sets ALLUSERS or MSIINSTALLPERUSER: not for this user alone")


def main(installer, zip_path, source_path, icon, facts_path, work):
    os.makedirs(work, exist_ok=True)
    facts = Facts(facts_path)
    with zipfile.ZipFile(zip_path) as archive:
        files = {name: archive.read(name) for name in archive.namelist()}
    with open(source_path, encoding="utf-8") as file:
        source = file.read()
    with open(icon, "rb") as file:
        icon_bytes = file.read()
    version = attribute(source, "Version", "Product")
    product_id, upgrade = attribute(source, "Id", "Product"), attribute(source, "UpgradeCode", "Product")
    name, publisher = attribute(source, "Name", "Product"), attribute(source, "Manufacturer", "Product")
    comment = attribute(source, "Value", 'Property Id="ARPCOMMENTS"')

    def product_code(of_version):
        return "{" + str(uuid.uuid5(uuid.UUID(upgrade), of_version)).upper() + "}"

    if "{" + product_id.strip("{}") + "}" != product_code(version):
        fail(f"the product code {product_id} is not the one derived from the version {version}")
    check_package(installer)
    again = os.path.join(work, "again.msi")
    make_installer(again, source, {**files, "shansolet.ico": icon_bytes})
    with open(installer, "rb") as built, open(again, "rb") as made:
        if built.read() != made.read():
            fail(f"{again}, made again from the zip's files, differs from {installer}")

    older = os.path.join(work, f"shansolet-{OLDER}.msi")
    older_source = replace_once(source, f'Version="{version}"', f'Version="{OLDER}"')
    older_source = replace_once(older_source, f'Id="{product_id}"', f'Id="{product_code(OLDER)}"')
    program = '<File Id="shansolet.exe" Source="shansolet.exe"/>'
    older_source = replace_once(older_source, program, f'{program}<File Id="old" Source="{OLDER_ONLY}"/>')
    older_files = {member: content.replace(f" {version} ".encode(), f" {OLDER} ".encode())
                   if member.startswith("README") else content for member, content in files.items()}
    older_files[OLDER_ONLY] = f"{OLDER}\n".encode()
    make_installer(older, older_source, {**older_files, "shansolet.ico": icon_bytes})

    wine = Wine(os.path.join(work, "wine", "prefix"))
    shutil.rmtree(wine.prefix, ignore_errors=True)
    with Desktop(work) as desktop:
        env = wine.prepare(desktop.env)
        try:
            prefix = Prefix(wine, env, work)
            play(prefix, desktop, facts, installer, older, files, icon_bytes,
                 Product(name, publisher, comment, version, product_code(version), product_code(OLDER)))
        finally:
            wine.wait(env)
    shutil.rmtree(wine.prefix, ignore_errors=True)
    print("PASS")


def play(prefix, desktop, facts, installer, older, files, icon, product):
    before_files, before_keys = prefix.snapshot()
    folders = before_keys[r"HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders"]
    install_folder = os.path.join(prefix.unix_path(folders["Local AppData"]), "Programs", product.name)
    link = os.path.join(prefix.unix_path(folders["Programs"]), product.name + ".lnk")

    if prefix.msiexec("older.log", "/i", windows_path(older)) != 0:
        fail(f"the {OLDER} installer failed (older.log)")
    installed = entries({**prefix.registry("HKCU"), **prefix.registry(r"HKLM\Software")}, product.name)
    if list(installed) != [product.older_code] or installed[product.older_code].get("DisplayVersion") != OLDER:
        fail(f"after installing {OLDER}, the installed programs list {installed}")
    if not os.path.isfile(os.path.join(install_folder, OLDER_ONLY)):
        fail(f"{OLDER} did not install {OLDER_ONLY}")

    if prefix.msiexec("install.log", "/i", windows_path(installer)) != 0:
        fail("the installer failed (install.log)")
    if prefix.msiexec("downgrade.log", "/i", windows_path(older)) == 0:
        fail(f"the {OLDER} installer went over {product.version}")

    installed_files, installed_keys = prefix.snapshot()
    found = {}
    for folder, _, names in os.walk(install_folder):
        for file_name in names:
            path = os.path.join(folder, file_name)
            with open(path, "rb") as file:
                found[os.path.relpath(path, install_folder)] = file.read()
    if sorted(found) != sorted(files):
        fail(f"{install_folder} holds {sorted(found)}, not the zip's {sorted(files)}")
    for member, content in files.items():
        if found[member] != content:
            fail(f"the installed {member} is not the zip's")

    if not os.path.isfile(link):
        fail(f"no shortcut {link} in the Start menu")
    target, strings = shell_link(link)
    program = os.path.join(install_folder, "shansolet.exe")
    if not target or prefix.unix_path(target) != program:
        fail(f"the shortcut names {target}, not the installed program")
    if prefix.unix_path(strings.get("working folder", "")) != install_folder:
        fail(f"the shortcut starts the program in {strings.get('working folder')}, not its folder")

    installed = entries(installed_keys, product.name)
    if list(installed) != [product.code]:
        fail(f"the installed programs list {sorted(installed)} as {product.name}, not {product.code} alone")
    entry = installed[product.code]
    expected = {"DisplayVersion": product.version, "Publisher": product.publisher, "Comments": product.comment,
                "NoModify": 1}
    for value, wanted in expected.items():
        if entry.get(value) != wanted:
            fail(f"the entry's {value} is {entry.get(value)!r}, not {wanted!r}")
    uninstall = entry.get("UninstallString", "")
    if uninstall.lower() != f"msiexec.exe /x{product.code}".lower():
        fail(f"the entry's uninstall command is {uninstall!r}")
    registered = [values for key, values in installed_keys.items()
                  if key.startswith("HKEY_CURRENT_USER\\Software\\Microsoft\\Installer\\Products\\")
                  and values.get("ProductName") == product.name]
    if len(registered) != 1 or "ProductIcon" not in registered[0]:
        fail(f"Windows Installer registers {registered} as {product.name}")
    with open(prefix.unix_path(registered[0]["ProductIcon"]), "rb") as file:
        if file.read() != icon:
            fail(f"the installed programs show {registered[0]['ProductIcon']}, not the program's icon")

    game = desktop.start([prefix.wine.wine, target], "game.log", extra_env=prefix.env)
    try:
        title = facts.main_window["title"]
        window = window_titled(desktop, title, timeout=60)
        _, _, origin = main_window_origin(desktop, facts, window)
        play_first_move(desktop, facts, origin)
        focus_window(desktop, window)
        desktop.xdotool("key", "--clearmodifiers", "alt+F4")
        poll(lambda: not shown_windows(desktop, title), "Alt+F4 to close the main window")
        desktop.wait_for_clean_end(game, "Alt+F4", 30, facts)
    finally:
        desktop.stop(game)
    compare((installed_files, installed_keys), prefix.snapshot(), "the installed game wrote", [], WINE_SESSION_KEYS)

    words = uninstall.split()
    if prefix.msiexec("uninstall.log", *words[1:]) != 0:
        fail("the uninstall failed (uninstall.log)")
    compare((before_files, before_keys), prefix.snapshot(), "the uninstall left", INSTALLER_FOLDERS,
            INSTALLER_KEYS + WINE_SESSION_KEYS)


def compare(before, after, what, empty_folders, empty_keys):
    """Fails where after differs from before, but for new empty folders and
    keys matching those patterns."""
    (files_before, keys_before), (files_after, keys_after) = before, after
    problems = []
    for path in sorted(set(files_before) | set(files_after)):
        if path not in files_after:
            problems.append(f"removed {path}")
        elif path not in files_before:
            folder = files_after[path] is None and not any(other.startswith(path + os.sep) for other in files_after)
            if not (folder and any(re.fullmatch(pattern, path) for pattern in empty_folders)):
                problems.append(f"a new file or folder {path}")
        elif files_before[path] != files_after[path]:
            problems.append(f"changed {path}")
    for key in sorted(set(keys_before) | set(keys_after)):
        if key not in keys_after:
            problems.append(f"removed the key {key}")
        elif key not in keys_before:
            if keys_after[key] or not any(re.fullmatch(pattern, key) for pattern in empty_keys):
                problems.append(f"a new key {key}: {keys_after[key]}")
        elif keys_before[key] != keys_after[key]:
            problems.append(f"changed {key}: {keys_before[key]} -> {keys_after[key]}")
    if problems:
        fail(f"{what}:\n  " + "\n  ".join(problems))


if __name__ == "__main__":
    if len(sys.argv) != 7:
        sys.exit(__doc__)
    main(*sys.argv[1:])
