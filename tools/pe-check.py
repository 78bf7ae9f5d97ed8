#!/usr/bin/env python3
"""Reads a built Pomvane.exe and checks what a person downloading it relies on:

- the version resource (the numbers Explorer shows and the FileVersion and ProductVersion texts)
  and the embedded manifest's assemblyIdentity carry the given version;
- the program imports only DLLs that every Windows from Vista on has, so the one .exe runs
  alone (a libstdc++-6.dll or libwinpthread-1.dll import means the static link slipped);
- with --no-timestamp, the PE header holds no link time (reproducible releases).

Standard library only, no Wine: `tools/pe-check.py --version 1.1.0 build/mingw/Pomvane.exe`.
Prints what it read; exits 1 naming each check that failed.
"""
import argparse
import struct
import sys
import xml.etree.ElementTree as ET

# Part of Windows itself since Vista; anything else would have to be shipped beside the .exe.
SYSTEM_DLLS = {
    "advapi32.dll", "comctl32.dll", "comdlg32.dll", "crypt32.dll", "dwmapi.dll", "gdi32.dll",
    "imm32.dll", "kernel32.dll", "msvcrt.dll", "ntdll.dll", "ole32.dll", "oleaut32.dll",
    "rpcrt4.dll", "shell32.dll", "shlwapi.dll", "user32.dll", "uxtheme.dll", "version.dll",
    "winmm.dll", "ws2_32.dll", "bcrypt.dll", "secur32.dll", "userenv.dll",
}
RT_VERSION = 16
RT_MANIFEST = 24


class Pe:
    def __init__(self, data):
        self.data = data
        if data[:2] != b"MZ":
            raise ValueError("not an MZ executable")
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] != b"PE\0\0":
            raise ValueError("no PE signature")
        (self.machine, sections, self.timestamp, _, _, optional_size,
         _) = struct.unpack_from("<HHIIIHH", data, pe + 4)
        optional = pe + 24
        magic = struct.unpack_from("<H", data, optional)[0]
        if magic != 0x20B:
            raise ValueError("not a 64-bit (PE32+) program")
        count = struct.unpack_from("<I", data, optional + 108)[0]
        self.directories = [struct.unpack_from("<II", data, optional + 112 + 8 * i)
                            for i in range(count)]
        self.sections = []
        table = optional + optional_size
        for i in range(sections):
            _, vsize, vaddr, rawsize, rawptr = struct.unpack_from("<8sIIII", data, table + 40 * i)
            self.sections.append((vaddr, max(vsize, rawsize), rawptr))

    def offset(self, rva):
        for vaddr, size, rawptr in self.sections:
            if vaddr <= rva < vaddr + size:
                return rawptr + rva - vaddr
        raise ValueError(f"address {rva:#x} is in no section")

    def cstring(self, rva):
        start = self.offset(rva)
        return self.data[start:self.data.index(b"\0", start)].decode("ascii")

    def imports(self):
        rva, size = self.directories[1]
        names = []
        if not size:
            return names
        at = self.offset(rva)
        while True:
            entry = struct.unpack_from("<IIIII", self.data, at)
            if not any(entry):
                return names
            names.append(self.cstring(entry[3]))
            at += 20

    def resources(self, kind):
        """The data of every resource of one type, in directory order."""
        rva, size = self.directories[2]
        if not size:
            return []
        base = self.offset(rva)

        def entries(at):
            named, numbered = struct.unpack_from("<HH", self.data, at + 12)
            for i in range(named + numbered):
                ident, target = struct.unpack_from("<II", self.data, at + 16 + 8 * i)
                yield ident, target

        def leaves(target):
            if target & 0x80000000:
                for _, child in entries(base + (target & 0x7FFFFFFF)):
                    yield from leaves(child)
            else:
                data_rva, data_size = struct.unpack_from("<II", self.data, base + target)
                start = self.offset(data_rva)
                yield self.data[start:start + data_size]

        found = []
        for ident, target in entries(base):
            if ident == kind:
                found.extend(leaves(target))
        return found


def version_nodes(block, at=0, end=None):
    """The VS_VERSIONINFO tree: (key, value, children) per node; a text value as str."""
    end = len(block) if end is None else end
    nodes = []
    while at + 6 <= end:
        length, value_length, kind = struct.unpack_from("<HHH", block, at)
        if length == 0:
            break
        key_end = at + 6
        while block[key_end:key_end + 2] != b"\0\0":
            key_end += 2
        key = block[at + 6:key_end].decode("utf-16-le")
        value_at = (key_end + 2 + 3) & ~3
        if kind == 1:  # text, its length counted in characters with the terminating zero
            raw = block[value_at:value_at + 2 * value_length]
            value = raw.decode("utf-16-le").rstrip("\0")
            value_end = value_at + 2 * value_length
        else:
            value = block[value_at:value_at + value_length]
            value_end = value_at + value_length
        children = version_nodes(block, (value_end + 3) & ~3, at + length)
        nodes.append((key, value, children))
        at = (at + length + 3) & ~3
    return nodes


def read_version(block):
    """(fixed file version, fixed product version, {string name: text})."""
    (root_key, fixed, children), = version_nodes(block)
    assert root_key == "VS_VERSION_INFO", root_key
    signature, _, fms, fls, pms, pls = struct.unpack_from("<IIIIII", fixed)
    assert signature == 0xFEEF04BD, hex(signature)

    def quad(ms, ls):
        return f"{ms >> 16}.{ms & 0xFFFF}.{ls >> 16}.{ls & 0xFFFF}"

    strings = {}
    for key, _, tables in children:
        if key == "StringFileInfo":
            for _, _, table in tables:
                strings.update({name: text for name, text, _ in table})
    return quad(fms, fls), quad(pms, pls), strings


def manifest_version(text):
    root = ET.fromstring(text)
    identity = root.find("{urn:schemas-microsoft-com:asm.v1}assemblyIdentity")
    return None if identity is None else identity.get("version")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("exe")
    parser.add_argument("--version", required=True, help="the project version, e.g. 1.1.0")
    parser.add_argument("--no-timestamp", action="store_true",
                        help="also require a zero link time in the PE header")
    args = parser.parse_args()

    with open(args.exe, "rb") as f:
        pe = Pe(f.read())
    want = args.version + ".0"
    failures = []

    imports = pe.imports()
    foreign = [name for name in imports if name.lower() not in SYSTEM_DLLS]
    print("imports:", " ".join(imports))
    if foreign:
        failures.append(f"imports DLLs that are not part of Windows: {' '.join(foreign)}")

    blocks = pe.resources(RT_VERSION)
    if len(blocks) != 1:
        failures.append(f"{len(blocks)} version resources, not one")
    else:
        file_version, product_version, strings = read_version(blocks[0])
        print(f"version resource: file {file_version}, product {product_version}, "
              f"FileVersion {strings.get('FileVersion')!r}, "
              f"ProductVersion {strings.get('ProductVersion')!r}")
        for name, got in (("file version", file_version), ("product version", product_version),
                          ("FileVersion text", strings.get("FileVersion")),
                          ("ProductVersion text", strings.get("ProductVersion"))):
            if got != want:
                failures.append(f"{name} is {got}, not {want}")

    manifests = pe.resources(RT_MANIFEST)
    if len(manifests) != 1:
        failures.append(f"{len(manifests)} manifests, not one")
    else:
        got = manifest_version(manifests[0])
        print(f"manifest: version {got}")
        if got != want:
            failures.append(f"the manifest's version is {got}, not {want}")

    print(f"link time: {pe.timestamp}")
    if args.no_timestamp and pe.timestamp != 0:
        failures.append(f"the PE header holds a link time ({pe.timestamp})")

    for failure in failures:
        print(f"pe-check: {args.exe}: {failure}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
