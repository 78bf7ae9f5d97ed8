#!/usr/bin/env python3
"""How soon a copied text comes back rewritten: copies texts on the X side at random moments and
polls the X clipboard until the rewritten text can be read there.

Run through tools/latency.sh, which provides the X display (and the Wine prefix). It prints the
reaction's p50/p90/max and the lost copies, beside the floor measured in the same run: the same
copy and the same polling with no program in between (a text no rule touches, read back as is).
"""
import argparse
import os
import random
import subprocess
import sys
import time

from measured_program import (add_program_arguments, end, process_load, program_pid,
                              program_with_rules, read_clipboard, start)

RULE = ",lat,LAT,先頭,有効"  # a head rule: "lat…" becomes "LAT…"


def copy(text):
    """Copies on the X side; xclip serves the selection from the background until replaced."""
    subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=text.encode(), check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


stalled_reads = 0


def paste():
    """The X clipboard's text. A read that is never answered is abandoned after a while and
    counted, and the poll asks again."""
    global stalled_reads
    text = read_clipboard()
    if text is None:
        stalled_reads += 1
    return text


def copy_and_wait(text, expected, timeout):
    """Seconds from the copy to `expected` being readable, or None when it never was."""
    start = time.monotonic()
    copy(text)
    while time.monotonic() - start < timeout:
        if paste() == expected:
            return time.monotonic() - start
    return None


def percentile(values, p):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, max(0, round(p / 100 * len(ordered) + 0.5) - 1))]


def summary(name, seconds, lost):
    ms = [s * 1000 for s in seconds]
    if not ms:
        return f"| {name} | - | - | - | {lost} |"
    return (f"| {name} | {percentile(ms, 50):.0f} ms | {percentile(ms, 90):.0f} ms "
            f"| {max(ms):.0f} ms | {lost} |")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("-n", "--count", type=int, default=60, help="copies to time (60)")
    add_program_arguments(parser)
    parser.add_argument("--data-dir",
                        help="its data folder, for the rule file (native: relative to the private "
                             "HOME; default .config/Ardel Project/Pomvane)")
    parser.add_argument("--timeout", type=float, default=3.0,
                        help="a copy not rewritten in this many seconds counts as lost (3)")
    parser.add_argument("--idle", type=float, default=20.0,
                        help="seconds of idle load to measure afterwards, 0 for none (20)")
    parser.add_argument("--seed", type=int, help="for the random pauses between copies")
    args = parser.parse_args()
    rng = random.Random(args.seed)

    command, env = program_with_rules(parser, args, [RULE], args.data_dir)
    program = start(command, env)
    try:
        # Ready once it rewrites: the first start of a Wine prefix can take a while.
        deadline = time.monotonic() + 120
        while copy_and_wait("lat-ready", "LAT-ready", 3.0) is None:
            if program.poll() is not None or time.monotonic() > deadline:
                sys.exit("the program did not start rewriting")

        global stalled_reads
        stalled_reads = 0
        floor, floor_lost = [], 0
        for i in range(args.count):
            time.sleep(rng.uniform(0.25, 1.25))
            text = f"floor-{i}-{rng.randrange(10**6)}"
            took = copy_and_wait(text, text, args.timeout)
            if took is None:
                floor_lost += 1
            else:
                floor.append(took)

        floor_stalls, stalled_reads = stalled_reads, 0
        reaction, lost = [], 0
        for i in range(args.count):
            # Random moments: the copies fall anywhere in the program's once-a-second tick.
            time.sleep(rng.uniform(0.25, 1.25))
            tail = f"-{i}-{rng.randrange(10**6)}"
            took = copy_and_wait("lat" + tail, "LAT" + tail, args.timeout)
            if took is None:
                lost += 1
            else:
                reaction.append(took)

        name = os.path.basename(args.native or args.exe)
        print(f"{args.count} copies at random moments, each kept until rewritten or "
              f"{args.timeout:g} s passed (then lost)")
        print()
        print("| | p50 | p90 | max | lost |")
        print("|---|---|---|---|---|")
        print(summary(f"{name}: copy until the rewritten text is readable", reaction, lost))
        print(summary("floor: copy until the copy itself is readable", floor, floor_lost))
        print()
        print(f"Slowest reactions: {', '.join(f'{t * 1000:.0f}' for t in sorted(reaction)[-5:])} ms; "
              f"reads abandoned after 300 ms: {stalled_reads} (floor: {floor_stalls})")

        if args.idle > 0:
            pid = program_pid(program)
            time.sleep(2.0)
            cpu0, switches0 = process_load(pid)
            time.sleep(args.idle)
            cpu1, switches1 = process_load(pid)
            print()
            print(f"Idle for {args.idle:g} s, nothing copied (process {pid}, all threads): "
                  f"{(cpu1 - cpu0) * 1000 / args.idle:.1f} ms CPU/s, "
                  f"{(switches1 - switches0) / args.idle:.1f} context switches/s")
    finally:
        end(program)


if __name__ == "__main__":
    main()
