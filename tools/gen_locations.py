#!/usr/bin/env python3
"""Writes the shelter and market location templates and the construct
building templates they place:

  resources/World/Shelter.json, resources/World/Market.json
  resources/Game/Constructs/{Generator,Perk,Crafter,Trader,Home,Info,Plain}.json

Each construct template is one building: its construct component, the
trigger the player stands in to open its page, the page itself (a world-space
panel of 3D texts, sprites and touch buttons facing the camera), the built
and unbuilt models and the reminder marker. The location templates place the
buildings and override the per-building values (id, costs, products, deals).

Run from the repository root: python3 tools/gen_locations.py
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")

# Thing kinds (values are array indices everywhere).
WOOD, CHEM, FUEL, FOOD, TOOL, NAILS, METAL, BATTERY, BUILD_MAT = range(9)
LOCKPICK, CROWBAR, AMMO, BAT, BANDAGE, BATON = range(9, 15)

# Travel destinations (clInteractableNavigate.eNavigation) and the action.
TO_SHELTER, TO_CITY, TO_MARKET = 0, 1, 2
NAVIGATE = 5

WHITE = [1, 1, 1, 1]
# A light page: the code colours cost amounts black or red and buttons white or grey.
PANEL = [0.9, 0.85, 0.72, 0.96]
INK = [0.16, 0.12, 0.1, 1]
ORANGE = [0.93, 0.45, 0.18, 1]
GREEN = [0.22, 0.62, 0.3, 1]
COST_ROWS = 3


def obj(name, pos=None, scale=None, comps=None, children=None, active=None, rot=None):
    o = {"name": name}
    if pos is not None:
        o["position"] = pos
    if rot is not None:
        o["rotation"] = rot
    if scale is not None:
        o["scale"] = scale
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    if active is not None:
        o["active"] = active
    return o


def mesh(name, kind, pos, scale, color, rot=None):
    return obj(name, pos, scale, [{"type": "MeshRenderer", "mesh": kind, "material": {"color": color}}], rot=rot)


def text(name, pos, value, size, color=INK, anchor=4, align=1):
    # Drawn after the panels and icons they stand on.
    return obj(name, pos, comps=[{"type": "TextLabel", "text": value, "characterSize": size,
                                  "anchor": anchor, "alignment": align, "color": color, "sortingOrder": 3}])


def sprite(name, pos, scale, color, order=0):
    comp = {"type": "SpriteRenderer", "sprite": {"pixelsPerUnit": 100}, "color": color}
    if order:
        comp["sortingOrder"] = order
    return obj(name, pos, scale, [comp])


def icon(name, pos, size=0.32):
    # Filled in by the code from the thing icons; empty until then.
    return obj(name, pos, [size, size, 1], [{"type": "SpriteRenderer", "color": WHITE, "sortingOrder": 2}])


def button(name, pos, label, notification, width=1.1, height=0.36, color=GREEN):
    return obj(name, pos, comps=[
        {"type": "BoxCollider2D", "size": [width, height]},
        {"type": "clMenuTouchComponent", "useGameCamera": True, "touchUpNotification": notification},
    ], children=[
        sprite("Bg", [0, 0, 0.01], [width, height, 1], color, order=1),
        text("Label", [0, 0, -0.01], label, 0.2, INK),
    ])


def cost_rows(prefix, x0, y):
    """The cost rows: an icon and an amount each, side by side."""
    rows = []
    for i in range(COST_ROWS):
        x = x0 + i * 0.7
        rows.append(icon(f"Cost{i}Icon", [x, y, -0.02], 0.3))
        rows.append(text(f"Cost{i}Amount", [x + 0.3, y, -0.02], "", 0.18, INK, anchor=3, align=0))
    amounts = [f"{prefix}/Cost{i}Amount" for i in range(COST_ROWS)]
    icons = [f"{prefix}/Cost{i}Icon" for i in range(COST_ROWS)]
    return rows, amounts, icons


def inventory_view(name, pos, slots=4, filter_type=1, parent="Page"):
    """An inventory container over the main inventory, one row of slots."""
    path = parent + "/" + name
    kids = []
    for i in range(slots):
        kids.append(obj(f"Slot{i}", [i * 0.46 - (slots - 1) * 0.23, 0, 0],
                        [0.4, 0.4, 1], [
                            {"type": "SpriteRenderer", "color": WHITE, "sortingOrder": 2},
                            {"type": "clInventorySlot", "srIco": f"{path}/Slot{i}", "txtAmount": f"{path}/Slot{i}/Amount"},
                        ], [
                            sprite("Frame", [0, 0, 0.02], [1.05, 1.05, 1], [0.25, 0.23, 0.27, 1], order=1),
                            obj("Amount", [0.5, -0.5, -0.03], [2.5, 2.5, 1], [{
                                "type": "TextLabel", "text": "", "characterSize": 0.14, "anchor": 8,
                                "alignment": 2, "color": WHITE, "sortingOrder": 3}]),
                        ]))
    return obj(name, pos, comps=[{
        "type": "clInventoryContainer", "getSourceByName": True, "desiredSourceName": "Main",
        "filterType": filter_type, "slots": [f"{path}/Slot{i}" for i in range(slots)]}], children=kids)


def trigger(offset):
    # The scanner finds it and opens the page while the player stands here.
    return obj("Trigger", offset, comps=[{
        "type": "clInteractableConstruct", "action": 6, "actionRange": 2.6, "visibleRange": 6,
        "baseActivationTime": 0, "harvestCountBeforeDepletion": -1, "construct": "."}])


def models(color, height):
    """Unbuilt: a foundation with corner posts. Built: walls and a roof."""
    unbuilt = obj("Unbuilt", children=[
        mesh("Slab", "Cube", [0, 0.1, 0], [3, 0.2, 3], [0.55, 0.5, 0.45]),
        mesh("PostA", "Cube", [-1.35, 0.8, -1.35], [0.2, 1.4, 0.2], [0.6, 0.45, 0.3]),
        mesh("PostB", "Cube", [1.35, 0.8, -1.35], [0.2, 1.4, 0.2], [0.6, 0.45, 0.3]),
        mesh("PostC", "Cube", [-1.35, 0.8, 1.35], [0.2, 1.4, 0.2], [0.6, 0.45, 0.3]),
        mesh("PostD", "Cube", [1.35, 0.8, 1.35], [0.2, 1.4, 0.2], [0.6, 0.45, 0.3]),
    ])
    built = obj("Built", children=[
        mesh("Walls", "Cube", [0, height / 2, 0], [3, height, 3], color),
        mesh("Roof", "Cone", [0, height + 0.5, 0], [3.8, 1.0, 3.8], [0.45, 0.2, 0.16]),
        mesh("Door", "Cube", [0, 0.7, -1.51], [0.8, 1.4, 0.04], [0.3, 0.2, 0.12]),
    ])
    return unbuilt, built


def reminder(height):
    return mesh("Reminder", "Cone", [0, height + 1.6, 0], [0.5, 0.6, 0.5], [1, 0.85, 0.1], rot=[180, 0, 0])


# Signs and pages turn to face the camera: a fixed one reads mirrored from
# behind, and seen along the aisle a building's front is side-on.
FACE_CAMERA = {"type": "clFaceCamera"}


def facing_camera(o):
    o.setdefault("components", []).append(dict(FACE_CAMERA))
    return o


def page_panel(width, height, children):
    # The page floats over the trigger, facing the camera behind the player.
    return facing_camera(obj("Page", [0, 3.3, -2.6],
                             children=[sprite("Bg", [0, 0, 0.05], [width, height, 1], PANEL)] + children))


def construct_root(name, comps, children):
    return {"name": name, "components": comps, "children": children}


# --- construct templates ---------------------------------------------------

def generator_template():
    rows, amounts, icons = cost_rows("Page/Cost", -0.95, 0)
    unbuilt, built = models([0.55, 0.7, 0.45], 2.0)
    page = page_panel(3.2, 2.6, [
        text("Title", [0, 1.05, -0.02], "", 0.3, ORANGE),
        obj("Preview", children=[
            icon("ProductIcon", [-1.1, 0.55, -0.02], 0.45),
            text("Build", [0.2, 0.6, -0.02], "BUILD TO PRODUCE", 0.17),
            text("Purpose", [0.2, 0.3, -0.02], "EVEN WHILE YOU ARE AWAY", 0.15),
            button("BuildBtn", [0, -0.95, -0.02], "BUILD", "NTF_CONSTRUCT_GENERATOR_BUILD"),
        ]),
        obj("Built", children=[
            text("Level", [-1.3, 0.65, -0.02], "", 0.22, INK, anchor=3, align=0),
            icon("ProductIcon", [-0.15, 0.65, -0.02], 0.4),
            text("Stash", [0.15, 0.65, -0.02], "", 0.24, INK, anchor=3, align=0),
            text("Rate", [0, 0.3, -0.02], "", 0.16),
            button("CollectBtn", [0.8, -0.95, -0.02], "COLLECT", "NTF_CONSTRUCT_GENERATOR_COLLECT"),
            button("UpgradeBtn", [-0.8, -0.95, -0.02], "UPGRADE", "NTF_CONSTRUCT_GENERATOR_UPGRADE", color=ORANGE),
        ]),
        text("CostTitle", [-1.45, 0, -0.02], "COST", 0.16, INK, anchor=3, align=0),
        obj("Cost", [0.35, 0, 0], children=rows),
        inventory_view("Inventory", [0, -0.5, -0.02]),
    ])
    return construct_root("Generator", [
        {"type": "clConstructGenerator", "constructRenderRoot": "Page", "vr": ".",
         "worldNotBuiltRoot": "Unbuilt", "worldBuiltRoot": "Built", "useCollectReminder": True,
         "collectReminder": "Reminder", "canUpgrade": True, "canCollect": True},
        {"type": "clConstructGeneratorRenderer", "inventoryContainer": "Page/Inventory",
         "rootPreview": "Page/Preview", "rootBuilt": "Page/Built", "txtTitle": "Page/Title",
         "txtLevel": "Page/Built/Level", "txtBuild": "Page/Preview/Build", "txtBuildPurpose": "Page/Preview/Purpose",
         "txtStash": "Page/Built/Stash", "txtUpgrade": "Page/Built/UpgradeBtn/Label",
         "txtCollect": "Page/Built/CollectBtn/Label", "txtRate": "Page/Built/Rate", "txtCostTitle": "Page/CostTitle",
         "txtRequirementsAmount": amounts, "srRequirementsIcon": icons,
         "srGeneratedThingIcon": "Page/Built/ProductIcon", "srGeneratedThingPreviewIcon": "Page/Preview/ProductIcon",
         "srUpgradeBtn": "Page/Built/UpgradeBtn/Bg", "srCollectBtn": "Page/Built/CollectBtn/Bg",
         "srBuildBtn": "Page/Preview/BuildBtn/Bg", "tcBtnCollect": "Page/Built/CollectBtn",
         "tcBtnUpgrade": "Page/Built/UpgradeBtn", "tcBtnBuild": "Page/Preview/BuildBtn"},
    ], [unbuilt, built, reminder(2.0), trigger([0, 0, -2.4]), page])


def perk_template():
    rows, amounts, icons = cost_rows("Page/Cost", -0.95, 0)
    unbuilt, built = models([0.5, 0.6, 0.8], 2.4)
    page = page_panel(3.2, 2.6, [
        text("Title", [0, 1.05, -0.02], "", 0.3, ORANGE),
        obj("Preview", children=[
            text("Build", [0, 0.7, -0.02], "BUILD TO", 0.17),
            text("Purpose", [0, 0.42, -0.02], "", 0.14),
            button("BuildBtn", [0, -0.95, -0.02], "BUILD", "NTF_CONSTRUCT_PERK_BUILD"),
        ]),
        obj("Built", children=[
            text("Level", [-1.3, 0.7, -0.02], "", 0.22, INK, anchor=3, align=0),
            text("Function", [0.35, 0.55, -0.02], "", 0.13),
            button("UpgradeBtn", [0, -0.95, -0.02], "UPGRADE", "NTF_CONSTRUCT_PERK_UPGRADE", color=ORANGE),
        ]),
        text("CostTitle", [-1.45, 0, -0.02], "COST", 0.16, INK, anchor=3, align=0),
        obj("Cost", [0.35, 0, 0], children=rows),
        inventory_view("Inventory", [0, -0.5, -0.02]),
    ])
    return construct_root("Perk", [
        {"type": "clConstructPerk", "constructRenderRoot": "Page", "vr": ".",
         "worldNotBuiltRoot": "Unbuilt", "worldBuiltRoot": "Built", "useBuildReminder": True,
         "buildReminder": "Reminder", "canUpgrade": True},
        {"type": "clConstructPerkRenderer", "inventoryContainer": "Page/Inventory",
         "rootPreview": "Page/Preview", "rootBuilt": "Page/Built", "txtTitle": "Page/Title",
         "txtLevel": "Page/Built/Level", "txtBuild": "Page/Preview/Build", "txtBuildPurpose": "Page/Preview/Purpose",
         "txtPerkFunction": "Page/Built/Function", "txtUpgrade": "Page/Built/UpgradeBtn/Label",
         "txtCostTitle": "Page/CostTitle", "txtRequirementsAmount": amounts, "srRequirementsIcon": icons,
         "srUpgradeBtn": "Page/Built/UpgradeBtn/Bg", "srBuildBtn": "Page/Preview/BuildBtn/Bg",
         "tcBtnUpgrade": "Page/Built/UpgradeBtn", "tcBtnBuild": "Page/Preview/BuildBtn"},
    ], [unbuilt, built, reminder(2.4), trigger([0, 0, -2.4]), page])


def crafter_template():
    rows, amounts, icons = cost_rows("Page/Cost", -0.95, 0)
    unbuilt, built = models([0.72, 0.55, 0.35], 1.6)
    page = page_panel(3.2, 2.6, [
        text("Title", [0, 1.05, -0.02], "", 0.3, ORANGE),
        obj("Preview", children=[
            text("Build", [0, 0.7, -0.02], "BUILD THE WORKBENCH", 0.17),
            text("Purpose", [0, 0.42, -0.02], "CRAFT TOOLS AND GEAR", 0.14),
            button("BuildBtn", [0, -0.95, -0.02], "BUILD", "NTF_CONSTRUCT_CRAFTER_BUILD"),
        ]),
        obj("Built", children=[
            button("LeftBtn", [-1.2, 0.55, -0.02], "<", "NTF_CONSTRUCT_CRAFTER_PAGE_L", 0.4, 0.4, ORANGE),
            icon("ProductIcon", [0, 0.55, -0.02], 0.5),
            button("RightBtn", [1.2, 0.55, -0.02], ">", "NTF_CONSTRUCT_CRAFTER_PAGE_R", 0.4, 0.4, ORANGE),
            button("CraftBtn", [0, -0.95, -0.02], "CRAFT", "NTF_CONSTRUCT_CRAFTER_CRAFT"),
        ]),
        text("CostTitle", [-1.45, 0, -0.02], "COST", 0.16, INK, anchor=3, align=0),
        obj("Cost", [0.35, 0, 0], children=rows),
        inventory_view("Inventory", [0, -0.5, -0.02]),
    ])
    return construct_root("Crafter", [
        {"type": "clConstructCrafter", "constructRenderRoot": "Page", "vr": ".", "needsBuildingFirst": True,
         "worldNotBuiltRoot": "Unbuilt", "worldBuiltRoot": "Built", "useBuildReminder": True,
         "buildReminder": "Reminder"},
        {"type": "clConstructCrafterRenderer", "inventoryContainer": "Page/Inventory",
         "rootPreview": "Page/Preview", "rootBuilt": "Page/Built", "txtTitle": "Page/Title",
         "txtBuild": "Page/Preview/Build", "txtBuildPurpose": "Page/Preview/Purpose",
         "txtCraft": "Page/Built/CraftBtn/Label", "txtCostTitle": "Page/CostTitle",
         "txtRequirementsAmount": amounts, "srRequirementsIcon": icons,
         "srGeneratedThingIcon": "Page/Built/ProductIcon", "srLeftBtn": "Page/Built/LeftBtn/Bg",
         "srRightBtn": "Page/Built/RightBtn/Bg", "srCraftBtn": "Page/Built/CraftBtn/Bg",
         "srBuildBtn": "Page/Preview/BuildBtn/Bg", "tcBtnCraft": "Page/Built/CraftBtn",
         "tcBtnLeft": "Page/Built/LeftBtn", "tcBtnRight": "Page/Built/RightBtn",
         "tcBtnBuild": "Page/Preview/BuildBtn"},
    ], [unbuilt, built, reminder(1.6), trigger([0, 0, -2.4]), page])


def trader_template():
    rows, amounts, icons = cost_rows("Page/Cost", -0.95, 0.1)
    stall = obj("Stall", children=[
        mesh("Counter", "Cube", [0, 0.55, 0], [3, 1.1, 1.2], [0.6, 0.42, 0.25]),
        mesh("PoleL", "Cylinder", [-1.4, 1.4, 0.5], [0.12, 1.4, 0.12], [0.4, 0.3, 0.2]),
        mesh("PoleR", "Cylinder", [1.4, 1.4, 0.5], [0.12, 1.4, 0.12], [0.4, 0.3, 0.2]),
        mesh("Awning", "Cube", [0, 2.85, 0.2], [3.4, 0.15, 1.8], [0.8, 0.25, 0.2]),
        mesh("Trader", "Capsule", [0, 1.3, 0.9], [0.6, 0.8, 0.6], [0.3, 0.5, 0.7]),
    ])
    page = page_panel(3.2, 2.4, [
        text("Title", [0, 0.95, -0.02], "TRADER", 0.28, ORANGE),
        text("TradeText", [0, 0.6, -0.02], "GIVE", 0.16),
        obj("Cost", [0.35, 0, 0], children=rows),
        text("Arrow", [0, -0.3, -0.02], "FOR", 0.16),
        icon("ProductIcon", [-0.2, -0.62, -0.02], 0.4),
        text("ProductAmount", [0.1, -0.62, -0.02], "", 0.22, INK, anchor=3, align=0),
        button("LeftBtn", [-1.3, -0.62, -0.02], "<", "NTF_CONSTRUCT_TRADER_PAGE_L", 0.4, 0.4, ORANGE),
        button("RightBtn", [1.3, -0.62, -0.02], ">", "NTF_CONSTRUCT_TRADER_PAGE_R", 0.4, 0.4, ORANGE),
        button("TradeBtn", [0, -1.0, -0.02], "TRADE", "NTF_CONSTRUCT_TRADER_TRADE"),
        inventory_view("Inventory", [0, 1.45, -0.02], 4),
    ])
    return construct_root("Trader", [
        {"type": "clConstructTrader", "constructID": 11, "useProfileStorage": False,
         "constructRenderRoot": "Page", "vr": "."},
        {"type": "clConstructTraderRenderer", "inventoryContainer": "Page/Inventory", "txtTitle": "Page/Title",
         "txtTrade": "Page/TradeText", "txtRequirementsAmount": amounts, "srRequirementsIcon": icons,
         "srGeneratedThingIcon": "Page/ProductIcon", "txtGeneratedThingAmount": "Page/ProductAmount",
         "srTradeBtn": "Page/TradeBtn/Bg", "tcBtnTrade": "Page/TradeBtn", "tcBtnLeft": "Page/LeftBtn",
         "tcBtnRight": "Page/RightBtn"},
    ], [stall, trigger([0, 0, -1.8]), page])


def home_template():
    panels = [
        ("WELCOME HOME", "THIS IS YOUR STOCK.\nEVERYTHING YOU BRING\nBACK ENDS UP HERE"),
        ("THE SHELTER", "GENERATORS PRODUCE\nWHILE YOU ARE AWAY,\nFOR UP TO ONE DAY"),
        ("THE MARKET", "TRADE FOOD AND FUEL\nFOR TOOLS YOU\nCANNOT CRAFT"),
    ]
    pages = []
    for i, (title, body) in enumerate(panels):
        pages.append(obj(f"Panel{i}", children=[
            text("Title", [0, 0.75, -0.02], title, 0.24, ORANGE),
            text("Body", [0, 0.25, -0.02], body, 0.15),
        ]))
    unbuilt, built = models([0.75, 0.68, 0.55], 2.2)
    page = page_panel(3.2, 2.6, pages + [
        button("LeftBtn", [-1.3, -0.95, -0.02], "<", "NTF_CONSTRUCT_HOME_PAGE_L", 0.4, 0.4, ORANGE),
        button("RightBtn", [1.3, -0.95, -0.02], ">", "NTF_CONSTRUCT_HOME_PAGE_R", 0.4, 0.4, ORANGE),
        inventory_view("Inventory", [0, -0.45, -0.02], 5, filter_type=0),
    ])
    # The home is always standing: only the built model.
    return construct_root("Home", [
        {"type": "clConstructHome", "constructID": 13, "useProfileStorage": False,
         "constructRenderRoot": "Page", "vr": "."},
        {"type": "clConstructHomeRenderer", "pages": [f"Page/Panel{i}" for i in range(len(panels))],
         "inventoryContainer": "Page/Inventory", "tcBtnLeft": "Page/LeftBtn", "tcBtnRight": "Page/RightBtn"},
    ], [built, trigger([0, 0, -2.4]), page])


def info_template():
    board = obj("Board", children=[
        mesh("Post", "Cylinder", [0, 0.8, 0], [0.15, 0.8, 0.15], [0.4, 0.3, 0.2]),
        mesh("Plank", "Cube", [0, 1.7, 0], [1.6, 0.9, 0.1], [0.62, 0.48, 0.3]),
    ])
    page = facing_camera(obj("Page", [0, 2.9, -1.8], children=[
        sprite("Bg", [0, 0, 0.05], [2.6, 1.4, 1], PANEL),
        text("Info", [0, 0, -0.02], "", 0.17),
    ]))
    return construct_root("Info", [
        {"type": "clConstructInfo", "constructID": 12, "useProfileStorage": False,
         "constructRenderRoot": "Page", "vr": ".", "infoIsFromTipsArray": True, "selectSequentialInfo": True,
         "startAtRandomSequenceIndex": True, "txtInformation": "SCAVENGING IS FUN"},
        {"type": "clConstructInfoRenderer", "txtInfo": "Page/Info"},
    ], [board, trigger([0, 0, -1.5]), page])


def plain_template():
    # A building with a construct and no behaviour of its own (the firing range).
    return construct_root("Plain", [
        {"type": "clConstruct", "constructID": 10, "useProfileStorage": False},
    ], [
        mesh("Lane", "Cube", [0, 0.05, 0], [3, 0.1, 5], [0.5, 0.45, 0.35]),
        mesh("Target", "Cylinder", [0, 1.2, 2.2], [1.0, 0.05, 1.0], [0.85, 0.2, 0.2], rot=[90, 0, 0]),
        mesh("Bull", "Cylinder", [0, 1.2, 2.15], [0.4, 0.06, 0.4], [0.95, 0.95, 0.9], rot=[90, 0, 0]),
    ])


# --- locations ---------------------------------------------------------------

def sign_for(name, pos, label, height, row=False):
    # Above the roof and clear of the page that opens below it. Signs of a row
    # of buildings stand at one height, so that a farther sign shows above a
    # nearer one instead of over it, and a little towards the lane, so that
    # the nearest are not cut by the edge of the screen.
    if row:
        return text(name + "Sign", [pos[0] * 0.45, ROW_SIGN_HEIGHT, pos[2] - 1.6], label, 0.36, [1, 0.95, 0.75, 1])
    return text(name + "Sign", [pos[0], height + 3.0, pos[2] - 1.6], label, 0.42, [1, 0.95, 0.75, 1])


ROW_SIGN_HEIGHT = 5.0


def travel_point(name, pos, destination, label, model=None, rot=None):
    """Where the player asks to go on: a prop, a sign over it and the point
    the scanner finds, a step in front of the prop on the player's side."""
    kids = [model] if model else [
        mesh("Post", "Cylinder", [0, 0.9, 0], [0.15, 0.9, 0.15], [0.4, 0.3, 0.2]),
        mesh("Board", "Cube", [0, 1.7, 0], [1.4, 0.5, 0.1], [0.62, 0.48, 0.3]),
    ]
    kids.append(facing_camera(text("Sign", [0, 2.6, 0], label, 0.3, [1, 0.95, 0.75, 1])))
    kids.append(obj("Travel", [0, 1.0, -1.0], comps=[{
        "type": "clInteractableNavigate", "action": NAVIGATE, "destination": destination,
        "baseActivationTime": 1.0, "harvestCountBeforeDepletion": -1, "actionRange": 2.0, "visibleRange": 6.0}]))
    return obj(name, pos, rot=rot, children=kids)


def ground(size, color, detail):
    # Reaches well behind the start, where the camera stands. A grey detail
    # texture (tools/make_detail_textures) keeps it from being one colour;
    # lying flat under everything, it takes shadows and throws none.
    name, scale, strength = detail
    material = {"color": color, "detail": "Textures/Detail/" + name, "detailScale": scale, "detailStrength": strength}
    return obj("Ground", [0, 0, size / 2 - 16], [size / 10, 1, size / 10], [
        {"type": "MeshRenderer", "mesh": "Plane", "material": material, "castShadows": False},
        {"type": "BoxCollider", "center": [0, -0.1, 0], "size": [10, 0.2, 10]},
    ])


def environment(theme):
    """The location's sky, ambient light and fog, over any level's."""
    return {"name": "Environment", "template": "Environments/" + theme}


def shelter():
    # Buildings on both sides of a lane that runs along +z from the start.
    L, R = -5.5, 5.5
    spots = [
        ("PlantBox", "Generator", [L, 0, 5], "PLANT BOX", 2.0,
         [{"type": "clConstructGenerator", "constructID": 0, "requirements": [WOOD, NAILS], "generatedThing": FOOD}]),
        ("Materials", "Generator", [L, 0, 11], "MATERIALS", 2.0,
         [{"type": "clConstructGenerator", "constructID": 1, "requirements": [WOOD, METAL], "generatedThing": BUILD_MAT}]),
        ("Refinery", "Generator", [L, 0, 17], "REFINERY", 2.0,
         [{"type": "clConstructGenerator", "constructID": 2, "requirements": [METAL, BUILD_MAT], "generatedThing": FUEL}]),
        ("ChemLab", "Generator", [L, 0, 23], "CHEM LAB", 2.0,
         [{"type": "clConstructGenerator", "constructID": 3, "requirements": [BATTERY, BUILD_MAT, FUEL], "generatedThing": CHEM}]),
        ("Radiation", "Perk", [R, 0, 5], "RADIATION", 2.4,
         [{"type": "clConstructPerk", "constructID": 4, "requirements": [CHEM, BUILD_MAT]}]),
        ("Storage", "Perk", [R, 0, 11], "STORAGE", 2.4,
         [{"type": "clConstructPerk", "constructID": 5, "requirements": [WOOD, BUILD_MAT]}]),
        ("Radio", "Perk", [R, 0, 17], "RADIO", 2.4,
         [{"type": "clConstructPerk", "constructID": 6, "requirements": [BATTERY, METAL]}]),
        ("Library", "Perk", [R, 0, 23], "LIBRARY", 2.4,
         [{"type": "clConstructPerk", "constructID": 7, "requirements": [WOOD, FOOD]}]),
        ("Sewing", "Perk", [R, 0, 29], "SEWING", 2.4,
         [{"type": "clConstructPerk", "constructID": 8, "requirements": [BUILD_MAT, FOOD]}]),
        ("Workbench", "Crafter", [L, 0, 29], "WORKBENCH", 1.6,
         [{"type": "clConstructCrafter", "constructID": 9, "requirements": [WOOD, BUILD_MAT],
           "requirementsAmount": [15, 10],
           "craftingPages": [
               {"requirements": [METAL, TOOL], "requirementsAmount": [2, 1], "generatedThing": LOCKPICK},
               {"requirements": [METAL, TOOL], "requirementsAmount": [6, 2], "generatedThing": CROWBAR},
               {"requirements": [FOOD, CHEM], "requirementsAmount": [2, 1], "generatedThing": BANDAGE},
               {"requirements": [METAL, CHEM], "requirementsAmount": [2, 2], "generatedThing": AMMO},
               {"requirements": [WOOD, NAILS], "requirementsAmount": [8, 4], "generatedThing": BAT},
           ]}]),
        ("FiringRange", "Plain", [6.5, 0, 36], "FIRING RANGE", 0.5, []),
        ("Board", "Info", [-2.2, 0, 2.5], "TIPS", 1.2, []),
        ("Home", "Home", [-1.5, 0, 36], "HOME", 2.2, []),
    ]
    buildings, signs = [], []
    for name, tmpl, pos, label, height, overrides in spots:
        node = {"name": name, "template": "Game/Constructs/" + tmpl, "position": pos}
        # Fronts (trigger and page) face the lane.
        if pos[0] == L:
            node["rotation"] = [0, -90, 0]
        elif pos[0] == R:
            node["rotation"] = [0, 90, 0]
        if overrides:
            node["components"] = overrides
        buildings.append(node)
        signs.append(sign_for(name, pos, label, height, row=abs(pos[0]) >= abs(L)))
    for sign in signs:
        facing_camera(sign)
    names = [s[0] for s in spots]
    construct_paths = [f"Buildings/{n}" for n in names]
    # High enough that the player walking under it stays in sight.
    objective_box = obj("ObjectiveBox", [0, 4.6, 8], comps=[dict(FACE_CAMERA)], children=[
        sprite("Base", [0, 0, 0.03], [3.6, 1.2, 1], [0.1, 0.1, 0.12, 0.85]),
        text("Text", [0, 0, -0.02], "", 0.2, [1, 0.9, 0.6, 1]),
    ])
    informer = obj("ProfitInformer", comps=[{
        "type": "clProfitInformer", "elements": [f"ProfitInformer/E{i}" for i in range(4)],
        "colorGrades": [[0.9, 0.25, 0.2, 1], [0.9, 0.8, 0.3, 1], [0.5, 0.85, 0.4, 1], [0.3, 0.95, 0.5, 1]]}],
        children=[obj(f"E{i}", [300, 0, 0], comps=[
            {"type": "TextLabel", "text": "", "characterSize": 0.3, "anchor": 4, "alignment": 1},
            {"type": "clProfitInformerElement", "txtInfo": f"ProfitInformer/E{i}"},
            dict(FACE_CAMERA)]) for i in range(4)])
    doc = {
        "name": "Shelter",
        "position": [200, 0, 0],
        "components": [
            {"type": "clShelter", "shelterRoots": ["Ground", "Buildings", "Signs", "Fence", "Travel"],
             # Ids 0 … 9 at the position of their id, then the firing range, the board and the home.
             "constructs": construct_paths,
             "playerStartLocations": ["StartPoints/S0"]},
            {"type": "clConstructNotificationReceiver"},
            {"type": "clObjectiveHelper", "txtObjective": "ObjectiveBox/Text", "srBase": "ObjectiveBox/Base"},
        ],
        "children": [
            ground(68, [0.52, 0.5, 0.38], ("Soil", 4.0, 0.32)),
            environment("Shelter"),
            obj("Fence", children=[
                mesh("FenceL", "Cube", [-10, 0.6, 18], [0.3, 1.2, 46], [0.45, 0.35, 0.25]),
                mesh("FenceR", "Cube", [10, 0.6, 18], [0.3, 1.2, 46], [0.45, 0.35, 0.25]),
                mesh("FenceB", "Cube", [0, 0.6, 41], [20, 1.2, 0.3], [0.45, 0.35, 0.25]),
            ]),
            obj("Buildings", children=buildings),
            obj("Signs", children=signs),
            obj("StartPoints", children=[obj("S0", [0, 0, 0])]),
            objective_box,
            informer,
            # The ways out, in sight of the start: the bike into the city (its
            # prompt is the loadout) and the road to the market.
            obj("Travel", children=[
                travel_point("ToCity", [2.8, 0, 2.8], TO_CITY, "TO THE CITY",
                             obj("Bike", [0, 0, 0.4], rot=[0, 90, 0], comps=None,
                                 children=[{"name": "Model", "template": "Game/Buildings/Bike"}])),
                travel_point("ToMarket", [-2.9, 0, 0.2], TO_MARKET, "TO MARKET"),
            ]),
        ],
    }
    return doc


def market():
    spots = [
        ("GeneralStore", [-4.5, 0, 8], "GENERAL STORE",
         [{"type": "clConstructTrader", "hasTradingPages": True, "generatedThingAmount": 1,
           "tradingPages": [
               {"requirements": [FOOD], "requirementsAmount": [10], "generatedThing": BANDAGE},
               {"requirements": [FUEL, CHEM], "requirementsAmount": [8, 4], "generatedThing": AMMO},
               {"requirements": [METAL, NAILS], "requirementsAmount": [12, 6], "generatedThing": BATON},
               {"requirements": [BATTERY, FOOD], "requirementsAmount": [6, 10], "generatedThing": CROWBAR},
               {"requirements": [FOOD, FUEL], "requirementsAmount": [6, 6], "generatedThing": TOOL},
           ]}]),
        ("ScrapDealer", [4.5, 0, 8], "SCRAP DEALER",
         [{"type": "clConstructTrader", "hasTradingPages": False, "requirements": [WOOD], "requirementsAmount": [10],
           "generatedThing": METAL, "generatedThingAmount": 2}]),
    ]
    stalls, signs = [], []
    for name, pos, label, overrides in spots:
        stalls.append({"name": name, "template": "Game/Constructs/Trader", "position": pos, "components": overrides})
        signs.append(sign_for(name, pos, label, 2.8))
    stalls.append({"name": "Board", "template": "Game/Constructs/Info", "position": [0, 0, 14],
                   "components": [{"type": "clConstructInfo", "infoIsFromTipsArray": False,
                                   "selectSequentialInfo": False, "startAtRandomSequenceIndex": False,
                                   "txtInformation": "NO FIGHTING HERE"}]})
    signs.append(sign_for("Board", [0, 0, 14], "MARKET", 1.2))
    for sign in signs:
        facing_camera(sign)
    tents = []
    for i, (x, z, c) in enumerate([(-8, 14, [0.75, 0.3, 0.25]), (8, 14, [0.3, 0.45, 0.75]),
                                   (-8, 2, [0.8, 0.65, 0.2]), (8, 2, [0.35, 0.6, 0.35])]):
        tents.append(mesh(f"Tent{i}", "Cone", [x, 1.5, z], [3, 3, 3], c))
    return {
        "name": "Market",
        "position": [-200, 0, 0],
        "components": [
            {"type": "clMarket", "marketRoots": ["Ground", "Stalls", "Signs", "Tents", "Travel"],
             "playerStartLocations": ["StartPoints/S0"]},
            {"type": "clConstructNotificationReceiver"},
        ],
        "children": [
            ground(44, [0.62, 0.55, 0.42], ("Sand", 6.0, 0.25)),
            environment("Market"),
            obj("Stalls", children=stalls),
            obj("Signs", children=signs),
            obj("Tents", children=tents),
            obj("StartPoints", children=[obj("S0", [0, 0, 0])]),
            obj("Travel", children=[travel_point("ToShelter", [2.8, 0, 2.0], TO_SHELTER, "TO THE SHELTER")]),
        ],
    }


def write(rel, doc):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def main():
    write("Game/Constructs/Generator.json", generator_template())
    write("Game/Constructs/Perk.json", perk_template())
    write("Game/Constructs/Crafter.json", crafter_template())
    write("Game/Constructs/Trader.json", trader_template())
    write("Game/Constructs/Home.json", home_template())
    write("Game/Constructs/Info.json", info_template())
    write("Game/Constructs/Plain.json", plain_template())
    write("World/Shelter.json", shelter())
    write("World/Market.json", market())


if __name__ == "__main__":
    main()
