"""Low-poly models from convex solids, written as Wavefront OBJ text with
nothing but the standard library. Shared by the model tools in this folder.

Every face is flat shaded and coloured by a cell of one palette texture
(see PALETTE): a model is drawn with a single white material whose texture
is the palette, so a whole tree or house is one draw. Solid cells give a
plain colour; pattern cells (plaid, bark, shingles, ...) are stretched over
each face that uses them.

Coordinates are the scene's: x right, y up, z forward (the file is written
mirrored in x, as OBJ readers expect right-handed files)."""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from sprite_draw import png  # noqa: E402

CELL = 16           # pixels per palette cell
GRID = 8            # cells per side
INSET = 2.5         # pixels kept clear of a cell's edge, against filtering bleed

# Solid colours, by name. The order fixes each colour's cell: append only.
SOLID = [
    ("skin", (238, 190, 150)), ("skin_dark", (214, 158, 122)), ("beard", (158, 86, 42)),
    ("beard_dark", (122, 62, 30)), ("eye", (34, 28, 34)), ("mouth", (168, 78, 66)),
    ("hat", (214, 60, 46)), ("hat_dark", (156, 38, 34)), ("jeans", (66, 96, 156)),
    ("jeans_dark", (50, 72, 122)), ("boot", (96, 60, 36)), ("sole", (52, 38, 30)),
    ("belt", (72, 48, 30)), ("gold", (236, 190, 72)), ("steel", (176, 184, 196)),
    ("edge", (236, 240, 246)), ("handle", (184, 124, 64)), ("iron", (96, 102, 116)),
    ("bark", (118, 78, 46)), ("wood_end", (230, 186, 124)), ("pine", (48, 124, 64)),
    ("pine_light", (74, 152, 76)), ("pine_top", (98, 174, 86)), ("oak", (86, 158, 66)),
    ("oak_light", (118, 186, 78)), ("birch_leaf", (164, 204, 82)), ("maple", (226, 116, 40)),
    ("maple_light", (244, 166, 54)), ("maple_red", (198, 70, 42)), ("snow", (242, 247, 252)),
    ("snow_shade", (206, 220, 236)), ("blossom", (244, 170, 190)), ("apple", (214, 48, 46)),
    ("log_wall", (164, 106, 60)), ("log_wall_dark", (136, 86, 48)), ("roof_red", (182, 66, 48)),
    ("roof_red_dark", (142, 48, 40)), ("plaster", (240, 232, 214)), ("stone", (152, 152, 148)),
    ("stone_dark", (116, 116, 116)), ("glass", (142, 200, 232)), ("frame", (244, 240, 230)),
    ("door", (122, 76, 42)), ("brick", (170, 86, 62)), ("barn", (180, 54, 44)),
    ("cream", (242, 206, 120)), ("slate", (84, 100, 124)), ("slate_dark", (64, 78, 100)),
    ("scaffold", (206, 164, 104)), ("scaffold_dark", (154, 112, 70)), ("leaf_dark", (34, 96, 52)),
    ("dead_wood", (130, 110, 90)), ("moss", (96, 130, 64)), ("chip", (236, 198, 140)),
    ("white", (255, 255, 255)),
]


def _plaid(x, y):
    dark = (x // 4 + 1) % 4 == 0 or (y // 4 + 1) % 4 == 0
    both = (x // 4 + 1) % 4 == 0 and (y // 4 + 1) % 4 == 0
    return (52, 28, 30) if both else (120, 34, 32) if dark else (204, 56, 44)


def _bark(x, y):
    return (96, 62, 36) if (x + (y // 5)) % 5 == 0 else (124, 82, 48)


def _birch(x, y):
    return (58, 54, 52) if (y % 7 == 2 and (x * 3 + y) % 5 < 3) else (236, 232, 222)


def _rings(x, y):
    d = math.hypot(x - 7.5, y - 7.5)
    return (198, 146, 88) if int(d) % 3 == 1 else (232, 190, 128)


def _shingles(x, y, light=(182, 66, 48), dark=(132, 44, 36)):
    row = y // 4
    return dark if y % 4 == 3 or (x + row * 3) % 6 == 0 else light


def _slate_shingles(x, y):
    return _shingles(x, y, (88, 104, 128), (60, 72, 94))


def _stone(x, y):
    row = y // 5
    joint = y % 5 == 4 or (x + row * 4) % 8 == 0
    return (104, 104, 104) if joint else ((160, 158, 152) if (x // 8 + row) % 2 else (142, 142, 138))


def _planks(x, y):
    return (150, 98, 56) if x % 5 == 4 else (190, 136, 82)


def _logs(x, y):
    return (112, 70, 38) if y % 4 == 3 else (166, 108, 62) if y % 4 else (186, 126, 74)


# Pattern cells, after the solid ones.
PATTERN = [("plaid", _plaid), ("bark_pattern", _bark), ("birch_bark", _birch), ("rings", _rings),
           ("shingles", _shingles), ("slate_shingles", _slate_shingles), ("stone_wall", _stone),
           ("planks", _planks), ("log_courses", _logs)]

CELLS = {name: i for i, name in enumerate([n for n, _ in SOLID] + [n for n, _ in PATTERN])}
PATTERNS = {n for n, _ in PATTERN}


def palette_png():
    """The palette texture: GRID x GRID cells of CELL pixels, RGBA."""
    size = CELL * GRID
    px = [[(255, 0, 255)] * size for _ in range(size)]
    for name, colour in SOLID:
        i = CELLS[name]
        for y in range(CELL):
            for x in range(CELL):
                px[(i // GRID) * CELL + y][(i % GRID) * CELL + x] = colour
    for name, fn in PATTERN:
        i = CELLS[name]
        for y in range(CELL):
            for x in range(CELL):
                px[(i // GRID) * CELL + y][(i % GRID) * CELL + x] = fn(x, y)
    rows = bytearray()
    for row in px:
        rows.append(0)
        for c in row:
            rows += bytes(c) + b"\xff"
    return png(bytes(rows), size, size)


def _cell_uv(name, fu=0.5, fv=0.5):
    """A point of a cell: fu, fv in 0 ... 1 across it, v up (the texture's rows
    are stored bottom first)."""
    i = CELLS[name]
    size = CELL * GRID
    span = CELL - 2 * INSET
    px = (i % GRID) * CELL + INSET + fu * span
    py = (i // GRID) * CELL + INSET + (1 - fv) * span
    return (px / size, 1 - py / size)


# ---------------------------------------------------------------- vectors

def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def scale(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def norm(a):
    n = math.sqrt(dot(a, a))
    return (a[0] / n, a[1] / n, a[2] / n) if n > 1e-12 else (0.0, 1.0, 0.0)


def rotation(rx=0.0, ry=0.0, rz=0.0):
    """A function turning a point by Euler degrees: z, then x, then y."""
    cx, sx = math.cos(math.radians(rx)), math.sin(math.radians(rx))
    cy, sy = math.cos(math.radians(ry)), math.sin(math.radians(ry))
    cz, sz = math.cos(math.radians(rz)), math.sin(math.radians(rz))

    def turn(p):
        x, y, z = p
        x, y = x * cz - y * sz, x * sz + y * cz
        y, z = y * cx - z * sx, y * sx + z * cx
        x, z = x * cy + z * sy, -x * sy + z * cy
        return (x, y, z)
    return turn


# ---------------------------------------------------------------- models

class Model:
    """Faces as (corner points, palette cell name), in scene coordinates."""

    def __init__(self):
        self.faces = []

    def solid(self, polys, colour, at=(0, 0, 0), rot=None):
        """Adds a convex solid's polygons, turned by `rot` (a rotation()) and
        moved to `at`. `colour` is a cell name or a function (face index,
        outward normal) -> cell name. Faces are wound to face away from the
        solid's middle."""
        turn = rot or (lambda p: p)
        placed = [[add(turn(p), at) for p in poly] for poly in polys]
        every = [p for poly in placed for p in poly]
        mid = tuple(sum(p[i] for p in every) / len(every) for i in range(3))
        for k, pts in enumerate(placed):
            n = self._normal(pts)
            c = tuple(sum(p[i] for p in pts) / len(pts) for i in range(3))
            if dot(n, sub(c, mid)) < 0:
                pts.reverse()
                n = scale(n, -1)
            self.faces.append((pts, colour(k, n) if callable(colour) else colour))
        return self

    def flat(self, poly, colour, facing, at=(0, 0, 0), rot=None):
        """One polygon, wound to face along `facing` (before the turn)."""
        turn = rot or (lambda p: p)
        pts = [add(turn(p), at) for p in poly]
        if dot(self._normal(pts), turn(facing)) < 0:
            pts.reverse()
        self.faces.append((pts, colour))
        return self

    def extend(self, other, at=(0, 0, 0), rot=None):
        turn = rot or (lambda p: p)
        for pts, colour in other.faces:
            self.faces.append(([add(turn(p), at) for p in pts], colour))
        return self

    @staticmethod
    def _normal(pts):
        # Newell's method: robust for any planar polygon.
        n = [0.0, 0.0, 0.0]
        for i, a in enumerate(pts):
            b = pts[(i + 1) % len(pts)]
            n[0] += (a[1] - b[1]) * (a[2] + b[2])
            n[1] += (a[2] - b[2]) * (a[0] + b[0])
            n[2] += (a[0] - b[0]) * (a[1] + b[1])
        # Newell gives the normal of counter-clockwise order; the scene's
        # fronts are the other way round as seen, so flip it.
        return norm((-n[0], -n[1], -n[2]))

    def bounds(self):
        pts = [p for f, _ in self.faces for p in f]
        return (tuple(min(p[i] for p in pts) for i in range(3)), tuple(max(p[i] for p in pts) for i in range(3)))

    def obj(self, title):
        """OBJ text: positions, palette coordinates and normals shared where equal."""
        index = {"v": {}, "vt": {}, "vn": {}}
        lines = {"v": [], "vt": [], "vn": []}

        def ref(kind, values):
            key = " ".join(_num(x) for x in values)
            if key not in index[kind]:
                index[kind][key] = len(index[kind]) + 1
                lines[kind].append(kind + " " + key)
            return index[kind][key]

        faces = []
        for pts, colour in self.faces:
            n = self._normal(pts)
            uvs = _face_uvs(pts, n, colour)
            # Mirrored in x for the file; the reader mirrors back and swaps
            # the winding, so the file keeps counter-clockwise fronts.
            file_pts = [(-p[0], p[1], p[2]) for p in pts]
            vn = ref("vn", (-n[0], n[1], n[2]))
            corners = []
            for p, uv in zip(file_pts, uvs):
                corners.append("%d/%d/%d" % (ref("v", p), ref("vt", uv), vn))
            faces.append("f " + " ".join(corners))
        return "\n".join(["# " + title] + lines["v"] + lines["vt"] + lines["vn"] + faces) + "\n"

    def triangles(self):
        return sum(len(f) - 2 for f, _ in self.faces)


def _num(x):
    s = "%.4f" % x
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def _face_uvs(pts, n, colour):
    if colour not in PATTERNS:
        uv = _cell_uv(colour)
        return [uv] * len(pts)
    # Stretch the pattern over the face: u along the face's most level
    # direction, v up the face (or along z on level faces).
    up = (0.0, 1.0, 0.0) if abs(n[1]) < 0.9 else (0.0, 0.0, 1.0)
    u_axis = norm(cross(up, n))
    v_axis = norm(cross(n, u_axis))
    us = [dot(p, u_axis) for p in pts]
    vs = [dot(p, v_axis) for p in pts]
    u0, u1, v0, v1 = min(us), max(us), min(vs), max(vs)
    return [_cell_uv(colour, (u - u0) / ((u1 - u0) or 1), (v - v0) / ((v1 - v0) or 1)) for u, v in zip(us, vs)]


# ---------------------------------------------------------------- solids
# Each returns polygons around the origin; Model.solid places them.

def box(size, centre=(0, 0, 0)):
    hx, hy, hz = (s / 2 for s in size)
    cx, cy, cz = centre
    c = [(cx + x * hx, cy + y * hy, cz + z * hz) for x in (-1, 1) for y in (-1, 1) for z in (-1, 1)]
    quads = [(0, 1, 3, 2), (4, 6, 7, 5), (0, 4, 5, 1), (2, 3, 7, 6), (0, 2, 6, 4), (1, 5, 7, 3)]
    return [[c[i] for i in q] for q in quads]


def frustum(r0, r1, h, sides, y0=0.0, rx=None, twist=0.0, jitter=None, squash=1.0):
    """A ring of `sides` at y0 with radius r0 under one at y0 + h with r1
    (0 closes it to a point: a cone). `squash` scales z; `jitter` (a random
    source and an amount) moves the corners a little for a hand-made look."""
    def ring(r, y, turn):
        pts = []
        for i in range(sides):
            a = 2 * math.pi * (i + turn) / sides
            rr = r
            if jitter and r > 0:
                rr = r * (1 + jitter[0].uniform(-jitter[1], jitter[1]))
            pts.append((rr * math.cos(a), y, rr * math.sin(a) * squash))
        return pts
    lo = ring(r0, y0, 0.0)
    polys = []
    if r1 <= 0:
        tip = (0.0, y0 + h, 0.0)
        for i in range(sides):
            polys.append([lo[i], lo[(i + 1) % sides], tip])
    else:
        hi = ring(r1, y0 + h, twist)
        for i in range(sides):
            j = (i + 1) % sides
            polys.append([lo[i], lo[j], hi[j], hi[i]])
        polys.append(list(hi))
    if r0 > 0:
        polys.append(list(lo))
    return polys


def blob(radii, rng=None, amount=0.0, detail=0):
    """A lumpy ball: an icosahedron (20 faces, 80 with detail 1) whose corners
    are pushed in and out by up to `amount` of the radius."""
    t = (1 + math.sqrt(5)) / 2
    v = [(-1, t, 0), (1, t, 0), (-1, -t, 0), (1, -t, 0), (0, -1, t), (0, 1, t), (0, -1, -t), (0, 1, -t),
         (t, 0, -1), (t, 0, 1), (-t, 0, -1), (-t, 0, 1)]
    f = [(0, 11, 5), (0, 5, 1), (0, 1, 7), (0, 7, 10), (0, 10, 11), (1, 5, 9), (5, 11, 4), (11, 10, 2), (10, 7, 6),
         (7, 1, 8), (3, 9, 4), (3, 4, 2), (3, 2, 6), (3, 6, 8), (3, 8, 9), (4, 9, 5), (2, 4, 11), (6, 2, 10),
         (8, 6, 7), (9, 8, 1)]
    v = [norm(p) for p in v]
    for _ in range(detail):
        mids = {}

        def mid(a, b):
            key = (min(a, b), max(a, b))
            if key not in mids:
                v.append(norm(scale(add(v[a], v[b]), 0.5)))
                mids[key] = len(v) - 1
            return mids[key]
        nf = []
        for a, b, c in f:
            ab, bc, ca = mid(a, b), mid(b, c), mid(c, a)
            nf += [(a, ab, ca), (b, bc, ab), (c, ca, bc), (ab, bc, ca)]
        f = nf
    push = [1 + (rng.uniform(-amount, amount) if rng else 0) for _ in v]
    pts = [(p[0] * radii[0] * k, p[1] * radii[1] * k, p[2] * radii[2] * k) for p, k in zip(v, push)]
    return [[pts[a], pts[b], pts[c]] for a, b, c in f]


def wedge(size, centre=(0, 0, 0)):
    """A box whose top edge runs along x at the middle of z: a gable roof's
    filling (the triangle faces at both ends)."""
    hx, hy, hz = (s / 2 for s in size)
    cx, cy, cz = centre
    a = [(cx - hx, cy - hy, cz - hz), (cx - hx, cy - hy, cz + hz), (cx - hx, cy + hy, cz)]
    b = [(cx + hx, p[1], p[2]) for p in a]
    return [a, b, [a[0], b[0], b[1], a[1]], [a[1], b[1], b[2], a[2]], [a[2], b[2], b[0], a[0]]]


def slab(p0, p1, width, thick):
    """A plank from p0 to p1 (its middle line), `width` across and `thick`
    through, lying as flat as it can (its width level)."""
    d = norm(sub(p1, p0))
    side = cross((0.0, 1.0, 0.0), d)
    side = norm(side) if dot(side, side) > 1e-6 else (1.0, 0.0, 0.0)
    up = norm(cross(d, side))
    sw, st = scale(side, width / 2), scale(up, thick / 2)
    corners = []
    for p in (p0, p1):
        for s in (-1, 1):
            for t in (-1, 1):
                corners.append(add(add(p, scale(sw, s)), scale(st, t)))
    quads = [(0, 1, 3, 2), (4, 6, 7, 5), (0, 4, 5, 1), (2, 3, 7, 6), (0, 2, 6, 4), (1, 5, 7, 3)]
    return [[corners[i] for i in q] for q in quads]


def mid_of(p0, p1):
    return scale(add(p0, p1), 0.5)


def seeded(name):
    """A random source of its own per model, so models do not shift each other."""
    return random.Random(sum(ord(c) * (i + 1) for i, c in enumerate(name)))


def write_obj(path, model, title):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(model.obj(title))
