#!/usr/bin/env python3
"""Writes content/skeletons/stegosaurus.json: the jungle friend's rig (art in content/art/e02,
facing right) and its five animations: rest, look about, tail wag, howl and run.

Usage: scripts/levels/e02_friend_rig.py [OUT]
"""
import json
import os
import sys

EASE = [0.42, 0, 0.58, 1]
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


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


def swing(period, amplitude, phase=1):
    values = [0, amplitude * phase, 0, -amplitude * phase, 0]
    return [(round(period * i / 4, 4), values[i]) for i in range(5)]


def rig():
    # A slot's x and y place its sprite's centre in its bone's frame.
    bones = [
        {"name": "root", "length": 0.5, "x": 0, "y": 0},
        {"name": "body", "parent": "root", "length": 1.0, "x": 0, "y": 1.2},
        {"name": "tail", "parent": "body", "length": 1.4, "x": -0.85, "y": 0.05},
        {"name": "legBack", "parent": "body", "length": 0.75, "x": -0.5, "y": -0.4},
        {"name": "legFront", "parent": "body", "length": 0.75, "x": 0.5, "y": -0.45},
        {"name": "legBack2", "parent": "body", "length": 0.75, "x": -0.3, "y": -0.45},
        {"name": "legFront2", "parent": "body", "length": 0.75, "x": 0.7, "y": -0.4},
        {"name": "head", "parent": "body", "length": 1.0, "x": 0.95, "y": 0.0},
    ]
    leg = {"sprite": "e02/steg_leg", "x": 0, "y": -0.36, "width": 0.45, "height": 0.75}
    slots = [
        dict(leg, name="legBack2", bone="legBack2", color="#0d9488"),
        dict(leg, name="legFront2", bone="legFront2", color="#0d9488"),
        {"name": "tail", "bone": "tail", "sprite": "e02/steg_tail", "x": -0.7, "y": -0.05,
         "width": 1.6, "height": 0.8},
        {"name": "body", "bone": "body", "sprite": "e02/steg_body", "x": 0, "y": 0.1,
         "width": 2.3, "height": 1.68},
        dict(leg, name="legBack", bone="legBack"),
        dict(leg, name="legFront", bone="legFront"),
        {"name": "head", "bone": "head", "sprite": "e02/steg_head", "x": 0.5, "y": 0.2,
         "width": 1.2, "height": 0.8},
    ]
    run = 0.4
    animations = {
        # Resting: the body breathes, the tail sways a little.
        "idle": {"duration": 2.0, "bones": {
            "body": scale((0, 1, 1), (1.0, 1.02, 0.98), (2.0, 1, 1)),
            "tail": rot((0, 0), (1.0, 5), (2.0, 0)),
            "head": rot((0, 0), (1.0, -3), (2.0, 0)),
        }},
        # Looking about: the head turns down to sniff, then up.
        "look": {"duration": 1.6, "bones": {
            "head": rot((0, 0), (0.4, -14), (0.8, -10), (1.2, 12), (1.6, 0)),
        }},
        # A happy tail wag.
        "wag": {"duration": 1.2, "bones": {
            "tail": rot((0, 0), (0.2, 16), (0.4, -10), (0.6, 16), (0.8, -10), (1.2, 0)),
            "body": move((0, 0, 0), (0.3, 0, 0.04), (0.6, 0, 0), (0.9, 0, 0.04), (1.2, 0, 0)),
        }},
        # Howling for help: the head lifts high, the body rises on its legs.
        "howl": {"duration": 1.4, "bones": {
            "head": rot((0, 0), (0.3, 30), (1.1, 34), (1.4, 0)),
            "body": move((0, 0, 0), (0.3, 0, 0.1), (1.1, 0, 0.1), (1.4, 0, 0)),
            "tail": rot((0, 0), (0.3, 14), (1.1, 10), (1.4, 0)),
        }},
        # Running: the legs swing in pairs, the body bobs twice a stride.
        "run": {"duration": run, "bones": {
            "legFront": rot(*swing(run, 30), ease=False),
            "legBack2": rot(*swing(run, 30), ease=False),
            "legBack": rot(*swing(run, 30, -1), ease=False),
            "legFront2": rot(*swing(run, 30, -1), ease=False),
            "body": move((0, 0, 0), (0.1, 0, 0.1), (0.2, 0, 0), (0.3, 0, 0.1), (0.4, 0, 0)),
            "tail": rot(*swing(run, 8)),
            "head": rot((0, 6), (0.2, 2), (0.4, 6)),
        }},
    }
    return {"name": "stegosaurus", "bones": bones, "slots": slots, "animations": animations}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "content", "skeletons",
                                                             "stegosaurus.json")
    with open(out, "w") as f:
        json.dump(rig(), f, indent=1)
        f.write("\n")
    print("wrote", out)


if __name__ == "__main__":
    main()
