#!/usr/bin/env python3
"""End-to-end check of `make run-wine` without a display: tools/run.sh --wine brings up a private
desktop that a browser can open through noVNC, and Ctrl+C closes the program through its own
closing sequence, so a rule added in that run is saved.

Run by ctest with POMVANE_EXE and POMVANE_DRIVER set and WINEPREFIX exported.
"""
import os
import re
import signal
import socket
import subprocess
import sys
import time
import unittest
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import rule_file_bytes  # noqa: E402
from wine_harness import DRIVER, EXE, PomvaneTestCase  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


class MakeRun(PomvaneTestCase):
    def run_driver(self, display, *args):
        env = dict(os.environ, DISPLAY=display)
        out = subprocess.run(["wine", DRIVER, *args], env=env, stdin=subprocess.DEVNULL,
                             capture_output=True, timeout=60)
        self.assertEqual(out.returncode, 0, (args, out.stderr))
        return out.stdout.decode().strip()

    @staticmethod
    def stop_run(run):
        """Ends a run the test left going. The script starts the program in a session of its own,
        which a signal to the script's group does not reach: TERM lets the script close it and
        end its Wine server, so no program of this test outlives it to hold the single-instance
        mutex against the next test's."""
        if run.poll() is not None:
            return
        os.killpg(run.pid, signal.SIGTERM)
        try:
            run.wait(timeout=90)
        except subprocess.TimeoutExpired:
            os.killpg(run.pid, signal.SIGKILL)
            run.wait()

    def test_private_desktop_in_a_browser_and_ctrl_c_saves_the_rules(self):
        env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
        env.update(POMVANE_BUILD="0", POMVANE_EXE=EXE)
        run = subprocess.Popen([os.path.join(ROOT, "tools", "run.sh"), "--wine"], cwd=ROOT,
                               env=env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                               stderr=subprocess.STDOUT, start_new_session=True)
        self.addCleanup(self.stop_run, run)
        output = []
        url = display = vnc_port = None
        deadline = time.monotonic() + 180
        while time.monotonic() < deadline and not (url and display):
            line = run.stdout.readline().decode("utf-8", "replace")
            if not line:
                break
            output.append(line)
            if m := re.search(r"(http://localhost:\d+/vnc\.html\S*)", line):
                url = m.group(1)
            if m := re.search(r"VNC viewer .* localhost:(\d+)", line):
                vnc_port = int(m.group(1))
            if m := re.search(r"export DISPLAY=(:\d+)", line):
                display = m.group(1)
        self.assertTrue(url and display and vnc_port, "".join(output))

        # The one address serves the noVNC page, and the VNC server behind it answers.
        with urllib.request.urlopen(url.split("?")[0], timeout=10) as page:
            self.assertEqual(page.status, 200)
            self.assertIn(b"noVNC", page.read())
        with socket.create_connection(("127.0.0.1", vnc_port), timeout=10) as vnc:
            self.assertTrue(vnc.recv(12).startswith(b"RFB "))

        # A rule added in this run...
        self.run_driver(display, "wait-state", "hidden", "60")
        # Hidden comes before the icon: the program has started once it waits for input.
        self.run_driver(display, "wait-idle", "60")
        self.run_driver(display, "tray", "ldown")
        self.run_driver(display, "tray", "lup")
        self.run_driver(display, "wait-state", "visible", "10")
        self.run_driver(display, "set-text", "clip", "run")
        self.run_driver(display, "set-text", "rep", "saved")
        self.run_driver(display, "press", "add")

        # ... is saved by Ctrl+C, which reaches the script's process group as from a terminal.
        os.killpg(run.pid, signal.SIGINT)
        rest, _ = run.communicate(timeout=90)
        output.append(rest.decode("utf-8", "replace"))
        self.assertEqual(run.returncode, 0, "".join(output))
        self.assertIn("Pomvane closed.", "".join(output))
        self.assertTrue(self.read_data("StringRep.csv").startswith(
            rule_file_bytes(",run,saved,完全,有効")))
        self.assertTrue(self.read_data("Pomvane.ini").startswith(b"[Window]\r\nNormal=1\r\n"))
        # Everything the run started has gone with it.
        self.assertFalse(os.path.exists(f"/tmp/.X11-unix/X{display[1:]}"))


if __name__ == "__main__":
    if not EXE or not DRIVER:
        raise SystemExit("POMVANE_EXE and POMVANE_DRIVER must name the programs")
    unittest.main(verbosity=2)
