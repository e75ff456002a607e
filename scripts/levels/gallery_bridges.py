#!/usr/bin/env python3
"""Writes the bridge and water templates (content/resources/Prefabs/Bridges/, .../Water/) and the
gallery content/scenes/gallery_bridges.json, a walk outside the scene chain where every bridge
kind carries the T-Rex, past pools with floating things and under a waterfall, to a goal arch.
content/autoplay/gallery_bridges.json plays it through.

Each bridge template has its origin where its way starts: the top of the ground at the left edge
of its gap or pit; the gallery cuts the ground to fit. Change a number here, run it, and commit
what it wrote.
Usage: scripts/levels/gallery_bridges.py
"""
import json
import os

from scene_parts import C, box, episode_managers, goal, house_button_ui, obj, sprite, terrain
from scene_parts import trex, write

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PREFABS = os.path.join(ROOT, 'content', 'resources', 'Prefabs')
SCENE = os.path.join(ROOT, 'content', 'scenes', 'gallery_bridges.json')
SCRIPT = os.path.join(ROOT, 'content', 'autoplay', 'gallery_bridges.json')

# The touch script: a finger held on the right, lifted and put down again every 2 s (a ride
# hands control back to a standing T-Rex, which runs again at the next touch), until the T-Rex
# stands on the ice lift against the shaft's wall; a tap on the lever's switch there (screen
# pixels from the bottom-left, where the following camera shows it); then on to the goal.
LEVER_TAP_AT = 70.0
LEVER_TAP = (740, 288)
FINGER = (1100, 600)

DECK_ORDER = 6


def ref(path):
    return {"ref": path}


def kinematic():
    return {"type": "Rigidbody2D", "bodyType": "Kinematic"}


def tween_position(frm, to, seconds, method="InOutQuad"):
    return {"type": "TweenPosition", "enabled": False, "from": frm, "to": to, "duration": seconds,
            "method": method, "ignoreTimeScale": False}


def tween_scale(frm, to, seconds, method="InOutQuad"):
    return {"type": "TweenScale", "enabled": False, "from": frm, "to": to, "duration": seconds,
            "method": method, "ignoreTimeScale": False}


def deck(name, art, width, pos, extra=None, children=None, height=0.6):
    """A moving deck: a kinematic body with a solid top, its picture and what rides along."""
    comps = [kinematic(), box([width, height])] + (extra or [])
    return obj(name, pos, comps, [obj("Picture", [0, 0, 0], [sprite(art, order=DECK_ORDER)])] +
               (children or []))


def zone(name, pos, size):
    return obj(name, pos, [box(size, trigger=True)])


def rope(name, pos, length_from, length_to, seconds):
    """A rope hanging from `pos` (its top); its length follows the deck by a scale tween."""
    return obj(name, pos, [sprite("bridges/rope", order=DECK_ORDER - 1),
                           tween_scale([1, length_from / 4, 1], [1, length_to / 4, 1], seconds)],
               scale=[1, length_from / 4, 1])


def template(name, root):
    root = dict(root)
    root["name"] = name
    return root


# ---- the bridge templates ---------------------------------------------------------------------

SLIDE_DECK = 5.6
SLIDE_TRAVEL = 10.3
SLIDE_GAP = SLIDE_DECK + SLIDE_TRAVEL + 0.1


def bridge_sliding():
    # Each end's trigger sits at the end the T-Rex walks towards, so it rides on reaching the
    # far end of the deck and walks off without passing the trigger that brings it back.
    x0 = SLIDE_DECK / 2 + 0.05
    return template("Bridge_Sliding", obj("Bridge_Sliding", None, [
        {"type": "Bridge_Sliding", "m_Bridge": ref("Deck"), "leftTrigger": ref("Deck/LeftTrigger"),
         "rightTrigger": ref("Deck/RightTrigger"), "moveTime": 3.5}], [
        deck("Deck", "bridges/deck_wood", SLIDE_DECK, [x0, -0.3, 0],
             [tween_position([x0, -0.3, 0], [x0 + SLIDE_TRAVEL, -0.3, 0], 3.2)], [
                 zone("RightTrigger", [2.0, 1.5, 0], [1.2, 3]),
                 zone("LeftTrigger", [-2.0, 1.5, 0], [1.2, 3])])]))


HANG_DECK = 5.6
HANG_SMALL_RISE = 2.5
HANG_BIG_RISE = 3.5
HANG_LEDGE = 4.4  # flat ground between the two decks


def bridge_hang():
    # The small deck in a pit at the start, the big one in a pit on the first ledge; each rises
    # to the ground on its right.
    sx = HANG_DECK / 2 + 0.05
    bx = HANG_DECK + 0.1 + HANG_LEDGE + HANG_DECK / 2 + 0.05
    by = HANG_SMALL_RISE
    top = by + HANG_BIG_RISE + 4.5
    return template("Bridge_Hang", obj("Bridge_Hang", None, [
        {"type": "Bridge_Hang", "smallBridge": ref("SmallDeck"), "smallRope": ref("SmallRope"),
         "bigBridge": ref("BigDeck"), "bigRope": ref("BigRope"), "bigPoint": ref("Counterweight"),
         "sLTrigger": ref("SmallDeck/LeftTrigger"), "sRTrigger": ref("SmallDeck/RightTrigger"),
         "bLTrigger": ref("BigDeck/LeftTrigger"), "bRTrigger": ref("BigDeck/RightTrigger")}], [
        obj("Beam", [bx - 6, top + 0.2, 0], [sprite("bridges/deck_wood", order=DECK_ORDER - 2)],
            scale=[3.2, 1, 1]),
        # The beam stands on a post on the ledge between the decks.
        obj("Post", [HANG_DECK + 0.1 + HANG_LEDGE / 2, HANG_SMALL_RISE, 0],
            [sprite("bridges/pillar", order=DECK_ORDER - 3)],
            scale=[1, (top - HANG_SMALL_RISE) / 4, 1]),
        rope("SmallRope", [sx, top, 0], top + 0.3, top - HANG_SMALL_RISE + 0.3, 2.6),
        deck("SmallDeck", "bridges/deck_wood", HANG_DECK, [sx, -0.3, 0],
             [tween_position([sx, -0.3, 0], [sx, HANG_SMALL_RISE - 0.3, 0], 2.6)], [
                 zone("RightTrigger", [2.0, 1.5, 0], [1.2, 3]),
                 zone("LeftTrigger", [-2.0, 1.5, 0], [1.2, 3])]),
        rope("BigRope", [bx, top, 0], top - by + 0.3, top - by - HANG_BIG_RISE + 0.3, 4.5),
        deck("BigDeck", "bridges/deck_wood", HANG_DECK, [bx, by - 0.3, 0],
             [tween_position([bx, by - 0.3, 0], [bx, by + HANG_BIG_RISE - 0.3, 0], 4.5)], [
                 zone("RightTrigger", [2.0, 1.5, 0], [1.2, 3]),
                 zone("LeftTrigger", [-2.0, 1.5, 0], [1.2, 3])]),
        obj("Counterweight", [bx - 4.2, top - 1.0, 0], [
            sprite("water/box", order=DECK_ORDER),
            tween_position([bx - 4.2, top - 1.0, 0], [bx - 4.2, top - 1.0 - HANG_BIG_RISE, 0],
                           4.5)])]))


METAL_DECK = 5.2
METAL_RISE = 3.0


def bridge_metal():
    x0 = METAL_DECK / 2 + 0.05
    return template("Bridge_Metal", obj("Bridge_Metal", None, [
        {"type": "Bridge_Metal", "m_Bridge": ref("Anchor/Deck"), "upTrigger": ref("Anchor/Deck/Up"),
         "downTrigger": ref("Anchor/Deck/Down"), "positionY": METAL_RISE,
         "jumpT": [ref("Arrow")]}], [
        # The deck moves in its anchor's space: down is (0, 0), up is (0, positionY).
        obj("Anchor", [x0, -0.3, 0], None, [
            deck("Deck", "bridges/deck_metal", METAL_DECK, [0, 0, 0], None, [
                zone("Up", [1.8, 1.5, 0], [1.2, 3]),
                zone("Down", [0, 1.5, 0], [METAL_DECK, 3])])]),
        # Shown only while the deck is down: the way up starts here.
        obj("Arrow", [-1.6, 0, 0], [sprite("shared/sign", order=DECK_ORDER)],
            scale=[0.6, 0.6, 1])]))


GEAR_DECK = 5.2
GEAR_RISE = 3.0


def bridge_gear():
    x0 = GEAR_DECK / 2 + 0.05
    top = GEAR_RISE + 4.8
    return template("Bridge_Gear", obj("Bridge_Gear", None, [
        {"type": "Bridge_Gear", "bigGear": ref("Gears/Big"), "smallGear": ref("Gears/Small"),
         "smallGearb": ref("Gears/SmallB"), "bridge": ref("Deck"), "rope": ref("Rope"),
         "leftTrigger": ref("LeftStop"), "rightTrigger": ref("RightTrigger")}], [
        obj("Post", [x0 + 3.4, GEAR_RISE, 0], [sprite("bridges/pillar", order=DECK_ORDER - 3)],
            scale=[1, 1.2, 1]),
        obj("Beam", [x0 + 1.0, top, 0], [sprite("bridges/deck_gear", order=DECK_ORDER - 2)],
            scale=[1.1, 1, 1]),
        obj("Gears", [x0 + 3.4, top + 0.9, 0], None, [
            obj("Big", [0, 0, 0], [sprite("bridges/gear_big", order=DECK_ORDER + 1)]),
            obj("Small", [-1.45, 0.75, 0], [sprite("bridges/gear_small", order=DECK_ORDER + 2)]),
            obj("SmallB", [1.45, 0.75, 0], [sprite("bridges/gear_small", order=DECK_ORDER + 2)])]),
        rope("Rope", [x0, top, 0], top + 0.3, top - GEAR_RISE + 0.3, 3.6),
        # The deck's own trigger: leaving it at the top lets the deck down again.
        deck("Deck", "bridges/deck_gear", GEAR_DECK, [x0, -0.3, 0],
             [box([GEAR_DECK, 3], offset=[0, 1.8], trigger=True),
              tween_position([x0, -0.3, 0], [x0, GEAR_RISE - 0.3, 0], 3.6)]),
        # A zone of the ground, not of the deck, so the deck's own trigger hears only itself.
        zone("RightTrigger", [x0 + 1.8, 1.5, 0], [1.2, 3]),
        # Closes the deck's left side while it is up.
        obj("LeftStop", [0.1, GEAR_RISE + 1.5, 0], [dict(box([0.3, 3]), enabled=False)])]))


def bridge_blue():
    # The switch hangs at head height over the way, the deck stands up at the gap's left edge.
    return template("Bridge_Blue", obj("Bridge_Blue", None, [
        box([1.2, 1.2], trigger=True), sprite("bridges/switch_block", order=DECK_ORDER + 2),
        {"type": "Bridge_Blue", "bridge": ref("Hinge")}], [
        obj("Cord", [0, 1.6, 0], [sprite("bridges/rope", order=DECK_ORDER - 1)],
            scale=[1, 0.5, 1]),
        obj("Hinge", [BLUE_SWITCH_BEFORE, -2.9, 0], [kinematic()], [
            obj("Deck", [2.85, 0, 0], [box([5.6, 0.6]), sprite("bridges/deck_blue",
                                                                order=DECK_ORDER)])], rot=90)]))


BLUE_SWITCH_BEFORE = 10.0  # the switch's x before the gap: the knock's run-on ends short of it
BLUE_GAP = 5.8


ROLL_SEGMENTS = 4
ROLL_SEGMENT = 2.0
ROLL_SWITCH_BEFORE = 18.0
ROLL_GAP = ROLL_SEGMENTS * ROLL_SEGMENT + 0.05


def bridge_roll():
    segs = [obj(f"Segment ({i})", [ROLL_SWITCH_BEFORE + i * ROLL_SEGMENT + 0.02, -2.88, 0],
                [kinematic()], [obj("Deck", [ROLL_SEGMENT / 2, 0, 0], [
                    box([ROLL_SEGMENT - 0.02, 0.56]),
                    sprite("bridges/segment_roll", order=DECK_ORDER)])], rot=-90)
            for i in range(ROLL_SEGMENTS)]
    return template("Bridge_Roll", obj("Bridge_Roll", None, [
        {"type": "Bridge_Roll", "m_Trigger": ref("Switch"),
         "m_bridge": [ref(f"Segment ({i})") for i in range(ROLL_SEGMENTS)],
         "m_angle": [0] * ROLL_SEGMENTS}], [
        obj("Switch", [0, 0, 0], [box([1.2, 1.2], trigger=True),
                                  sprite("bridges/switch_block", order=DECK_ORDER + 2)], [
            obj("Cord", [0, 1.6, 0], [sprite("bridges/rope", order=DECK_ORDER - 1)],
                scale=[1, 0.5, 1])])] + segs))


MACADAM_STONES = 6
MACADAM_GAP = MACADAM_STONES * 1.0 + 0.04


def macadam_bridge():
    stones = [obj(f"Stone ({i})", [0.52 + i * 1.0, -0.49, 0], [
        kinematic(), box([0.98, 0.98]), sprite("bridges/stone", order=DECK_ORDER)])
              for i in range(MACADAM_STONES)]
    return template("MacadamBridge", obj("MacadamBridge", None, [
        box([1.0, 3], offset=[0.6, 1.5], trigger=True),
        {"type": "MacadamBridge", "mdStone": [{"stone": ref(f"Stone ({i})")}
                                              for i in range(MACADAM_STONES)],
         "dropGap": 0.5, "scale": 0.95}], stones))


def floating(size, density, fix=True, sink=0):
    return {"type": "FloatingObject", "_Center": [0, 0], "_Size": size, "_Density": density,
            "_SinikDepth": sink, "_FixRotation": fix}


PLANK_POOL = 3.2


def bridge_water():
    # The plank overlaps both banks (it ignores them) and floats on the pool's water.
    return template("Bridge_Water", obj("Bridge_Water", None, [
        {"type": "Bridge_Water", "bridge": ref("Plank"), "terrainC": []}], [
        obj("Plank", [PLANK_POOL / 2, -0.1, 0], [
            {"type": "Rigidbody2D", "mass": 1, "constraints": 5},
            box([3.6, 0.5]), sprite("bridges/plank_water", order=DECK_ORDER),
            floating([3.6, 0.5], 0.3)])]))


RISE_BOARD = 6.0
RISE = 9.5  # the board's travel: (0, 0) down, (0, 9.5) up
RISE_BARS = 8


def riseandfall_bridge():
    mid = RISE_BOARD / 2 + 0.05
    bars = [obj(f"Bar ({i})", [mid, -0.6, 0], [sprite("bridges/scissor_bar", order=DECK_ORDER - 1)])
            for i in range(RISE_BARS)]
    return template("RiseandfallBridge", obj("RiseandfallBridge", None, [
        {"type": "RiseandfallBridge", "up_Trigger": ref("Anchor/Board/Up"),
         "down_Trigger": ref("Anchor/Board/Down"), "board": ref("Anchor/Board"),
         "floor": ref("Anchor/Floor"), "fNum": 6.5,
         "bar": [ref(f"Bar ({i})") for i in range(RISE_BARS)]}], [
        obj("Anchor", [mid, -0.3, 0], None, [
            obj("Floor", [0, -0.9, 0], [sprite("bridges/deck_metal", order=DECK_ORDER)]),
            deck("Board", "bridges/board_lift", RISE_BOARD, [0, 0, 0], None, [
                zone("Up", [2.2, 1.5, 0], [1.2, 3]),
                zone("Down", [-2.2, 1.5, 0], [1.2, 3])])])] + bars))


ICE_CAKE = 6.0
ICE_RISE = 16.2  # the lift's own travel: (0, 0) down, (0, 16.2) up
ICE_WALL = ICE_CAKE + 0.05


def bridge_ice_cake():
    # The T-Rex stands on the middle of the lift to pull; the switch sits 6.3 right of that and
    # 1 over its feet (the lever's stand point is worked out from the switch).
    mid = ICE_CAKE / 2
    cake_ropes = [obj(f"Rope ({i})", [dx, 4.6, 0], [sprite("bridges/rope", order=DECK_ORDER - 1)],
                      scale=[1, 1.08, 1]) for i, dx in enumerate((-2.6, 2.6))]
    top = ICE_RISE
    return template("Bridge_IceCake", obj("Bridge_IceCake", None, [
        {"type": "Bridge_IceCake", "m_Switch": ref("Switch"), "m_SwitchBar": ref("Bar"),
         "iceCake": ref("Anchor/Cake"), "downTrigger": ref("Down"), "loopTrigger": ref("Loop"),
         "ropes": [ref("Anchor/Cake/Rope (0)"), ref("Anchor/Cake/Rope (1)")],
         "otherRope": ref("Coil")}], [
        obj("Anchor", [mid, -0.52, 0], None, [
            obj("Cake", [0, 0, 0], [kinematic(), box([ICE_CAKE, 1.04]),
                                    sprite("bridges/ice_cake", order=DECK_ORDER)], cake_ropes)]),
        obj("Switch", [mid + 6.3, 1.0, 0], [box([1.6, 1.6], trigger=True),
                                            sprite("bridges/lever_base", order=DECK_ORDER + 4)],
            tag="PressGameObject"),
        # The bar rests at 80 degrees and is pulled to 30: its picture leans back by 80, so it
        # stands upright at rest and tips over when pulled.
        obj("Bar", [ICE_WALL - 0.45, 0.1, 0], [tween_scale([1, 1, 1], [1.1, 1.1, 1], 0.3)], [
            obj("Picture", [0, 0, 0], [sprite("bridges/lever_bar", order=DECK_ORDER + 3)],
                rot=-80)], rot=80),
        obj("Coil", [0.6, -1.2, 0], [sprite("bridges/gear_small", order=DECK_ORDER - 1)]),
        # At the top: back down from the lift's left end; a reset once it has been left.
        obj("Down", [0.8, top + 1.5, 0], [dict(box([1.2, 3], trigger=True), enabled=False)]),
        obj("Loop", [ICE_WALL + 1.6, top + 1.5, 0], [dict(box([1.2, 3], trigger=True),
                                                        enabled=False)])]))


# ---- the water templates ----------------------------------------------------------------------

WATER_COLOUR = "#38bdf8d9"


def splash_particles(name="Splash"):
    return obj(name, [0, 0, 0], [{"type": "ParticleSystem", "sprite": "water/drop",
        "playOnAwake": False, "looping": False, "duration": 0.3, "rateOverTime": 0,
        "bursts": [{"time": 0, "count": 14}], "startSizeMin": 0.12, "startSizeMax": 0.24,
        "coneDirection": 90, "coneAngle": 50, "gravity": [0, -24], "simulationSpace": "World",
        "sizeOverLifetimeStart": 1.0, "sizeOverLifetimeEnd": 0.5,
        "colorOverLifetime": [{"time": 0, "color": [1, 1, 1, 1]}, {"time": 0.7, "color": [1, 1, 1, 1]},
                              {"time": 1, "color": [1, 1, 1, 0]}]}])


def water(size, shape="Rectangle", edges=None, name="Water", scope=None):
    """Only the outline and the tuning: the nodes, mesh, surface line and detectors are made
    when the water wakes."""
    edges = edges or max(8, int(size[0] * 5))
    splash = splash_particles()
    splash["active"] = False
    return obj(name, None, [
        {"type": "MeshRenderer", "sortingLayer": "Foreground", "order": 2},
        {"type": "Water", "_Type": "Interaction", "_Shape": shape, "_Color": WATER_COLOUR,
         "_Size": size, "_EdgeCount": edges, "_MaxActiveNodes": 200, "_IdleWaveNum": 1,
         "_IdleWaveForce": 0.02, "_IdleWavesSpeed": 6,
         "_Splash": ref(f"{scope}/Splash" if scope else "Splash"),
         "_SplashRate": 1.0, "_SplashAudio": ["water_splash_1", "water_splash_2"],
         "_IntoWaterAudio": "water_splash_1",
         # Impacts scaled to pools a few units deep: a falling crate lifts a wave, not the pool.
         "_VelocityScale": [0.15, 0.15]}], [splash])


def floating_box(name="FloatBox"):
    return obj(name, None, [{"type": "Rigidbody2D", "mass": 1}, box([1.1, 1.1]),
                            sprite("water/box", order=1), floating([1.2, 1.2], 0.5)])


FLOE_POOL = 3.6


def floating_ice():
    # The floe rests one unit over its anchor, its top level with the banks.
    return template("FloatingIce", obj("FloatingIce", None, None, [
        obj("Floe", [FLOE_POOL / 2, 1, 0], [
            {"type": "Rigidbody2D", "bodyType": "Kinematic", "mass": 1, "constraints": 5},
            box([3.4, 0.6]), sprite("water/floe", order=1), floating([3.4, 0.6], 0.35),
            {"type": "FloatingIce", "obj": ref("Floe")}])]))


def waterfall():
    drops = splash_particles("Drops")
    drops["active"] = False
    drops["rotation"] = 0
    drops["components"][0].update({"startSpeedMin": 3, "startSpeedMax": 5,
                                   "startLifetimeMin": 0.6, "startLifetimeMax": 0.9,
                                   "coneAngle": 120, "gravity": [0, -12], "startColor": C("#bae6fd"),
                                   "sortingLayer": "Effects", "order": 1})
    return template("Waterfall", obj("Waterfall", None, [
        box([1.4, 6], offset=[0, 3], trigger=True), {"type": "Waterfall", "waterParticle": ref("Drops")}],
        # Tall enough that its top is never on screen: it falls from somewhere above the view.
        [obj("Sheet", [0, 0, 0], [sprite("water/waterfall", "Foreground", 1)], scale=[1, 2.2, 1]),
         obj("Foam", [0, -0.1, 0], [sprite("water/fall_foam", "Foreground", 2)]), drops]))


# ---- the gallery ------------------------------------------------------------------------------

def place(name, tmpl, x, y, override=None):
    o = {"template": tmpl, "name": name, "position": [round(x, 3), round(y, 3), 0]}
    if override:
        o["override"] = override
    return o


def pit(surface, x0, width, depth, y=0.0):
    surface += [(x0, y), (x0, y - depth), (x0 + width, y - depth), (x0 + width, y)]


def main():
    templates = {
        "Bridges/Bridge_Sliding": bridge_sliding(), "Bridges/Bridge_Hang": bridge_hang(),
        "Bridges/Bridge_Metal": bridge_metal(), "Bridges/Bridge_Gear": bridge_gear(),
        "Bridges/Bridge_Blue": bridge_blue(), "Bridges/Bridge_Roll": bridge_roll(),
        "Bridges/MacadamBridge": macadam_bridge(), "Bridges/Bridge_IceCake": bridge_ice_cake(),
        "Bridges/RiseandfallBridge": riseandfall_bridge(), "Bridges/Bridge_Water": bridge_water(),
        "Water/FloatBox": template("FloatBox", floating_box()),
        "Water/FloatingIce": floating_ice(), "Water/Waterfall": waterfall(),
        "Water/Pool": template("Pool", water([4, 2])),
    }
    for path, t in templates.items():
        out = os.path.join(PREFABS, path + ".json")
        os.makedirs(os.path.dirname(out), exist_ok=True)
        with open(out, "w") as f:
            json.dump(t, f, indent=1)
            f.write("\n")
        print("wrote", out)

    objects, marks = [], {}
    surface = [(-40.0, 0.0)]
    x = 0.0

    def mark(name):
        marks[name] = round(x, 2)

    # A pool behind the start, two boxes dropping into it and a floe resting on it.
    # In view from the start (the camera stands 3 right of the T-Rex), the floe at its far end.
    pool_x0, pool_w = -12.0, 8.0
    pit(surface, pool_x0, pool_w, 2.6)
    objects.append(dict(water([pool_w, 2.4], edges=60, name="Start Pool", scope="Start Pool"),
                        position=[pool_x0 + pool_w / 2, -1.4, 0]))
    for i, (bx, by) in enumerate([(-6.6, 1.6), (-5.0, 3.0)]):
        b = floating_box(f"Box ({i})")
        b["position"] = [bx, by, 0]
        b["rotation"] = 20 - 35 * i
        objects.append(b)
    objects.append(place("Floe Display", "Prefabs/Water/FloatingIce", -11.9, -1.3))

    x = 6.0
    mark("blue")
    objects.append(place("Bridge_Blue", "Prefabs/Bridges/Bridge_Blue", x, 2.6))
    pit(surface, x + BLUE_SWITCH_BEFORE, BLUE_GAP, 8)
    x += BLUE_SWITCH_BEFORE + BLUE_GAP + 8

    mark("roll")
    objects.append(place("Bridge_Roll", "Prefabs/Bridges/Bridge_Roll", x, 2.6))
    pit(surface, x + ROLL_SWITCH_BEFORE, ROLL_GAP, 8)
    x += ROLL_SWITCH_BEFORE + ROLL_GAP + 6

    mark("macadam")
    objects.append(place("MacadamBridge", "Prefabs/Bridges/MacadamBridge", x, 0))
    pit(surface, x, MACADAM_GAP, 8)
    # The T-Rex runs on by itself for 4.5 s after stepping on: room to run before the next.
    x += MACADAM_GAP + 36

    mark("sliding")
    objects.append(place("Bridge_Sliding", "Prefabs/Bridges/Bridge_Sliding", x, 0))
    pit(surface, x, SLIDE_GAP, 8)
    x += SLIDE_GAP + 6

    mark("gear")
    objects.append(place("Bridge_Gear", "Prefabs/Bridges/Bridge_Gear", x, 0))
    surface += [(x, 0), (x, -1), (x + GEAR_DECK + 0.1, -1), (x + GEAR_DECK + 0.1, GEAR_RISE)]
    x += GEAR_DECK + 0.1 + 7
    surface += [(x, GEAR_RISE), (x + 6, 0)]
    x += 10

    mark("hang")
    objects.append(place("Bridge_Hang", "Prefabs/Bridges/Bridge_Hang", x, 0))
    surface += [(x, 0), (x, -1), (x + HANG_DECK + 0.1, -1), (x + HANG_DECK + 0.1, HANG_SMALL_RISE)]
    x += HANG_DECK + 0.1 + HANG_LEDGE
    top = HANG_SMALL_RISE + HANG_BIG_RISE
    surface += [(x, HANG_SMALL_RISE), (x, HANG_SMALL_RISE - 1),
                (x + HANG_DECK + 0.1, HANG_SMALL_RISE - 1), (x + HANG_DECK + 0.1, top)]
    x += HANG_DECK + 0.1 + 7
    surface += [(x, top), (x + 12, 0)]
    x += 16

    mark("metal")
    objects.append(place("Bridge_Metal", "Prefabs/Bridges/Bridge_Metal", x, 0))
    surface += [(x, 0), (x, -1), (x + METAL_DECK + 0.1, -1), (x + METAL_DECK + 0.1, METAL_RISE)]
    x += METAL_DECK + 0.1 + 8
    surface += [(x, METAL_RISE), (x + 6, 0)]
    x += 10

    mark("plank")
    objects.append(place("Bridge_Water", "Prefabs/Bridges/Bridge_Water", x, 0,
                         {"Bridge_Water": {"terrainC": [ref("Ground")]}}))
    pit(surface, x, PLANK_POOL, 2.6)
    objects.append(dict(water([PLANK_POOL, 2.4], edges=20, name="Plank Pool", scope="Plank Pool"),
                        position=[x + PLANK_POOL / 2, -1.4, 0]))
    x += PLANK_POOL + 5

    mark("floe")
    objects.append(place("FloatingIce", "Prefabs/Water/FloatingIce", x, -1.3))
    pit(surface, x, FLOE_POOL, 2.6)
    objects.append(dict(water([FLOE_POOL, 2.4], edges=20, name="Floe Pool", scope="Floe Pool"),
                        position=[x + FLOE_POOL / 2, -1.4, 0]))
    x += FLOE_POOL + 6

    mark("waterfall")
    objects.append(place("Waterfall", "Prefabs/Water/Waterfall", x, 0))
    x += 12

    mark("riseandfall")
    objects.append(place("RiseandfallBridge", "Prefabs/Bridges/RiseandfallBridge", x, 0))
    surface += [(x, 0), (x, -1.5), (x + RISE_BOARD + 0.1, -1.5), (x + RISE_BOARD + 0.1, RISE)]
    x += RISE_BOARD + 0.1 + 6
    surface += [(x, RISE), (x + 20, 0)]
    x += 24

    mark("icecake")
    objects.append(place("Bridge_IceCake", "Prefabs/Bridges/Bridge_IceCake", x, 0))
    surface += [(x, 0), (x, -1.5), (x + ICE_WALL, -1.5), (x + ICE_WALL, ICE_RISE)]
    x += ICE_WALL + 12

    mark("goal")
    goal_left, goal_right = x, x + 8
    x += 22
    surface += [(x, ICE_RISE), (x + 40, ICE_RISE)]
    y_goal = ICE_RISE

    cam = obj("Main Camera", [1.5, 2, -10], [
        {"type": "Camera", "orthographicSize": 5, "backgroundColor": C("#8fd3f4"),
         "cullingMask": -33},
        {"type": "FollowTarget", "target": ref("T-Rex"), "isFollow": True, "deviation": [3, 2],
         "borderLimit": False}], tag="MainCamera")
    scene = [cam,
             terrain(surface, (C("#c98a4b"), C("#8a5a2b")), (C("#4ade80"), C("#86efac")),
                     C("#2f4a1f"), "Grass", -12)]
    scene += [obj("Left Wall", [-16.5, 6, 0], [box([1, 24])], tag="Wall"),
              obj("Right Wall", [x + 0.5, y_goal + 6, 0], [box([1, 24])], tag="Wall")]
    scene.append(trex(-1.5))
    scene += objects
    scene.append(obj("Arch", [goal_right, y_goal - 0.3, 0], [sprite("shared/arch", order=4)]))
    for o in goal("gallery_bridges", goal_left, goal_right):
        if "position" in o:
            o["position"][1] += y_goal
        scene.append(o)
    scene.append(house_button_ui())
    scene += episode_managers()
    write(SCENE, "gallery_bridges", scene)
    touch_script()
    print(json.dumps(marks))


def touch_script():
    touches = []

    def touch(at, phase, xy):
        touches.append({"at": round(at, 2), "finger": 0, "phase": phase, "x": xy[0], "y": xy[1]})

    def pulses(t0, t1):
        t = t0
        while t < t1:
            touch(t, "down", FINGER)
            touch(t + 1.8, "up", FINGER)
            t += 2.0
    pulses(1.0, LEVER_TAP_AT - 1)
    touch(LEVER_TAP_AT, "down", LEVER_TAP)
    touch(LEVER_TAP_AT + 0.1, "up", LEVER_TAP)
    pulses(LEVER_TAP_AT + 9, LEVER_TAP_AT + 40)
    with open(SCRIPT, "w") as f:
        json.dump({"scene": "gallery_bridges", "screen": [1280, 720],
                   "timeLimit": LEVER_TAP_AT + 50, "touches": touches}, f, indent=1)
        f.write("\n")
    print("wrote", SCRIPT)


if __name__ == "__main__":
    main()
