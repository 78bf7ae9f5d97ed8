#!/usr/bin/env python3
"""Pins the two things wixl writes afresh into every installer it builds, so the same commit
gives the same .msi: the package code (the summary's revision number, a new random UUID each
run) and the summary's created and last-saved times (the clock's).

`tools/msi-pin.py FILE.msi --package-code {UUID} --time EPOCH` rewrites them in place. Both live
in the summary information stream as fixed-size values, so they are replaced byte for byte
without touching the compound file's layout. Standard library only.
"""
import argparse
import re
import struct
import subprocess
import sys
import time

VT_FILETIME = 64
# FILETIME counts 100 ns steps from 1601; Unix time seconds from 1970.
EPOCH_DIFFERENCE = 11644473600


def filetime(seconds):
    return (seconds + EPOCH_DIFFERENCE) * 10_000_000


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("msi")
    parser.add_argument("--package-code", required=True, help="{XXXXXXXX-...}, upper case")
    parser.add_argument("--time", type=int, required=True, help="seconds since 1970")
    args = parser.parse_args()

    info = subprocess.run(["msiinfo", "suminfo", args.msi], check=True, capture_output=True,
                          text=True).stdout
    written = re.search(r"Revision number \(UUID\): (\{[0-9A-F-]{36}\})", info).group(1)
    code = args.package_code.upper()
    if not re.fullmatch(r"\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\}", code):
        sys.exit(f"msi-pin: not a package code: {code}")

    with open(args.msi, "rb") as f:
        data = bytearray(f.read())
    if data.count(written.encode()) != 1:
        sys.exit(f"msi-pin: the package code {written} is not found once in {args.msi}")
    at = data.index(written.encode())
    data[at:at + len(code)] = code.encode()

    # The times wixl took from the clock: typed FILETIME values within a day of now.
    now = time.time()
    stamps = []
    for match in re.finditer(struct.pack("<I", VT_FILETIME), data):
        value = struct.unpack_from("<Q", data, match.end())[0] if match.end() + 8 <= len(data) else 0
        if abs(value / 10_000_000 - EPOCH_DIFFERENCE - now) < 86400:
            stamps.append(match.end())
    if len(stamps) != 2:
        sys.exit(f"msi-pin: {len(stamps)} clock times found in {args.msi}, not the two expected")
    for at in stamps:
        struct.pack_into("<Q", data, at, filetime(args.time))

    with open(args.msi, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
