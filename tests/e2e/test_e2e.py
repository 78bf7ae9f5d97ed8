#!/usr/bin/env python3
"""End-to-end tests: the real Pomvane.exe under Wine on the X display in $DISPLAY.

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
                     Programs, XClipboard, log, rule_file_bytes, wait_until)

EXE = os.environ.get("POMVANE_EXE", "")
DRIVER = os.environ.get("POMVANE_DRIVER", "")
# Marked as UTF-8, with bytes in a rule that are not UTF-8: the error box at start.
UNDECODABLE_RULE_FILE = b"\xef\xbb\xbf,abc,X,\xff\xfe,\r\n"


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
            driver("wait-state", "hidden", "30")
            # The first tick comes a second after creation; give the clipboard a moment to settle.
            time.sleep(1.5)
        return process

    def menu(self, item):
        driver("tray", "rdown")
        driver("menu", item)  # returns once the choice is handled

    def quit(self, process):
        self.menu("quit")
        self.assertEqual(process.wait(timeout=30), 0)

    def rows(self):
        out = driver("rows")
        return [line.split("\t") for line in out.split("\n")] if out else []


class StartAndEnd(PomvaneTestCase):
    def test_start_shows_no_window_only_the_icon(self):
        self.start()
        self.assertEqual(driver("state"), "hidden")
        self.assertEqual(driver("mutex"), "yes")

    def test_exit_writes_rule_file_and_settings(self):
        process = self.start()
        self.quit(process)
        self.assertEqual(self.read_data("StringRep.csv"), rule_file_bytes(",,,,", ",,,,", ",,,,"))
        ini = self.read_data("Pomvane.ini")
        self.assertRegex(
            ini,
            rb"\A\[Window\]\r\nNormal=1\r\nTop=-?\d+\r\nLeft=-?\d+\r\nHeight=\d+\r\nWidth=\d+\r\n"
            rb"\r\n\[Col\]\r\nWidth1=300\r\nWidth2=300\r\nWidth3=300\r\nWidth4=300\r\n\r\n\Z")
        self.assertEqual(driver("mutex"), "no")

    def test_end_of_session_runs_the_same_closing_sequence(self):
        self.write_data("StringRep.csv", rule_file_bytes(",abc,X,完全,有効"))
        process = self.start()
        self.assertEqual(driver("endsession"), "1")
        self.assertEqual(process.wait(timeout=30), 0)
        self.assertEqual(self.read_data("StringRep.csv"), rule_file_bytes('" ",abc,X,完全,有効'))
        self.assertTrue(self.read_data("Pomvane.ini").startswith(b"[Window]\r\nNormal=1\r\n"))

    def test_a_linked_rule_file_stays_a_link_and_its_target_gets_the_rules(self):
        # A Unix link in the prefix, into a folder of the user's own: Wine follows it.
        dotfiles = os.path.join(self.maker, "dotfiles")
        os.makedirs(dotfiles)
        target = os.path.join(dotfiles, "rules.csv")
        with open(target, "wb") as f:
            f.write(rule_file_bytes(",abc,X,完全,有効"))
        os.makedirs(self.data, exist_ok=True)
        link = os.path.join(self.data, "StringRep.csv")
        os.symlink(os.path.relpath(target, self.data), link)
        process = self.start()
        self.assertEqual(driver("endsession"), "1")
        self.assertEqual(process.wait(timeout=30), 0)
        self.assertTrue(os.path.islink(link))
        with open(target, "rb") as f:
            self.assertEqual(f.read(), rule_file_bytes('" ",abc,X,完全,有効'))
        self.assertEqual(os.listdir(dotfiles), ["rules.csv"])

    def test_second_start_ends_at_once_and_the_first_runs_on(self):
        first = self.start()
        second = self.start(wait=False)
        self.assertEqual(second.wait(timeout=30), 0)
        self.assertIsNone(first.poll())
        self.assertEqual(driver("state"), "hidden")
        self.quit(first)

    def test_maker_folder_taken_by_a_file_ends_silently(self):
        os.makedirs(self.roaming, exist_ok=True)
        with open(self.maker, "wb") as f:
            f.write(b"not a folder")
        process = self.start(wait=False)
        self.assertEqual(process.wait(timeout=30), 0)
        self.assertEqual(driver("state"), "none")
        self.assertEqual(driver("mutex"), "no")

    def test_position_off_every_monitor_is_centred_on_the_primary_monitor(self):
        self.write_data("Pomvane.ini", b"[Window]\r\nNormal=1\r\nTop=5000\r\nLeft=-9000\r\n"
                                       b"Height=306\r\nWidth=692\r\n")
        process = self.start()
        left, top, width, height, maximised = map(int, driver("bounds").split())
        self.assertEqual((width, height, maximised), (692, 306, 0))
        self.assertEqual(left, (1920 - 692) // 2)
        self.assertTrue(0 <= top <= 1080 - 306, top)
        self.quit(process)

    def test_a_maximised_window_comes_back_maximised_and_closes_keeping_its_bounds(self):
        self.write_data("Pomvane.ini", b"[Window]\r\nNormal=0\r\nTop=40\r\nLeft=30\r\n"
                                       b"Height=306\r\nWidth=692\r\n")
        process = self.start()

        def show():
            driver("tray", "ldown")
            driver("tray", "lup")
            driver("wait-state", "visible", "10")
            return driver("bounds").split()[4]

        self.assertEqual(show(), "1", "the first show is the maximised one")
        driver("minimize")
        driver("wait-state", "hidden", "10")
        self.assertEqual(show(), "1", "minimised to the icon and back")
        driver("press-keys", "escape")
        driver("wait-state", "hidden", "10")
        self.assertEqual(show(), "1", "hidden by Esc and back")
        driver("press-keys", "escape")
        driver("wait-state", "hidden", "10")
        # Closed while hidden and maximised: only that is stored, and the normal bounds of the
        # earlier closing stay for the day it is restored.
        self.quit(process)
        ini = self.read_data("Pomvane.ini")
        self.assertTrue(ini.startswith(b"[Window]\r\nNormal=0\r\nTop=40\r\nLeft=30\r\n"
                                       b"Height=306\r\nWidth=692\r\n"), ini)

    def test_invalid_utf8_rule_file_shows_the_error_and_is_kept(self):
        broken = UNDECODABLE_RULE_FILE
        self.write_data("StringRep.csv", broken)
        process = self.start(wait=False)
        self.assertEqual(driver("errorbox", "30"),
                         "Unicode 文字のマッピングがターゲットのマルチバイト コード ページに存在しません.")
        driver("wait-state", "hidden", "30")
        self.quit(process)
        self.assertEqual(self.read_data("StringRep.csv"), broken)
        self.assertFalse(os.path.exists(os.path.join(self.data, "StringRep.csv.bak")))

    def test_rules_added_over_an_unread_rule_file_keep_the_old_file_as_backup(self):
        broken = UNDECODABLE_RULE_FILE
        self.write_data("StringRep.csv", broken)
        process = self.start(wait=False)
        driver("errorbox", "30")
        driver("wait-state", "hidden", "30")
        driver("tray", "ldown")
        driver("tray", "lup")
        driver("set-text", "clip", "a")
        driver("set-text", "rep", "b")
        driver("press", "add")
        self.quit(process)
        self.assertEqual(self.read_data("StringRep.csv.bak"), broken)
        self.assertEqual(self.read_data("StringRep.csv"),
                         rule_file_bytes(",a,b,完全,有効", ",,,,", ",,,,", ",,,,"))


class Rewriting(PomvaneTestCase):
    def setUp(self):
        super().setUp()
        self.write_data("StringRep.csv", rule_file_bytes(",abc,X,完全,有効", ",株式会社,(株),途中,有効"))

    def test_copied_text_is_rewritten_by_the_rules(self):
        process = self.start()
        self.clipboard.copy("abc")
        self.assertEqual(self.clipboard.wait_for("X"), "X")
        self.clipboard.copy("アルデル株式会社です")
        self.assertEqual(self.clipboard.wait_for("アルデル(株)です"), "アルデル(株)です")
        self.clipboard.copy("abcd")
        time.sleep(2.5)
        self.assertEqual(self.clipboard.paste(), "abcd")
        self.quit(process)

    def test_stop_pauses_and_text_seen_meanwhile_stays(self):
        process = self.start()
        self.menu("stop")
        self.clipboard.copy("abc")
        time.sleep(2.5)
        self.assertEqual(self.clipboard.paste(), "abc")
        self.menu("stop")
        time.sleep(2.5)
        self.assertEqual(self.clipboard.paste(), "abc")
        self.clipboard.copy("something else")
        time.sleep(2.0)
        self.clipboard.copy("abc")
        self.assertEqual(self.clipboard.wait_for("X"), "X")
        self.quit(process)


class WindowAndTray(PomvaneTestCase):
    def test_tray_click_shows_the_window_and_minimising_hides_it(self):
        process = self.start()
        driver("tray", "ldown")
        driver("tray", "lup")
        driver("wait-state", "visible", "10")
        driver("minimize")
        driver("wait-state", "hidden", "10")
        driver("tray", "ldown")
        driver("tray", "lup")
        driver("wait-state", "visible", "10")
        self.quit(process)


class RuleEditor(PomvaneTestCase):
    def show(self):
        driver("tray", "ldown")
        driver("tray", "lup")
        driver("wait-state", "visible", "10")

    def add(self, find, repl, condition):
        driver("set-text", "clip", find)
        driver("set-text", "rep", repl)
        driver("radio", str(condition))
        driver("press", "add")

    def test_rules_made_in_the_window_rewrite_and_are_saved(self):
        process = self.start()
        self.show()
        self.assertEqual(driver("buttons"), "0 0 0 0")
        driver("set-text", "clip", "abc")
        self.assertEqual(driver("buttons"), "0 0 0 0")  # no rule without a replacement
        driver("set-text", "rep", "X")
        self.assertEqual(driver("buttons"), "1 0 0 1")
        driver("press", "add")
        self.assertEqual(self.rows()[0], ["", "abc", "X", "完全", "有効"])

        driver("click", "2")
        self.add("株式会社", "(株)", 2)
        self.assertEqual([r[1:] for r in self.rows()],
                         [["abc", "X", "完全", "有効"], ["株式会社", "(株)", "途中", "有効"],
                          ["", "", "", ""], ["", "", "", ""], ["", "", "", ""]])

        # The new middle rule rewrites text copied on the X side at the next tick.
        self.clipboard.copy("アルデル株式会社")
        self.assertEqual(self.clipboard.wait_for("アルデル(株)"), "アルデル(株)")

        # A double-click toggles the current row, also when it lands on the header.
        driver("click", "1")
        self.assertEqual(driver("buttons"), "1 1 1 1")
        driver("dblclick", "1")
        self.assertEqual(self.rows()[0][4], "無効")
        driver("dblclick", "0")
        self.assertEqual(self.rows()[0][4], "有効")

        # Taking the rule back empties its row from the grid; adding puts it back in place.
        driver("click", "2")
        driver("press", "edit")
        self.assertEqual(driver("buttons"), "1 0 0 1")
        self.assertEqual([r[1] for r in self.rows()[:2]], ["abc", ""])
        driver("press", "add")
        self.assertEqual(self.rows()[1][1:], ["株式会社", "(株)", "途中", "有効"])

        # Delete the first rule; the last row never enables deleting.
        driver("click", "1")
        driver("press", "delete")
        self.assertEqual(self.rows()[0][1:], ["株式会社", "(株)", "途中", "有効"])
        driver("click", str(len(self.rows())))
        self.assertEqual(driver("buttons").split()[1:3], ["0", "0"])

        self.quit(process)
        saved = self.read_data("StringRep.csv")
        self.assertTrue(saved.startswith(rule_file_bytes(",株式会社,(株),途中,有効")), saved)


if __name__ == "__main__":
    if not EXE or not DRIVER:
        raise SystemExit("POMVANE_EXE and POMVANE_DRIVER must name the programs")
    unittest.main(verbosity=2)
