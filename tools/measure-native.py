#!/usr/bin/env python3
"""The Linux program's figures on a private X server with icewm: time from launch to the docked
icon, idle memory (PSS and RSS after 5 s) next to a minimal Qt 6 tray program, and the reaction
from a copy on the X side until the rewritten text can be read there, with the floor (copy, then
read, nothing in between) measured in the same run. Prints Markdown tables.

Run after building the `linux` preset: tools/measure-native.py [copies]
"""
import os
import random
import re
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BIN = os.path.join(ROOT, "build", "linux", "pomvane")
BASELINE = os.path.join(ROOT, "build", "linux", "minimal_tray")
COPIES = int(sys.argv[1]) if len(sys.argv) > 1 else 100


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
    values = {}
    with open(f"/proc/{pid}/smaps_rollup") as f:
        for line in f:
            m = re.match(r"(Rss|Pss):\s+(\d+) kB", line)
            if m:
                values[m.group(1)] = int(m.group(2))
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


def copy(text):
    owner = subprocess.Popen(["xclip", "-quiet", "-selection", "clipboard", "-i"],
                             stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
    owner.stdin.write(text.encode())
    owner.stdin.close()
    return owner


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
    n = 90
    while os.path.exists(f"/tmp/.X11-unix/X{n}") or os.path.exists(f"/tmp/.X{n}-lock"):
        n += 1
    xvfb = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.environ["DISPLAY"] = f":{n}"
    time.sleep(1)
    wm = subprocess.Popen(["icewm"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    home = tempfile.mkdtemp(prefix="pomvane-measure-")
    env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(home, "config"),
               XDG_RUNTIME_DIR=os.path.join(home, "run"))
    os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700)
    data = os.path.join(env["XDG_CONFIG_HOME"], "Ardel Project", "Pomvane")
    os.makedirs(data)
    with open(os.path.join(data, "StringRep.csv"), "wb") as f:
        f.write(b"\xff\xfe" + ",head,HEAD,先頭,有効\r\n".encode("utf-16-le"))
    processes = [xvfb, wm]
    try:
        while not b"SystemTray" in run("xwininfo", "-root", "-tree").stdout:
            time.sleep(0.1)
        time.sleep(1)
        starts = {"pomvane": [], "minimal_tray": []}
        for _ in range(5):
            for name, path in (("pomvane", BIN), ("minimal_tray", BASELINE)):
                process, ms = start([path], env, '"minimal_tray"' if name == "minimal_tray"
                                    else '"pomvane"')
                starts[name].append(ms)
                process.kill()
                process.wait()
                time.sleep(0.3)
        print("| program | launch to docked icon, median of 5 (ms) |")
        print("|---|---|")
        for name, values in starts.items():
            print(f"| {name} | {statistics.median(values):.0f} |")

        program, _ = start([BIN], env, '"pomvane"')
        baseline, _ = start([BASELINE], env, '"minimal_tray"')
        processes += [program, baseline]
        time.sleep(5)
        print("\n| program | PSS (KiB) | RSS (KiB) |")
        print("|---|---|---|")
        for name, process in (("pomvane", program), ("minimal_tray", baseline)):
            m = memory(process.pid)
            print(f"| {name} | {m['Pss']} | {m['Rss']} |")
        baseline.kill()

        # Each rewritten copy is followed by a floor copy that no rule matches, so both are
        # measured under the same load, the program running.
        floor, rewrite, lost = [], [], 0
        owners = []
        for i in range(COPIES):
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
        print(f"\n| {COPIES} copies | p50 (ms) | p90 (ms) | max (ms) |")
        print("|---|---|---|---|")
        print(f"| pomvane: copy to rewritten text readable | {summary(rewrite)} |")
        print(f"| floor: copy then read, nothing in between | {summary(floor)} |")
        print(f"\nlost copies: {lost} of {COPIES}")
    finally:
        for process in reversed(processes):
            if process.poll() is None:
                process.kill()
                process.wait()


if __name__ == "__main__":
    main()
