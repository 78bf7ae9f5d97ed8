#!/usr/bin/env python3
"""Checks that the texts a release is made from agree, so that `make dist` cannot stop on them:
CHANGES.md reads as tools/changelog.py reads it, its newest released section is the project's
version (CMakeLists.txt), an unreleased section comes first and lists its changes, and README.md's
download section names that version and exactly the files tools/dist.sh makes of it.

`tools/release-check.py [ROOT]` prints one line per disagreement and exits 1, or prints nothing.
Standard library only; `make test` runs it in the native lane.
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from changelog import sections  # noqa: E402


def project_version(cmake_text):
    found = re.search(r"^project\(Pomvane VERSION (\d+\.\d+\.\d+)\b", cmake_text, re.M)
    return found.group(1) if found else None


def problems(root):
    def read(name):
        with open(os.path.join(root, name), encoding="utf-8") as f:
            return f.read()

    version = project_version(read("CMakeLists.txt"))
    if version is None:
        return ["CMakeLists.txt: no 'project(Pomvane VERSION x.y.z' line"]
    try:
        found = sections(read("CHANGES.md"))
    except ValueError as error:
        return [f"CHANGES.md: {error}"]
    issues = []
    released = [v for v, _, _ in found if v is not None]
    if not released or released[0] != version:
        issues.append(f"CHANGES.md: the newest released section is "
                         f"{released[0] if released else 'missing'}, the project is {version} "
                         f"(CMakeLists.txt)")
    for v, _, items in found:
        if not items:
            issues.append(f"CHANGES.md: the section {v or 'Not yet released'} lists no changes")

    readme = read("README.md")
    names = [f"Version {version} ", f"Pomvane-{version}-windows-x64.zip",
             f"Pomvane-{version}-windows-x64.msi", f"pomvane_{version}_amd64.deb"]
    for name in names:
        if name not in readme:
            issues.append(f"README.md: the download section does not name {name.strip()!r}")
    for other in sorted(set(re.findall(r"Pomvane-(\d+\.\d+\.\d+)-windows|pomvane_(\d+\.\d+\.\d+)_",
                                       readme))):
        for v in other:
            if v and v != version:
                issues.append(f"README.md: names version {v}, the project is {version}")
    return issues


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    found = problems(root)
    for line in found:
        print(f"release texts: {line}", file=sys.stderr)
    sys.exit(1 if found else 0)


if __name__ == "__main__":
    main()
