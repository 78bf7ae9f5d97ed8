#!/usr/bin/env python3
"""End-to-end tests of the Linux program: the real `pomvane` on a private X server with a
notification-area host (icewm), driven by real X input (xdotool), with the real clipboard set and
read by xclip and real files in a private configuration folder.

Run by ctest with POMVANE_BIN naming the program; starts and ends its own Xvfb and icewm.
"""
import os
import re
import shutil
import stat
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import (CLEAN_LINK, TRACKED_LINK, TRACKING_PATTERN, DataFiles, Desktop,  # noqa: E402
                     ExplainsFailures, HungXOwner, Programs, XClipboard, icon_drawing_missing,
                     rule_file_bytes, run, screen_pixels, wait_until)
from tray_scenarios import TrayScenarios  # noqa: E402
from window_scenarios import WindowScenarios  # noqa: E402

BIN = os.environ.get("POMVANE_BIN", "")

MENU_PLACES = os.environ.get("POMVANE_MENU_PLACES", "")
DATA = os.path.join("Ardel Project", "Pomvane")


def menu_commands(menu):
    """The commands of one of the program's menus ("tray" or "grid"), in the order the program
    lays the menu out, separators left out."""
    lines = subprocess.run([MENU_PLACES], check=True, capture_output=True, text=True).stdout
    places = [line.split() for line in lines.splitlines()]
    return [name for which, name, _ in sorted(places, key=lambda p: int(p[2])) if which == menu]


class NativeTestCase(DataFiles, ExplainsFailures, unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # icewm brings a window manager and a notification area to dock the icon in.
        cls.desktop = Desktop("1280x800", host="icewm")

    @classmethod
    def tearDownClass(cls):
        cls.desktop.close()

    def setUp(self):
        self.home = tempfile.mkdtemp(prefix="pomvane-e2e-")
        self.env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(self.home, "config"),
                        XDG_RUNTIME_DIR=os.path.join(self.home, "run"))
        os.makedirs(self.env["XDG_RUNTIME_DIR"], mode=0o700)
        self.data = os.path.join(self.env["XDG_CONFIG_HOME"], DATA)
        self.programs = Programs()
        self.clipboard = XClipboard()

    def tearDown(self):
        self.programs.close()
        self.clipboard.release()
        shutil.rmtree(self.home, ignore_errors=True)

    def what_it_saw(self):
        seen = self.programs.what_they_did()
        seen.append(("instances of the program", str(len(self.instances()))))
        seen.append(("X clipboard", repr(self.clipboard.read())))
        windows = []
        for window, width, height, x, y in self.windows():
            state = run("xwininfo", "-id", window).stdout.decode("utf-8", "replace")
            viewable = "IsViewable" in state
            windows.append(f"{window} {width}x{height}+{x}+{y} "
                           f"{'viewable' if viewable else 'not viewable'}")
        seen.append(("the program's windows", "\n".join(windows) or "none"))
        return seen

    # -- helpers ----------------------------------------------------------------------------

    def instances(self):
        """The processes running this build of the program."""
        found = []
        program = os.path.realpath(BIN)
        for pid in filter(str.isdigit, os.listdir("/proc")):
            try:
                if os.readlink(f"/proc/{pid}/exe") == program:
                    found.append(int(pid))
            except OSError:
                pass  # gone meanwhile, or not ours to look at
        return found

    def windows(self):
        """The program's windows as (id, width, height, x, y), from the window tree."""
        tree = run("xwininfo", "-root", "-tree").stdout.decode("utf-8", "replace")
        found = []
        for line in tree.splitlines():
            m = re.search(r'(0x[0-9a-f]+) ".*": \("pomvane" "Pomvane"\)\s+(\d+)x(\d+)\S*\s+'
                          r'\+(-?\d+)\+(-?\d+)', line)
            if m:
                found.append((m.group(1), *map(int, m.groups()[1:])))
        return found

    def icon(self):
        """Where to click the notification-area icon, once it is docked."""
        box = self.icon_box()
        if box is None:
            return None
        x, y, width, height = box
        return x + width // 2, y + height // 2

    def main_window(self):
        for window, width, height, _, _ in self.windows():
            if width >= 400:
                return window
        return None

    def main_window_viewable(self):
        window = self.main_window()
        if window and b"IsViewable" in run("xwininfo", "-id", window).stdout:
            return window
        return None

    def icon_box(self):
        """The docked icon's box on the screen (x, y, width, height), once it is docked."""
        for window, width, height, x, y in self.windows():
            if width <= 64 and height <= 64 and \
                    b"IsViewable" in run("xwininfo", "-id", window).stdout:
                return x, y, width, height
        return None

    def docked_icon_box(self):
        """The docked icon's box once it shows the program's drawing. Docked is not yet painted:
        the drawing is looked for until it is there."""
        missing = []

        def drawn():
            box = self.icon_box()
            missing.append("not docked" if box is None else icon_drawing_missing(
                screen_pixels(*box)))
            return box if missing[-1] is None else None

        box = wait_until(drawn, 10)
        self.assertIsNotNone(box, f"the docked icon: {missing[-1]}")
        return box

    def start(self):
        process = self.programs.start([BIN], env=self.env)
        self.assertTrue(wait_until(self.icon, 15), "no icon in the notification area")
        return process

    def press_icon(self, button):
        at = wait_until(self.icon, 10)
        self.assertIsNotNone(at, "no icon in the notification area")
        x, y = at
        run("xdotool", "mousemove", str(x), str(y), "click", str(button))

    def popup(self):
        """The open menu's box: the program's one window that is neither icon nor main window."""
        for window, width, height, x, y in self.windows():
            if 64 < width < 400 and \
                    b"IsViewable" in run("xwininfo", "-id", window).stdout:
                return x, y, width, height
        return None

    def menu(self, command):
        """Opens the icon's menu with the right button and picks a command with the keyboard, as
        a user can: with the pointer on the icon, below the menu, the first Down comes to the
        first item and each further one to the next, and the first Up comes to the last item.
        The keyboard passes over disabled items, so the last item is reached from below, past
        none, and the others from above, past 停止, which is always enabled."""
        # A click that lands while the icon is still being docked goes to the notification area,
        # not to the icon: try again then.
        box = None
        for _ in range(10):
            self.press_icon(3)
            box = wait_until(self.popup, 1.5)
            if box:
                break
        self.assertIsNotNone(box, "the menu did not open")
        time.sleep(0.3)
        commands = menu_commands("tray")
        place = commands.index(command)
        keys = ["Up"] if place == len(commands) - 1 else ["Down"] * (place + 1)
        run("xdotool", "key", *keys, "Return")
        self.assertTrue(wait_until(lambda: self.popup() is None, 5), "the menu stayed open")
        # Off the icon, so that its tooltip does not come up over it.
        run("xdotool", "mousemove", "0", "0")

    def shown_window(self):
        """Clicks the icon until the main window shows, and waits for it to be in front."""
        window = None
        for _ in range(5):
            self.press_icon(1)
            window = wait_until(self.main_window_viewable, 2)
            if window:
                break
        self.assertIsNotNone(window)
        def active():
            return run("xdotool", "getactivewindow").stdout.strip() == str(int(window, 16)).encode()
        self.assertTrue(wait_until(active, 10), "the window did not come to the front")
        return window

    def quit(self, process):
        self.menu("quit")
        self.assertEqual(process.wait(timeout=15), 0)


class NativeWindow(NativeTestCase):
    """The verbs of the window scenarios (window_scenarios.py) on the Linux program, with real X
    input: the keyboard where a user can reach a thing by keys, the pointer on the icon."""

    PLATFORM = "native"
    # From the find edit, Tab reaches the replacement edit, the match kinds and then the grid.
    TABS_TO_GRID = 3

    def start(self):
        self.process = super().start()
        self.focus = "find"
        self.edits_filled = False
        return self.process

    def start_to_box(self):
        self.start()
        # The box is the program's one viewable window besides the icon: the main window stays
        # hidden.
        self.assertTrue(wait_until(self.viewable_boxes, 15), "no error box")

    def viewable_boxes(self):
        return [w for w in self.windows() if w[1] > 64 and
                b"IsViewable" in run("xwininfo", "-id", w[0]).stdout]

    def expect_running(self):
        self.assertEqual(self.instances(), [self.process.pid])

    def expect_hidden(self):
        self.assertTrue(wait_until(lambda: self.main_window_viewable() is None, 10))

    def expect_shown(self):
        self.assertIsNotNone(wait_until(self.main_window_viewable, 10))

    def click_icon(self):
        self.shown_window()  # the window shows with the focus in the find edit
        self.focus = "find"

    def minimise(self):
        window = self.main_window_viewable()
        time.sleep(0.5)  # let the window manager take the window in before asking it anything
        run("xdotool", "windowminimize", window)
        self.expect_hidden()

        # Hidden by the program, not left iconified by the window manager: no taskbar entry.
        def withdrawn():
            state = run("xprop", "-id", window, "WM_STATE").stdout
            return b"not found" in state or b"Withdrawn" in state
        self.assertTrue(wait_until(withdrawn, 5), run("xprop", "-id", window, "WM_STATE").stdout)

    def keys(self, *keys):
        run("xdotool", "key", "--delay", "80", *keys)

    def add(self, find, replacement):
        if self.focus == "grid":
            self.keys(*["shift+Tab"] * self.TABS_TO_GRID)
        # Enter in an edit is 追加.
        self.keys("ctrl+a")
        run("xdotool", "type", "--delay", "50", find)
        self.keys("Tab", "ctrl+a")
        run("xdotool", "type", "--delay", "50", replacement)
        self.keys("shift+Tab", "Return")
        self.focus = "find"
        self.edits_filled = True

    def select(self, row):
        if self.focus == "find":
            self.keys(*["Tab"] * self.TABS_TO_GRID)
        self.keys("Home", *["Down"] * (row - 1))
        self.focus = "grid"

    def take_back(self):
        # 修正 from the grid's menu, opened from the keyboard at the current row. Down passes
        # over disabled items: of those before 修正, 追加 is enabled only while both edits hold
        # a text.
        self.keys("Menu")
        self.assertTrue(wait_until(self.popup, 5), "the grid's menu did not open")
        commands = menu_commands("grid")
        enabled = {"add": self.edits_filled}
        before = commands[:commands.index("edit")]
        downs = 1 + sum(1 for command in before if enabled.get(command, True))
        self.keys(*["Down"] * downs, "Return")
        self.assertTrue(wait_until(lambda: self.popup() is None, 5), "the menu stayed open")
        self.edits_filled = True

    def delete(self):
        self.keys("Delete")

    def switch(self):
        self.keys("space")

    def close(self):
        self.quit(self.process)

    def close_window(self):
        run("xdotool", "search", "--onlyvisible", "--name", "^Pomvane$", "windowactivate",
            "--sync", "key", "alt+F4")
        self.assertEqual(self.process.wait(timeout=15), 0)

    def close_during_box(self):
        self.process.terminate()
        self.assertEqual(self.process.wait(timeout=15), 0)

    def expect_ended(self):
        self.assertFalse(wait_until(self.icon, 1))
        self.assertEqual(self.instances(), [])


class WindowBehaviour(WindowScenarios, NativeWindow):
    pass


class TrayMenu(TrayScenarios, NativeTestCase):
    pass


class NativeProgram(NativeTestCase):
    def test_a_termination_signal_closes_as_the_close_box_does(self):
        self.write_data("StringRep.csv", rule_file_bytes(",abc,X,完全,有効"))
        process = self.start()
        process.terminate()
        self.assertEqual(process.wait(timeout=15), 0)
        self.assertEqual(self.read_data("StringRep.csv"), rule_file_bytes('" ",abc,X,完全,有効'))
        self.assertTrue(os.path.exists(os.path.join(self.data, "Pomvane.ini")))

    def test_a_linked_private_rule_file_stays_a_link_and_private(self):
        # The user keeps the rules in a folder of their own, readable by them alone, linked in.
        dotfiles = os.path.join(self.home, "dotfiles")
        os.makedirs(dotfiles)
        target = os.path.join(dotfiles, "rules.csv")
        with open(target, "wb") as f:
            f.write(rule_file_bytes(",abc,X,完全,有効"))
        os.chmod(target, 0o600)
        os.makedirs(self.data)
        link = os.path.join(self.data, "StringRep.csv")
        os.symlink(os.path.relpath(target, self.data), link)
        process = self.start()
        process.terminate()
        self.assertEqual(process.wait(timeout=15), 0)
        self.assertTrue(os.path.islink(link))
        with open(target, "rb") as f:
            self.assertEqual(f.read(), rule_file_bytes('" ",abc,X,完全,有効'))
        self.assertEqual(stat.S_IMODE(os.stat(target).st_mode), 0o600)
        self.assertEqual(os.listdir(dotfiles), ["rules.csv"])

    def test_a_stray_zero_byte_in_the_settings_keeps_the_users_sections(self):
        self.write_data("Pomvane.ini", b"[Mine]\r\nkey=value\r\n\r\n[Window]\r\nNormal=1\r\n"
                                       b"Top=40\r\nLeft=\x0050\r\nHeight=300\r\nWidth=700\r\n")
        process = self.start()
        process.terminate()
        self.assertEqual(process.wait(timeout=15), 0)
        ini = self.read_data("Pomvane.ini")
        self.assertTrue(ini.startswith(b"[Mine]\r\nkey=value\r\n\r\n[Window]\r\nNormal=1\r\n"), ini)
        self.assertIn(b"\r\n[Col]\r\nWidth1=300\r\n", ini)

    def test_keys_type_a_rule_from_the_icon_and_esc_hides(self):
        process = self.start()
        self.shown_window()
        # Straight into the find edit, Tab to the replacement, Enter adds, Esc hides.
        run("xdotool", "type", "--delay", "50", "abc")
        run("xdotool", "key", "--delay", "50", "Tab", "X", "Return", "Escape")
        self.assertTrue(wait_until(lambda: self.main_window_viewable() is None, 10))
        self.quit(process)
        self.assertEqual(self.read_data("StringRep.csv"),
                         rule_file_bytes(",abc,X,完全,有効", ",,,,", ",,,,", ",,,,"))

    def test_a_pattern_rule_typed_in_the_editor_strips_tracking_and_survives_a_restart(self):
        process = self.start()
        self.shown_window()
        # The pattern in the find edit, the replacement left empty, → three times in the
        # condition to 正規表現, then Enter in the find edit adds.
        run("xdotool", "type", "--delay", "50", TRACKING_PATTERN)
        run("xdotool", "key", "--delay", "80", "Tab", "Tab", "Right", "Right", "Right", "shift+Tab",
            "shift+Tab", "Return", "Escape")
        self.assertTrue(wait_until(lambda: self.main_window_viewable() is None, 10))
        self.clipboard.copy(TRACKED_LINK)
        self.assertEqual(self.clipboard.wait_for(CLEAN_LINK), CLEAN_LINK)
        self.quit(process)
        saved = rule_file_bytes(f",{TRACKING_PATTERN},\\E,正規表現,有効", ",,,,", ",,,,", ",,,,")
        self.assertEqual(self.read_data("StringRep.csv"), saved)

        process = self.start()
        self.clipboard.copy(TRACKED_LINK + " ")
        self.assertEqual(self.clipboard.wait_for(CLEAN_LINK + " "), CLEAN_LINK + " ")
        self.quit(process)
        self.assertTrue(self.read_data("StringRep.csv").startswith(
            rule_file_bytes(f'" ",{TRACKING_PATTERN},\\E,正規表現,有効')))

    def test_a_folder_in_place_of_the_settings_keeps_neither_rules_nor_end_from_working(self):
        os.makedirs(os.path.join(self.data, "Pomvane.ini"))
        self.write_data("StringRep.csv", rule_file_bytes(",abc,X,完全,有効"))
        process = self.start()
        self.clipboard.copy("abc")
        self.assertEqual(self.clipboard.wait_for("X"), "X")
        self.menu("quit")
        # One box says the settings were not kept; its OK ends the program.
        box = wait_until(lambda: [w for w in self.windows() if w[1] > 64 and
                                  b"IsViewable" in run("xwininfo", "-id", w[0]).stdout], 15)
        self.assertTrue(box, "no error box")
        run("xdotool", "windowactivate", "--sync", box[0][0], "key", "Return")
        self.assertEqual(process.wait(timeout=15), 0)
        self.assertEqual(self.read_data("StringRep.csv"), rule_file_bytes('" ",abc,X,完全,有効'))
        self.assertTrue(os.path.isdir(os.path.join(self.data, "Pomvane.ini")))

    def test_stored_widths_are_written_back_as_stored(self):
        self.write_data("Pomvane.ini", b"[Window]\r\nNormal=1\r\nTop=0\r\nLeft=0\r\n"
                        b"Height=10\r\nWidth=692\r\n\r\n[Col]\r\nWidth1=40000\r\n"
                        b"Width2=300\r\nWidth3=0\r\nWidth4=-5\r\n")
        process = self.start()
        self.quit(process)
        ini = self.read_data("Pomvane.ini").decode("ascii")
        # Too low a height opens at the designed one; widths stay, clamped to what a column
        # can hold.
        self.assertIn("Height=267\r\nWidth=692\r\n", ini)
        self.assertIn("Width1=32767\r\nWidth2=300\r\nWidth3=0\r\nWidth4=-5\r\n", ini)

    def test_a_double_click_on_a_header_divider_switches_the_rule_and_keeps_the_widths(self):
        self.write_data("StringRep.csv", rule_file_bytes(",abc,X,完全,有効"))
        process = self.start()
        window = self.shown_window()
        info = run("xwininfo", "-id", window).stdout.decode()
        left = int(re.search(r"Absolute upper-left X:\s+(-?\d+)", info).group(1))
        top = int(re.search(r"Absolute upper-left Y:\s+(-?\d+)", info).group(1))
        # The divider after the find column: the grid's frame, the one-pixel column 0 and
        # 300 pixels; the header row lies below the toolbar (29) and the editor (95).
        x, y = left + 1 + 1 + 300, top + 29 + 95 + 8
        run("xdotool", "mousemove", str(x), str(y), "click", "--repeat", "2", "--delay", "80", "1")
        self.quit(process)
        self.assertEqual(self.read_data("StringRep.csv"), rule_file_bytes('" ",abc,X,完全,無効'))
        self.assertIn("Width1=300\r\nWidth2=300\r\nWidth3=300\r\nWidth4=300\r\n",
                      self.read_data("Pomvane.ini").decode("ascii"))

    def test_rules_move_with_alt_arrows_and_ctrl_z_takes_a_deletion_back(self):
        three = rule_file_bytes(",a,A,完全,有効", ",b,B,先頭,有効", ",c,C,途中,有効", ",,,,")
        self.write_data("StringRep.csv", three)
        self.quit(self.start())
        saved = self.read_data("StringRep.csv")

        # 削除 and Ctrl+Z: the file is as it was, byte for byte.
        process = self.start()
        self.shown_window()
        # From the find edit to the grid, whose current row is the first rule.
        run("xdotool", "key", "--delay", "80", "Tab", "Tab", "Tab", "Delete", "ctrl+z")
        self.quit(process)
        self.assertEqual(self.read_data("StringRep.csv"), saved)

        process = self.start()
        self.shown_window()
        run("xdotool", "key", "--delay", "80", "Tab", "Tab", "Tab", "alt+Down", "alt+Down",
            "alt+Down")  # the third time the empty last row is below: it stays
        self.quit(process)
        self.assertEqual(self.read_data("StringRep.csv"), rule_file_bytes(
            '" ",b,B,先頭,有効', '" ",c,C,途中,有効', '" ",a,A,完全,有効', '" "," "," "," "," "'))

    def test_a_rule_dragged_below_the_others_goes_to_the_end(self):
        self.write_data("StringRep.csv",
                        rule_file_bytes(",a,A,完全,有効", ",b,B,先頭,有効", ",c,C,途中,有効", ",,,,"))
        process = self.start()
        window = self.shown_window()
        info = run("xwininfo", "-id", window).stdout.decode()
        left = int(re.search(r"Absolute upper-left X:\s+(-?\d+)", info).group(1))
        top = int(re.search(r"Absolute upper-left Y:\s+(-?\d+)", info).group(1))
        height = int(re.search(r"Height:\s+(\d+)", info).group(1))
        # The first rule's row lies just below the grid's header, under the toolbar (29) and the
        # editor (95); the current and selected row after the start. Dropped below every row,
        # it goes before the empty last row.
        x, y = left + 100, top + 29 + 95 + 30
        run("xdotool", "mousemove", str(x), str(y), "mousedown", "1")
        run("xdotool", "mousemove", str(x), str(y + 10))
        run("xdotool", "mousemove", str(x), str(top + height - 8), "mouseup", "1")
        self.quit(process)
        self.assertEqual(self.read_data("StringRep.csv"), rule_file_bytes(
            '" ",b,B,先頭,有効', '" ",c,C,途中,有効', '" ",a,A,完全,有効', '" "," "," "," "," "'))

    def test_second_start_shows_the_running_window_and_ends(self):
        first = self.start()
        self.assertIsNone(self.main_window_viewable())
        second = subprocess.run([BIN], env=self.env, timeout=15, capture_output=True)
        self.assertEqual(second.returncode, 0)
        self.assertEqual(second.stderr, b"")
        # The running instance shows its window; it is the only one.
        self.assertIsNotNone(wait_until(self.main_window_viewable, 10),
                             "the running instance did not show its window")
        self.assertEqual(first.poll(), None)
        self.assertEqual(self.instances(), [first.pid])
        self.assertEqual(len([w for w in self.windows() if w[1] <= 64]), 1)
        self.quit(first)

    def test_docked_icon_shows_the_drawing(self):
        process = self.start()
        self.docked_icon_box()
        self.quit(process)

    def test_copied_text_is_rewritten_and_stop_pauses(self):
        self.write_data("StringRep.csv",
                        rule_file_bytes(",abc,X,完全,有効", ",株式会社,(株),途中,有効"))
        process = self.start()
        self.clipboard.copy("abc")
        self.assertEqual(self.clipboard.wait_for("X"), "X")
        self.clipboard.copy("アルデル株式会社です")
        self.assertEqual(self.clipboard.wait_for("アルデル(株)です"), "アルデル(株)です")
        self.clipboard.copy("abcd")
        time.sleep(1.5)
        self.assertEqual(self.clipboard.paste(), "abcd")

        self.menu("stop")  # gets its check mark: text that arrives now stays as it is
        self.clipboard.copy("abc")
        time.sleep(1.5)
        self.assertEqual(self.clipboard.paste(), "abc")
        self.quit(process)
        # The rules loaded are the rules written back.
        self.assertEqual(self.read_data("StringRep.csv"),
                         rule_file_bytes('" ",abc,X,完全,有効', '" ",株式会社,(株),途中,有効'))

class HungClipboardOwner(NativeTestCase):
    def test_an_owner_that_never_answers_freezes_neither_menu_nor_closing(self):
        self.write_data("StringRep.csv", rule_file_bytes(",abc,X,完全,有効"))
        process = self.start()
        hung = HungXOwner()
        self.addCleanup(hung.close)
        time.sleep(2.5)  # ticks meet the owner that never answers
        self.menu("stop")
        hung.close()
        # 停止 took while the owner hung: a copy made now stays as it is.
        self.clipboard.copy("abc")
        time.sleep(2.5)
        self.assertEqual(self.clipboard.paste(), "abc")
        hung = HungXOwner()
        self.addCleanup(hung.close)
        time.sleep(2.5)
        self.quit(process)
        self.assertEqual(self.read_data("StringRep.csv"), rule_file_bytes('" ",abc,X,完全,有効'))
        self.assertTrue(os.path.exists(os.path.join(self.data, "Pomvane.ini")))


if __name__ == "__main__":
    if not BIN:
        raise SystemExit("POMVANE_BIN must name the program")
    unittest.main(verbosity=2)
