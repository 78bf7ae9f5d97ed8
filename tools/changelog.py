#!/usr/bin/env python3
"""Turns CHANGES.md into the Debian package's changelog, so the two never disagree.

CHANGES.md holds one section per version, newest first, headed `## 1.1.0 (2026-12-17)`, each a
list of `- ` items that may go on over indented lines. Every section becomes one changelog entry
dated at noon UTC of its day (the day is all CHANGES.md records), a snapshot at the end of its
day. Between releases the newest section is headed `## Not yet released`; it becomes an entry
only for a snapshot, which names its version and day (`--snapshot 1.1.0+3.g1a2b3c4 --date
2026-12-18`).

`tools/changelog.py CHANGES.md --package pomvane --maintainer "Name <address>"` prints it.
"""
import argparse
import datetime
import re
import sys
import textwrap

HEADING = re.compile(r"^## (\d+\.\d+\.\d+) \((\d{4}-\d{2}-\d{2})\)$")
UNRELEASED = "## Not yet released"


def sections(text):
    """(version, date, [item, ...]) per version, in the file's order; the unreleased section,
    which may only come first, has None for its version and date."""
    found = []
    for line in text.splitlines():
        heading = HEADING.match(line)
        if heading:
            found.append((heading.group(1), heading.group(2), []))
        elif line == UNRELEASED and not found:
            found.append((None, None, []))
        elif line.startswith("## "):
            raise ValueError(f"a version heading must read '## 1.2.3 (YYYY-MM-DD)', and only the "
                             f"first may read {UNRELEASED!r}: {line!r}")
        elif found and line.startswith("- "):
            found[-1][2].append(line[2:].strip())
        elif found and found[-1][2] and line.startswith("  ") and line.strip():
            found[-1][2][-1] += " " + line.strip()
    return found


def changelog(text, package, maintainer, snapshot=None, snapshot_day=None):
    entries = []
    for version, day, items in sections(text):
        if version is None:
            if snapshot is None or snapshot_day is None:
                raise ValueError(f"CHANGES.md opens with {UNRELEASED!r}: build a snapshot "
                                 "(--snapshot VERSION --date DAY) or give the section a version")
            version, day = snapshot, snapshot_day
        if not items:
            raise ValueError(f"version {version} lists no changes")
        # A snapshot is dated at the end of its day: one made on a release's own day must still
        # come after that release's noon, as Debian's tools require of the newest entry.
        hour, minute, second = (23, 59, 59) if version == snapshot else (12, 0, 0)
        date = datetime.datetime.strptime(day, "%Y-%m-%d").replace(
            hour=hour, minute=minute, second=second, tzinfo=datetime.timezone.utc)
        body = "\n".join(textwrap.fill(item.replace("`", ""), width=78, initial_indent="  * ",
                                       subsequent_indent="    ", break_on_hyphens=False)
                         for item in items)
        entries.append(f"{package} ({version}) unstable; urgency=medium\n\n{body}\n\n"
                       f" -- {maintainer}  {date.strftime('%a, %d %b %Y %H:%M:%S +0000')}\n")
    if not entries:
        raise ValueError("no version sections found")
    return "\n".join(entries)


def main():
    parser = argparse.ArgumentParser(description="CHANGES.md as a Debian changelog")
    parser.add_argument("changes")
    parser.add_argument("--package", required=True)
    parser.add_argument("--maintainer", required=True)
    parser.add_argument("--snapshot", help="the version the unreleased section is built as")
    parser.add_argument("--date", help="the snapshot's day, YYYY-MM-DD")
    args = parser.parse_args()
    with open(args.changes, encoding="utf-8") as f:
        sys.stdout.write(changelog(f.read(), args.package, args.maintainer, args.snapshot,
                                   args.date))


if __name__ == "__main__":
    main()
