"""The pieces every episode's layout script builds its scene from: objects, sprites, colliders,
the terrain from one list of surface points, the level's end walls, the T-Rex, the fireworks,
the goal, the corner house button and the scene's managers. Each returns the scene file's JSON
as the game reads it (content/scenes/NAME.json)."""
import json


def C(h, a=1.0):
    h = h.lstrip('#')
    return [round(int(h[i:i+2], 16) / 255, 3) for i in (0, 2, 4)] + [a]


def ground_y(surface, x):
    for (x0, y0), (x1, y1) in zip(surface, surface[1:]):
        if x0 <= x <= x1 and x1 > x0:
            return y0 + (y1 - y0) * (x - x0) / (x1 - x0)
    return 0.0


def obj(name, pos=None, comps=None, children=None, tag=None, scale=None, rot=None):
    o = {"name": name}
    if tag: o["tag"] = tag
    if pos is not None: o["position"] = [round(v, 3) for v in pos]
    if rot is not None: o["rotation"] = rot
    if scale is not None: o["scale"] = scale
    if comps: o["components"] = comps
    if children: o["children"] = children
    return o


def sprite(name, layer="Default", order=0, color=None):
    c = {"type": "SpriteRenderer", "sprite": name, "sortingLayer": layer, "order": order}
    if color: c["color"] = color
    return c


def box(size, offset=None, trigger=False):
    c = {"type": "BoxCollider2D", "size": size}
    if offset: c["offset"] = offset
    if trigger: c["isTrigger"] = True
    return c


def terrain(surface, earth, top, line, top_name, bottom):
    """The "Terrain" ground: an edge collider along the surface, the earth below it (colours
    (top, deep)), a strip on top (colours (dark, light)) named `top_name`, and an outline."""
    earth_v, earth_c, earth_t = [], [], []
    top_v, top_c, top_t = [], [], []
    for (x0, y0), (x1, y1) in zip(surface, surface[1:]):
        if x1 <= x0:
            continue  # a sheer wall: the quads either side meet there
        n = len(earth_v)
        earth_v += [[x0, bottom], [x1, bottom], [x1, y1], [x0, y0]]
        earth_c += [earth[1], earth[1], earth[0], earth[0]]
        earth_t += [n, n + 1, n + 2, n, n + 2, n + 3]
        n = len(top_v)
        top_v += [[x0, y0 - 0.38], [x1, y1 - 0.38], [x1, y1 + 0.04], [x0, y0 + 0.04]]
        top_c += [top[0], top[0], top[1], top[1]]
        top_t += [n, n + 1, n + 2, n, n + 2, n + 3]
    return obj("Ground", [0, 0, 0], [
        {"type": "EdgeCollider2D", "points": [list(p) for p in surface], "friction": 0.4},
        {"type": "MeshRenderer", "sortingLayer": "Default", "order": 5,
         "mesh": {"vertices": earth_v, "colors": earth_c, "triangles": earth_t}}], [
        obj(top_name, [0, 0, 0], [{"type": "MeshRenderer", "sortingLayer": "Default", "order": 7,
            "mesh": {"vertices": top_v, "colors": top_c, "triangles": top_t}}]),
        obj("Outline", [0, 0, 0], [{"type": "LineRenderer", "useWorldSpace": False,
            "points": [[x, y + 0.04] for x, y in surface], "startWidth": 0.09, "endWidth": 0.09,
            "startColor": line, "endColor": line, "sortingLayer": "Default", "order": 8}]),
    ], tag="Terrain")


def walls(left, right):
    """The ends of the level: the T-Rex pushes against them and never leaves."""
    return [obj(name, [x, 6, 0], [box([1, 24])], tag="Wall")
            for name, x in (("Left Wall", left - 0.5), ("Right Wall", right + 0.5))]


def trex(x):
    return {"template": "Prefabs/T-Rex", "name": "T-Rex", "position": [x, 0.05, 0]}


def fireworks(x):
    """Three bursts over the way to the goal, set off as the T-Rex passes."""
    def burst(name, dx, dy, colour, seed):
        return obj(name, [dx, dy, 0], [{"type": "ParticleSystem", "sprite": "common/star",
            "playOnAwake": False, "looping": False, "duration": 1.0, "rateOverTime": 0,
            "bursts": [{"time": 0, "count": 44}], "startLifetimeMin": 0.7, "startLifetimeMax": 1.2,
            "startSpeedMin": 2.5, "startSpeedMax": 4.2, "startSizeMin": 0.25, "startSizeMax": 0.45,
            "startColor": colour, "coneDirection": 90, "coneAngle": 360, "gravity": [0, -3],
            "simulationSpace": "World", "randomSeed": seed, "sortingLayer": "Effects", "order": 2}])
    return obj("Fireworks", [x, 3, 0], [
        box([1.5, 8], trigger=True),
        {"type": "Fireworks", "_particle": {"ref": "Fireworks/Burst"}}], [
        dict(burst("Burst", 2.5, 2.2, C("#fb7185"), 11), children=[
            burst("Yellow", 3.5, 0.8, C("#fde047"), 12), burst("Blue", 7.0, -0.4, C("#38bdf8"), 13)])])


def goal(episode, left_x, right_x):
    """The two triggers and the Destination between them, which asks for the map."""
    return [
        obj("LeftTrigger", [left_x, 3, 0], [box([1, 8], trigger=True)]),
        obj("RightTrigger", [right_x, 3, 0], [box([1, 8], trigger=True)]),
        obj("Destination", None, [
            {"type": "Destination", "leftTrigger": {"ref": "LeftTrigger"},
             "rightTrigger": {"ref": "RightTrigger"}, "_Name": f"{episode}_win"}]),
    ]


def guide_button():
    """The pulsing hand on the camera that points at what to tap, gone at the hint trigger."""
    return obj("GuideButton", [0, 0, 0], [
        sprite("shared/hand", "UI", 0, C("#ffffff", 0)),
        box([2.0, 2.2]),
        {"type": "TweenScale", "from": [1, 1, 1], "to": [0.86, 0.86, 1], "duration": 0.5,
         "style": "PingPong", "method": "InOutQuad"},
        {"type": "GuideButton", "disappearTrigger": {"ref": "HintTrigger"}}])


def house_button_ui():
    """The UI root with the corner button back to the map, kept in the top-left corner."""
    return obj("UI Root", None, [{"type": "UIRoot", "manualHeight": 768}], [
        obj("TopLeft", [-682.7, 384, 0], [{"type": "UIAnchor", "side": "TopLeft"}], [
            obj("HomeButton", [0, 0, 0], [
                box([114, 114]),
                {"type": "AppUIButton", "_Side": "TopLeft",
                 "back": {"ref": "UI Root/TopLeft/HomeButton/Back"}, "_NextLevel": "selectmap"}], [
                obj("Back", [57, -57, 0], [{"type": "UISprite", "sprite": "shared/home", "width": 114,
                                            "height": 114, "depth": 5}])], tag="UI")])])


def episode_managers():
    """The episode's scene manager and the back key's question, both leading to the map."""
    return [
        obj("MgrScene", None, [{"type": "MS_EXP"}]),
        obj("QuitApp", None, [{"type": "QuitApp", "_BackType": "EXP",
            "_LoadType": "LoadingCacheStreamFadeAsync", "LevelName": "selectmap"}]),
    ]


def write(path, name, objects):
    with open(path, 'w') as f:
        json.dump({"name": name, "objects": objects}, f, indent=1)
        f.write("\n")
    print("wrote", path)


def star(i, x, y, art="shared/star", controller="e01_star"):
    """A star the T-Rex takes by walking through it."""
    return obj(f"Star ({i})", [x, y, 0], [
        sprite(art, "Default", 12),
        {"type": "CircleCollider2D", "radius": 0.6, "isTrigger": True},
        {"type": "Animator", "controller": controller, "enabled": False},
        {"type": "Star"}])


def bubble(i, x, y, art="shared/bubble", burst="shared/bubble_burst", controller="e01_bubble"):
    """A bobbing bubble that bursts when the T-Rex (or a finger) pops it."""
    name = f"Bubble ({i})"
    return obj(name, [x, y, 0], [
        {"type": "CircleCollider2D", "radius": 0.7, "isTrigger": True},
        {"type": "Animator", "controller": controller, "enabled": False},
        {"type": "POP", "pop": {"ref": name}}], [
        obj("Ball", [0, 0, 0], [sprite(art, "Effects", 0),
            {"type": "TweenPosition", "from": [0, -0.15, 0], "to": [0, 0.15, 0], "duration": 1.3,
             "style": "PingPong", "method": "InOutQuad"}]),
        dict(obj("Drops", [0, 0, 0], [sprite(burst, "Effects", 1)]), active=False)])
