#!/usr/bin/env python3
"""Draws the program icon and writes it as a Windows .ico with sixteen images:
16, 20, 24, 32 and 48 pixels at 4, 8 and 32 bits per pixel, and 256 pixels at 32 bits
(PNG-compressed).

The picture: a blue rounded tile holding a white clipboard sheet with three text lines, and an
orange arrow curling around its right edge and pointing back into it (text going in and coming
back rewritten). The 16, 20 and 24 pixel images (notification area at 100, 125 and 150 %) are
drawn pixel by pixel, since a scaled-down drawing smudges the arrow at those sizes; 32 pixels and
up are rendered from the shapes in shade().

The paused picture, shown while rewriting is paused, is the same drawing in greys (each colour
by its luminance, lifted towards white so the whole reads as faded) with a dark badge holding
two white pause bars in its lower right corner. The badge is drawn pixel by pixel at every size,
so its bars stay sharp and as wide as each other in the small images. It is written beside the
icon as pomvane-paused.ico (16 to 48 pixels) and, with --png-dir, as pomvane-paused.png.

Standard library only; run `python3 tools/make-icon.py src/ui/win32/pomvane.ico`.
`--png-dir DIR` also writes each size as a PNG in the freedesktop icon theme layout
(DIR/16x16/apps/pomvane.png ...), for the Linux program and its desktop entry, and a 22 pixel
one: the hicolor theme has 22 pixels, not 20 (no theme looks 20 up), and the 20 pixel drawing
with a transparent pixel around it keeps the drawn pixels where scaling would smudge them.
`--preview DIR` also writes DIR/icon-16.png (16 px image enlarged 16x), DIR/icon-sizes.png
(16 to 48 px side by side, at 1x on a dark and a light strip, and enlarged 8x) and
DIR/icon-paused.png (16, 20 and 24 px, each beside its paused look, the same way).
"""
import argparse
import math
import os
import struct
import zlib

BLUE = (33, 102, 196)
BLUE_DARK = (22, 70, 140)
WHITE = (250, 250, 250)
CLIP = (120, 130, 145)
LINE = (120, 150, 200)
ORANGE = (245, 140, 30)

# Hand-drawn small images, one letter a pixel. The arrow keeps at least two pixels of tile
# around it, the sheet's right edge runs through the arc's middle as in the larger images.
PIXEL_KEY = {".": None, "B": BLUE, "D": BLUE_DARK, "W": WHITE, "C": CLIP, "L": LINE, "O": ORANGE}
PIXEL_ART = {
    16: """
        .BBBBBBBBBBBBBB.
        BBBBCCCCBBBBBBBB
        BBWWCCCCWWBBBBBB
        BBWWWWWWWWBBBBBB
        BBWLLLLWOOOBBBBB
        BBWWWWWWOOOOBBBB
        BBWLLLLWWWBOOBBB
        BBWWWWWWWWBBOOBB
        BBWLLWWOWWBBOOBB
        BBWWWWOOWWBOOBBB
        BBWWWOOOOOOOOBBB
        BBWWWOOOOOOOBBBB
        BBWWWWOOWWBBBBBB
        BBWWWWWOWWBBBBBB
        BBBBBBBBBBBBBBBB
        .DDDDDDDDDDDDDD.
    """,
    20: """
        ..BBBBBBBBBBBBBBBB..
        .BBBBBBBBBBBBBBBBBB.
        BBBBBBCCCCBBBBBBBBBB
        BBBWWWCCCCWWWBBBBBBB
        BBBWWWWWWWWWWBBBBBBB
        BBBWWLLLLLWOOOOBBBBB
        BBBWWWWWWWWOOOOOBBBB
        BBBWWLLLLLLWWBOOOBBB
        BBBWWWWWWWWWWBBOOBBB
        BBBWWLLLLWOWWBBOOBBB
        BBBWWWWWWOOWWBBOOBBB
        BBBWWWWWOOOWWBOOOBBB
        BBBWWWWOOOOOOOOOBBBB
        BBBWWWWOOOOOOOOBBBBB
        BBBWWWWWOOOWWBBBBBBB
        BBBWWWWWWOOWWBBBBBBB
        BBBWWWWWWWOWWBBBBBBB
        BBBBBBBBBBBBBBBBBBBB
        .BBBBBBBBBBBBBBBBBB.
        ..DDDDDDDDDDDDDDDD..
    """,
    24: """
        ..BBBBBBBBBBBBBBBBBBBB..
        .BBBBBBBBBBBBBBBBBBBBBB.
        BBBBBBBCCCCCCBBBBBBBBBBB
        BBBBWWWCCCCCCWWWBBBBBBBB
        BBBBWWWCCCCCCWWWBBBBBBBB
        BBBBWWWWWWWWWWWWBBBBBBBB
        BBBBWWWWWWWWWWOOOOBBBBBB
        BBBBWWLLLLLLLWOOOOOBBBBB
        BBBBWWWWWWWWWWWWBOOOBBBB
        BBBBWWWWWWWWWWWWBBOOOBBB
        BBBBWWLLLLLLLWWWBBBOOBBB
        BBBBWWWWWWWWWWWWBBBOOBBB
        BBBBWWWWWWWWWOWWBBBOOBBB
        BBBBWWLLLLWWOOWWBBOOOBBB
        BBBBWWWWWWWOOOWWBOOOBBBB
        BBBBWWWWWWOOOOOOOOOBBBBB
        BBBBWWWWWWOOOOOOOOBBBBBB
        BBBBWWWWWWWOOOWWBBBBBBBB
        BBBBWWWWWWWWOOWWBBBBBBBB
        BBBBWWWWWWWWWOWWBBBBBBBB
        BBBBBBBBBBBBBBBBBBBBBBBB
        BBBBBBBBBBBBBBBBBBBBBBBB
        .DDDDDDDDDDDDDDDDDDDDDD.
        ..DDDDDDDDDDDDDDDDDDDD..
    """,
}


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
        if rounded_rect(x, y, 0.30, ly, 0.62 if ly < 0.7 else 0.46, ly + 0.06, 0.03):
            colour = LINE
    # The arrow: a thick half ring around the sheet's right edge, its head at the lower end
    # pointing back into the sheet. All of it stays clear of the tile's edge and dark strip.
    cx, cy, inner, outer = 0.68, 0.55, 0.12, 0.205
    if inner <= math.hypot(x - cx, y - cy) <= outer and x >= cx:
        colour = ORANGE
    tip, base, half = 0.52, cx + 0.005, 0.13
    if tip <= x <= base and abs(y - (cy + (inner + outer) / 2)) <= (x - tip) * half / (base - tip):
        colour = ORANGE
    return colour


def pixel_art(size):
    """RGBA rows of the hand-drawn image of this size."""
    lines = PIXEL_ART[size].split()
    assert len(lines) == size and all(len(line) == size for line in lines), size
    return [[PIXEL_KEY[c] + (255,) if PIXEL_KEY[c] else (0, 0, 0, 0) for c in line]
            for line in lines]


def render(size):
    """RGBA rows, top first: the hand-drawn image if there is one, else the shapes with 4x4
    supersampling for smooth edges."""
    if size in PIXEL_ART:
        return pixel_art(size)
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


def faded(colour):
    """A colour of the paused picture: its luminance, lifted towards white."""
    r, g, b = colour
    luma = 0.299 * r + 0.587 * g + 0.114 * b
    return (round(255 - (255 - luma) * 0.6),) * 3


BADGE = (48, 48, 48)
BADGE_BARS = (250, 250, 250)


def paused(rows):
    """The paused picture from the picture's rows: faded, with the pause badge in the lower right
    corner, a square of a little under half the image with its corners cut and two bars as wide
    as the gap between them."""
    size = len(rows)
    out = [[faded(p[:3]) + (p[3],) if p[3] else p for p in row] for row in rows]
    side = {16: 7, 20: 9, 24: 11}.get(size, round(size * 0.45))
    bar = max(1, round(side / 5))
    margin = (side + 1) // 4
    cut = max(1, side // 8)
    middle = side // 2
    top = left = size - side
    for y in range(side):
        for x in range(side):
            # The corners are cut where both distances from the edges are below the cut.
            corner = min(x, side - 1 - x) + min(y, side - 1 - y) < cut
            if corner:
                continue
            on_bar = margin <= y < side - margin and (
                middle - bar <= x < middle or middle + 1 <= x < middle + 1 + bar)
            out[top + y][left + x] = (BADGE_BARS if on_bar else BADGE) + (255,)
    return out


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
    """A PNG of RGBA rows; previews are wider than tall, icon images square."""
    height, width = len(rows), len(rows[0])
    raw = b"".join(b"\x00" + b"".join(bytes(p) for p in row) for row in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def enlarge(rows, k):
    """Nearest-neighbour enlargement: each pixel becomes a k x k block."""
    return [[p for p in row for _ in range(k)] for row in rows for _ in range(k)]


def over(p, back):
    """One RGBA pixel laid over an opaque background colour."""
    a = p[3]
    return tuple((p[i] * a + back[i] * (255 - a)) // 255 for i in range(3)) + (255,)


def sheet(images, back, gap):
    """Images side by side, bottom-aligned, on an opaque strip of colour back with gap around."""
    height = max(len(rows) for rows in images) + 2 * gap
    width = sum(len(rows) for rows in images) + gap * (len(images) + 1)
    out = [[back + (255,)] * width for _ in range(height)]
    x = gap
    for rows in images:
        top = height - gap - len(rows)
        for y, row in enumerate(rows):
            out[top + y][x:x + len(row)] = [over(p, back) for p in row]
        x += len(rows) + gap
    return out


def strips(images):
    """The images side by side: at 1x on the dark and on the light notification area, then 8x to
    show every pixel."""
    strips = [sheet(images, (32, 32, 32), 8),
              sheet(images, (238, 238, 238), 8),
              sheet([enlarge(rows, 8) for rows in images], (238, 238, 238), 16)]
    width = max(len(strip[0]) for strip in strips)
    rows = []
    for strip in strips:
        pad = [(238, 238, 238, 255)] * (width - len(strip[0]))
        rows += [row + pad for row in strip]
    return rows


def write_previews(directory, rendered, paused_rendered):
    os.makedirs(directory, exist_ok=True)
    with open(os.path.join(directory, "icon-16.png"), "wb") as f:
        f.write(png_image(enlarge(rendered[16], 16)))
    sizes = (16, 20, 24, 32, 48)
    with open(os.path.join(directory, "icon-sizes.png"), "wb") as f:
        f.write(png_image(strips([rendered[s] for s in sizes])))
    # The notification area's sizes, each beside its paused look.
    pairs = [image for s in (16, 20, 24) for image in (rendered[s], paused_rendered[s])]
    with open(os.path.join(directory, "icon-paused.png"), "wb") as f:
        f.write(png_image(strips(pairs)))


def pad(rows, n):
    """The image with n transparent pixels on every side."""
    clear = (0, 0, 0, 0)
    width = len(rows[0]) + 2 * n
    return ([[clear] * width for _ in range(n)] + [[clear] * n + row + [clear] * n for row in rows]
            + [[clear] * width for _ in range(n)])


def write_theme_pngs(directory, rendered, name, theme_sizes=True):
    """Each image as DIR/<n>x<n>/apps/NAME.png; with theme_sizes also the 22 pixel one a theme
    looks up, for an icon that is installed into one."""
    images = dict(rendered)
    if theme_sizes:
        images[22] = pad(rendered[20], 1)
    for s, rows in sorted(images.items()):
        folder = os.path.join(directory, f"{s}x{s}", "apps")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, f"{name}.png"), "wb") as f:
            f.write(png_image(rows))


def ico_file(rendered, sizes):
    """A .ico of the images: every size below 256 at 4, 8 and 32 bits per pixel, and 256 at 32
    bits, PNG-compressed."""
    images = []
    for bpp in (4, 8, 32):
        for s in (s for s in sizes if s < 256):
            images.append((s, bpp, bmp_image(rendered[s], bpp)))
    if 256 in sizes:
        images.append((256, 32, png_image(rendered[256])))
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for s, bpp, data in images:
        colours = 16 if bpp == 4 else 0
        out += struct.pack("<BBBBHHII", s % 256, s % 256, colours, 0, 1, bpp, len(data), offset)
        offset += len(data)
    out += b"".join(d for _, _, d in images)
    return out


def main(path, preview, png_dir=None):
    rendered = {s: render(s) for s in (16, 20, 24, 32, 48, 256)}
    paused_sizes = (16, 20, 24, 32, 48)
    paused_rendered = {s: paused(rendered[s]) for s in paused_sizes}
    with open(path, "wb") as f:
        f.write(ico_file(rendered, (16, 20, 24, 32, 48, 256)))
    with open(os.path.join(os.path.dirname(path), "pomvane-paused.ico"), "wb") as f:
        f.write(ico_file(paused_rendered, paused_sizes))
    if preview:
        write_previews(preview, rendered, paused_rendered)
    if png_dir:
        write_theme_pngs(png_dir, rendered, "pomvane")
        # Only the program itself shows the paused picture; no theme installs it.
        write_theme_pngs(png_dir, paused_rendered, "pomvane-paused", theme_sizes=False)


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description="Draws the program icon into a .ico file.")
    parser.add_argument("path", nargs="?", default="pomvane.ico", help="the .ico file to write")
    parser.add_argument("--preview", metavar="DIR",
                        help="also write icon-16.png, icon-sizes.png and icon-paused.png into DIR")
    parser.add_argument("--png-dir", metavar="DIR",
                        help="also write every size as DIR/<n>x<n>/apps/pomvane.png")
    args = parser.parse_args()
    main(args.path, args.preview, args.png_dir)
