#!/usr/bin/env python3
"""Writes the level maps Level_03 ... Level_09, the prop and decoration
templates they use, and the level container that lists every map in play
order.

Each map is laid out from a seeded random generator so a rerun writes the
same files. Trees, spawn nodes, build sites and the start point are kept in
one play area; props with colliders stand outside it, so a player walking in
straight lines between trees and sites never runs into them. Every map
carries enough trees for its build cost (see WoodPlan below).

Run from the repository root:  python3 tools/gen_levels.py [--out DIR]
"""
import json
import math
import os
import random
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
if "--out" in sys.argv:
    ROOT = sys.argv[sys.argv.index("--out") + 1]

# ---------------------------------------------------------------- helpers


def mesh(name, pos, scale, shape, color, rot=None, extra=None, active=None):
    node = {
        "name": name,
        "position": [round(v, 3) for v in pos],
        "scale": [round(v, 3) for v in scale],
        "components": [{"type": "MeshRenderer", "mesh": shape, "material": {"color": [round(c, 3) for c in color]}}],
    }
    if rot:
        node["rotation"] = [round(v, 2) for v in rot]
    if extra:
        node["components"].extend(extra)
    if active is not None:
        node["active"] = active
    return node


def group(name, children, pos=(0, 0, 0), rot=None, components=None, active=None):
    node = {"name": name, "position": [round(v, 3) for v in pos]}
    if rot:
        node["rotation"] = [round(v, 2) for v in rot]
    if components:
        node["components"] = components
    node["children"] = children
    if active is not None:
        node["active"] = active
    return node


def inst(name, template, pos, rot=None, scale=None, components=None, active=None):
    node = {"name": name, "template": template, "position": [round(v, 3) for v in pos]}
    if rot:
        node["rotation"] = [round(v, 2) for v in rot]
    if scale:
        node["scale"] = [round(v, 3) for v in scale]
    if components:
        node["components"] = components
    if active is not None:
        node["active"] = active
    return node


def write(rel, doc):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


# ---------------------------------------------------------------- decorations

WOOD = (0.42, 0.28, 0.15)


def decorations():
    write("Game/Decorations/Rock.json", {
        "name": "Rock",
        "children": [
            mesh("Big", (0, 0.18, 0), (0.9, 0.5, 0.75), "Sphere", (0.52, 0.52, 0.55)),
            mesh("Small", (0.45, 0.1, 0.25), (0.4, 0.3, 0.35), "Sphere", (0.6, 0.6, 0.62)),
        ],
    })
    write("Game/Decorations/Bush.json", {
        "name": "Bush",
        "children": [
            mesh("Ball0", (0, 0.3, 0), (0.8, 0.65, 0.8), "Sphere", (0.2, 0.5, 0.2)),
            mesh("Ball1", (0.35, 0.22, 0.15), (0.55, 0.5, 0.55), "Sphere", (0.25, 0.56, 0.22)),
            mesh("Ball2", (-0.3, 0.2, -0.1), (0.5, 0.45, 0.5), "Sphere", (0.18, 0.46, 0.2)),
        ],
    })
    # The blossoms are direct children with renderers: each gets its own
    # random colour when the patch starts; the stems sit one level down.
    blossoms = []
    stems = []
    spots = [(0, 0), (0.22, 0.12), (-0.2, 0.16), (0.1, -0.22), (-0.14, -0.12)]
    for i, (x, z) in enumerate(spots):
        h = 0.28 + 0.05 * (i % 3)
        stems.append(mesh("Stem%d" % i, (x, h / 2, z), (0.03, h / 2, 0.03), "Cylinder", (0.25, 0.55, 0.2)))
        blossoms.append(mesh("Blossom%d" % i, (x, h + 0.03, z), (0.12, 0.09, 0.12), "Sphere", (1, 1, 1)))
    write("Game/Decorations/FlowerPatch.json", {
        "name": "FlowerPatch",
        "components": [{"type": "RandomColor"}],
        "children": [group("Stems", stems)] + blossoms,
    })
    write("Game/Decorations/Mushroom.json", {
        "name": "Mushroom",
        "children": [
            mesh("Stem", (0, 0.1, 0), (0.08, 0.1, 0.08), "Cylinder", (0.95, 0.93, 0.86)),
            mesh("Cap", (0, 0.22, 0), (0.3, 0.14, 0.3), "Sphere", (0.82, 0.16, 0.14)),
            mesh("Dot", (0.07, 0.28, 0.05), (0.05, 0.03, 0.05), "Sphere", (1, 1, 1)),
        ],
    })
    write("Game/Decorations/Stump.json", {
        "name": "Stump",
        "children": [
            mesh("Wood", (0, 0.18, 0), (0.45, 0.18, 0.45), "Cylinder", WOOD),
            mesh("Top", (0, 0.365, 0), (0.38, 0.01, 0.38), "Cylinder", (0.88, 0.72, 0.46)),
        ],
    })
    write("Game/Decorations/Reeds.json", {
        "name": "Reeds",
        "children": [
            mesh("Reed%d" % i, (0.12 * math.cos(i * 2.1), 0.3 + 0.04 * i, 0.12 * math.sin(i * 2.1)),
                 (0.04, 0.3 + 0.04 * i, 0.04), "Cylinder", (0.45, 0.55, 0.25), rot=(6 * (i - 2), 0, 4 * (2 - i)))
            for i in range(5)
        ],
    })
    write("Game/Decorations/SnowPine.json", {
        "name": "SnowPine",
        "children": [
            mesh("Trunk", (0, 0.4, 0), (0.18, 0.4, 0.18), "Cylinder", WOOD),
            mesh("Low", (0, 1.1, 0), (0.9, 0.8, 0.9), "Cone", (0.18, 0.38, 0.3)),
            mesh("Snow", (0, 1.6, 0), (0.55, 0.55, 0.55), "Cone", (0.94, 0.96, 1.0)),
        ],
    })
    # Background pieces, scattered far off by the map's background field.
    write("Game/Decorations/BgIsland.json", {
        "name": "BgIsland",
        "children": [
            mesh("Rock", (0, -1.5, 0), (4, 3, 4), "Cone", (0.45, 0.38, 0.32), rot=(180, 0, 0)),
            mesh("Grass", (0, 0, 0), (4, 0.4, 4), "Cylinder", (0.32, 0.6, 0.3)),
            mesh("Pine", (0.8, 1.4, 0.4), (1.2, 2.4, 1.2), "Cone", (0.18, 0.45, 0.2)),
        ],
    })
    write("Game/Decorations/BgCloud.json", {
        "name": "BgCloud",
        "children": [
            mesh("Puff0", (0, 0, 0), (4, 1.6, 2.6), "Sphere", (0.97, 0.97, 1.0)),
            mesh("Puff1", (1.8, 0.4, 0.3), (2.6, 1.4, 2.0), "Sphere", (0.95, 0.95, 0.99)),
            mesh("Puff2", (-1.7, 0.2, -0.2), (2.4, 1.2, 1.8), "Sphere", (0.93, 0.94, 0.98)),
        ],
    })
    write("Game/Decorations/BgIceberg.json", {
        "name": "BgIceberg",
        "children": [
            mesh("Peak", (0, 1.5, 0), (3.5, 4, 3.5), "Cone", (0.85, 0.92, 1.0)),
            mesh("Base", (0, 0, 0), (4.5, 0.6, 4.5), "Cylinder", (0.7, 0.82, 0.95)),
        ],
    })


# ---------------------------------------------------------------- props


def props():
    # A hand cart rolling back and forth along its rails.
    cart = mesh("Cart", (0, 0, 0), (1, 1, 1), "Cube", (0, 0, 0))
    cart = {
        "name": "Cart",
        "components": [
            {"type": "clObstacleInterpolator", "isMover": True, "isMoveBackForth": True, "moveSpeed": 0.25,
             "moveNodeArray": ["Path/N0", "Path/N1", "Path/N2"]},
        ],
        "children": [
            mesh("Box", (0, 0.65, 0), (1.2, 0.6, 1.8), "Cube", (0.62, 0.42, 0.22),
                 extra=[{"type": "BoxCollider"}]),
            mesh("Load", (0, 1.05, 0), (0.9, 0.3, 1.4), "Cube", (0.5, 0.5, 0.52)),
        ] + [
            mesh("Wheel%d" % i, (0.65 * sx, 0.3, 0.6 * sz), (0.6, 0.06, 0.6), "Cylinder", (0.25, 0.2, 0.15),
                 rot=(0, 0, 90))
            for i, (sx, sz) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)])
        ],
    }
    rails = [mesh("Rail%d" % i, (0.55 * s, 0.03, 0), (0.08, 0.06, 12.4), "Cube", (0.35, 0.33, 0.32))
             for i, s in enumerate((-1, 1))]
    write("Game/Props/MineCart.json", {
        "name": "MineCart",
        "children": [
            group("Path", [{"name": "N0", "position": [0, 0, -5]}, {"name": "N1", "position": [0, 0, 0]},
                           {"name": "N2", "position": [0, 0, 5]}]),
            group("Rails", rails),
            cart,
        ],
    })
    # A boat drifting round a loop on the water beyond the field.
    write("Game/Props/Boat.json", {
        "name": "Boat",
        "children": [
            group("Path", [{"name": "N%d" % i, "position": [round(6 * math.cos(i * math.pi / 2), 2), 0,
                                                              round(4 * math.sin(i * math.pi / 2), 2)]}
                           for i in range(4)]),
            {
                "name": "Hull",
                "components": [
                    {"type": "clObstacleInterpolator", "isMover": True, "isMoveBackForth": False,
                     "moveSpeed": 0.2, "moveNodeArray": ["Path/N0", "Path/N1", "Path/N2", "Path/N3"]},
                ],
                "children": [
                    {
                        "name": "Bob",
                        "components": [{"type": "clBuoyancy", "axisTiltZ": True, "axisTiltRangeZ": 4,
                                        "dip": True, "dipRange": 0.08, "interpTime": 1.4}],
                        "children": [
                            mesh("Body", (0, 0.15, 0), (1, 0.35, 2.2), "Cube", (0.55, 0.35, 0.2)),
                            mesh("Mast", (0, 1.0, 0), (0.08, 0.8, 0.08), "Cylinder", WOOD),
                            mesh("Sail", (0, 1.1, 0.25), (0.04, 1.0, 0.8), "Cube", (0.95, 0.92, 0.82)),
                        ],
                    }
                ],
            },
        ],
    })
    # A windmill whose sails turn about the hub's axis.
    sails = [mesh("Sail%d" % i, (0, 0, 0), (0.35, 0.05, 3.2), "Cube", (0.92, 0.9, 0.84), rot=(0, 45 + 90 * i, 0))
             for i in range(2)]
    write("Game/Props/Windmill.json", {
        "name": "Windmill",
        "children": [
            mesh("Tower", (0, 2, 0), (1.6, 2, 1.6), "Cylinder", (0.85, 0.78, 0.66),
                 extra=[{"type": "CapsuleCollider", "center": [0, 0, 0], "radius": 0.5, "height": 2}]),
            mesh("Cap", (0, 4.5, 0), (1.9, 1.1, 1.9), "Cone", (0.55, 0.22, 0.16)),
            group("Hub", sails + [mesh("Axle", (0, 0, 0), (0.3, 0.2, 0.3), "Cylinder", WOOD)],
                  pos=(0, 3.9, -1.0), rot=(90, 0, 0),
                  components=[{"type": "SimpleRotator", "speed": 45}]),
        ],
    })
    # A crystal spinning on its plinth.
    write("Game/Props/Crystal.json", {
        "name": "Crystal",
        "children": [
            mesh("Plinth", (0, 0.25, 0), (0.9, 0.25, 0.9), "Cylinder", (0.55, 0.58, 0.65),
                 extra=[{"type": "CapsuleCollider", "center": [0, 0, 0], "radius": 0.5, "height": 1.0}]),
            group("Spin", [
                mesh("Top", (0, 0.45, 0), (0.6, 0.9, 0.6), "Cone", (0.55, 0.85, 1.0)),
                mesh("Bottom", (0, -0.45, 0), (0.6, 0.9, 0.6), "Cone", (0.45, 0.75, 0.98), rot=(180, 0, 0)),
            ], pos=(0, 1.6, 0), components=[{"type": "clRotateOverTime", "rotationVector": [0, 60, 0],
                                             "randomDirection": True}]),
        ],
    })
    write("Game/Props/Boulder.json", {
        "name": "Boulder",
        "children": [
            mesh("Stone", (0, 0.5, 0), (1.6, 1.1, 1.4), "Sphere", (0.5, 0.48, 0.47),
                 extra=[{"type": "SphereCollider", "radius": 0.5}]),
            mesh("Chip", (0.7, 0.25, 0.4), (0.6, 0.45, 0.5), "Sphere", (0.58, 0.56, 0.54)),
        ],
    })
    write("Game/Props/Fence.json", {
        "name": "Fence",
        "children": [
            mesh("Post0", (-1.2, 0.45, 0), (0.14, 0.45, 0.14), "Cylinder", WOOD),
            mesh("Post1", (1.2, 0.45, 0), (0.14, 0.45, 0.14), "Cylinder", WOOD),
            mesh("RailLow", (0, 0.35, 0), (2.6, 0.1, 0.08), "Cube", (0.6, 0.44, 0.26)),
            mesh("RailHigh", (0, 0.7, 0), (2.6, 0.1, 0.08), "Cube", (0.6, 0.44, 0.26),
                 extra=[{"type": "BoxCollider", "center": [0, -0.2, 0], "size": [1, 7, 1]}]),
        ],
    })
    write("Game/Props/Lantern.json", {
        "name": "Lantern",
        "children": [
            mesh("Pole", (0, 0.9, 0), (0.08, 0.9, 0.08), "Cylinder", (0.2, 0.2, 0.22)),
            group("Swing", [mesh("Lamp", (0, -0.2, 0), (0.25, 0.3, 0.25), "Cube", (1.0, 0.82, 0.35))],
                  pos=(0, 1.85, 0), components=[{"type": "clBuoyancy", "axisTiltZ": True, "axisTiltRangeZ": 8,
                                                 "interpTime": 1.2, "useCamRange": False}]),
        ],
    })


# ---------------------------------------------------------------- trees and sites
# Their models come from tools/make_models; these are the templates that put
# them together. Tree.json is the pine every hand-made map uses, the other
# kinds are Tree<Kind>.json; BuildSite.json raises the log cabin, the others
# BuildSite<House>.json.

PAINTED = "Models/Painted"
GHOST = {"color": [1.0, 1.0, 1.0, 0.22], "transparent": True, "lit": False}
# kind: trunk radius at the foot and at the top (as in make_models)
TREE_RADII = {"Pine": (0.2, 0.14), "SnowPine": (0.2, 0.14), "Oak": (0.24, 0.17), "Birch": (0.15, 0.11),
              "Maple": (0.21, 0.16), "Apple": (0.21, 0.16), "Blossom": (0.21, 0.16), "Dead": (0.2, 0.12)}
# Kinds whose trunk, stump and log are another kind's (make_models shares them).
TRUNK_OF = {"SnowPine": "Pine", "Apple": "Maple", "Blossom": "Maple"}
CUT_Y = 0.5
# The cut's bite per stage: (depth, height, width).
NOTCH = [(0.07, 0.12, 0.26), (0.13, 0.17, 0.3), (0.2, 0.22, 0.34)]


def model(name, path, pos=(0, 0, 0), rot=None, scale=None, extra=None, active=None, material=PAINTED):
    node = {"name": name, "position": [round(v, 3) for v in pos]}
    if rot:
        node["rotation"] = [round(v, 2) for v in rot]
    if scale:
        node["scale"] = [round(v, 3) for v in scale]
    node["components"] = [{"type": "MeshRenderer", "mesh": "Models/" + path, "material": material}] + (extra or [])
    if active is not None:
        node["active"] = active
    return node


def tree_template(kind):
    r0, r1 = TREE_RADII[kind]
    r_cut = r0 + (r1 - r0) * CUT_Y / 2.4
    wood = TRUNK_OF.get(kind, kind)
    trunk = "Trees/%sTrunk" % wood
    stages = [group("Stage0", [model("Trunk", trunk)], active=True)]
    for i, (d, h, w) in enumerate(NOTCH):
        stages.append(group("Stage%d" % (i + 1), [model("Trunk", trunk),
                                                   model("Cut", "Trees/Notch", (r_cut + 0.02, CUT_Y, 0),
                                                         scale=(d + 0.02, h, w))], active=False))
    return {
        "name": "Tree",
        "components": [{"type": "clInteractableHarvest", "action": 3, "actionRange": 2.2, "visibleRange": 10,
                        "baseActivationTime": 1, "result": 2, "resultThing": 0, "resultAmountMin": 3,
                        "resultAmountMax": 6, "harvestCountBeforeDepletion": 1, "tree": "Collapsable"}],
        "children": [{
            "name": "Collapsable",
            "components": [
                {"type": "clCollapsableTree", "interactable": ".", "leafs": "Collapsable/Leaves",
                 "trunkStump": "Collapsable/Stump", "trunkFinal": "Collapsable/TrunkFinal",
                 "trunkStateMeshes": ["Collapsable/Stage%d" % i for i in range(4)], "rb": "Collapsable/TrunkFinal",
                 "colliderIntact": "Collapsable", "colliderFinalTrunk": "Collapsable/TrunkFinal"},
                {"type": "CapsuleCollider", "center": [0, 1.2, 0], "radius": 0.25, "height": 2.4},
            ],
            "children": stages + [
                group("Stump", [model("Wood", "Trees/%sStump" % wood)], active=False),
                group("TrunkFinal", [model("Log", "Trees/%sLog" % wood)], pos=(0, 1.45, 0), active=False,
                      components=[{"type": "Rigidbody", "mass": 2, "isKinematic": True, "angularDrag": 0.5},
                                  {"type": "CapsuleCollider", "enabled": False, "radius": 0.2, "height": 1.9}]),
                group("Leaves", [model("Crown", "Trees/%sCrown" % kind)], pos=(0, 2.2, 0)),
            ],
        }],
    }


# house: the site's name
HOUSES = {"Cabin": "BuildSite", "Lodge": "BuildSiteLodge", "Cottage": "BuildSiteCottage", "Farm": "BuildSiteFarm",
          "StoneHouse": "BuildSiteStoneHouse", "Orchard": "BuildSiteOrchard"}
# The mask box covers the house up to its chimney and moves up by its height.
MASK_Y, MASK_H = 2.15, 4.4


def site_template(house):
    mesh_path = "Sites/House" + house
    target = group("BuildTarget", [
        group("House", [model("Walls", mesh_path,
                              extra=[{"type": "BoxCollider", "center": [0, 1.25, 0], "size": [3, 2.5, 3]}])]),
        group("Ghost", [model("Walls", "Sites/HouseGhost", material=GHOST)]),
        {"name": "Mask", "position": [0, MASK_Y, 0], "scale": [4.6, MASK_H, 4.6]},
        {"name": "MaskStart", "position": [0, MASK_Y, 0]},
        {"name": "MaskEnd", "position": [0, MASK_Y + MASK_H, 0]},
    ], pos=(0, 0, 2.7), components=[{"type": "clBuildTarget", "interactable": ".", "obj": "BuildTarget/House/Walls",
                                     "ghost": "BuildTarget/Ghost", "mask": "BuildTarget/Mask",
                                     "maskStart": "BuildTarget/MaskStart", "maskEnd": "BuildTarget/MaskEnd",
                                     "progress": 0}])
    return {
        "name": "BuildSite",
        "components": [{"type": "clInteractableBuild", "action": 7, "actionRange": 2.2, "visibleRange": 10,
                        "baseActivationTime": 100, "drainsResource": True, "drainedResource": 0,
                        "harvestCountBeforeDepletion": 1, "buildTarget": "BuildTarget"}],
        # The pile and the scaffolding belong to the site, not the house: they
        # go with the site when the house is finished.
        "children": [model("Planks", "Sites/LumberPile"), model("Scaffold", "Sites/Scaffold", (0, 0, 2.7)), target],
    }


def trees_and_sites():
    for kind in TREE_RADII:
        write("Game/Interactables/%s.json" % ("Tree" if kind == "Pine" else "Tree" + kind), tree_template(kind))
    for house, name in HOUSES.items():
        write("Game/Interactables/%s.json" % name, site_template(house))


def tree_kind_template(kind):
    return "Game/Interactables/" + ("Tree" if kind == "Pine" else "Tree" + kind)


# ---------------------------------------------------------------- wood plan

HITS = 4            # axe hits before the felling one
WOOD_MIN = 3        # least silent payload of a tree
STATS = [(1, 50), (50, 600), (50, 50)]   # (wood per hit, carry capacity)


def tree_wood(harvest, carry):
    return HITS * min(harvest, carry) + min(WOOD_MIN, carry)


def trees_needed(level, extra_cost, margin=1.1):
    need = 0
    for harvest, carry in STATS:
        cost = level * 10 + harvest * 100 + 40 + extra_cost
        need = max(need, math.ceil(cost * margin / tree_wood(harvest, carry)))
    return need


# ---------------------------------------------------------------- layouts


class Map:
    def __init__(self, level, name, seed):
        self.level = level
        self.name = name
        self.rng = random.Random(seed)
        self.sites = []        # (x, z)
        self.start = (0, 3)
        self.start_rot = 0
        self.points = []       # accepted tree/node spots

    def house(self, site):
        return (site[0], site[1] + 2.7)

    def ok(self, p, spacing):
        x, z = p
        if math.hypot(x - self.start[0], z - self.start[1]) < 2.6:
            return False
        for s in self.sites:
            hx, hz = self.house(s)
            if math.hypot(x - hx, z - hz) < 4.6 or math.hypot(x - s[0], z - s[1]) < 3.0:
                return False
            # The straight walk from the tree to every site keeps clear of
            # every house (houses stand 1.5 either side of their centre).
            for t in self.sites:
                if seg_hits_box(p, t, self.house(t), 2.2):
                    return False
        for q in self.points:
            if math.hypot(x - q[0], z - q[1]) < spacing:
                return False
        return True

    def take(self, candidates, count, spacing=3.2):
        for p in candidates:
            if len(self.points) >= count:
                break
            if self.ok(p, spacing):
                self.points.append(p)

    def fill(self, count, box, spacing=3.2, within=None):
        x0, z0, x1, z1 = box
        tries = 0
        while len(self.points) < count and tries < 20000:
            tries += 1
            p = (self.rng.uniform(x0, x1), self.rng.uniform(z0, z1))
            if within and not within(p):
                continue
            if self.ok(p, spacing):
                self.points.append(p)
        if len(self.points) < count:
            raise SystemExit("%s: only %d of %d trees fit" % (self.name, len(self.points), count))


def seg_hits_box(a, b, c, half):
    """Does the segment a-b pass through the square of half size `half`
    about c (sampled finely)?"""
    for i in range(41):
        t = i / 40.0
        x = a[0] + (b[0] - a[0]) * t
        z = a[1] + (b[1] - a[1]) * t
        if abs(x - c[0]) < half and abs(z - c[1]) < half:
            return True
    return False


def ring(cx, cz, r, n, phase=0.0):
    return [(cx + r * math.cos(phase + 2 * math.pi * i / n), cz + r * math.sin(phase + 2 * math.pi * i / n))
            for i in range(n)]


def jitter(rng, pts, amount):
    return [(x + rng.uniform(-amount, amount), z + rng.uniform(-amount, amount)) for x, z in pts]


# ---------------------------------------------------------------- map writer

# map: (tree kinds, the weighting by repeats; house)
THEMES = {
    "Level_03": (["Pine", "Pine", "Birch", "Oak"], "Cabin"),            # riverbank
    "Level_04": (["Oak", "Oak", "Pine", "Birch"], "Cottage"),           # the clearing
    "Level_05": (["Oak", "Maple", "Apple"], "Farm"),                    # twin farms
    "Level_06": (["Apple", "Apple", "Blossom"], "Orchard"),             # the orchard
    "Level_07": (["Dead", "Pine", "Pine"], "StoneHouse"),               # the quarry
    "Level_08": (["Maple", "Birch", "Oak", "Maple"], "Cottage"),        # the spiral
    "Level_09": (["SnowPine", "SnowPine", "SnowPine", "Birch"], "Lodge"),  # frost hollow
}
SECOND_SITE_COST = 40


# Grey detail over each ground (tools/make_detail_textures): which one, how
# many world units it repeats over, how strongly.
GRASS = ("Grass", 5.0, 0.3)
SOIL = ("Soil", 4.0, 0.32)
SNOW = ("Sand", 8.0, 0.2)


def ground_material(color, detail):
    name, scale, strength = detail
    return {"color": list(color), "detail": "Textures/Detail/" + name, "detailScale": scale,
            "detailStrength": strength}


def build_map(m, nodes, ground_color, ground_scale, ground_center, looks, props_nodes, background=None,
              extra_children=None, environment="Meadow", detail=GRASS):
    spawn = m.points[:nodes]
    trees = m.points[nodes:]
    # The theme's tree kinds, mixed by a generator of their own so that the
    # layout's draws stay as they were.
    tree_kinds, house = THEMES[m.name]
    pick = random.Random(m.name)
    kinds = [pick.choice(tree_kinds) for _ in trees]
    children = [
        {
            "name": "Ground",
            "position": [ground_center[0], 0, ground_center[1]],
            "scale": [ground_scale[0], 1, ground_scale[1]],
            "layer": "Ground",
            "components": [
                # Flat under everything: it takes shadows, it throws none.
                {"type": "MeshRenderer", "mesh": "Plane", "material": ground_material(ground_color, detail),
                 "castShadows": False},
                {"type": "BoxCollider", "center": [0, -0.1, 0], "size": [10, 0.2, 10]},
            ],
        },
        # The sky, ambient light and fog of the level's theme.
        {"name": "Environment", "template": "Environments/" + environment},
        {"name": "StartPoint", "position": [m.start[0], 0, m.start[1]], "rotation": [0, m.start_rot, 0]},
        {"name": "ExitPoint", "position": [ground_center[0], 0, ground_center[1] + ground_scale[1] * 5 - 2]},
        group("SpawnNodes", [{"name": "Node%d" % i, "position": [round(x, 2), 0, round(z, 2)]}
                             for i, (x, z) in enumerate(spawn)]),
        group("Trees", [inst("Tree%02d" % i, tree_kind_template(kinds[i]), (x, 0, z), rot=(0, m.rng.randrange(360), 0))
                        for i, (x, z) in enumerate(trees)]),
    ]
    targets = []
    for i, (x, z) in enumerate(m.sites):
        name = "Site" if i == 0 else "Site%d" % (i + 1)
        comps = None
        if i > 0:
            # Only the first site's cost is set by the director; the others
            # keep the price written here.
            comps = [{"type": "clInteractableBuild", "baseActivationTime": SECOND_SITE_COST}]
        children.append(inst(name, "Game/Interactables/" + HOUSES[house], (x, 0, z), components=comps))
        targets.append(name + "/BuildTarget")
    children.append(group("Looks", [group(n, kids, active=False) for n, kids in looks]))
    children.append(group("Props", props_nodes))
    if background:
        children.append(background)
    if extra_children:
        children.extend(extra_children)
    children.append({"name": "Tutorial", "active": False})
    doc = {
        "name": m.name,
        "components": [{
            "type": "clPlatformBase",
            "platformType": 4,
            "playerStartPos": "StartPoint",
            "playerExitPos": "ExitPoint",
            "enemySpawnNodes": ["SpawnNodes/Node%d" % i for i in range(len(spawn))],
            "buildTargetsArray": targets,
            "visualRoots": ["Looks/" + n for n, _ in looks],
            "props": [],
            "cameraIndex": 0,
            "available": True,
            "tutorialRoot": "Tutorial",
        }],
        "children": children,
    }
    write("Levels/%s.json" % m.name, doc)
    return len(trees), len(spawn)


def scatter(m, tmpl, count, box, prefix, keep=1.6, rot=True):
    """Decorations on free ground: away from trees, sites and the start."""
    out = []
    x0, z0, x1, z1 = box
    tries = 0
    while len(out) < count and tries < 5000:
        tries += 1
        x, z = m.rng.uniform(x0, x1), m.rng.uniform(z0, z1)
        if any(math.hypot(x - p[0], z - p[1]) < keep for p in m.points):
            continue
        if math.hypot(x - m.start[0], z - m.start[1]) < 1.5:
            continue
        if any(math.hypot(x - s[0], z - s[1] - 1.3) < 3.6 for s in m.sites):
            continue
        out.append(inst("%s%02d" % (prefix, len(out)), tmpl, (x, 0, z),
                        rot=(0, m.rng.randrange(360), 0) if rot else None,
                        scale=[round(m.rng.uniform(0.8, 1.3), 2)] * 3))
    return out


def flower_field(m, count, box, cap):
    patches = scatter(m, "Game/Decorations/FlowerPatch", count, box, "Patch", keep=1.2)
    return {
        "name": "Flowers",
        "components": [{
            "type": "clRandomStartActivation",
            "mode": 5,
            "objectsToActivate": ["Looks/%s/Flowers/%s" % ("{look}", p["name"]) for p in patches],
            "randomizeRotation": True,
            "rotationRange": [0, 360, 0],
            "maxCap": cap,
        }],
        "children": patches,
    }


def look(name, parts):
    """A visual root; fixes the object paths of random activators in it."""
    fixed = []
    for p in parts:
        for c in p.get("components", []):
            if "objectsToActivate" in c:
                c["objectsToActivate"] = [s.replace("{look}", name) for s in c["objectsToActivate"]]
        fixed.append(p)
    return (name, fixed)


def boulder_ring(prefix, spots, mode, rotate=True):
    """Boulders switched on at random per level, outside the play area."""
    stones = [inst("%s%d" % (prefix, i), "Game/Props/Boulder", (x, 0, z)) for i, (x, z) in enumerate(spots)]
    return group(prefix + "s", stones, components=[{
        "type": "clLevelColliderRandomizer",
        "mode": mode,
        "objectsToActivate": ["Props/%ss/%s" % (prefix, s["name"]) for s in stones],
        "randomizeRotation": rotate,
        "rotationRange": [0, 360, 0],
    }])


def background(prefabs, origin, rows=8, cols=8, space=14):
    return {
        "name": "Background",
        "components": [{"type": "clBackgroundRandomizer", "prefabs": prefabs, "rowCount": rows,
                        "columnCount": cols, "columnSpace": space, "rowSpace": space,
                        "matrixOrig": list(origin)}],
    }


# ---------------------------------------------------------------- the maps

REPORT = []


BLOCKING = {"Game/Props/Boulder": (1.0, 1.0), "Game/Props/Windmill": (1.2, 1.2), "Game/Props/Crystal": (0.8, 0.8),
            "Game/Props/Fence": (1.4, 1.4), "Game/Props/MineCart": (1.2, 6.4), "Game/Props/Boat": (7.5, 5.5)}


def blockers(nodes, base=(0, 0)):
    for n in nodes:
        pos = n.get("position", [0, 0, 0])
        at = (base[0] + pos[0], base[1] + pos[2])
        if n.get("template") in BLOCKING:
            yield n["name"], at, BLOCKING[n["template"]]
        for c in n.get("children", []):
            yield from blockers([c], at)


def hull(pts):
    pts = sorted(set(pts))
    def cross(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])
    lo, hi = [], []
    for p in pts:
        while len(lo) >= 2 and cross(lo[-2], lo[-1], p) <= 0:
            lo.pop()
        lo.append(p)
    for p in reversed(pts):
        while len(hi) >= 2 and cross(hi[-2], hi[-1], p) <= 0:
            hi.pop()
        hi.append(p)
    return lo[:-1] + hi[:-1]


def dist_to_hull(poly, q):
    """Distance from q to the convex polygon (0 inside)."""
    inside = True
    best = 1e9
    for i in range(len(poly)):
        a, b = poly[i], poly[(i + 1) % len(poly)]
        if (b[0] - a[0]) * (q[1] - a[1]) - (b[1] - a[1]) * (q[0] - a[0]) < 0:
            inside = False
        dx, dz = b[0] - a[0], b[1] - a[1]
        t = max(0, min(1, ((q[0] - a[0]) * dx + (q[1] - a[1]) * dz) / (dx * dx + dz * dz)))
        best = min(best, math.hypot(q[0] - a[0] - t * dx, q[1] - a[1] - t * dz))
    return 0 if inside else best


def check_props(m, props_nodes):
    """Props with colliders stay clear of the play area: the hull of the
    trees, the sites with their houses and the start point."""
    pts = list(m.points) + [m.start]
    for sx, sz in m.sites:
        pts += [(sx - 1.5, sz), (sx + 1.5, sz), (sx - 1.5, sz + 4.2), (sx + 1.5, sz + 4.2)]
    poly = hull(pts)
    for name, (x, z), (rx, rz) in blockers(props_nodes):
        # Sample the prop's footprint: centre, corners and edge middles.
        for fx in (-1, 0, 1):
            for fz in (-1, 0, 1):
                if dist_to_hull(poly, (x + fx * rx, z + fz * rz)) < 1.2:
                    raise SystemExit("%s: prop %s at (%.1f, %.1f) stands in the play area" % (m.name, name, x, z))


def add(m, nodes, *args, **kw):
    check_props(m, args[4])
    trees, spawn = build_map(m, nodes, *args, **kw)
    REPORT.append("%s: %d trees + %d spawn nodes, %d site(s)" % (m.name, trees, spawn, len(m.sites)))


def level_03():
    # Riverbank: a stream runs up the middle, trees on both banks, the
    # house at the far end; a boat drifts on the lake beyond.
    m = Map(3, "Level_03", 303)
    m.start = (0, 1)
    m.sites = [(0, 22)]
    need = trees_needed(3, 0)
    cands = []
    for row in range(8):
        z = 2 + row * 2.9
        for x in (-3.6, -7.0, -10.4, 3.6, 7.0, 10.4):
            cands.append((x + (1.2 if row % 2 else 0) * (1 if x > 0 else -1), z))
    m.take(jitter(m.rng, cands, 0.4), need)
    m.fill(need, (-12, 0, 12, 24))
    stream = mesh("Stream", (0, 0.02, 12), (0.25, 1, 2.4), "Plane", (0.3, 0.55, 0.8))
    looks = [
        look("Spring", [group("Stream", [stream]),
                        group("Reeds", scatter(m, "Game/Decorations/Reeds", 10, (-2, 2, 2, 20), "Reed", keep=1.2)),
                        flower_field(m, 10, (-12, 0, 12, 26), 6),
                        group("Rocks", scatter(m, "Game/Decorations/Rock", 6, (-13, -1, 13, 27), "Rock"))]),
        look("Autumn", [group("Stream", [dict(stream, name="Stream")]),
                        group("Bushes", scatter(m, "Game/Decorations/Bush", 8, (-13, -1, 13, 27), "Bush")),
                        group("Mushrooms", scatter(m, "Game/Decorations/Mushroom", 10, (-13, -1, 13, 27), "Mush"))]),
    ]
    props_nodes = [inst("Boat", "Game/Props/Boat", (0, 0, 38)),
                   inst("Lantern0", "Game/Props/Lantern", (-15, 0, 10)),
                   inst("Lantern1", "Game/Props/Lantern", (15, 0, 16))]
    add(m, 8, (0.4, 0.66, 0.3), (3.2, 3.4), (0, 12), looks, props_nodes, environment="Spring",
        background=background(["Game/Decorations/BgCloud", "Game/Decorations/BgIsland"], (-56, 30, 60)))


def level_04():
    # The clearing: two rings of trees round a central house.
    m = Map(4, "Level_04", 404)
    m.start = (0, -1)
    m.sites = [(0, 11)]
    need = trees_needed(4, 0)
    cands = ring(0, 13.7, 7.5, 13, 0.2) + ring(0, 13.7, 11.0, 20, 0.0) + ring(0, 13.7, 14.4, 26, 0.1)
    m.take(jitter(m.rng, cands, 0.3), need)
    m.fill(need, (-15, -2, 15, 29), within=lambda p: math.hypot(p[0], p[1] - 13.7) < 15)
    looks = [
        look("Meadow", [flower_field(m, 14, (-13, 0, 13, 27), 8),
                        group("Bushes", scatter(m, "Game/Decorations/Bush", 6, (-14, 0, 14, 28), "Bush")),
                        group("Stumps", scatter(m, "Game/Decorations/Stump", 5, (-12, 2, 12, 26), "Stump"))]),
        look("Stones", [group("Rocks", scatter(m, "Game/Decorations/Rock", 12, (-14, 0, 14, 28), "Rock"))]),
    ]
    props_nodes = [
        boulder_ring("Boulder", ring(0, 13.7, 18.5, 14, 0.25), 0),
        inst("Windmill", "Game/Props/Windmill", (-17, 0, 32)),
    ]
    # The meadow's green, as on the first levels: one theme, one palette.
    add(m, 10, (0.36, 0.62, 0.28), (4.4, 4.4), (0, 13.7), looks, props_nodes)


def level_05():
    # Twin farms: one house on each side, a copse between them.
    m = Map(5, "Level_05", 505)
    m.start = (0, 2)
    m.sites = [(-8, 16), (8, 16)]
    need = trees_needed(5, SECOND_SITE_COST)
    cands = []
    for cx, cz in ((-4, 7), (4, 7), (0, 13), (-10, 5), (10, 5), (0, 25), (-9, 27), (9, 27)):
        cands += ring(cx, cz, 1.7, 3, m.rng.uniform(0, 6)) + ring(cx, cz, 4.2, 7, m.rng.uniform(0, 6))
    m.take(jitter(m.rng, cands, 0.3), need)
    m.fill(need, (-15, -1, 15, 31))
    fences = [inst("Fence%d" % i, "Game/Props/Fence", (x, 0, z), rot=(0, r, 0))
              for i, (x, z, r) in enumerate([(-18.5, 10, 90), (-18.5, 13, 90), (-18.5, 16, 90), (18.5, 10, 90),
                                             (18.5, 13, 90), (18.5, 16, 90)])]
    looks = [
        look("Farm", [flower_field(m, 12, (-14, 0, 14, 30), 7),
                      group("Bushes", scatter(m, "Game/Decorations/Bush", 8, (-15, 0, 15, 31), "Bush"))]),
        look("Harvest", [group("Stumps", scatter(m, "Game/Decorations/Stump", 8, (-14, 0, 14, 30), "Stump")),
                         group("Mushrooms", scatter(m, "Game/Decorations/Mushroom", 8, (-14, 0, 14, 30), "Mush"))]),
    ]
    props_nodes = [group("Fences", fences),
                   inst("Windmill", "Game/Props/Windmill", (20, 0, 27)),
                   inst("Cart", "Game/Props/MineCart", (-21, 0, 22))]
    add(m, 10, (0.55, 0.68, 0.3), (4.6, 4.2), (0, 15), looks, props_nodes, environment="Farm")


def level_06():
    # The orchard: straight rows either side of a central lane.
    m = Map(6, "Level_06", 606)
    m.start = (0, 1)
    m.sites = [(0, 26)]
    need = trees_needed(6, 0)
    cands = []
    for row in range(9):
        for col in (-3.4, -6.8, -10.2, 3.4, 6.8, 10.2):
            cands.append((col, 3 + row * 3.3))
    m.take(cands, need)
    m.fill(need, (-12, 1, 12, 30))
    looks = [
        look("Blossom", [flower_field(m, 16, (-1.8, 3, 1.8, 22), 10),
                         group("Bushes", scatter(m, "Game/Decorations/Bush", 8, (-14, 0, 14, 32), "Bush"))]),
        look("Fallow", [group("Stumps", scatter(m, "Game/Decorations/Stump", 10, (-13, 0, 13, 32), "Stump"))]),
    ]
    props_nodes = [inst("Windmill0", "Game/Props/Windmill", (-15, 0, 32)),
                   inst("Windmill1", "Game/Props/Windmill", (15, 0, 34)),
                   inst("Lantern0", "Game/Props/Lantern", (-14, 0, 4)),
                   inst("Lantern1", "Game/Props/Lantern", (14, 0, 4))]
    add(m, 12, (0.5, 0.72, 0.34), (3.2, 4.0), (0, 16), looks, props_nodes, environment="Blossom",
        background=background(["Game/Decorations/BgCloud"], (-56, 35, 65)))


def level_07():
    # The quarry: grey ground, tree clusters between spoil heaps, boulders
    # that come and go per level, a mine cart on its rails.
    m = Map(7, "Level_07", 707)
    m.start = (-8, 1)
    m.start_rot = 20
    m.sites = [(6, 20)]
    need = trees_needed(7, 0)
    cands = []
    for cx, cz in ((-9, 9), (-3, 16), (-9, 23), (9, 6), (1, 5), (4, 29), (-3, 30), (11, 13)):
        cands += ring(cx, cz, 1.8, 3, m.rng.uniform(0, 6)) + ring(cx, cz, 4.6, 8, m.rng.uniform(0, 6))
    m.take(jitter(m.rng, cands, 0.3), need)
    m.fill(need, (-13, 0, 13, 32))
    looks = [
        look("Gravel", [group("Rocks", scatter(m, "Game/Decorations/Rock", 18, (-14, -1, 14, 33), "Rock")),
                        group("Stumps", scatter(m, "Game/Decorations/Stump", 4, (-14, -1, 14, 33), "Stump"))]),
        look("Moss", [group("Bushes", scatter(m, "Game/Decorations/Bush", 10, (-14, -1, 14, 33), "Bush")),
                      flower_field(m, 8, (-14, -1, 14, 33), 5)]),
    ]
    left = [(-18, 4 + 5 * i) for i in range(6)]
    right = [(18, 2 + 5 * i) for i in range(6)]
    props_nodes = [
        boulder_ring("Boulder", left + right, 0),
        boulder_ring("Marker", [(-6, 36.5), (0, 36.5), (6, 36.5)], 1, rotate=False),
        inst("Cart", "Game/Props/MineCart", (21, 0, 17)),
        inst("Crystal", "Game/Props/Crystal", (-20.5, 0, 33)),
    ]
    add(m, 11, (0.6, 0.58, 0.52), (4.4, 4.2), (0, 16), looks, props_nodes, environment="Gravel", detail=SOIL)


def level_08():
    # The spiral: trees wind out from the house at the centre.
    m = Map(8, "Level_08", 808)
    m.start = (0, -2)
    m.sites = [(0, 12)]
    need = trees_needed(8, 0)
    cands = []
    a = 0.0
    while 5.2 + 1.35 * a < 17.5:
        r = 5.2 + 1.35 * a
        cands.append((r * math.cos(a), 14.7 + r * math.sin(a)))
        a += 3.5 / r
    m.take(cands, need, spacing=2.9)
    m.fill(need, (-17, -3, 17, 32), spacing=3.0, within=lambda p: math.hypot(p[0], p[1] - 14.7) < 17.5)
    looks = [
        look("Bloom", [flower_field(m, 18, (-15, -2, 15, 30), 12),
                       group("Mushrooms", scatter(m, "Game/Decorations/Mushroom", 8, (-15, -2, 15, 30), "Mush"))]),
        look("Dry", [group("Rocks", scatter(m, "Game/Decorations/Rock", 10, (-15, -2, 15, 30), "Rock"))]),
    ]
    props_nodes = [inst("Crystal%d" % i, "Game/Props/Crystal", (x, 0, z))
                   for i, (x, z) in enumerate([(-20, -4), (20, -4), (-20, 33), (20, 33)])]
    props_nodes.append(boulder_ring("Boulder", ring(0, 14.7, 21.5, 16, 0.1), 3))
    add(m, 12, (0.42, 0.64, 0.36), (4.6, 4.6), (0, 14.7), looks, props_nodes, environment="Bloom",
        background=background(["Game/Decorations/BgIsland", "Game/Decorations/BgCloud"], (-56, 25, 70)))


def level_09():
    # Frost hollow: snowfield, pine clusters and two lodges to raise.
    m = Map(9, "Level_09", 909)
    m.start = (0, 0)
    m.sites = [(-6, 22), (7, 12)]
    need = trees_needed(9, SECOND_SITE_COST)
    cands = []
    for cx, cz in ((-8, 8), (0, 12), (8, 24), (-1, 28), (-11, 17), (11, 4), (-12, 28), (12, 30), (3, 5)):
        cands += ring(cx, cz, 1.7, 3, m.rng.uniform(0, 6)) + ring(cx, cz, 4.3, 7, m.rng.uniform(0, 6))
    m.take(jitter(m.rng, cands, 0.3), need)
    m.fill(need, (-17, -3, 17, 35), spacing=3.0)
    looks = [
        look("Snow", [group("Pines", scatter(m, "Game/Decorations/SnowPine", 10, (-19, -4, 19, 37), "Pine",
                                             keep=2.0)),
                      group("Rocks", scatter(m, "Game/Decorations/Rock", 8, (-19, -4, 19, 37), "Rock"))]),
        look("Thaw", [group("Bushes", scatter(m, "Game/Decorations/Bush", 8, (-19, -4, 19, 37), "Bush")),
                      flower_field(m, 8, (-19, -4, 19, 37), 4)]),
    ]
    props_nodes = [inst("Crystal0", "Game/Props/Crystal", (-21.5, 0, 6)),
                   inst("Crystal1", "Game/Props/Crystal", (21.5, 0, 36)),
                   inst("Lantern0", "Game/Props/Lantern", (-20.5, 0, 20)),
                   inst("Lantern1", "Game/Props/Lantern", (20.5, 0, 14)),
                   boulder_ring("Boulder", [(-21.5, 30), (21.5, 24), (-21.5, 14), (21.5, 2)], 0)]
    # Snow a shade under white, so the sun does not wash it out.
    add(m, 12, (0.8, 0.85, 0.9), (4.8, 4.8), (0, 16), looks, props_nodes, environment="Snow", detail=SNOW,
        background=background(["Game/Decorations/BgIceberg", "Game/Decorations/BgCloud"], (-56, 25, 70)))


def container(count):
    write("Levels/LevelContainer.json", {
        "name": "LevelContainer",
        "components": [{
            "type": "clLevelDataContainer",
            "levelDefinitions": [{"levelType": 0, "hardcodedLevelIndex": i, "worldLocation": -1}
                                 for i in range(count)],
        }],
    })


def main():
    decorations()
    props()
    trees_and_sites()
    for f in (level_03, level_04, level_05, level_06, level_07, level_08, level_09):
        f()
    if os.environ.get("WRITE_CONTAINER"):
        container(10)
    for line in REPORT:
        print(line)


if __name__ == "__main__":
    main()
