#!/usr/bin/env python3
"""Writes content/scenes/e_01.json, the meadow episode, from the layout numbers below.

The scene file is the content the game reads; this script is how its terrain mesh, outline and
collider are kept in step with each other. Change a number here, run it, and commit both.
Usage: scripts/levels/e_01.py [OUT]
"""
import os
import sys

from scene_parts import C, box, episode_managers, fireworks, goal, house_button_ui, obj, sprite
from scene_parts import terrain, trex, walls, write
from scene_parts import guide_button
from scene_parts import ground_y as ground_y_on

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, 'content', 'scenes', 'e_01.json')

# ---- layout (world x) ----
LEFT_WALL = -6.0
REX_X = -2.0
HINT_X = 8.0
STONE_X = 37.0
STONE_R = 1.2
PIT = (46.0, 48.6, -2.4)           # left, right, floor y: the stone drops in and fills it
JUMP_ZONE = (67.0, 69.0)          # on the plateau, y = 1
GAP = (70.5, 75.5, -1.5)          # left, right, floor y
RESCUE_ZONE = (70.9, 74.0)        # on the gap floor: a way back up for a T-Rex that fell in
TRENCH = (100.0, 104.65, -0.5)    # the slab stands at its left end and, pushed over, fills it
SLAB = (0.5, 4.0)                 # thickness, length
CAGE_X, COMPANION_X = 121.0, 128.0
FIREWORKS_X = 163.0
LEFT_TRIGGER_X, RIGHT_TRIGGER_X = 168.0, 176.0
RIGHT_WALL = 196.0
# The camera's leftmost place: the narrowest view (4:3, 5 * 4/3 units either side) still shows
# all of a T-Rex pressed against the left wall, its snout reaching REX_SNOUT past the wall's
# face. Wider views show meadow past the wall; the ground runs on to x -32.
REX_SNOUT = 1.6
VIEW_MARGIN = 0.6
CAM_MIN_X = round(LEFT_WALL - REX_SNOUT - VIEW_MARGIN + 5 * 4 / 3, 2)
CAM_MAX_X = 178.0                 # the T-Rex runs off the right of the screen at the end
CAM_Y = (2.0, 3.5)
JUMP_VELOCITY = [10, 13]
JUMP_TIME = 0.65

# Surface of the meadow, left to right.
surface = [(-32, 0), (16, 0), (18, 0.35), (20, 0.9), (22, 1.3), (24, 1.45), (26, 1.3), (28, 0.9),
           (30, 0.35), (32, 0),
           (PIT[0], 0), (PIT[0], PIT[2]), (PIT[1], PIT[2]), (PIT[1], 0),
           (56, 0), (58, 0.25), (60, 0.65), (62, 0.92), (63.5, 1.0),
           (GAP[0], 1.0), (GAP[0], GAP[2]), (GAP[1], GAP[2]), (GAP[1], 1.0),
           (91, 1.0), (92.5, 0.92), (94, 0.65), (96, 0.25), (98, 0),
           (TRENCH[0], 0), (TRENCH[0], TRENCH[2]), (TRENCH[1], TRENCH[2]), (TRENCH[1], 0),
           (152, 0), (154, 0.3), (156, 0.5), (158, 0.3), (160, 0),
           (230, 0)]

def ground_y(x):
    return ground_y_on(surface, x)

objects = []

# ---- camera ----
cam_start = [CAM_MIN_X, CAM_Y[0], -10]
camera_children = [
    guide_button(),
]
objects.append(obj("Main Camera", cam_start, [
    {"type": "Camera", "orthographicSize": 5, "backgroundColor": C("#8fd3f4"), "cullingMask": -33},
    {"type": "FollowTarget", "target": {"ref": "T-Rex"}, "isFollow": True, "deviation": [3, 2],
     "borderLimit": True, "maxBorder": [CAM_MAX_X, CAM_Y[1]], "minBorder": [CAM_MIN_X, CAM_Y[0]]}],
    camera_children, tag="MainCamera"))

# ---- parallax backdrop ----
def layer(name, factor, children):
    return obj(name, [0, 0, 0], [{"type": "ParallaxLayer", "factor": factor}], children)

objects.append(layer("Sky", 1.0, [
    obj("Gradient", [CAM_MIN_X, 3.4, 0], [sprite("e01/sky", "Background", 0)], scale=[40, 2.6, 1])]))
objects.append(layer("Sun", 1.0, [
    obj("Sun", [CAM_MIN_X - 3.0, 6.1, 0], [sprite("shared/sun", "Background", 1)], scale=[0.9, 0.9, 1])]))
objects.append(layer("Far Hills", 0.8, [
    obj(f"Hills ({i})", [-14 + 24.95 * i + 12.5, -2, 0], [sprite("e01/far_hills", "Background", 2)],
        scale=[2.5, 2.0, 1]) for i in range(3)]))
clouds = [(-8, 6.6, 0.9), (0, 7.6, 0.7), (7, 6.2, 1.0), (15, 7.4, 0.8), (23, 6.5, 0.9), (31, 7.3, 0.7),
          (39, 6.4, 1.0)]
objects.append(layer("Clouds", 0.9, [
    obj(f"Cloud ({i})", [x, y, 0], [sprite("shared/cloud", "Far", 0)], scale=[s, s, 1])
    for i, (x, y, s) in enumerate(clouds)]))
objects.append(layer("Near Hills", 0.5, [
    obj(f"Hills ({i})", [-12 + 19.96 * i + 10, -2, 0], [sprite("e01/near_hills", "Far", 1)],
        scale=[2.0, 1.5, 1]) for i in range(7)]))
objects.append(layer("Bushes", 0.2, [
    obj(f"Hedge ({i})", [-16 + 15.97 * i + 8, -2.6, 0], [sprite("e01/hedge", "Default", 0)],
        scale=[1.6, 1.6, 1]) for i in range(12)]))

# ---- terrain ----
objects.append(terrain(surface, (C("#c98a4b"), C("#a86d35")), (C("#4ade80"), C("#86efac")),
                       C("#166534"), "Grass", -12.0))
objects += walls(LEFT_WALL, RIGHT_WALL)

# ---- the T-Rex ----
objects.append(trex(REX_X))

# ---- scenery in front of and behind the path ----
deco = []
def plant(name, spr, x, layer="Default", order=8, scale=1.0, dy=-0.12):
    deco.append(obj(name, [x, ground_y(x) + dy, 0], [sprite(spr, layer, order)], scale=[scale, scale, 1]))
plant("Sign", "shared/sign", 3.0, order=4, scale=1.1, dy=-0.3)
tufts = [-4, 1, 6.5, 11, 14.5, 19, 27, 34, 41, 53, 58, 66, 82, 88, 95, 106, 112, 118, 125, 131,
         137, 143, 149, 157, 162, 171, 181, 186]
for i, x in enumerate(tufts):
    plant(f"Tuft ({i})", "shared/grass", x, layer="Foreground", order=0, scale=0.8 + 0.1 * (i % 3), dy=-0.15)
flowers = [(-1, "yellow"), (5, "pink"), (9.5, "yellow"), (21, "pink"), (25.5, "yellow"), (43, "pink"),
           (51, "yellow"), (54.5, "pink"), (65, "yellow"), (84, "pink"), (89.5, "yellow"),
           (97, "pink"), (110, "yellow"), (115, "pink"), (133, "yellow"), (139, "pink"),
           (147, "yellow"), (155, "pink"), (166, "yellow"), (173, "pink"), (179, "yellow"),
           (184, "pink")]
for i, (x, kind) in enumerate(flowers):
    plant(f"Flower ({i})", f"shared/flower_{kind}", x, order=4, scale=0.9 + 0.15 * (i % 2), dy=-0.2)
# Flowers on the floor of the gap, so it reads as a hollow in the meadow and not a hole.
for i, x in enumerate((71.6, 73.2, 74.7)):
    plant(f"Gap Flower ({i})", "shared/flower_yellow" if i % 2 else "shared/flower_pink", x, order=8, dy=-0.15)
# Pebbles in the earth, spread by a fixed pattern so the level is the same every build.
for i in range(70):
    x = -12 + i * 3.1 + (i * 7 % 5) * 0.4
    depth = 1.0 + (i * 11 % 7) * 0.45
    if any(a - 0.5 < x < b + 0.5 for a, b in ((PIT[0], PIT[1]), (GAP[0], GAP[1]), (TRENCH[0], TRENCH[1]))):
        continue
    deco.append(obj(f"Pebble ({i})", [x, ground_y(x) - depth, 0], [sprite("shared/pebble", "Default", 6)],
                    scale=[0.7 + (i % 3) * 0.25, 0.7 + (i % 3) * 0.25, 1], rot=(i * 37) % 40 - 20))
plant("Arch", "shared/arch", RIGHT_TRIGGER_X, order=4, scale=1.0, dy=-0.3)
objects.append(obj("Scenery", [0, 0, 0], None, deco))

# ---- the stone ----
objects.append(obj("Stone", [STONE_X, STONE_R + 0.02, 0], [
    {"type": "Rigidbody2D", "mass": 1.5, "angularDrag": 0.05, "gravityScale": 1.5},
    {"type": "CircleCollider2D", "radius": STONE_R, "friction": 0.6},
    sprite("shared/stone", "Default", 9)], tag="Stone"))

# ---- the slab: a wall the T-Rex pushes over into its trench ----
objects.append(obj("Slab", [TRENCH[0] + SLAB[0] / 2, TRENCH[2] + SLAB[1] / 2 + 0.01, 0], [
    {"type": "Rigidbody2D", "mass": 2, "angularDrag": 0.5, "gravityScale": 1.5},
    {"type": "BoxCollider2D", "size": [SLAB[0], SLAB[1]], "friction": 1.0},
    sprite("e01/slab", "Default", 9)], tag="Wall"))

# ---- the jump over the gap ----
def jump_zone(name, x0, x1, floor, velocity, air):
    return obj(name, [(x0 + x1) / 2, floor + 1.5, 0], [
        box([x1 - x0, 3], trigger=True),
        {"type": "PlayerJump", "_jumpDirection": "Right", "velocity": velocity, "time": air}])
objects.append(jump_zone("Jump", JUMP_ZONE[0], JUMP_ZONE[1], 1.0, JUMP_VELOCITY, JUMP_TIME))
objects.append(jump_zone("Jump Back Up", RESCUE_ZONE[0], RESCUE_ZONE[1], GAP[2], [7, 14], 0.6))

# ---- stars and bubbles ----
def star(i, x, h=2.3):
    return obj(f"Star ({i})", [x, ground_y(x) + h, 0], [
        sprite("shared/star", "Default", 12),
        {"type": "CircleCollider2D", "radius": 0.6, "isTrigger": True},
        {"type": "Animator", "controller": "e01_star", "enabled": False},
        {"type": "Star"}])
stars = [12, 24, 52, 74, 86, 106, 140, 150]
for i, x in enumerate(stars):
    objects.append(star(i, x, 7.3 if x == 74 else 2.3))  # the one over the hollow: at the top of the jump

def bubble(i, x, h):
    name = f"Bubble ({i})"
    return obj(name, [x, ground_y(x) + h, 0], [
        {"type": "CircleCollider2D", "radius": 0.7, "isTrigger": True},
        {"type": "Animator", "controller": "e01_bubble", "enabled": False},
        {"type": "POP", "pop": {"ref": name}}], [
        obj("Ball", [0, 0, 0], [sprite("shared/bubble", "Effects", 0),
            {"type": "TweenPosition", "from": [0, -0.15, 0], "to": [0, 0.15, 0], "duration": 1.3,
             "style": "PingPong", "method": "InOutQuad"}]),
        dict(obj("Drops", [0, 0, 0], [sprite("shared/bubble_burst", "Effects", 1)]), active=False)])
bubbles = [(28, 3.2), (64, 3.4), (109, 3.0), (145, 3.3)]
for i, (x, h) in enumerate(bubbles):
    objects.append(bubble(i, x, h))

# ---- markers for the cage and the companion a later pass adds ----
objects.append(obj("CageMarker", [CAGE_X, 0, 0]))
objects.append(obj("CompanionMarker", [COMPANION_X, 0, 0]))

# ---- the rescue: a padlocked cage whose lever the T-Rex meets on the way ----
# The cage and its companion stand at the companion's marker; the lever, 5.2 units left of the
# cage, stands by the cage's marker.
objects.append({"template": "Prefabs/Cage_Yellow", "name": "Cage_Yellow", "position": [COMPANION_X, 0, 0]})

# ---- hint trigger, fireworks, destination ----
objects.append(obj("HintTrigger", [HINT_X, 3, 0], [box([1, 8], trigger=True)]))

objects.append(fireworks(FIREWORKS_X))
objects += goal("e_01", LEFT_TRIGGER_X, RIGHT_TRIGGER_X)

# ---- UI: the corner button back to the map ----
objects.append(house_button_ui())
objects += episode_managers()

# ---- the palm by the way, and scenery that answers a touch ----
from prop_parts import answer, finger_mark, palm
PALM_X = 52.0  # past the stone's pit, where the meadow is flat again
objects.append(palm("Palm", PALM_X, ground_y(PALM_X)))
objects.append(finger_mark())
def find(name, among):
    for o in among:
        if o["name"] == name:
            return o
        found = find(name, o.get("children", []))
        if found:
            return found
def answers(name, *components, collider, among=None):
    o = find(name, among if among is not None else objects)
    o.setdefault("components", []).extend(list(components) + [collider])
answers("Sun", answer("Smile", "coin_magic", 0.3, "scenery/sun_smile"),
        collider={"type": "CircleCollider2D", "radius": 1.1, "isTrigger": True},
        among=find("Sun", objects)["children"])
for i in range(7):
    answers(f"Cloud ({i})", answer("Puff", "woosh_appear_1", 0.25),
            collider=box([3.0, 1.4], trigger=True))
for i in range(len(flowers)):
    answers(f"Flower ({i})", answer("Bob", "stage_click", 0.3),
            collider=box([0.9, 1.2], [0, 0.6], trigger=True))

write(OUT, "e_01", objects)
