#!/usr/bin/env python3
"""Writes content/scenes/e_03.json, the lake episode, from the layout numbers below.

Left to right: a friend in a cage hanging from a beam (its lever lowers the cage and the door
falls open), a pool the T-Rex jumps into with floating boxes to push, a pool with a floating
plank it hops onto and walks off, a waterfall it walks under, a sluice pouring water across the
way that its lever shuts (the one tap the way needs; the hint hand shows it), balloons on ropes
(walked through they fly off, tapped they pop) and the goal with its fireworks.
The scene file is the content the game reads; this script keeps its terrain mesh, outline,
collider and the pools' water in step. Change a number here, run it, and commit both.
Usage: scripts/levels/e_03.py [OUT]
"""
import os
import sys

from prop_parts import answer, body, circle, finger_mark
from scene_parts import C, box, episode_managers, fireworks, goal, house_button_ui, obj, sprite
from scene_parts import terrain, trex, walls, write
from scene_parts import guide_button
from scene_parts import ground_y as ground_y_on

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, 'content', 'scenes', 'e_03.json')

# ---- layout (world x) ----
LEFT_WALL = -6.0
REX_X = -2.0
HINT_X = 8.0
CAGE_SWITCH_X = 26.0             # the T-Rex pulls it standing 6.3 to its left
CAGE_X = 32.0                    # under the beam; the friend runs off to the right
CAGE_DROP = 3.3                  # how far the cage comes down, to stand on the ground
JUMP_IN = (41.0, 43.0)           # on the bank: the jump into the first pool
# The first pool is deep at its left and shelves up to its right bank, so a T-Rex in it always
# walks out; the boxes float in the deep end, where it splashes down beside them.
POOL = (46.0, 61.0, -3.2)        # left, right, floor y
SHORE_X = 52.0                   # the floor starts rising here
BOXES_X = (47.1, 48.7)
PLANK_JUMP = (62.0, 63.4)        # on the bank: the hop onto the plank
# The plank lies over both banks (it ignores their ground), so wherever the hop lands it lands
# on the plank, and no T-Rex ever ends up under it.
PLANK_POOL = (66.0, 72.0, -2.4)
PLANK = (69.0, 6.6)              # middle, length
WATERFALL_X = 86.0
SLUICE_GATE_X = 104.5            # the sluice's water across the way stops the T-Rex here
# Just past the sluice's post, so a T-Rex pressed on the water never hides it; the T-Rex pulls
# standing 6.3 to its left (the lever's stand point), a step back from the water.
SLUICE_SWITCH_X = SLUICE_GATE_X + 2.6
TROUGH_Y = 5.0                   # the bottom of the trough the water pours from, over the T-Rex
GATE_OPEN_Y, GATE_SHUT_Y = 7.0, 4.5  # the gate's place raised, and where the lever drops it
BALLOON_SHOW_X = 110.0
BALLOONS_X = (118.0, 126.0)      # the first floats from the start, the second shows at the trigger
FIREWORKS_X = 140.0
LEFT_TRIGGER_X, RIGHT_TRIGGER_X = 146.0, 154.0
RIGHT_WALL = 176.0
WATER_TOP = -0.2                 # the pools' surface, a little under the banks
# The camera's leftmost place: the narrowest view (4:3) still shows all of a T-Rex pressed
# against the left wall (as in the meadow); its rightmost leaves the goal on screen and a 2.4:1
# view (12 units either side) short of the right wall.
REX_SNOUT = 1.6
VIEW_MARGIN = 0.6
CAM_MIN_X = round(LEFT_WALL - REX_SNOUT - VIEW_MARGIN + 5 * 4 / 3, 2)
CAM_MAX_X = 158.0
CAM_Y = (1.0, 3.0)               # low enough to see a T-Rex down in the deep end

# Surface of the shore, left to right.
surface = [(-34, 0), (12, 0), (14, 0.3), (16, 0.5), (18, 0.3), (20, 0),
           (POOL[0], 0), (POOL[0], POOL[2]), (SHORE_X, POOL[2]), (POOL[1], 0),
           (PLANK_POOL[0], 0), (PLANK_POOL[0], PLANK_POOL[2]), (PLANK_POOL[1], PLANK_POOL[2]),
           (PLANK_POOL[1], 0),
           (90, 0), (92, 0.3), (94, 0.4), (96, 0.2), (97.5, 0),
           (130, 0), (132, 0.35), (134, 0.5), (136, 0.35), (138, 0),
           (206, 0)]


def ground_y(x):
    return ground_y_on(surface, x)


def ref(path):
    return {"ref": path}


objects = []

# ---- camera, with the hint to hold a finger on the right ----
cam_start = [CAM_MIN_X, CAM_Y[0], -10]
objects.append(obj("Main Camera", cam_start, [
    {"type": "Camera", "orthographicSize": 5, "backgroundColor": C("#a5f3fc"), "cullingMask": -33},
    {"type": "FollowTarget", "target": ref("T-Rex"), "isFollow": True, "deviation": [3, 2],
     "borderLimit": True, "maxBorder": [CAM_MAX_X, CAM_Y[1]], "minBorder": [CAM_MIN_X, CAM_Y[0]]}], [
    guide_button()],
    tag="MainCamera"))


# ---- parallax backdrop: the far shore with its waterfall, clouds, the near shore ----
def layer(name, factor, children):
    return obj(name, [0, 0, 0], [{"type": "ParallaxLayer", "factor": factor}], children)


objects.append(layer("Sun", 1.0, [
    # Inside the narrowest (4:3) view's top right corner.
    obj("Sun", [CAM_MIN_X + 4.6, 6.1, 0], [sprite("shared/sun", "Background", 1)],
        scale=[0.8, 0.8, 1])]))
# 24 units a picture; the camera's travel of about 160 moves this layer 16 against the view.
objects.append(layer("Far Shore", 0.9, [
    obj(f"Falls ({i})", [-10 + 24 * i, 2.6, 0], [sprite("e03/falls", "Background", 2)],
        scale=[8 / 3, 8 / 3, 1]) for i in range(3)]))
clouds = [(-6, 6.7, 0.8), (3, 7.3, 0.6), (11, 6.4, 0.9), (19, 7.2, 0.7), (28, 6.6, 0.8),
          (37, 7.4, 0.6)]
objects.append(layer("Clouds", 0.85, [
    obj(f"Cloud ({i})", [x, y, 0], [sprite("shared/cloud", "Far", 0)], scale=[s, s, 1])
    for i, (x, y, s) in enumerate(clouds)]))
objects.append(layer("Near Shore", 0.5, [
    obj(f"Hills ({i})", [-14 + 10 * i, -1.2, 0], [sprite("e03/hills", "Far", 1)],
        scale=[2.0, 2.0, 1]) for i in range(13)]))

# ---- terrain ----
ground = terrain(surface, (C("#b7793e"), C("#8a5a2b")), (C("#84cc16"), C("#a3e635")),
                 C("#3f6212"), "Grass", -12.0)
objects.append(ground)
objects += walls(LEFT_WALL, RIGHT_WALL)

# ---- the T-Rex ----
objects.append(trex(REX_X))

# ---- scenery: reeds, lily pads, pebbles, the sign and the arch ----
deco = []


def plant(name, spr, x, layer="Default", order=8, scale=1.0, dy=-0.12, y=None, comps=()):
    deco.append(obj(name, [x, (ground_y(x) if y is None else y) + dy, 0],
                    [sprite(spr, layer, order)] + list(comps), scale=[scale, scale, 1]))


plant("Sign", "shared/sign", 3.0, order=4, scale=1.1, dy=-0.3)
reeds = [-4, 2, 10.5, 19, 36, 44.6, 59.2, 64.4, 76.5, 81, 92, 108, 114, 131, 137, 159, 166]
# Their touch boxes are finger-sized (at least 1.2 units) after the picture's scale.
for i, x in enumerate(reeds):
    k = 0.8 + 0.12 * (i % 3)
    plant(f"Reeds ({i})", "e03/reeds", x, layer="Foreground" if i % 3 == 0 else "Default",
          order=0 if i % 3 == 0 else 4, scale=k, dy=-0.1,
          comps=[answer("Bob", "stage_click", 0.3),
                 box([round(1.25 / k, 2), 1.8], [0, 0.9], trigger=True)])
lilies = [(48.5, 0.9), (52.4, 0.7), (56.2, 0.8)]
for i, (x, s) in enumerate(lilies):
    plant(f"Lily ({i})", "e03/lily", x, layer="Foreground", order=5, scale=s, dy=0.02,
          y=WATER_TOP, comps=[answer("Bob", "stage_click", 0.3),
                              box([round(1.4 / s, 2), round(1.25 / s, 2)], [0, 0.3], trigger=True)])
frogs = [(6.0, 1.0), (80.0, -1.0), (134.0, 1.0)]
for i, (x, facing) in enumerate(frogs):
    deco.append(obj(f"Frog ({i})", [x, ground_y(x) - 0.05, 0], [
        sprite("e03/frog", "Default", 8), answer("FlyUp", "item_jump", 0.3),
        box([1.6, 1.5], [0, 0.6], trigger=True)], scale=[0.8 * facing, 0.8, 1]))
for i in range(60):
    x = -12 + i * 3.1 + (i * 7 % 5) * 0.4
    depth = 1.0 + (i * 11 % 7) * 0.45
    if any(a - 0.6 < x < b + 0.6 for a, b, _ in (POOL, PLANK_POOL)):
        continue
    deco.append(obj(f"Pebble ({i})", [x, ground_y(x) - depth, 0], [sprite("shared/pebble", "Default", 6)],
                    scale=[0.7 + (i % 3) * 0.25, 0.7 + (i % 3) * 0.25, 1], rot=(i * 37) % 40 - 20))
plant("Arch", "shared/arch", RIGHT_TRIGGER_X, order=4, scale=1.0, dy=-0.3)
objects.append(obj("Scenery", [0, 0, 0], None, deco))

def tap_ring():
    """The pulsing ring round a switch; the switch hides it once used (its children mark it)."""
    return obj("Glow", [0, 0.25, 0], [
        sprite("e03/tap_ring", "Default", 5),
        {"type": "TweenScale", "from": [1.0, 1.0, 1], "to": [1.25, 1.25, 1], "duration": 0.6,
         "style": "PingPong", "method": "InOutQuad", "ignoreTimeScale": False}])


def lever(name, switch_x, origin_x):
    """The lever bar the T-Rex pulls, in front of its snout where it stands to pull (6.3 left
    of the switch the child taps), on a stump."""
    x = switch_x - 6.3 + 2.5 - origin_x
    return obj(name, [x, 0, 0], None, [
        obj("Stump", [0, -0.1, 0], [sprite("e03/post", "Default", 4)], scale=[0.7, 0.17, 1]),
        obj("Bar", [0, 1.05, 0], [sprite("props/lever", "Default", 5)], rot=-30)])


# ---- the friend's cage: it hangs from a beam; the lever lowers it and its door falls open ----
CAGE_H = 2.9
beam_y = CAGE_DROP + CAGE_H + 0.5
rope_len = CAGE_DROP / 6.5          # the rope grows to 7.5 times its length as the cage comes down
cage_top = beam_y - rope_len
friend_path = "Cage/Hanger/Cage/Friend"
objects.append(obj("Cage", [CAGE_X, 0, 0], [
    {"type": "Cage_PurpleOrCyan", "m_Switch": ref("Cage/Switch"), "m_SwitchBar": ref("Cage/Lever/Bar"),
     "cameraPanDistance": round(CAGE_X - (CAGE_SWITCH_X - 6.3 + 3), 2),
     "cage": ref("Cage/Hanger/Cage"), "rope": ref("Cage/Hanger/Rope"),
     "door": ref("Cage/Hanger/Cage/Door"), "cageDownDis": -CAGE_DROP,
     "_dinosaurAI": ref(friend_path)}], [
    obj("Post", [-2.6, -0.2, 0], [sprite("e03/post", "Default", 3)]),
    obj("Beam", [-2.9, beam_y, 0], [sprite("e03/beam", "Default", 4)], scale=[0.85, 1, 1]),
    obj("Hanger", [0, cage_top, 0], None, [
        obj("Rope", [0, 0.02, 0], [sprite("e03/cage_rope", "Default", 3)]),
        obj("Cage", [0, 0, 0], None, [
            # In front of the friend, so it is seen through the bars.
            obj("Back", [0, -CAGE_H, 0], [sprite("e03/cage", "Default", 11)]),
            obj("Door", [0.95, -CAGE_H + 0.3, 0], [
                # It stands on a small foot at its hinge side and leans out: let go, it falls
                # open to the right.
                body("Kinematic", mass=0.3, gravityScale=1.0), box([0.2, 0.2], [-0.25, 0.1]),
                box([0.3, 1.6], [0.15, 1.1]),
                sprite("e03/cage_door", "Default", 12)]),
            # The lake's friend is the blue chasmosaurus whose head the map shows at flag 3
            # (the meadow's is a protoceratops, the jungle's a pachycephalosaurus). It gets its
            # body when it runs off.
            obj("Friend", [-0.1, -CAGE_H + 0.42, 0], [
                {"type": "DinosaurAI", "_sA": ref(friend_path + "/Skeleton"),
                 "_dAnimation": {"idle_1": "idle_1", "idle_2": "idle_2", "idle_3": "idle_3",
                                 "howl": "howl", "run": "run", "runPrepare": "runPrepare"},
                 "_dinosaurKind": "Chasmosaurus", "howlTrigger": ref("Cage/Howl Area"),
                 "m_Particle": ref(friend_path + "/Sparkle"), "howlDelay": 0.3,
                 "howlVoice": ["dinosaur_oh_1", "dinosaur_oh_2"],
                 "showSpineTrigger": ref("Cage/Wake Area")}], [
                obj("Skeleton", [0, 0, 0], [
                    {"type": "SkeletonAnimation", "skeleton": "companion_chasmosaurus",
                     "animationName": "idle_1", "loop": True, "enabled": False},
                    {"type": "SkeletonRenderer", "sortingLayer": "Default", "order": 10}],
                    scale=[0.45, 0.45, 1]),
                obj("Sparkle", [0, 1.2, 0], [{"type": "ParticleSystem", "sprite": "common/star",
                    "playOnAwake": False, "looping": False, "duration": 0.5, "rateOverTime": 0,
                    "bursts": [{"time": 0, "count": 24}], "startLifetimeMin": 0.5,
                    "startLifetimeMax": 0.9, "startSpeedMin": 2, "startSpeedMax": 3.5,
                    "startSizeMin": 0.2, "startSizeMax": 0.35, "startColor": C("#fde047"),
                    "coneDirection": 90, "coneAngle": 360, "gravity": [0, -2],
                    "simulationSpace": "World", "randomSeed": 31, "sortingLayer": "Effects",
                    "order": 3}])])])]),
    # Nearer the camera than the trigger areas around it, so a tap finds the switch first.
    # The switch stands 1 over the ground: the T-Rex pulls 1 below it, on its feet.
    obj("Switch", [CAGE_SWITCH_X - CAGE_X, 1.0, -0.5], [
        sprite("props/switch", "Default", 6), box([1.6, 1.6], trigger=True)], [tap_ring()],
        tag="PressGameObject"),
    lever("Lever", CAGE_SWITCH_X, CAGE_X),
    obj("Wake Area", [CAGE_SWITCH_X - CAGE_X - 10, 3, 0], [box([1, 8], trigger=True)]),
    obj("Howl Area", [CAGE_SWITCH_X - CAGE_X - 3, 3, 0], [box([10, 8], trigger=True)]),
]))

# ---- the pools: water over the pits, lily pads, boxes to push and the floating plank ----
WATER_COLOUR = "#38bdf8d9"


def splash_particles():
    return dict(obj("Splash", [0, 0, 0], [{"type": "ParticleSystem", "sprite": "water/drop",
        "playOnAwake": False, "looping": False, "duration": 0.3, "rateOverTime": 0,
        "bursts": [{"time": 0, "count": 16}], "startSizeMin": 0.16, "startSizeMax": 0.3,
        "coneDirection": 90, "coneAngle": 50, "gravity": [0, -60], "simulationSpace": "World",
        "sizeOverLifetimeStart": 1.0, "sizeOverLifetimeEnd": 0.5,
        "colorOverLifetime": [{"time": 0, "color": [1, 1, 1, 1]},
                              {"time": 0.7, "color": [1, 1, 1, 1]},
                              {"time": 1, "color": [1, 1, 1, 0]}]}]), active=False)


def pool(name, left, right, floor):
    w, h = right - left, WATER_TOP - floor
    return obj(name, [(left + right) / 2, floor + h / 2, 0], [
        {"type": "MeshRenderer", "sortingLayer": "Foreground", "order": 2},
        {"type": "Water", "_Type": "Interaction", "_Shape": "Rectangle", "_Color": WATER_COLOUR,
         "_Size": [w, h], "_EdgeCount": int(w * 5), "_VelocityScale": [0.2, 0.2],
         "_MaxActiveNodes": 200, "_IdleWaveNum": 2,
         "_IdleWaveForce": 0.02, "_IdleWavesSpeed": 6, "_Splash": ref(f"{name}/Splash"),
         "_SplashRate": 1.0, "_SplashAudio": ["into_water", "dinosaue_jump_water"],
         "_IntoWaterAudio": "into_water"}], [splash_particles()])


def jump_zone(name, x0, x1, floor, velocity, air, height=3):
    return obj(name, [(x0 + x1) / 2, floor + height / 2, 0], [
        box([x1 - x0, height], trigger=True),
        {"type": "PlayerJump", "_jumpDirection": "Right", "velocity": velocity, "time": air}])


def floating(size, density, fix=True, sink=0):
    return {"type": "FloatingObject", "_Center": [0, 0], "_Size": size, "_Density": density,
            "_SinikDepth": sink, "_FixRotation": fix}


objects.append(pool("Splash Pool", POOL[0], POOL[1], POOL[2]))
objects.append(jump_zone("Jump In", JUMP_IN[0], JUMP_IN[1], 0, [9, 10], 0.6))
for i, x in enumerate(BOXES_X):
    objects.append(obj(f"Float Box ({i})", [x, WATER_TOP + 0.1, 0], [
        {"type": "Rigidbody2D", "mass": 0.6}, box([1.1, 1.1]), sprite("water/box", "Default", 9),
        floating([1.2, 1.2], 0.5)], rot=8 - 16 * i))

objects.append(pool("Plank Pool", PLANK_POOL[0], PLANK_POOL[1], PLANK_POOL[2]))
objects.append(jump_zone("Plank Hop", PLANK_JUMP[0], PLANK_JUMP[1], 0, [8.5, 11], 0.6))
objects.append(obj("Bridge_Water", [0, 0, 0], [
    {"type": "Bridge_Water", "bridge": ref("Bridge_Water/Plank"), "terrainC": [ref("Ground")]}], [
    obj("Plank", [PLANK[0], WATER_TOP, 0], [
        {"type": "Rigidbody2D", "mass": 2, "constraints": 5}, box([PLANK[1], 0.5]),
        sprite("e03/plank", "Default", 9), floating([PLANK[1], 0.5], 0.12)],
        scale=[1, 1, 1])]))

# ---- the waterfall the T-Rex walks under ----
objects.append({"template": "Prefabs/Water/Waterfall", "name": "Waterfall",
                "position": [WATERFALL_X, ground_y(WATERFALL_X), 0]})

# ---- the sluice: a trough over the way pours a curtain of water across it; the lever drops the
# gate that shuts the trough, the water stops and the T-Rex walks under. The hint hand shows
# the tap. ----
objects.append(obj("Sluice", [SLUICE_GATE_X, 0, 0], [
    {"type": "Sluice", "m_Switch": ref("Sluice/Switch"), "m_SwitchBar": ref("Sluice/Lever/Bar"),
     "barDoor": ref("Sluice/Gate Frame/Gate"), "m_Collder": ref("Sluice/Blocker")}], [
    obj("Switch", [SLUICE_SWITCH_X - SLUICE_GATE_X, 1.0, -0.5], [
        sprite("props/switch", "Default", 6), box([1.6, 1.6], trigger=True)], [tap_ring()],
        tag="PressGameObject"),
    lever("Lever", SLUICE_SWITCH_X, SLUICE_GATE_X),
    obj("Post (0)", [-1.7, -0.2, 0], [sprite("e03/post", "Default", 3)],
        scale=[0.8, (TROUGH_Y + 0.9) / 7, 1]),
    obj("Post (1)", [1.7, -0.2, 0], [sprite("e03/post", "Default", 3)],
        scale=[0.8, (TROUGH_Y + 0.9) / 7, 1]),
    obj("Trough", [-2.0, TROUGH_Y + 0.3, 0], [sprite("e03/beam", "Default", 5)],
        scale=[0.77, 1.5, 1]),
    # The gate is the trough's end: raised it lets the water out, dropped it shuts it.
    obj("Gate Frame", [0, 0, 0], None, [
        obj("Gate", [0, GATE_OPEN_Y, 0], [sprite("props/sluice_gate", "Default", 6)],
            scale=[1, 0.5, 1])]),
    # The water is the wall; the hand over the switch goes with it.
    obj("Blocker", [0, 2.5, 0], [box([1.2, 5.0])], [
        obj("Water", [0, -2.5, 0], [sprite("water/waterfall", "Foreground", 1)],
            scale=[0.8, TROUGH_Y / 6, 1]),
        obj("Foam", [0, -2.6, 0], [sprite("water/fall_foam", "Foreground", 2)],
            scale=[0.9, 0.8, 1]),
        obj("Hint Hand", [SLUICE_SWITCH_X - SLUICE_GATE_X + 0.4, 0.2, 0], [
            sprite("shared/hand", "Effects", 4),
            {"type": "TweenPosition", "from": [SLUICE_SWITCH_X - SLUICE_GATE_X + 0.4, 0.1, 0],
             "to": [SLUICE_SWITCH_X - SLUICE_GATE_X + 0.4, -0.6, 0], "duration": 0.5,
             "style": "PingPong", "method": "InOutQuad"}], scale=[0.7, 0.7, 1])], tag="Wall")]))


# ---- balloons on ropes: walked through they fly off, tapped they pop ----
def balloon(i, x, colour, active):
    name = f"Balloon Group ({i})"
    path = f"Balloons/{name}"
    links = [obj(f"Link ({k})", [0, 0.45 + 0.5 * k, 0], [
        body("Kinematic" if k == 0 else "Dynamic", mass=0.05, gravityScale=0.2),
        box([0.12, 0.45], trigger=True)] + (
        [] if k == 0 else [{"type": "HingeJoint2D", "connectedBody": ref(f"{path}/Rope/Link ({k - 1})"),
                            "anchor": [0, -0.25], "connectedAnchor": [0, 0.25]}]))
        for k in range(4)]
    group = obj(name, [x, ground_y(x), 0], None, [
        obj("Anchor", [0, 1.0, 0], [box([1.0, 2.0], trigger=True)]),
        obj("Peg", [0, 0.2, 0], [sprite("e03/post", "Default", 5)], scale=[0.6, 0.07, 1]),
        obj("Rope", [0, 0, 0], [
            {"type": "LineRenderer", "useWorldSpace": True, "startColor": C("#f5f5f4"),
             "endColor": C("#f5f5f4"), "sortingLayer": "Default", "order": 13},
            {"type": "MyRope", "width": 0.08, "order": 13}], links),
        obj("Balloon", [0, 2.55, -0.6], [
            # A trigger: the T-Rex walks through balloons, it never climbs on them.
            body(mass=0.1, gravityScale=-1.0, drag=1.0), circle(0.75, trigger=True),
            {"type": "HingeJoint2D", "connectedBody": ref(f"{path}/Rope/Link (3)"),
             "anchor": [0, -0.6], "connectedAnchor": [0, 0.25]},
            {"type": "Balloon", "m_Trigger": ref(f"{path}/Anchor"), "balloonColor": colour,
             "m_Sprite": ref(f"{path}/Balloon/Picture"), "rope": ref(f"{path}/Rope")}], [
            # Behind the balloon's own circle, so a tap pops the balloon.
            # In front of the T-Rex: a balloon freed over its head is seen flying off.
            obj("Picture", [0, -0.65, 0.1], [sprite("props/balloon", "Default", 14, colour),
                circle(0.15, trigger=True),
                {"type": "Animator", "controller": "balloon_burst", "enabled": False}])],
            tag="PressGameObject")])
    if not active:
        group["active"] = False
    return group


objects.append(obj("Balloons", [0, 0, 0], [
    {"type": "BalloonMost", "balloonShowTrigger": ref("Balloons/Show"),
     "balloons": [ref("Balloons/Balloon Group (1)")]}], [
    obj("Show", [BALLOON_SHOW_X, 2.5, 0], [box([1.0, 5.0], trigger=True)]),
    balloon(0, BALLOONS_X[0], C("#fb7185"), True),
    balloon(1, BALLOONS_X[1], C("#facc15"), False)]))


# ---- stars and bubbles ----
def star(i, x, y):
    return obj(f"Star ({i})", [x, y, 0], [
        sprite("shared/star", "Default", 12),
        {"type": "CircleCollider2D", "radius": 0.6, "isTrigger": True},
        {"type": "Animator", "controller": "e01_star", "enabled": False},
        {"type": "Star"}])


stars = [(12, 2.6), (38, 2.3), (49.5, 3.6), (52.5, -0.6), (69.5, 3.2), (86, 2.3), (96, 2.6),
         (116, 2.4), (128, 2.4), (136, 2.8)]
for i, (x, y) in enumerate(stars):
    objects.append(star(i, x, y))


def bubble(i, x, y):
    name = f"Bubble ({i})"
    return obj(name, [x, y, 0], [
        {"type": "CircleCollider2D", "radius": 0.7, "isTrigger": True},
        {"type": "Animator", "controller": "e01_bubble", "enabled": False},
        {"type": "POP", "pop": ref(name)}], [
        obj("Ball", [0, 0, 0], [sprite("shared/bubble", "Effects", 0),
            {"type": "TweenPosition", "from": [0, -0.15, 0], "to": [0, 0.15, 0], "duration": 1.3,
             "style": "PingPong", "method": "InOutQuad"}]),
        dict(obj("Drops", [0, 0, 0], [sprite("shared/bubble_burst", "Effects", 1)]), active=False)])


bubbles = [(22, 3.2), (55.5, 1.0), (78, 3.0), (90.5, 3.4), (122, 3.1)]
for i, (x, y) in enumerate(bubbles):
    objects.append(bubble(i, x, y))

# ---- hint trigger, fireworks, destination ----
objects.append(obj("HintTrigger", [HINT_X, 3, 0], [box([1, 8], trigger=True)]))
objects.append(fireworks(FIREWORKS_X))
objects += goal("e_03", LEFT_TRIGGER_X, RIGHT_TRIGGER_X)

# ---- UI: the corner button back to the map; the finger's mark ----
objects.append(house_button_ui())
objects += episode_managers()
objects.append(finger_mark())


# ---- scenery that answers a touch: the sun, the clouds ----
def find(name, among):
    for o in among:
        if o["name"] == name:
            return o
        found = find(name, o.get("children", []))
        if found:
            return found


find("Sun", objects)["components"] += [answer("Smile", "coin_magic", 0.3, "scenery/sun_smile"),
                                       circle(1.1, trigger=True)]
for i in range(len(clouds)):
    find(f"Cloud ({i})", objects)["components"] += [answer("Puff", "woosh_appear_1", 0.25),
                                                    box([3.0, 1.4], trigger=True)]

# The few meadow pictures the lake uses are copied into its own atlas, so its bundle does not
# carry the meadow's whole atlas (the load is sliced, and a bigger bundle is a longer wait).
def own_atlas(o):
    if isinstance(o, dict):
        for k, v in o.items():
            if k in ("sprite", "answerSprite") and isinstance(v, str) and v.startswith("e01/"):
                o[k] = "e03/" + v[4:]
            else:
                own_atlas(v)
    elif isinstance(o, list):
        for v in o:
            own_atlas(v)


own_atlas(objects)
write(OUT, "e_03", objects)
