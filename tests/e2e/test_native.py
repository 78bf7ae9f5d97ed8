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
from harness import (ExplainsFailures, XClipboard, free_display, rule_file_bytes, run,  # noqa: E402
                     tail, wait_until)

BIN = os.environ.get("POMVANE_BIN", "")
DATA = os.path.join("Ardel Project", "Pomvane")


class NativeTestCase(ExplainsFailures, unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        display = free_display()
        cls.xvfb = subprocess.Popen(["Xvfb", f":{display}", "-screen", "0", "1280x800x24",
                                     "-nolisten", "tcp"], stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL)
        os.environ["DISPLAY"] = f":{display}"
        if not wait_until(lambda: os.path.exists(f"/tmp/.X11-unix/X{display}"), 10):
            raise RuntimeError("Xvfb did not start")
        # icewm brings a window manager and a notification area to dock the icon in.
        cls.wm = subprocess.Popen(["icewm"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if not wait_until(lambda: b"SystemTray" in run("xwininfo", "-root", "-tree").stdout, 15):
            raise RuntimeError("icewm's notification area did not appear")

    @classmethod
    def tearDownClass(cls):
        for process in (cls.wm, cls.xvfb):
            process.terminate()
            process.wait()

    def setUp(self):
        self.home = tempfile.mkdtemp(prefix="pomvane-e2e-")
        self.env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(self.home, "config"),
                        XDG_RUNTIME_DIR=os.path.join(self.home, "run"))
        os.makedirs(self.env["XDG_RUNTIME_DIR"], mode=0o700)
        self.data = os.path.join(self.env["XDG_CONFIG_HOME"], DATA)
        self.processes = []
        self.clipboard = XClipboard()

    def tearDown(self):
        for process in self.processes:
            if process.poll() is None:
                process.kill()
                process.wait()
        self.clipboard.release()
        shutil.rmtree(self.home, ignore_errors=True)

    def what_it_saw(self):
        seen = []
        for number, process in enumerate(self.processes):
            status = process.poll()
            seen.append((f"process {number}", "running" if status is None else
                         f"ended with {status}"))
        seen.append(("X clipboard", repr(self.clipboard.read())))
        windows = []
        for window, width, height, x, y in self.windows():
            state = run("xwininfo", "-id", window).stdout.decode("utf-8", "replace")
            viewable = "IsViewable" in state
            windows.append(f"{window} {width}x{height}+{x}+{y} "
                           f"{'viewable' if viewable else 'not viewable'}")
        seen.append(("the program's windows", "\n".join(windows) or "none"))
        for number in range(len(self.processes)):
            seen.append((f"process {number}'s output, last lines",
                         tail(os.path.join(self.home, f"program {number}.log"))))
        return seen

    # -- helpers ----------------------------------------------------------------------------

    def write_data(self, name, data):
        os.makedirs(self.data, exist_ok=True)
        with open(os.path.join(self.data, name), "wb") as f:
            f.write(data)

    def read_data(self, name):
        with open(os.path.join(self.data, name), "rb") as f:
            return f.read()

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
        for window, width, height, x, y in self.windows():
            if width <= 64 and height <= 64:
                viewable = b"IsViewable" in run("xwininfo", "-id", window).stdout
                if viewable:
                    return x + width // 2, y + height // 2
        return None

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

    def start(self):
        log_path = os.path.join(self.home, f"program {len(self.processes)}.log")
        with open(log_path, "wb") as log_file:
            process = subprocess.Popen([BIN], env=self.env, stdin=subprocess.DEVNULL,
                                       stdout=log_file, stderr=subprocess.STDOUT)
        self.processes.append(process)
        self.assertTrue(wait_until(self.icon, 15), "no icon in the notification area")
        return process

    def click_icon(self, button):
        at = wait_until(self.icon, 10)
        self.assertIsNotNone(at, "no icon in the notification area")
        x, y = at
        run("xdotool", "mousemove", str(x), str(y), "click", str(button))

    def popup(self):
        """The open menu's box: the program's one window that is neither icon nor main window."""
        for window, width, height, x, y in self.windows():
            if 64 < width < 400 and height < 120 and \
                    b"IsViewable" in run("xwininfo", "-id", window).stdout:
                return x, y, width, height
        return None

    def menu(self, item):
        """Opens the icon's menu with the right button and picks an item with the keyboard, as
        a user can: with the pointer on the icon, below the menu, Down comes to the first item
        ("停止") and Up to the last ("終了")."""
        # A click that lands while the icon is still being docked goes to the notification area,
        # not to the icon: try again then.
        box = None
        for _ in range(10):
            self.click_icon(3)
            box = wait_until(self.popup, 1.5)
            if box:
                break
        self.assertIsNotNone(box, "the menu did not open")
        time.sleep(0.3)
        run("xdotool", "key", "Down" if item == "停止" else "Up", "Return")
        self.assertTrue(wait_until(lambda: self.popup() is None, 5), "the menu stayed open")

    def quit(self, process):
        self.menu("終了")
        self.assertEqual(process.wait(timeout=15), 0)


class NativeProgram(NativeTestCase):
    def test_start_shows_only_the_icon_and_exit_writes_both_files(self):
        process = self.start()
        self.assertIsNone(self.main_window_viewable())
        self.quit(process)
        self.assertFalse(wait_until(self.icon, 1))
        # The table of a first start: the header and three empty rows.
        self.assertEqual(self.read_data("StringRep.csv"), rule_file_bytes(",,,,", ",,,,", ",,,,"))
        ini = self.read_data("Pomvane.ini").decode("ascii")
        # Never shown, so never framed: the bounds are the client area of a first start.
        self.assertEqual(ini, "[Window]\r\nNormal=1\r\nTop=0\r\nLeft=0\r\nHeight=267\r\n"
                              "Width=692\r\n\r\n[Col]\r\nWidth1=300\r\nWidth2=300\r\n"
                              "Width3=300\r\nWidth4=300\r\n\r\n")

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
        window = None
        for _ in range(5):
            self.click_icon(1)
            window = wait_until(self.main_window_viewable, 2)
            if window:
                break
        self.assertIsNotNone(window)
        def active():
            return run("xdotool", "getactivewindow").stdout.strip() == str(int(window, 16)).encode()
        self.assertTrue(wait_until(active, 10), "the window did not come to the front")
        # Straight into the find edit, Tab to the replacement, Enter adds, Esc hides.
        run("xdotool", "type", "--delay", "50", "abc")
        run("xdotool", "key", "--delay", "50", "Tab", "X", "Return", "Escape")
        self.assertTrue(wait_until(lambda: self.main_window_viewable() is None, 10))
        self.quit(process)
        self.assertEqual(self.read_data("StringRep.csv"),
                         rule_file_bytes(",abc,X,完全,有効", ",,,,", ",,,,", ",,,,"))

    def test_second_start_ends_at_once_and_the_first_runs_on(self):
        first = self.start()
        second = subprocess.run([BIN], env=self.env, timeout=15, capture_output=True)
        self.assertEqual(second.returncode, 0)
        self.assertEqual(second.stderr, b"")
        self.assertEqual(first.poll(), None)
        self.assertEqual(len([w for w in self.windows() if w[1] <= 64]), 1)
        self.quit(first)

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

        self.menu("停止")  # gets its check mark: text that arrives now stays as it is
        self.clipboard.copy("abc")
        time.sleep(1.5)
        self.assertEqual(self.clipboard.paste(), "abc")
        self.quit(process)
        # The rules loaded are the rules written back.
        self.assertEqual(self.read_data("StringRep.csv"),
                         rule_file_bytes('" ",abc,X,完全,有効', '" ",株式会社,(株),途中,有効'))

    def test_window_shows_on_icon_click_and_hides_when_minimised(self):
        # Last in the class: after the window manager has handled alt+F4, it sometimes keeps
        # later right-clicks on the notification area from reaching the icon.

        process = self.start()
        window = None
        for _ in range(5):
            self.click_icon(1)
            window = wait_until(self.main_window_viewable, 2)
            if window:
                break
        self.assertIsNotNone(window)
        time.sleep(0.5)  # let the window manager take the window in before asking it anything
        run("xdotool", "windowminimize", window)
        self.assertTrue(wait_until(lambda: self.main_window_viewable() is None, 10))
        # Hidden by the program, not left iconified by the window manager: no taskbar entry.
        def withdrawn():
            state = run("xprop", "-id", window, "WM_STATE").stdout
            return b"not found" in state or b"Withdrawn" in state
        self.assertTrue(wait_until(withdrawn, 5), run("xprop", "-id", window, "WM_STATE").stdout)
        self.assertIsNone(self.main_window_viewable())
        self.click_icon(1)
        self.assertIsNotNone(wait_until(self.main_window_viewable, 10))
        # Closed by the close box: the same closing sequence, and the program ends.
        run("xdotool", "search", "--onlyvisible", "--name", "^Pomvane$", "windowactivate",
            "--sync", "key", "alt+F4")
        self.assertEqual(process.wait(timeout=15), 0)
        self.assertTrue(os.path.exists(os.path.join(self.data, "Pomvane.ini")))


if __name__ == "__main__":
    if not BIN:
        raise SystemExit("POMVANE_BIN must name the program")
    unittest.main(verbosity=2)
