#!/usr/bin/env python3
"""Writes the lumberjack into the player template: the body's parts (the
models from tools/make_models) and the animator's clips, states and
transitions. Everything else in resources/Game/Players/Player_0.json (the
player's components, pivots, the scanner, the fever marks, the city's
weapons and tools) is kept as it stands, so running it again changes
nothing. Run from anywhere: python3 tools/gen_player.py [--out DIR]."""
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
PLAYER = "Game/Players/Player_0.json"
PAINTED = "Models/Painted"

# Pivots, from the player's feet; the models hang from them.
HIP = 0.74
TORSO = [0, HIP, 0]
NECK = [0, 0.62, 0]
SHOULDER = 0.33, 0.53
GRIP = [0, -0.53, 0.02]      # the fist, below the shoulder
LEG_X = 0.12
STACK_LOGS = 10               # logs on the pack frame when the load is full
LOG_STEP = 0.158


def renderer(mesh, material=PAINTED):
    return {"type": "MeshRenderer", "mesh": mesh, "material": material}


def part(name, position, mesh=None, children=None, rotation=None, scale=None, active=None, extra=None):
    node = {"name": name, "position": position}
    if rotation is not None:
        node["rotation"] = rotation
    if scale is not None:
        node["scale"] = scale
    if active is not None:
        node["active"] = active
    comps = ([renderer("Models/Lumberjack/" + mesh)] if mesh else []) + (extra or [])
    if comps:
        node["components"] = comps
    if children:
        node["children"] = children
    return node


def wood_stack():
    logs = []
    for i in range(STACK_LOGS):
        # Two by two, ends to the back, each a little off the last.
        row, side = divmod(i, 2)
        x = (side * 2 - 1) * 0.09 + (0.015, -0.01, 0.02, -0.015, 0.005)[row % 5]
        turn = (3, -4, 2, -2, 5)[(i * 3) % 5]
        logs.append(part("Log%d" % i, [round(x, 3), 0.09 + row * LOG_STEP, -0.13], "Log",
                         rotation=[0, 90 + turn, 0]))
    return part("WoodStack", [0, 0.12, -0.2], children=[part("Frame", [0, 0, 0], "CarryFrame")] + logs,
                active=False)


def right_arm(old_arm):
    """The right arm with the tools in its fist. The axe and hammer are ours;
    the city's tools and clubs keep their parts, moved into the new fist."""
    kept = {c["name"]: c for c in old_arm.get("children", [])}
    tools = [
        part("Axe", GRIP, "Axe", rotation=[90, 0, 0], active=False,
             children=[{"name": "BladePivot", "position": [0, 0.63, 0.2]}]),
        part("Hammer", GRIP, "Hammer", rotation=[90, 0, 0], active=False),
    ]
    for name in ("Crowbar", "Lockpick", "Bat", "Baton"):
        node = dict(kept[name])
        node["position"] = GRIP
        tools.append(node)
    return part("ArmR", [SHOULDER[0], SHOULDER[1], 0], "Arm", children=tools)


def body(old_model):
    old = {c["name"]: c for c in old_model["children"]}
    old_torso = {c["name"]: c for c in old.get("Torso", {}).get("children", [])}
    arm_r = old_torso.get("ArmR") or old["ArmR"]
    pack = dict(old_torso.get("Backpack") or old["Backpack"])
    pack["position"] = [0, 0.32, -0.25]
    torso = part("Torso", TORSO, "Torso", children=[
        part("Head", NECK, "Head"),
        right_arm(arm_r),
        part("ArmL", [-SHOULDER[0], SHOULDER[1], 0], "Arm"),
        pack,
        wood_stack(),
    ])
    return [torso, part("LegR", [LEG_X, HIP, 0], "Leg"), part("LegL", [-LEG_X, HIP, 0], "Leg")]


# ---------------------------------------------------------------- clips
# A pose: part -> rotation (Euler degrees), plus "lift" (the torso's height
# over its rest) and "hop" (the whole body's). Every clip drives every part,
# so no state leaves a limb where the last one put it.

PARTS = ["Torso", "Torso/Head", "Torso/ArmR", "Torso/ArmL", "LegR", "LegL"]
REST = {"Torso/ArmR": [0, 0, 5], "Torso/ArmL": [0, 0, -5]}


def pose(**kw):
    p = {k: list(v) for k, v in REST.items()}
    names = {"torso": "Torso", "head": "Torso/Head", "arm_r": "Torso/ArmR", "arm_l": "Torso/ArmL",
             "leg_r": "LegR", "leg_l": "LegL"}
    for k, v in kw.items():
        p[names.get(k, k)] = v
    return p


def clip(name, length, keys, loop=True, events=None, root_rotation=False):
    """keys: [(time, pose)]."""
    def r(x):
        return round(x, 4)
    channels = [{"path": "", "property": "position",
                 "keys": [[r(t), [0, r(p.get("hop", 0)), 0]] for t, p in keys]}]
    channels.append({"path": "Torso", "property": "position",
                     "keys": [[r(t), [0, r(HIP + p.get("lift", 0)), 0]] for t, p in keys]})
    for path in PARTS:
        channels.append({"path": path, "property": "rotation",
                         "keys": [[r(t), [r(x) for x in p.get(path, [0, 0, 0])]] for t, p in keys]})
    if root_rotation:
        channels.append({"path": "", "property": "rotation",
                         "keys": [[r(t), p.get("fall", [0, 0, 0])] for t, p in keys]})
    c = {"name": name, "length": length, "loop": loop}
    if events:
        c["events"] = [{"time": t, "name": n} for t, n in events]
    c["channels"] = channels
    return c


def walk_cycle(length, stride, arm, lean, bob, twist, arm_base=(0, 0)):
    q = length / 4
    keys = []
    for i, s in enumerate((1, 0, -1, 0, 1)):
        keys.append((i * q, pose(
            leg_r=[stride * s, 0, 0], leg_l=[-stride * s, 0, 0],
            arm_r=[arm_base[0] - arm * s, 0, 6 + arm_base[1]], arm_l=[arm_base[0] + arm * s, 0, -6 - arm_base[1]],
            torso=[lean, twist * s, 0], head=[-lean * 0.6, -twist * s * 0.6, 0],
            lift=bob if s == 0 else 0)))
    return keys


def clips():
    idle = [(0, pose()), (0.8, pose(torso=[1.5, 0, 0], head=[2, 5, 0], arm_r=[0, 0, 8], arm_l=[0, 0, -8],
                                    lift=0.012)), (1.6, pose())]
    carry_rest = dict(torso=[9, 0, 0], head=[-7, 0, 0], arm_r=[-28, 0, -10], arm_l=[-28, 0, 10])
    carry_idle = [(0, pose(**carry_rest, lift=-0.01)),
                  (0.8, pose(**dict(carry_rest, torso=[11, 0, 0]), lift=0.0)),
                  (1.6, pose(**carry_rest, lift=-0.01))]
    axe = [(0, pose()),
           (0.315, pose(torso=[-10, 10, 0], head=[8, -6, 0], arm_r=[-168, 0, -14], arm_l=[-150, 0, 18],
                        leg_r=[-6, 0, 0], leg_l=[8, 0, 0], lift=0.01)),
           (0.45, pose(torso=[16, -10, 0], head=[-6, 6, 0], arm_r=[-28, 0, -6], arm_l=[-40, 0, 22],
                       leg_r=[-10, 0, 0], leg_l=[10, 0, 0], lift=-0.03)),
           (0.55, pose(torso=[14, -8, 0], head=[-6, 5, 0], arm_r=[-22, 0, -6], arm_l=[-34, 0, 20],
                       leg_r=[-10, 0, 0], leg_l=[10, 0, 0], lift=-0.03)),
           (0.8, pose())]
    hammer = [(0, pose(arm_l=[-40, 0, 10])),
              (0.28, pose(torso=[-6, 8, 0], head=[10, -4, 0], arm_r=[-155, 0, -10], arm_l=[-45, 0, 14],
                          leg_r=[-6, 0, 0], leg_l=[6, 0, 0])),
              (0.4, pose(torso=[14, -6, 0], head=[-4, 4, 0], arm_r=[-32, 0, -4], arm_l=[-50, 0, 16],
                         leg_r=[-8, 0, 0], leg_l=[8, 0, 0], lift=-0.025)),
              (0.5, pose(torso=[12, -5, 0], head=[-4, 4, 0], arm_r=[-24, 0, -4], arm_l=[-48, 0, 14],
                         leg_r=[-8, 0, 0], leg_l=[8, 0, 0], lift=-0.025)),
              (0.7, pose(arm_l=[-40, 0, 10]))]
    cheer = dict(arm_r=[0, 0, 150], arm_l=[0, 0, -150], head=[-12, 0, 0], torso=[-5, 0, 0])
    win = [(0, pose(**cheer)),
           (0.12, pose(**dict(cheer, torso=[6, 0, 0]), lift=-0.06)),
           (0.32, pose(**dict(cheer, arm_r=[0, 0, 170], arm_l=[0, 0, -170]), leg_r=[-18, 0, 0], leg_l=[-12, 0, 0],
                       hop=0.3)),
           (0.52, pose(**cheer, hop=0.0)),
           (0.62, pose(**dict(cheer, torso=[4, 0, 0]), lift=-0.04)),
           (0.8, pose(**dict(cheer, arm_r=[0, 0, 135], arm_l=[0, 0, -135]))),
           (1.0, pose(**cheer))]
    search = [(0, pose(torso=[18, 0, 0], arm_r=[-60, 0, 0], arm_l=[-60, 0, 0])),
              (0.5, pose(torso=[20, 6, 0], arm_r=[-40, 0, 20], arm_l=[-40, 0, -20], head=[6, 0, 0])),
              (1.0, pose(torso=[18, 0, 0], arm_r=[-60, 0, 0], arm_l=[-60, 0, 0]))]
    die = [(0, pose()), (1.0, dict(pose(arm_r=[0, 0, 60], arm_l=[0, 0, -60]), fall=[-85, 0, 0]))]
    melee = [(0, pose()), (0.2, pose(arm_r=[-140, 0, -20], torso=[0, -15, 0])),
             (0.32, pose(arm_r=[-40, 0, 30], torso=[0, 20, 0])), (0.5, pose())]
    return [
        clip("Idle", 1.6, idle),
        clip("Walk", 0.6, walk_cycle(0.6, 28, 26, 4, 0.03, 5)),
        clip("CarryIdle", 1.6, carry_idle),
        clip("CarryWalk", 0.7, walk_cycle(0.7, 20, 8, 12, 0.035, 3, arm_base=(-28, -16))),
        clip("AxeSwing", 0.8, axe, events=[(0.0, "ANIM_EV_ANIM_STARTED"), (0.45, "ANIM_EV_AXE_HARVEST_HIT"),
                                            (0.78, "ANIM_EV_ANIM_ENDED")]),
        clip("HammerSwing", 0.7, hammer, events=[(0.0, "ANIM_EV_ANIM_STARTED"), (0.4, "ANIM_EV_HAMMER_BUILD_HIT"),
                                                 (0.68, "ANIM_EV_ANIM_ENDED")]),
        clip("Search", 1.0, search),
        clip("Die", 1.0, die, loop=False, root_rotation=True),
        clip("MeleeSwing", 0.5, melee, loop=False),
        clip("Win", 1.0, win),
    ]


def controller(old):
    params = [p for p in old["parameters"] if p["name"] not in ("paramCarrying", "paramWin")]
    params += [{"name": "paramCarrying", "type": "bool", "default": False},
               {"name": "paramWin", "type": "bool", "default": False}]
    states = [{"name": n, "clip": c} for n, c in (
        ("Idle", "Idle"), ("Walk", "Walk"), ("CarryIdle", "CarryIdle"), ("CarryWalk", "CarryWalk"),
        ("AxeSwing", "AxeSwing"), ("HammerSwing", "HammerSwing"), ("Search", "Search"), ("Die", "Die"),
        ("MeleeAttack", "MeleeSwing"), ("Win", "Win"))]

    def when(*conds):
        return [{"parameter": p, "mode": m, **({"threshold": 0} if m in ("notEqual", "equals") else {})}
                for p, m in conds]
    moving, still = ("paramVelZ", "notEqual"), ("paramVelZ", "equals")
    loaded, empty = ("paramCarrying", "true"), ("paramCarrying", "false")
    alive = ("paramDie", "false")
    transitions = [
        {"from": "Any", "to": "Die", "conditions": when(("paramDie", "true"))},
        {"from": "Any", "to": "Win", "duration": 0.15, "conditions": when(("paramWin", "true"), alive)},
        {"from": "Any", "to": "AxeSwing", "duration": 0.05,
         "conditions": when(("paramToolAxe", "true"), alive, ("paramWin", "false"))},
        {"from": "Any", "to": "HammerSwing", "duration": 0.05,
         "conditions": when(("paramToolHammer", "true"), alive, ("paramWin", "false"))},
        {"from": "AxeSwing", "to": "Idle", "duration": 0.1, "conditions": when(("paramToolAxe", "false"))},
        {"from": "HammerSwing", "to": "Idle", "duration": 0.1, "conditions": when(("paramToolHammer", "false"))},
        {"from": "Idle", "to": "Search", "duration": 0.1, "conditions": when(("paramSearching", "true"))},
        {"from": "Search", "to": "Idle", "duration": 0.1, "conditions": when(("paramSearching", "false"))},
        {"from": "Idle", "to": "CarryIdle", "duration": 0.2, "conditions": when(loaded)},
        {"from": "Walk", "to": "CarryWalk", "duration": 0.2, "conditions": when(loaded)},
        {"from": "CarryIdle", "to": "Idle", "duration": 0.2, "conditions": when(empty)},
        {"from": "CarryWalk", "to": "Walk", "duration": 0.2, "conditions": when(empty)},
        {"from": "Idle", "to": "Walk", "duration": 0.1, "conditions": when(moving)},
        {"from": "Walk", "to": "Idle", "duration": 0.1, "conditions": when(still)},
        {"from": "CarryIdle", "to": "CarryWalk", "duration": 0.1, "conditions": when(moving)},
        {"from": "CarryWalk", "to": "CarryIdle", "duration": 0.1, "conditions": when(still)},
        {"from": "Any", "to": "MeleeAttack", "duration": 0.05,
         "conditions": when(("paramMeleeAttack", "true"), alive)},
        {"from": "MeleeAttack", "to": "Idle", "duration": 0.1, "exitTime": 1.0, "conditions": []},
    ]
    return {"type": "Animator", "parameters": params, "clips": clips(), "states": states,
            "transitions": transitions, "defaultState": "Idle"}


def dumps(value, indent=0, width=110):
    """JSON with whatever fits on a line kept on one line."""
    flat = json.dumps(value, separators=(", ", ": "))
    if len(flat) + indent <= width or not isinstance(value, (dict, list)) or not value:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, dict):
        items = ["%s%s: %s" % (pad, json.dumps(k), dumps(v, indent + 2, width)) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + dumps(v, indent + 2, width) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def main():
    root = ROOT
    if "--out" in sys.argv:
        root = sys.argv[sys.argv.index("--out") + 1]
    with open(os.path.join(ROOT, PLAYER)) as f:
        doc = json.load(f)
    model = next(c for c in doc["children"] if c["name"] == "Model")
    anim = next(c for c in model["components"] if c["type"] == "Animator")
    model["components"][model["components"].index(anim)] = controller(anim)
    model["children"] = body(model)
    jumper = next(c for c in doc["components"] if c["type"] == "clJumper")
    for key in ("handPropCrowbar", "handPropLockpick", "handPropAxe", "handPropHammer"):
        jumper[key] = "Model/Torso/ArmR/" + jumper[key].split("/ArmR/")[1]
    jumper["handAxeBladePivot"] = "Model/Torso/ArmR/Axe/BladePivot"
    jumper["backpack"] = "Model/Torso/Backpack"
    jumper["weaponsArray"] = ["Model/Torso/ArmR/" + w.split("/ArmR/")[1] for w in jumper["weaponsArray"]]
    others = [c for c in doc["components"] if c["type"] != "clCarriedWood"]
    others.append({"type": "clCarriedWood", "player": ".", "animator": "Model", "stack": "Model/Torso/WoodStack",
                   "logs": ["Model/Torso/WoodStack/Log%d" % i for i in range(STACK_LOGS)]})
    doc["components"] = others
    out = os.path.join(root, PLAYER)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "w") as f:
        f.write(dumps(doc) + "\n")


if __name__ == "__main__":
    main()
