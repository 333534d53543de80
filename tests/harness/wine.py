# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The Windows build's programs under Wine (Debian's wine and wine64), as a
Russian player's Windows runs them.
A prefix (PREFIX, a folder of its own) is made the first time one is asked
for and reused after: making one takes Wine some 10 to 20 s and 700 MB.
One caller at a time makes it, under PREFIX.lock; the others wait and take
it. Each run then has a prefix of its own in PREFIX.runs, made from it in a
moment: the same drive C: (a link to the prefix's), a copy of its registry,
and a wineserver, and so a Windows desktop, of its own, so that runs side by
side (ctest's jobs) share no window, focus or clipboard and wait for no
other run's Wine to end. Beside the prefix, PREFIX.home is the home Wine
sees (the player's files stay out of reach, and what Wine would put in a
home goes there), PREFIX.locales the Russian locale it runs in, made from
glibc's sources, PREFIX.tmp Wine's temporary folder (TMPDIR), where
Debian's Wine keeps each wineserver's socket, out of reach of anything that
clears /tmp, and PREFIX.log what Wine said while it made the prefix.
Wine runs with no debugging output (WINEDEBUG=-all), asks for no download
(no Mono, no Gecko), makes no menu entries, and on a crash writes the
program's stack to its error output instead of opening a dialog. A run ends
with wait(): once its wineserver, and every program of its desktop with it,
has ended, its prefix goes, and nothing of Wine's is left. Arguments reach
the program as they are: a Unix path is read on drive Z:, where Wine shows
the Unix root; what it writes reaches the caller with its lines ended as on
Linux.
A session (start_session(), ctest's fixture wineSession) keeps one run, on an
Xvfb of its own, from the first test of a ctest run to its last: the tests on
Qt's offscreen platform and those without Qt then share its wineserver, which
starts a program in a tenth of the time a wineserver of its own takes to
start and end, and its Windows desktop, which a window of the session's keeps
up (a program that starts while Wine's desktop goes away fails to start, with
STATUS_DLL_INIT_FAILED). It ends with end_session(), or once the process that
started it (ctest) has ended, and nothing of it is left.
Usage: python3 -m harness.wine --prefix PREFIX start|end"""
import fcntl
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from .checks import fail, poll
from .display import Desktop
from .locales import RUSSIAN, is_locale_setting, russian_locale

# Wine's own fonts, which stand in for Windows' (Debian: fonts-wine).
WINE_FONTS = "/usr/share/wine/fonts"
# The fonts of the metrics of Windows' own (Debian: fonts-liberation2).
LIBERATION_FONTS = "/usr/share/fonts/truetype/liberation2"

# What a prefix is made with, written into it once it is complete: a prefix
# made otherwise is made again.
MADE = "wineboot --init; Wine's fonts in C:\\windows\\Fonts; no crash dialog\n"

# The display a program would otherwise find in its environment.
DISPLAYS = ("DISPLAY", "WAYLAND_DISPLAY")

# Wine's programs: the Debian packages' commands, also in an empty environment.
SEARCH_PATH = os.pathsep.join([os.defpath, "/usr/bin"])


def alive(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    except PermissionError:
        pass
    return True


def command(name):
    found = shutil.which(name, path=SEARCH_PATH)
    if not found:
        fail(f"{name} is not installed (Debian: wine wine64)")
    return found


class Wine:
    def __init__(self, prefix):
        self.prefix = os.path.abspath(prefix)
        self.wine, self.wineserver = command("wine"), command("wineserver")

    def env(self, base):
        """The environment base (the caller's, with the display a program is
        to use) as Wine runs in it."""
        env = {name: value for name, value in base.items() if not is_locale_setting(name)}
        # Wine hands Qt's settings on to a program only under a name of its
        # own (WINEQT_...), so that a Unix Qt's never reach a Windows one.
        env.update({"WINE" + name: value for name, value in base.items() if name.startswith("QT_")})
        # Qt's offscreen platform, which the widget tests run on, reads its
        # fonts on Windows from one folder instead of Windows' own: unless
        # the caller names one, Liberation's, in which the windows are drawn
        # under Wine as on Linux.
        env.setdefault("WINEQT_QPA_FONTDIR", LIBERATION_FONTS)
        env.update(
            WINEPREFIX=self.prefix, HOME=self.prefix + ".home", WINEDEBUG="-all",
            # No offer to download Mono for .NET (mscoree) nor Gecko for HTML
            # (mshtml), and no menu entries or file associations for the
            # desktop (winemenubuilder).
            WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d",
            # Russian, as on a Russian Windows: Wine takes its locale, and from
            # it Windows' code pages, from the Unix locale.
            LOCPATH=self.prefix + ".locales", LC_ALL=RUSSIAN, TMPDIR=self.prefix + ".tmp")
        return env

    def prepare(self, base):
        """The environment to run in (from base, as env() gives it), in a
        prefix of the run's own, made from the prefix, itself made unless
        made already; wait() ends the run."""
        os.makedirs(os.path.dirname(self.prefix), exist_ok=True)
        with open(self.prefix + ".lock", "w") as lock:
            fcntl.flock(lock, fcntl.LOCK_EX)
            os.makedirs(self.prefix + ".home", exist_ok=True)
            os.makedirs(self.prefix + ".tmp", exist_ok=True)
            russian_locale(self.prefix + ".locales")
            env = self.env(base)
            if self._made() != MADE:
                self._make(env)
            runs = self.prefix + ".runs"
            os.makedirs(runs, exist_ok=True)
            # What runs that never ended left.
            for name in os.listdir(runs):
                owner = name.split("-")[0]
                if not owner.isdigit() or not alive(int(owner)):
                    self._remove_run(os.path.join(runs, name))
            env["WINEPREFIX"] = run = tempfile.mkdtemp(prefix=f"{os.getpid()}-", dir=runs)
        os.symlink(os.path.join(self.prefix, "drive_c"), os.path.join(run, "drive_c"))
        shutil.copytree(os.path.join(self.prefix, "dosdevices"), os.path.join(run, "dosdevices"), symlinks=True)
        # Wine writes into a registry file in place where it has other
        # links: copies, not links.
        for name in ("system.reg", "user.reg", "userdef.reg", ".update-timestamp"):
            shutil.copy2(os.path.join(self.prefix, name), run)
        return env

    def _remove_run(self, run):
        """A run's prefix, and the folder its wineserver had in PREFIX.tmp
        (Debian's Wine names it in the prefix's file "wineserver")."""
        try:
            with open(os.path.join(run, "wineserver")) as named:
                folder = named.read().strip()
        except FileNotFoundError:
            folder = ""
        if folder.startswith("wine-") and os.sep not in folder:
            shutil.rmtree(os.path.join(self.prefix + ".tmp", folder), ignore_errors=True)
        shutil.rmtree(run, ignore_errors=True)

    def _make(self, env):
        # What Wine has to say goes to the log; no display of anyone's.
        env = {name: value for name, value in env.items() if name not in DISPLAYS}
        shutil.rmtree(self.prefix, ignore_errors=True)
        with open(self.prefix + ".log", "w") as log:
            def run(*arguments):
                status = subprocess.run(arguments, env=env, stdout=log, stderr=subprocess.STDOUT,
                                        stdin=subprocess.DEVNULL).returncode
                self._end(env)
                if status != 0:
                    fail(f"{' '.join(arguments)} ended with status {status} (see {log.name})")

            run(self.wine, "wineboot", "--init")
            # Windows' own fonts, as Windows has them in its fonts folder: Wine's
            # free ones of the same names (Debian: fonts-wine), Tahoma for the
            # interface and "MS Sans Serif" among them. Wine makes the prefix
            # without them.
            if not os.path.isdir(WINE_FONTS):
                fail("Wine's fonts are not installed (Debian: fonts-wine)")
            fonts = os.path.join(self.prefix, "drive_c", "windows", "Fonts")
            for name in sorted(os.listdir(WINE_FONTS)):
                shutil.copy(os.path.join(WINE_FONTS, name), fonts)
            # A crash gives the stack on the error output, not a dialog that
            # waits for someone to close it.
            run(self.wine, "reg", "add", r"HKCU\Software\Wine\WineDbg", "/v", "ShowCrashDialog",
                "/t", "REG_DWORD", "/d", "0", "/f")
        with open(os.path.join(self.prefix, ".complete"), "w") as complete:
            complete.write(MADE)

    def _made(self):
        """What the prefix was made with, once it is complete."""
        try:
            with open(os.path.join(self.prefix, ".complete")) as complete:
                return complete.read()
        except FileNotFoundError:
            return None

    def wait(self, env):
        """Ends a run: waits for the wineserver of the prefix env names, and
        every program of the prefix with it, to end; a run's prefix then goes.
        The session's is left to the session."""
        session = self._session()
        if not session or env["WINEPREFIX"] != session["prefix"]:
            self._end(env)

    def _end(self, env):
        subprocess.run([self.wineserver, "-w"], env=env, stdin=subprocess.DEVNULL)
        if os.path.dirname(env["WINEPREFIX"]) == self.prefix + ".runs":
            self._remove_run(env["WINEPREFIX"])

    def run(self, arguments, env):
        """Runs a Windows program under Wine, its output passed on to this
        process's as it comes, and ends the run (wait()); the program's exit
        status. Ended by a signal (a timeout's), the program ends first.
        The output goes through files, not pipes: a program of Wine's that
        the program starts (its desktop) may keep them open after it."""
        with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
            copies = [Copy(out, sys.stdout), Copy(err, sys.stderr)]
            process = subprocess.Popen([self.wine, *arguments], env=env, stdin=subprocess.DEVNULL,
                                       stdout=out, stderr=err)
            try:
                while process.poll() is None:
                    for copy in copies:
                        copy.more()
                    time.sleep(0.05)
            except BaseException:
                process.kill()
                process.wait()
                raise
            finally:
                for copy in copies:
                    copy.more(last=True)
                self.wait(env)
        return process.returncode

    # --- The session ---

    def session_env(self, base):
        """The environment to run in within the session, from base on the
        session's display; None if no session runs."""
        session = self._session()
        if not session:
            return None
        env = self.env({name: value for name, value in base.items() if name not in DISPLAYS})
        env.update(WINEPREFIX=session["prefix"], DISPLAY=session["display"])
        return env

    def _session(self):
        """The running session: its keeper's process id, its prefix and its display."""
        try:
            with open(self.prefix + ".session") as file:
                session = json.load(file)
        except (FileNotFoundError, ValueError):
            return None
        return session if alive(session["keeper"]) else None

    def start_session(self):
        """Starts the session unless one runs, kept by a process of its own
        (keep_session()) for as long as this process's parent runs."""
        os.makedirs(os.path.dirname(self.prefix), exist_ok=True)
        with open(self.prefix + ".session.lock", "w") as lock:
            fcntl.flock(lock, fcntl.LOCK_EX)
            if self._session():
                return
            with open(self.prefix + ".session.log", "w") as log:
                keeper = subprocess.Popen(
                    [sys.executable, "-m", "harness.wine", "--prefix", self.prefix, "keep", str(os.getppid())],
                    cwd=os.path.dirname(os.path.dirname(os.path.abspath(__file__))), stdin=subprocess.DEVNULL,
                    stdout=log, stderr=subprocess.STDOUT, start_new_session=True)
            poll(lambda: self._session() or keeper.poll() is not None, "the Wine session to start", 180)
            if not self._session():
                fail(f"the Wine session did not start (see {log.name})")

    def keep_session(self, watched):
        """The session's own process: its run, on an Xvfb of its own, with a
        wineserver that stays and a window that keeps Wine's desktop up,
        until end_session() (SIGTERM) or until the process watched ends."""
        try:
            with Desktop(self.prefix + ".session-display") as desktop:
                env = self.prepare(desktop.env)
                try:
                    subprocess.run([self.wineserver, "-p"], env=env, stdin=subprocess.DEVNULL, check=True)
                    # Wine started, its services up, before anything else starts.
                    subprocess.run([self.wine, "cmd", "/c", "exit"], env=env, stdin=subprocess.DEVNULL, check=True)
                    stays = subprocess.Popen([self.wine, "notepad"], env=env, stdin=subprocess.DEVNULL)
                    written = self.prefix + ".session.part"
                    with open(written, "w") as file:
                        json.dump({"keeper": os.getpid(), "prefix": env["WINEPREFIX"], "display": desktop.x_display},
                                  file)
                    os.replace(written, self.prefix + ".session")
                    while alive(watched) and stays.poll() is None:
                        time.sleep(0.5)
                finally:
                    subprocess.run([self.wineserver, "-k"], env=env, stdin=subprocess.DEVNULL)
                    self._end(env)
        finally:
            if os.path.exists(self.prefix + ".session"):
                os.remove(self.prefix + ".session")

    def end_session(self):
        """Ends the session, if one runs, and waits until nothing of it is left."""
        session = self._session()
        if session:
            os.kill(session["keeper"], signal.SIGTERM)
            poll(lambda: not os.path.exists(self.prefix + ".session"), "the Wine session to end", 60)


class Copy:
    """What a program writes into a file, passed on to a stream of this
    process's as it comes, each line ended with a line feed alone."""

    def __init__(self, source, target):
        # held: read, not yet passed on.
        self.source, self.target, self.copied, self.held = source, target, 0, b""

    def more(self, last=False):
        while chunk := os.pread(self.source.fileno(), 1 << 16, self.copied):
            self.copied += len(chunk)
            self.held += chunk
        # A carriage return may be followed by its line feed in what comes next.
        data, self.held = (self.held[:-1], b"\r") if self.held.endswith(b"\r") and not last else (self.held, b"")
        if data:
            self.target.flush()
            self.target.buffer.write(data.replace(b"\r\n", b"\n"))
            self.target.buffer.flush()


def main(arguments):
    if len(arguments) < 3 or arguments[0] != "--prefix":
        sys.exit(__doc__.split("Usage: ")[1])
    wine, action = Wine(arguments[1]), arguments[2:]
    if action == ["start"]:
        wine.start_session()
    elif action == ["end"]:
        wine.end_session()
    elif action[:1] == ["keep"] and len(action) == 2:
        wine.keep_session(int(action[1]))
    else:
        sys.exit(__doc__.split("Usage: ")[1])


if __name__ == "__main__":
    main(sys.argv[1:])
