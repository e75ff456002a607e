#!/usr/bin/env python3
"""Writes content/scenes/e_02.json, the jungle episode, from the layout numbers below.

Left to right: road blocks to bump through, a ravine the sliding bridge carries the T-Rex over, a
rocker bar, the rope cage of the stegosaurus friend, the two hanging decks up to a high ledge,
the velociraptor who comes for the meat and flees from the T-Rex's roar, and the goal arch.
The scene file is the content the game reads; this script keeps its terrain mesh, outline and
collider in step with each other. Change a number here, run it, and commit both.
Usage: scripts/levels/e_02.py [OUT]
"""
import os
import sys

from prop_parts import answer, body, circle, finger_mark
from scene_parts import C, box, bubble, episode_managers, fireworks, goal, house_button_ui, obj
from scene_parts import sprite, star, terrain, trex, walls, write
from scene_parts import guide_button
from scene_parts import ground_y as ground_y_on

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, 'content', 'scenes', 'e_02.json')

# ---- layout (world x) ----
LEFT_WALL = -6.0
REX_X = -2.0
HINT_X = 8.0
ROADBLOCKS = (15.0, 19.0, 140.5)
SLIDE_X = 28.0                    # the ravine's left edge; the sliding deck carries the T-Rex over
SLIDE_GAP = 16.0                  # the deck (5.6) and its travel (10.3), as the template is built
SLIDE_DEPTH = 8.0
ROCKER_X = 54.0
GEAR_X = 72.0                     # the rope's gear on its post; the T-Rex bites 5.8 left of it
GEAR_Y = 5.8
ROPE_END = (68.5, 3.0)            # where the rope's knot hangs, a little above the T-Rex's mouth
CAGE_X = 85.0                     # where the camera looks when the friend is freed
HANG_X = 98.0                     # the first hanging deck's pit
HANG_DECK, HANG_LEDGE = 5.7, 4.4  # as the template is built: deck and pit width, flat between
HANG_SMALL_RISE, HANG_BIG_RISE = 2.5, 3.5
BATTLE_X = 146.0                  # walking in here starts the raptor encounter
MEAT_X = BATTLE_X + 10.0
RAPTOR_X = BATTLE_X + 34.5
FIREWORKS_X = 197.0
LEFT_TRIGGER_X, RIGHT_TRIGGER_X = 202.0, 210.0
RIGHT_WALL = 230.0
# The camera's leftmost place: the narrowest view (4:3, 5 * 4/3 units either side) still shows
# all of a T-Rex pressed against the left wall. Wider views show jungle past the wall; the
# ground runs on to x -40 and past the right wall to 270.
REX_SNOUT = 1.6
VIEW_MARGIN = 0.6
CAM_MIN_X = round(LEFT_WALL - REX_SNOUT - VIEW_MARGIN + 5 * 4 / 3, 2)
CAM_MAX_X = 212.0                 # the widest view (2.4:1, 12 units either side) stops short of the wall
CAM_Y = (2.0, 8.0)                # up to the high ledge the hanging decks lift the T-Rex to

# The hanging decks' ground, as their template expects it: a shallow pit, a ledge, a second pit,
# the high ledge, and a long slope back down to the forest floor.
HANG_TOP = HANG_SMALL_RISE + HANG_BIG_RISE
H1 = HANG_X + HANG_DECK
H2 = H1 + HANG_LEDGE
H3 = H2 + HANG_DECK
H4 = H3 + 7.0
H5 = H4 + 12.0

surface = [(-40, 0), (6, 0), (8, 0.2), (10, 0.3), (12, 0.2), (13, 0),
           (SLIDE_X, 0), (SLIDE_X, -SLIDE_DEPTH), (SLIDE_X + SLIDE_GAP, -SLIDE_DEPTH),
           (SLIDE_X + SLIDE_GAP, 0),
           (48, 0), (50, 0.3), (52, 0.4), (56, 0.4), (58, 0.3), (60, 0),
           (HANG_X, 0), (HANG_X, -1), (H1, -1), (H1, HANG_SMALL_RISE), (H2, HANG_SMALL_RISE),
           (H2, HANG_SMALL_RISE - 1), (H3, HANG_SMALL_RISE - 1), (H3, HANG_TOP), (H4, HANG_TOP),
           (H5, 0),
           (270, 0)]


def ground_y(x):
    return ground_y_on(surface, x)


objects = []

# ---- camera, with the tap hints ----
cam_start = [CAM_MIN_X, CAM_Y[0], -10]
camera_children = [
    guide_button(),
    # Shown while the T-Rex holds the rope: a finger on the left walks it back and pulls.
    obj("LeftGuideButton", [0, 0, 0], [
        sprite("shared/hand", "UI", 0, C("#ffffff", 0)),
        {"type": "TweenScale", "from": [-1, 1, 1], "to": [-0.86, 0.86, 1], "duration": 0.5,
         "style": "PingPong", "method": "InOutQuad"},
        {"type": "LeftGuideButton"}], scale=[-1, 1, 1]),
]
objects.append(obj("Main Camera", cam_start, [
    {"type": "Camera", "orthographicSize": 5, "backgroundColor": C("#0f3d2e"), "cullingMask": -33},
    {"type": "FollowTarget", "target": {"ref": "T-Rex"}, "isFollow": True, "deviation": [3, 2],
     "borderLimit": True, "maxBorder": [CAM_MAX_X, CAM_Y[1]], "minBorder": [CAM_MIN_X, CAM_Y[0]]}],
    camera_children, tag="MainCamera"))


# ---- parallax backdrop: deep sky, far crowns, big trunks with vines, the canopy above ----
def layer(name, factor, children):
    return obj(name, [0, 0, 0], [{"type": "ParallaxLayer", "factor": factor}], children)


objects.append(layer("Sky", 1.0, [
    obj("Gradient", [CAM_MIN_X, 5.0, 0], [sprite("e02/sky", "Background", 0)], scale=[40, 3.6, 1])]))
objects.append(layer("Far Trees", 0.8, [
    obj(f"Crowns ({i})", [-16 + 24.95 * i + 12.5, 3.2, 0],
        [sprite("e02/far_canopy", "Background", 2)], scale=[2.5, 2.5, 1]) for i in range(4)]))
objects.append(layer("Trunks", 0.5, [
    obj(f"Trunks ({i})", [-14 + 19.96 * i + 10, 4.4, 0], [sprite("e02/mid_trees", "Far", 1)],
        scale=[2.0, 2.0, 1]) for i in range(8)]))
objects.append(layer("Canopy", 0.3, [
    obj(f"Leaves ({i})", [-14 + 19.96 * i + 10, 10.6, 0], [sprite("e02/canopy", "Far", 2)],
        scale=[2.0, 2.0, 1]) for i in range(10)]))

# ---- clouds drifting in the gaps of the canopy; they puff when touched ----
smart_clouds = [(4, 8.4), (40, 8.8), (90, 9.0), (150, 8.6), (190, 8.9)]
objects.append(obj("Clouds", [0, 0, 0], None, [
    obj(f"Cloud ({i})", [x, y, 0], [
        sprite("shared/cloud", "Far", 3, C("#d1fae5")),
        {"type": "CloudSmartMove", "_MoveWidth": 24, "_MinSpeed": 0.3, "_MaxSpeed": 0.9},
        answer("Puff", "woosh_appear_1", 0.25), box([3.0, 1.4], trigger=True)],
        scale=[0.7, 0.7, 1]) for i, (x, y) in enumerate(smart_clouds)]))

# ---- terrain: dark earth, a mossy strip on top ----
objects.append(terrain(surface, (C("#5b3a1e"), C("#2e1d0e")), (C("#3f6212"), C("#65a30d")),
                       C("#1f3b12"), "Moss", -14.0))
objects += walls(LEFT_WALL, RIGHT_WALL)

# ---- the T-Rex ----
objects.append(trex(REX_X))

# ---- scenery in front of and behind the path; much of it answers a touch ----
deco = []


def plant(name, spr, x, layer="Default", order=8, scale=1.0, dy=-0.12, comps=None):
    deco.append(obj(name, [x, ground_y(x) + dy, 0], [sprite(spr, layer, order)] + (comps or []),
                    scale=[scale, scale, 1]))


plant("Sign", "shared/sign", 3.0, order=4, scale=1.1, dy=-0.3)
in_gap = lambda x: (SLIDE_X - 0.6 < x < SLIDE_X + SLIDE_GAP + 0.6 or HANG_X - 0.6 < x < H3 + 0.6)
tufts = [-4, 1, 6, 11, 14, 22, 26, 47, 51, 59, 63, 70, 77, 83, 90, 95, 120, 128, 136, 144, 152, 162,
         170, 178, 186, 194, 206, 215, 222]
for i, x in enumerate(tufts):
    plant(f"Tuft ({i})", "shared/grass", x, layer="Foreground", order=0, scale=0.8 + 0.1 * (i % 3),
          dy=-0.15)
    deco[-1]["components"][0]["color"] = C("#4d7c0f")
ferns = [-3, 9, 24, 49, 62, 79, 93, 125, 133, 149, 167, 183, 200, 218]
for i, x in enumerate(ferns):
    plant(f"Fern ({i})", "e02/fern", x, order=4, scale=0.9 + 0.15 * (i % 3), dy=-0.2,
          comps=[answer("Wiggle", "grass_down", 0.25), box([2.0, 1.3], [0, 0.6], trigger=True)])
leaves = [(5, 1.0), (21, 1.2), (58, 1.1), (88, 1.0), (131, 1.2), (160, 1.1), (189, 1.0), (214, 1.2)]
for i, (x, s) in enumerate(leaves):
    plant(f"Big Leaf ({i})", "e02/big_leaf", x, order=3, scale=s, dy=-0.25,
          comps=[answer("Wiggle", "grass_down", 0.3), box([3.0, 2.2], [0, 1.1], trigger=True)])
mushrooms = [2, 12.5, 46.5, 66, 92, 138, 164, 192]
for i, x in enumerate(mushrooms):
    plant(f"Mushroom ({i})", "e02/mushroom", x, order=9, scale=0.8 + 0.15 * (i % 2), dy=-0.1,
          comps=[answer("Bob", "stage_click", 0.3), box([1.2, 1.3], [0, 0.6], trigger=True)])
flowers = [7, 17, 50, 57, 76, 95, 122, 136, 158, 175, 196, 208]
for i, x in enumerate(flowers):
    plant(f"Flower ({i})", "e02/flower", x, order=4, scale=0.9 + 0.15 * (i % 2), dy=-0.15,
          comps=[answer("Bob", "stage_click", 0.3), box([1.0, 1.3], [0, 0.6], trigger=True)])
# Vines hang from the canopy over the path; a touch sets one swinging.
vines = [(10, 9.4), (25, 9.2), (36, 9.6), (64, 9.4), (93, 9.5), (126, 12.6), (154, 9.3), (172, 9.6),
         (186, 9.2)]
for i, (x, top) in enumerate(vines):
    deco.append(obj(f"Vine ({i})", [x, top, 0], [sprite("e02/vine", "Default", 2),
                    answer("Wiggle", "woosh_appear_2", 0.25),
                    box([1.2, 4.2], [0, -2.1], trigger=True)]))
# Pebbles in the earth, spread by a fixed pattern so the level is the same every build.
for i in range(80):
    x = -14 + i * 3.1 + (i * 7 % 5) * 0.4
    depth = 1.0 + (i * 11 % 7) * 0.45
    if in_gap(x) or H3 < x < H5:
        continue
    deco.append(obj(f"Pebble ({i})", [x, ground_y(x) - depth, 0], [
        sprite("shared/pebble", "Default", 6, C("#8a6a4a"))],
        scale=[0.7 + (i % 3) * 0.25, 0.7 + (i % 3) * 0.25, 1], rot=(i * 37) % 40 - 20))
deco.append(obj("Arch", [RIGHT_TRIGGER_X, -0.3, 0], [sprite("e02/arch", "Default", 4)]))
objects.append(obj("Scenery", [0, 0, 0], None, deco))

# ---- road blocks: the T-Rex bumps them out of its way ----
for i, x in enumerate(ROADBLOCKS):
    objects.append(obj(f"RoadBlock ({i})", [x, ground_y(x) + 0.65, 0], [
        body(mass=0.05, gravityScale=1.0), box([1.5, 1.2]), sprite("props/roadblock", "Default", 9),
        {"type": "RoadBlock"}]))

# ---- the sliding bridge over the ravine ----
objects.append({"template": "Prefabs/Bridges/Bridge_Sliding", "name": "Bridge_Sliding",
                "position": [SLIDE_X, 0, 0]})

# ---- the rocker bar on the hump ----
objects.append(obj("RockerBar", [ROCKER_X, ground_y(ROCKER_X) + 2.0, 0], [
    box([1.0, 4.0], trigger=True), {"type": "RockerBar", "m_bar": {"ref": "RockerBar/Bar"}}], [
    obj("Stand", [0, -2.0, 0], [sprite("props/rocker_base", "Default", 3)]),
    obj("Bar", [0, -1.2, 0], [sprite("props/rocker_bar", "Default", 4)], rot=90,
        scale=[0.8, 0.8, 1])]))

# ---- the rope cage: tap the knot, the T-Rex bites it and walks back; the gear turns, the
# door rises with the pull and the stegosaurus runs off ----
CAGE = "Cage_Green"
door_rope_y = 3.0      # the door's top at rest (its pivot), world y
door_rope_scale = 0.4  # the door travels 0.4 of its mechanism's units: 2.6 world units
pulley_y = GEAR_Y
# The friend, a pachycephalosaurus (the meadow's was a protoceratops). It wakes as the T-Rex
# comes over the hump and calls for help from the rocker bar to past the cage.
friend = {"template": "Prefabs/Companion_Pachycephalosaurus", "name": "Friend",
          "position": [CAGE_X - 0.2, 0.25, 0], "override": {
              "WakeTrigger:BoxCollider2D": {"size": [2, 6], "offset": [-26, 0]},
              "HowlTrigger:BoxCollider2D": {"size": [28, 6], "offset": [-9, 0]}}}
rope_colour = C("#c08a3e")
cage = obj(CAGE, [0, 0, 0], [
    {"type": "Cage_Green", "ropePoint": {"ref": f"{CAGE}/Rope/End"}, "gear": {"ref": f"{CAGE}/Gear"},
     "cageDoor": {"ref": f"{CAGE}/Door Rope/Door"}, "_dinosaurAI": {"ref": f"{CAGE}/Friend"},
     "finger": {"ref": "Rope Hint"}, "leftGuideButton": {"ref": "Main Camera/LeftGuideButton"}}], [
    obj("Post", [GEAR_X, ground_y(GEAR_X) - 0.2, 0], [sprite("e02/post", "Default", 3)],
        scale=[1, (GEAR_Y + 0.5) / 6.4, 1]),
    obj("Cage Back", [CAGE_X, 0.0, 0], [sprite("e02/cage_back", "Default", 7)]),
    friend,
    # The rope's run from the gear over the pulley above the cage: it does not move.
    obj("Top Rope", [0, 0, 0], [{"type": "LineRenderer", "useWorldSpace": True,
        "points": [[GEAR_X, GEAR_Y + 0.4], [CAGE_X, pulley_y + 0.4]], "startWidth": 0.12,
        "endWidth": 0.12, "startColor": rope_colour, "endColor": rope_colour,
        "sortingLayer": "Default", "order": 11}]),
    obj("Pulley", [CAGE_X, pulley_y, 0], [sprite("e02/pulley", "Default", 12)]),
    # The door hangs from the pulley; its rope's line runs from the pulley to the door's top.
    obj("Door Rope", [CAGE_X, door_rope_y, 0], [
        {"type": "LineRenderer", "useWorldSpace": True, "startColor": rope_colour,
         "endColor": rope_colour, "sortingLayer": "Default", "order": 11},
        {"type": "MyRope", "width": 0.12, "order": 11}], [
        obj("Pulley Point", [0, (pulley_y - door_rope_y) / door_rope_scale, 0]),
        obj("Door", [0, 0, 0], [], [
            obj("Bars", [0, 0, 0], [sprite("e02/cage_door", "Default", 13)])],
            scale=[1 / door_rope_scale, 1 / door_rope_scale, 1])],
        scale=[door_rope_scale, door_rope_scale, 1]),
    obj("Gear", [GEAR_X, GEAR_Y, 0], [sprite("bridges/gear_small", "Default", 12)],
        rot=120, scale=[0.9, 0.9, 1]),
    # The rope from the gear down to the knot; the line follows the knot into the T-Rex's mouth.
    obj("Rope", [0, 0, 0], [
        {"type": "LineRenderer", "useWorldSpace": True, "startColor": rope_colour,
         "endColor": rope_colour, "sortingLayer": "Default", "order": 11},
        {"type": "MyRope", "width": 0.14, "order": 11}], [
        obj("Top", [GEAR_X - 0.35, GEAR_Y, 0]),
        # Let go when the door drops, the end falls and lies on the ground.
        obj("End", [ROPE_END[0], ROPE_END[1], 0], [
            # Heavy, so the push a tap gives it when it lies there moves it only a little.
            body("Kinematic", gravityScale=1.0, mass=2.0, useAutoMass=False),
            circle(0.2, offset=[0, -0.3]),
            {"type": "TweenRotation", "from": -6, "to": 6, "duration": 1.4,
             "style": "PingPong", "method": "InOutQuad"}], [
            # In front of every zone and trigger it overlaps, so a tap on it reaches it.
            # Its glow is its child: it goes while the rope is bitten and comes back after.
            obj("Knot", [0, -0.2, -1], [
                sprite("e02/knot", "Default", 14), box([1.5, 1.5], trigger=True)], [
                obj("Glow", [0, 0, 0], [sprite("e02/glow", "Default", 13),
                    {"type": "TweenScale", "from": [1, 1, 1], "to": [1.2, 1.2, 1],
                     "duration": 0.6, "style": "PingPong", "method": "InOutQuad"}])],
                tag="PressGameObject")])]),
    obj("Wake", [CAGE_X - 30, 2.5, 0], [box([1.0, 5.0], trigger=True)]),
    obj("Howl Area", [CAGE_X - 8, 2.5, 0], [box([20.0, 5.0], trigger=True)]),
])
objects.append(cage)


# The hint that shows the knot wants a tap: a finger pointing at it, rings pulsing out.
def pulse(name, pos, art, frm, to, alpha=None, colour=None, order=0, loop="Loop"):
    comps = [sprite(art, "Effects", order, colour),
             {"type": "TweenScale", "from": frm, "to": to, "duration": 0.9, "style": loop,
              "method": "OutQuad", "enabled": False}]
    if alpha:
        comps.append({"type": "TweenAlpha", "from": alpha[0], "to": alpha[1], "duration": 0.9,
                      "style": loop, "enabled": False})
    return obj(name, pos, comps)


knot = (ROPE_END[0], ROPE_END[1] - 0.2)
objects.append(obj("Rope Hint", [knot[0], knot[1], 0], [
    {"type": "FingerTipClick", "finger": {"ref": "Rope Hint/Finger"},
     "fingerPoint": {"ref": "Rope Hint/Point"}, "circular1": {"ref": "Rope Hint/Ring (0)"},
     "circular2": {"ref": "Rope Hint/Ring (1)"}},
    {"type": "TweenScale", "from": [0, 0, 1], "to": [1, 1, 1], "duration": 0.4,
     "method": "OutBack", "enabled": False}], [
    pulse("Ring (0)", [0, 0, 0], "e02/ring", [0.4, 0.4, 1], [1.3, 1.3, 1], (1, 0), C("#fde047")),
    pulse("Ring (1)", [0, 0, 0], "e02/ring", [0.2, 0.2, 1], [1.0, 1.0, 1], (1, 0), C("#fef9c3")),
    pulse("Point", [0, 0, 0], "e02/dot", [0.5, 0.5, 1], [0.7, 0.7, 1], (0.9, 0.4), C("#ffffff"), 1,
          "PingPong"),
    pulse("Finger", [0.75, -1.45, 0], "shared/hand", [0.75, 0.75, 1], [0.66, 0.66, 1], None, None, 2,
          "PingPong")]))

# ---- the hanging decks up to the high ledge ----
objects.append({"template": "Prefabs/Bridges/Bridge_Hang", "name": "Bridge_Hang",
                "position": [HANG_X, 0, 0]})


# ---- the velociraptor encounter: the meat drops in, the raptor comes for it, sniffs and
# bellows; the T-Rex roars and it flees; then the meat is the T-Rex's ----
def meat(name, x, y, drop):
    picture = obj("Picture", [0, drop, -1], [
        sprite("props/meat", "Default", 12), box([1.8, 1.4], trigger=True),
        {"type": "TweenPosition", "from": [0, drop, 0], "to": [0, 0, 0], "duration": 0.5,
         "method": "InQuad", "enabled": False},
        {"type": "TweenScale", "from": [1, 1, 1], "to": [1.12, 1.12, 1], "duration": 0.5,
         "style": "PingPong", "method": "InOutQuad", "enabled": False}], tag="PressGameObject")
    picture["components"][2]["from"] = [0, drop, -1]
    picture["components"][2]["to"] = [0, 0, -1]
    picture["components"][1]["enabled"] = False
    return obj(name, [x, y, 0], [{"type": "Meat", "m_Meat": {"ref": f"{name}/Picture"}}], [picture])


objects.append(obj("Battle", [BATTLE_X, 2.5, 0], [
    box([1.0, 5.0], trigger=True),
    {"type": "BattleToVct", "_velociraptor": {"ref": "Raptor"}, "_meat": {"ref": "Battle Meat"}}]))
objects.append(meat("Battle Meat", MEAT_X, 0.75, drop=7))
objects.append({"name": "Raptor", "position": [RAPTOR_X, 0.05, 0], "scale": [-1, 1, 0],
                "active": False, "components": [
    body(gravityScale=1.5, constraints=4), circle(0.5, offset=[0, 0.5]),
    {"type": "Velociraptor", "_sA": {"ref": "Raptor/Skeleton"}}],
    "children": [obj("Skeleton", [0, 0, 0], [
        {"type": "SkeletonAnimation", "skeleton": "raptor", "animationName": "huxi", "loop": True},
        {"type": "SkeletonRenderer", "sortingLayer": "Default", "order": 10}],
        scale=[0.8, 0.8, 1])]})

# ---- stars and bubbles ----
stars = [(11, 2.6), (SLIDE_X + 8, 2.2), (SLIDE_X + 13, 2.4), (66, 2.4), (HANG_X + 3, 3.0),
         (H2 + 2, 5.0), (H4 - 3, HANG_TOP + 2.3), (H5 - 5, 3.4), (BATTLE_X - 3, 2.4), (176, 2.5),
         (188, 2.4)]
for i, (x, y) in enumerate(stars):
    objects.append(star(i, x, y))
bubbles = [(23, 3.2), (60, 3.4), (H1 + 2, HANG_SMALL_RISE + 3.2), (168, 3.3), (194, 3.0)]
for i, (x, y) in enumerate(bubbles):
    objects.append(bubble(i, x, y))

# ---- hint trigger, fireworks, destination ----
objects.append(obj("HintTrigger", [HINT_X, 3, 0], [box([1, 8], trigger=True)]))
objects.append(fireworks(FIREWORKS_X))
objects += goal("e_02", LEFT_TRIGGER_X, RIGHT_TRIGGER_X)

# ---- UI: the corner button back to the map; the finger's mark; the managers ----
objects.append(finger_mark())
objects.append(house_button_ui())
objects += episode_managers()

write(OUT, "e_02", objects)
