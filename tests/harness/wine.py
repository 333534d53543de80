# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The Windows build's programs under Wine (Debian's wine and wine64), as a
Russian player's Windows runs them.
A prefix (PREFIX, a folder of its own) is made the first time one is asked
for and reused after: making one takes Wine some 10 to 20 s and 700 MB.
One caller at a time makes it, under PREFIX.lock; the others wait and take
it. Beside it, PREFIX.home is the home Wine sees (the player's files stay out
of reach, and what Wine would put in a home goes there), PREFIX.locales the
Russian locale it runs in, made from glibc's sources, and PREFIX.log what
Wine said while it made the prefix.
Wine runs with no debugging output (WINEDEBUG=-all), asks for no download
(no Mono, no Gecko), makes no menu entries, and on a crash writes the
program's stack to its error output instead of opening a dialog; each run
waits for the prefix's wineserver to end (wineserver -w), so that nothing
of Wine's is left running. Arguments reach the program as they are: a Unix
path is read on drive Z:, where Wine shows the Unix root."""
import fcntl
import os
import shutil
import subprocess

from .desktop import RUSSIAN, fail, is_locale_setting, russian_locale

# Wine's own fonts, which stand in for Windows' (Debian: fonts-wine).
WINE_FONTS = "/usr/share/wine/fonts"

# Wine's programs: the Debian packages' commands, also in an empty environment.
SEARCH_PATH = os.pathsep.join([os.defpath, "/usr/bin"])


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
        env.update(
            WINEPREFIX=self.prefix, HOME=self.prefix + ".home", WINEDEBUG="-all",
            # No offer to download Mono for .NET (mscoree) nor Gecko for HTML
            # (mshtml), and no menu entries or file associations for the
            # desktop (winemenubuilder).
            WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d",
            # Russian, as on a Russian Windows: Wine takes its locale, and from
            # it Windows' code pages, from the Unix locale.
            LOCPATH=self.prefix + ".locales", LC_ALL=RUSSIAN)
        return env

    def prepare(self, base):
        """The prefix, made unless made already; the environment to run in."""
        os.makedirs(os.path.dirname(self.prefix), exist_ok=True)
        with open(self.prefix + ".lock", "w") as lock:
            fcntl.flock(lock, fcntl.LOCK_EX)
            os.makedirs(self.prefix + ".home", exist_ok=True)
            russian_locale(self.prefix + ".locales")
            env = self.env(base)
            if not os.path.exists(os.path.join(self.prefix, ".complete")):
                self._make(env)
        return env

    def _make(self, env):
        # What Wine has to say goes to the log; no display of anyone's.
        env = {name: value for name, value in env.items() if name not in ("DISPLAY", "WAYLAND_DISPLAY")}
        shutil.rmtree(self.prefix, ignore_errors=True)
        with open(self.prefix + ".log", "w") as log:
            def run(*arguments):
                status = subprocess.run(arguments, env=env, stdout=log, stderr=subprocess.STDOUT,
                                        stdin=subprocess.DEVNULL).returncode
                self.wait(env)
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
        open(os.path.join(self.prefix, ".complete"), "w").close()

    def wait(self, env):
        """Waits for the prefix's wineserver, and every program of the prefix
        with it, to end."""
        subprocess.run([self.wineserver, "-w"], env=env, stdin=subprocess.DEVNULL)

    def run(self, arguments, env, **options):
        """Runs a Windows program under Wine (subprocess.run's options) and
        waits for Wine to end; the finished process. Ended by a signal (a
        timeout's), the program ends first."""
        process = subprocess.Popen([self.wine, *arguments], env=env, **options)
        try:
            output = process.communicate()
        except BaseException:
            process.kill()
            process.wait()
            raise
        finally:
            self.wait(env)
        return subprocess.CompletedProcess(process.args, process.returncode, *output)
