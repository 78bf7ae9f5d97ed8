#!/usr/bin/env python3
"""Copies made while a rewrite pass runs must never be overwritten by the pass: floods the X
clipboard with copies at short random intervals and counts the copies the program overwrote with
the rewrite of an older copy (clobbered).

Run through tools/clipboard-flood.sh, which provides the X display (and the Wine prefix). Each copy
is "fl<N> a0 a1 … a7"; nine rules fire on it (a head rule "fl" → "FL", then middle rules "aK" →
"AK"), so every pass writes nine times and each write is a chance to land on a newer copy. A copy
N counts as clobbered when, while N is the newest copy, the clipboard is read holding an older
copy's text after N showed there or after the xclip serving N lost the selection; as unsettled
when N never showed within the grace time. The clipboard is read over and over between copies,
but a clobber that the next copy replaces before a read sees it is missed: the count is a
lower bound.
"""
import argparse
import os
import random
import re
import shutil
import subprocess
import sys
import time

MIDDLES = 8
RULES = [",fl,FL,先頭,有効"] + [f",a{k},A{k},途中,有効" for k in range(MIDDLES)]
ID = re.compile(r"(?:fl|FL)(\d+) ")


def text_of(n):
    return f"fl{n} " + " ".join(f"a{k}" for k in range(MIDDLES))


def rewritten(n):
    return f"FL{n} " + " ".join(f"A{k}" for k in range(MIDDLES))


def paste():
    """The X clipboard's text, or None when nobody answered within 300 ms."""
    try:
        out = subprocess.run(["xclip", "-selection", "clipboard", "-o"], capture_output=True,
                             timeout=0.3, stdin=subprocess.DEVNULL)
    except subprocess.TimeoutExpired:
        return None
    return out.stdout.decode("utf-8", "replace") if out.returncode == 0 else None


def copy(text):
    """Starts an xclip that takes the selection and serves it in the foreground until another
    client takes it; its end tells that it lost the selection."""
    owner = subprocess.Popen(["xclip", "-quiet", "-selection", "clipboard", "-i"],
                             stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
    owner.stdin.write(text.encode())
    owner.stdin.close()
    return owner


def wine_data_dir():
    out = subprocess.run(["wine", "cmd", "/c", "echo", "%APPDATA%"], capture_output=True,
                         stdin=subprocess.DEVNULL, check=True).stdout.decode().strip()
    roaming = subprocess.run(["winepath", "-u", out], capture_output=True, check=True,
                             stdin=subprocess.DEVNULL).stdout.decode().strip()
    return os.path.join(roaming, "Ardel Project", "Pomvane")


def watch(n, owner, gap, grace):
    """Reads the clipboard from copy n until the next copy is due: 'kept', 'clobbered' or
    'unsettled'. Only the newest copy can be clobbered, so only n is watched."""
    start = time.monotonic()
    seen = False
    while True:
        match = ID.match(paste() or "")
        if match:
            if int(match.group(1)) >= n:
                seen = True
            elif seen or owner.poll() is not None:
                # n was there (or its server gave the selection up), and an older copy's
                # text replaced it.
                return "clobbered"
        elapsed = time.monotonic() - start
        if seen and elapsed >= gap:
            return "kept"
        if elapsed >= gap + grace:
            return "unsettled"
        time.sleep(0.005)


def flood(args, rng, base):
    owners = []
    verdicts = {"kept": 0, "clobbered": 0, "unsettled": 0}
    clobbered = []
    try:
        for i in range(args.count):
            n = base + i
            owner = copy(text_of(n))
            owners.append(owner)
            verdict = watch(n, owner, rng.uniform(args.min_gap, args.max_gap), args.grace)
            verdicts[verdict] += 1
            if verdict == "clobbered":
                clobbered.append(n - base)
            # Reap the servers that lost the selection.
            owners = [o for o in owners if o.poll() is None]
        # The last copy, once the program is done with it, is rewritten.
        last = base + args.count - 1
        deadline = time.monotonic() + 5
        final = paste()
        while final != rewritten(last) and time.monotonic() < deadline:
            time.sleep(0.05)
            final = paste()
    finally:
        for owner in owners:
            if owner.poll() is None:
                owner.kill()
            owner.wait()
    return verdicts, clobbered, final == rewritten(base + args.count - 1)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("-n", "--count", type=int, default=200, help="copies per flood (200)")
    parser.add_argument("-r", "--rounds", type=int, default=5, help="floods (5)")
    parser.add_argument("--min-gap", type=float, default=0.02, help="shortest pause, s (0.02)")
    parser.add_argument("--max-gap", type=float, default=0.15, help="longest pause, s (0.15)")
    parser.add_argument("--grace", type=float, default=1.0,
                        help="how long a copy may take to show before it counts as unsettled")
    parser.add_argument("--exe", help="the Windows program, run under Wine")
    parser.add_argument("--native", help="a native Linux program to run instead of the .exe")
    parser.add_argument("--seed", type=int, help="for the random pauses between copies")
    args = parser.parse_args()
    if bool(args.exe) == bool(args.native):
        parser.error("give exactly one of --exe and --native")
    rng = random.Random(args.seed)

    env = dict(os.environ)
    if args.native:
        # A private home, so the run never touches the user's own rules.
        home = os.path.join(os.environ["FLOOD_TMP"], "home")
        env.update(HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_DATA_HOME=os.path.join(home, ".local", "share"),
                   XDG_RUNTIME_DIR=os.path.join(home, "run"))
        os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700, exist_ok=True)
        data = os.path.join(env["XDG_CONFIG_HOME"], "Ardel Project", "Pomvane")
        command = [args.native]
    else:
        data = wine_data_dir()
        command = ["wine", args.exe]
    if os.path.isdir(data):
        shutil.rmtree(data)
    os.makedirs(data)
    with open(os.path.join(data, "StringRep.csv"), "wb") as f:
        f.write(b"\xff\xfe" + "".join(rule + "\r\n" for rule in RULES).encode("utf-16-le"))

    program = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    name = os.path.basename(args.native or args.exe)
    try:
        # Ready once it rewrites: the first start of a Wine prefix can take a while.
        deadline = time.monotonic() + 120
        ready = None
        while True:
            ready = copy(text_of(0))
            start = time.monotonic()
            while paste() != rewritten(0) and time.monotonic() - start < 3:
                time.sleep(0.05)
            if paste() == rewritten(0):
                break
            ready.kill()
            ready.wait()
            if program.poll() is not None or time.monotonic() > deadline:
                sys.exit("the program did not start rewriting")
        ready.kill()
        ready.wait()

        print(f"{name}: {args.rounds} floods of {args.count} copies, "
              f"{args.min_gap * 1000:.0f}–{args.max_gap * 1000:.0f} ms apart, "
              f"{len(RULES)} writes per pass")
        print()
        print("| flood | kept | clobbered | unsettled | last copy rewritten | clobbered copies |")
        print("|---|---|---|---|---|---|")
        total = 0
        for r in range(args.rounds):
            verdicts, clobbered, last_ok = flood(args, rng, base=(r + 1) * 100000)
            total += verdicts["clobbered"]
            print(f"| {r + 1} | {verdicts['kept']} | {verdicts['clobbered']} | "
                  f"{verdicts['unsettled']} | {'yes' if last_ok else 'no'} | "
                  f"{', '.join(map(str, clobbered)) or '-'} |", flush=True)
        print()
        print(f"clobbered in all: {total}")
        if program.poll() is not None:
            print(f"the program ended during the run, with {program.returncode}")
    finally:
        if program.poll() is None:
            program.terminate()
            try:
                program.wait(timeout=10)
            except subprocess.TimeoutExpired:
                program.kill()
                program.wait()


if __name__ == "__main__":
    main()
