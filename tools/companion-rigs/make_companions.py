#!/usr/bin/env python3
"""Writes the caged companions: their pieces (content/art/companions/*.svg) and one rig per
species (content/skeletons/companion_NAME.json) with the six animations the companion code asks
for (idle_1, idle_2, idle_3, howl, run, runPrepare).

Each species keeps the colour of its head on the select map, and a shape a child tells apart at
a glance: a small frill, wings, a big horned frill, a dome, back plates, an armoured club tail.
The walking kinds face right (they run off to the right); the flying kind faces left, and the
content mirrors it to fly off to the right.
Run: python3 tools/companion-rigs/make_companions.py
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ART = os.path.join(ROOT, 'content', 'art', 'companions')
RIGS = os.path.join(ROOT, 'content', 'skeletons')
LINE = '#2b1a10'
EASE = [0.42, 0, 0.58, 1]

# name: (body, dark, belly, extra)
SPECIES = {
    'protoceratops': ('#4ade80', '#3f9a45', '#bbf7d0', 'frill'),
    'pterosauria': ('#2dd4bf', '#0d9488', '#99f6e4', 'wings'),
    'chasmosaurus': ('#60a5fa', '#2563eb', '#dbeafe', 'horns'),
    'pachycephalosaurus': ('#fb923c', '#c2410c', '#fef3c7', 'dome'),
    'stegosaurus': ('#c084fc', '#7e22ce', '#f3e8ff', 'plates'),
    'ankylosaurus': ('#facc15', '#a16207', '#fef9c3', 'club'),
}


MIRROR = False  # set while drawing the flying kind, whose pieces face left


def svg(w, h, body, pivot=None):
    p = f' data-pivot="{pivot}"' if pivot else ''
    if MIRROR:
        body = f'  <g transform="translate({w} 0) scale(-1 1)">\n{body}  </g>\n'
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}"{p}>\n{body}</svg>\n')


def eye(cx, cy, r=16):
    return (f'  <circle cx="{cx}" cy="{cy}" r="{r}" fill="#ffffff" stroke="{LINE}" stroke-width="5"/>\n'
            f'  <circle cx="{cx + 4}" cy="{cy + 2}" r="{r * 0.55:.1f}" fill="{LINE}"/>\n'
            f'  <circle cx="{cx + 7}" cy="{cy - 3}" r="{r * 0.22:.1f}" fill="#ffffff"/>\n')


def pieces(name, body, dark, belly, extra):
    """The SVG pieces of one species, drawn facing right at 100 px a unit."""
    out = {}
    # Body: a round bean with a pale belly and a few spots.
    out['body'] = svg(240, 160, (
        f'  <ellipse cx="120" cy="80" rx="112" ry="70" fill="{body}" stroke="{LINE}" stroke-width="7"/>\n'
        f'  <ellipse cx="128" cy="112" rx="70" ry="28" fill="{belly}"/>\n'
        f'  <circle cx="90" cy="52" r="12" fill="{dark}"/><circle cx="135" cy="40" r="9" fill="{dark}"/>\n'
        f'  <circle cx="165" cy="62" r="10" fill="{dark}"/>\n'))
    # Head like the map's: snout to the right, a big eye, a smile and a pink cheek.
    head = (f'  <path d="M12 104 C 8 50, 50 14, 100 14 C 150 14, 166 44, 166 70 C 166 96, 148 106, 124 106 Z" '
            f'fill="{body}" stroke="{LINE}" stroke-width="7" stroke-linejoin="round"/>\n'
            + eye(92, 52) +
            f'  <circle cx="150" cy="54" r="4" fill="{LINE}"/>\n'
            f'  <path d="M112 88 Q 132 98 152 84" fill="none" stroke="{LINE}" stroke-width="5" stroke-linecap="round"/>\n'
            f'  <circle cx="118" cy="76" r="9" fill="#fb7185" opacity="0.7"/>\n')
    if extra == 'frill':
        head = (f'  <path d="M10 100 C -4 60, 14 20, 44 12 C 56 40, 50 80, 36 104 Z" fill="{dark}" '
                f'stroke="{LINE}" stroke-width="6" stroke-linejoin="round"/>\n') + head
    if extra == 'horns':
        head = (f'  <path d="M14 104 C -10 40, 20 0, 60 4 C 54 40, 52 80, 40 106 Z" fill="{dark}" '
                f'stroke="{LINE}" stroke-width="6" stroke-linejoin="round"/>\n'
                f'  <path d="M96 18 L 112 0 L 118 22 Z" fill="{belly}" stroke="{LINE}" stroke-width="5" stroke-linejoin="round"/>\n'
                f'  <path d="M150 40 L 172 30 L 160 54 Z" fill="{belly}" stroke="{LINE}" stroke-width="5" stroke-linejoin="round"/>\n') + head
    if extra == 'dome':
        head += (f'  <path d="M30 40 C 40 4, 120 -2, 140 30 C 110 20, 60 22, 30 40 Z" fill="{belly}" '
                 f'stroke="{LINE}" stroke-width="6" stroke-linejoin="round"/>\n')
    if extra == 'wings':
        head += (f'  <path d="M30 30 L 0 6 L 56 18 Z" fill="{dark}" stroke="{LINE}" stroke-width="5" stroke-linejoin="round"/>\n'
                 f'  <path d="M130 80 L 178 74 L 134 96 Z" fill="#fde047" stroke="{LINE}" stroke-width="5" stroke-linejoin="round"/>\n')
    out['head'] = svg(180, 110, head)
    tail = (f'  <path d="M140 20 C 100 16, 40 30, 6 56 C 50 62, 110 64, 140 70 Z" fill="{body}" '
            f'stroke="{LINE}" stroke-width="7" stroke-linejoin="round"/>\n')
    if extra == 'club':
        tail += (f'  <ellipse cx="22" cy="54" rx="22" ry="18" fill="{dark}" stroke="{LINE}" stroke-width="6"/>\n')
    if extra == 'plates':
        tail += (f'  <path d="M40 40 L 30 14 L 62 34 Z" fill="#f0abfc" stroke="{LINE}" stroke-width="5" stroke-linejoin="round"/>\n')
    out['tail'] = svg(150, 80, tail)
    out['leg'] = svg(50, 80, (
        f'  <rect x="6" y="4" width="38" height="72" rx="17" fill="{dark}" stroke="{LINE}" stroke-width="6"/>\n'))
    if extra == 'plates':
        out['plates'] = svg(200, 80, ''.join(
            f'  <path d="M{x} 78 L {x + 18} {8 + (i % 2) * 14} L {x + 36} 78 Z" fill="#f0abfc" '
            f'stroke="{LINE}" stroke-width="6" stroke-linejoin="round"/>\n'
            for i, x in enumerate(range(8, 170, 36))))
    if extra == 'club':
        out['plates'] = svg(200, 60, ''.join(
            f'  <path d="M{x} 58 L {x + 14} 8 L {x + 28} 58 Z" fill="#fef3c7" '
            f'stroke="{LINE}" stroke-width="5" stroke-linejoin="round"/>\n'
            for x in range(10, 180, 30)))
    if extra == 'wings':
        out['wing'] = svg(220, 120, (
            f'  <path d="M200 110 C 160 40, 80 6, 6 10 C 40 40, 60 80, 70 112 C 110 96, 160 100, 200 110 Z" '
            f'fill="{dark}" stroke="{LINE}" stroke-width="7" stroke-linejoin="round"/>\n'
            f'  <path d="M70 106 C 110 92, 160 96, 196 106" fill="none" stroke="{belly}" stroke-width="6"/>\n'),
            pivot="0.9 0.1")
    return out


def key_rot(times_values, ease=True):
    keys = []
    for i, (t, v) in enumerate(times_values):
        k = {"time": t, "value": v}
        if ease and i < len(times_values) - 1:
            k["curve"] = EASE
        keys.append(k)
    return keys


def key_move(times_xy):
    keys = []
    for i, (t, x, y) in enumerate(times_xy):
        k = {"time": t, "x": x, "y": y}
        if i < len(times_xy) - 1:
            k["curve"] = EASE
        keys.append(k)
    return keys


def rig(name, extra, mirror):
    s = -1 if mirror else 1  # the flying kind's pieces face left
    flyer = extra == 'wings'
    bones = [
        {"name": "root", "length": 0.4, "x": 0, "y": 0},
        {"name": "body", "parent": "root", "length": 1.0, "x": 0, "y": 1.6 if flyer else 1.05},
        {"name": "legBack", "parent": "body", "length": 0.6, "x": -0.55 * s, "y": -0.45},
        {"name": "legFront", "parent": "body", "length": 0.6, "x": 0.55 * s, "y": -0.45},
        {"name": "tail", "parent": "body", "length": 1.0, "x": -1.0 * s, "y": 0.05},
        {"name": "head", "parent": "body", "length": 1.0, "x": 0.85 * s, "y": 0.45},
    ]
    if flyer:
        bones.append({"name": "wing", "parent": "body", "length": 1.6, "x": 0.1 * s, "y": 0.35})
    sx = 1
    def slot(nm, bone, sprite, x, y, w, h, color=None):
        d = {"name": nm, "bone": bone, "sprite": f"companions/{name}_{sprite}", "x": x * s, "y": y,
             "width": w * sx, "height": h}
        if color:
            d["color"] = color
        return d
    slots = [slot("legBack", "legBack", "leg", 0, -0.3, 0.5, 0.8, "#d6d3d1"),
             slot("tail", "tail", "tail", -0.65, 0.0, 1.5, 0.8)]
    if flyer:
        slots.append(slot("wingBack", "wing", "wing", -0.9, 0.5, 2.2, 1.2, "#a8a29e"))
    slots.append(slot("body", "body", "body", 0, 0, 2.4, 1.6))
    if extra in ('plates', 'club'):
        slots.append(slot("plates", "body", "plates", -0.05, 0.85 if extra == 'plates' else 0.7,
                          2.0, 0.8 if extra == 'plates' else 0.6))
    slots.append(slot("legFront", "legFront", "leg", 0, -0.3, 0.5, 0.8))
    if flyer:
        slots.append(slot("wing", "wing", "wing", -0.9, 0.5, 2.2, 1.2))
    slots.append(slot("head", "head", "head", 0.55, 0.3, 1.8, 1.1))

    breathe = {"duration": 2.0, "bones": {
        "body": {"scale": [{"time": 0, "x": 1, "y": 1, "curve": EASE},
                           {"time": 1.0, "x": 1.02, "y": 0.97, "curve": EASE},
                           {"time": 2.0, "x": 1, "y": 1}]},
        "head": {"rotate": key_rot([(0, 0), (1.0, 3 * s), (2.0, 0)])},
        "tail": {"rotate": key_rot([(0, 0), (1.0, -4 * s), (2.0, 0)])}}}
    if flyer:
        breathe["bones"]["wing"] = {"rotate": key_rot([(0, 0), (1.0, 6 * s), (2.0, 0)])}
        breathe["bones"]["body"]["translate"] = key_move([(0, 0, 0), (1.0, 0, 0.12), (2.0, 0, 0)])
    look = {"duration": 1.6, "bones": {
        "head": {"rotate": key_rot([(0, 0), (0.4, -14 * s), (1.0, 12 * s), (1.6, 0)])}}}
    wag = {"duration": 1.2, "bones": {
        "tail": {"rotate": key_rot([(0, 0), (0.2, 16 * s), (0.4, -12 * s), (0.6, 16 * s),
                                    (0.8, -12 * s), (1.2, 0)])},
        "body": {"translate": key_move([(0, 0, 0), (0.3, 0, 0.1), (0.6, 0, 0), (0.9, 0, 0.1),
                                        (1.2, 0, 0)])}}}
    howl = {"duration": 1.6, "bones": {
        "head": {"rotate": key_rot([(0, 0), (0.3, 28 * s), (1.1, 28 * s), (1.6, 0)]),
                 "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.3, "x": 1.08, "y": 1.08},
                           {"time": 1.1, "x": 1.08, "y": 1.08}, {"time": 1.6, "x": 1, "y": 1}]},
        "body": {"translate": key_move([(0, 0, 0), (0.3, 0, 0.15), (1.1, 0, 0.15), (1.6, 0, 0)])}}}
    if flyer:
        howl["bones"]["wing"] = {"rotate": key_rot([(0, 0), (0.3, 30 * s), (0.6, -10 * s),
                                                    (0.9, 30 * s), (1.6, 0)])}
    if flyer:
        run = {"duration": 0.5, "bones": {
            "wing": {"rotate": key_rot([(0, 30 * s), (0.25, -35 * s), (0.5, 30 * s)])},
            "body": {"translate": key_move([(0, 0, 0), (0.25, 0, -0.15), (0.5, 0, 0)])},
            "legBack": {"rotate": [{"time": 0, "value": -40 * s}]},
            "legFront": {"rotate": [{"time": 0, "value": -40 * s}]}}}
        prepare = {"duration": 0.3, "bones": {
            "wing": {"rotate": key_rot([(0, 40 * s), (0.15, -30 * s), (0.3, 40 * s)], ease=False)},
            "body": {"translate": key_move([(0, 0, 0), (0.15, 0, 0.2), (0.3, 0, 0)])}}}
    else:
        run = {"duration": 0.5, "bones": {
            "legFront": {"rotate": key_rot([(0, 35), (0.25, -35), (0.5, 35)])},
            "legBack": {"rotate": key_rot([(0, -35), (0.25, 35), (0.5, -35)])},
            "body": {"translate": key_move([(0, 0, 0), (0.125, 0, 0.12), (0.25, 0, 0),
                                            (0.375, 0, 0.12), (0.5, 0, 0)])},
            "tail": {"rotate": key_rot([(0, 8), (0.25, -8), (0.5, 8)])},
            "head": {"rotate": [{"time": 0, "value": -6}]}}}
        prepare = {"duration": 0.4, "bones": {
            "legFront": {"rotate": key_rot([(0, 20), (0.2, -20), (0.4, 20)])},
            "legBack": {"rotate": key_rot([(0, -20), (0.2, 20), (0.4, -20)])}}}
    anims = {"idle_1": breathe, "idle_2": look, "idle_3": wag, "howl": howl, "run": run,
             "runPrepare": prepare}
    return {"name": f"companion_{name}", "bones": bones, "slots": slots, "animations": anims}


def main():
    global MIRROR
    os.makedirs(ART, exist_ok=True)
    for name, (body, dark, belly, extra) in SPECIES.items():
        MIRROR = extra == 'wings'
        for piece, text in pieces(name, body, dark, belly, extra).items():
            with open(os.path.join(ART, f'{name}_{piece}.svg'), 'w') as f:
                f.write(text)
        with open(os.path.join(RIGS, f'companion_{name}.json'), 'w') as f:
            json.dump(rig(name, extra, extra == 'wings'), f, indent=1)
            f.write('\n')


if __name__ == '__main__':
    main()
