"""Building blocks of the UI templates under resources/Prefabs/, shared by the template generators in
tools/*_templates/: the RectTransform, Image and Text components, object nodes, the common colours, and writing a
template out. A generator adds its own screens' pieces on top."""
import json
from pathlib import Path

PREFABS = Path(__file__).resolve().parents[2] / "resources" / "Prefabs"

DARK = [0.169, 0.227, 0.333, 1]
GREY = [0.478, 0.525, 0.6, 1]
WHITE = [1.0, 1.0, 1.0, 1]
PAGE = [0.867, 0.91, 0.961, 1]
PALE = [0.933, 0.953, 0.98, 1]


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), anchor_max=None, pivot=None):
    r = {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot:
        r["pivot"] = list(pivot)
    return r


def stretch(pos=(0, 0), size=(0, 0)):
    return rect((0, 0), pos, size, anchor_max=(1, 1))


def image(color=WHITE, sprite=None, sliced=False, raycast=False, aspect=False, **extra):
    c = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite:
        c["sprite"] = "Texture/" + sprite
    if sliced:
        c["imageType"] = "Sliced"
    if aspect:
        c["preserveAspect"] = True
    c.update(extra)
    return c


def text(value="", size=40, color=DARK, align="MiddleCenter", bold=False, overflow=False, **extra):
    c = {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align, "raycastTarget": False}
    if bold:
        c["fontStyle"] = "Bold"
    if overflow:
        c["horizontalOverflow"] = "Overflow"
    c.update(extra)
    return c


def node(name, components, children=(), active=True, scale=None, rotation=None):
    n = {"name": name}
    if not active:
        n["active"] = False
    if scale:
        n["scale"] = scale
    if rotation:
        n["rotation"] = rotation
    n["components"] = list(components)
    if children:
        n["children"] = list(children)
    return n


def save(tree):
    """Writes a template as resources/Prefabs/<name>.prefab.json, one value a line."""
    with open(PREFABS / (tree["name"] + ".prefab.json"), "w") as f:
        json.dump(tree, f, indent=1)
        f.write("\n")
