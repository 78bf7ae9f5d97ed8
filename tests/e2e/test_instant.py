#!/usr/bin/env python3
"""End-to-end tests of the clipboard listener and of private clips: the real Pomvane.exe under
Wine, the real clipboard (from the X side with xclip, from the Windows side with driver.exe).

Run by ctest like test_e2e.py, with the helpers of wine_harness.py.
"""
import time
import unittest

from harness import rule_file_bytes, wait_until
from wine_harness import EXE, DRIVER, PomvaneTestCase, driver

# Long enough for the settle tick and two once-a-second ticks to have run.
TICKS = 2.5


class OwnWrites(PomvaneTestCase):
    def test_the_own_result_brings_no_loop_and_no_further_write(self):
        # A head rule whose result again begins with its find text: rewriting our own result
        # would grow the text at every notification.
        self.write_data("StringRep.csv", rule_file_bytes(",a,aa,先頭,有効"))
        process = self.start()
        self.clipboard.copy("ab")
        self.assertEqual(self.clipboard.wait_for("aab"), "aab")
        time.sleep(0.5)
        before = driver("seqno")
        time.sleep(TICKS)
        self.assertEqual(driver("seqno"), before)
        self.assertEqual(self.clipboard.paste(), "aab")
        self.quit(process)


class PrivateClips(PomvaneTestCase):
    def test_clips_marked_private_keep_their_text_and_formats(self):
        self.write_data("StringRep.csv", rule_file_bytes(",sec,X,先頭,有効"))
        process = self.start()
        cases = [
            # (format, DWORD or "" for a one-byte mark, left alone)
            ("CanIncludeInClipboardHistory", "1", False),
            ("ExcludeClipboardContentFromMonitorProcessing", "", True),
            ("Clipboard Viewer Ignore", "", True),
            ("CanIncludeInClipboardHistory", "0", True),
            ("CanUploadToCloudClipboard", "0", True),
            ("CanUploadToCloudClipboard", "1", False),
        ]
        for number, (name, value, private) in enumerate(cases):
            with self.subTest(format=name, value=value):
                text = f"sec-{number}"
                driver("put", text, name, *([value] if value else []))
                if private:
                    time.sleep(TICKS)
                    seen = driver("clip").split("\n")
                    self.assertEqual(seen[0], text)
                    self.assertIn(name, seen[1:])
                else:
                    rewritten = [f"X-{number}"]
                    seen = wait_until(lambda: driver("clip").split("\n") == rewritten, 10)
                    self.assertTrue(seen, driver("clip"))
        self.quit(process)


if __name__ == "__main__":
    if not EXE or not DRIVER:
        raise SystemExit("POMVANE_EXE and POMVANE_DRIVER must name the programs")
    unittest.main(verbosity=2)
