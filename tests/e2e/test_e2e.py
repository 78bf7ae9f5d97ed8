#!/usr/bin/env python3
"""End-to-end tests of the Windows program under Wine: starting and ending, rewriting, the tray
and the rule editor, and the window scenarios both programs play (window_scenarios.py). Run by
ctest with POMVANE_EXE and POMVANE_DRIVER set; see wine_harness.py.
"""
import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import CLEAN_LINK, TRACKED_LINK, TRACKING_PATTERN, rule_file_bytes  # noqa: E402
from tray_scenarios import TrayScenarios  # noqa: E402
from window_scenarios import WindowScenarios  # noqa: E402
from wine_harness import DRIVER, EXE, PomvaneTestCase, WineWindow, driver  # noqa: E402

# Marked as UTF-8, with bytes in a rule that are not UTF-8: the error box at start.
UNDECODABLE_RULE_FILE = b"\xef\xbb\xbf,abc,X,\xff\xfe,\r\n"


class WindowBehaviour(WindowScenarios, WineWindow):
    pass


class TrayMenu(TrayScenarios, PomvaneTestCase):
    pass


class StartAndEnd(PomvaneTestCase):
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
        self.wait_until_up(process)
        self.quit(process)
        self.assertEqual(self.read_data("StringRep.csv"), broken)
        self.assertFalse(os.path.exists(os.path.join(self.data, "StringRep.csv.bak")))

    def test_rules_added_over_an_unread_rule_file_keep_the_old_file_as_backup(self):
        broken = UNDECODABLE_RULE_FILE
        self.write_data("StringRep.csv", broken)
        process = self.start(wait=False)
        driver("errorbox", "30")
        self.wait_until_up(process)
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

    def test_a_pattern_rule_added_in_the_window_strips_tracking_and_survives_a_restart(self):
        process = self.start()
        self.show()
        driver("set-text", "clip", "&(utm")
        driver("radio", "3")
        # 追加 refuses a pattern that does not compile; クリア still clears it.
        self.assertEqual(driver("buttons"), "0 0 0 1")
        driver("set-text", "clip", TRACKING_PATTERN)
        # A pattern rule needs no replacement: an empty one deletes what matched.
        self.assertEqual(driver("buttons"), "1 0 0 1")
        driver("press", "add")
        self.assertEqual(self.rows()[0], ["", TRACKING_PATTERN, "", "正規表現", "有効"])
        self.clipboard.copy(TRACKED_LINK)
        self.assertEqual(self.clipboard.wait_for(CLEAN_LINK), CLEAN_LINK)
        # The trial box names the rule with the matches it replaced, and one below it that runs
        # away on the text and gives up.
        driver("click", "2")
        driver("set-text", "clip", "(a+)+$")
        driver("set-text", "rep", "X")
        driver("press", "add")
        driver("chord", "ctrl", "t")
        tail = "&" + "a" * 3000 + "!"
        driver("set-text", "trial", TRACKED_LINK + tail)
        self.assertEqual(driver("texts").split("\n")[-2:],
                         ["適用: 1（2件）／打ち切り: 2", CLEAN_LINK + tail])
        driver("click", "2")
        driver("press", "delete")
        self.quit(process)
        stored = rule_file_bytes(f",{TRACKING_PATTERN},\\E,正規表現,有効")
        self.assertTrue(self.read_data("StringRep.csv").startswith(stored))

        process = self.start()
        self.show()
        self.assertEqual(self.rows()[0][1:], [TRACKING_PATTERN, "", "正規表現", "有効"])
        self.clipboard.copy(TRACKED_LINK + " ")
        self.assertEqual(self.clipboard.wait_for(CLEAN_LINK + " "), CLEAN_LINK + " ")
        self.quit(process)


if __name__ == "__main__":
    if not EXE or not DRIVER:
        raise SystemExit("POMVANE_EXE and POMVANE_DRIVER must name the programs")
    unittest.main(verbosity=2)
