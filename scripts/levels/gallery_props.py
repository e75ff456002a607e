#!/usr/bin/env python3
"""Writes content/scenes/gallery_props.json: a meadow outside the chain of scenes where the
T-Rex meets, left to right, every prop and hazard, the answering scenery and, last, the
velociraptor. content/autoplay/gallery_props.json plays it through to the goal arch.

Usage: scripts/levels/gallery_props.py [OUT]
"""
import os
import sys

from prop_parts import answer, body, circle, finger_mark, palm
from scene_parts import C, box, episode_managers, goal, house_button_ui, obj, sprite
from scene_parts import terrain, trex, walls, write

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, 'content', 'scenes',
                                                         'gallery_props.json')

# ---- layout (world x); the ground is flat at y 0 ----
REX_X = 0.0
PALM_X = 8.0
VOLCANO_X = 18.0
ROADBLOCK_X = 28.0
ROCKER_X = 38.0
HEAP_X, HEAP_MEAT_X = 48.0, 55.0
STONE_X, POOL_X = 64.0, 72.0
SNOWBALL_X, SNOW_PIT_X = 80.0, 92.0
LOG_JUMP_X, LOG_X, LOG_KICK_X = 100.0, 104.5, 111.0
SKI_X = 122.0
PIT_WIDTH, PIT_DEPTH = 2.6, 2.4  # a pit a rolled stone drops into and fills, as in the meadow
SLUICE_X = 176.0
BALLOONS_X = 192.0
BATTLE_X, BATTLE_MEAT_X, RAPTOR_X = 206.0, 216.0, 240.5
LEFT_TRIGGER_X, RIGHT_TRIGGER_X = 236.0, 244.0
RIGHT_WALL = 262.0
CAM_Y = 2.0

objects = []
cam_start = [REX_X + 3, CAM_Y, -10]
objects.append(obj("Main Camera", cam_start, [
    {"type": "Camera", "orthographicSize": 5, "backgroundColor": C("#8fd3f4"), "cullingMask": -33},
    {"type": "FollowTarget", "target": {"ref": "T-Rex"}, "isFollow": True, "deviation": [3, 2],
     "borderLimit": True, "maxBorder": [RIGHT_WALL - 8, CAM_Y], "minBorder": [REX_X + 3, CAM_Y]}],
    tag="MainCamera"))

# ---- sky: a sun that smiles, clouds of all three kinds, a bird and butterflies ----
objects.append(obj("Sun", [REX_X - 3, 6.1, 0], [
    sprite("shared/sun", "Background", 1), answer("Smile", "coin_magic", 0.3, "scenery/sun_smile"),
    circle(1.1, trigger=True)], scale=[0.9, 0.9, 1]))
clouds = []
for i, (x, y) in enumerate([(-4, 6.8), (30, 7.2), (80, 6.5), (150, 7.0)]):
    clouds.append(obj(f"Shuttle Cloud ({i})", [x, y, 0], [
        sprite("shared/cloud", "Far", 0), {"type": "Cloud", "_moveDirection": "Right",
        "leftPositionX": int(x) - 12, "rightPositionX": int(x) + 30, "speed": 0.6},
        answer("Puff", "woosh_appear_1", 0.25), box([3.0, 1.4], trigger=True)],
        scale=[0.8, 0.8, 1]))
clouds.append(obj("Band", [0, 0, 0], None, [
    obj(f"Band Cloud ({i})", [x, 7.6, 0], [sprite("shared/cloud", "Far", 0),
        {"type": "CloudMove", "_MoveWidth": 560, "_MinSpeed": 0.3, "_MaxSpeed": 0.8}],
        scale=[0.6, 0.6, 1]) for i, x in enumerate((10, 60, 120, 200))]))
clouds += [obj(f"Smart Cloud ({i})", [x, 6.0, 0], [sprite("shared/cloud", "Far", 1),
           {"type": "CloudSmartMove", "_MoveWidth": 24, "_MinSpeed": 0.4, "_MaxSpeed": 1.2}],
           scale=[0.7, 0.7, 1]) for i, x in enumerate((2, 12))]
objects.append(obj("Clouds", [0, 0, 0], None, clouds))


def flapper(name, x, y, prefix, delta, motion=None, flip=False):
    comps = [sprite(f"scenery/{prefix}0", "Default", 5),
             {"type": "SpriteAnimation", "m_Prefix": prefix, "m_DefaultDelta": delta,
              "m_FixedDeltas": [delta, delta]}]
    if motion:
        comps += [answer(motion, "woosh_appear_2", 0.25), box([1.2, 1.0], trigger=True)]
    return obj(name, [x, y, 0], comps, scale=[-1 if flip else 1, 1, 1])


objects.append(obj("Critters", [0, 0, 0], None, [
    flapper("Bird", PALM_X + 3.5, 3.4, "bird_", 0.12, "FlyUp"),
    flapper("Butterfly (0)", ROCKER_X + 4, 2.6, "butterfly_", 0.08),
    flapper("Butterfly (1)", SNOWBALL_X + 5, 3.0, "butterfly_", 0.1, flip=True),
    obj("Flag", [SLUICE_X - 12, 0, 0], [sprite("scenery/flag_0", "Default", 3),
        {"type": "SpriteAnimation", "m_Prefix": "flag_", "m_DefaultDelta": 0.3},
        {"type": "AutoAnimatorEnable"}, {"type": "ApplyCustomShader"},
        {"type": "MyWdsCompoment", "layer": 5}])]))

# ---- ground ----
surface = [(-20, 0)]
for x, width, depth in ((POOL_X, PIT_WIDTH, PIT_DEPTH), (SNOW_PIT_X, 3.4, 2.6)):
    surface += [(x, 0), (x, -depth), (x + width, -depth), (x + width, 0)]
surface.append((RIGHT_WALL + 20, 0))
ground = terrain(surface, (C("#c98a4b"), C("#a86d35")), (C("#4ade80"), C("#86efac")),
                 C("#166534"), "Grass", -12.0)
ground["name"] = "Di"  # the rolling stone and the snowball know the ground by this name
objects.append(ground)
objects += walls(REX_X - 5, RIGHT_WALL)
objects.append(trex(REX_X))
flowers = [obj(f"Flower ({i})", [x, -0.2, 0], [sprite(f"shared/flower_{kind}", "Default", 4),
           answer("Bob", "stage_click", 0.3), box([0.9, 1.2], [0, 0.6], trigger=True)])
           for i, (x, kind) in enumerate([(3, "yellow"), (13, "pink"), (33, "yellow"),
                                          (62, "pink"), (92, "yellow"), (170, "pink")])]
objects.append(obj("Flowers", [0, 0, 0], None, flowers))

# ---- food and hazards ----
objects.append(palm("Palm", PALM_X, 0.0))
objects.append(obj("Volcano", [VOLCANO_X, 2.6, 0], [
    box([1.2, 1.6], trigger=True),
    {"type": "Volcano", "smoke": {"ref": "Volcano/Smoke"}, "magmaPS": {"ref": "Volcano/Magma"}}], [
    obj("Mountain", [1.6, -2.6, 0], [sprite("props/volcano", "Default", 2)], scale=[0.9, 0.9, 1]),
    obj("Smoke", [1.6, 0.9, 0], [sprite("props/smoke", "Default", 3),
        {"type": "Animator", "controller": "volcano_smoke"}]),
    obj("Magma", [1.6, 0.8, 0], [{"type": "ParticleSystem", "sprite": "props/magma",
        "playOnAwake": False, "looping": False, "duration": 0.6, "rateOverTime": 0,
        "bursts": [{"time": 0, "count": 24}], "startLifetimeMin": 0.8, "startLifetimeMax": 1.3,
        "startSpeedMin": 4, "startSpeedMax": 7, "startSizeMin": 0.2, "startSizeMax": 0.4,
        "startColor": C("#f97316"), "coneDirection": 90, "coneAngle": 50, "gravity": [0, -9],
        "simulationSpace": "World", "randomSeed": 21, "sortingLayer": "Effects", "order": 1},
        {"type": "ParticleDepth"}])]))


def meat(name, x, y, drop=0.0, tappable=True):
    """A meat: its picture falls `drop` units into place when dropped in."""
    picture = obj("Picture", [0, drop, 0], [
        sprite("props/meat", "Default", 12), box([1.8, 1.3], trigger=True),
        {"type": "TweenPosition", "from": [0, drop, 0], "to": [0, 0, 0], "duration": 0.5,
         "method": "InQuad", "enabled": False},
        {"type": "TweenScale", "from": [1, 1, 1], "to": [1.12, 1.12, 1], "duration": 0.5,
         "style": "PingPong", "method": "InOutQuad", "enabled": tappable}], tag="PressGameObject")
    if not tappable:
        picture["components"][1]["enabled"] = False
    return obj(name, [x, y, 0], [{"type": "Meat", "m_Meat": {"ref": f"{name}/Picture"}}], [picture])


# ---- props ----
objects.append(obj("RoadBlock", [ROADBLOCK_X, 0.65, 0], [
    body(mass=0.05, gravityScale=1.0), box([1.5, 1.2]), sprite("props/roadblock", "Default", 9),
    {"type": "RoadBlock"}], scale=[1, 1, 1]))
objects.append(obj("RockerBar", [ROCKER_X, 2.0, 0], [
    box([1.0, 4.0], trigger=True), {"type": "RockerBar", "m_bar": {"ref": "RockerBar/Bar"}}], [
    obj("Stand", [0, -2.0, 0], [sprite("props/rocker_base", "Default", 3)]),
    obj("Bar", [0, -1.2, 0], [sprite("props/rocker_bar", "Default", 4)], rot=90,
        scale=[0.8, 0.8, 1])]))
boxes = []
# The heap turns about its bottom-right corner, so it topples forwards onto the ground.
for i, (dx, dy) in enumerate([(-0.75, 0.75), (-0.75, 2.25), (-2.25, 0.75)]):
    path = f"BoxHeap/Box ({i})"
    planks = [obj(f"Plank ({k})", [0, -0.5 + 0.5 * k, 0], [body("Kinematic", mass=0.1),
              box([1.4, 0.35], trigger=True), sprite("props/plank", "Default", 8)])
              for k in range(3)]
    boxes.append(obj(f"Box ({i})", [dx, dy, 0], [
        body(mass=0.4, gravityScale=1.0), box([1.5, 1.5]), sprite("props/wood_box", "Default", 7),
        {"type": "WoodBox", "wood": [{"ref": f"{path}/Plank ({k})"} for k in range(3)]}], planks))
objects.append(obj("BoxHeap", [HEAP_X + 3.0, 0, 0], [
    box([1.0, 3.0], [-3.5, 1.5], trigger=True),
    {"type": "WoodBoxHeap", "woodBox": [{"ref": f"BoxHeap/Box ({i})"} for i in range(3)],
     "_meat": {"ref": "Heap Meat"}}], boxes))
objects.append(meat("Heap Meat", HEAP_MEAT_X, 0.75, drop=5, tappable=False))
objects.append(obj("RollStone", [STONE_X, 1.25, 0], [
    body(mass=1.5, gravityScale=1.5, angularDrag=0.05), circle(1.2, False),
    sprite("shared/stone", "Default", 21), {"type": "RollStone"}], tag="Stone"))
objects.append(obj("Hot Pool", [POOL_X + PIT_WIDTH / 2, -PIT_DEPTH + 0.6, 0], [
    box([PIT_WIDTH - 0.2, 1.0], trigger=True), sprite("props/pool", "Default", 20)], tag="Water",
    scale=[0.45, 1.0, 1]))
objects.append(obj("Snowball", [SNOWBALL_X, 1.16, 0], [
    body(mass=1.0, gravityScale=1.5, angularDrag=0.05), circle(1.42),
    circle(1.47, trigger=True), sprite("props/snowball", "Default", 9), {"type": "Snowball"}],
    tag="Stone", scale=[0.8, 0.8, 0]))
objects.append(obj("Log", [LOG_X, 0, 0], [
    {"type": "RollWood", "jumpTrigger": {"ref": "Log/Jump"}, "kickTrigger": {"ref": "Log/Kick"},
     "wood": [{"ref": f"Log/Piece ({k})"} for k in range(3)]}], [
    obj("Jump", [LOG_JUMP_X - LOG_X, 2.5, 0], [box([1.0, 5.0], trigger=True)]),
    obj("Kick", [LOG_KICK_X - LOG_X, 2.5, 0], [box([1.0, 5.0], trigger=True)]),
    obj("Piece (0)", [0, 0.45, 0], [body("Kinematic", mass=1.0), box([2.9, 0.8]),
        sprite("props/log", "Default", 9)]),
    obj("Piece (1)", [0.3, 1.2, 0], [body(mass=0.5), box([2.5, 0.7]),
        sprite("props/log", "Default", 8)], scale=[0.85, 0.85, 1]),
    obj("Piece (2)", [-0.2, 1.85, 0], [body(mass=0.4), box([2.2, 0.6]),
        sprite("props/log", "Default", 7)], scale=[0.75, 0.75, 1])]))
TRACK = (SKI_X + 8, SKI_X + 44)
objects.append(obj("Ski", [SKI_X, 2.5, 0], [
    box([1.0, 5.0], trigger=True),
    {"type": "Ski", "haveTrigger": {"ref": "Ski Have"}, "noneTrigger": {"ref": "Ski None"},
     "endTrigger": {"ref": "Ski End"}, "terrain": {"ref": "Ski Track"}}]))
objects.append(obj("Ski Have", [TRACK[0], 2.5, 0], [box([1.0, 5.0], trigger=True)]))
objects.append(obj("Ski None", [TRACK[1], 2.5, 0], [box([1.0, 5.0], trigger=True)]))
objects.append(obj("Ski End", [TRACK[1] + 6, 2.5, 0], [box([1.0, 5.0], trigger=True)]))
objects.append(obj("Ski Track", [(TRACK[0] + TRACK[1]) / 2, 0.15, 0], [
    box([TRACK[1] - TRACK[0], 0.3], trigger=True), sprite("props/ski_track", "Default", 5)],
    tag="Terrain", scale=[1, 1, 1]))
objects[-1]["components"][1]["color"] = C("#ffffff")
objects.append(obj("Sluice", [SLUICE_X, 0, 0], [
    {"type": "Sluice", "m_Switch": {"ref": "Sluice/Switch"}, "m_SwitchBar": {"ref": "Sluice/Switch/Bar"},
     "barDoor": {"ref": "Sluice/Gate Frame/Gate"}, "m_Collder": {"ref": "Sluice/Blocker"}}], [
    obj("Switch", [-2.5, 0.6, 0], [sprite("props/switch", "Default", 6), box([1.4, 1.2])], [
        obj("Bar", [0, 0.5, 0], [sprite("props/lever", "Default", 5)], rot=-30)],
        tag="PressGameObject"),
    obj("Gate Frame", [2.0, 0, 0], None, [
        obj("Gate", [0, 0, 0], [sprite("props/sluice_gate", "Default", 6)])]),
    obj("Blocker", [2.0, 2.5, 0], [box([1.2, 5.0])], tag="Wall")]))
objects[-1]["children"][1]["children"][0]["position"] = [0, 2.1, 0]


def balloon(i, x, colour, active):
    name = f"Balloon Group ({i})"
    path = f"Balloons/{name}"
    links = [obj(f"Link ({k})", [0, 0.45 + 0.5 * k, 0], [
        body("Kinematic" if k == 0 else "Dynamic", mass=0.05, gravityScale=0.2),
        box([0.12, 0.45], trigger=True)] + (
        [] if k == 0 else [{"type": "HingeJoint2D", "connectedBody": {"ref": f"{path}/Rope/Link ({k - 1})"},
                            "anchor": [0, -0.25], "connectedAnchor": [0, 0.25]}]))
        for k in range(4)]
    group = obj(name, [x, 0, 0], None, [
        obj("Anchor", [0, 1.0, 0], [box([1.0, 2.0], trigger=True)]),
        obj("Rope", [0, 0, 0], [
            {"type": "LineRenderer", "useWorldSpace": True, "startColor": C("#f5f5f4"),
             "endColor": C("#f5f5f4"), "sortingLayer": "Default", "order": 6},
            {"type": "MyRope", "width": 0.08, "order": 6}], links),
        obj("Balloon", [0, 2.55, 0], [
            body(mass=0.1, gravityScale=-1.0, drag=1.0), circle(0.6),
            {"type": "HingeJoint2D", "connectedBody": {"ref": f"{path}/Rope/Link (3)"},
             "anchor": [0, -0.6], "connectedAnchor": [0, 0.25]},
            {"type": "Balloon", "m_Trigger": {"ref": f"{path}/Anchor"}, "balloonColor": colour,
             "m_Sprite": {"ref": f"{path}/Balloon/Picture"}, "rope": {"ref": f"{path}/Rope"}}], [
            obj("Picture", [0, -0.65, 0], [sprite("props/balloon", "Default", 7, colour),
                circle(0.15, trigger=True),
                {"type": "Animator", "controller": "balloon_burst", "enabled": False}])],
            tag="PressGameObject")])
    if not active:
        group["active"] = False
    return group


objects.append(obj("Balloons", [0, 0, 0], [
    {"type": "BalloonMost", "balloonShowTrigger": {"ref": "Balloons/Show"},
     "balloons": [{"ref": "Balloons/Balloon Group (1)"}]}], [
    obj("Show", [BALLOONS_X - 8, 2.5, 0], [box([1.0, 5.0], trigger=True)]),
    balloon(0, BALLOONS_X, C("#fb7185"), True),
    balloon(1, BALLOONS_X + 5, C("#22d3ee"), False)]))

# ---- the raptor encounter ----
objects.append(obj("Battle", [BATTLE_X, 2.5, 0], [
    box([1.0, 5.0], trigger=True),
    {"type": "BattleToVct", "_velociraptor": {"ref": "Raptor"}, "_meat": {"ref": "Battle Meat"}}]))
objects.append(meat("Battle Meat", BATTLE_MEAT_X, 0.75, drop=6, tappable=False))
objects.append({"name": "Raptor", "position": [RAPTOR_X, 0.05, 0], "scale": [-1, 1, 0],
                "active": False, "components": [
    body(gravityScale=1.5, constraints=4), circle(0.5, offset=[0, 0.5]),
    {"type": "Velociraptor", "_sA": {"ref": "Raptor/Skeleton"}}],
    "children": [obj("Skeleton", [0, 0, 0], [
        {"type": "SkeletonAnimation", "skeleton": "raptor", "animationName": "huxi", "loop": True},
        {"type": "SkeletonRenderer", "sortingLayer": "Default", "order": 10}],
        scale=[0.8, 0.8, 1])]})

objects += goal("gallery_props", LEFT_TRIGGER_X, RIGHT_TRIGGER_X)
objects.append(obj("Arch", [RIGHT_TRIGGER_X, -0.3, 0], [sprite("shared/arch", "Default", 4)]))
objects.append(finger_mark())
objects.append(house_button_ui())
objects += episode_managers()

write(OUT, "gallery_props", objects)
