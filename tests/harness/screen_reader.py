# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The desktop's screen reader itself, Orca, on a test's desktop (its X
display, its session and accessibility buses), speaking through
speech-dispatcher, whose only output module writes each utterance as a line
to a file of the test's own instead of a sound card: what a player would
hear, in the order heard. Orca runs with a home of its own and Russian as
its language."""
import os
import subprocess

from .checks import fail, poll
from .locales import RUSSIAN, russian_locale

# speech-dispatcher's generic module cuts an utterance at each of these
# before it hands the pieces on: one character no utterance holds keeps each
# whole, one line in the file.
UNCUT = "~"


class ScreenReader:
    def __init__(self, desktop):
        self.desktop = desktop
        self.heard_path = os.path.join(desktop.work, "heard.txt")
        if os.path.exists(self.heard_path):
            os.remove(self.heard_path)
        if "'" in self.heard_path:
            fail("the work folder's path holds a quote: " + self.heard_path)

    def start(self):
        """speech-dispatcher, then Orca, until Orca has said its first words."""
        work = self.desktop.work
        config = os.path.join(work, "speech-dispatcher")
        os.makedirs(os.path.join(config, "modules"), exist_ok=True)
        logs = os.path.join(work, "speech-dispatcher-logs")
        os.makedirs(logs, exist_ok=True)
        socket = os.path.join(work, "speechd.sock")
        with open(os.path.join(config, "speechd.conf"), "w") as conf:
            # No sound card: the module's sound goes to ALSA's null device,
            # and no symbol is spelled out before the text reaches the file.
            conf.write(f'LogLevel 4\nLogDir "{logs}"\nTimeout 0\nAudioOutputMethod "alsa"\n'
                       'AudioALSADevice "null"\nAddModule "heard" "sd_generic" "heard.conf"\n'
                       'DefaultModule heard\nDefaultLanguage "ru"\n')
        with open(os.path.join(config, "modules", "heard.conf"), "w") as conf:
            conf.write(f'GenericExecuteSynth "printf \'%s\\\\n\' \\\'$DATA\\\' >> \\\'{self.heard_path}\\\'"\n'
                       f'GenericDelimiters "{UNCUT}"\nGenericMaxChunkLength 100000\n'
                       'GenericLanguage "ru" "ru" "utf-8"\nGenericLanguage "en" "en" "utf-8"\n'
                       'AddVoice "ru" "MALE1" "ru"\n')
        self.desktop.start(["speech-dispatcher", "--run-single", "--timeout", "0", "--config-dir", config,
                            "--communication-method", "unix_socket", "--socket-path", socket],
                           "speech-dispatcher.log")
        poll(lambda: os.path.exists(socket), "speech-dispatcher's socket")

        home = os.path.join(work, "orca-home")
        folders = {"XDG_CONFIG_HOME": ".config", "XDG_DATA_HOME": ".local/share", "XDG_CACHE_HOME": ".cache",
                   "XDG_RUNTIME_DIR": "runtime"}
        for folder in folders.values():
            os.makedirs(os.path.join(home, folder), exist_ok=True)
        os.chmod(os.path.join(home, "runtime"), 0o700)
        environment = {name: os.path.join(home, folder) for name, folder in folders.items()}
        environment.update({
            "HOME": home,
            "SPEECHD_ADDRESS": "unix_socket:" + socket,
            # A Russian desktop's: Orca speaks Russian, its role names too,
            # and tells speech-dispatcher the language by the locale.
            "LOCPATH": russian_locale(os.path.join(work, "locales")),
            "LC_ALL": RUSSIAN,
        })
        # Orca will not start while another Orca of the same user runs
        # anywhere on the machine (orca.py, otherOrcas()): another test's, or
        # a desktop's, ends first.
        poll(lambda: not other_orcas(), "another Orca of this user to end", 180)
        self.desktop.start(["orca", "--debug-file", os.path.join(work, "orca-debug.out")], "orca.log", environment)
        poll(self.heard, "Orca's first words", 60)

    def heard(self):
        """Every utterance so far, one per line, without the spaces around.
        A line being written may end inside a character; and speech-dispatcher
        0.12's generic module hands a single character on in a charset of its
        own (Orca echoing a typed key)."""
        try:
            with open(self.heard_path, encoding="utf-8", errors="replace") as file:
                return [line.strip() for line in file.read().splitlines() if line.strip()]
        except FileNotFoundError:
            return []

    def wait_for(self, parts, what, since=0):
        """Waits until the parts have been heard in this order since the
        utterance numbered since (they may run over several utterances)."""
        self.wait_for_either([parts], what, since)

    def wait_for_either(self, alternatives, what, since=0):
        """Waits until the parts of one of the alternatives have been heard in
        their order since the utterance numbered since; which one's."""
        def heard_in_order(parts):
            text = "\n".join(self.heard()[since:])
            at = 0
            for part in parts:
                at = text.find(part, at)
                if at < 0:
                    return False
                at += len(part)
            return True

        found = poll(lambda: next((i + 1 for i, parts in enumerate(alternatives) if heard_in_order(parts)), None),
                     lambda: what + f": {alternatives!r} (heard since: {self.heard()[since:]!r})", 30)
        return found - 1

    def wait_for_utterance(self, utterance, what, since=0):
        """Waits for an utterance of exactly this text (Orca may end it with a
        full stop) since the one numbered since; the number of the first."""
        def found():
            for number, line in enumerate(self.heard()[since:], since):
                if same_utterance(line, utterance):
                    return number + 1
            return None

        return poll(found, lambda: f"timed out waiting for {what}: {utterance!r} (heard since: {self.heard()[since:]!r})",
                    30) - 1


def other_orcas():
    """The Orcas this user runs, as Orca itself finds them."""
    found = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"], capture_output=True, text=True)
    return found.stdout.split()


def same_utterance(line, utterance):
    return line == utterance or line == utterance + "."
