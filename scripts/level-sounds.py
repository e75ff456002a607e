#!/usr/bin/env python3
"""Sets each recipe's "peak" so its loudness sits in the middle of its kind's band.

  python3 scripts/level-sounds.py build/sfx-synth [NAME...]

Loudness scales with the peak, so one pass lands on the target; a peak is never set above
0.89 (-1 dBFS), so a very spiky sound may stay below its band (the audio tests say so).
"""
import glob
import os
import re
import subprocess
import sys

TARGET = {"music": -25.0, "ambience": -20.0, "ui": -17.0, "effect": -17.0}
CEILING = 0.89
SOUNDS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "sounds")


def main():
    tool, names = sys.argv[1], sys.argv[2:]
    paths = sorted(glob.glob(os.path.join(SOUNDS, "*.json")))
    if names:
        paths = [p for p in paths if os.path.splitext(os.path.basename(p))[0] in names]
    out = subprocess.run([tool, "--report", *paths], capture_output=True, text=True).stdout
    rows = {}
    for line in out.splitlines()[2:]:
        cols = line.split()
        rows[cols[0]] = (cols[1], float(cols[5]))
    for path in paths:
        name = os.path.splitext(os.path.basename(path))[0]
        kind, loud = rows[name]
        text = open(path).read()
        match = re.search(r'"peak":\s*([0-9.]+)', text)
        peak = float(match.group(1))
        new = min(CEILING, peak * 10 ** ((TARGET[kind] - loud) / 20))
        text = text[: match.start(1)] + f"{new:.3f}" + text[match.end(1):]
        open(path, "w").write(text)
        print(f"{name:28} {kind:8} {loud:6.1f} dB  peak {peak:.3f} -> {new:.3f}")


if __name__ == "__main__":
    main()
