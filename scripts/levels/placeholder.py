#!/usr/bin/env python3
"""Writes content/scenes/e_04.json .. e_06.json, the episodes not built yet, from one layout.

Until an episode has its own layout script, its flag on the map still leads somewhere and back:
its theme's backdrop, a short walk on plain ground past a few stars to the goal arch (the same
Destination as e_01's, which asks for the map), and the corner house button back to the map.
Change a number here, run it, and commit the scenes with it.
Usage: scripts/levels/placeholder.py [OUT_DIR]
"""
import os
import sys

from scene_parts import C, box, episode_managers, fireworks, goal, house_button_ui, obj, sprite
from scene_parts import terrain, trex, walls, write
from scene_parts import guide_button
from scene_parts import ground_y as ground_y_on

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT_DIR = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, 'content', 'scenes')

# One row an episode: its backdrop (content/art/region_<theme>/), the sky behind it (the
# backdrop's own sky colour, so a screen wider than the picture never shows a seam), the earth
# from top to bottom, the strip on top of it, the outline, and whether grass tufts grow on it.
THEMES = {
    "e_04": dict(backdrop="region_volcano/volcano", sky="#fdba74", earth=("#92400e", "#78350f"),
                 top=("#a16207", "#ca8a04"), line="#451a03", tufts=False),
    "e_05": dict(backdrop="region_snow/snow", sky="#bae6fd", earth=("#94a3b8", "#64748b"),
                 top=("#e2e8f0", "#f8fafc"), line="#64748b", tufts=False),
    "e_06": dict(backdrop="region_valley/valley", sky="#fed7aa", earth=("#c2410c", "#9a3412"),
                 top=("#ea580c", "#fb923c"), line="#7c2d12", tufts=False),
}

# ---- layout (world x), the same for every placeholder ----
LEFT_WALL = -6.0
REX_X = -2.0
SIGN_X = 3.0
HINT_X = 8.0
STARS = [(10, 2.3), (20, 2.6), (27, 2.3)]  # x, height over the ground
FIREWORKS_X = 29.0
LEFT_TRIGGER_X, RIGHT_TRIGGER_X = 34.0, 42.0
RIGHT_WALL = 62.0
# A 4:3 view (5 * 4/3 units either side) still shows all of a T-Rex pushing against the left
# wall, its snout reaching REX_SNOUT past the wall's face; a wider one sees past the wall, where
# the ground and the backdrop go on. (The same stop as e_01's.)
REX_SNOUT = 1.6
VIEW_MARGIN = 0.6
CAM_MIN_X = round(LEFT_WALL - REX_SNOUT - VIEW_MARGIN + 5 * 4 / 3, 2)
CAM_MAX_X = 44.0                  # the T-Rex runs off the right of the screen at the end
CAM_Y = 2.0                       # the camera never rises: the backdrop holds its place on screen
CAM_START_X = max(CAM_MIN_X, REX_X + 3)  # where the follower puts it on the first frame
# The backdrop, 24 x 11.2 units, covers a 2.4:1 view; standing 0.3 over the view's middle, its
# trees stand on the ground and its sun is wholly in the sky.
BACKDROP_SCALE = 2.0
BACKDROP_Y = CAM_Y + 0.3

# A gentle mound on the way, so the walk is not a flat line; the ground runs on well past both
# walls so no view ever shows its ends.
surface = [(-32, 0), (14, 0), (16, 0.25), (18, 0.55), (20, 0.7), (22, 0.55), (24, 0.25), (26, 0),
           (90, 0)]

def ground_y(x):
    return ground_y_on(surface, x)

def scene(name, theme):
    objects = []

    # ---- camera, with the hint to hold a finger on the right ----
    objects.append(obj("Main Camera", [CAM_START_X, CAM_Y, -10], [
        {"type": "Camera", "orthographicSize": 5, "backgroundColor": C(theme["sky"]),
         "cullingMask": -33},
        {"type": "FollowTarget", "target": {"ref": "T-Rex"}, "isFollow": True, "deviation": [3, 2],
         "borderLimit": True, "maxBorder": [CAM_MAX_X, CAM_Y], "minBorder": [CAM_MIN_X, CAM_Y]}], [
        guide_button()],
        tag="MainCamera"))

    # ---- backdrop: the theme's picture stays on screen, clouds drift slower than the ground ----
    def layer(layer_name, factor, children):
        return obj(layer_name, [0, 0, 0], [{"type": "ParallaxLayer", "factor": factor}], children)
    objects.append(layer("Backdrop", 1.0, [
        obj("Picture", [CAM_START_X, BACKDROP_Y, 0], [sprite(theme["backdrop"], "Background", 0)],
            scale=[BACKDROP_SCALE, BACKDROP_SCALE, 1])]))
    clouds = [(-7, 5.7, 0.7), (3, 6.0, 0.6), (12, 5.5, 0.8), (21, 5.9, 0.7)]
    objects.append(layer("Clouds", 0.85, [
        obj(f"Cloud ({i})", [x, y, 0], [sprite("shared/cloud", "Far", 0)], scale=[s, s, 1])
        for i, (x, y, s) in enumerate(clouds)]))

    # ---- terrain ----
    objects.append(terrain(surface, (C(theme["earth"][0]), C(theme["earth"][1])),
                           (C(theme["top"][0]), C(theme["top"][1])), C(theme["line"]), "Top",
                           -12.0))
    objects += walls(LEFT_WALL, RIGHT_WALL)

    # ---- the T-Rex ----
    objects.append(trex(REX_X))

    # ---- scenery: the sign pointing the way, the arch at the goal, pebbles in the earth ----
    deco = []
    def plant(deco_name, spr, x, layer="Default", order=8, scale=1.0, dy=-0.12):
        deco.append(obj(deco_name, [x, ground_y(x) + dy, 0], [sprite(spr, layer, order)],
                        scale=[scale, scale, 1]))
    plant("Sign", "shared/sign", SIGN_X, order=4, scale=1.1, dy=-0.3)
    plant("Arch", "shared/arch", RIGHT_TRIGGER_X, order=4, dy=-0.3)
    if theme["tufts"]:
        for i, x in enumerate([-4, 1, 6.5, 12, 17, 23, 30, 37, 46, 52]):
            plant(f"Tuft ({i})", "shared/grass", x, layer="Foreground", order=0,
                  scale=0.8 + 0.1 * (i % 3), dy=-0.15)
    # Spread by a fixed pattern, so the ground is seen to move under the T-Rex.
    for i in range(24):
        x = -12 + i * 3.1 + (i * 7 % 5) * 0.4
        depth = 1.0 + (i * 11 % 7) * 0.45
        deco.append(obj(f"Pebble ({i})", [x, ground_y(x) - depth, 0],
                        [sprite("shared/pebble", "Default", 6)],
                        scale=[0.7 + (i % 3) * 0.25, 0.7 + (i % 3) * 0.25, 1], rot=(i * 37) % 40 - 20))
    objects.append(obj("Scenery", [0, 0, 0], None, deco))

    # ---- stars on the way ----
    for i, (x, h) in enumerate(STARS):
        objects.append(obj(f"Star ({i})", [x, ground_y(x) + h, 0], [
            sprite("shared/star", "Default", 12),
            {"type": "CircleCollider2D", "radius": 0.6, "isTrigger": True},
            {"type": "Animator", "controller": "e01_star", "enabled": False},
            {"type": "Star"}]))

    # ---- hint trigger, fireworks, destination ----
    objects.append(obj("HintTrigger", [HINT_X, 3, 0], [box([1, 8], trigger=True)]))

    objects.append(fireworks(FIREWORKS_X))
    objects += goal(name, LEFT_TRIGGER_X, RIGHT_TRIGGER_X)

    # ---- UI: the corner button back to the map, as in e_01 ----
    objects.append(house_button_ui())
    objects += episode_managers()
    return objects

for name, theme in THEMES.items():
    write(os.path.join(OUT_DIR, f"{name}.json"), name, scene(name, theme))
