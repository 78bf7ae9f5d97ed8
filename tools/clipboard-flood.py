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
import subprocess
import sys
import time

from measured_program import (add_program_arguments, end, program_with_rules, read_clipboard,
                              serve_copy, start)

MIDDLES = 8
RULES = [",fl,FL,先頭,有効"] + [f",a{k},A{k},途中,有効" for k in range(MIDDLES)]
ID = re.compile(r"(?:fl|FL)(\d+) ")


def text_of(n):
    return f"fl{n} " + " ".join(f"a{k}" for k in range(MIDDLES))


def rewritten(n):
    return f"FL{n} " + " ".join(f"A{k}" for k in range(MIDDLES))


paste = read_clipboard
copy = serve_copy


def watch(n, owner, gap, grace, rewrites):
    """Reads the clipboard from copy n until the next copy is due: 'kept', 'clobbered' or
    'unsettled'. Only the newest copy can be clobbered, so only n is watched."""
    start = time.monotonic()
    seen = False
    while True:
        # Asked before the read: a read sent while the previous owner still held the selection
        # is answered with that owner's older text, maybe only after n's server has lost it.
        lost = owner.poll() is not None
        now = paste() or ""
        match = ID.match(now)
        if match:
            if now.startswith(f"FL{n} "):
                rewrites.add(n)
            if int(match.group(1)) >= n:
                seen = True
            elif seen or lost:
                # n was there (or its server had given the selection up) before this read was
                # sent, and the read found an older copy's text.
                return "clobbered"
        elapsed = time.monotonic() - start
        if seen and elapsed >= gap:
            return "kept"
        if elapsed >= gap + grace:
            return "unsettled"
        time.sleep(0.005)


def rewrites_again(program, k, seconds):
    """Copies a probe until the program rewrites it; False after `seconds`."""
    n = k * 100000 + 99999
    deadline = time.monotonic() + seconds
    while True:
        owner = copy(text_of(n))
        start = time.monotonic()
        while paste() != rewritten(n) and time.monotonic() - start < 3:
            time.sleep(0.05)
        done = paste() == rewritten(n)
        if owner.poll() is None:
            owner.kill()
        owner.wait()
        if done:
            return True
        if program.poll() is not None or time.monotonic() > deadline:
            return False


def flood(args, rng, base):
    owners = []
    verdicts = {"kept": 0, "clobbered": 0, "unsettled": 0}
    clobbered = []
    rewrites = set()  # the copies whose rewrite (whole or in part) was read before the next copy
    try:
        for i in range(args.count):
            n = base + i
            owner = copy(text_of(n))
            owners.append(owner)
            verdict = watch(n, owner, rng.uniform(args.min_gap, args.max_gap), args.grace,
                            rewrites)
            verdicts[verdict] += 1
            if verdict == "clobbered":
                clobbered.append(n - base)
            # Reap the servers that lost the selection.
            owners = [o for o in owners if o.poll() is None]
        # The last copy, once the program is done with it, is rewritten.
        last = base + args.count - 1
        deadline = time.monotonic() + args.settle
        final = paste()
        while final != rewritten(last) and time.monotonic() < deadline:
            time.sleep(0.05)
            final = paste()
    finally:
        for owner in owners:
            if owner.poll() is None:
                owner.kill()
            owner.wait()
    return verdicts, clobbered, len(rewrites), final == rewritten(base + args.count - 1)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("-n", "--count", type=int, default=200, help="copies per flood (200)")
    parser.add_argument("-r", "--rounds", type=int, default=5, help="floods (5)")
    parser.add_argument("--min-gap", type=float, default=0.02, help="shortest pause, s (0.02)")
    parser.add_argument("--max-gap", type=float, default=0.15, help="longest pause, s (0.15)")
    parser.add_argument("--grace", type=float, default=1.0,
                        help="how long a copy may take to show before it counts as unsettled")
    parser.add_argument("--settle", type=float, default=15.0,
                        help="how long the last copy of a flood may take to be rewritten (15)")
    add_program_arguments(parser)
    parser.add_argument("--seed", type=int, help="for the random pauses between copies")
    args = parser.parse_args()
    rng = random.Random(args.seed)

    command, env = program_with_rules(parser, args, RULES)

    name = os.path.basename(args.native or args.exe)
    print(f"{name}: {args.rounds} floods of {args.count} copies, "
          f"{args.min_gap * 1000:.0f}–{args.max_gap * 1000:.0f} ms apart, "
          f"{len(RULES)} writes per pass")
    print()
    print("| flood | kept | clobbered | unsettled | seen rewritten | last copy rewritten "
          "| clobbered copies |")
    print("|---|---|---|---|---|---|---|", flush=True)
    total = 0
    for r in range(args.rounds):
        # A fresh start for every flood: under Wine, the clipboard bridge can stop answering
        # during a flood and stay so, and the next flood would then measure nothing.
        program = start(command, env)
        try:
            # Ready once it rewrites: the first start of a Wine prefix can take a while.
            if not rewrites_again(program, r, 120):
                sys.exit("the program did not start rewriting")
            verdicts, clobbered, rewrites, last_ok = flood(args, rng, base=(r + 1) * 100000)
            total += verdicts["clobbered"]
            print(f"| {r + 1} | {verdicts['kept']} | {verdicts['clobbered']} | "
                  f"{verdicts['unsettled']} | {rewrites} | {'yes' if last_ok else 'no'} | "
                  f"{', '.join(map(str, clobbered)) or '-'} |", flush=True)
            if program.poll() is not None:
                print(f"the program ended during flood {r + 1}, with {program.returncode}")
        finally:
            stop(program, wine=not args.native)
    print()
    print(f"clobbered in all: {total}")


def stop(program, wine):
    end(program)
    if wine:
        # The whole Wine session of this prefix (tools/wine-env.sh made it private), the
        # clipboard bridge with it.
        subprocess.run(["wineserver", "-k"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.run(["wineserver", "-w"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


if __name__ == "__main__":
    main()
