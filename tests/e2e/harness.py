"""What every end-to-end script shares: waiting for a state, the X clipboard as another program
sees it, the rule file's bytes, a free X display, and failures that explain themselves.

A test waits for the state it needs, never for a fixed time, except where it shows that nothing
happens. A retry is made only where the X-to-Wine bridge loses or refuses a copy, never around
the program's own behaviour, and every retry is logged ("e2e: ...") so a test that needed one
says so in its output.
"""
import os
import subprocess
import sys
import time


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


def rule_file_bytes(*rows):
    """The rule file as both programs write it: FF FE, then each line in UTF-16LE + CR LF."""
    return b"\xff\xfe" + "".join(row + "\r\n" for row in rows).encode("utf-16-le")


def free_display():
    """A display number no X server holds: from $POMVANE_DISPLAY_FROM (90 unless set) upwards."""
    n = int(os.environ.get("POMVANE_DISPLAY_FROM", "90"))
    while os.path.exists(f"/tmp/.X11-unix/X{n}") or os.path.exists(f"/tmp/.X{n}-lock"):
        n += 1
    return n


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
