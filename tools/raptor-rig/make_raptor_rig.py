#!/usr/bin/env python3
"""Writes content/skeletons/raptor.json: the velociraptor's rig (art in content/art/raptor,
facing right) and its five animations: run, sniff, breathe, bellow and fright.

Usage: tools/raptor-rig/make_raptor_rig.py [OUT]
"""
import json
import sys

EASE = [0.42, 0, 0.58, 1]


def rot(*pairs, ease=True):
    keys = []
    for i, (t, v) in enumerate(pairs):
        k = {"time": t, "value": v}
        if ease and i + 1 < len(pairs):
            k["curve"] = EASE
        keys.append(k)
    return {"rotate": keys}


def move(*triples):
    return {"translate": [{"time": t, "x": x, "y": y} for t, x, y in triples]}


def scale(*triples):
    return {"scale": [{"time": t, "x": x, "y": y} for t, x, y in triples]}


def merge(*parts):
    out = {}
    for p in parts:
        out.update(p)
    return out


def cycle(period, amplitude, phase=1, steps=4, offset=0.0):
    """Keys of a swing: 0, +a, 0, -a, 0 over one period (phase -1 starts the other way)."""
    values = [0, amplitude * phase, 0, -amplitude * phase, 0]
    return [(round(period * i / steps, 4), offset + values[i]) for i in range(steps + 1)]


def rig():
    # A slot's x and y place its sprite's centre in its bone's frame.
    bones = [
        {"name": "root", "length": 0.5, "x": 0, "y": 0},
        {"name": "body", "parent": "root", "length": 1.2, "x": 0, "y": 1.75},
        {"name": "tail", "parent": "body", "length": 1.8, "x": -0.95, "y": 0.15},
        {"name": "legBack", "parent": "body", "length": 1.4, "x": -0.4, "y": -0.35},
        {"name": "legFront", "parent": "body", "length": 1.4, "x": 0.35, "y": -0.4},
        {"name": "neck", "parent": "body", "length": 1.0, "x": 0.85, "y": 0.3, "rotation": -28},
        {"name": "head", "parent": "neck", "length": 1.4, "x": 0.0, "y": 0.95, "rotation": 28},
        {"name": "jaw", "parent": "head", "length": 1.1, "x": 0.12, "y": -0.22},
    ]
    slots = [
        {"name": "legBack", "bone": "legBack", "sprite": "raptor/leg", "x": 0, "y": -0.675,
         "width": 0.7, "height": 1.5, "color": "#e8b86a"},
        {"name": "tail", "bone": "tail", "sprite": "raptor/tail", "x": -0.95, "y": 0,
         "width": 2.0, "height": 0.8},
        {"name": "body", "bone": "body", "sprite": "raptor/body", "x": 0, "y": 0,
         "width": 2.4, "height": 1.5},
        {"name": "legFront", "bone": "legFront", "sprite": "raptor/leg", "x": 0, "y": -0.675,
         "width": 0.7, "height": 1.5},
        {"name": "neck", "bone": "neck", "sprite": "raptor/neck", "x": 0, "y": 0.5,
         "width": 0.8, "height": 1.15},
        {"name": "jaw", "bone": "jaw", "sprite": "raptor/jaw", "x": 0.57, "y": -0.1,
         "width": 1.3, "height": 0.5},
        {"name": "head", "bone": "head", "sprite": "raptor/head", "x": 0.65, "y": 0,
         "width": 1.7, "height": 1.0},
    ]
    run = 0.5
    animations = {
        # Running: legs swing opposite each other, the body bobs twice a stride.
        "paoXIU2": {"duration": run, "bones": {
            "legFront": rot(*cycle(run, 35), ease=False),
            "legBack": rot(*cycle(run, 35, -1), ease=False),
            "body": move((0, 0, 0), (0.125, 0, 0.12), (0.25, 0, 0), (0.375, 0, 0.12), (0.5, 0, 0)),
            "tail": rot(*cycle(run, 6)),
            "neck": rot((0, -14), (0.25, -10), (0.5, -14)),
        }},
        # Sniffing: the neck bends down to the ground and the nose twitches.
        "ditouwen": {"duration": 2.0, "bones": {
            "neck": rot((0, 0), (0.4, -48), (0.8, -42), (1.2, -48), (1.6, -42), (2.0, 0)),
            "head": rot((0, 0), (0.4, -12), (1.6, -12), (2.0, 0)),
            "tail": rot((0, 0), (1.0, 8), (2.0, 0)),
        }},
        # Breathing: the chest swells and the neck sways a little.
        "huxi": {"duration": 2.0, "bones": {
            "body": scale((0, 1, 1), (1.0, 1.03, 0.97), (2.0, 1, 1)),
            "neck": rot((0, 0), (1.0, 4), (2.0, 0)),
            "tail": rot((0, 0), (1.0, -4), (2.0, 0)),
        }},
        # Bellowing: the head goes up and the jaw opens wide.
        "zhandouhoujiao": {"duration": 1.2, "bones": {
            "neck": rot((0, 0), (0.3, 22), (1.0, 22), (1.2, 0)),
            "head": rot((0, 0), (0.3, 16), (1.0, 16), (1.2, 0)),
            "jaw": rot((0, 0), (0.3, -34), (0.5, -28), (0.7, -34), (1.0, -34), (1.2, 0)),
            "body": move((0, 0, 0), (0.3, -0.08, 0.05), (1.0, -0.08, 0.05), (1.2, 0, 0)),
        }},
        # Fright: it hops on the spot, head thrown back, legs kicking.
        "Ashiyan2": {"duration": 0.4, "bones": {
            "body": move((0, 0, 0), (0.2, 0, 0.3), (0.4, 0, 0)),
            "neck": rot((0, 18), (0.2, 28), (0.4, 18)),
            "head": rot((0, -10), (0.2, 12), (0.4, -10)),
            "jaw": rot((0, -20), (0.2, -30), (0.4, -20)),
            "legFront": rot((0, 20), (0.2, -20), (0.4, 20)),
            "legBack": rot((0, -20), (0.2, 20), (0.4, -20)),
        }},
    }
    return {"name": "raptor", "bones": bones, "slots": slots, "animations": animations}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "content/skeletons/raptor.json"
    with open(out, "w") as f:
        json.dump(rig(), f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
