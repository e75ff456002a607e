#!/usr/bin/env python3
"""Writes content/skeletons/trex.json: the player T-Rex rig and all its animations.

The rig reuses the title T-Rex pictures (rex/*) and adds a lower jaw and an eyelid (trex/*) so
the mouth can open for eating, yawning and roaring and the eyes can blink. Animations are made
from a few key poses here rather than by hand in JSON, so a pose tweak changes every clip that
uses it. Run: python3 tools/trex-sheet/make_trex_rig.py > content/skeletons/trex.json
"""
import json
import math

BONES = [
    {"name": "root", "length": 0.5, "x": 0, "y": 0},
    {"name": "body", "parent": "root", "length": 1.3, "x": 0, "y": 2.0},
    {"name": "legBack", "parent": "body", "length": 1.2, "x": -0.15, "y": -0.55},
    {"name": "legFront", "parent": "body", "length": 1.2, "x": 0.3, "y": -0.6},
    {"name": "armBack", "parent": "body", "length": 0.5, "x": 0.7, "y": -0.05},
    {"name": "arm", "parent": "body", "length": 0.5, "x": 0.85, "y": -0.1},
    # The head bone keeps this name: the controller finds the head's object by it.
    {"name": "bone33", "parent": "body", "length": 1.2, "x": 1.05, "y": 0.55},
    {"name": "jaw", "parent": "bone33", "length": 1.4, "x": 0.62, "y": 0.5},
    {"name": "lid", "parent": "bone33", "length": 0.3, "x": 1.23, "y": 1.18, "scaleX": 0.01, "scaleY": 0.01},
]

SLOTS = [
    {"name": "legBack", "bone": "legBack", "sprite": "rex/leg", "x": 0, "y": -0.6,
     "width": 1.1, "height": 1.7, "color": "#9cc79c"},
    {"name": "armBack", "bone": "armBack", "sprite": "rex/arm", "x": 0.26, "y": -0.21,
     "width": 0.8, "height": 0.7, "color": "#9cc79c"},
    {"name": "torso", "bone": "body", "sprite": "rex/torso", "x": -0.5, "y": 0.1,
     "width": 3.8, "height": 2.4},
    {"name": "legFront", "bone": "legFront", "sprite": "rex/leg", "x": 0, "y": -0.6,
     "width": 1.1, "height": 1.7},
    {"name": "arm", "bone": "arm", "sprite": "rex/arm", "x": 0.26, "y": -0.21,
     "width": 0.8, "height": 0.7},
    # Drawn before the head so a closed jaw hides behind it.
    {"name": "jaw", "bone": "jaw", "sprite": "trex/jaw", "x": 0.8, "y": -0.05,
     "width": 1.6, "height": 0.56},
    {"name": "head", "bone": "bone33", "sprite": "rex/head", "x": 1.08, "y": 0.8,
     "width": 2.7, "height": 2.0},
    {"name": "lid", "bone": "lid", "sprite": "trex/lid", "x": 0, "y": 0,
     "width": 0.6, "height": 0.6},
]

LID_REST = 0.01
SMOOTH = [0.4, 0.0, 0.6, 1.0]
# A foot strike calls the T-Rex's animation-event audio: one soft thump per strike, a one-shot
# so a quick stride never cuts the step before it short.
STEP_OPERATION = "PlaySoundOnce"
STEP_SOUND = "dino_steps_1"


def r(v):
    return round(v, 4)


class Clip:
    def __init__(self, duration):
        self.duration = duration
        self.bones = {}
        self.events = []

    def _track(self, bone, kind):
        return self.bones.setdefault(bone, {}).setdefault(kind, [])

    def rot(self, bone, keys, curve=None):
        for t, v in keys:
            key = {"time": r(t), "value": r(v)}
            if curve:
                key["curve"] = curve
            self._track(bone, "rotate").append(key)
        return self

    def move(self, bone, keys, curve=None):
        for t, x, y in keys:
            key = {"time": r(t), "x": r(x), "y": r(y)}
            if curve:
                key["curve"] = curve
            self._track(bone, "translate").append(key)
        return self

    def scale(self, bone, keys, curve=None):
        # Scale keys multiply the rest scale; the eyelid rests shrunk away (open eyes), so its
        # keys are written here as the size wanted and divided back to multipliers.
        rest = LID_REST if bone == "lid" else 1.0
        for t, x, y in keys:
            x, y = x / rest, y / rest
            key = {"time": r(t), "x": r(x), "y": r(y)}
            if curve:
                key["curve"] = curve
            self._track(bone, "scale").append(key)
        return self

    def wave(self, bone, kind, period, amp, offset=0.0, phase=0.0, samples=8, start=0.0, end=None):
        """A sine sampled into keys; for rotate amp is degrees, for translate/scale (dx, dy)."""
        end = self.duration if end is None else end
        n = max(2, int(round((end - start) / period * samples)))
        keys = []
        for i in range(n + 1):
            t = start + (end - start) * i / n
            s = math.sin(2 * math.pi * ((t - start) / period + phase))
            if kind == "rotate":
                keys.append((t, offset + amp * s))
            else:
                ox, oy = offset if isinstance(offset, tuple) else (offset, offset)
                keys.append((t, ox + amp[0] * s, oy + amp[1] * s))
        if kind == "rotate":
            return self.rot(bone, keys)
        if kind == "translate":
            return self.move(bone, keys)
        return self.scale(bone, keys)

    def blink(self, *times, length=0.18):
        keys = [(0, 0.01, 0.01)]
        for at in times:
            keys += [(at, 0.01, 0.01), (at + length / 2, 1, 1), (at + length, 0.01, 0.01)]
        return self.scale("lid", keys + [(self.duration, 0.01, 0.01)])

    def steps(self, *times):
        """Foot strikes: where a lifted foot comes back down (its lift key returns to 0). None
        sits at the start, so a cycle started afresh (from standing, or back from a push) is
        first heard at its first real landing, never as it starts."""
        for t in times:
            assert 0 < t <= self.duration, "a strike lands after the cycle starts"
            self.events.append({"time": r(t), "name": STEP_OPERATION, "string": STEP_SOUND})
        return self

    def json(self):
        clip = {"duration": self.duration, "bones": self.bones}
        if self.events:
            clip["events"] = sorted(self.events, key=lambda e: e["time"])
        return clip


def breathing(d=2.0):
    c = Clip(d)
    c.wave("body", "translate", d, (0, 0.05), offset=(0, 0), phase=0.25)
    c.wave("body", "scale", d, (0.015, 0.03), offset=(1, 1), phase=0.25)
    c.wave("bone33", "rotate", d, 3, phase=0.25)
    c.wave("arm", "rotate", d, 6, phase=0.1)
    c.wave("armBack", "rotate", d, 6, phase=0.35)
    # The legs counter the body bob so the feet stay planted.
    c.wave("legFront", "translate", d, (0, -0.05), offset=(0, 0), phase=0.25)
    c.wave("legBack", "translate", d, (0, -0.05), offset=(0, 0), phase=0.25)
    return c


def run_cycle(d, swing, lean, head, bob, headBob=4, lift=0.18):
    """Two steps per cycle: legs swing in opposition, the body dips at each foot strike."""
    c = Clip(d)
    h = d / 2
    q = d / 4
    c.rot("legFront", [(0, swing), (h, -swing), (d, swing)], SMOOTH)
    c.rot("legBack", [(0, -swing), (h, swing), (d, -swing)], SMOOTH)
    # The swinging leg lifts its foot as it passes under the body.
    c.move("legFront", [(0, 0, 0), (q, 0, 0), (h, 0, 0), (h + q, 0, lift), (d, 0, 0)])
    c.move("legBack", [(0, 0, 0), (q, 0, lift), (h, 0, 0), (h + q, 0, 0), (d, 0, 0)])
    c.move("body", [(0, 0, -bob), (q, 0, bob), (h, 0, -bob), (h + q, 0, bob), (d, 0, -bob)])
    c.rot("body", [(0, lean - 2), (q, lean + 2), (h, lean - 2), (h + q, lean + 2), (d, lean - 2)])
    # A little squash at each foot strike and stretch between them keeps it bouncy.
    c.scale("body", [(0, 1.03, 0.96), (q, 0.98, 1.03), (h, 1.03, 0.96), (h + q, 0.98, 1.03),
                     (d, 1.03, 0.96)])
    c.rot("bone33", [(0, head + headBob), (q, head - headBob), (h, head + headBob),
                     (h + q, head - headBob), (d, head + headBob)])
    c.rot("arm", [(0, -25), (h, 25), (d, -25)], SMOOTH)
    c.rot("armBack", [(0, 25), (h, -25), (d, 25)], SMOOTH)
    # The back foot lands at h, the front one at the end of the cycle.
    c.steps(h, d)
    return c


def build():
    a = {}
    # 0 breathing: the idle loop.
    a["huxi"] = breathing(2.0).json()

    # 1 yawn: head tips back, mouth opens wide, eyes squeeze shut, then a contented shake.
    c = Clip(2.6)
    c.rot("bone33", [(0, 0), (0.5, 14), (1.4, 22), (1.9, 8), (2.1, 12), (2.3, 4), (2.6, 0)], SMOOTH)
    c.rot("jaw", [(0, 0), (0.5, -20), (1.1, -42), (1.6, -40), (2.0, -4), (2.6, 0)], SMOOTH)
    c.scale("lid", [(0, 0.01, 0.01), (0.45, 0.01, 0.01), (0.7, 1, 1), (1.9, 1, 1), (2.05, 0.01, 0.01),
                    (2.6, 0.01, 0.01)])
    c.move("body", [(0, 0, 0), (1.1, 0, 0.08), (1.9, 0, -0.04), (2.6, 0, 0)], SMOOTH)
    c.scale("body", [(0, 1, 1), (1.1, 0.98, 1.05), (1.9, 1.02, 0.97), (2.6, 1, 1)], SMOOTH)
    c.rot("arm", [(0, 0), (1.0, 30), (1.9, 30), (2.6, 0)], SMOOTH)
    c.rot("armBack", [(0, 0), (1.0, 24), (1.9, 24), (2.6, 0)], SMOOTH)
    a["dahaqian"] = c.json()

    # 2 sniffing: nose to the ground, three quick sniffs, a little look up.
    c = Clip(2.6)
    c.rot("body", [(0, 0), (0.5, -12), (2.1, -12), (2.6, 0)], SMOOTH)
    keys = [(0, 0), (0.5, -22)]
    for i in range(3):
        t = 0.7 + i * 0.35
        keys += [(t, -18), (t + 0.17, -25)]
    keys += [(1.9, -20), (2.2, -4), (2.6, 0)]
    c.rot("bone33", keys, SMOOTH)
    c.move("legFront", [(0, 0, 0), (0.5, 0.08, 0.05), (2.1, 0.08, 0.05), (2.6, 0, 0)], SMOOTH)
    c.rot("legFront", [(0, 0), (0.5, 10), (2.1, 10), (2.6, 0)], SMOOTH)
    c.rot("legBack", [(0, 0), (0.5, 10), (2.1, 10), (2.6, 0)], SMOOTH)
    c.blink(2.2)
    a["ditouwen"] = c.json()

    # 3 breathing with a blink.
    c = breathing(2.0)
    c.blink(0.9)
    a["huxizayan"] = c.json()

    # 4 breathing, blinking and glancing back over the shoulder.
    c = breathing(2.4)
    c.bones.pop("bone33")
    c.rot("bone33", [(0, 0), (0.4, 12), (1.3, 12), (1.7, -2), (2.4, 0)], SMOOTH)
    c.blink(0.3, 1.9)
    a["huxizayansichukan"] = c.json()

    # 5 breathing, double blink and a curious head tilt with a little wave of the arm.
    c = breathing(2.4)
    c.bones.pop("bone33")
    c.bones.pop("arm")
    c.rot("bone33", [(0, 0), (0.5, -8), (0.8, -5), (1.1, -8), (1.6, 5), (2.4, 0)], SMOOTH)
    c.rot("arm", [(0, 0), (0.6, 55), (0.8, 35), (1.0, 55), (1.2, 35), (1.6, 0), (2.4, 0)], SMOOTH)
    c.scale("lid", [(0, 0.01, 0.01), (0.4, 0.01, 0.01), (0.48, 1, 1), (0.56, 0.01, 0.01),
                    (0.7, 0.01, 0.01), (0.78, 1, 1), (0.86, 0.01, 0.01), (2.4, 0.01, 0.01)])
    a["huxizayanyuyanzuzhuan"] = c.json()

    # 6 running: in the template (scale 0.75) a leg is about 1.1 units long, so a 40 degree swing
    # sweeps a foot 1.4 units per step; at 7 units/s that is a step each 0.2 s, a 0.4 s cycle.
    a["paoXIU2"] = run_cycle(0.4, 40, -9, -4, 0.09).json()

    # 7 walking backwards: slow steps, leaning back, looking where it goes.
    c = Clip(0.9)
    c.rot("legFront", [(0, -16), (0.45, 16), (0.9, -16)], SMOOTH)
    c.rot("legBack", [(0, 16), (0.45, -16), (0.9, 16)], SMOOTH)
    c.move("legFront", [(0, 0, 0), (0.225, 0, 0.12), (0.45, 0, 0), (0.9, 0, 0)])
    c.move("legBack", [(0, 0, 0), (0.45, 0, 0), (0.675, 0, 0.12), (0.9, 0, 0)])
    c.move("body", [(0, 0, 0), (0.225, 0, 0.05), (0.45, 0, 0), (0.675, 0, 0.05), (0.9, 0, 0)])
    c.rot("body", [(0, 6), (0.45, 8), (0.9, 6)], SMOOTH)
    c.rot("bone33", [(0, 8), (0.45, 12), (0.9, 8)], SMOOTH)
    c.rot("arm", [(0, 20), (0.45, 35), (0.9, 20)], SMOOTH)
    c.rot("armBack", [(0, 30), (0.45, 15), (0.9, 30)], SMOOTH)
    c.steps(0.45, 0.9)
    a["houtui2"] = c.json()

    # 8 pushing with the head: leaning in, head down, short straining steps.
    c = Clip(0.8)
    c.rot("body", [(0, -14), (0.4, -17), (0.8, -14)], SMOOTH)
    c.rot("bone33", [(0, -18), (0.2, -22), (0.4, -18), (0.6, -22), (0.8, -18)], SMOOTH)
    c.rot("legFront", [(0, 12), (0.4, -22), (0.8, 12)], SMOOTH)
    c.rot("legBack", [(0, -28), (0.4, 2), (0.8, -28)], SMOOTH)
    c.move("legFront", [(0, 0, 0), (0.2, 0, 0.08), (0.4, 0, 0), (0.8, 0, 0)])
    c.move("legBack", [(0, 0, 0), (0.4, 0, 0), (0.6, 0, 0.08), (0.8, 0, 0)])
    c.move("body", [(0, 0, -0.12), (0.2, 0.03, -0.1), (0.4, 0, -0.12), (0.6, 0.03, -0.1), (0.8, 0, -0.12)])
    c.rot("arm", [(0, -30), (0.8, -30)])
    c.rot("armBack", [(0, -20), (0.8, -20)])
    c.scale("lid", [(0, 1, 1), (0.8, 1, 1)])
    a["tuishitou"] = c.json()

    # 9 knocking run: a determined run with the head lowered like a battering ram.
    c = run_cycle(0.45, 36, -10, -18, 0.1, headBob=3)
    a["paoZhuang"] = c.json()

    # 10 charging: faster, longer strides, head right down, mouth a little open.
    c = run_cycle(0.36, 44, -16, -24, 0.12, headBob=2, lift=0.22)
    c.rot("jaw", [(0, -8), (0.36, -8)])
    c.scale("lid", [(0, 1, 1), (0.36, 1, 1)])
    a["paoZhuang3"] = c.json()

    # 11 kick: weight back, front leg swings up and out, then back down.
    c = Clip(0.9)
    c.rot("body", [(0, 0), (0.2, 10), (0.45, 14), (0.9, 0)], SMOOTH)
    c.rot("legFront", [(0, 0), (0.2, -20), (0.4, 80), (0.55, 75), (0.9, 0)], SMOOTH)
    c.move("legFront", [(0, 0, 0), (0.4, 0.1, 0.25), (0.9, 0, 0)], SMOOTH)
    c.rot("legBack", [(0, 0), (0.45, -14), (0.9, 0)], SMOOTH)
    c.rot("bone33", [(0, 0), (0.4, -10), (0.9, 0)], SMOOTH)
    c.rot("jaw", [(0, 0), (0.35, -16), (0.6, -16), (0.9, 0)], SMOOTH)
    c.rot("arm", [(0, 0), (0.4, 50), (0.9, 0)], SMOOTH)
    c.rot("armBack", [(0, 0), (0.4, 40), (0.9, 0)], SMOOTH)
    a["Ashiyan"] = c.json()

    # 12 crash after a charge: snapped back, squashed, eyes shut, a dizzy wobble.
    c = Clip(1.2)
    c.rot("body", [(0, -16), (0.1, 14), (0.3, -6), (0.5, 6), (0.7, -3), (0.9, 2), (1.2, 0)], SMOOTH)
    c.move("body", [(0, 0, 0), (0.1, -0.3, -0.15), (0.4, -0.15, 0), (1.2, 0, 0)], SMOOTH)
    c.scale("body", [(0, 1, 1), (0.1, 0.9, 1.1), (0.25, 1.08, 0.92), (0.45, 1, 1), (1.2, 1, 1)], SMOOTH)
    c.rot("bone33", [(0, -24), (0.1, 28), (0.35, 8), (0.55, 16), (0.75, 6), (0.95, 10), (1.2, 0)], SMOOTH)
    c.rot("jaw", [(0, 0), (0.1, -25), (0.6, -10), (1.2, 0)], SMOOTH)
    c.scale("lid", [(0, 0.01, 0.01), (0.08, 1, 1), (0.9, 1, 1), (1.05, 0.01, 0.01), (1.2, 0.01, 0.01)])
    c.rot("legFront", [(0, 30), (0.15, -10), (0.5, 5), (1.2, 0)], SMOOTH)
    c.rot("legBack", [(0, -30), (0.15, 10), (0.5, -5), (1.2, 0)], SMOOTH)
    c.rot("arm", [(0, -20), (0.1, 70), (0.6, 20), (1.2, 0)], SMOOTH)
    c.rot("armBack", [(0, -20), (0.1, 60), (0.6, 15), (1.2, 0)], SMOOTH)
    a["paoZhuang4"] = c.json()

    # 13 eating: head forward, one big bite, three happy chomps, a satisfied smile.
    c = Clip(1.4)
    c.rot("bone33", [(0, 0), (0.2, 8), (0.35, -14), (0.6, -6), (0.8, -9), (1.0, -6), (1.1, -9),
                     (1.4, 0)], SMOOTH)
    jaw = [(0, 0), (0.2, -38), (0.35, -2)]
    for i in range(3):
        t = 0.45 + i * 0.22
        jaw += [(t, -16), (t + 0.11, -1)]
    jaw += [(1.4, 0)]
    c.rot("jaw", jaw, SMOOTH)
    c.rot("body", [(0, 0), (0.35, -6), (1.1, -3), (1.4, 0)], SMOOTH)
    c.scale("lid", [(0, 0.01, 0.01), (0.3, 0.01, 0.01), (0.4, 1, 1), (1.15, 1, 1),
                    (1.3, 0.01, 0.01), (1.4, 0.01, 0.01)])
    c.rot("arm", [(0, 0), (0.35, 40), (1.1, 30), (1.4, 0)], SMOOTH)
    c.rot("armBack", [(0, 0), (0.35, 34), (1.1, 26), (1.4, 0)], SMOOTH)
    a["chi"] = c.json()

    # 14 pulling a lever: reach up, bite the bar, pull it down with the whole body.
    c = Clip(1.3)
    c.rot("bone33", [(0, 0), (0.3, 22), (0.45, 22), (0.9, -24), (1.1, -22), (1.3, -4)], SMOOTH)
    c.rot("jaw", [(0, 0), (0.25, -28), (0.45, -2), (1.0, -2), (1.15, -20), (1.3, 0)], SMOOTH)
    c.rot("body", [(0, 0), (0.3, 8), (0.9, -12), (1.3, 0)], SMOOTH)
    c.move("body", [(0, 0, 0), (0.3, 0, 0.12), (0.9, 0, -0.18), (1.3, 0, 0)], SMOOTH)
    c.rot("legFront", [(0, 0), (0.9, 14), (1.3, 0)], SMOOTH)
    c.rot("legBack", [(0, 0), (0.9, 10), (1.3, 0)], SMOOTH)
    c.rot("arm", [(0, 0), (0.3, 60), (0.9, -10), (1.3, 0)], SMOOTH)
    c.rot("armBack", [(0, 0), (0.3, 50), (0.9, -10), (1.3, 0)], SMOOTH)
    a["ladongyaogan1"] = c.json()

    # 15 jump take-off: a crouch and a spring up with the legs stretched.
    c = Clip(0.35)
    c.move("body", [(0, 0, 0), (0.12, 0, -0.28), (0.35, 0, 0.12)], SMOOTH)
    c.scale("body", [(0, 1, 1), (0.12, 1.06, 0.92), (0.35, 0.96, 1.06)], SMOOTH)
    c.rot("body", [(0, -6), (0.12, -12), (0.35, 8)], SMOOTH)
    c.rot("legFront", [(0, 10), (0.12, 24), (0.35, -25)], SMOOTH)
    c.rot("legBack", [(0, -10), (0.12, 20), (0.35, -35)], SMOOTH)
    c.move("legFront", [(0, 0, 0), (0.12, 0, 0.2), (0.35, 0, 0)], SMOOTH)
    c.move("legBack", [(0, 0, 0), (0.12, 0, 0.2), (0.35, 0, 0)], SMOOTH)
    c.rot("bone33", [(0, 0), (0.12, -8), (0.35, 14)], SMOOTH)
    c.rot("arm", [(0, 0), (0.35, 60)], SMOOTH)
    c.rot("armBack", [(0, 0), (0.35, 50)], SMOOTH)
    a["paotiao2"] = c.json()

    # 16 in the air: legs tucked, arms up, mouth open in delight; a gentle kick of the feet.
    c = Clip(0.6)
    c.rot("body", [(0, 8), (0.3, 4), (0.6, 8)], SMOOTH)
    c.rot("legFront", [(0, 35), (0.3, 25), (0.6, 35)], SMOOTH)
    c.rot("legBack", [(0, -25), (0.3, -15), (0.6, -25)], SMOOTH)
    c.move("legFront", [(0, 0, 0.2), (0.6, 0, 0.2)])
    c.move("legBack", [(0, 0, 0.15), (0.6, 0, 0.15)])
    c.rot("bone33", [(0, 14), (0.3, 18), (0.6, 14)], SMOOTH)
    c.rot("jaw", [(0, -22), (0.3, -28), (0.6, -22)], SMOOTH)
    c.rot("arm", [(0, 70), (0.3, 55), (0.6, 70)], SMOOTH)
    c.rot("armBack", [(0, 60), (0.3, 45), (0.6, 60)], SMOOTH)
    a["paotiao3"] = c.json()

    # 17 landing: a squash on touch-down and back to standing.
    c = Clip(0.45)
    c.move("body", [(0, 0, 0.05), (0.1, 0, -0.3), (0.45, 0, 0)], SMOOTH)
    c.scale("body", [(0, 0.98, 1.03), (0.1, 1.08, 0.9), (0.3, 0.98, 1.02), (0.45, 1, 1)], SMOOTH)
    c.rot("body", [(0, 4), (0.1, -10), (0.45, -4)], SMOOTH)
    c.rot("legFront", [(0, 25), (0.1, 20), (0.45, 0)], SMOOTH)
    c.rot("legBack", [(0, -20), (0.1, 18), (0.45, 0)], SMOOTH)
    c.move("legFront", [(0, 0, 0.1), (0.1, 0, 0.26), (0.45, 0, 0)], SMOOTH)
    c.move("legBack", [(0, 0, 0.1), (0.1, 0, 0.26), (0.45, 0, 0)], SMOOTH)
    c.rot("bone33", [(0, 10), (0.1, -12), (0.45, -2)], SMOOTH)
    c.rot("jaw", [(0, -20), (0.15, 0)], SMOOTH)
    c.scale("lid", [(0, 0.01, 0.01), (0.08, 0.9, 0.9), (0.25, 0.01, 0.01), (0.45, 0.01, 0.01)])
    c.rot("arm", [(0, 60), (0.1, -20), (0.45, 0)], SMOOTH)
    c.rot("armBack", [(0, 50), (0.1, -15), (0.45, 0)], SMOOTH)
    a["paotiao4"] = c.json()

    # 18 landing on skis: a wobbly touch-down into the ski stance, arms out for balance.
    c = Clip(0.7)
    c.move("body", [(0, 0, 0.1), (0.12, 0, -0.32), (0.4, 0, -0.1), (0.7, 0, -0.15)], SMOOTH)
    c.scale("body", [(0, 1, 1), (0.12, 1.08, 0.9), (0.35, 0.98, 1.02), (0.7, 1, 1)], SMOOTH)
    c.rot("body", [(0, 6), (0.12, -14), (0.3, 4), (0.5, -10), (0.7, -8)], SMOOTH)
    c.rot("legFront", [(0, 25), (0.12, 30), (0.7, 22)], SMOOTH)
    c.rot("legBack", [(0, -20), (0.12, -6), (0.7, -14)], SMOOTH)
    c.move("legFront", [(0, 0, 0.1), (0.12, 0, 0.25), (0.7, 0, 0.12)], SMOOTH)
    c.move("legBack", [(0, 0, 0.1), (0.12, 0, 0.25), (0.7, 0, 0.12)], SMOOTH)
    c.rot("bone33", [(0, 12), (0.12, -10), (0.3, 8), (0.7, 4)], SMOOTH)
    c.rot("jaw", [(0, -20), (0.12, -30), (0.7, -14)], SMOOTH)
    c.rot("arm", [(0, 60), (0.12, 90), (0.3, 70), (0.5, 95), (0.7, 85)], SMOOTH)
    c.rot("armBack", [(0, 50), (0.12, 80), (0.3, 60), (0.5, 85), (0.7, 75)], SMOOTH)
    a["tiaohenghua"] = c.json()

    # 19 sliding on skis: the stance held, a little sway and a happy open mouth.
    c = Clip(0.8)
    c.rot("body", [(0, -8), (0.4, -11), (0.8, -8)], SMOOTH)
    c.move("body", [(0, 0, -0.15), (0.4, 0, -0.2), (0.8, 0, -0.15)], SMOOTH)
    c.rot("legFront", [(0, 22), (0.4, 24), (0.8, 22)], SMOOTH)
    c.rot("legBack", [(0, -14), (0.4, -12), (0.8, -14)], SMOOTH)
    c.move("legFront", [(0, 0, 0.12), (0.4, 0, 0.17), (0.8, 0, 0.12)], SMOOTH)
    c.move("legBack", [(0, 0, 0.12), (0.4, 0, 0.17), (0.8, 0, 0.12)], SMOOTH)
    c.rot("bone33", [(0, 4), (0.4, 8), (0.8, 4)], SMOOTH)
    c.rot("jaw", [(0, -14), (0.4, -18), (0.8, -14)], SMOOTH)
    c.rot("arm", [(0, 85), (0.4, 75), (0.8, 85)], SMOOTH)
    c.rot("armBack", [(0, 75), (0.4, 85), (0.8, 75)], SMOOTH)
    a["tiaohenghua2"] = c.json()

    # 20 hit on the head: a bonk squashes the head down, eyes shut, a shake it off.
    c = Clip(1.1)
    c.rot("bone33", [(0, 0), (0.08, -26), (0.3, -14), (0.5, -18), (0.7, -6), (0.85, -10), (1.1, 0)], SMOOTH)
    c.scale("bone33", [(0, 1, 1), (0.08, 1.08, 0.86), (0.3, 0.97, 1.04), (0.5, 1, 1), (1.1, 1, 1)], SMOOTH)
    c.move("body", [(0, 0, 0), (0.08, 0, -0.22), (0.4, 0, -0.05), (1.1, 0, 0)], SMOOTH)
    c.scale("body", [(0, 1, 1), (0.08, 1.05, 0.93), (0.35, 1, 1), (1.1, 1, 1)], SMOOTH)
    c.rot("jaw", [(0, 0), (0.08, -14), (0.5, -6), (1.1, 0)], SMOOTH)
    c.scale("lid", [(0, 0.01, 0.01), (0.06, 1, 1), (0.8, 1, 1), (0.95, 0.01, 0.01), (1.1, 0.01, 0.01)])
    c.rot("arm", [(0, 0), (0.08, 80), (0.5, 40), (1.1, 0)], SMOOTH)
    c.rot("armBack", [(0, 0), (0.08, 70), (0.5, 35), (1.1, 0)], SMOOTH)
    c.rot("legFront", [(0, 0), (0.08, 8), (0.5, 0)], SMOOTH)
    c.rot("legBack", [(0, 0), (0.08, 8), (0.5, 0)], SMOOTH)
    a["beiza"] = c.json()

    # 21 victory roar: stands tall, head to the sky, a big open roar, arms up in triumph.
    c = Clip(2.0)
    c.move("body", [(0, 0, 0), (0.3, 0, -0.12), (0.6, 0, 0.15), (1.6, 0, 0.15), (2.0, 0, 0)], SMOOTH)
    c.rot("body", [(0, 0), (0.3, -6), (0.6, 12), (1.6, 12), (2.0, 0)], SMOOTH)
    head = [(0, 0), (0.3, -10), (0.6, 30)]
    for i in range(4):
        t = 0.75 + i * 0.2
        head += [(t, 26), (t + 0.1, 32)]
    head += [(1.6, 28), (2.0, 0)]
    c.rot("bone33", head, SMOOTH)
    c.rot("jaw", [(0, 0), (0.3, 0), (0.6, -48), (1.6, -46), (1.85, -4), (2.0, 0)], SMOOTH)
    c.scale("lid", [(0, 0.01, 0.01), (0.55, 0.01, 0.01), (0.65, 1, 1), (1.55, 1, 1),
                    (1.65, 0.01, 0.01), (2.0, 0.01, 0.01)])
    c.rot("arm", [(0, 0), (0.6, 100), (0.8, 80), (1.0, 100), (1.2, 80), (1.4, 100), (2.0, 0)], SMOOTH)
    c.rot("armBack", [(0, 0), (0.6, 90), (0.8, 70), (1.0, 90), (1.2, 70), (1.4, 90), (2.0, 0)], SMOOTH)
    c.rot("legFront", [(0, 0), (0.3, 8), (0.6, -6), (2.0, 0)], SMOOTH)
    c.rot("legBack", [(0, 0), (0.3, 8), (0.6, -6), (2.0, 0)], SMOOTH)
    a["shenglihoujiao"] = c.json()

    # 22 battle roar: crouched forward, head thrust out, a fierce shaking roar at the foe.
    c = Clip(1.6)
    c.move("body", [(0, 0, 0), (0.3, 0, -0.2), (1.3, 0, -0.2), (1.6, 0, 0)], SMOOTH)
    c.rot("body", [(0, 0), (0.3, -14), (1.3, -14), (1.6, 0)], SMOOTH)
    head = [(0, 0), (0.3, 6), (0.45, -6)]
    for i in range(5):
        t = 0.55 + i * 0.15
        head += [(t, -2), (t + 0.075, -10)]
    head += [(1.6, 0)]
    c.rot("bone33", head, SMOOTH)
    c.wave("bone33", "translate", 0.1, (0.04, 0), offset=(0, 0), start=0.5, end=1.3, samples=4)
    c.rot("jaw", [(0, 0), (0.3, -6), (0.45, -50), (1.3, -48), (1.5, -4), (1.6, 0)], SMOOTH)
    c.scale("lid", [(0, 0.01, 0.01), (0.4, 0.01, 0.01), (0.45, 1, 1), (1.3, 1, 1),
                    (1.4, 0.01, 0.01), (1.6, 0.01, 0.01)])
    c.rot("legFront", [(0, 0), (0.3, 22), (1.3, 22), (1.6, 0)], SMOOTH)
    c.rot("legBack", [(0, 0), (0.3, -18), (1.3, -18), (1.6, 0)], SMOOTH)
    c.move("legFront", [(0, 0, 0), (0.3, 0, 0.12), (1.3, 0, 0.12), (1.6, 0, 0)], SMOOTH)
    c.move("legBack", [(0, 0, 0), (0.3, 0, 0.12), (1.3, 0, 0.12), (1.6, 0, 0)], SMOOTH)
    c.rot("arm", [(0, 0), (0.45, -40), (1.3, -40), (1.6, 0)], SMOOTH)
    c.rot("armBack", [(0, 0), (0.45, -30), (1.3, -30), (1.6, 0)], SMOOTH)
    a["zhandouhoujiao"] = c.json()

    # 23 taking the rope: reach down, mouth wide, snap shut on the rope end.
    c = Clip(0.7)
    c.rot("body", [(0, 0), (0.3, -12), (0.7, -6)], SMOOTH)
    c.rot("bone33", [(0, 0), (0.3, -30), (0.45, -32), (0.7, -16)], SMOOTH)
    c.rot("jaw", [(0, 0), (0.25, -36), (0.42, -2), (0.7, -2)], SMOOTH)
    c.scale("lid", [(0, 0.01, 0.01), (0.4, 0.01, 0.01), (0.46, 0.9, 0.9), (0.55, 0.01, 0.01),
                    (0.7, 0.01, 0.01)])
    c.rot("arm", [(0, 0), (0.4, 30), (0.7, 20)], SMOOTH)
    a["yaoshengzi1-5"] = c.json()

    # 24 standing with the rope in the mouth: breathing around a clenched jaw.
    c = breathing(1.6)
    c.bones.pop("bone33")
    c.rot("body", [(0, -6), (1.6, -6)])
    c.rot("bone33", [(0, -16), (0.8, -13), (1.6, -16)], SMOOTH)
    c.rot("jaw", [(0, -2), (1.6, -2)])
    c.blink(1.0)
    a["yaoshengzi1-6"] = c.json()

    # 25 pulling the rope: leaning back hard, stepping backwards, head tugging.
    c = Clip(0.9)
    c.rot("body", [(0, 14), (0.45, 17), (0.9, 14)], SMOOTH)
    c.rot("bone33", [(0, 4), (0.225, 10), (0.45, 4), (0.675, 10), (0.9, 4)], SMOOTH)
    c.rot("jaw", [(0, -2), (0.9, -2)])
    c.rot("legFront", [(0, -24), (0.45, 6), (0.9, -24)], SMOOTH)
    c.rot("legBack", [(0, 14), (0.45, -16), (0.9, 14)], SMOOTH)
    c.move("legFront", [(0, 0, 0), (0.45, 0, 0), (0.675, 0, 0.1), (0.9, 0, 0)])
    c.move("legBack", [(0, 0, 0), (0.225, 0, 0.1), (0.45, 0, 0), (0.9, 0, 0)])
    c.move("body", [(0, -0.1, -0.08), (0.225, -0.1, -0.03), (0.45, -0.1, -0.08), (0.675, -0.1, -0.03),
                    (0.9, -0.1, -0.08)])
    c.scale("lid", [(0, 1, 1), (0.9, 1, 1)])
    c.rot("arm", [(0, -30), (0.9, -30)])
    c.rot("armBack", [(0, -20), (0.9, -20)])
    c.steps(0.45, 0.9)
    a["yaoshengzi2"] = c.json()

    # 26 pulled forward by the rope: dragged, feet braced and sliding, arms flailing.
    c = Clip(0.6)
    c.rot("body", [(0, -16), (0.3, -19), (0.6, -16)], SMOOTH)
    c.rot("bone33", [(0, -20), (0.15, -24), (0.3, -20), (0.45, -24), (0.6, -20)], SMOOTH)
    c.rot("jaw", [(0, -2), (0.6, -2)])
    c.rot("legFront", [(0, -30), (0.6, -30)])
    c.rot("legBack", [(0, -38), (0.6, -38)])
    c.move("body", [(0, 0, -0.08), (0.15, 0, -0.04), (0.3, 0, -0.08), (0.45, 0, -0.04), (0.6, 0, -0.08)])
    c.rot("arm", [(0, 40), (0.15, 90), (0.3, 40), (0.45, 90), (0.6, 40)], SMOOTH)
    c.rot("armBack", [(0, 90), (0.15, 40), (0.3, 90), (0.45, 40), (0.6, 90)], SMOOTH)
    c.scale("lid", [(0, 1, 1), (0.6, 1, 1)])
    a["yaoshengzi4"] = c.json()
    return a


ORDER = ["huxi", "dahaqian", "ditouwen", "huxizayan", "huxizayansichukan", "huxizayanyuyanzuzhuan",
         "paoXIU2", "houtui2", "tuishitou", "paoZhuang", "paoZhuang3", "Ashiyan", "paoZhuang4", "chi",
         "ladongyaogan1", "paotiao2", "paotiao3", "paotiao4", "tiaohenghua", "tiaohenghua2", "beiza",
         "shenglihoujiao", "zhandouhoujiao", "yaoshengzi1-5", "yaoshengzi1-6", "yaoshengzi2",
         "yaoshengzi4"]


def sheet_scene():
    """A look-at scene (not part of the game's chain): every animation at once, labelled."""
    cols, cellW, cellH = 7, 4.6, 4.4
    rows = (len(ORDER) + cols - 1) // cols
    objects = [{"name": "Main Camera", "position": [0, 0, -10], "tag": "MainCamera",
                "components": [{"type": "Camera", "orthographicSize": rows * cellH / 2 + 0.3,
                                "backgroundColor": "#dff3e4ff"}]}]
    for i, name in enumerate(ORDER):
        col, row = i % cols, i // cols
        x = (col - (cols - 1) / 2) * cellW - 0.6
        y = ((rows - 1) / 2 - row) * cellH - 1.5
        objects.append({"name": "Ground %d" % i, "position": [x + 0.6, y - 0.05, 0],
                        "scale": [2.0, 2.0, 1],
                        "components": [{"type": "SpriteRenderer", "sprite": "trex/shadow",
                                        "sortingLayer": "Far"}]})
        objects.append({"name": "Rex %d" % i, "position": [x, y, 0], "scale": [0.62, 0.62, 1],
                        "components": [{"type": "SkeletonAnimation", "skeleton": "trex",
                                        "animationName": name, "loop": True},
                                       {"type": "SkeletonRenderer", "sortingLayer": "Foreground"}]})
        objects.append({"name": "Label %d" % i, "position": [x + 0.6, y - 0.55, 0],
                        "components": [{"type": "TextRenderer", "text": "%d %s" % (i, name),
                                        "lineHeight": 0.32, "pixelSize": 32,
                                        "color": [0.17, 0.1, 0.06, 1], "sortingLayer": "UI"}]})
    return {"name": "trex_sheet", "objects": objects}


def main():
    import sys
    if "--sheet" in sys.argv:
        print(json.dumps(sheet_scene(), indent=1))
        return
    anims = build()
    assert list(anims) == ORDER, "animations out of order"
    for clip in anims.values():
        for tracks in clip["bones"].values():
            for kind in list(tracks):
                if not tracks[kind]:
                    del tracks[kind]
                else:
                    tracks[kind].sort(key=lambda k: k["time"])
    print(json.dumps({"name": "trex", "bones": BONES, "slots": SLOTS, "animations": anims}, indent=1))


if __name__ == "__main__":
    main()
