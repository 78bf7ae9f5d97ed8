"""The window's behaviour as a user meets it, one table that both end-to-end harnesses run: the
Windows program's under Wine (wine_harness.WineWindow, run by test_e2e.py) and the Linux
program's (NativeWindow in test_native.py).

A scenario is the files to start from, steps named for what the user does or sees, and the data
folder expected afterwards, byte for byte. A harness gives these verbs:

  start()                  starts the program; returns once it is up, its icon in the
                           notification area
  start_to_box()           starts it on files it cannot read; returns once its start-up box waits
  expect_running()         it runs as the one instance (Windows: its mutex is held)
  expect_hidden()          the main window is not on the screen (waits for it)
  expect_shown()           the main window is on the screen (waits for it)
  click_icon()             a left click on the notification-area icon
  minimise()               the window's minimise button
  add(find, replacement)   both edits set to these texts, then 追加 (the match kind as it is)
  select(row)              the grid's current row (1: the first rule)
  take_back()              修正: the current rule out of the grid and into the edits
  delete()                 削除 of the current rule
  switch()                 the current rule's 有効/無効
  close()                  終了 from the icon's menu; the program ends with 0
  close_window()           the window's close box; the program ends with 0
  close_during_box()       a request to end while the start-up box waits; the program ends with 0
  expect_ended()           nothing of the program is left: no icon, no instance lock

A scenario a platform cannot play names that platform in `not_on`, with the reason.
"""
import os
import re
from dataclasses import dataclass, field

from harness import rule_file_bytes

FRESH_RULES = rule_file_bytes(",,,,", ",,,,", ",,,,")
# Settings that cannot be read: the box at start.
UNREADABLE_SETTINGS = b"\xef\xbb\xbf[Window]\r\nTop=\xff\r\n"
ONE_RULE = rule_file_bytes(",abc,X,完全,有効")


@dataclass
class Scenario:
    name: str
    steps: list
    # Files in the data folder before the start.
    files: dict = field(default_factory=dict)
    # The data folder afterwards: name -> bytes, or a compiled pattern the bytes must match
    # whole; a dict of those keyed by platform where the platforms differ. With `only`, no other
    # file may be there.
    expect: dict = field(default_factory=dict)
    only: bool = False
    not_on: dict = field(default_factory=dict)


SCENARIOS = [
    Scenario(
        "start_shows_only_the_icon_and_closing_writes_both_files",
        [("start",), ("expect_running",), ("expect_hidden",), ("close",), ("expect_ended",)],
        expect={
            # The table of a first start: the header and three empty rows.
            "StringRep.csv": FRESH_RULES,
            "Pomvane.ini": {
                # Never shown: the window's designed bounds, wherever the system placed it.
                "wine": re.compile(
                    rb"\[Window\]\r\nNormal=1\r\nTop=-?\d+\r\nLeft=-?\d+\r\nHeight=\d+\r\n"
                    rb"Width=\d+\r\n\r\n\[Col\]\r\nWidth1=300\r\nWidth2=300\r\nWidth3=300\r\n"
                    rb"Width4=300\r\n\r\n"),
                # Never shown, so never framed: the client area of a first start.
                "native": b"[Window]\r\nNormal=1\r\nTop=0\r\nLeft=0\r\nHeight=267\r\nWidth=692\r\n"
                          b"\r\n[Col]\r\nWidth1=300\r\nWidth2=300\r\nWidth3=300\r\nWidth4=300\r\n"
                          b"\r\n",
            },
        }),
    Scenario(
        # Named to come last of the scenarios: after a window manager has handled alt+F4, it
        # sometimes keeps later right-clicks on the notification area from reaching the icon.
        "window_shows_on_a_click_on_the_icon_and_hides_when_minimised",
        [("start",), ("click_icon",), ("expect_shown",), ("minimise",), ("expect_hidden",),
         ("click_icon",), ("expect_shown",), ("close_window",), ("expect_ended",)],
        # Closed by the close box: the same closing sequence as 終了.
        expect={"StringRep.csv": FRESH_RULES,
                "Pomvane.ini": re.compile(rb"\[Window\]\r\nNormal=1\r\n.*", re.S)}),
    Scenario(
        "rules_added_taken_back_deleted_and_switched_are_written_on_closing",
        [("start",), ("click_icon",), ("expect_shown",),
         ("select", 1), ("add", "abc", "X"), ("select", 2), ("add", "de", "Y"),
         ("select", 3), ("add", "fg", "Z"),
         # 修正 takes the row out and fills the edits; 追加 puts the changed rule back in place.
         ("select", 2), ("take_back",), ("add", "de", "W"),
         ("select", 1), ("delete",),
         ("select", 2), ("switch",),
         ("close",), ("expect_ended",)],
        # Rules made in the window have an empty first cell, unlike rules read from a file.
        expect={"StringRep.csv": rule_file_bytes(",de,W,完全,有効", ",fg,Z,完全,無効", ",,,,", ",,,,",
                                                 ",,,,")}),
    Scenario(
        "a_close_while_the_start_up_box_waits_leaves_the_files_as_they_were",
        [("start_to_box",), ("close_during_box",), ("expect_ended",)],
        files={"Pomvane.ini": UNREADABLE_SETTINGS, "StringRep.csv": ONE_RULE},
        expect={"Pomvane.ini": UNREADABLE_SETTINGS, "StringRep.csv": ONE_RULE}, only=True),
]


class WindowScenarios:
    """Mixed into a harness's test case, before it: one test per scenario, named after it. The
    harness sets PLATFORM ("wine" or "native") and gives the verbs."""

    def __init_subclass__(cls, **kwargs):
        for scenario in SCENARIOS:
            setattr(cls, f"test_{scenario.name}", _played(scenario))
        super().__init_subclass__(**kwargs)

    def play(self, scenario):
        if self.PLATFORM in scenario.not_on:
            self.skipTest(scenario.not_on[self.PLATFORM])
        for name, data in scenario.files.items():
            self.write_data(name, data)
        for verb, *args in scenario.steps:
            getattr(self, verb)(*args)
        for name, wanted in scenario.expect.items():
            if isinstance(wanted, dict):
                wanted = wanted[self.PLATFORM]
            seen = self.read_data(name)
            if isinstance(wanted, re.Pattern):
                self.assertTrue(wanted.fullmatch(seen), f"{name}: {seen!r}")
            else:
                self.assertEqual(seen, wanted, name)
        if scenario.only:
            self.assertEqual(sorted(os.listdir(self.data)), sorted(scenario.expect))


def _played(scenario):
    def test(self):
        self.play(scenario)

    test.__name__ = f"test_{scenario.name}"
    return test
