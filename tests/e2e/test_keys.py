#!/usr/bin/env python3
"""End-to-end: the keyboard and the grid's mouse faults, on the real Pomvane.exe under Wine.

Keys are real key messages (key down and up with their scan codes) put into the program's queue
for the control that has the focus, so they pass through its message loop as typed keys do.
Run like test_e2e.py, with the helpers of wine_harness.py.
"""
import os
import re
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import rule_file_bytes  # noqa: E402
from wine_harness import DRIVER, EXE, PomvaneTestCase, driver, wine  # noqa: E402

THREE_RULES = rule_file_bytes(",a,A,完全,有効", ",b,B,先頭,有効", ",c,C,途中,有効", ",,,,")


class KeysTestCase(PomvaneTestCase):
    def show(self):
        driver("tray", "ldown")
        driver("tray", "lup")
        driver("wait-state", "visible", "10")
        time.sleep(0.3)

    def drawn(self):
        """Rows drawn selected, read from the X screen, and rows the list view itself holds
        selected, as "drawn: 1 / own:"."""
        time.sleep(0.3)
        lines = driver("row-points").split("\n")
        highlight = lines[0].split()[1]
        screen = subprocess.run(["import", "-window", "root", "-depth", "8", "txt:-"], capture_output=True,
                                check=True, stdin=subprocess.DEVNULL).stdout.decode()
        colours = {}
        for row in lines[1:]:
            number, x, y, own = row.split()
            colours[number] = (re.search(rf"^{x},{y}: .*?#([0-9A-F]{{6}})\b", screen, re.M), own)
        drawn = [n for n, (m, _) in colours.items() if m and m.group(1).lower() == highlight]
        own = [n for n, (_, o) in colours.items() if o == "1"]
        return "drawn:" + "".join(" " + n for n in drawn) + " / own:" + "".join(" " + n for n in own)

    def finds(self):
        return [row[1] for row in self.rows()]

    def wait_focus(self, expected, seconds=5.0):
        deadline = time.monotonic() + seconds
        seen = None
        while time.monotonic() < deadline:
            seen = driver("focus")
            if seen == expected:
                break
            time.sleep(0.1)
        return seen


class GridMouse(KeysTestCase):
    def test_right_click_selects_nothing_behind_the_selection(self):
        self.write_data("StringRep.csv", THREE_RULES)
        process = self.start()
        self.show()
        driver("click", "1")
        self.assertEqual(self.drawn(), "drawn: 1 / own:")
        driver("rclick", "3")
        # Only the model's row is drawn selected, and 削除 removes that row alone.
        self.assertEqual(self.drawn(), "drawn: 1 / own:")
        driver("press", "delete")
        self.assertEqual(self.finds()[:3], ["b", "c", " "])
        self.assertEqual(self.drawn(), "drawn: 1 / own:")
        self.quit(process)

    def test_divider_double_click_toggles_the_rule_and_keeps_the_widths(self):
        self.write_data("StringRep.csv", THREE_RULES)
        self.write_data("Pomvane.ini", b"[Col]\r\nWidth1=220\r\nWidth2=300\r\nWidth3=100\r\n"
                                       b"Width4=100\r\n\r\n")
        process = self.start()
        self.show()
        driver("click", "2")
        self.assertEqual(driver("widths"), "1 220 300 100 100")
        driver("divider-dblclick", "1")
        self.assertEqual(self.rows()[1][4], "無効")
        driver("divider-dblclick", "3")
        self.assertEqual(self.rows()[1][4], "有効")
        self.assertEqual(driver("widths"), "1 220 300 100 100")
        self.quit(process)
        self.assertIn(b"[Col]\r\nWidth1=220\r\nWidth2=300\r\nWidth3=100\r\nWidth4=100\r\n\r\n",
                      self.read_data("Pomvane.ini"))


class Resolution(KeysTestCase):
    def set_dpi(self, dpi):
        wine("reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels", "/t", "REG_DWORD",
             "/d", str(dpi), "/f")

    def test_columns_follow_the_resolution_and_the_settings_keep_96_dpi_widths(self):
        self.write_data("Pomvane.ini", b"[Col]\r\nWidth1=220\r\nWidth2=300\r\nWidth3=100\r\n"
                                       b"Width4=-5\r\n\r\n")
        self.set_dpi(144)
        self.addCleanup(self.set_dpi, 96)
        process = self.start()
        self.show()
        self.assertEqual(driver("widths"), "1 330 450 150 0")
        self.quit(process)
        self.assertIn(b"[Col]\r\nWidth1=220\r\nWidth2=300\r\nWidth3=100\r\nWidth4=-5\r\n\r\n",
                      self.read_data("Pomvane.ini"))

        self.set_dpi(96)
        process = self.start()
        self.show()
        self.assertEqual(driver("widths"), "1 220 300 100 0")
        self.quit(process)


class Keyboard(KeysTestCase):
    def test_shown_from_the_icon_typing_goes_to_the_find_edit_and_enter_adds(self):
        process = self.start()
        self.show()
        self.assertEqual(self.wait_focus("clip"), "clip")
        driver("type", "abc")
        driver("press-keys", "enter")  # 追加 is still disabled: nothing happens
        self.assertEqual(self.finds(), ["", "", ""])
        driver("press-keys", "tab")
        self.assertEqual(driver("focus"), "rep")
        driver("type", "X")
        driver("press-keys", "enter")
        self.assertEqual(self.rows()[0], ["", "abc", "X", "完全", "有効"])
        driver("press-keys", "tab", "tab")  # the radio group, then the grid
        self.assertEqual(driver("focus"), "grid")
        driver("press-keys", "tab", "tab")  # round to the toolbar and on to the find edit
        self.assertEqual(driver("focus"), "clip")
        driver("press-keys", "enter")
        self.assertEqual(self.finds()[:2], ["abc", "abc"])
        self.quit(process)
        self.assertTrue(self.read_data("StringRep.csv").startswith(
            rule_file_bytes(",abc,X,完全,有効", ",abc,X,完全,有効")))

    def test_space_toggles_and_delete_deletes_in_the_grid(self):
        self.write_data("StringRep.csv", THREE_RULES)
        process = self.start()
        self.show()
        driver("click", "2")
        self.assertEqual(driver("focus"), "grid")
        driver("press-keys", "space")
        self.assertEqual([r[4] for r in self.rows()[:3]], ["有効", "無効", "有効"])
        driver("press-keys", "space")
        self.assertEqual([r[4] for r in self.rows()[:3]], ["有効", "有効", "有効"])
        driver("press-keys", "up", "delete")
        self.assertEqual(self.finds()[:3], ["b", "c", " "])
        # 削除 turned itself off: Delete again does nothing until a row is chosen.
        driver("press-keys", "delete")
        self.assertEqual(self.finds()[:3], ["b", "c", " "])
        driver("press-keys", "down", "delete")
        self.assertEqual(self.finds()[:2], ["b", " "])
        self.quit(process)

    def test_toolbar_arrows_move_to_enabled_buttons_and_space_or_enter_press(self):
        self.write_data("StringRep.csv", THREE_RULES)
        process = self.start()
        self.show()
        driver("set-text", "clip", "z")
        driver("set-text", "rep", "Z")
        driver("click", "1")
        self.assertEqual(driver("buttons"), "1 1 1 1")
        driver("press-keys", "tab")  # from the grid round to the toolbar
        self.assertEqual(driver("focus"), "toolbar")
        # The mark starts on 追加; two steps right is 削除.
        driver("press-keys", "right", "right", "space")
        self.assertEqual(self.finds()[:3], ["b", "c", " "])
        # 削除 and 修正 are off now; the mark went on to クリア, and left from it wraps past
        # them to 追加.
        self.assertEqual(driver("buttons"), "1 0 0 1")
        driver("press-keys", "left", "enter")
        self.assertEqual(self.finds()[:2], ["z", "b"])
        driver("press-keys", "right", "space")
        self.assertEqual(driver("buttons"), "0 0 0 0")
        self.assertEqual(driver("focus"), "toolbar")
        self.quit(process)

    def test_escape_hides_the_window_to_the_icon(self):
        process = self.start()
        self.show()
        driver("press-keys", "tab")
        driver("press-keys", "escape")
        driver("wait-state", "hidden", "10")
        self.show()
        self.assertEqual(self.wait_focus("clip"), "clip")
        self.quit(process)


class RuleOrder(KeysTestCase):
    """Moving rules and taking changes back, with real keys and the mouse."""

    def test_alt_down_moves_the_rule_and_closing_writes_the_new_order(self):
        self.write_data("StringRep.csv", THREE_RULES)
        process = self.start()
        self.show()
        self.assertEqual(driver("headers"), "クリップボード文字列\t置換後の文字列\t一致条件\t有効/無効")
        driver("click", "1")
        driver("chord", "alt", "down")
        self.assertEqual(self.finds()[:3], ["b", "a", "c"])
        driver("chord", "alt", "down")
        driver("chord", "alt", "down")  # the empty last row stays last
        self.assertEqual(self.finds()[:4], ["b", "c", "a", " "])
        self.quit(process)
        self.assertEqual(self.read_data("StringRep.csv"), rule_file_bytes(
            '" ",b,B,先頭,有効', '" ",c,C,途中,有効', '" ",a,A,完全,有効', '" "," "," "," "," "'))

    def test_delete_then_ctrl_z_restores_the_rule_byte_for_byte(self):
        self.write_data("StringRep.csv", THREE_RULES)
        self.quit(self.start())
        saved = self.read_data("StringRep.csv")
        process = self.start()
        self.show()
        driver("click", "2")
        driver("press-keys", "delete")
        self.assertEqual(self.finds()[:2], ["a", "c"])
        driver("chord", "ctrl", "z")
        self.assertEqual(self.finds()[:3], ["a", "b", "c"])
        self.quit(process)
        self.assertEqual(self.read_data("StringRep.csv"), saved)

    def test_dragging_two_rules_below_the_third(self):
        self.write_data("StringRep.csv", THREE_RULES)
        process = self.start()
        self.show()
        driver("click", "1")
        driver("click", "2", "shift")
        driver("drag", "1", "3", "lower")
        self.assertEqual(self.finds()[:4], ["c", "a", "b", " "])
        self.quit(process)


if __name__ == "__main__":
    if not EXE or not DRIVER:
        raise SystemExit("POMVANE_EXE and POMVANE_DRIVER must name the programs")
    unittest.main(verbosity=2)
