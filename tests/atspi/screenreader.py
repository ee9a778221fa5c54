"""A screen reader that speaks into a file: speech-dispatcher with eSpeak NG
on a null sound device, and Orca writing each utterance to its debug file
as a "SPEECH OUTPUT:" line. Their settings and sockets are the session's
own: the caller points HOME and XDG_RUNTIME_DIR at scratch folders before
the session bus starts (private_home in session.sh), since the settings
service the bus starts for Orca reads them too.

Run by the system's python3 inside the bus that session.sh provides; the
caller has set up the X display.
"""

import json
import os
import re
import subprocess
import time

from atspi import wait_for

# An utterance, which may run over several lines, ends where Orca prints the voice it used.
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*?)'\{", re.DOTALL)


def _settings():
    # Speech on through speech-dispatcher; nothing echoed of the keys, no braille.
    general = {"enableSpeech": True, "speechServerFactory": "orca.speechdispatcherfactory",
               "enableEchoByWord": False, "enableEchoByCharacter": False, "enableKeyEcho": False,
               "enableBraille": False, "enableBrailleMonitor": False, "enableTutorialMessages": False}
    return {"general": general, "pronunciations": {}, "keybindings": {},
            "profiles": {"default": dict(general, profile=["Default", "default"])}}


def _stopping_with_us(command):
    # Should this script be killed outright, its children go too.
    return ["setpriv", "--pdeathsig", "TERM", "--", *command]


class ScreenReader:
    """Orca and its speech server, started in `folder`; stop() ends both."""

    def __init__(self, folder):
        self.folder = folder
        self.log = os.path.join(folder, "orca-debug.log")
        self._read = 0
        self._unparsed = ""
        self._lines = []
        self._processes = []
        home = os.environ["HOME"]
        run = os.environ["XDG_RUNTIME_DIR"]
        prefs = os.path.join(home, "orca")
        os.makedirs(os.path.join(home, ".config", "speech-dispatcher"), exist_ok=True)
        os.makedirs(prefs, exist_ok=True)
        # Without a sound card speech-dispatcher cannot open one, and Orca
        # then waits for ever on its first utterance: ALSA's null device.
        with open(os.path.join(home, ".asoundrc"), "w") as f:
            f.write("pcm.!default { type null }\n")
        with open(os.path.join(home, ".config", "speech-dispatcher", "speechd.conf"), "w") as f:
            f.write('AudioOutputMethod "alsa"\nDefaultModule espeak-ng\n'
                    'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\nDefaultLanguage "ru"\n')
        with open(os.path.join(prefs, "user-settings.conf"), "w") as f:
            json.dump(_settings(), f)
        # Orca's debug file is block-buffered: what was said last could wait
        # there unwritten for as long as nothing else happens. Line by line.
        with open(os.path.join(prefs, "orca-customizations.py"), "w") as f:
            f.write("import orca.debug\norca.debug.debugFile.reconfigure(line_buffering=True)\n")
        socket = os.path.join(run, "speechd.sock")
        # Orca is Python too: our helpers stay off its path.
        os.environ.pop("PYTHONPATH", None)
        self.env = dict(os.environ, SPEECHD_ADDRESS="unix_socket:" + socket)
        # Our own server, in the foreground, so that it ends with the test
        # rather than living on as a daemon Orca would have spawned.
        self._start(["speech-dispatcher", "--run-single", "--timeout", "0", "--socket-path", socket,
                     "--config-dir", os.path.join(home, ".config", "speech-dispatcher"),
                     "--log-dir", folder, "--pid-file", os.path.join(run, "speechd.pid")], "speechd.out")
        wait_for("speech-dispatcher's socket", lambda: os.path.exists(socket), 30)
        self._start(["orca", "--replace", "--user-prefs=" + prefs, "--debug-file=" + self.log], "orca.out")
        self.wait_said("Orca's greeting", lambda s: s, 60)

    def _start(self, command, output):
        with open(os.path.join(self.folder, output), "w") as out:
            self._processes.append(subprocess.Popen(_stopping_with_us(command), env=self.env, stdout=out,
                                                    stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL))

    def stop(self):
        for process in reversed(self._processes):
            if process.poll() is None:
                process.terminate()
        for process in reversed(self._processes):
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()

    def spoken(self):
        """Every utterance so far, in order."""
        try:
            with open(self.log, "rb") as f:
                f.seek(self._read)
                chunk = f.read()
        except FileNotFoundError:
            chunk = b""
        # Only whole lines: Orca may be writing the last one.
        chunk = chunk[:chunk.rfind(b"\n") + 1]
        self._read += len(chunk)
        text = self._unparsed + chunk.decode("utf-8", errors="replace")
        end = 0
        for m in SPEECH.finditer(text):
            # Orca indents the lines after an utterance's first.
            self._lines.append(re.sub(r"\n\s+", "\n", m.group(1)))
            end = m.end()
        # An utterance whose end is not written yet waits for the next read.
        start = text.find("SPEECH OUTPUT: ", end)
        self._unparsed = text[start:] if start >= 0 else ""
        return list(self._lines)

    def mark(self):
        """Where the utterances stand now: said_since(mark()) gives what comes next."""
        return len(self.spoken())

    def said_since(self, mark):
        return self.spoken()[mark:]

    def wait_said(self, what, heard, timeout=30.0, since=0):
        """Waits until heard(utterances since `since`) is true; returns them.
        Fails naming `what` and quoting what was said."""
        try:
            wait_for(what, lambda: heard(self.said_since(since)), timeout)
        except AssertionError:
            raise AssertionError(f"{what}: not heard within {timeout:g} s; heard {self.said_since(since)}")
        return self.said_since(since)
