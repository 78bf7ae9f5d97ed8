"""What every end-to-end script, and the tools that measure the programs, share: waiting for a
state, a private X display with a notification area, the X clipboard as another program sees it,
the program's data files and the rule file's bytes, starting and ending the programs, reading the
screen's pixels, and failures that explain themselves.

A test waits for the state it needs, never for a fixed time, except where it shows that nothing
happens. A retry is made only where the X-to-Wine bridge loses or refuses a copy, never around
the program's own behaviour, and every retry is logged ("e2e: ...") so a test that needed one
says so in its output.
"""
import codecs
import ctypes
import ctypes.util
import functools
import os
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def log(message):
    print(f"e2e: {message}", file=sys.stderr, flush=True)


def wait_until(predicate, seconds=10.0, interval=0.1):
    """Calls predicate until it returns something true or the time is up; returns its last
    value."""
    deadline = time.monotonic() + seconds
    while True:
        value = predicate()
        if value or time.monotonic() > deadline:
            return value
        time.sleep(interval)


def run(*args, timeout=10, env=None):
    return subprocess.run(args, capture_output=True, timeout=timeout, stdin=subprocess.DEVNULL,
                          env=env)


QUIET = dict(stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

# -- the rule file ---------------------------------------------------------------------------

_MARKS = {"utf-16-le": codecs.BOM_UTF16_LE, "utf-16-be": codecs.BOM_UTF16_BE,
          "utf-8": codecs.BOM_UTF8}


# A 正規表現 rule with an empty replacement, as both programs' tests type it: it strips a link's
# tracking parameters that follow its own.
TRACKING_PATTERN = r"&(?:utm_\w+|fbclid|gclid|si)=[^&#\s]*"
TRACKED_LINK = "https://example.com/a?id=3&utm_source=news&fbclid=Ab_1"
CLEAN_LINK = "https://example.com/a?id=3"


def rule_file_bytes(*rows, encoding="utf-16-le", mark=True):
    """The rule file with these rows, each line ending in CR LF: as both programs write it
    (UTF-16LE after its byte order mark) unless another encoding or no mark is asked for, as a
    file made elsewhere may come."""
    text = "".join(row + "\r\n" for row in rows).encode(encoding)
    return (_MARKS[encoding] if mark else b"") + text


def private_program_env(home):
    """The environment and the data folder for a Linux Pomvane that a tool runs: a home,
    configuration and runtime folder of its own under `home`, so the run touches none of the
    user's rules and a Pomvane the user runs does not take it for a second start."""
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               XDG_DATA_HOME=os.path.join(home, ".local", "share"),
               XDG_RUNTIME_DIR=os.path.join(home, "run"))
    os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700, exist_ok=True)
    return env, os.path.join(env["XDG_CONFIG_HOME"], "Ardel Project", "Pomvane")


def wine_data_dir():
    """The Windows program's data folder in the current Wine prefix, as a Unix path."""
    out = subprocess.run(["wine", "cmd", "/c", "echo", "%APPDATA%"], capture_output=True,
                         stdin=subprocess.DEVNULL, check=True).stdout.decode().strip()
    roaming = subprocess.run(["winepath", "-u", out], capture_output=True, check=True,
                             stdin=subprocess.DEVNULL).stdout.decode().strip()
    return os.path.join(roaming, "Ardel Project", "Pomvane")


# -- displays --------------------------------------------------------------------------------

class XServer:
    """A private Xvfb, from tools/xvfb.sh: the display search every script and test shares, and
    an end that lets Xvfb take its lock file and socket with it. The server stays while this
    process holds the script's input, so it goes with this process however it ends."""

    def __init__(self, size="1280x800"):
        self._script = subprocess.Popen(["bash", os.path.join(ROOT, "tools", "xvfb.sh"), size],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE)
        self.display = self._script.stdout.readline().decode().strip()
        if not self.display.startswith(":"):
            error = self._script.communicate(timeout=30)[1].decode("utf-8", "replace")
            raise RuntimeError(f"Xvfb did not start: {error.strip()}")

    def close(self):
        if self._script.poll() is None:
            self._script.stdin.close()
            self._script.wait(timeout=30)
        self._script.stdout.close()
        self._script.stderr.close()


def _ended(process, seconds=10):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


@functools.cache
def _xlib():
    xlib = ctypes.CDLL(ctypes.util.find_library("X11"))
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XGetSelectionOwner.restype = ctypes.c_ulong
    xlib.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    xlib.XDefaultRootWindow.restype = ctypes.c_ulong
    xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    xlib.XCreateSimpleWindow.restype = ctypes.c_ulong
    xlib.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_int] * 2 + \
        [ctypes.c_uint] * 3 + [ctypes.c_ulong] * 2
    xlib.XSetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong,
                                        ctypes.c_ulong]
    return xlib


def notification_area_up():
    """Whether a notification area serves the display in DISPLAY: the tray selection of screen
    0 has an owner, which is how a host announces itself to the programs that dock icons."""
    xlib = _xlib()
    display = xlib.XOpenDisplay(None)
    if not display:
        return False
    try:
        selection = xlib.XInternAtom(display, b"_NET_SYSTEM_TRAY_S0", 0)
        return xlib.XGetSelectionOwner(display, selection) != 0
    finally:
        xlib.XCloseDisplay(display)


class HungXOwner:
    """Another X client, on the display in DISPLAY, that takes the CLIPBOARD selection and then
    never answers a request for it, as a program that hangs while it owns the clipboard: its
    connection is never read. close() ends the client, and its ownership with it."""

    def __init__(self):
        xlib = _xlib()
        self._display = xlib.XOpenDisplay(None)
        if not self._display:
            raise RuntimeError("no X display for the hung owner")
        window = xlib.XCreateSimpleWindow(self._display, xlib.XDefaultRootWindow(self._display),
                                          0, 0, 1, 1, 0, 0, 0)
        clipboard = xlib.XInternAtom(self._display, b"CLIPBOARD", 0)
        xlib.XSetSelectionOwner(self._display, clipboard, window, 0)
        # A round trip: the server has made it the owner before this returns.
        if xlib.XGetSelectionOwner(self._display, clipboard) != window:
            self.close()
            raise RuntimeError("the hung owner did not get the clipboard")

    def close(self):
        if self._display:
            _xlib().XCloseDisplay(self._display)
            self._display = None


class NotificationArea:
    """A notification-area host on the display in DISPLAY: icewm (a window manager with frames,
    a taskbar and a notification area) or trayer (a notification area alone, enough for a
    program that is only an icon). Returns once icons can dock; close() ends it."""

    def __init__(self, host="icewm"):
        if host == "icewm":
            args = ["icewm"]
        else:
            args = ["trayer", "--edge", "bottom", "--align", "right", "--widthtype", "pixel",
                    "--width", "100", "--height", "24"]
        self.process = subprocess.Popen(args, **QUIET)
        # A program started before the notification area is there gets no place in it.
        if not wait_until(notification_area_up, 15):
            self.close()
            raise RuntimeError(f"{host}'s notification area did not appear")

    def close(self):
        _ended(self.process)


class Desktop:
    """A private X display with a notification area (see NotificationArea). Sets DISPLAY for
    this process and the programs it starts; close() ends the host, then the display."""

    def __init__(self, size="1280x800", host="icewm"):
        self.server = XServer(size)
        self.display = self.server.display
        os.environ["DISPLAY"] = self.display
        try:
            self.area = NotificationArea(host)
        except BaseException:
            self.server.close()
            raise

    def close(self):
        self.area.close()
        self.server.close()


def screen_pixels(x, y, width, height):
    """The screen's pixels in a box, as a set of (r, g, b)."""
    out = run("import", "-window", "root", "-crop", f"{width}x{height}+{x}+{y}", "+repage",
              "-depth", "8", "rgb:-")
    if out.returncode != 0:
        raise AssertionError(f"import failed: {out.stderr!r}")
    data = out.stdout
    return {tuple(data[i:i + 3]) for i in range(0, len(data) - 2, 3)}


# The icon's drawing: a blue tile with an orange arrow (tools/make-icon.py).
ICON_BLUE = (33, 102, 196)
ICON_ORANGE = (245, 140, 30)


def icon_drawing_missing(pixels):
    """What keeps these pixels from being the program's icon, or None when they show it: its
    blue and its orange, among more colours than a blank slot or a flat fill has."""
    def near(colour, wanted):
        return all(abs(a - b) <= 40 for a, b in zip(colour, wanted))

    missing = []
    if len(pixels) < 4:
        missing.append(f"only {len(pixels)} colours")
    if not any(near(p, ICON_BLUE) for p in pixels):
        missing.append("no tile blue")
    if not any(near(p, ICON_ORANGE) for p in pixels):
        missing.append("no arrow orange")
    return ", ".join(missing) or None


def icon_look_missing(box, drawn, paused, seconds=10):
    """Waits for the icon in box to look paused (pixels other than drawn, and greyed: neither the
    drawing's blue nor its orange left) or, not paused, to show the pixels drawn again. Returns
    None once it does, or what it showed instead."""
    looks = []

    def shown():
        looks.append(screen_pixels(*box))
        if not paused:
            return looks[-1] == drawn
        return looks[-1] != drawn and icon_drawing_missing(looks[-1]) == \
            "no tile blue, no arrow orange"

    if wait_until(shown, seconds):
        return None
    return f"{'paused' if paused else 'unpaused'}, the icon showed {sorted(looks[-1])}"


# -- data files and programs -----------------------------------------------------------------

class DataFiles:
    """Mixed into a test case whose self.data names the program's data folder."""

    def data_path(self, name):
        return os.path.join(self.data, name)

    def write_data(self, name, data):
        os.makedirs(self.data, exist_ok=True)
        with open(self.data_path(name), "wb") as f:
            f.write(data)

    def read_data(self, name):
        with open(self.data_path(name), "rb") as f:
            return f.read()


class Programs:
    """The programs a test started, each with its output in a log of its own, ended together."""

    def __init__(self):
        self.processes = []
        self.logs = tempfile.mkdtemp(prefix="pomvane-e2e-log-")

    def start(self, args, env=None):
        path = os.path.join(self.logs, f"program {len(self.processes)}.log")
        with open(path, "wb") as log_file:
            process = subprocess.Popen(args, env=env, stdin=subprocess.DEVNULL, stdout=log_file,
                                       stderr=subprocess.STDOUT)
        self.processes.append(process)
        return process

    def adopt(self, process):
        """A process started elsewhere that must not outlive the test either."""
        self.processes.append(process)

    def kill_all(self):
        for process in self.processes:
            if process.poll() is None:
                process.kill()
                process.wait()

    def close(self):
        self.kill_all()
        shutil.rmtree(self.logs, ignore_errors=True)

    def running(self):
        return [p for p in self.processes if p.poll() is None]

    def what_they_did(self):
        """(label, text) pairs: whether each still runs or how it ended, and its last words."""
        seen = []
        for number, process in enumerate(self.processes):
            status = process.poll()
            seen.append((f"process {number} ({process.args[-1]})",
                         "running" if status is None else f"ended with {status}"))
        for name in sorted(os.listdir(self.logs)):
            seen.append((f"{name}, last lines", tail(os.path.join(self.logs, name))))
        return seen


def tail(path, lines=20):
    try:
        with open(path, "rb") as f:
            text = f.read().decode("utf-8", "replace")
    except OSError as error:
        return f"(no log: {error})"
    kept = text.splitlines()[-lines:]
    return "\n".join(kept) if kept else "(empty)"


class XClipboard:
    """The X clipboard, as another program on the display sees it."""

    def __init__(self):
        self.owners = []

    def copy(self, text):
        """Puts text on the X clipboard and returns once the X side serves it (or, by then,
        what the program under test made of it)."""
        before = self.read()
        # -quiet keeps xclip serving the selection in the foreground until another client takes
        # it. The earlier owner is not ended first: the selection would be left without an owner
        # for a moment, which Wine passes on as an emptied clipboard.
        owner = subprocess.Popen(["xclip", "-quiet", "-selection", "clipboard", "-i"],
                                 stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
        self.owners.append(owner)
        owner.stdin.write(text.encode("utf-8"))
        owner.stdin.close()

        def served():
            # An xclip that has ended gave the selection up to a newer owner: it served the text
            # first, and a program that rewrites at once may have put back the very text that
            # stood before it.
            if owner.poll() == 0:
                return True
            now = self.read()
            return now is not None and (now == text or now != before)

        if not wait_until(served, 10):
            raise AssertionError(f"xclip never served {text!r} (xclip "
                                 f"{'running' if owner.poll() is None else 'ended'})")

    def read(self):
        """One read: the text, or None when nobody answered (no owner, a refused conversion,
        or no answer within 5 s)."""
        try:
            out = run("xclip", "-selection", "clipboard", "-o", timeout=5)
        except subprocess.TimeoutExpired:
            return None
        return out.stdout.decode("utf-8", "replace") if out.returncode == 0 else None

    def paste(self):
        """The text on the clipboard now."""
        return self.read()

    def wait_for(self, expected, seconds=10.0):
        """Reads until the text is the expected one or the time is up; returns the last read."""
        seen = []
        wait_until(lambda: seen.append(self.read()) or seen[-1] == expected, seconds, 0.2)
        return seen[-1]

    def release(self):
        for owner in self.owners:
            if owner.poll() is None:
                owner.kill()
            owner.wait()
        self.owners = []


class _Explaining:
    """A test result that asks the test what it saw before a failure or an error is recorded,
    while the program and its windows are still as the failure left them."""

    def __init__(self, result, test):
        self._result = result
        self._test = test

    def __getattr__(self, name):
        return getattr(self._result, name)

    def _explain(self):
        try:
            report = self._test.what_it_saw()
        except Exception as error:  # the report must never hide the failure it explains
            report = [("report", f"could not be made: {error!r}")]
        lines = [f"e2e saw ({self._test.id()}):"]
        for label, text in report:
            text = str(text).rstrip("\n")
            if "\n" in text:
                lines.append(f"  {label}:")
                lines.extend(f"    | {line}" for line in text.split("\n"))
            else:
                lines.append(f"  {label}: {text}")
        print("\n" + "\n".join(lines), file=sys.stderr, flush=True)

    def addFailure(self, test, err):
        self._explain()
        self._result.addFailure(test, err)

    def addError(self, test, err):
        self._explain()
        self._result.addError(test, err)

    def addSubTest(self, test, subtest, err):
        if err is not None:
            self._explain()
        self._result.addSubTest(test, subtest, err)


class ExplainsFailures:
    """Mixed into a TestCase before unittest.TestCase: a failing test prints what_it_saw()."""

    def run(self, result=None):
        if result is None:
            return super().run()
        return super().run(_Explaining(result, self))

    def what_it_saw(self):
        """(label, text) pairs; the scripts' base classes say what they can see."""
        return []
