#!/usr/bin/env python3
"""Writes the companion and cage templates (content/resources/Prefabs/Companion_*.json and
Cage_*.json) and the cage gallery (content/scenes/gallery_cages.json), from one set of
measures, so the levers, ropes and doors of every template sit where the T-Rex reaches them.

Every cage template is placed with its root on the ground under the cage's middle. A lever's
tap area lies over the lever; the object it sits on stands 3.8 units to the right of the lever,
because the T-Rex stands 6.3 units left of that object to pull (its snout then reaches the bar).
Run: python3 tools/companion-rigs/make_cage_templates.py
"""
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, 'scripts', 'levels'))
from scene_parts import C, box, episode_managers, goal, obj, sprite, terrain, trex, walls  # noqa: E402

PREFABS = os.path.join(ROOT, 'content', 'resources', 'Prefabs')
SCENES = os.path.join(ROOT, 'content', 'scenes')

# Each cage kind's colour, and the species it holds.
TINT = {
    'Cage_Yellow': '#fde047', 'Cage_PurpleOrCyan': '#d8b4fe', 'Cage_LightBlue': '#7dd3fc',
    'Cage_Green': '#86efac', 'Cage_Hoist': '#fdba74', 'Cage_HoistIce': '#e0f2fe',
    'Cage_Wood': '#d6a06b',
}
SPECIES = {
    'Protoceratops': ('protoceratops', ['dinosaur_oh_1', 'dinosaur_oh_2']),
    'Pterosauria': ('pterosauria', ['dinosaur_smell_1', 'dinosaur_oh_2']),
    'Chasmosaurus': ('chasmosaurus', ['dinosaur_yawn', 'dinosaur_oh_1']),
    'Pachycephalosaurus': ('pachycephalosaurus', ['dinosaur_oh_2', 'dinosaur_smell_1']),
    'Stegosaurus': ('stegosaurus', ['dinosaur_oh_1', 'dinosaur_yawn']),
    'Ankylosaurus': ('ankylosaurus', ['dinosaur_smell_1', 'dinosaur_oh_1']),
}
LEVER_REACH = 3.8  # from the lever to the object whose position the stand point is taken from


def companion(kind):
    rig, voices = SPECIES[kind]
    flyer = kind == 'Pterosauria'
    return {
        "name": f"Companion_{kind}",
        # No body while caged: its trigger areas then cost nothing; it gets one to run off.
        "components": [
            {"type": "DinosaurAI", "_sA": {"ref": "Skeleton"},
             "_dAnimation": {"idle_1": "idle_1", "idle_2": "idle_2", "idle_3": "idle_3",
                             "howl": "howl", "run": "run", "runPrepare": "runPrepare"},
             "_dinosaurKind": kind, "howlTrigger": {"ref": "HowlTrigger"}, "moveSpeed": 4,
             "m_Particle": {"ref": "Sparkle"}, "howlDelay": 0.3, "howlVoice": voices,
             "showSpineTrigger": {"ref": "WakeTrigger"}}],
        "children": [
            obj("Skeleton", [0, 0, 0], [
                {"type": "SkeletonAnimation", "skeleton": f"companion_{rig}", "animationName": "idle_1",
                 "loop": True, "enabled": False},
                {"type": "SkeletonRenderer", "sortingLayer": "Default", "order": 8}],
                scale=[0.8, 0.8, 1]),
            # Woken when the T-Rex comes within a screen; calls for help when it is close.
            obj("WakeTrigger", [-8, 2.5, 0], [box([12, 6], trigger=True)]),
            obj("HowlTrigger", [-6.5, 2.5, 0], [box([7, 6], trigger=True)]),
            obj("Sparkle", [0, 1.6 if flyer else 1.2, 0], [{
                "type": "ParticleSystem", "sprite": "common/star", "playOnAwake": False,
                "looping": False, "duration": 0.6, "rateOverTime": 0,
                "bursts": [{"time": 0, "count": 24}], "startLifetimeMin": 0.6,
                "startLifetimeMax": 1.1, "startSpeedMin": 2, "startSpeedMax": 4,
                "startSizeMin": 0.2, "startSizeMax": 0.4, "coneDirection": 90, "coneAngle": 300,
                "gravity": [0, -3], "simulationSpace": "World",
                "colorOverLifetime": [{"time": 0, "color": [1, 0.95, 0.4, 1]},
                                      {"time": 1, "color": [1, 0.6, 0.8, 0]}],
                "maxParticles": 40, "sortingLayer": "Effects"}]),
        ]}


def dino(kind, name="Dino", pos=(0, 0.25), scale=None):
    d = {"template": f"Prefabs/Companion_{kind}", "name": name, "position": [pos[0], pos[1], 0]}
    if scale:
        d["scale"] = scale
    return d


def pulse(sprite_name, pos, size=1.0, order=15):
    """The glowing ring over a tap target, growing and shrinking so a child sees it."""
    return obj("Glow", [pos[0], pos[1], 0], [
        sprite(sprite_name, "Default", order),
        {"type": "TweenScale", "from": [size, size, 1], "to": [size * 1.25, size * 1.25, 1],
         "duration": 0.6, "style": "PingPong", "method": "InOutQuad", "ignoreTimeScale": False}],
        scale=[size, size, 1])


def lever(x):
    """A lever at x; its Switch (the tap target) at x + LEVER_REACH."""
    return [
        obj("LeverBase", [x, 0.45, 0], [sprite("cages/lever_base", "Default", 10)]),
        obj("LeverBar", [x, 0.8, 0], [sprite("cages/lever_bar", "Default", 9)], rot=-30),
        obj("Switch", [x + LEVER_REACH, 1.05, -1], [
            box([2.4, 3.2], offset=[-LEVER_REACH, 0.9], trigger=True)],
            [pulse("cages/tap_ring", (-LEVER_REACH, 1.7), 1.0)], tag="PressGameObject"),
    ]


def lever_fields(x=None):
    return {"m_Switch": {"ref": "Switch"}, "m_SwitchBar": {"ref": "LeverBar"}}


def cage_box(tint, dino_kind, door=True, door_name="Door"):
    parts = [obj("Back", [0, 1.5, 0], [sprite("cages/cage_back", "Default", 5)]), dino(dino_kind),
             obj("Bars", [0, 1.5, 0], [sprite("cages/cage_bars", "Default", 12, C(tint))])]
    if door:
        parts.append(obj(door_name, [2.1, 1.5, 0], [
            # Light, so the cage's push and twist swing it open as it falls.
            {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 1.5, "mass": 0.05,
             "useAutoMass": False},
            box([0.9, 2.3]),
            sprite("cages/cage_door", "Default", 13, C(tint))]))
    return parts


def cage_yellow():
    door = cage_box(TINT['Cage_Yellow'], 'Protoceratops')
    door[-1]["children"] = [obj("Lock", [0.1, 0, 0], None, [
        obj("Shackle", [0, 0.45, 0], [sprite("cages/lock_shackle", "Default", 14),
            {"type": "TweenPosition", "from": [0, 0.45, 0], "to": [0, 0.85, 0], "duration": 0.3,
             "enabled": False, "ignoreTimeScale": False}]),
        obj("Body", [0, 0, 0], [sprite("cages/lock_body", "Default", 15),
            {"type": "TweenPosition", "from": [0, 0, 0], "to": [0.3, -1.4, 0], "duration": 0.4,
             "method": "InQuad", "enabled": False, "ignoreTimeScale": False}])])]
    return {"name": "Cage_Yellow", "components": [dict(
        {"type": "Cage_Yellow"}, **lever_fields(), cameraMoveDis=8, door={"ref": "Door"},
        _dinosaurAI={"ref": "Dino"}, lockTween_1={"ref": "Door/Lock/Shackle"},
        lockTween_2={"ref": "Door/Lock/Body"})],
        "children": lever(-5.2) + door}


def cage_purple():
    hang = obj("Cage", [0, 3.2, 0], None, cage_box(TINT['Cage_PurpleOrCyan'], 'Pterosauria'))
    for part in hang["children"]:
        if part.get("name") == "Dino":
            part["scale"] = [-1, 1, 1]  # faces right; flies off to the right
    return {"name": "Cage_PurpleOrCyan", "components": [dict(
        {"type": "Cage_PurpleOrCyan"}, **lever_fields(), cameraPanDistance=8,
        cage={"ref": "Cage"}, rope={"ref": "Rope"}, door={"ref": "Cage/Door"}, cageDownDis=0.0,
        _dinosaurAI={"ref": "Cage/Dino"})],
        "children": lever(-5.2) + [
            obj("Post", [-2.8, 4.0, 0], [sprite("cages/post", "Default", 4)], scale=[1, 1.2, 1]),
            obj("Beam", [-0.9, 8.1, 0], [sprite("cages/beam", "Default", 4)], scale=[0.6, 1, 1]),
            # Lowered, the rope grows to 7.5 times this: from the beam down to the cage's roof.
            obj("Rope", [0, 7.9, 0], [sprite("cages/rope_short", "Default", 3)], scale=[1, 2.6, 1]),
            hang]}


def cage_lightblue():
    tint = C(TINT['Cage_LightBlue'])
    def post(i, x):
        s = sprite("cages/plank", "Default", 12, tint)
        s.update({"customPivot": True, "pivot": [0.5, 0.0]})
        return obj(f"Bar{i}", [x, 0.1, 0], [s], scale=[0.6, 1.15, 1])
    bars = [post(0, -3.0), post(1, -2.4), obj("Bar2", [0, 3.9, 0], [sprite("common/star", "Effects", 2)],
                                              scale=[0.01, 0.01, 1]), post(3, 2.4), post(4, 3.0)]
    # The gate's frame is upside down, so the slide to local (0, -1) lifts it up out of the way.
    gate = obj("GateSlot", [0, 5.0, 0], None, [
        obj("Gate", [0, 3.4, 0], [sprite("cages/cage_bars", "Default", 13, tint)], scale=[1.35, 1.1, 1])],
        scale=[1, -1, 1])
    return {"name": "Cage_LightBlue", "components": [dict(
        {"type": "Cage_LightBlue"}, **lever_fields(), cameraPanDistance=9,
        door=[{"ref": f"Bar{i}"} for i in range(5)] + [{"ref": "GateSlot/Gate"}],
        _dinosaurAI=[{"ref": "Dino"}, {"ref": "Dino2"}])],
        "children": lever(-7.2) + [
            obj("Back", [0, 1.6, 0], [sprite("cages/cage_back", "Default", 5)], scale=[1.5, 1.2, 1]),
            dino('Stegosaurus', "Dino", (-1.3, 0.25)), dino('Chasmosaurus', "Dino2", (1.5, 0.25))]
            + bars + [gate]}


def cage_orange():
    tint = C('#fb923c')
    return {"name": "Cage_Orange", "components": [dict(
        {"type": "Cage_Orange"}, **lever_fields(), m_LeftDoor={"ref": "LeftWing"},
        m_RightDoor={"ref": "RightWing"}, m_Collder={"ref": "Barrier"}, cameraMoveDis=6)],
        "children": lever(-5.2) + [
            obj("LeftPost", [-1.4, 1.8, 0], [sprite("cages/post", "Default", 11)]),
            obj("RightPost", [1.4, 1.8, 0], [sprite("cages/post", "Default", 11)]),
            # Two arms across the way: opened, the left one hangs down and the right one stands up.
            obj("LeftWing", [-1.3, 2.2, 0], [sprite("cages/gate_wing", "Default", 10, tint)], rot=-90,
                scale=[0.8, 0.85, 1]),
            obj("RightWing", [1.3, 1.4, 0], [sprite("cages/gate_wing", "Default", 10, tint)], rot=90,
                scale=[0.8, 0.85, 1]),
            obj("Barrier", [0, 3, 0], [box([1.2, 6])], tag="Wall")]}


def cage_green():
    tint = TINT['Cage_Green']
    return {"name": "Cage_Green", "components": [{
        "type": "Cage_Green", "ropePoint": {"ref": "RopePoint"}, "gear": {"ref": "Gear"},
        "cageDoor": {"ref": "Cage/DoorSlot/Door"}, "_dinosaurAI": {"ref": "Cage/Dino"}}],
        "children": [
            # The gear stands on a post; the door slides up a track beside the cage.
            obj("GearPost", [-3.6, 2.1, 0], [sprite("cages/post", "Default", 4)], scale=[1, 1.2, 1]),
            obj("DoorTrack", [2.05, 4.3, 0], [sprite("cages/post", "Default", 4)], scale=[0.6, 2.4, 1]),
            obj("Gear", [-3.6, 4.2, 0], [sprite("cages/gear", "Default", 10, C(tint))], rot=120),
            obj("RopePoint", [-6.2, 2.6, 0], [
                {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0},
                {"type": "TweenRotation", "from": -8, "to": 8, "duration": 1.2, "style": "PingPong",
                 "method": "InOutQuad", "ignoreTimeScale": False}], [
                obj("Handle", [0, 0, -1], [sprite("cages/rope_handle", "Default", 14),
                    {"type": "CircleCollider2D", "radius": 0.9, "isTrigger": True}],
                    [pulse("cages/tap_ring", (0, 0), 0.9)], tag="PressGameObject"),
                obj("Line", [0, 0.4, 0], [sprite("cages/rope", "Default", 13)], scale=[1, 1.6, 1])]),
            obj("Cage", [0, 0, 0], None, [
                obj("Back", [0, 1.5, 0], [sprite("cages/cage_back", "Default", 5)]),
                dino('Pachycephalosaurus'),
                obj("Bars", [0, 1.5, 0], [sprite("cages/cage_bars", "Default", 12, C(tint))]),
                obj("DoorSlot", [2.05, 1.5, 0], None, [
                    obj("Door", [0, 0, 0], [sprite("cages/cage_door", "Default", 13, C(tint))])])])]}


def cage_wood():
    def plank(n, x, rot=0, solid=True):
        # The planks that only lean aside when hit have no collider: they must not stop the stone.
        parts = [{"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 1.5}]
        if solid:
            parts.append(box([0.5, 2.5]))
        return obj(n, [x, 1.5, 0], parts + [sprite("cages/plank", "Default", 12)], rot=rot)
    return {"name": "Cage_Wood", "components": [{
        "type": "Cage_Wood", "m_Trigger": {"ref": "Arrive"}, "stone": {"ref": "Stone"},
        "cameraPanDistance": 7, "_dinosaurAI": {"ref": "Dino"},
        "cageDoor_1": {"ref": "DoorZone1"}, "cageDoor_2": {"ref": "DoorZone2"},
        "door_1": [{"ref": "DoorA"}, {"ref": "DoorB"}], "door_2": [{"ref": "DoorC"}, {"ref": "DoorD"}],
        "cageWood_1": {"ref": "WallZone1"}, "cageWood_2": {"ref": "WallZone2"},
        "wood_1": [{"ref": "WallA"}, {"ref": "WallB"}], "wood_2": [{"ref": "WallC"}, {"ref": "WallD"}]}],
        "children": [
            obj("Stone", [-7, 1.22, 0], [
                {"type": "Rigidbody2D", "mass": 1.5, "angularDrag": 0.05, "gravityScale": 1.5},
                {"type": "CircleCollider2D", "radius": 1.2, "friction": 0.6},
                sprite("shared/stone", "Default", 9)], tag="Stone"),
            obj("Back", [0, 1.5, 0], [sprite("cages/cage_back", "Default", 5)]),
            dino('Ankylosaurus', "Dino", (0.4, 0.25)),
            obj("Roof", [0.2, 2.95, 0], [sprite("cages/beam", "Default", 13)], scale=[1.1, 1, 1]),
            plank("WallA", -2.2, 4), plank("WallB", -1.6, -3, solid=False),
            plank("DoorA", -0.6), plank("DoorB", 0.2),
            plank("DoorC", 1.0), plank("DoorD", 1.8),
            plank("WallC", 2.6, 3, solid=False), plank("WallD", 3.1, -4),
            # Where the stone passes as it rolls in: the left wall, the doors, the far wall. Each
            # zone lies just before the plank it breaks and clear of every plank.
            obj("WallZone1", [-2.65, 1.2, 0], [box([0.3, 2.4], trigger=True)]),
            obj("DoorZone1", [-1.15, 1.2, 0], [box([0.3, 2.4], trigger=True)]),
            obj("Arrive", [-0.2, 1.2, 0], [box([0.2, 2.4], trigger=True)]),
            obj("DoorZone2", [0.6, 1.2, 0], [box([0.3, 2.4], trigger=True)]),
            obj("WallZone2", [2.2, 1.2, 0], [box([0.3, 2.4], trigger=True)])]}


def scissor(top):
    """The lift: its frame stands `top` below the ground, so the board's travel to local `top`
    brings the cage up to the ground. The board starts 3 below the ground, the base 3.4."""
    bars = [obj(f"Bar{i}", [0, 0, 0], [sprite("cages/scissor_bar", "Default", 6)], scale=[0.9, 1, 1])
            for i in range(4)]
    return [obj("Lift", [0, -top, 0], None, [
        obj("DownBoard", [0, top - 3.4, 0], [sprite("cages/lift_board", "Default", 7)]),
        obj("Board", [0, top - 3.0, 0], [sprite("cages/lift_board", "Default", 7),
                                          box([4.4, 0.4], offset=[0, -0.05])])])] + bars


def hoist_common(name, tint, kind, extra_children, fields, top):
    pit = [obj("PitFloor", [0, -3.6, 0], [box([6, 0.5])]),
           obj("PitWallL", [-3.25, -1.8, 0], [box([0.5, 3.6])]),
           obj("PitWallR", [3.25, -1.8, 0], [box([0.5, 3.6])])]
    lift = scissor(top)
    board = lift[0]["children"][1]
    board["children"] = [
        obj("Back", [0, 1.55, 0], [sprite("cages/cage_back", "Default", 5)]), dino(kind, "Dino", (0, 0.2)),
        obj("Bars", [0, 1.55, 0], [sprite("cages/cage_bars", "Default", 12, C(tint))])] + extra_children
    comp = dict({"type": name}, board={"ref": "Lift/Board"}, downBoard={"ref": "Lift/DownBoard"}, fNum=9,
                bar=[{"ref": f"Bar{i}"} for i in range(4)], **lever_fields(), **fields)
    return {"name": name, "components": [comp],
            "children": lever(-8.2) + pit + lift + [
                obj("LeftDoor", [-1.5, -0.1, 0], [sprite("cages/pit_door", "Default", 14)],
                    scale=[0.5, 1, 1]),
                obj("RightDoor", [1.5, -0.1, 0], [sprite("cages/pit_door", "Default", 14)],
                    scale=[0.5, 1, 1]),
                obj("Ground", [0, -0.1, 0], [box([6, 0.4])])]}


def ice_parts(prefix=""):
    return [obj("Ice", [0.1, 1.4, 0], [sprite("cages/ice_shell", "Effects", 3)])], [
        obj(f"Chunk{i}", [x, y, 0], [{"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 1.5},
                                     box([0.8, 0.7]), sprite("cages/ice_chunk", "Effects", 4)])
        for i, (x, y) in enumerate([(-1.6, 0.5), (-1.6, 1.4), (-1.5, 2.3), (-0.4, 2.8)])]


def cage_hoist():
    return hoist_common("Cage_Hoist", TINT['Cage_Hoist'], 'Chasmosaurus', [], {
        "leftDoor": {"ref": "LeftDoor"}, "rightDoor": {"ref": "RightDoor"},
        "ground": {"ref": "Ground"}, "_dinosaurAI": {"ref": "Lift/Board/Dino"}}, 5.6)


def cage_hoist_ice():
    shell, chunks = ice_parts()
    t = hoist_common("Cage_HoistIce", TINT['Cage_HoistIce'], 'Stegosaurus', shell + chunks, {
        "ground": {"ref": "Ground"}, "_dinosaurAI": {"ref": "Lift/Board/Dino"},
        "iceCage": {"ref": "Lift/Board/Ice"}, "ices": [{"ref": f"Lift/Board/Chunk{i}"} for i in range(4)]},
        6.5)
    # The hoisted ice cage's pit has no doors to slide: its lift rises through an open pit.
    t["children"] = [c for c in t["children"] if c["name"] not in ("LeftDoor", "RightDoor")]
    return t


def guide_button(trigger):
    """The level's charge guide on the camera (the ice cages find it); gone once the T-Rex
    passes `trigger`, until a cage shows it again."""
    return obj("GuideButton", [0, 0, 0], [
        sprite("shared/hand", "UI", 0, C("#ffffff", 0)), box([2.0, 2.2]),
        {"type": "TweenScale", "from": [1, 1, 1], "to": [0.86, 0.86, 1], "duration": 0.5,
         "style": "PingPong", "method": "InOutQuad"},
        {"type": "GuideButton", "disappearTrigger": {"ref": trigger}}])


def cage_ice():
    shell, chunks = ice_parts()
    return {"name": "Cage_Ice", "components": [{
        "type": "Cage_Ice", "lookTrigger": {"ref": "Look"}, "_dinosaurAI": {"ref": "Dino"},
        "iceCage": {"ref": "Ice"}, "ices": [{"ref": f"Chunk{i}"} for i in range(4)]}],
        "children": [obj("Look", [-9, 3, 0], [box([1, 6], trigger=True)]),
                     dino('Protoceratops', "Dino", (0.2, 0.25))] + shell + chunks}


TEMPLATES = {
    "Cage_Yellow": cage_yellow, "Cage_PurpleOrCyan": cage_purple, "Cage_LightBlue": cage_lightblue,
    "Cage_Orange": cage_orange, "Cage_Green": cage_green, "Cage_Wood": cage_wood,
    "Cage_Hoist": cage_hoist, "Cage_HoistIce": cage_hoist_ice, "Cage_Ice": cage_ice,
}


# The gallery: every cage kind in a row on a flat meadow, in the order its touch script opens
# them (content/autoplay/gallery_cages.json); it ends at a goal like an episode's.
GALLERY = [("Cage_Yellow", 14), ("Cage_PurpleOrCyan", 40), ("Cage_LightBlue", 68),
           ("Cage_Orange", 92), ("Cage_Hoist", 118), ("Cage_HoistIce", 146), ("Cage_Green", 174),
           ("Cage_Ice", 204), ("Cage_Wood", 232)]
# The wooden cage comes last: its stone rolls on after the smash, to the level's end wall.
GALLERY_END = (248, 256)
GALLERY_WALLS = (-8, 272)


def gallery():
    objects = []
    cam_min = GALLERY_WALLS[0] + 9
    objects.append(obj("Main Camera", [cam_min, 2.5, -10], [
        {"type": "Camera", "orthographicSize": 5.5, "backgroundColor": C("#8fd3f4")},
        {"type": "FollowTarget", "target": {"ref": "T-Rex"}, "isFollow": True, "deviation": [3, 2.5],
         "borderLimit": True, "maxBorder": [GALLERY_END[1] + 2, 4], "minBorder": [cam_min, 2.5]}],
        [guide_button("HintTrigger")], tag="MainCamera"))
    objects.append(obj("HintTrigger", [1, 3, 0], [box([1, 8], trigger=True)]))
    objects.append(terrain([(-40, 0), (300, 0)], (C("#c98a4b"), C("#a86d35")),
                           (C("#4ade80"), C("#86efac")), C("#166534"), "Grass", -12.0))
    objects += walls(*GALLERY_WALLS)
    objects.append(trex(0))
    for name, x in GALLERY:
        objects.append({"template": f"Prefabs/{name}", "name": name, "position": [x, 0, 0]})
    objects += goal("gallery_cages", *GALLERY_END)
    objects += episode_managers()
    return {"name": "gallery_cages", "objects": objects}


def write(path, doc):
    with open(path, 'w') as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def main():
    for kind in SPECIES:
        write(os.path.join(PREFABS, f"Companion_{kind}.json"), companion(kind))
    for name, make in TEMPLATES.items():
        write(os.path.join(PREFABS, f"{name}.json"), make())
    write(os.path.join(SCENES, "gallery_cages.json"), gallery())


if __name__ == '__main__':
    main()
