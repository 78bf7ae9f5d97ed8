#!/usr/bin/env python3
"""Both programs' footprint beside the smallest tray program of their platform, and beside an
earlier build of themselves, from one run on one private X server with icewm (its notification
area docks Qt's icons and Wine's alike). Run through tools/measure.sh, which builds the programs.

Each figure is taken the same way for every program, through what every build has: its process,
its X windows and its icon in the notification area.

- Launch → icon: from the start of the process until a new icon is docked in the notification
  area (a new client window in one of its embedders); --launches starts in each round.
- Memory: after the program has idled a while with its icon docked and its window never shown,
  read from /proc/PID/smaps_rollup: RSS, PSS and the private pages (USS, Private_Clean +
  Private_Dirty). Each program runs alone: two programs side by side split their shared
  libraries' pages, and each would look smaller than it is.
- First show / again: from a click on the icon (XTEST) until the window is drawn: a window titled
  "Pomvane", at least 100 pixels each way, is viewable, and its area on the screen has reached
  its settled picture (the picture 1.5 s after it became viewable; a grab counts as that picture
  when at most 1 pixel in 1,000 differs, so a blinking caret does not). "First" is the first show
  after the start, "again" a show after Escape has hidden the made window.
- Idle CPU: CPU time and context switches (voluntary and not) of every thread of the process
  over --idle-cpu seconds of idling (IDLE_CPU_SECONDS of make measure). All programs idle at
  once for this figure only: an idle program's CPU time does not depend on the others, and ten
  minutes each would be too long.
- Reaction (Linux): from a copy on the X side (xclip) until the rewritten text can be read
  there, beside the floor: a copy no rule touches, read back as is. The earlier and the current
  program take turns in blocks of copies, each block beside its own floor.

The rounds take the programs in turn; each figure is the median over the rounds.
"""
import argparse
import getpass
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
from harness import Desktop, private_program_env, rule_file_bytes  # noqa: E402
from measured_program import (end, process_load, program_pid, read_clipboard,  # noqa: E402
                              serve_copy)
from x_windows import XDisplay  # noqa: E402

RULES = ",head,HEAD,先頭,有効"  # a head rule: "head…" becomes "HEAD…"
TITLE = "Pomvane"


class Program:
    """One program to measure: how it starts, where its rules live, and what it is."""

    def __init__(self, label, command, env, data, platform, role):
        self.label, self.command, self.env, self.data = label, command, env, data
        self.platform = platform  # "linux" or "windows"
        self.role = role  # "before", "after" or "minimal"

    @property
    def shared_library(self):
        """The library whose pages the program would share with others of its kind; the Linux
        programs load copies of their own (private_qt_libraries)."""
        return os.path.join(self.env.get("LD_LIBRARY_PATH", ""), "libQt6Core") \
            if self.platform == "linux" else "ntdll.so"

    @property
    def has_window(self):
        return self.role != "minimal"


def linux_program(label, path, role, home, libraries):
    env, data = private_program_env(home)
    return Program(label, [path], dict(env, **libraries), data, "linux", role)


def windows_program(label, path, role, prefix):
    env = dict(os.environ, WINEPREFIX=prefix)
    data = os.path.join(prefix, "drive_c", "users", getpass.getuser(),
                        "AppData", "Roaming", "Ardel Project", "Pomvane")
    return Program(label, ["wine", path], env, data, "windows", role)


def private_qt_libraries(folder, programs):
    """An environment that has the Linux programs load copies of the Qt and ICU libraries and of
    Qt's plugins, made in `folder`: a page of a library that another process maps too is no
    longer private, and the Qt programs others run on the machine would make these look smaller
    than they are alone. Only one measured program runs while its memory is read."""
    libraries = os.path.join(folder, "lib")
    plugins = os.path.join(folder, "plugins")
    linked = subprocess.run(["ldd", *programs], capture_output=True, text=True).stdout
    qt = next(line.split()[2] for line in linked.splitlines() if "libQt6Core" in line)
    shutil.copytree(os.path.join(os.path.dirname(qt), "qt6", "plugins"), plugins)
    plugin_files = [os.path.join(where, name) for where, _, names in os.walk(plugins)
                    for name in names if name.endswith(".so")]
    linked += subprocess.run(["ldd", *plugin_files], capture_output=True, text=True).stdout
    os.makedirs(libraries)
    for line in linked.splitlines():
        parts = line.split()
        if len(parts) > 2 and parts[0].startswith(("libQt6", "libicu")) and parts[1] == "=>":
            target = os.path.join(libraries, parts[0])
            if not os.path.exists(target):
                shutil.copy(parts[2], target)
    return {"LD_LIBRARY_PATH": libraries, "QT_PLUGIN_PATH": plugins}


class Running:
    def __init__(self, program, process, icon, launch_ms):
        self.program, self.process, self.icon, self.launch_ms = program, process, icon, launch_ms

    @property
    def pid(self):
        return program_pid(self.process)


def launch(x, program):
    """Starts the program with its rules afresh and waits for its icon."""
    if os.path.isdir(program.data):
        shutil.rmtree(program.data)
    os.makedirs(program.data)
    with open(os.path.join(program.data, "StringRep.csv"), "wb") as f:
        f.write(rule_file_bytes(RULES))
    docked = set(x.docked_icons())
    began = time.monotonic()
    process = subprocess.Popen(program.command, env=program.env, stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    while True:
        new = {window: box for window, box in x.docked_icons().items() if window not in docked}
        if new:
            icon = next(iter(new.items()))
            return Running(program, process, icon, (time.monotonic() - began) * 1000)
        if process.poll() is not None or time.monotonic() - began > 60:
            end(process)
            raise RuntimeError(f"{program.label}: no icon docked")
        time.sleep(0.002)


def stop(x, running):
    end(running.process)
    # Wine's notification area may keep a dead program's icon a moment.
    deadline = time.monotonic() + 5
    while running.icon[0] in x.docked_icons() and time.monotonic() < deadline:
        time.sleep(0.05)


def memory(pid, shared_library):
    """RSS, PSS and the private pages in KiB, and how many other processes on the machine map the
    shared library: a page another process maps too is not private any more."""
    values = {"Rss": 0, "Pss": 0, "Private": 0, "sharers": 0}
    with open(f"/proc/{pid}/smaps_rollup") as f:
        for line in f:
            parts = line.split()
            if parts[0] in ("Rss:", "Pss:"):
                values[parts[0][:-1]] = int(parts[1])
            elif parts[0] in ("Private_Clean:", "Private_Dirty:"):
                values["Private"] += int(parts[1])
    for other in filter(str.isdigit, os.listdir("/proc")):
        if int(other) == pid:
            continue
        try:
            with open(f"/proc/{other}/maps") as f:
                values["sharers"] += shared_library in f.read()
        except OSError:
            pass  # gone meanwhile
    return values


SETTLE_SECONDS = 1.5


def nearly_same(a, b):
    """Whether two grabs of a box differ in at most 1 pixel in 1,000 (a caret's blink)."""
    if a is None or b is None or len(a) != len(b):
        return False
    allowed = len(a) * len(a[0]) // 4 // 1000
    differing = 0
    for row_a, row_b in zip(a, b):
        if row_a != row_b:
            differing += sum(row_a[i:i + 4] != row_b[i:i + 4] for i in range(0, len(row_a), 4))
            if differing > allowed:
                return False
    return True


def click_to_drawn(x, running):
    """Milliseconds from a click on the icon until the window is drawn (see the top)."""
    ix, iy, iw, ih = running.icon[1]
    x.click(ix + iw // 2, iy + ih // 2)
    clicked = time.monotonic()
    while not (shown := x.shown_window(TITLE)):
        if time.monotonic() - clicked > 20:
            raise RuntimeError(f"{running.program.label}: no window after a click on the icon")
        time.sleep(0.001)
    window = shown[0]
    viewable = time.monotonic()
    grabs = []
    while time.monotonic() - viewable < SETTLE_SECONDS:
        box = x.box(window)
        grabs.append((time.monotonic(), x.rows(box) if box else None))
        time.sleep(0.002)
    settled = grabs[-1][1]
    # One colour all over: the window never drew its content.
    if not settled or len(set(settled)) == 1 and \
            settled[0] == settled[0][:4] * (len(settled[0]) // 4):
        raise RuntimeError(f"{running.program.label}: the window stayed blank")
    drawn = next(at for at, rows in grabs if nearly_same(rows, settled))
    return window, (drawn - clicked) * 1000


def hide(x, running, window):
    """Escape hides the window; a window manager's minimise is the fallback."""
    x.press_key(window, "Escape")
    for fallback in (None, x.iconify):
        if fallback:
            fallback(window)
        deadline = time.monotonic() + 5
        while x.shown_window(TITLE):
            if time.monotonic() > deadline:
                break
            time.sleep(0.01)
        else:
            return
    raise RuntimeError(f"{running.program.label}: the window could not be hidden")


def median(values):
    return statistics.median(values) if values else None


def measure_rounds(x, programs, rounds, idle, agains, launches):
    """Each program alone in turn: launch → icon (`launches` times), memory after `idle` seconds,
    then the shows."""
    figures = {p.label: {"launch": [], "memory": [], "first": [], "again": []} for p in programs}
    for program in programs:  # a first start of each, not counted, fills the caches
        stop(x, launch(x, program))
    for round_number in range(rounds):
        for program in programs:
            taken = figures[program.label]
            for _ in range(launches - 1):
                running = launch(x, program)
                taken["launch"].append(running.launch_ms)
                stop(x, running)
            running = launch(x, program)
            try:
                taken["launch"].append(running.launch_ms)
                time.sleep(idle)
                taken["memory"].append(memory(running.pid, program.shared_library))
                if program.has_window:
                    window, ms = click_to_drawn(x, running)
                    taken["first"].append(ms)
                    for _ in range(agains):
                        hide(x, running, window)
                        time.sleep(0.5)
                        window, ms = click_to_drawn(x, running)
                        taken["again"].append(ms)
            finally:
                stop(x, running)
        print(f"(round {round_number + 1} of {rounds} done)", file=sys.stderr, flush=True)
    return figures


def measure_idle_cpu(x, programs, seconds):
    running = []
    try:
        for program in programs:
            running.append(launch(x, program))
        time.sleep(2)
        first = {r.program.label: process_load(r.pid) for r in running}
        time.sleep(seconds)
        load = {}
        for r in running:
            cpu, switches = process_load(r.pid)
            cpu0, switches0 = first[r.program.label]
            load[r.program.label] = ((cpu - cpu0) * 1000 / seconds,
                                     (switches - switches0) / seconds)
        return load
    finally:
        for r in running:
            stop(x, r)


def copy_until(text, expected, timeout=3.0):
    """Milliseconds from a copy until `expected` can be read, and the copy's owner; or None."""
    began = time.monotonic()
    owner = serve_copy(text)
    while read_clipboard() != expected:
        if time.monotonic() - began > timeout:
            owner.kill()
            owner.wait()
            return None, None
    return (time.monotonic() - began) * 1000, owner


def measure_reaction(x, programs, copies, block):
    """Copies each rewritten by the program, each followed by a copy no rule touches (the floor),
    the programs taking turns in blocks."""
    taken = {p.label: {"reaction": [], "floor": [], "lost": 0} for p in programs}
    for start in range(0, copies, block):
        for program in programs:
            running = launch(x, program)
            owners = []
            try:
                time.sleep(1)
                for _ in range(min(block, copies - start)):
                    for kind, text, expected in (("reaction", "head", "HEAD"),
                                                 ("floor", "plain", "plain")):
                        time.sleep(random.uniform(0.05, 0.4))
                        token = f"{random.randrange(10**9)}"
                        ms, owner = copy_until(text + token, expected + token)
                        if ms is None:
                            taken[program.label]["lost"] += 1
                            continue
                        taken[program.label][kind].append(ms)
                        owners.append(owner)
                        for old in owners[:-1]:
                            old.kill()
                            old.wait()
                        owners = owners[-1:]
            finally:
                for owner in owners:
                    owner.kill()
                    owner.wait()
                stop(x, running)
    return taken


# -- the tables ------------------------------------------------------------------------------

def mib(kib):
    return "—" if kib is None else f"{kib / 1024:.1f} MiB"


def ms(value):
    return "—" if value is None else f"{value:.0f} ms"


def ratio(a, b):
    return "—" if a is None or b is None or b == 0 else f"{a / b:.2f}×"


def table(title, rows, note=None):
    print(f"\n### {title}\n")
    print("| figure | before | after | minimal | ratio before | ratio after | goal |")
    print("|---|---|---|---|---|---|---|")
    for row in rows:
        print("| " + " | ".join(row) + " |")
    if note:
        print(f"\n{note}")


def by_role(programs, platform):
    found = {p.role: p.label for p in programs if p.platform == platform}
    return found.get("before"), found.get("after"), found.get("minimal")


def print_tables(programs, rounds, idle, figures, load, idle_seconds, reaction):
    def med(label, key, field=None):
        if label is None:
            return None
        values = figures[label][key]
        return median([v[field] for v in values] if field else values)

    for platform, name, minimal, memory_rows, goals in (
            ("linux", "Linux", "minimal_tray", (("USS", "Private"), ("PSS", "Pss")),
             {"USS": "≤ 1.2×", "PSS": "≤ 1.2×"}),
            ("windows", "Windows under Wine", "blank_window.exe",
             (("RSS", "Rss"), ("private pages", "Private")),
             {"RSS": "≤ 1.2×", "private pages": "≤ 1.5×"})):
        before, after, base = by_role(programs, platform)
        rows = []
        for figure, field in memory_rows:
            b, a, m = (med(label, "memory", field) for label in (before, after, base))
            rows.append((f"{figure}, idle after {idle:g} s", mib(b), mib(a), mib(m),
                         ratio(b, m), ratio(a, m), goals[figure]))
        b, a, m = (med(label, "launch") for label in (before, after, base))
        rows.append((f"launch → icon, median of {len(figures[after]['launch'])}", ms(b), ms(a),
                     ms(m), ratio(b, m), ratio(a, m), "≤ 1.2×"))
        sharers = [v["sharers"] for label in (before, after, base) if label
                   for v in figures[label]["memory"]]
        note = (f"Each program alone, medians of {rounds} round(s); minimal: {minimal}. Each "
                "round, KiB: " + "; ".join(
                    f"{label} " + ", ".join(
                        f"{figure} " + " ".join(str(v[field]) for v in figures[label]["memory"])
                        for figure, field in memory_rows)
                    for label in (before, after, base) if label) + ".")
        if platform == "linux":
            note += (" The Linux programs load copies of the Qt and ICU libraries of their own, so"
                     " that Qt programs run elsewhere on the machine share none of their pages.")
        if platform == "windows":
            note += (f" Other processes mapping Wine's ntdll meanwhile, the Wine services of this"
                     f" run's prefixes included: {max(sharers, default=0)} at most; Wine programs"
                     " run elsewhere on the machine share Wine's pages, and lower the private"
                     " pages.")
        elif any(sharers):
            note += f" (Still {max(sharers)} other processes mapped those copies.)"
        table(f"{name}: memory and start", rows, note)

    rows = []
    for platform, name in (("linux", "Linux"), ("windows", "Windows")):
        before, after, _ = by_role(programs, platform)
        fb, fa = med(before, "first"), med(after, "first")
        ab, aa = med(before, "again"), med(after, "again")
        goal = "≤ 1.5× again" + (", < 150 ms" if platform == "linux" else "")
        rows.append((f"{name}: first show after start", ms(fb), ms(fa), "—", ratio(fb, ab),
                     ratio(fa, aa), goal))
        rows.append((f"{name}: show again", ms(ab), ms(aa), "—", "—", "—", ""))
    table("First show: icon click → window drawn", rows,
          "Ratios: the first show against showing the made window again.")

    rows = []
    for platform, name in (("linux", "Linux"), ("windows", "Windows")):
        labels = by_role(programs, platform)
        for figure, index, unit in (("CPU", 0, "ms/s"), ("context switches", 1, "/s")):
            values = [load[label][index] if label else None for label in labels]
            shown = ["—" if v is None else f"{v:.2f} {unit}" for v in values]
            over = ["—" if v is None else f"+{v - values[2]:.2f} {unit}" for v in values[:2]]
            rows.append((f"{name}: {figure}", *shown, *over, "reported"))
    table(f"Idle CPU over {idle_seconds:g} s", rows,
          "All programs idled at the same time for this figure (an idle program's CPU time does "
          "not depend on the others); each program's memory was taken alone. The ratio columns "
          "give what each program takes above its minimal program, which barely wakes.")

    if reaction:
        before, after, _ = by_role(programs, "linux")
        rows = []
        values = {}
        for label in (before, after):
            if label:
                r = reaction[label]
                values[label] = (median(r["reaction"]), median(r["floor"]), r["lost"])
        over = {label: f"+{v[0] - v[1]:.0f} ms" if v[0] is not None and v[1] is not None
                else "—" for label, v in values.items()}
        floors = [f for label in values for f in reaction[label]["floor"]]
        rows.append(("Linux: copy → rewritten text readable, p50",
                     ms(values[before][0]) if before else "—", ms(values[after][0]),
                     ms(median(floors)), over.get(before, "—"), over[after], "floor + ≤ 10 ms"))
        table("Reaction", rows,
              "minimal: the floor, a copy no rule touches read back as is, all blocks together; "
              "the ratio columns give each program's p50 above the floor of its own blocks. "
              f"Copies per program: {len(reaction[after]['reaction'])}; lost: "
              + ", ".join(f"{label} {v[2]}" for label, v in values.items()) + ".")


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--native", required=True, help="the current Linux program")
    parser.add_argument("--exe", required=True, help="the current Windows program")
    parser.add_argument("--minimal-tray", required=True, help="the minimal Qt tray program")
    parser.add_argument("--blank-window", required=True, help="the minimal Win32 tray program")
    parser.add_argument("--before-native", help="the earlier Linux program")
    parser.add_argument("--before-exe", help="the earlier Windows program")
    parser.add_argument("--before-prefix",
                        help="a Wine prefix in which the earlier Windows program idles beside the "
                             "current one (one instance runs per prefix)")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--idle", type=float, default=8.0,
                        help="seconds each program idles before its memory is read (8)")
    parser.add_argument("--agains", type=int, default=2, help="shows again in each round (2)")
    parser.add_argument("--launches", type=int, default=3,
                        help="launches timed in each round (3), the start is noisy")
    parser.add_argument("--idle-cpu", type=float, default=600.0,
                        help="seconds of idle CPU measured (600)")
    parser.add_argument("--copies", type=int, default=60,
                        help="copies timed for each Linux program's reaction (60); 0 for none")
    parser.add_argument("--block", type=int, default=20, help="copies in each turn (20)")
    args = parser.parse_args()

    # The display first: every program's environment names it.
    desktop = Desktop("1280x800", host="icewm")
    home = tempfile.mkdtemp(prefix="pomvane-measure-")
    linux = [args.native, args.minimal_tray] + ([args.before_native] if args.before_native else [])
    libraries = private_qt_libraries(os.path.join(home, "qt"), linux)
    prefixes = [os.environ["WINEPREFIX"]] + ([args.before_prefix] if args.before_exe else [])
    programs = [linux_program("pomvane (after)", args.native, "after",
                              os.path.join(home, "after"), libraries)]
    if args.before_native:
        programs.append(linux_program("pomvane (before)", args.before_native, "before",
                                      os.path.join(home, "before"), libraries))
    programs.append(linux_program("minimal_tray", args.minimal_tray, "minimal",
                                  os.path.join(home, "minimal"), libraries))
    programs.append(windows_program("Pomvane.exe (after)", args.exe, "after", prefixes[0]))
    if args.before_exe:
        programs.append(windows_program("Pomvane.exe (before)", args.before_exe, "before",
                                        prefixes[0]))
    programs.append(windows_program("blank_window.exe", args.blank_window, "minimal",
                                    prefixes[0]))
    x = None
    try:
        for prefix in prefixes:
            # Wine's server up, detached, on this display, before any program needs it.
            env = dict(os.environ, WINEPREFIX=prefix)
            subprocess.run(["wineserver", "-p60"], env=env, stdin=subprocess.DEVNULL,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            subprocess.run(["wine", "cmd", "/c", "exit"], env=env, timeout=300,
                           stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
        x = XDisplay()
        figures = measure_rounds(x, programs, args.rounds, args.idle, args.agains,
                                 args.launches)
        print("(idle CPU ...)", file=sys.stderr, flush=True)
        # Two instances run at once only in two prefixes.
        load = measure_idle_cpu(x, [
            windows_program(p.label, p.command[-1], p.role, prefixes[1])
            if p.platform == "windows" and p.role == "before" else p for p in programs],
            args.idle_cpu)
        reaction = None
        if args.copies > 0:
            print("(reaction ...)", file=sys.stderr, flush=True)
            reaction = measure_reaction(
                x, [p for p in programs if p.platform == "linux" and p.has_window], args.copies,
                args.block)
        print_tables(programs, args.rounds, args.idle, figures, load, args.idle_cpu, reaction)
    finally:
        if x:
            x.close()
        for prefix in prefixes:
            subprocess.run(["wineserver", "-k"], env=dict(os.environ, WINEPREFIX=prefix),
                           stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
        desktop.close()
        shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    main()
