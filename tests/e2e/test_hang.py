#!/usr/bin/env python3
"""End-to-end test of a clipboard owner that hangs: the real Pomvane.exe under Wine while another
Windows program (driver.exe own-and-hang) owns the clipboard with a text it renders on demand and
answers no message.

Run by ctest like test_e2e.py, with the helpers of wine_harness.py.
"""
import subprocess
import time
import unittest

from harness import rule_file_bytes
from wine_harness import EXE, DRIVER, PomvaneTestCase, driver

# Long enough for the settle tick and two once-a-second ticks to have run.
TICKS = 2.5


class HungClipboardOwner(PomvaneTestCase):
    def hang_the_clipboard(self):
        """Starts a program that owns the clipboard and never answers; ended with the test, or
        by closing its input."""
        owner = subprocess.Popen(["wine", DRIVER, "own-and-hang"], stdin=subprocess.PIPE,
                                 stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.programs.adopt(owner)
        self.assertEqual(owner.stdout.readline().strip(), b"owning")
        return owner

    def test_an_owner_that_never_answers_freezes_neither_menu_nor_closing(self):
        self.write_data("StringRep.csv", rule_file_bytes(",abc,X,完全,有効"))
        process = self.start()
        owner = self.hang_the_clipboard()
        time.sleep(TICKS)  # ticks meet the owner that never answers
        self.menu("stop")
        owner.stdin.close()
        self.assertEqual(owner.wait(timeout=30), 0)
        # 停止 took while the owner hung: a copy made now stays as it is.
        driver("put", "abc")
        time.sleep(TICKS)
        self.assertEqual(driver("clip"), "abc")
        self.hang_the_clipboard()
        time.sleep(TICKS)
        self.quit(process)
        self.assertEqual(self.read_data("StringRep.csv"), rule_file_bytes('" ",abc,X,完全,有効'))
        self.assertTrue(self.read_data("Pomvane.ini").startswith(b"[Window]\r\n"))


if __name__ == "__main__":
    if not EXE or not DRIVER:
        raise SystemExit("POMVANE_EXE and POMVANE_DRIVER must name the programs")
    unittest.main(verbosity=2)
