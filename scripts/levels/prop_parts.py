"""Scene pieces of the food, hazards, raptor, props and answering scenery, shared by the
meadow (e_01.py) and the props gallery (gallery_props.py)."""
from scene_parts import box, obj, sprite


def circle(radius, trigger=False, offset=None):
    c = {"type": "CircleCollider2D", "radius": radius}
    if trigger: c["isTrigger"] = True
    if offset: c["offset"] = offset
    return c


def body(kind="Dynamic", **fields):
    c = {"type": "Rigidbody2D", "bodyType": kind}
    c.update(fields)
    return c


def answer(motion, sound, volume=0.3, answer_sprite=None):
    """A TouchAnswer: the object answers a finger with a motion and a soft sound."""
    c = {"type": "TouchAnswer", "motion": motion, "sound": sound, "volume": volume}
    if answer_sprite: c["answerSprite"] = answer_sprite
    return c


def finger_mark():
    return obj("FingerMark", [0, 0, 0], [{"type": "FingerMark"}])


def palm(name, x, y, coconuts=3, scale=1.0):
    """A palm whose crown (a trigger at the T-Rex's head height) drops its coconuts when the
    head brushes it. The trunk is scenery; the coconuts hang kinematic until they fall."""
    crown_y = y + 3.1 * scale
    cocos = []
    for i in range(coconuts):
        cx = x - 0.35 + 0.35 * i
        cy = crown_y - 0.05 * (i % 2)
        path = f"{name}/Coconut ({i})"
        cocos.append(obj(f"Coconut ({i})", [cx - x, cy - crown_y, 0], [
            body("Kinematic", mass=0.3, gravityScale=1.2),
            circle(0.24, False),
            sprite("shared/coconut", "Default", 12),
            {"type": "Coco", "m_Trigger": {"ref": path + "/Landing"}}],
            [obj("Landing", [0, -0.2, 0], [circle(0.1, trigger=True)])],
            scale=[0.42, 0.42, 1]))
    return obj(name, [x, crown_y, 0], [
        box([2.6, 1.0], trigger=True),
        {"type": "CoconutTree", "cocos": [{"ref": f"{name}/Coconut ({i})"} for i in range(coconuts)]}],
        [obj("Trunk", [0, -3.1 * scale, 0], [sprite("props/palm", "Default", 3)],
             scale=[scale, scale, 1])] + cocos)
