#!/usr/bin/env python3
"""End-to-end fault cases: the real Pomvane.exe under Wine meets files that are locked, read-only,
cut short by a kill, without byte order marks, or undecodable. Run like test_e2e.py."""
import os
import re
import shutil
import signal
import subprocess
import time
import unittest

from harness import rule_file_bytes
from wine_harness import DRIVER, EXE, PomvaneTestCase, driver

MAPPING_ERROR = "Unicode 文字のマッピングがターゲットのマルチバイト コード ページに存在しません."
TWO_RULES = (",abc,X,完全,有効", ",株式会社,(株),途中,有効")
TWO_RULES_SAVED = rule_file_bytes('" ",abc,X,完全,有効', '" ",株式会社,(株),途中,有効')
TEMP_NAME = re.compile(r"(StringRep\.csv|Pomvane\.ini)(\.bak)?(\.\d+)?\.tmp$|pmv[0-9a-f]{1,4}\.tmp$",
                       re.IGNORECASE)


class FaultTestCase(PomvaneTestCase):
    def show_and_add(self, find, repl):
        driver("tray", "ldown")
        driver("tray", "lup")
        driver("wait-state", "visible", "10")
        driver("set-text", "clip", find)
        driver("set-text", "rep", repl)
        driver("press", "add")

    def leftovers(self):
        return sorted(n for n in os.listdir(self.data) if TEMP_NAME.match(n))


class ClosingOverALockedRuleFile(FaultTestCase):
    """The save cannot replace the rule file: a box, the window stays, a retry saves everything."""

    def close_refused(self, process):
        self.menu("quit")
        box = driver("errorbox", "30")
        self.assertRegex(box, r'^ファイル ".*\\StringRep\.csv" を作成できません。.+')
        time.sleep(1.0)
        self.assertIsNone(process.poll(), "the program ended though its rules were not saved")
        self.assertIn(driver("state"), ("hidden", "visible"))
        self.assertEqual(self.read_data("StringRep.csv"), rule_file_bytes(",abc,X,完全,有効"))
        self.assertFalse(os.path.exists(self.data_path("Pomvane.ini")))

    def retry_saves_all(self, process):
        self.quit(process)
        self.assertEqual(self.read_data("StringRep.csv"),
                         rule_file_bytes(",new,N,完全,有効", '" ",abc,X,完全,有効'))
        self.assertTrue(self.read_data("Pomvane.ini").startswith(b"[Window]\r\nNormal=1\r\n"))
        self.assertEqual(self.leftovers(), [])

    def test_read_only_rule_file(self):
        self.write_data("StringRep.csv", rule_file_bytes(",abc,X,完全,有効"))
        process = self.start()
        self.show_and_add("new", "N")
        os.chmod(self.data_path("StringRep.csv"), 0o444)
        try:
            self.close_refused(process)
        finally:
            os.chmod(self.data_path("StringRep.csv"), 0o644)
        self.retry_saves_all(process)

    def test_rule_file_held_open_by_another_program(self):
        self.write_data("StringRep.csv", rule_file_bytes(",abc,X,完全,有効"))
        process = self.start()
        self.show_and_add("new", "N")
        holder = subprocess.Popen(
            ["wine", DRIVER, "hold", r"%APPDATA%\Ardel Project\Pomvane\StringRep.csv"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.programs.adopt(holder)
        self.assertEqual(holder.stdout.readline().strip(), b"held")
        try:
            self.close_refused(process)
        finally:
            holder.stdin.close()
            holder.wait(timeout=30)
            holder.stdout.close()
        self.retry_saves_all(process)


class KilledDuringASave(FaultTestCase):
    def test_old_or_new_file_stays_whole_and_leftovers_go_at_the_next_start(self):
        count = 100_000
        old = rule_file_bytes(*(f",rule{i},X,完全,有効" for i in range(count)))
        new = rule_file_bytes(*(f'" ",rule{i},X,完全,有効' for i in range(count)))
        self.write_data("StringRep.csv", old)
        process = self.start()
        driver("close")
        # Kill it the moment its save shows, or as soon after as the poll sees.
        for _ in range(3000):
            if process.poll() is not None or self.leftovers():
                break
            time.sleep(0.005)
        if process.poll() is None:
            process.send_signal(signal.SIGKILL)
        process.wait(timeout=30)
        for _ in range(50):
            if driver("mutex") == "no":
                break
            time.sleep(0.1)
        saved = self.read_data("StringRep.csv")
        self.assertTrue(saved in (old, new), f"a rule file of {len(saved)} bytes is neither")

        # Whatever the kill left, and leftovers of earlier kills and versions; a file of the
        # user's own with a similar name stays.
        self.write_data("StringRep.csv.tmp", new[: len(new) // 2])
        self.write_data("Pomvane.ini.1.tmp", b"[Window]\r\n")
        self.write_data("pmv1A2B.tmp", new[:1000])
        self.write_data("notes.tmp", b"mine")
        process = self.start()
        self.assertEqual(self.leftovers(), [])
        self.assertEqual(self.read_data("notes.tmp"), b"mine")
        self.quit(process)
        self.assertEqual(self.read_data("StringRep.csv"), new)
        self.assertEqual(self.leftovers(), [])


class RuleFilesWithoutMarks(FaultTestCase):
    def test_rules_work_nothing_is_lost_and_the_original_is_kept(self):
        forms = {
            encoding: rule_file_bytes(*TWO_RULES, encoding=encoding, mark=False)
            for encoding in ("utf-8", "utf-16-le", "utf-16-be")
        }
        for name, original in forms.items():
            with self.subTest(name):
                self.again_if_the_bridge_hangs(lambda: self.rules_without_a_mark(original),
                                               fresh_start=self.end_every_instance)

    def rules_without_a_mark(self, original):
        self.end_every_instance()
        shutil.rmtree(self.maker, ignore_errors=True)
        self.write_data("StringRep.csv", original)
        process = self.start()
        self.clipboard.copy("abc")
        self.assertEqual(self.clipboard.wait_for("X"), "X")
        self.clipboard.copy("アルデル株式会社です")
        self.assertEqual(self.clipboard.wait_for("アルデル(株)です"), "アルデル(株)です")
        self.quit(process)
        self.assertEqual(self.read_data("StringRep.csv.bak"), original)
        self.assertEqual(self.read_data("StringRep.csv"), TWO_RULES_SAVED)

        # Now in the program's own form, the next closing keeps no further copy.
        os.remove(self.data_path("StringRep.csv.bak"))
        process = self.start()
        self.quit(process)
        self.assertFalse(os.path.exists(self.data_path("StringRep.csv.bak")))
        self.assertEqual(self.read_data("StringRep.csv"), TWO_RULES_SAVED)


class UnreadableSettings(FaultTestCase):
    def test_the_user_can_end_the_program_and_the_file_is_kept(self):
        broken = b"\xef\xbb\xbf[Other]\r\nname=\xff\r\n[Window]\r\nTop=10\r\n"
        rules = rule_file_bytes(",abc,X,完全,有効")
        self.write_data("Pomvane.ini", broken)
        self.write_data("StringRep.csv", rules)
        process = self.start(wait=False)
        self.assertEqual(driver("errorbox", "30"), MAPPING_ERROR)
        self.wait_until_up(process)
        self.quit(process)
        self.assertEqual(self.read_data("Pomvane.ini.bak"), broken)
        self.assertTrue(self.read_data("Pomvane.ini").startswith(b"[Window]\r\nNormal=1\r\n"))
        # The rules were never read in this run, so their file was left as it was.
        self.assertEqual(self.read_data("StringRep.csv"), rules)

        process = self.start(wait=False)
        self.wait_until_up(process)
        self.quit(process)
        self.assertEqual(self.read_data("StringRep.csv"), rule_file_bytes('" ",abc,X,完全,有効'))


    def test_a_close_while_its_box_is_up_leaves_the_rules_as_they_were(self):
        # The program starts with the session, the box waits, and the user signs out: the rules
        # were never read, so nothing may be written over them.
        broken = b"\xef\xbb\xbf[Window]\r\nTop=\xff\r\n"
        rules = rule_file_bytes(",abc,X,完全,有効")
        closes = {
            "WM_CLOSE": lambda: driver("close"),
            "end of session": lambda: driver("endsession"),
            # taskkill asks every window of the program to close, the box first: the box goes,
            # the start-up ends, and the window's own close is an ordinary closing, which keeps
            # the undecodable settings as the backup beside fresh ones.
            "taskkill": lambda: subprocess.run(["wine", "taskkill", "/IM", "Pomvane.exe"],
                                               stdin=subprocess.DEVNULL, capture_output=True,
                                               timeout=60),
        }
        for name, close in closes.items():
            with self.subTest(name):
                shutil.rmtree(self.data, ignore_errors=True)
                self.write_data("Pomvane.ini", broken)
                self.write_data("StringRep.csv", rules)
                process = self.start(wait=False)
                self.assertEqual(driver("errorbox", "30", "keep"), MAPPING_ERROR)
                close()
                self.assertEqual(process.wait(timeout=30), 0)
                self.assertEqual(self.read_data("StringRep.csv"), rules)
                self.assertFalse(os.path.exists(self.data_path("StringRep.csv.bak")))
                if name == "taskkill" and os.path.exists(self.data_path("Pomvane.ini.bak")):
                    self.assertEqual(self.read_data("Pomvane.ini.bak"), broken)
                else:
                    self.assertEqual(self.read_data("Pomvane.ini"), broken)
                    self.assertEqual(sorted(os.listdir(self.data)),
                                     ["Pomvane.ini", "StringRep.csv"])


class AFolderInPlaceOfTheSettings(FaultTestCase):
    def test_the_rules_still_rewrite_and_closing_ends_with_one_box(self):
        self.again_if_the_bridge_hangs(self.folder_in_place_of_the_settings,
                                       fresh_start=self.end_every_instance)

    def folder_in_place_of_the_settings(self):
        self.end_every_instance()
        shutil.rmtree(self.maker, ignore_errors=True)
        os.makedirs(self.data_path("Pomvane.ini"))
        self.write_data("StringRep.csv", rule_file_bytes(*TWO_RULES))
        process = self.start()
        self.clipboard.copy("abc")
        self.assertEqual(self.clipboard.wait_for("X"), "X")
        self.menu("quit")
        # One box says the settings were not kept; its OK ends the program.
        self.assertRegex(driver("errorbox", "30"),
                         r'^ファイル ".*\\Pomvane\.ini" を作成できません。(.|\n)*設定は保存されませんでした')
        self.assertEqual(process.wait(timeout=30), 0)
        self.assertEqual(self.read_data("StringRep.csv"), TWO_RULES_SAVED)
        self.assertTrue(os.path.isdir(self.data_path("Pomvane.ini")))


class StoredSizes(FaultTestCase):
    def bounds_for(self, window_keys, col_keys=b""):
        self.write_data("Pomvane.ini", b"[Window]\r\nNormal=1\r\nTop=10\r\nLeft=10\r\n" +
                        window_keys + b"\r\n[Col]\r\n" + col_keys)
        process = self.start()
        bounds = tuple(map(int, driver("bounds").split()))
        self.quit(process)
        return bounds[2:4], self.read_data("Pomvane.ini")

    def test_unusable_sizes_open_at_the_design_and_usable_ones_stay(self):
        designed, _ = self.bounds_for(b"")
        cases = [
            (b"Height=0\r\nWidth=-5\r\n", designed),
            (b"Height=20\r\nWidth=100\r\n", designed),
            (b"Height=401\r\nWidth=100\r\n", (designed[0], 401)),
            (b"Height=400\r\nWidth=500\r\n", (500, 400)),
        ]
        for keys, expected in cases:
            with self.subTest(keys):
                size, ini = self.bounds_for(keys, b"Width1=40000\r\nWidth2=-3\r\n")
                self.assertEqual(size, expected)
                self.assertIn(f"Height={expected[1]}\r\nWidth={expected[0]}\r\n".encode(), ini)
                self.assertIn(b"Width1=32767\r\nWidth2=-3\r\n", ini)


if __name__ == "__main__":
    if not EXE or not DRIVER:
        raise SystemExit("POMVANE_EXE and POMVANE_DRIVER must name the programs")
    unittest.main(verbosity=2)
