"""The notification-area icon's menu as a user meets it, run by both end-to-end harnesses: the
Windows program's under Wine (test_e2e.py) and the Linux program's (test_native.py). A harness
gives start() (returns the process once its icon is in the notification area), menu(command) (a
command of the icon's menu, by its name in the command table, with the pointer left off the icon),
quit(process), docked_icon_box() (the icon's box on the screen once it is drawn), write_data() and
a clipboard with copy(), wait_for() and paste().
"""
import time

from harness import icon_look_missing, rule_file_bytes, screen_pixels

ORIGINAL = "アルデル株式会社です"
REWRITTEN = "アルデル(株)です"


class TrayScenarios:
    def __init_subclass__(cls, **kwargs):
        # Set on the class itself, so that a harness's own wrapping of its cases sees them.
        for name, member in vars(TrayScenarios).items():
            if name.startswith("test_"):
                setattr(cls, name, member)
        super().__init_subclass__(**kwargs)

    def test_take_back_puts_the_original_back_for_good(self):
        self.write_data("StringRep.csv", rule_file_bytes(",株式会社,(株),途中,有効"))
        process = self.start()
        self.clipboard.copy(ORIGINAL)
        self.assertEqual(self.clipboard.wait_for(REWRITTEN), REWRITTEN)
        self.menu("take-back")
        self.assertEqual(self.clipboard.wait_for(ORIGINAL), ORIGINAL)
        time.sleep(2.0)  # ticks come and go: no rule rewrites it again
        self.assertEqual(self.clipboard.paste(), ORIGINAL)
        self.quit(process)

    def test_stop_draws_the_icon_paused_and_unchecking_draws_it_again(self):
        process = self.start()
        docked = self.docked_icon_box()
        drawn = screen_pixels(*docked)
        for paused in (True, False):
            self.menu("stop")
            self.assertIsNone(icon_look_missing(docked, drawn, paused))
        self.quit(process)
