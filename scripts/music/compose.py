#!/usr/bin/env python3
"""Writes the four music loops (content/sounds/*.json) from the tunes below.

Each tune is bars of notes per track ("C5 1, - .5, E5 .5": note, beats); a chord symbol per bar
drives the bass, the arpeggios and nothing else. Run it again after changing a tune:
  python3 scripts/music/compose.py
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SOUNDS = os.path.join(HERE, "..", "..", "content", "sounds")

# Chord: root, third, fifth (with octaves), as note names without octave.
CHORDS = {
    "C": ("C", "E", "G"), "G": ("G", "B", "D"), "Am": ("A", "C", "E"), "F": ("F", "A", "C"),
    "Em": ("E", "G", "B"), "Dm": ("D", "F", "A"), "E": ("E", "G#", "B"), "Bb": ("Bb", "D", "F"),
    "Gm": ("G", "Bb", "D"), "D": ("D", "F#", "A"), "Bm": ("B", "D", "F#"),
}
ORDER = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def pitch(name):
    return ORDER[name[0]] + (1 if "#" in name else -1 if "b" in name[1:] else 0)


def above(name, low_note):
    """`name` in the lowest octave at or above low_note ("C3")."""
    octave = int(low_note[-1])
    low = pitch(low_note[:-1]) + 12 * octave
    for o in range(octave, octave + 2):
        if pitch(name) + 12 * o >= low:
            return f"{name}{o}"
    return f"{name}{octave + 1}"


def bar(text):
    notes = []
    for item in text.split(","):
        note, beats = item.split()
        notes.append([note, float(beats)])
    return notes


def track(bars, beats_per_bar, **timbre):
    notes = []
    for i, b in enumerate(bars):
        got = bar(b)
        total = sum(n[1] for n in got)
        if abs(total - beats_per_bar) > 1e-6:
            sys.exit(f"bar {i + 1} of a track lasts {total} beats: {b}")
        notes += got
    return dict(timbre, notes=notes)


def pattern(chords, make):
    """A bar per chord from make(chord tones) -> "note beats, ..."."""
    return [make(CHORDS[c]) for c in chords]


def rests(n, beats=4):
    return [f"- {beats}"] * n


# Instruments shared by the tunes.
def mallet(gain, reverb=0.3):
    return {"wave": "mallet", "gain": gain, "reverb": reverb,
            "envelope": {"attack": 0.003, "decay": 0, "sustain": 1, "release": 0.25}}


def pluck(gain, reverb=0.25):
    return {"wave": "pluck", "gain": gain, "reverb": reverb,
            "envelope": {"attack": 0.002, "decay": 0, "sustain": 1, "release": 0.3},
            "filter": {"type": "lowpass", "cutoff": 3000, "poles": 2}}


def lead(wave, gain, reverb=0.3, cutoff=3000):
    return {"wave": wave, "gain": gain, "reverb": reverb,
            "envelope": {"attack": 0.02, "decay": 0.2, "sustain": 0.6, "release": 0.15},
            "filter": {"type": "lowpass", "cutoff": cutoff, "poles": 2}}


def bass(gain, release=0.08):
    return {"wave": "bass", "gain": gain,
            "envelope": {"attack": 0.01, "decay": 0.3, "sustain": 0.7, "release": release},
            "filter": {"type": "lowpass", "cutoff": 900, "poles": 2}}


def kick(gain):
    return {"wave": "kick", "gain": gain,
            "envelope": {"attack": 0.002, "decay": 0, "sustain": 1, "release": 0.05}}


def woodblock(gain, reverb=0.15):
    return {"wave": "woodblock", "gain": gain, "reverb": reverb,
            "envelope": {"attack": 0.001, "decay": 0, "sustain": 1, "release": 0.03}}


def shaker(gain):
    return {"wave": "shaker", "gain": gain,
            "envelope": {"attack": 0.004, "decay": 0.05, "sustain": 0, "release": 0.02}}


def recipe(bpm, chords, tracks, seed, room=1.2):
    return {
        "kind": "music", "sampleRate": 44100, "peak": 0.5, "seed": seed, "lowpass": 7000,
        "room": {"decay": room, "size": 1, "damp": 4500},
        "sequence": {"bpm": bpm, "beatsPerBar": 4, "bars": len(chords), "tracks": tracks},
    }


def title():
    # Bouncy welcome in C: A, A', a calmer B, and A again leading back to the top.
    chords = "C G Am F C F G C F G Em Am Dm G C G".split()
    melody = [
        "E5 .5, G5 .5, C6 1, G5 .5, E5 .5, G5 1", "D5 .5, G5 .5, B5 1, A5 .5, G5 .5, D5 1",
        "C5 .5, E5 .5, A5 1, G5 .5, E5 .5, C5 1", "F5 1, A5 .5, G5 .5, F5 1, - 1",
        "E5 .5, G5 .5, C6 1, D6 .5, C6 .5, G5 1", "A5 .5, C6 .5, F5 1, A5 .5, G5 .5, F5 1",
        "D5 .5, E5 .5, F5 .5, G5 .5, B5 1, D6 1", "C6 2, - 2",
        "A5 1.5, G5 .5, F5 1, C5 1", "B4 1.5, C5 .5, D5 1, G5 1",
        "G5 1.5, F5 .5, E5 1, B4 1", "C5 1, E5 1, A5 2",
        "F5 .5, A5 .5, D6 1, C6 .5, A5 .5, F5 1", "G5 .5, B5 .5, D6 1, B5 .5, A5 .5, G5 1",
        "E5 .5, G5 .5, C6 1, G5 .5, E5 .5, C5 1", "D5 1, G5 .5, A5 .5, B5 1, G5 1",
    ]
    arp = rests(8) + pattern(chords[8:], lambda c: ", ".join(
        f"{above(n, 'C4')} .5" for n in (c[0], c[1], c[2], c[1]) * 2))
    low = pattern(chords, lambda c: f"{above(c[0], 'E2')} 1, {above(c[2], 'E2')} .5, "
                                    f"{above(c[0], 'E2')} .5, {above(c[0], 'E2')} 1, "
                                    f"{above(c[2], 'E2')} 1")
    tracks = [
        track(melody, 4, **mallet(0.55)),
        track(melody, 4, **lead("sine", 0.12, 0.2)),
        track(arp, 4, **pluck(0.22)),
        track(low, 4, **bass(0.5)),
        track(["A1 1, - 1, A1 1, - 1"] * 16, 4, **kick(0.5)),
        track(["- 1, G5 1, - 1, G5 .5, C6 .5"] * 16, 4, **woodblock(0.12)),
        track(["A7 .5, " * 7 + "A7 .5"] * 16, 4, **shaker(0.08)),
    ]
    return recipe(120, chords, tracks, 12)


def map_theme():
    # Curious, in A minor: tiptoeing A, a singing B, and A again, higher.
    chords = "Am G F E Dm Am Dm E Am G F E".split()
    melody = [
        "A4 .5, - .5, C5 .5, - .5, E5 .5, D5 .5, C5 1", "B4 .5, - .5, D5 .5, - .5, G5 1, - 1",
        "A4 .5, - .5, C5 .5, F5 .5, E5 .5, D5 .5, C5 1", "B4 1, G#4 1, E4 1, - 1",
        "F5 1.5, E5 .5, D5 1, A4 1", "C5 1.5, B4 .5, A4 1, E5 1",
        "F5 .5, G5 .5, A5 1, G5 .5, F5 .5, D5 1", "E5 1, B4 1, G#4 1, B4 1",
        "A4 .5, - .5, C5 .5, - .5, E5 .5, A5 .5, G5 1", "B4 .5, - .5, D5 .5, - .5, G5 .5, B5 .5, A5 1",
        "F5 .5, E5 .5, D5 .5, C5 .5, B4 1, C5 1", "B4 1.5, G#4 .5, A4 1, - 1",
    ]
    answer = rests(4) + pattern(chords[4:8], lambda c: f"- 2, {above(c[2], 'C5')} .5, "
                                                      f"{above(c[1], 'C5')} .5, "
                                                      f"{above(c[0], 'C5')} 1") + rests(4)
    walk = pattern(chords, lambda c: ", ".join(
        f"{above(n, 'D2')} 1" for n in (c[0], c[1], c[2], c[1])))
    tracks = [
        track(melody, 4, **lead("triangle", 0.35, 0.3, 2500)),
        track(answer, 4, **mallet(0.4)),
        track(walk, 4, **bass(0.5, 0.05)),
        track(["A1 1, - 3"] * 12, 4, **kick(0.45)),
        track(["C6 1, G5 1, C6 1, G5 1"] * 12, 4, **woodblock(0.09)),
        track(["- .5, A7 .5, " * 3 + "- .5, A7 .5"] * 12, 4, **shaker(0.07)),
    ]
    return recipe(100, chords, tracks, 9)


def episode():
    # Light and steady under play, in F: a plucked bed that never stops, a sparse sine tune.
    chords = "F C Dm Bb F C Bb C Dm Bb F C Dm Bb Gm C".split()
    melody = [
        "A4 1, C5 1, F5 2", "E5 1, D5 1, C5 2", "D5 1, F5 1, A5 1.5, G5 .5", "F5 3, - 1",
        "A4 1, C5 1, F5 1, G5 1", "A5 1, G5 1, E5 2", "D5 1, F5 1, Bb5 1, A5 1", "G5 3, - 1",
        "A5 2, F5 1, D5 1", "F5 2, D5 1, Bb4 1", "C5 1, F5 1, A5 1, C6 1", "Bb5 2, G5 2",
        "A5 1.5, G5 .5, F5 1, D5 1", "F5 1.5, E5 .5, D5 1, Bb4 1", "G4 1, Bb4 1, D5 1, G5 1",
        "E5 2, C5 1, - 1",
    ]
    bed = pattern(chords, lambda c: ", ".join(
        f"{above(n, 'F3')} .5" for n in (c[0], c[2], c[0], c[2], c[1], c[2], c[0], c[2])))
    low = pattern(chords, lambda c: f"{above(c[0], 'E2')} 2, {above(c[2], 'E2')} 2")
    tracks = [
        track(melody, 4, **lead("sine", 0.4, 0.35, 2500)),
        track(bed, 4, **pluck(0.2)),
        track(low, 4, **bass(0.45, 0.15)),
        track(["A1 1, - 1, A1 1, - 1"] * 16, 4, **kick(0.35)),
        track(["A7 .5, " * 7 + "A7 .5"] * 16, 4, **shaker(0.06)),
    ]
    return recipe(104, chords, tracks, 25)


def goal():
    # A happy fanfare in G that loops: rising calls, a B part climbing to the top, back again.
    chords = "G C G D G C D G C D Bm Em C D G D".split()
    melody = [
        "G4 .5, B4 .5, D5 .5, G5 .5, - .5, D5 .5, G5 1", "E5 .5, G5 .5, C6 1, B5 .5, A5 .5, G5 1",
        "B5 .5, A5 .5, G5 .5, D5 .5, B4 .5, D5 .5, G5 1", "A5 1.5, F#5 .5, D5 1, - 1",
        "G4 .5, B4 .5, D5 .5, G5 .5, - .5, D5 .5, G5 1", "E5 .5, G5 .5, C6 1, E6 1, C6 1",
        "D6 .5, C6 .5, B5 .5, A5 .5, F#5 1, A5 1", "G5 2, - 2",
        "E5 1, G5 1, C6 1.5, B5 .5", "A5 1, F#5 1, D5 1.5, E5 .5",
        "D5 1, F#5 1, B5 1.5, A5 .5", "G5 1, E5 1, B4 2",
        "C5 .5, E5 .5, G5 .5, C6 .5, E6 1, D6 1", "D5 .5, F#5 .5, A5 .5, D6 .5, F#6 1, E6 1",
        "D6 1, B5 .5, G5 .5, D6 1, B5 1", "A5 1, F#5 .5, G5 .5, A5 1, D5 1",
    ]
    low = pattern(chords, lambda c: ", ".join(
        [f"{above(c[0], 'E2')} .5, {above(c[0], 'E3')} .5"] * 4))
    tracks = [
        track(melody, 4, **mallet(0.5)),
        track(melody, 4, **lead("triangle", 0.16, 0.25, 2500)),
        track(low, 4, **bass(0.45, 0.05)),
        track(["A1 1, A1 1, A1 1, A1 1"] * 16, 4, **kick(0.35)),
        track(["- .5, C6 .5, - .5, C6 .5, - .5, C6 .5, - .5, G5 .5"] * 16, 4, **woodblock(0.1)),
        track(["A7 .5, " * 7 + "A7 .5"] * 16, 4, **shaker(0.07)),
    ]
    return recipe(132, chords, tracks, 2, room=1.0)


def main():
    tunes = {
        "funny-story_loop12": title(),
        "funny-story_loop9": map_theme(),
        "156_loop15_funny-story_0025": episode(),
        "loop2_funny-story": goal(),
    }
    for name, tune in tunes.items():
        path = os.path.join(SOUNDS, name + ".json")
        # Keep the level the mix was set to (scripts/level-sounds.py), not the default.
        if os.path.exists(path):
            with open(path) as f:
                old = json.load(f)
            if old.get("kind") == "music" and "peak" in old:
                tune["peak"] = old["peak"]
        with open(path, "w") as f:
            json.dump(tune, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
