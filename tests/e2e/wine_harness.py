"""The Windows end-to-end harness: the real Pomvane.exe under Wine on the X display in $DISPLAY.
The test files of the Windows lane (test_e2e.py, test_faults.py, ...) import it; it holds no test.

The clipboard is set and read from the Linux side with xclip, the files are the real ones in the
program's data folder inside the Wine prefix, and the windows are driven by a small console
program of ours (driver.exe) that sends them window messages. Run by ctest with POMVANE_EXE and
POMVANE_DRIVER set, WINEPREFIX exported and an X server on DISPLAY.
"""
import functools
import os
import re
import shutil
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import (QUIET, DataFiles, ExplainsFailures, NotificationArea,  # noqa: E402
                     Programs, XClipboard, icon_drawing_missing, log, run, screen_pixels,
                     wait_until)

EXE = os.environ.get("POMVANE_EXE", "")
DRIVER = os.environ.get("POMVANE_DRIVER", "")


def wine(*args, timeout=30, check=True):
    result = subprocess.run(["wine", *args], stdin=subprocess.DEVNULL, capture_output=True,
                            timeout=timeout)
    if check and result.returncode != 0:
        raise AssertionError(f"wine {args} failed ({result.returncode}): {result.stderr!r}")
    return result


def _driver_output(*args, check=True, timeout=90):
    out = wine(DRIVER, *args, check=check, timeout=timeout).stdout.decode("utf-8")
    return out.replace("\r\n", "\n").rstrip("\n")


def driver(*args, check=True, timeout=90):
    """One step of driver.exe. A step that fails while Wine's clipboard bridge hangs raises
    BridgeHung, whatever the step was."""
    try:
        return _driver_output(*args, check=check, timeout=timeout)
    except (AssertionError, subprocess.TimeoutExpired) as failure:
        raise_if_the_bridge_hangs(failure)
        raise


def roaming_folder():
    out = wine("cmd", "/c", "echo", "%APPDATA%").stdout.decode().strip()
    return subprocess.run(["winepath", "-u", out], capture_output=True, check=True,
                          stdin=subprocess.DEVNULL).stdout.decode().strip()


def sequence_number():
    return int(driver("seqno"))


class BridgeHung(Exception):
    """Wine's clipboard bridge hung under a step of the test: see bridge_hung."""


def bridge_hung():
    """The state in which Wine's clipboard bridge hangs now and then on a busy machine: Wine's
    clipboard manager owns the Windows clipboard for a copy made on X and no longer answers any
    message, so no copy crosses the bridge either way. Returns what the driver saw then (who
    holds the clipboard open, who owns it, whether each answers), or None."""
    try:
        state = _driver_output("clip-state", check=False, timeout=20)
    except subprocess.TimeoutExpired:
        return None
    lines = dict(line.split(": ", 1) for line in state.split("\n") if ": " in line)
    owner = lines.get("owned by", "")
    stuck = owner.startswith("__wine_clipboard_manager ") and owner.endswith("does not answer")
    return state if stuck else None


def raise_if_the_bridge_hangs(failure=None):
    """Raises BridgeHung, with what was seen, when Wine's clipboard bridge hangs now."""
    state = bridge_hung()
    if state:
        raise BridgeHung(state.replace("\n", "; ")) from failure


class Clipboard(XClipboard):
    """The X clipboard, as another Linux program sees it, across Wine's bridge.

    Wine pulls a new X copy over to the Windows clipboard and only then moves the clipboard's
    sequence number; now and then the bridge drops a copy (it cannot open the Windows clipboard
    while a program holds it), so each copy is confirmed on the Windows side and made again when
    it did not arrive. A read the bridge refuses for the same reason is read again. Both are
    logged. A copy or a wait for the program's result that fails while the bridge hangs raises
    BridgeHung; what the program does is never retried.
    """

    ATTEMPTS = 3

    def copy(self, text):
        for attempt in range(1, self.ATTEMPTS + 1):
            before = sequence_number()
            super().copy(text)
            if wait_until(lambda: sequence_number() != before, 5, 0.2):
                if attempt > 1:
                    log(f"copy {attempt} of {text!r} reached the Windows clipboard")
                return
            log(f"copy {attempt} of {text!r} did not reach the Windows clipboard (sequence "
                f"number still {before}); copying again")
        raise_if_the_bridge_hangs()
        raise AssertionError(f"{text!r} never reached the Windows clipboard")

    def paste(self):
        for attempt in range(1, self.ATTEMPTS + 1):
            text = self.read()
            if text is not None:
                return text
            log(f"read {attempt} of the X clipboard was refused or not answered")
            time.sleep(0.2)
        return None

    def wait_for(self, expected, seconds=10.0):
        seen = super().wait_for(expected, seconds)
        if seen != expected:
            raise_if_the_bridge_hangs()
        return seen


def restarted_if_the_bridge_hangs(test):
    """See PomvaneTestCase.again_if_the_bridge_hangs; every case of a PomvaneTestCase has it."""

    @functools.wraps(test)
    def run(self):
        return self.again_if_the_bridge_hangs(lambda: test(self))

    return run


def start_wine():
    # An earlier script may have ended the Wine server (`make run` does at its end). One started
    # now by a call whose output we capture would hold that output open, and the call would
    # never return; so start it first, detached and persistent, as the test lane does.
    subprocess.run(["wineserver", "-p60"], **QUIET)
    subprocess.run(["wine", "cmd", "/c", "exit"], timeout=120, **QUIET)


class PomvaneTestCase(DataFiles, ExplainsFailures, unittest.TestCase):
    def __init_subclass__(cls, **kwargs):
        super().__init_subclass__(**kwargs)
        # The bridge may hang under any step of any case, not only while a rewrite is awaited.
        for name, member in list(vars(cls).items()):
            if name.startswith("test") and callable(member):
                setattr(cls, name, restarted_if_the_bridge_hangs(member))

    @classmethod
    def setUpClass(cls):
        start_wine()
        cls.roaming = roaming_folder()
        cls.maker = os.path.join(cls.roaming, "Ardel Project")
        cls.data = os.path.join(cls.maker, "Pomvane")
        cls.tray_host = None
        if shutil.which("trayer"):
            # A notification-area host on the display, so the icon docks as on a desktop.
            cls.tray_host = NotificationArea("trayer")

    @classmethod
    def tearDownClass(cls):
        if cls.tray_host:
            cls.tray_host.close()

    def setUp(self):
        self.programs = Programs()
        self.addCleanup(self.programs.close)
        self.clipboard = Clipboard()
        if os.path.lexists(self.maker):
            if os.path.isdir(self.maker) and not os.path.islink(self.maker):
                shutil.rmtree(self.maker)
            else:
                os.remove(self.maker)

    def tearDown(self):
        self.end_every_instance()
        self.clipboard.release()

    def end_every_instance(self):
        """Kills what is still running, so that a failed step leaves no instance for the next
        one to meet as the first instance."""
        self.programs.kill_all()
        # Leave no window of a killed instance behind for the next test.
        wait_until(lambda: driver("state") == "none", 5)

    def again_if_the_bridge_hangs(self, case, fresh_start=None):
        """Runs case(); when Wine's clipboard bridge hangs under it (BridgeHung), ends every
        instance, makes a fresh start and runs it once more, logged. A second hang fails."""
        for attempt in (1, 2):
            try:
                return case()
            except BridgeHung as hung:
                if attempt == 2:
                    raise AssertionError(f"Wine's clipboard bridge hung again: {hung}")
                log(f"Wine's clipboard bridge hung ({hung}); the case starts again")
                (fresh_start or self.start_afresh)()

    def start_afresh(self):
        self.tearDown()
        state = bridge_hung()
        if state:
            # Still hung with every instance ended: only a new Wine mends the bridge then.
            log(f"Wine's clipboard manager still does not answer ({state.replace(chr(10), '; ')});"
                " Wine starts afresh")
            subprocess.run(["wineserver", "-k"], **QUIET)
            subprocess.run(["wineserver", "-w"], **QUIET)
            start_wine()
        self.setUp()

    def what_it_saw(self):
        seen = []
        probes = [
            ("X clipboard", lambda: repr(self.clipboard.read())),
            ("Windows clipboard's state", lambda: driver("clip-state", check=False, timeout=20)),
            ("Windows clipboard (text, then formats)",
             lambda: driver("clip", check=False, timeout=20)),
            ("Windows sequence number", lambda: driver("seqno", check=False, timeout=20)),
            ("main window", lambda: driver("state", check=False, timeout=20)),
            ("windows", lambda: driver("windows", check=False, timeout=20)),
            ("single-instance mutex", lambda: driver("mutex", check=False, timeout=20)),
        ]
        for label, probe in probes:
            try:
                seen.append((label, probe()))
            except Exception as error:
                seen.append((label, f"could not be read: {error!r}"))
        return self.programs.what_they_did() + seen

    # -- helpers ----------------------------------------------------------------------------

    def start(self, wait=True):
        # What the program and Wine say about it (errors, a crash's backtrace) goes to a log
        # that a failure shows.
        process = self.programs.start(["wine", EXE], env=dict(os.environ, WINEDEBUG="err+all"))
        if wait:
            self.wait_until_up(process)
        return process

    def wait_until_up(self, process, seconds=60):
        """Returns once the program has started: its main window made and hidden, and its
        thread waiting for input in a message loop (its own, or a start-up box's), so that its
        settings and rules are read and the icon's menu can be asked for. It first waits for the
        window to answer a message, asking only what cannot wait on a thread that is still busy
        starting (a window's text would). Fails, saying what it saw, when that takes longer than
        `seconds`."""
        seen = []

        def up():
            if process.poll() is not None:
                return True  # no use waiting
            seen[:] = [driver("state"), driver("clip-state", check=False, timeout=20)]
            return seen[0] == "hidden" and re.search(r"^main window: .* answers$", seen[1], re.M)

        if not wait_until(up, seconds, 0.2):
            raise AssertionError(f"not up after {seconds} s: main window {seen[0]}; "
                                 f"{seen[1].replace(chr(10), '; ')}")
        if process.poll() is not None:
            raise AssertionError(f"the program ended at start with {process.returncode}")
        # Answering does not yet mean started: the thread also answers inside calls that wait on
        # other threads (handing its icon to the shell, say), before its settings and rules are
        # read.
        driver("wait-idle", str(seconds))

    def menu(self, command):
        """Chooses a command of the icon's menu, as the command table names it."""
        driver("tray", "rdown")
        driver("menu", command)  # returns once the choice is handled

    def quit(self, process):
        self.menu("quit")
        self.assertEqual(process.wait(timeout=30), 0)

    def docked_icon_box(self):
        """The box (x, y, width, height) of the program's icon in the notification area, once it
        is docked and drawn. Wine docks a tray icon as a small window of its explorer process,
        embedded in the host's; the program's is the only icon."""
        if not self.tray_host:
            self.skipTest("no notification-area host (trayer) to dock the icon in")

        def drawn():
            tree = run("xwininfo", "-root", "-tree").stdout.decode("utf-8", "replace")
            for line in tree.splitlines():
                # Its size and place in its parent, then its place on the screen.
                m = re.search(r'(0x[0-9a-f]+) .*\("explorer\.exe" "explorer\.exe"\)\s+(\d+)x(\d+)'
                              r'\S*\s+\+(-?\d+)\+(-?\d+)', line)
                if not m or not all(8 <= int(side) <= 64 for side in m.group(2, 3)):
                    continue
                box = (int(m[4]), int(m[5]), int(m[2]), int(m[3]))
                if b"IsViewable" in run("xwininfo", "-id", m[1]).stdout and \
                        icon_drawing_missing(screen_pixels(*box)) is None:
                    return box
            return None

        box = wait_until(drawn, 15)
        self.assertIsNotNone(box, "no drawn icon in the notification area")
        return box

    def rows(self):
        out = driver("rows")
        return [line.split("\t") for line in out.split("\n")] if out else []


class WineWindow(PomvaneTestCase):
    """The verbs of the window scenarios (window_scenarios.py) on the Windows program."""

    PLATFORM = "wine"

    def start(self, wait=True):
        self.process = super().start(wait)
        return self.process

    def start_to_box(self):
        self.start(wait=False)
        driver("errorbox", "30", "keep")

    def expect_running(self):
        self.assertEqual(driver("mutex"), "yes")

    def expect_hidden(self):
        driver("wait-state", "hidden", "10")

    def expect_shown(self):
        driver("wait-state", "visible", "10")

    def click_icon(self):
        driver("tray", "ldown")
        driver("tray", "lup")

    def minimise(self):
        driver("minimize")

    def add(self, find, replacement):
        driver("set-text", "clip", find)
        driver("set-text", "rep", replacement)
        driver("press", "add")

    def select(self, row):
        driver("click", str(row))
        self.current_row = row

    def take_back(self):
        driver("press", "edit")

    def delete(self):
        driver("press", "delete")

    def switch(self):
        driver("dblclick", str(self.current_row))

    def close(self):
        self.quit(self.process)

    def close_window(self):
        driver("close")  # what the close box sends
        self.assertEqual(self.process.wait(timeout=30), 0)

    close_during_box = close_window

    def expect_ended(self):
        self.assertEqual(driver("state"), "none")
        self.assertEqual(driver("mutex"), "no")
