#!/usr/bin/env python3
"""The Linux program's figures on a private X server with icewm: time from launch to the docked
icon, idle memory (PSS and RSS after some seconds idle) next to a minimal Qt 6 tray program, and
the reaction from a copy on the X side until the rewritten text can be read there, with the floor
(copy, then read, nothing in between) measured in the same run. Prints Markdown tables.

Each program's memory is taken while it runs alone on the desktop: two Qt programs side by side
split the pages of the Qt libraries between them, and each would look smaller than it is. The
programs get a private configuration and runtime folder, so a Pomvane the user runs neither
stops the measured one (one instance per session) nor has its files touched.

Run after building the `linux` preset: tools/measure-native.py [copies] [--rounds N]
"""
import argparse
import os
import random
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
from harness import Desktop, rule_file_bytes  # noqa: E402
from measured_program import end as end_program, serve_copy as copy  # noqa: E402

BIN = os.path.join(ROOT, "build", "linux", "pomvane")
BASELINE = os.path.join(ROOT, "build", "linux", "minimal_tray")


def run(*args):
    return subprocess.run(args, capture_output=True, stdin=subprocess.DEVNULL, timeout=10)


def docked(pid_name):
    tree = run("xwininfo", "-root", "-tree").stdout.decode("utf-8", "replace")
    inside = False
    for line in tree.splitlines():
        if "YXTrayEmbedder" in line:
            inside = True
        elif inside and pid_name in line:
            return True
    return False


def memory(pid):
    """RSS, PSS and the private pages (USS) in KiB, and how many other processes on the machine
    map the Qt libraries: PSS splits shared pages among every process that maps them, so another
    Qt program running anywhere meanwhile, another user's included, makes both programs look
    smaller. The private pages do not depend on that."""
    values = {"Rss": 0, "Pss": 0, "Private": 0, "sharers": 0}
    with open(f"/proc/{pid}/smaps_rollup") as f:
        for line in f:
            m = re.match(r"(\w+):\s+(\d+) kB", line)
            if not m:
                continue
            key, kib = m.group(1), int(m.group(2))
            if key in ("Rss", "Pss"):
                values[key] = kib
            elif key in ("Private_Clean", "Private_Dirty"):
                values["Private"] += kib
    for other in filter(str.isdigit, os.listdir("/proc")):
        if int(other) == pid:
            continue
        try:
            with open(f"/proc/{other}/maps") as f:
                if "libQt6Core" in f.read():
                    values["sharers"] += 1
        except OSError:
            pass  # gone meanwhile
    return values


def start(args, env, name):
    began = time.monotonic()
    process = subprocess.Popen(args, env=env, stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    while not docked(name):
        if time.monotonic() - began > 15:
            raise RuntimeError(f"{name}: no icon")
        time.sleep(0.002)
    return process, (time.monotonic() - began) * 1000


def paste():
    out = run("xclip", "-selection", "clipboard", "-o")
    return out.stdout.decode() if out.returncode == 0 else None


def reaction(expect_rewrite):
    """Copies a fresh text and waits until the expected text can be read on the X side."""
    token = f"{random.randrange(10**9)}"
    text = "head" + token
    expected = "HEAD" + token if expect_rewrite else text
    began = time.monotonic()
    owner = copy(text)
    while paste() != expected:
        if time.monotonic() - began > 3:
            owner.kill()
            return None
    elapsed = (time.monotonic() - began) * 1000
    return owner, elapsed


def summary(values):
    values = sorted(values)
    p = lambda q: values[min(len(values) - 1, int(q * len(values)))]
    return f"{p(0.5):.0f} | {p(0.9):.0f} | {values[-1]:.0f}"


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("copies", nargs="?", type=int, default=100,
                        help="copies to time for the reaction (100); 0 for none")
    parser.add_argument("--rounds", type=int, default=3,
                        help="memory taken this many times, each program alone each time (3)")
    parser.add_argument("--idle", type=float, default=5.0,
                        help="seconds each program idles before its memory is read (5)")
    args = parser.parse_args()

    desktop = Desktop("1280x800", host="icewm")
    home = tempfile.mkdtemp(prefix="pomvane-measure-")
    env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(home, "config"),
               XDG_RUNTIME_DIR=os.path.join(home, "run"))
    os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700)
    data = os.path.join(env["XDG_CONFIG_HOME"], "Ardel Project", "Pomvane")
    os.makedirs(data)
    with open(os.path.join(data, "StringRep.csv"), "wb") as f:
        f.write(rule_file_bytes(",head,HEAD,先頭,有効"))
    programs = (("pomvane", BIN, '"pomvane"'), ("minimal_tray", BASELINE, '"minimal_tray"'))
    running = []
    try:
        time.sleep(1)
        starts = {name: [] for name, _, _ in programs}
        for _ in range(5):
            for name, path, window_name in programs:
                process, ms = start([path], env, window_name)
                starts[name].append(ms)
                process.kill()
                process.wait()
                time.sleep(0.3)
        print("| program | launch to docked icon, median of 5 (ms) |")
        print("|---|---|")
        for name, values in starts.items():
            print(f"| {name} | {statistics.median(values):.0f} |")

        # Memory: each program alone, the two taking turns, a few rounds.
        taken = {name: [] for name, _, _ in programs}
        for _ in range(args.rounds):
            for name, path, window_name in programs:
                process, _ = start([path], env, window_name)
                running.append(process)
                time.sleep(args.idle)
                taken[name].append(memory(process.pid))
                end_program(process, 15)
                running.remove(process)
        print(f"\n| each alone, idle after {args.idle:g} s, KiB each round | PSS | RSS | "
              f"private (USS) | other Qt processes meanwhile |")
        print("|---|---|---|---|---|")
        medians = {}
        for name, values in taken.items():
            medians[name] = {key: statistics.median(v[key] for v in values)
                             for key in ("Pss", "Rss", "Private")}
            row = " | ".join(" ".join(str(v[key]) for v in values)
                             for key in ("Pss", "Rss", "Private", "sharers"))
            print(f"| {name} | {row} |")
        print("\nmedians, pomvane against minimal_tray: " + "; ".join(
            f"{key if key != 'Private' else 'USS'} {medians['pomvane'][key] / 1024:.1f} MiB "
            f"against {medians['minimal_tray'][key] / 1024:.1f} MiB "
            f"({medians['pomvane'][key] / medians['minimal_tray'][key]:.2f}x)"
            for key in ("Pss", "Rss", "Private")))
        if any(v["sharers"] for values in taken.values() for v in values):
            print("(other Qt programs ran meanwhile: PSS is lower than alone on the machine)")

        if args.copies <= 0:
            return
        program, _ = start([BIN], env, '"pomvane"')
        running.append(program)
        # Each rewritten copy is followed by a floor copy that no rule matches, so both are
        # measured under the same load, the program running.
        floor, rewrite, lost = [], [], 0
        owners = []
        for i in range(args.copies):
            time.sleep(random.uniform(0.05, 0.4))
            result = reaction(expect_rewrite=True)
            if result is None:
                lost += 1
                continue
            owner, ms = result
            rewrite.append(ms)
            owners.append(owner)
            time.sleep(random.uniform(0.05, 0.4))
            token = f"{random.randrange(10**9)}"
            began = time.monotonic()
            owners.append(copy("plain" + token))
            while paste() != "plain" + token:
                pass
            floor.append((time.monotonic() - began) * 1000)
            for o in owners[:-1]:
                o.kill()
            owners = owners[-1:]
        for o in owners:
            o.kill()
        print(f"\n| {args.copies} copies | p50 (ms) | p90 (ms) | max (ms) |")
        print("|---|---|---|---|")
        print(f"| pomvane: copy to rewritten text readable | {summary(rewrite)} |")
        print(f"| floor: copy then read, nothing in between | {summary(floor)} |")
        print(f"\nlost copies: {lost} of {args.copies}")
    finally:
        for process in running:
            if process.poll() is None:
                end_program(process, 15)
        desktop.close()
        shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    main()
