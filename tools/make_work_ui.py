#!/usr/bin/env python3
"""Writes the work screen (under the lobby's work tab) into assets/Scenes/Lobby.json: one row per work job
with its reward cells and collect button, and the confirmation panel "RewardDefinePanel". Run it again after
changing the layout here; it replaces only that block."""
import json
import pathlib

from make_backpack_ui import BLACK, PANEL, action, image, label, node, rect

LOBBY = pathlib.Path(__file__).resolve().parent.parent / "assets" / "Scenes" / "Lobby.json"
SCREEN = "UIRoot/UILobby/VariableInterface/WorkInterface"
ROWS = 6
CELLS = 6
PANEL_ROWS = 6
ROW_DARK = [0.16, 0.19, 0.28, 1]
TALK = [0.75, 0.8, 0.9, 1]


def reward_cell(i):
    return node(f"Cell{i}", [rect(76, 76, -240 + i * 92, 0), image(sprite="Public_item_frame_grey"),
                             {"type": "UISettlementItem"}], [
        node("Icon", [rect(56, 56), image()]),
        label("Count", "", 76, 28, 0, -26, 22, BLACK),
    ])


def row(i):
    path = f"{SCREEN}/List/Row{i}"
    return node(f"Row{i}", [
        rect(1000, 226, 0, 590 - i * 236), image(ROW_DARK),
        {"type": "UIWorkItemDataShow", "workItemName": f"{path}/Name:Text", "workItemIcon": f"{path}/Icon:Image",
         "workItemTrashTalk": f"{path}/TrashTalk:Text", "workTimeSlider": f"{path}/TimeBar:Slider",
         "workTime": f"{path}/WorkTime:Text", "workRewardList": f"{path}/Rewards", "getPaid": f"{path}/GetPaid:Button"},
    ], [
        node("Icon", [rect(150, 150, -410, 10), image()]),
        label("Name", "", 260, 56, -190, 78, 40),
        label("TrashTalk", "", 480, 44, 190, 78, 26, TALK),
        label("WorkTime", "", 560, 40, -50, 30, 28),
        node("TimeBar", [rect(560, 22, -50, -6), image([0.3, 0.32, 0.4, 1], raycast=False),
                         {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 0,
                          "fillRect": f"{path}/TimeBar/Fill:RectTransform"}],
             # The bar moves the fill's right anchor; its size is the stretch between the anchors.
             [node("Fill", [rect(0, 0), image([0.35, 0.8, 0.4, 1])])]),
        node("Rewards", [rect(560, 80, -50, -68)], [reward_cell(c) for c in range(CELLS)]),
        action("GetPaid", "领取", 400, -30, path, "OnClickGetPaid", w=170, h=90),
    ], active=False)


def define_panel():
    path = f"{SCREEN}/RewardDefinePanel"
    rows = []
    for i in range(PANEL_ROWS):
        rpath = f"{path}/Box/Rows/Row{i}"
        rows.append(node(f"Row{i}", [rect(640, 100, 0, 250 - i * 108),
                                     {"type": "UIPopupItem", "BackImage": f"{rpath}/Back:Image",
                                      "IconImage": f"{rpath}/Back/Icon:Image", "NameText": f"{rpath}/Name:Text",
                                      "NumText": f"{rpath}/Num:Text"}], [
            node("Back", [rect(92, 92, -250, 0), image()], [node("Icon", [rect(70, 70), image()])]),
            label("Name", "", 300, 56, -20, 0, 32, BLACK),
            label("Num", "", 140, 56, 230, 0, 32, BLACK),
        ], active=False))
    return node("RewardDefinePanel", [
        rect(1080, 1920), image([0, 0, 0, 0.55], raycast=True), {"type": "UIWorkItemRewardDefine",
                                                                 "rewardBG": f"{path}/Box/Rows"},
    ], [
        node("Box", [rect(800, 1000), image(PANEL, raycast=True)], [
            label("Title", "本次打工报酬", 600, 80, 0, 420, 44, BLACK),
            node("Rows", [rect(700, 700, 0, 40)], rows),
            action("Receive", "确定", -150, -400, path, "OnClickReceive", w=220, h=90),
            action("Close", "关闭", 150, -400, path, "OnClickClose", w=220, h=90),
        ]),
    ], active=False)


def screen(old):
    comps = [c for c in old["components"] if c["type"] == "RectTransform"]
    comps.append({"type": "WorkInrerface", "workItemListBG": f"{SCREEN}/List", "refreshfrequency": 1.0,
                  "trashTalkRefreshTimeMin": 5.0, "trashTalkRefreshTimeMax": 10.0, "RewardReceiveClod": 5.0})
    return {"name": "WorkInterface", "active": old.get("active", False), "components": comps, "children": [
        node("List", [rect(1000, 1420, 0, 0)], [row(i) for i in range(ROWS)]),
        define_panel(),
    ]}


def main():
    lobby = json.loads(LOBBY.read_text(encoding="utf-8"))
    root = next(o for o in lobby["objects"] if o["name"] == "UIRoot")
    ui_lobby = next(c for c in root["children"] if c["name"] == "UILobby")
    variable = next(c for c in ui_lobby["children"] if c["name"] == "VariableInterface")
    index = next(i for i, c in enumerate(variable["children"]) if c["name"] == "WorkInterface")
    variable["children"][index] = screen(variable["children"][index])
    LOBBY.write_text(json.dumps(lobby, ensure_ascii=False, indent=2) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
