#!/usr/bin/env python3
"""Draws the program icon and writes it as a Windows .ico with nine images:
16, 32 and 48 pixels at 4, 8 and 32 bits per pixel, and 256 pixels at 32 bits (PNG-compressed).

The picture: a blue rounded tile holding a white clipboard sheet with two text lines, and an
orange arrow curling over its corner (text going in and coming back rewritten).
Standard library only; run `python3 tools/make_icon.py src/ui/win32/pomvane.ico`.
"""
import math
import struct
import sys
import zlib

BLUE = (33, 102, 196)
BLUE_DARK = (22, 70, 140)
WHITE = (250, 250, 250)
CLIP = (120, 130, 145)
LINE = (120, 150, 200)
ORANGE = (245, 140, 30)


def rounded_rect(x, y, x0, y0, x1, y1, r):
    cx = min(max(x, x0 + r), x1 - r)
    cy = min(max(y, y0 + r), y1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r and x0 <= x <= x1 and y0 <= y <= y1


def shade(x, y):
    """Colour of the picture at a point of the unit square, or None where it is transparent."""
    colour = None
    if rounded_rect(x, y, 0.03, 0.03, 0.97, 0.97, 0.18):
        colour = BLUE if y < 0.9 or not rounded_rect(x, y, 0.03, 0.03, 0.97, 0.93, 0.18) else BLUE_DARK
    if rounded_rect(x, y, 0.22, 0.18, 0.72, 0.86, 0.05):
        colour = WHITE
    if rounded_rect(x, y, 0.35, 0.12, 0.59, 0.24, 0.04):
        colour = CLIP
    for ly in (0.40, 0.55, 0.70):
        if rounded_rect(x, y, 0.30, ly, 0.62 if ly < 0.7 else 0.50, ly + 0.06, 0.03):
            colour = LINE
    # The arrow: a thick arc around the sheet's lower right corner with a head at its end.
    dx, dy = x - 0.70, y - 0.68
    d = math.hypot(dx, dy)
    a = math.atan2(dy, dx)
    if 0.13 <= d <= 0.22 and -math.pi * 0.55 <= a <= math.pi * 0.55:
        colour = ORANGE
    hx, hy = 0.70 - 0.01, 0.68 + 0.30  # arrow head pointing left at the arc's lower end
    if 0.55 <= x <= hx and abs(y - hy + 0.025) <= (x - 0.55) * 0.9 and y <= 0.99:
        colour = ORANGE
    return colour


def render(size):
    """RGBA rows, top first, with 4x4 supersampling for smooth edges."""
    n = 4
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            acc = [0, 0, 0]
            covered = 0
            for sy in range(n):
                for sx in range(n):
                    c = shade((px + (sx + 0.5) / n) / size, (py + (sy + 0.5) / n) / size)
                    if c:
                        covered += 1
                        for i in range(3):
                            acc[i] += c[i]
            if covered:
                row.append(tuple(v // covered for v in acc) + (255 * covered // (n * n),))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return rows


def blend(a, b):
    return tuple((x + y) // 2 for x, y in zip(a, b))


def small_palette():
    """Sixteen colours of the picture itself and its edge blends; the VGA set has no such blue."""
    base = [(0, 0, 0), BLUE, BLUE_DARK, WHITE, CLIP, LINE, ORANGE]
    base += [blend(BLUE, WHITE), blend(BLUE, ORANGE), blend(WHITE, ORANGE), blend(WHITE, LINE),
             blend(WHITE, CLIP), blend(BLUE, BLUE_DARK), blend(BLUE_DARK, ORANGE),
             (128, 128, 128), (192, 192, 192)]
    return base


def cube_palette():
    pal = [(r * 51, g * 51, b * 51) for r in range(6) for g in range(6) for b in range(6)]
    pal += [(v, v, v) for v in range(8, 248, 10)][:40]
    pal += [BLUE, BLUE_DARK, WHITE, CLIP, LINE, ORANGE]
    return (pal + [(0, 0, 0)] * 256)[:256]


def nearest(palette, c):
    return min(range(len(palette)), key=lambda i: sum((palette[i][k] - c[k]) ** 2 for k in range(3)))


def mask_bits(rows):
    """The AND mask, bottom row first, 1 where transparent, rows padded to 32 bits."""
    out = b""
    size = len(rows)
    stride = ((size + 31) // 32) * 4
    for row in reversed(rows):
        bits = bytearray(stride)
        for x, p in enumerate(row):
            if p[3] < 128:
                bits[x // 8] |= 0x80 >> (x % 8)
        out += bytes(bits)
    return out


def bmp_image(rows, bpp):
    size = len(rows)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, bpp, 0, 0, 0, 0,
                         0 if bpp == 32 else 1 << bpp, 0)
    if bpp == 32:
        pixels = b"".join(bytes((p[2], p[1], p[0], p[3])) for row in reversed(rows) for p in row)
        return header + pixels + mask_bits(rows)
    palette = small_palette() if bpp == 4 else cube_palette()
    table = b"".join(bytes((c[2], c[1], c[0], 0)) for c in palette)
    stride = ((size * bpp + 31) // 32) * 4
    data = b""
    cache = {}
    for row in reversed(rows):
        line = bytearray(stride)
        for x, p in enumerate(row):
            idx = 0 if p[3] < 128 else cache.setdefault(p[:3], nearest(palette, p[:3]))
            if bpp == 8:
                line[x] = idx
            else:
                line[x // 2] |= idx << (4 if x % 2 == 0 else 0)
        data += bytes(line)
    return header + table + data + mask_bits(rows)


def png_image(rows):
    size = len(rows)
    raw = b"".join(b"\x00" + b"".join(bytes(p) for p in row) for row in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main(path):
    images = []
    rendered = {s: render(s) for s in (16, 32, 48, 256)}
    for bpp in (4, 8, 32):
        for s in (16, 32, 48):
            images.append((s, bpp, bmp_image(rendered[s], bpp)))
    images.append((256, 32, png_image(rendered[256])))
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for s, bpp, data in images:
        colours = 16 if bpp == 4 else 0
        out += struct.pack("<BBBBHHII", s % 256, s % 256, colours, 0, 1, bpp, len(data), offset)
        offset += len(data)
    out += b"".join(d for _, _, d in images)
    with open(path, "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "pomvane.ico")
