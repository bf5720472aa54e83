#!/usr/bin/env python3
"""Writes the scavenger templates and their dropped loot under
resources/Game/Scavengers/: three block-built characters in different
clothes, each with a navigation agent, a body collider, an animator (idle,
walk, search, swing, flinch, fall) with head look-at, and a club whose
trigger collider hurts the player. Run from the repository root."""
import json
import os

OUT = os.path.join("resources", "Game", "Scavengers")

KINDS = [
    # jacket, trousers, hood, skin, club; speed
    {"jacket": [0.42, 0.45, 0.25], "trousers": [0.25, 0.22, 0.18], "hood": [0.3, 0.32, 0.2],
     "skin": [0.85, 0.68, 0.55], "club": [0.45, 0.3, 0.18], "speed": 2.6},
    {"jacket": [0.6, 0.28, 0.18], "trousers": [0.2, 0.2, 0.25], "hood": [0.45, 0.2, 0.14],
     "skin": [0.62, 0.45, 0.33], "club": [0.35, 0.35, 0.38], "speed": 2.9},
    {"jacket": [0.3, 0.35, 0.42], "trousers": [0.28, 0.25, 0.2], "hood": [0.2, 0.24, 0.3],
     "skin": [0.78, 0.6, 0.48], "club": [0.5, 0.36, 0.2], "speed": 2.3},
]


def cube(name, pos, scale, color, children=None, extra=None):
    o = {"name": name, "position": pos, "scale": scale,
         "components": [{"type": "MeshRenderer", "mesh": "Cube", "material": {"color": color}}]}
    if extra:
        o["components"] += extra
    if children:
        o["children"] = children
    return o


def pivot(name, pos, children):
    return {"name": name, "position": pos, "children": children}


def rot(path, keys):
    return {"path": path, "property": "rotation", "keys": keys}


def clips():
    swing = lambda a, t, loop: [[0, [a, 0, 0]], [t / 2, [-a, 0, 0]], [t, [a, 0, 0]]]
    return [
        {"name": "Idle", "length": 1.6, "loop": True, "channels": [
            {"path": "Body/Torso", "property": "position",
             "keys": [[0, [0, 1.1, 0]], [0.8, [0, 1.13, 0]], [1.6, [0, 1.1, 0]]]},
            rot("Body/ArmR", [[0, [0, 0, 4]], [0.8, [0, 0, 8]], [1.6, [0, 0, 4]]]),
            rot("Body/ArmL", [[0, [0, 0, -4]], [0.8, [0, 0, -8]], [1.6, [0, 0, -4]]])]},
        {"name": "Walk", "length": 0.6, "loop": True, "channels": [
            rot("Body/LegR", swing(30, 0.6, True)), rot("Body/LegL", swing(-30, 0.6, True)),
            rot("Body/ArmR", swing(-30, 0.6, True)), rot("Body/ArmL", swing(30, 0.6, True))]},
        {"name": "Search", "length": 1.2, "loop": True, "channels": [
            rot("Body/Torso", [[0, [25, 0, 0]], [0.6, [30, 0, 0]], [1.2, [25, 0, 0]]]),
            rot("Body/ArmR", [[0, [-60, 0, 0]], [0.3, [-80, 0, 10]], [0.6, [-60, 0, 0]], [0.9, [-80, 0, -10]],
                              [1.2, [-60, 0, 0]]]),
            rot("Body/ArmL", [[0, [-70, 0, 0]], [0.3, [-55, 0, -10]], [0.6, [-70, 0, 0]], [0.9, [-55, 0, 10]],
                              [1.2, [-70, 0, 0]]])]},
        {"name": "Attack", "length": 0.6, "loop": False, "channels": [
            rot("Body/ArmR", [[0, [0, 0, 0]], [0.25, [-160, 0, 0]], [0.4, [40, 0, 0]], [0.6, [0, 0, 0]]]),
            rot("Body/Torso", [[0, [0, 0, 0]], [0.25, [-8, 0, 0]], [0.4, [15, 0, 0]], [0.6, [0, 0, 0]]])]},
        {"name": "Hit", "length": 0.4, "loop": False, "channels": [
            rot("Body", [[0, [0, 0, 0]], [0.15, [-12, 0, 0]], [0.4, [0, 0, 0]]])]},
        {"name": "Die", "length": 1.0, "loop": False, "channels": [
            rot("Body", [[0, [0, 0, 0]], [0.3, [-20, 0, 0]], [1.0, [-88, 0, 0]]])]},
    ]


def animator():
    p = lambda name, kind: {"name": name, "type": kind, **({"default": 0} if kind == "float" else
                                                            {"default": False} if kind == "bool" else {})}
    cond = lambda param, mode, threshold=None: {"parameter": param, "mode": mode,
                                                **({"threshold": threshold} if threshold is not None else {})}
    moving = 0.002  # metres per frame
    return {
        "type": "Animator",
        "parameters": [p("paramVelZ", "float"), p("paramSearching", "bool"), p("paramWeaponEquipped", "bool"),
                       p("paramDie", "bool"), p("paramMeleeAttack", "trigger"), p("paramTakeDamage", "trigger")],
        "clips": clips(),
        "states": [{"name": n, "clip": n} for n in ["Idle", "Walk", "Search", "Attack", "Hit", "Die"]],
        "transitions": [
            {"from": "Any", "to": "Die", "duration": 0.1, "conditions": [cond("paramDie", "true")]},
            {"from": "Any", "to": "Hit", "duration": 0.05,
             "conditions": [cond("paramTakeDamage", "true"), cond("paramDie", "false")]},
            {"from": "Any", "to": "Attack", "duration": 0.05,
             "conditions": [cond("paramMeleeAttack", "true"), cond("paramDie", "false")]},
            {"from": "Hit", "to": "Idle", "exitTime": 1, "duration": 0.1},
            {"from": "Attack", "to": "Idle", "exitTime": 1, "duration": 0.1},
            {"from": "Idle", "to": "Search", "duration": 0.15, "conditions": [cond("paramSearching", "true")]},
            {"from": "Walk", "to": "Search", "duration": 0.15, "conditions": [cond("paramSearching", "true")]},
            {"from": "Search", "to": "Idle", "duration": 0.15, "conditions": [cond("paramSearching", "false")]},
            {"from": "Idle", "to": "Walk", "duration": 0.1, "conditions": [cond("paramVelZ", "greater", moving)]},
            {"from": "Walk", "to": "Idle", "duration": 0.15, "conditions": [cond("paramVelZ", "less", moving)]},
        ],
        "defaultState": "Idle",
        "ik.head": "Body/Head",
    }


def scavenger(k):
    club = cube("Weapon", [0, -0.62, 0.12], [0.07, 0.07, 0.6], k["club"], extra=[
        {"type": "BoxCollider", "isTrigger": True, "size": [1.6, 1.6, 1.2]}])
    club["tag"] = "ScavengerAIMeleeWeapon"
    club["layer"] = "ScavengerAIMeleeWeapon"
    body = pivot("Body", [0, 0, 0], [
        cube("Torso", [0, 1.1, 0], [0.52, 0.6, 0.32], k["jacket"]),
        pivot("Head", [0, 1.62, 0], [
            cube("Face", [0, 0, 0], [0.32, 0.34, 0.32], k["skin"]),
            cube("Hood", [0, 0.06, -0.04], [0.38, 0.34, 0.34], k["hood"]),
        ]),
        pivot("ArmR", [0.36, 1.36, 0], [
            cube("Sleeve", [0, -0.3, 0], [0.15, 0.55, 0.15], k["jacket"]),
            cube("Hand", [0, -0.62, 0], [0.12, 0.12, 0.12], k["skin"]),
            club,
        ]),
        pivot("ArmL", [-0.36, 1.36, 0], [
            cube("Sleeve", [0, -0.3, 0], [0.15, 0.55, 0.15], k["jacket"]),
            cube("Hand", [0, -0.62, 0], [0.12, 0.12, 0.12], k["skin"]),
        ]),
        pivot("LegR", [0.14, 0.8, 0], [cube("Leg", [0, -0.4, 0], [0.18, 0.8, 0.2], k["trousers"])]),
        pivot("LegL", [-0.14, 0.8, 0], [cube("Leg", [0, -0.4, 0], [0.18, 0.8, 0.2], k["trousers"])]),
        cube("Pack", [0, 1.1, -0.24], [0.36, 0.42, 0.16], [0.3, 0.26, 0.2]),
    ])
    return {
        "name": "Scavenger",
        "tag": "ScavengerAI",
        "layer": "ScavengerAI",
        "components": [
            {"type": "clScavengerAI", "agent": ".", "animator": "Model", "ikControl": "Model",
             "generatedLootPos": "LootPos", "weaponRoot": "Model/Body/ArmR/Weapon", "mrRoot": "Model/Body"},
            {"type": "NavAgent", "speed": k["speed"], "angularSpeed": 360, "acceleration": 8,
             "radius": 0.4, "height": 1.8},
            {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
            {"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.35, "height": 1.8, "direction": 1},
        ],
        "children": [
            {"name": "Model", "components": [animator(), {"type": "clIkControl", "animator": "Model"}],
             "children": [body]},
            # The dropped loot's search point (see loot()).
            {"name": "LootPos", "position": [0, LOOT_SEARCH_HEIGHT, 0.9]},
        ],
    }


# The dropped sack is searched from above, as the city's containers are
# (tools/gen_city.py): a search point on the ground could not be reached
# from beside the sack.
LOOT_SEARCH_HEIGHT = 1.0


def loot():
    return {
        "name": "ScavengerLoot",
        "components": [{"type": "clInteractableSearch", "action": 0, "actionRange": 2, "visibleRange": 8,
                        "baseActivationTime": 1.5, "result": 1, "resultThing": 0, "resultAmountMin": 1,
                        "resultAmountMax": 1, "harvestCountBeforeDepletion": 1, "hideMeshOnResult": "Sack"}],
        "children": [cube("Sack", [0, 0.17 - LOOT_SEARCH_HEIGHT, 0], [0.45, 0.34, 0.38], [0.55, 0.45, 0.3])],
    }


def write(name, doc):
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    for i, k in enumerate(KINDS):
        write("Scavenger_%d" % i, scavenger(k))
    write("ScavengerLoot", loot())
