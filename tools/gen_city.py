#!/usr/bin/env python3
"""Writes the ruined city: resources/World/City.json, the city's reusable
pieces under resources/Game/Buildings/ (vehicles, containers, props, the
bike, the exit) and the building shells as OBJ models under
resources/Game/Buildings/Models/.

The city is laid out on a street grid from a seeded generator, so a rerun
writes the same files. Its children are the lists the city manager culls:
Ground, Buildings, Terrain, Trees, Vehicles, Props, Interactables.

A building is a root tagged "BuildingsRoot" with
  Shell     one renderer (walls, roof, windows) and its wall colliders on
            "PlayerWalls": what the see-through ray hits and turns clear;
  Blockers  the same walls on "Collision", so the player stays inside
            while the shell is hidden;
  Door      (locked buildings) the closed door, opened by the Lock search
            with a lockpick;
  Trigger   tagged "LootBuildingTrigger", with clHideBuildingWalls;
  Loot      the interior: containers to search and props tagged
            "BuildingInteriorProp", shown only while the player is inside.

Run from the repository root:  python3 tools/gen_city.py
"""
import json
import math
import os
import random

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
BUILDINGS = "Game/Buildings"

# eThing values
RES_WOOD, RES_CHEM, RES_FUEL, RES_FOOD, RES_TOOL, RES_NAILS, RES_METAL, RES_BATTERY, RES_BUILD_MAT = range(9)
TOOL_LOCKPICK, TOOL_CROWBAR, CONSUMABLE_AMMO, WEP_BASEBALL_BAT, CONSUMABLE_BANDAGE, WEP_BATON = range(9, 15)
# eAction values
SEARCH, FORCE_OPEN, REQUIRES_TOOL, NAVIGATE = 0, 1, 2, 5
# eResult values
NOTHING, GIVE_THING = 0, 1

ASPHALT = (0.24, 0.24, 0.26)
LOT = (0.43, 0.39, 0.33)
SIDEWALK = (0.52, 0.5, 0.47)
PAINT = (0.78, 0.72, 0.45)
WOOD = (0.42, 0.28, 0.15)
RUST = (0.5, 0.3, 0.18)
DARK = (0.12, 0.12, 0.14)
CONCRETE = (0.58, 0.57, 0.54)


def r3(v):
    return [round(x, 3) for x in v]


def mat(color, **extra):
    m = {"color": r3(color)}
    m.update(extra)
    return m


def node(name, pos=(0, 0, 0), rot=None, scale=None, components=None, children=None, tag=None, layer=None,
         active=None, template=None):
    n = {"name": name}
    if template:
        n["template"] = template
    if tag:
        n["tag"] = tag
    if layer:
        n["layer"] = layer
    n["position"] = r3(pos)
    if rot:
        n["rotation"] = r3(rot)
    if scale:
        n["scale"] = r3(scale)
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    if active is not None:
        n["active"] = active
    return n


def mesh(name, pos, scale, shape, color, rot=None, tag=None, layer=None, colliders=False, material=None):
    comps = [{"type": "MeshRenderer", "mesh": shape, "material": material or mat(color)}]
    if colliders:
        comps.append({"type": "BoxCollider"})
    return node(name, pos, rot, scale, comps, tag=tag, layer=layer)


def box(center, size):
    return {"type": "BoxCollider", "center": r3(center), "size": r3(size)}


def search(action=SEARCH, result=GIVE_THING, thing=RES_FOOD, amount=(1, 3), time=1.5, tool=TOOL_LOCKPICK,
           hide=None, action_range=2.0, visible=8.0, count=1):
    c = {
        "type": "clInteractableSearch",
        "action": action,
        "actionRange": action_range,
        "visibleRange": visible,
        "baseActivationTime": time,
        "result": result,
        "resultThing": thing,
        "resultAmountMin": amount[0],
        "resultAmountMax": amount[1],
        "harvestCountBeforeDepletion": count,
    }
    if action == REQUIRES_TOOL:
        c["requiredTool"] = tool
        c["consumesTool"] = True
    if hide:
        c["hideMeshOnResult"] = hide
    return c


def write(rel, doc):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


# ---------------------------------------------------------------- OBJ shells


class Obj:
    """Boxes as flat-shaded faces, grouped by material (one submesh each)."""

    def __init__(self):
        self.groups = {}

    def box(self, group, center, size):
        cx, cy, cz = center
        hx, hy, hz = (s / 2 for s in size)
        faces = [
            ((1, 0, 0), [(hx, -hy, -hz), (hx, hy, -hz), (hx, hy, hz), (hx, -hy, hz)]),
            ((-1, 0, 0), [(-hx, -hy, hz), (-hx, hy, hz), (-hx, hy, -hz), (-hx, -hy, -hz)]),
            ((0, 1, 0), [(-hx, hy, -hz), (-hx, hy, hz), (hx, hy, hz), (hx, hy, -hz)]),
            ((0, -1, 0), [(-hx, -hy, hz), (-hx, -hy, -hz), (hx, -hy, -hz), (hx, -hy, hz)]),
            ((0, 0, 1), [(hx, -hy, hz), (hx, hy, hz), (-hx, hy, hz), (-hx, -hy, hz)]),
            ((0, 0, -1), [(-hx, -hy, -hz), (-hx, hy, -hz), (hx, hy, -hz), (hx, -hy, -hz)]),
        ]
        g = self.groups.setdefault(group, [])
        for n, quad in faces:
            g.append((n, [(cx + x, cy + y, cz + z) for x, y, z in quad]))

    def text(self, order):
        lines = ["# generated by tools/gen_city.py"]
        verts, norms, faces = [], [], []
        for group in order:
            faces.append("usemtl " + group)
            for n, quad in self.groups.get(group, []):
                norms.append(n)
                ni = len(norms)
                base = len(verts)
                verts.extend(quad)
                # Both triangles wound the same way as the quad.
                faces.append("f %d//%d %d//%d %d//%d" % (base + 1, ni, base + 2, ni, base + 3, ni))
                faces.append("f %d//%d %d//%d %d//%d" % (base + 1, ni, base + 3, ni, base + 4, ni))
        lines += ["v %g %g %g" % v for v in verts]
        lines += ["vn %g %g %g" % n for n in norms]
        lines += faces
        return "\n".join(lines) + "\n"


WALL_T = 0.3
DOOR_W = 2.4
DOOR_H = 2.6


def wall_pieces(w, d, h, door):
    """The wall boxes (center, size) of a building, front along -z."""
    t = WALL_T
    pieces = [
        ((0, h / 2, d / 2 - t / 2), (w, h, t)),
        ((-w / 2 + t / 2, h / 2, 0), (t, h, d)),
        ((w / 2 - t / 2, h / 2, 0), (t, h, d)),
    ]
    z = -d / 2 + t / 2
    if door:
        side = (w - DOOR_W) / 2
        pieces.append(((-(DOOR_W / 2 + side / 2), h / 2, z), (side, h, t)))
        pieces.append(((DOOR_W / 2 + side / 2, h / 2, z), (side, h, t)))
        pieces.append(((0, (DOOR_H + h) / 2, z), (DOOR_W, h - DOOR_H, t)))
    else:
        pieces.append(((0, h / 2, z), (w, h, t)))
    return pieces


def roof_piece(w, d, h):
    return ((0, h + 0.15, 0), (w + 0.4, 0.3, d + 0.4))


def shell_model(kind, w, d, h, door):
    o = Obj()
    for c, s in wall_pieces(w, d, h, door):
        o.box("walls", c, s)
    o.box("roof", *roof_piece(w, d, h))
    # A ledge under the roof, and windows standing out of the walls.
    o.box("roof", (0, h - 0.2, 0), (w + 0.15, 0.25, d + 0.15))
    floors = max(1, int(h // 3.4))
    for f in range(floors):
        y = 1.9 + f * 3.4 if f else 1.9
        if kind == "shop" and f == 0:
            # The shop window beside the door.
            o.box("windows", (-w / 4 - 0.6, 1.5, -d / 2 - 0.03), (w / 2 - 2.2, 1.8, 0.08))
            o.box("windows", (w / 4 + 0.6, 1.5, -d / 2 - 0.03), (w / 2 - 2.2, 1.8, 0.08))
            continue
        for x in (-w / 2 + 2.2, w / 2 - 2.2):
            o.box("windows", (x, y, -d / 2 - 0.03), (1.5, 1.2, 0.08))
        if not door or f > 0:
            o.box("windows", (0, y, -d / 2 - 0.03), (1.5, 1.2, 0.08))
        for x in (-w / 3, 0, w / 3):
            o.box("windows", (x, y, d / 2 + 0.03), (1.4, 1.1, 0.08))
        for z in (-d / 4, d / 4):
            o.box("windows", (-w / 2 - 0.03, y, z), (0.08, 1.1, 1.4))
            o.box("windows", (w / 2 + 0.03, y, z), (0.08, 1.1, 1.4))
    return o.text(["walls", "roof", "windows"])


SHELLS = {
    # name: (kind, width, depth, height, door)
    "House": ("house", 14, 12, 4.2, True),
    "Shop": ("shop", 14, 12, 4.8, True),
    "Tower": ("tower", 14, 12, 10.6, False),
}


def write_models():
    for name, (kind, w, d, h, door) in SHELLS.items():
        path = os.path.join(ROOT, BUILDINGS, "Models", name + ".obj")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(shell_model(kind, w, d, h, door))


# ---------------------------------------------------------------- reusable pieces


def car_parts(body, length=4.2, width=1.8, van=False):
    h = 1.9 if van else 0.8
    parts = [
        mesh("Body", (0, 0.35 + h / 2, 0), (width, h, length), "Cube", body),
    ]
    if not van:
        parts.append(mesh("Cabin", (0, 1.35, 0.2), (width * 0.86, 0.6, length * 0.5), "Cube",
                          tuple(c * 0.8 for c in body)))
        parts.append(mesh("Glass", (0, 1.35, 0.2), (width * 0.88, 0.45, length * 0.46), "Cube", (0.2, 0.25, 0.3)))
    else:
        parts.append(mesh("Glass", (0, 1.6, -length / 2 + 0.3), (width * 0.9, 0.6, 0.5), "Cube", (0.2, 0.25, 0.3)))
    for i, (x, z) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)]):
        parts.append(mesh("Wheel%d" % i, (x * width / 2, 0.35, z * length * 0.32), (0.7, 0.12, 0.7), "Cylinder",
                          DARK, rot=(0, 0, 90)))
    return parts


def vehicle(name, body, interact, van=False):
    length = 5.2 if van else 4.2
    width = 2.0 if van else 1.8
    height = 2.3 if van else 1.6
    parts = car_parts(body, length, width, van)
    # The search point behind the vehicle: its boot or its back doors.
    parts.append(node("Boot", (0, 1.0, length / 2 + 0.9), components=[interact]))
    write("%s/%s.json" % (BUILDINGS, name), {
        "name": name,
        "layer": "Collision",
        "components": [box((0, height / 2, 0), (width, height, length))],
        "children": parts,
    })


# Where the player reaches into a container, above the ground it stands on:
# the scanner takes a search point below eye level only from a step or so
# away, so a point on the ground could be searched from a thin ring around
# it but never from beside it. The boot of a car is searched at this height.
SEARCH_HEIGHT = 1.0


def container(name, parts, collider, interact):
    # The root is the search point; placed at SEARCH_HEIGHT, it stands the
    # container on the ground below it.
    write("%s/%s.json" % (BUILDINGS, name), {
        "name": name,
        "components": [interact],
        "children": [node("Body", (0, -SEARCH_HEIGHT, 0), layer="Collision", components=[box(*collider)],
                          children=parts)],
    })


def write_pieces():
    vehicle("Car_Red", (0.55, 0.16, 0.13),
            search(REQUIRES_TOOL, thing=RES_FUEL, amount=(2, 5), time=2.5, tool=TOOL_CROWBAR))
    vehicle("Car_Blue", (0.2, 0.3, 0.48),
            search(REQUIRES_TOOL, thing=RES_BATTERY, amount=(1, 3), time=2.5, tool=TOOL_CROWBAR))
    vehicle("Car_Rust", RUST, search(FORCE_OPEN, thing=RES_METAL, amount=(2, 5), time=2.0))
    vehicle("Van_White", (0.72, 0.72, 0.68),
            search(REQUIRES_TOOL, thing=RES_TOOL, amount=(1, 3), time=3.0, tool=TOOL_CROWBAR), van=True)

    container("Dumpster",
              [mesh("Bin", (0, 0.6, 0), (2.2, 1.2, 1.2), "Cube", (0.2, 0.38, 0.26)),
               mesh("Lid", (0, 1.24, 0), (2.25, 0.08, 1.25), "Cube", DARK)],
              ((0, 0.65, 0), (2.2, 1.3, 1.2)), search(SEARCH, thing=RES_FOOD, amount=(1, 3), time=1.5))
    container("Crate",
              [mesh("Box", (0, 0.45, 0), (0.9, 0.9, 0.9), "Cube", WOOD),
               mesh("Band", (0, 0.45, 0), (0.95, 0.15, 0.95), "Cube", (0.3, 0.2, 0.1))],
              ((0, 0.45, 0), (0.9, 0.9, 0.9)), search(SEARCH, thing=RES_NAILS, amount=(2, 5), time=1.5))
    container("Toolbox",
              [mesh("Box", (0, 0.3, 0), (0.8, 0.5, 0.45), "Cube", (0.7, 0.15, 0.12)),
               mesh("Handle", (0, 0.6, 0), (0.5, 0.08, 0.08), "Cube", DARK)],
              ((0, 0.3, 0), (0.8, 0.6, 0.45)), search(SEARCH, thing=TOOL_LOCKPICK, amount=(1, 3), time=1.5))
    container("Locker",
              [mesh("Cabinet", (0, 1.0, 0), (0.9, 2.0, 0.6), "Cube", (0.45, 0.5, 0.52)),
               mesh("Lock", (0.3, 1.1, -0.31), (0.12, 0.2, 0.04), "Cube", (0.85, 0.75, 0.3))],
              ((0, 1.0, 0), (0.9, 2.0, 0.6)),
              search(REQUIRES_TOOL, thing=TOOL_CROWBAR, amount=(1, 1), time=2.0, tool=TOOL_LOCKPICK))

    write("%s/Lamp.json" % BUILDINGS, {
        "name": "Lamp",
        "layer": "Collision",
        "components": [box((0, 2.2, 0), (0.3, 4.4, 0.3))],
        "children": [mesh("Pole", (0, 2.2, 0), (0.18, 2.2, 0.18), "Cylinder", (0.3, 0.32, 0.33)),
                     mesh("Arm", (0, 4.35, -0.5), (0.12, 0.12, 1.1), "Cube", (0.3, 0.32, 0.33)),
                     mesh("Head", (0, 4.25, -1.0), (0.45, 0.15, 0.3), "Cube", (0.85, 0.8, 0.55))],
    })
    write("%s/Barrier.json" % BUILDINGS, {
        "name": "Barrier",
        "layer": "Collision",
        "components": [box((0, 0.45, 0), (2.4, 0.9, 0.6))],
        "children": [mesh("Base", (0, 0.25, 0), (2.4, 0.5, 0.6), "Cube", CONCRETE),
                     mesh("Top", (0, 0.7, 0), (2.4, 0.4, 0.3), "Cube", CONCRETE),
                     mesh("Stripe", (0, 0.72, -0.16), (2.0, 0.12, 0.02), "Cube", (0.85, 0.45, 0.12))],
    })
    write("%s/Cone.json" % BUILDINGS, {
        "name": "Cone",
        "children": [mesh("Cone", (0, 0.35, 0), (0.5, 0.7, 0.5), "Cone", (0.92, 0.42, 0.12)),
                     mesh("Foot", (0, 0.03, 0), (0.6, 0.06, 0.6), "Cube", (0.92, 0.42, 0.12))],
    })
    write("%s/Rubble.json" % BUILDINGS, {
        "name": "Rubble",
        "layer": "Collision",
        "components": [box((0, 0.4, 0), (2.6, 0.8, 2.2))],
        "children": [mesh("Slab0", (0, 0.3, 0), (2.4, 0.6, 1.8), "Cube", CONCRETE, rot=(8, 20, 4)),
                     mesh("Slab1", (0.5, 0.55, 0.3), (1.2, 0.5, 1.0), "Cube", (0.5, 0.33, 0.27), rot=(-12, 50, 10)),
                     mesh("Brick", (-0.7, 0.25, -0.5), (0.6, 0.4, 0.5), "Cube", (0.55, 0.3, 0.24), rot=(0, 30, 15))],
    })
    write("%s/Bike.json" % BUILDINGS, {
        "name": "Bike",
        "children": [
            mesh("WheelFront", (0, 0.4, 0.75), (0.8, 0.08, 0.8), "Cylinder", DARK, rot=(0, 0, 90)),
            mesh("WheelBack", (0, 0.4, -0.75), (0.8, 0.08, 0.8), "Cylinder", DARK, rot=(0, 0, 90)),
            mesh("Frame", (0, 0.75, 0), (0.18, 0.3, 1.3), "Cube", (0.15, 0.45, 0.6), rot=(8, 0, 0)),
            mesh("Seat", (0, 1.0, -0.35), (0.3, 0.1, 0.5), "Cube", DARK),
            mesh("Bars", (0, 1.1, 0.6), (0.8, 0.07, 0.07), "Cube", (0.6, 0.6, 0.62)),
            mesh("Rack", (0, 0.85, -0.8), (0.45, 0.08, 0.5), "Cube", (0.6, 0.6, 0.62)),
        ],
    })
    # The way home, beside the bike: the travel prompt for the shelter.
    write("%s/ExitToShelter.json" % BUILDINGS, {
        "name": "ExitToShelter",
        "components": [{"type": "clInteractableNavigate", "action": NAVIGATE, "destination": 0,
                        "baseActivationTime": 1.0, "harvestCountBeforeDepletion": -1,
                        "actionRange": 2.0, "visibleRange": 8.0}],
    })
    write("%s/BikeMarker.json" % BUILDINGS, {
        "name": "BikeMarker",
        "components": [{"type": "clBikeParticles", "particles": "Glow", "txt": "Label", "sr": "Icon"}],
        "children": [
            node("Glow", (0, 0.3, 0), components=[{
                "type": "ParticleSystem", "duration": 1, "looping": True, "startLifetime": [1.0, 1.6],
                "startSpeed": [0.6, 1.2], "startSize": [0.15, 0.3], "startColor": [1.0, 0.78, 0.3, 1],
                "rateOverTime": 14, "gravityModifier": -0.05, "shape": "cone", "shapeAngle": 12,
                "simulationSpace": "world", "maxParticles": 48,
                "colorOverLifetime": [[0, [1.0, 0.8, 0.35, 1.0]], [1, [1.0, 0.8, 0.35, 0.0]]]}]),
            node("Label", (0, 2.6, 0), scale=(0.6, 0.6, 0.6), components=[{
                "type": "TextLabel", "text": "BIKE", "characterSize": 0.8, "anchor": 4, "alignment": 1,
                "color": [1, 0.9, 0.6, 1]}]),
            node("Icon", (0, 2.0, 0), scale=(0.5, 0.5, 0.5), components=[{
                "type": "SpriteRenderer", "sprite": {"pivot": [0.5, 0.5], "pixelsPerUnit": 100},
                "color": [1, 0.8, 0.35, 0.9]}]),
        ],
    })


# ---------------------------------------------------------------- the city

# Streets: the main street along z, a south road and two cross streets.
X_MIN, X_MAX, Z_MIN, Z_MAX = -60, 60, -30, 130
MAIN_HALF = 10
SOUTH = (-20, 0)
CROSS = [(40, 50), (90, 100)]
COLUMNS = [-41, -19, 19, 41]
# Rows and the side their doors face (-1: south, +1: north).
ROWS = [(8, -1), (32, 1), (58, -1), (82, 1), (108, -1)]
WALL_COLORS = [(0.55, 0.31, 0.25), (0.62, 0.6, 0.55), (0.66, 0.53, 0.34), (0.45, 0.47, 0.5),
               (0.58, 0.42, 0.36), (0.5, 0.52, 0.44)]
ROOF_COLORS = [(0.28, 0.26, 0.26), (0.33, 0.22, 0.18), (0.24, 0.27, 0.3)]
WINDOW = (0.1, 0.12, 0.15)


def on_street(x, z):
    if abs(x) < MAIN_HALF:
        return True
    if SOUTH[0] <= z < SOUTH[1]:
        return True
    return any(a <= z < b for a, b in CROSS)


# Grey detail over the ground tiles (tools/make_detail_textures).
ASPHALT_DETAIL = {"detail": "Textures/Detail/Asphalt", "detailScale": 6.0, "detailStrength": 0.3}
LOT_DETAIL = {"detail": "Textures/Detail/Soil", "detailScale": 4.0, "detailStrength": 0.32}


def ground():
    tiles = []
    for ix, x in enumerate(range(X_MIN, X_MAX, 10)):
        for iz, z in enumerate(range(Z_MIN, Z_MAX, 10)):
            cx, cz = x + 5, z + 5
            street = on_street(cx, cz)
            color, detail = (ASPHALT, ASPHALT_DETAIL) if street else (LOT, LOT_DETAIL)
            tiles.append(mesh("T%02d_%02d" % (ix, iz), (cx, 0, cz), (1, 1, 1), "Plane", color, layer="Ground",
                              material=mat(color, **detail)))
    w, d = X_MAX - X_MIN, Z_MAX - Z_MIN
    return node("Ground", layer="Ground",
                components=[box(((X_MIN + X_MAX) / 2, -0.1, (Z_MIN + Z_MAX) / 2), (w, 0.2, d))],
                children=tiles)


def terrain(rng):
    kids = []
    # Lane paint down the main street and along the cross streets, worn away here and there.
    i = 0
    for z in range(Z_MIN + 2, Z_MAX - 2, 6):
        if rng.random() < 0.8:
            kids.append(mesh("Lane%03d" % i, (0, 0.012, z), (0.25, 0.02, 2.6), "Cube", PAINT))
            i += 1
    for a, b in [SOUTH] + CROSS:
        zc = (a + b) / 2
        for x in list(range(X_MIN + 3, -MAIN_HALF, 6)) + list(range(MAIN_HALF + 3, X_MAX - 2, 6)):
            if rng.random() < 0.8:
                kids.append(mesh("Lane%03d" % i, (x, 0.012, zc), (2.6, 0.02, 0.25), "Cube", PAINT))
                i += 1
    # Sidewalks along the main street.
    for side in (-1, 1):
        for z0 in range(Z_MIN, Z_MAX, 10):
            if any(a <= z0 + 5 < b for a, b in [SOUTH] + CROSS):
                continue
            kids.append(mesh("Walk%03d" % i, (side * (MAIN_HALF + 1), 0.015, z0 + 5), (2, 0.03, 10), "Cube",
                             SIDEWALK))
            i += 1
    # Scorch marks and cracks.
    for _ in range(26):
        x, z = rng.uniform(X_MIN + 4, X_MAX - 4), rng.uniform(Z_MIN + 4, Z_MAX - 4)
        s = rng.uniform(1.5, 4)
        kids.append(mesh("Scorch%03d" % i, (x, 0.01, z), (s, 0.02, s * rng.uniform(0.5, 1)), "Cube",
                         (0.16, 0.15, 0.15), rot=(0, rng.uniform(0, 180), 0)))
        i += 1
    return node("Terrain", children=kids)


def interior_loot(rng, w, d):
    """The loot root's contents: two or three containers and a few props."""
    kinds = [
        ("Crate", {"resultThing": RES_BUILD_MAT, "resultAmountMin": 2, "resultAmountMax": 5}),
        ("Crate", {"resultThing": RES_FOOD, "resultAmountMin": 1, "resultAmountMax": 4}),
        ("Crate", {"resultThing": RES_CHEM, "resultAmountMin": 1, "resultAmountMax": 3}),
        ("Crate", {"resultThing": CONSUMABLE_BANDAGE, "resultAmountMin": 1, "resultAmountMax": 3}),
        ("Toolbox", {"resultThing": TOOL_CROWBAR, "resultAmountMin": 1, "resultAmountMax": 1}),
        ("Toolbox", {"resultThing": TOOL_LOCKPICK, "resultAmountMin": 1, "resultAmountMax": 3}),
        ("Crate", {"resultThing": WEP_BASEBALL_BAT, "resultAmountMin": 1, "resultAmountMax": 1}),
        ("Crate", {"resultThing": WEP_BATON, "resultAmountMin": 1, "resultAmountMax": 1}),
        ("Locker", {"resultThing": RES_BATTERY, "resultAmountMin": 1, "resultAmountMax": 3}),
    ]
    spots = [(-w / 2 + 1.5, d / 2 - 1.4), (w / 2 - 1.5, d / 2 - 1.4), (-w / 2 + 1.4, 0), (w / 2 - 1.4, 0.5)]
    rng.shuffle(spots)
    kids = []
    for i in range(rng.choice([2, 2, 3])):
        tmpl, fields = rng.choice(kinds)
        fields = dict(fields, type="clInteractableSearch", visibleRange=5.0)
        x, z = spots[i]
        kids.append(node("Container%d" % i, (x, SEARCH_HEIGHT, z), rot=(0, rng.choice([0, 90, 180]), 0),
                         template="%s/%s" % (BUILDINGS, tmpl), components=[fields]))
    # Props of the interior; the city culls them as "in buildings".
    kids.append(mesh("Table", (0, 0.75, d / 2 - 3.5), (2.2, 0.1, 1.1), "Cube", WOOD, tag="BuildingInteriorProp"))
    kids.append(mesh("Shelf", (-w / 2 + 0.5, 1.1, -1.5), (0.5, 2.2, 2.5), "Cube", (0.35, 0.25, 0.18),
                     tag="BuildingInteriorProp"))
    kids.append(mesh("Rug", (1, 0.03, 0), (3, 0.02, 2), "Cube", (0.45, 0.2, 0.18), tag="BuildingInteriorProp"))
    return kids


def building(rng, index, x, z, facing, kind, locked):
    shell = {"house": "House", "shop": "Shop", "tower": "Tower"}[kind]
    _, w, d, h, door = SHELLS[shell]
    wall = rng.choice(WALL_COLORS)
    roof = rng.choice(ROOF_COLORS)
    name = "B%02d" % index
    pieces = wall_pieces(w, d, h, door)
    rc, rs = roof_piece(w, d, h)
    shell_node = node("Shell", layer="PlayerWalls", components=[
        {"type": "MeshRenderer", "mesh": "%s/Models/%s" % (BUILDINGS, shell),
         "materials": [mat(wall), mat(roof), mat(WINDOW)]}] + [box(c, s) for c, s in pieces] + [box(rc, rs)])
    kids = [
        shell_node,
        node("Blockers", layer="Collision", components=[box(c, s) for c, s in pieces]),
        mesh("Floor", (0, 0.02, 0), ((w - 0.6) / 10, 1, (d - 0.6) / 10), "Plane", (0.36, 0.33, 0.3)),
    ]
    if door:
        if locked:
            kids.append(mesh("Door", (0, DOOR_H / 2, -d / 2 + WALL_T / 2), (DOOR_W, DOOR_H, 0.16), "Cube",
                             (0.36, 0.24, 0.14), layer="Collision", colliders=True))
            kids.append(node("Lock", (0, 1.0, -d / 2 - 1.1),
                             components=[search(REQUIRES_TOOL, result=NOTHING, time=2.0, tool=TOOL_LOCKPICK,
                                                hide="Buildings/%s/Door" % name, visible=6.0)]))
        else:
            # A door kicked in long ago, lying in the way.
            kids.append(mesh("BrokenDoor", (0.6, 0.08, -d / 2 - 1.0), (DOOR_W, 0.12, DOOR_H), "Cube",
                             (0.36, 0.24, 0.14), rot=(0, 25, 0)))
        hide = {"type": "clHideBuildingWalls", "hidePivot": "Buildings/%s/Shell" % name,
                "lootRoot": "Buildings/%s/Loot" % name}
        if locked:
            hide["door"] = "Buildings/%s/Door" % name
        kids.append(node("Trigger", (0, 1.2, 0.2), tag="LootBuildingTrigger", layer="PlayerTrigger",
                         components=[dict(box((0, 0, 0), (w - 1.2, 2.4, d - 1.4)), isTrigger=True), hide]))
        kids.append(node("Loot", children=interior_loot(rng, w, d)))
    rot = (0, 0, 0) if facing < 0 else (0, 180, 0)
    return node(name, (x, 0, z), rot=rot, tag="BuildingsRoot", children=kids)


def city():
    rng = random.Random(20261223)
    buildings = []
    lots = [(x, z, f) for z, f in ROWS for x in COLUMNS]
    # Lots left open: rubble, a few trees and a wreck or two.
    open_lots = set(rng.sample(range(len(lots)), 4))
    plan = []
    for i, lot in enumerate(lots):
        if i in open_lots:
            continue
        kind = rng.choice(["house", "house", "shop", "tower"])
        plan.append((lot, kind, rng.random() < 0.55))
    # The first building by the start is locked, the one across the street open.
    for i, ((x, z, f), kind, locked) in enumerate(plan):
        if (x, z) == (19, 8):
            plan[i] = ((x, z, f), "house", True)
        if (x, z) == (-19, 8):
            plan[i] = ((x, z, f), "shop", False)
    for i, ((x, z, f), kind, locked) in enumerate(plan):
        buildings.append(building(rng, i, x, z, f, kind, locked))

    trees, props, vehicles, interactables = [], [], [], []
    for n, i in enumerate(sorted(open_lots)):
        x, z, _ = lots[i]
        props.append(node("LotRubble%d" % n, (x + rng.uniform(-3, 3), 0, z + rng.uniform(-2, 2)),
                          rot=(0, rng.uniform(0, 360), 0), template="%s/Rubble" % BUILDINGS))
        for k in range(3):
            trees.append(node("LotTree%d_%d" % (n, k), (x + rng.uniform(-6, 6), 0, z + rng.uniform(-4, 4)),
                              rot=(0, rng.uniform(0, 360), 0), template="Game/Interactables/Tree"))
    # Trees along the sidewalks of the main street.
    for k, z in enumerate(range(14, 120, 19)):
        for side in (-1, 1):
            if any(a - 2 <= z < b + 2 for a, b in CROSS):
                continue
            trees.append(node("StreetTree%02d_%d" % (k, side + 1), (side * 11.2, 0, z + rng.uniform(-2, 2)),
                              rot=(0, rng.uniform(0, 360), 0), template="Game/Interactables/Tree"))

    # Abandoned vehicles on the streets, some skewed across the lanes.
    kinds = ["Car_Red", "Car_Blue", "Car_Rust", "Van_White", "Car_Rust", "Car_Blue"]
    spots = [(-4.5, 12), (4.5, 26), (-3.5, 55), (5, 70), (-5, 112), (3.0, 120),
             (-28, 45), (-48, 44), (27, 46), (50, 44), (-30, 95), (33, 94), (-52, -10), (40, -12)]
    for k, (x, z) in enumerate(spots):
        along_x = abs(x) > MAIN_HALF
        yaw = (90 if along_x else 0) + rng.uniform(-35, 35)
        vehicles.append(node("V%02d" % k, (x, 0, z), rot=(0, yaw, 0), template="%s/%s" % (BUILDINGS, kinds[k % 6])))

    # Street furniture.
    for k, z in enumerate(range(4, 125, 16)):
        for side in (-1, 1):
            if any(a - 1 <= z < b + 1 for a, b in CROSS):
                continue
            props.append(node("Lamp%02d_%d" % (k, side + 1), (side * 9.4, 0, z), rot=(0, 90 * side, 0),
                              template="%s/Lamp" % BUILDINGS))
    for k, (x, z, yaw) in enumerate([(-2, 44, 10), (2.5, 45.5, -15), (30, 96, 80), (-6, 98, 5), (55, 92, 90)]):
        props.append(node("Barrier%d" % k, (x, 0, z), rot=(0, yaw, 0), template="%s/Barrier" % BUILDINGS))
    for k in range(10):
        x, z = rng.uniform(-8, 8), rng.uniform(20, 120)
        props.append(node("Cone%d" % k, (x, 0, z), rot=(0, rng.uniform(0, 360), 0), template="%s/Cone" % BUILDINGS))
    for k, (x, z) in enumerate([(8, 36), (-8.5, 64), (7.8, 86), (-30, 20), (30, 70)]):
        props.append(node("Rubble%d" % k, (x, 0, z), rot=(0, rng.uniform(0, 360), 0), template="%s/Rubble" % BUILDINGS))

    # Containers in the streets and alleys.
    outdoor = [("Dumpster", (-8.2, 20), 90), ("Dumpster", (8.2, 60), -90), ("Crate", (-7.5, 30), 0),
               ("Toolbox", (6.0, -3.0), 0), ("Crate", (30, 30), 20), ("Dumpster", (-30, 70), 0),
               ("Locker", (8.4, 10), -90), ("Crate", (-50, 52), 45), ("Toolbox", (-6.5, 78), 0),
               ("Dumpster", (52, 20), 0), ("Crate", (7.0, 104), 10), ("Locker", (-8.4, 92), 90)]
    for k, (tmpl, (x, z), yaw) in enumerate(outdoor):
        interactables.append(node("C%02d" % k, (x, SEARCH_HEIGHT, z), rot=(0, yaw, 0),
                                  template="%s/%s" % (BUILDINGS, tmpl)))

    # Start, bike, exit, spawn points.
    start = node("StartPoints", children=[node("S0", (0, 0, -12))])
    bike = node("Bike", (3.2, 0, -14), rot=(0, 20, 0), children=[
        node("Model", template="%s/Bike" % BUILDINGS),
        node("Marker", template="%s/BikeMarker" % BUILDINGS),
        node("Exit", (0, 0.8, 0), template="%s/ExitToShelter" % BUILDINGS),
    ])
    spawn_spots = [(-4, 18), (4, 40), (-30, 45), (30, 45), (0, 64), (-45, 95), (45, 95), (-5, 96),
                   (5, 115), (-30, -10), (30, -10), (-30, 20), (30, 70), (0, 84)]
    spawns = node("SpawnPoints", children=[node("P%02d" % k, (x, 0, z)) for k, (x, z) in enumerate(spawn_spots)])

    children = [
        ground(),
        # The city's sky, ambient light and fog, over any level's.
        {"name": "Environment", "template": "Environments/City"},
        node("Buildings", children=buildings),
        terrain(rng),
        node("Trees", children=trees),
        node("Vehicles", children=vehicles),
        node("Props", children=props),
        node("Interactables", children=interactables),
        start, bike, spawns,
        node("SeeThrough", components=[{"type": "clTransparentBuilding", "transpMaterial": mat(
            (0.6, 0.66, 0.72, 0.07), transparent=True)}]),
    ]
    return {
        "name": "City",
        # Well away from the level maps, which stay built under the director.
        "position": list(CITY_ORIGIN),
        "components": [
            {
                "type": "clCityManager",
                "playerStartLocations": ["StartPoints/S0"],
                "scavengerAIPrefabs": SCAVENGER_PREFABS,
                "scavengerAISpawnPoints": ["SpawnPoints/P%02d" % k for k in range(len(spawn_spots))],
            },
            {
                "type": "NavSurface",
                "layers": ["Ground", "Collision", "PlayerWalls"],
                "cellSize": 0.4,
                "agentRadius": 0.45,
            },
        ],
        "children": children,
    }


CITY_ORIGIN = (600, 0, 0)
SCAVENGER_PREFABS = ["Game/Scavengers/Scavenger_0", "Game/Scavengers/Scavenger_1", "Game/Scavengers/Scavenger_2"]


def main():
    write_models()
    write_pieces()
    write("World/City.json", city())


if __name__ == "__main__":
    main()
