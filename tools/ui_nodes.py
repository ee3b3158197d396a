"""The scene JSON builders the UI writers share: rectangles, images, texts, nodes, labels and buttons."""

PANEL = [0.93, 0.9, 0.82, 1]
BUTTON = [0.85, 0.55, 0.2, 1]
WHITE = [1, 1, 1, 1]
BLACK = [0, 0, 0, 1]
DARK = [0.1, 0.12, 0.18, 1]


def rect(w, h, x=0, y=0, **extra):
    r = {"type": "RectTransform", "sizeDelta": [w, h], "anchoredPosition": [x, y]}
    r.update(extra)
    return r


def image(color=WHITE, sprite=None, raycast=False):
    c = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
    return c


def text(t, size=36, color=WHITE):
    return {"type": "Text", "text": t, "fontSize": size, "color": color, "raycastTarget": False}


def node(name, comps, children=None, active=True):
    n = {"name": name}
    if not active:
        n["active"] = False
    n["components"] = comps
    if children:
        n["children"] = children
    return n


def label(name, t, w, h, x, y, size=36, color=WHITE):
    return node(name, [rect(w, h, x, y), text(t, size, color)])
