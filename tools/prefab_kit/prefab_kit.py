"""Building blocks of the UI templates under resources/Prefabs/, shared by the template generators in
tools/*_templates/: the RectTransform, Image and Text components, object nodes, the common colours, and writing a
template out in the layout it is committed in. A generator adds its own screens' pieces on top.

The templates go to resources/Prefabs/, or to the folder WS_TEMPLATE_DIR names (the regeneration check writes
every template into a folder of its own and compares it with the committed one, byte for byte)."""
import json
import os
from pathlib import Path

PREFABS = Path(os.environ.get("WS_TEMPLATE_DIR") or Path(__file__).resolve().parents[2] / "resources" / "Prefabs")

DARK = [0.169, 0.227, 0.333, 1]
GREY = [0.478, 0.525, 0.6, 1]
WHITE = [1.0, 1.0, 1.0, 1]
PAGE = [0.867, 0.91, 0.961, 1]
PALE = [0.933, 0.953, 0.98, 1]
# White as the templates first written by hand spell it.
PLAIN = [1, 1, 1, 1]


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


def picture(sprite=None, color=PLAIN, sliced=False, raycast=False, aspect=False, **extra):
    """An Image with its members in the order of the templates first written by hand: the sprite before the
    raycast flag."""
    c = {"type": "Image", "color": color}
    if sprite:
        c["sprite"] = "Texture/" + sprite
    if sliced:
        c["imageType"] = "Sliced"
    c["raycastTarget"] = raycast
    if aspect:
        c["preserveAspect"] = True
    c.update(extra)
    return c


def label(value="", size=40, color=DARK, align="MiddleCenter", bold=False, overflow=False, **extra):
    """A Text with its members in the order of the templates first written by hand: the style before the raycast
    flag."""
    c = {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align}
    if bold:
        c["fontStyle"] = "Bold"
    c["raycastTarget"] = False
    if overflow:
        c["horizontalOverflow"] = "Overflow"
    c.update(extra)
    return c


def comp(kind, **members):
    """Any other component: its type and its members in the order given."""
    return {"type": kind, **members}


def then(n, **members):
    """A node with more members after its components (where a hand-written template put its active flag)."""
    return {**n, **members}


def blocks(n, depth=0):
    """One object per block and one component per line, as the hand-written templates are laid out."""
    pad, inner = "  " * depth, "  " * (depth + 1)

    def one(v):
        return json.dumps(v, ensure_ascii=False, separators=(", ", ": "))

    lines = [pad + "{", inner + '"name": ' + one(n["name"]) + ","]
    for key in ("active", "scale", "rotation"):
        if key in n:
            lines.append(inner + one(key) + ": " + one(n[key]) + ",")
    comps = ",\n".join(inner + "  " + one(c) for c in n["components"])
    lines.append(inner + '"components": [\n' + comps + "\n" + inner + "]" + ("," if "children" in n else ""))
    if "children" in n:
        kids = ",\n".join(blocks(c, depth + 2) for c in n["children"])
        lines.append(inner + '"children": [\n' + kids + "\n" + inner + "]")
    lines.append(pad + "}")
    return "\n".join(lines)


# The layouts the committed templates are in: json's with one value a line (indent 1, or 2 for some written by
# hand, which end without a newline), or blocks of one object with one component a line.
LINES = "lines"
LINES_OPEN = "lines, no newline at the end"
WIDE_LINES_OPEN = "lines indented by 2, no newline at the end"
BLOCKS = "blocks"


def save(tree, layout=LINES):
    """Writes a template as <name>.prefab.json in the templates' folder, in `layout`; returns its path."""
    if layout == BLOCKS:
        out = blocks(tree) + "\n"
    else:
        out = json.dumps(tree, indent=2 if layout == WIDE_LINES_OPEN else 1)
        if layout == LINES:
            out += "\n"
    path = PREFABS / (tree["name"] + ".prefab.json")
    path.write_text(out, encoding="utf-8")
    return path
