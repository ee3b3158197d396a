#!/usr/bin/env python3
"""Writes the training screen (under the lobby's training tab) into assets/Scenes/Lobby.json: the header with
the training totals and the VIP cards held, and one row per training item in a masked scrolling group.
Run it again after changing the layout here; it replaces only that block."""
import json
import pathlib

from ui_nodes import image, label, node, rect, text

LOBBY = pathlib.Path(__file__).resolve().parent.parent / "assets" / "Scenes" / "Lobby.json"
SCREEN = "UIRoot/UILobby/VariableInterface/TrainingInterface"
GROUP = f"{SCREEN}/TrainingInterfaceSlidingCenter/Group"
ROWS = 12
ROW_W, ROW_H = 1020, 200
VIEW_H = 1100
DARK = [0.1, 0.12, 0.18, 1]
PANEL = [0.93, 0.9, 0.82, 1]
BUTTON = [0.85, 0.55, 0.2, 1]
WHITE = [1, 1, 1, 1]
BLACK = [0, 0, 0, 1]
GREEN = [0.1, 0.6, 0.1, 1]
COVER = [0.05, 0.05, 0.08, 0.78]


def gain(name, caption, x):
    return node(name, [rect(230, 50, x, 0)], [
        label("Caption", caption, 60, 50, -85, 0, 26, BLACK),
        label(f"{name}UPSUM", "待激活", 90, 50, -10, 0, 28, BLACK),
        label(f"{name}UP", "", 110, 50, 75, 0, 24, GREEN),
    ])


def row(i):
    path = f"{GROUP}/Row{i}"
    return node(f"Row{i}", [
        rect(ROW_W, ROW_H, 0, -(i + 0.5) * ROW_H, anchorMin=[0.5, 1], anchorMax=[0.5, 1]),
        {"type": "TrainingDataShow"},
    ], [
        node("Background", [rect(ROW_W, ROW_H - 12), image(PANEL)]),
        node("TrainingImage", [rect(140, 140, -440, 0), image()]),
        label("TrainingName", "", 260, 50, -240, 60, 38, BLACK),
        node("Lv", [rect(120, 44, -40, 60), image(DARK)], [label("Text", "0/0", 120, 44, 0, 0, 28)]),
        node("AHDMGR", [rect(720, 50, -20, 0)], [
            gain("ATK", "攻击", -250), gain("HP", "生命", -10), gain("DEF", "防御", 230),
        ]),
        label("Chapter", "", 440, 36, -150, -62, 24, [0.35, 0.3, 0.25, 1]),
        node("TrainingNeed", [rect(50, 50, 300, 45), image(sprite="Public_Icon_Card")],
             [label("TrainingNeedNumber", "0", 120, 50, 90, 0, 30, BLACK)]),
        node("TrainingButton", [
            rect(200, 80, 390, -40), image(BUTTON, sprite="Public_Button_Unlock", raycast=True),
            {"type": "Button", "onClick": {"persistentCalls": [{"target": path, "message": {"name": "GetUP"}}]}},
        ], [label("Label", "训练", 200, 80, 0, 0, 34, WHITE)]),
        node("FinishImage", [rect(200, 80, 390, -40), image([0.3, 0.6, 0.35, 1])],
             [label("Text", "已完成", 200, 80, 0, 0, 32, WHITE)], active=False),
        node("Lock", [rect(ROW_W, ROW_H - 12), image(COVER, raycast=True)],
             [label("Text", "未解锁", 300, 60, 300, 0, 36, WHITE)], active=False),
    ])


def stat(name, caption, x):
    return node(name, [rect(300, 90, x, 0)], [
        label("Caption", caption, 120, 90, -80, 0, 36),
        label(f"{name}Number", "+0", 160, 90, 70, 0, 40),
    ])


def screen():
    return node("TrainingInterface", [
        rect(1080, 1920), {"type": "UITrainingInterface"},
    ], [
        node("UpImage", [rect(1040, 260, 0, 640), image(DARK)], [
            label("Title", "训练", 400, 80, 0, 70, 52),
            node("Value", [rect(1000, 90, 0, -50)], [
                stat("TraingAttack", "攻击", -330), stat("TraingHP", "生命", 0), stat("TraingDefense", "防御", 330),
            ]),
        ]),
        node("BlackBar", [rect(1040, 80, 0, 455), image(BLACK)], [
            node("VIP", [rect(400, 80, 300, 0)], [
                label("Caption", "VIP卡", 140, 80, -110, 0, 34),
                node("Icon", [rect(50, 50, -10, 0), image(sprite="Public_Icon_Card")]),
                label("VIPText", "0", 140, 80, 90, 0, 36),
            ]),
        ]),
        node("TrainingInterfaceSlidingCenter", [
            rect(1040, VIEW_H, 0, -170), image([0.16, 0.2, 0.3, 1], raycast=True), {"type": "Mask"},
        ], [
            # Bottom pivot: the screen's scroll puts the group at row height x index - half its height.
            node("Group", [rect(1040, VIEW_H, 0, -VIEW_H / 2, pivot=[0.5, 0])], [row(i) for i in range(ROWS)]),
        ]),
    ], active=False)


def main():
    lobby = json.loads(LOBBY.read_text(encoding="utf-8"))
    root = next(o for o in lobby["objects"] if o["name"] == "UIRoot")
    ui_lobby = next(c for c in root["children"] if c["name"] == "UILobby")
    variable = next(c for c in ui_lobby["children"] if c["name"] == "VariableInterface")
    index = next(i for i, c in enumerate(variable["children"]) if c["name"] == "TrainingInterface")
    variable["children"][index] = screen()
    LOBBY.write_text(json.dumps(lobby, ensure_ascii=False, indent=2) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
