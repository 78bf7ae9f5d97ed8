"""What the scripts that time a running program share (tools/clipboard-flood.py, tools/latency.py,
tools/measure.py): the choice of program (--exe under Wine, or --native), its data folder
with the rules the run needs, its start, its end and the load it puts on the machine, and the X
clipboard read and written as another program does."""
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                                "tests", "e2e"))
from harness import private_program_env, rule_file_bytes, wine_data_dir  # noqa: E402


def add_program_arguments(parser):
    parser.add_argument("--exe", help="the Windows program, run under Wine")
    parser.add_argument("--native", help="a native Linux program to run instead of the .exe")


def program_with_rules(parser, args, rules, data_dir=None):
    """The command and environment that run the chosen program with exactly these rule rows, in
    a data folder made afresh: a private home for a native program (so the run never touches
    the user's own rules), the Wine prefix's folder for the .exe. `data_dir` names another
    folder (for a native program, relative to its private home)."""
    if bool(args.exe) == bool(args.native):
        parser.error("give exactly one of --exe and --native")
    env = dict(os.environ)
    if args.native:
        home = os.path.join(os.environ["POMVANE_RUN_TMP"], "home")
        env, data = private_program_env(home)
        if data_dir:
            data = os.path.join(home, data_dir)
        command = [args.native]
    else:
        data = data_dir or wine_data_dir()
        command = ["wine", args.exe]
    if os.path.isdir(data):
        shutil.rmtree(data)
    os.makedirs(data)
    with open(os.path.join(data, "StringRep.csv"), "wb") as f:
        f.write(rule_file_bytes(*rules))
    return command, env


def start(command, env):
    return subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def end(process, seconds=10):
    """Asks the program to end, and kills it when it has not after `seconds`."""
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def read_clipboard(timeout=0.3):
    """The X clipboard's text, or None when nobody answered in time (an owner that is just
    giving the selection up never answers)."""
    try:
        out = subprocess.run(["xclip", "-selection", "clipboard", "-o"], capture_output=True,
                             timeout=timeout, stdin=subprocess.DEVNULL)
    except subprocess.TimeoutExpired:
        return None
    return out.stdout.decode("utf-8", "replace") if out.returncode == 0 else None


def serve_copy(text):
    """Starts an xclip that takes the selection and serves it in the foreground until another
    client takes it; its end tells that it lost the selection."""
    owner = subprocess.Popen(["xclip", "-quiet", "-selection", "clipboard", "-i"],
                             stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
    owner.stdin.write(text.encode())
    owner.stdin.close()
    return owner


def process_load(pid):
    """CPU seconds and context switches (each a wake-up or a preemption) of a process so far: the
    CPU time of all its threads, those that have ended included, and the switches of those that
    still run."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    cpu = (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")
    switches = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/status") as f:
                for line in f:
                    if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        switches += int(line.split()[1])
        except FileNotFoundError:
            pass  # a thread that just ended
    return cpu, switches


def program_pid(launcher):
    """The process that runs the program: Wine's launcher may hand over to a child."""
    pid = launcher.pid
    for _ in range(3):
        try:
            with open(f"/proc/{pid}/task/{pid}/children") as f:
                children = f.read().split()
        except FileNotFoundError:
            break
        if not children:
            break
        pid = int(children[0])
    return pid
