"""Flat sprites from signed-distance shapes, written as RGBA PNG files with
nothing but the standard library. Shared by the sprite tools in this folder.

A picture is a list of (shape(x, y) -> signed distance, colour); later shapes
paint over earlier ones, a colour with a fourth value of 0 cuts a hole.
Coordinates run 0 ... 1 across the width and down the height."""
import math
import struct
import zlib

AA = 3          # samples per pixel per axis


def seg(px, py, ax, ay, bx, by):
    """Distance from p to the segment a-b."""
    dx, dy = bx - ax, by - ay
    if dx == 0 and dy == 0:
        return math.hypot(px - ax, py - ay)
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def box(px, py, cx, cy, hw, hh):
    return max(abs(px - cx) - hw, abs(py - cy) - hh)


def circle(px, py, cx, cy, r):
    return math.hypot(px - cx, py - cy) - r


def rounded_box(px, py, cx, cy, hw, hh, r):
    qx, qy = abs(px - cx) - hw + r, abs(py - cy) - hh + r
    return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r


# ---------------------------------------------------------------- a stroke alphabet
# So that words need no font file.

def arc(cx, cy, rx, ry, a0, a1, steps=10):
    """Points along an ellipse from angle a0 to a1 (degrees, 0 right, 90 down)."""
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / steps))) for i in range(steps + 1)]


# Capital letters as polylines in a cell 0.6 wide and 1 high, y down.
GLYPHS = {
    "A": [[(0, 1), (0.3, 0), (0.6, 1)], [(0.1, 0.66), (0.5, 0.66)]],
    "B": [[(0, 0), (0, 1)], [(0, 0), (0.3, 0)] + arc(0.3, 0.245, 0.245, 0.245, -90, 90) + [(0, 0.49)],
          [(0, 0.49), (0.33, 0.49)] + arc(0.33, 0.745, 0.255, 0.255, -90, 90) + [(0, 1)]],
    "C": [arc(0.32, 0.5, 0.32, 0.5, -40, -320, 16)],
    "D": [[(0, 0), (0, 1)], [(0, 0), (0.18, 0)] + arc(0.18, 0.5, 0.42, 0.5, -90, 90, 14) + [(0, 1)]],
    "E": [[(0.56, 0), (0, 0), (0, 1), (0.56, 1)], [(0, 0.5), (0.46, 0.5)]],
    "F": [[(0.56, 0), (0, 0), (0, 1)], [(0, 0.5), (0.46, 0.5)]],
    "H": [[(0, 0), (0, 1)], [(0.6, 0), (0.6, 1)], [(0, 0.5), (0.6, 0.5)]],
    "I": [[(0, 0), (0, 1)]],
    "G": [arc(0.32, 0.5, 0.32, 0.5, -40, -360, 16) + [(0.64, 0.5), (0.36, 0.5)]],
    "K": [[(0, 0), (0, 1)], [(0.58, 0), (0, 0.6)], [(0.2, 0.45), (0.6, 1)]],
    "L": [[(0, 0), (0, 1), (0.52, 1)]],
    "M": [[(0, 1), (0, 0), (0.35, 0.62), (0.7, 0), (0.7, 1)]],
    "N": [[(0, 1), (0, 0), (0.6, 1), (0.6, 0)]],
    "O": [arc(0.32, 0.5, 0.32, 0.5, 0, 360, 24)],
    "P": [[(0, 1), (0, 0), (0.3, 0)] + arc(0.3, 0.26, 0.26, 0.26, -90, 90) + [(0, 0.52)]],
    "R": [[(0, 1), (0, 0), (0.3, 0)] + arc(0.3, 0.26, 0.26, 0.26, -90, 90) + [(0, 0.52)],
          [(0.28, 0.52), (0.58, 1)]],
    "S": [arc(0.29, 0.25, 0.27, 0.25, -25, -270, 12) + arc(0.31, 0.75, 0.29, 0.25, -90, 155, 12)],
    "T": [[(0, 0), (0.6, 0)], [(0.3, 0), (0.3, 1)]],
    "U": [[(0, 0), (0, 0.66)] + arc(0.3, 0.66, 0.3, 0.34, 180, 0, 12) + [(0.6, 0)]],
    "V": [[(0, 0), (0.3, 1), (0.6, 0)]],
}
GLYPH_WIDTH = {"I": 0.0, "M": 0.7}
SPACE = 0.45
GAP = 0.34


def text_segments(word, x0, y0, size):
    """The strokes of a word set at (x0, y0) top-left with capitals `size` high,
    and the word's width."""
    segments = []
    x = x0
    for i, ch in enumerate(word):
        if ch == " ":
            x += SPACE * size
            continue
        for line in GLYPHS[ch]:
            pts = [(x + px * size, y0 + py * size) for px, py in line]
            segments += [(a[0], a[1], b[0], b[1]) for a, b in zip(pts, pts[1:])]
        x += (GLYPH_WIDTH.get(ch, 0.6) + (GAP if i + 1 < len(word) else 0)) * size
    return segments, x - x0


def strokes(segments, width):
    """One shape for a set of strokes: the nearest of them, minus half the width.
    Strokes are grouped by their x range so each sample looks at a few."""
    if not segments:
        return lambda x, y: 1.0
    reach = width
    buckets = {}
    cell = 0.05
    for s in segments:
        lo, hi = min(s[0], s[2]) - reach, max(s[0], s[2]) + reach
        for k in range(int(math.floor(lo / cell)), int(math.floor(hi / cell)) + 1):
            buckets.setdefault(k, []).append(s)

    def shape(x, y):
        near = buckets.get(int(math.floor(x / cell)))
        if not near:
            return 1.0
        return min(seg(x, y, *s) for s in near) - width / 2
    return shape


def render(shapes, w, h=None, aa=AA):
    """Rows of RGBA bytes, each row led by PNG's filter byte. With a height,
    x runs 0 ... 1 over the width and y 0 ... h / w (square pixels)."""
    h = h or w
    rows = bytearray()
    n = aa * aa
    for py in range(h):
        rows.append(0)
        for px in range(w):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(aa):
                for sx in range(aa):
                    x = (px + (sx + 0.5) / aa) / w
                    y = (py + (sy + 0.5) / aa) / w
                    colour = None
                    for shape, c in shapes:
                        if shape(x, y) <= 0:
                            colour = c
                    if colour and len(colour) == 3:
                        acc[0] += colour[0]; acc[1] += colour[1]; acc[2] += colour[2]; acc[3] += 255
            a = acc[3] / n
            if a > 0:
                rows += bytes([int(acc[0] / (acc[3] / 255)), int(acc[1] / (acc[3] / 255)),
                               int(acc[2] / (acc[3] / 255)), int(a)])
            else:
                rows += bytes([0, 0, 0, 0])
    return bytes(rows)


def png(data, w, h=None, rgb=False):
    """PNG bytes of filtered rows: RGBA, or RGB with `rgb`."""
    h = h or w

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    head = struct.pack(">IIBBBBB", w, h, 8, 2 if rgb else 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) + chunk(b"IDAT", zlib.compress(data, 9)) + chunk(b"IEND", b"")


def write(path, shapes, w, h=None, aa=AA):
    with open(path, "wb") as f:
        f.write(png(render(shapes, w, h, aa), w, h))


def render_pixels(pixel, w, h):
    """Rows of RGBA bytes from pixel(x, y) -> (r, g, b, a), x and y the pixel's
    centre in pixels from the top-left: for large plain pictures (panels)
    whose edges the function smooths itself."""
    rows = bytearray()
    for py in range(h):
        rows.append(0)
        for px in range(w):
            r, g, b, a = pixel(px + 0.5, py + 0.5)
            if a <= 0:
                rows += b"\0\0\0\0"
            else:
                rows += bytes((int(r), int(g), int(b), min(255, int(a + 0.5))))
    return bytes(rows)


def coverage(d):
    """Share of a pixel inside a shape whose signed distance in pixels is d."""
    return max(0.0, min(1.0, 0.5 - d))


def write_pixels(path, pixel, w, h):
    with open(path, "wb") as f:
        f.write(png(render_pixels(pixel, w, h), w, h))


def atlas(cells, cell, columns):
    """One picture of square cells in rows: cells is a list of shape lists
    (see render), drawn left to right, top to bottom. Returns (data, w, h)."""
    rows_n = (len(cells) + columns - 1) // columns
    w, h = cell * columns, cell * rows_n
    pictures = [render(shapes, cell, aa=2) for shapes in cells]
    stride = 1 + cell * 4
    out = bytearray()
    blank = b"\0" * (cell * 4)
    for y in range(h):
        out.append(0)
        r, py = divmod(y, cell)
        for c in range(columns):
            i = r * columns + c
            out += pictures[i][py * stride + 1:(py + 1) * stride] if i < len(pictures) else blank
    return bytes(out), w, h
