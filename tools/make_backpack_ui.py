#!/usr/bin/env python3
"""Writes the backpack page (under the lobby's equipment tab), the received-items popup and the prompt window into
assets/Scenes/Lobby.json. Run it again after changing the layout here; it replaces only those blocks."""
import json
import pathlib

from ui_nodes import image, label, node, rect, text

LOBBY = pathlib.Path(__file__).resolve().parent.parent / "assets" / "Scenes" / "Lobby.json"
PAGE = "UIRoot/UILobby/VariableInterface/EquipInterface/Backpack"
POPUP = "UIRoot/UIGetPopup"
PROMPT = "UIRoot/UIPromptWindow"
GRID_TILES = 12
# Rows of the received-items popup: a work collection pays up to six kinds at once.
POPUP_ROWS = 6
DARK = [0.1, 0.12, 0.18, 1]
PANEL = [0.93, 0.9, 0.82, 1]
BUTTON = [0.85, 0.55, 0.2, 1]
WHITE = [1, 1, 1, 1]
BLACK = [0, 0, 0, 1]


def button(target, message, arg=None):
    msg = {"name": message}
    if arg is not None:
        msg["arg"] = "Bool"
        msg["boolParameter"] = arg
    return {"type": "Button", "onClick": {"persistentCalls": [{"target": target, "message": msg}]}}


def action(name, caption, x, y, target, message, arg=None, active=True, w=180, h=80):
    return node(name, [rect(w, h, x, y), image(BUTTON, raycast=True), button(target, message, arg)],
                [label("Label", caption, w, h, 0, 0, 34, BLACK)], active)


def equipment_tile(name, path, x, y):
    return node(name, [rect(200, 200, x, y), {"type": "UIEquipmentDataShow", "Red": f"{path}/Red:Image"}], [
        node("Button", [rect(200, 200), image(sprite="Public_item_frame_grey", raycast=True),
                        button(path, "OpenEquipFunPanel")], [
            node("Image", [rect(150, 150), image()], [label("LV", "LV.1", 150, 40, 0, -60, 28, BLACK)]),
        ]),
        node("Red", [rect(30, 30, 85, 85), image([1, 0.15, 0.1, 1])], active=False),
    ])


def fragment_tile(name, path, x, y):
    return node(name, [rect(200, 200, x, y), {"type": "UIDebrisDataShow"}], [
        node("Button", [rect(200, 200), image(sprite="Public_FragmentBG_blue", raycast=True),
                        button(path, "OpenEquipFunPanel")], [node("Image", [rect(150, 150), image()])]),
        label("Num", "0/0", 200, 40, 0, -80, 30),
    ])


def grid_position(i):
    return -360 + (i % 4) * 240, 240 - (i // 4) * 240


def slot(name, caption, tile, x):
    path = f"{PAGE}/UpBackground/{name}/{tile}"
    return node(name, [rect(260, 300, x, 0)], [
        label("Caption", caption, 260, 50, 0, 125, 34),
        equipment_tile(tile, path, 0, -20),
    ])


def stat(name, caption, number, x):
    return node(name, [rect(300, 90, x, 0)], [
        label("Caption", caption, 120, 90, -80, 0, 36),
        label(number, "0", 160, 90, 70, 0, 40),
    ])


def detail_panel():
    base = f"{PAGE}/EquipFunPanel"
    p = f"{base}/EquipPanel"

    def stat_row(name, caption, y):
        return node(name, [rect(700, 60, 0, y)], [
            label("Caption", caption, 160, 60, -260, 0, 32, BLACK),
            label(f"{name}UPSUM", "0", 160, 60, -60, 0, 32, BLACK),
            label(f"{name}UP", "", 200, 60, 140, 0, 30, [0.1, 0.6, 0.1, 1]),
        ])

    equip_panel = node("EquipPanel", [rect(900, 1200, 0, 0)], [
        node("Background", [rect(900, 1200), image(PANEL, raycast=True)],
             [label("Text", "已达到最大等级", 600, 60, 0, -330, 34, [0.7, 0.2, 0.1, 1])]),
        # A tap on the picture shows the item's fragment text in the prompt window.
        node("Picture", [rect(220, 220, -280, 420)], [
            node("BackImage", [rect(220, 220), image(sprite="Public_item_frame_grey", raycast=True),
                               button(base, "OpenPromptWindow")]),
            node("Icon", [rect(160, 160), image()]),
        ]),
        label("Name", "", 480, 70, 140, 480, 44, BLACK),
        label("Description", "", 480, 140, 140, 380, 28, BLACK),
        node("LV", [rect(300, 60, -280, 260), text("等级", 32, BLACK)],
             [label("LVNum", "1/1", 160, 60, 150, 0, 32, BLACK)]),
        node("AHDMGR", [rect(700, 320, 0, 90)], [
            stat_row("ATK", "攻击", 120), stat_row("HP", "生命", 50), stat_row("DEF", "防御", -20),
            node("Range", [rect(300, 60, -150, -100), text("", 30, BLACK)],
                 [label("RangeNum", "", 260, 60, 280, 0, 30, BLACK)]),
        ]),
        node("Needs", [rect(700, 140, 0, -170)], [
            node("ChipBackImage2", [rect(120, 120, -200, 0), image(sprite="Public_FragmentBG_blue")], [
                node("ChipImage", [rect(90, 90), image()]),
                label("ChipText", "0/0", 200, 50, 170, 0, 32, BLACK),
            ]),
            node("GoldBackImage", [rect(120, 120, 120, 0), image(sprite="Icon_Gold")],
                 [label("GoldText", "0/0", 200, 50, 170, 0, 32, BLACK)]),
        ]),
        action("Close", "关闭", 360, 540, base, "OnClickClose", w=140, h=70),
        node("ButtonList", [rect(800, 90, 0, -320)], [
            action("TakeOff", "卸下", -300, 0, base, "OnClickDismount", active=False),
            action("PutOn", "穿戴", -100, 0, base, "OnClickEquip", active=False),
            action("Combine", "合成", 100, 0, base, "OnClickCompound", active=False),
            action("LevelUp", "升级", 300, 0, base, "OnClickLevelUp", active=False),
        ]),
        node("ButtonList2", [rect(800, 90, 0, -440)], [
            action("Dismantle", "分解", -150, 0, base, "OnClickResolveOrSell", True, active=False),
            action("Sell", "出售", 150, 0, base, "OnClickResolveOrSell", False, active=False),
        ]),
    ], active=False)
    return node("EquipFunPanel", [
        rect(1080, 1500), image([0, 0, 0, 0.5], raycast=True),
        {"type": "UIEquipFunction", "NameText": f"{p}/Name:Text", "kDescriptionText": f"{p}/Description:Text",
         "IconImage": f"{p}/Picture/Icon:Image", "ButtonList": f"{p}/ButtonList", "ButtonList2": f"{p}/ButtonList2",
         "EquipFunPanel": p, "CloseButton": f"{p}/Close:Button", "FX_Equipment_LevelUp": f"{base}/FX_LevelUp",
         "FX_Equipment_Merge": f"{base}/FX_Merge", "CompoundButton": f"{p}/ButtonList/Combine:Button"},
    ], [
        equip_panel,
        node("FX_LevelUp", [rect(400, 400, -280, 420), image([1, 0.9, 0.3, 0.4])], active=False),
        node("FX_Merge", [rect(400, 400, -280, 420), image([0.5, 0.8, 1, 0.4])], active=False),
    ], active=False)


def confirm_panel():
    base = f"{PAGE}/ThreeLevelInterface"
    p = f"{base}/Panel"
    panel = node("Panel", [rect(800, 900, 0, 0)], [
        node("Background", [rect(800, 900), image(PANEL, raycast=True)],
             [label("ResolveOrSellText", "", 300, 60, -200, -60, 34, BLACK)]),
        label("TopText", "", 400, 70, 0, 390, 44, BLACK),
        node("Picture", [rect(200, 200, 0, 220)], [
            node("BackImage", [rect(200, 200), image(sprite="Public_item_frame_grey")]),
            node("ChipBackImage", [rect(200, 200), image(sprite="Public_FragmentBG_blue")], active=False),
            node("Icon", [rect(150, 150), image()]),
        ]),
        label("Name", "", 500, 60, 0, 90, 38, BLACK),
        node("LV", [rect(200, 60, -100, 20), text("", 32, BLACK)], [label("LVNum", "", 200, 60, 200, 0, 32, BLACK)]),
        node("Gets", [rect(700, 140, 0, -150)], [
            node("ChipBackImage2", [rect(110, 110, -80, 0), image(sprite="Public_FragmentBG_blue")], [
                node("ChipImage", [rect(80, 80), image()]),
                label("ChipText", "0", 120, 50, 100, 0, 32, BLACK),
            ]),
            node("GoldBackImage", [rect(110, 110, 180, 0), image([1, 1, 1, 0])], [
                node("GoldImage", [rect(80, 80), image(sprite="Icon_Gold")]),
                label("GoldText", "0", 140, 50, 110, 0, 32, BLACK),
            ]),
        ]),
        node("SellText", [rect(600, 120, 0, -280), text("数量：", 30, BLACK)], [
            label("SellNum", "1/1", 200, 50, 200, 30, 30, BLACK),
            node("Slider", [rect(500, 40, 0, -30), image([0.6, 0.6, 0.6, 1], raycast=True),
                            {"type": "Slider", "minValue": 1, "maxValue": 1, "value": 1, "wholeNumbers": True,
                             "fillRect": f"{p}/SellText/Slider/Fill:RectTransform"}],
                 [node("Fill", [rect(500, 40), image(BUTTON)])]),
        ], active=False),
        node("ButtonList", [rect(700, 90, 0, -390)], [
            action("Confirm", "确定", -150, 0, base, "ResolveOrSell"),
            action("Cancel", "取消", 150, 0, base, "OnClickClose"),
        ]),
    ], active=False)
    return node("ThreeLevelInterface", [
        rect(1080, 1500), image([0, 0, 0, 0.5], raycast=True),
        {"type": "UIThreeLeveInterfaceFunction", "TopText": f"{p}/TopText:Text", "NameText": f"{p}/Name:Text",
         "IconImage": f"{p}/Picture/Icon:Image", "ButtonList": f"{p}/ButtonList", "Panel": p},
    ], [panel], active=False)


def page():
    equipment = [equipment_tile(f"Tile{i}", f"{PAGE}/EquipmentSlidingCenter/Tile{i}", *grid_position(i))
                 for i in range(GRID_TILES)]
    fragments = [fragment_tile(f"Tile{i}", f"{PAGE}/DebrisSlidingCenter/Group/Tile{i}", *grid_position(i))
                 for i in range(GRID_TILES)]
    return node("Backpack", [rect(1080, 1500, 0, -20), {"type": "UIBackpackInterface"}], [
        node("UpBackground", [rect(1000, 320, 0, 560), image(DARK)], [
            slot("Weapons", "近战武器", "WeaponsButtonback", -330),
            slot("Costumes", "衣服", "CostumesButtonBack", 0),
            slot("Helmets", "头盔", "HelmetButtonBack", 330),
        ]),
        node("BlackBar", [rect(1000, 100, 0, 340), image(BLACK)], [
            stat("Attack", "攻击", "AttackNumber", -330),
            stat("Health", "生命", "HealthNumber", 0),
            stat("Defense", "防御", "DefenseNumber", 330),
            node("RedPiontPos", [rect(10, 10, 480, 40)]),
            node("RedPiontPos2", [rect(10, 10, 480, -40)]),
        ]),
        node("Tabs", [rect(1000, 90, 0, 240)], [
            action("EquipmentTab", "装备", -150, 0, PAGE, "ShowEquipmentGrid", True, w=260),
            action("DebrisTab", "碎片", 150, 0, PAGE, "ShowEquipmentGrid", False, w=260),
        ]),
        node("EquipmentSlidingCenter", [rect(1000, 760, 0, -200), image(DARK), {"type": "UIEquipmentCenter"}],
             equipment),
        node("DebrisSlidingCenter", [rect(1000, 760, 0, -200), image(DARK), {"type": "UIDebrisCenter"}],
             [node("Group", [rect(1000, 760)], fragments)]),
        detail_panel(),
        confirm_panel(),
    ])


def popup():
    rows = []
    for i in range(POPUP_ROWS):
        path = f"{POPUP}/Gets/Row{i}"
        rows.append(node(f"Row{i}", [rect(600, 100, 0, 275 - i * 110),
                                     {"type": "UIPopupItem", "BackImage": f"{path}/Back:Image",
                                      "IconImage": f"{path}/Back/Icon:Image", "NameText": f"{path}/Name:Text",
                                      "NumText": f"{path}/Num:Text"}], [
            node("Back", [rect(110, 110, -230, 0), image()], [node("Icon", [rect(80, 80), image()])]),
            label("Name", "", 280, 60, -20, 0, 34),
            label("Num", "", 140, 60, 220, 0, 34),
        ]))
    return node("UIGetPopup", [
        rect(1080, 1920), {"type": "Canvas", "renderMode": "ScreenSpaceCamera", "sortingOrder": 25},
        {"type": "CanvasScaler", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5},
        {"type": "UIGetPopup", "bAwakeThenShut": True, "bSingletonThis": True, "TopText": f"{POPUP}/Bg/Title:Text",
         "Gets": f"{POPUP}/Gets"},
    ], [
        node("Bg", [rect(700, 1000), image(DARK, raycast=True)], [label("Title", "", 600, 80, 0, 430, 44)]),
        node("Gets", [rect(700, 660, 0, 0)], rows),
        action("Close", "确定", 0, -420, POPUP, "OnClickClose"),
    ])


def prompt_window():
    path = PROMPT
    return node("UIPromptWindow", [
        rect(1080, 1920), {"type": "Canvas", "renderMode": "ScreenSpaceCamera", "sortingOrder": 30},
        {"type": "CanvasScaler", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5},
        {"type": "CanvasGroup"},
        {"type": "UIPromptWindow", "bAwakeThenShut": True, "bSingletonThis": True, "topText": f"{path}/Box/Title:Text",
         "text": f"{path}/Box/Body:Text", "Image": f"{path}/Box:RectTransform", "CanvasGroup": f"{path}:CanvasGroup"},
    ], [
        node("Box", [rect(520, 260), image(DARK)], [
            label("Title", "", 480, 70, 0, 80, 38),
            label("Body", "", 480, 150, 0, -30, 28),
        ]),
    ])


def main():
    lobby = json.loads(LOBBY.read_text(encoding="utf-8"))
    root = next(o for o in lobby["objects"] if o["name"] == "UIRoot")
    ui_lobby = next(c for c in root["children"] if c["name"] == "UILobby")
    variable = next(c for c in ui_lobby["children"] if c["name"] == "VariableInterface")
    equip = next(c for c in variable["children"] if c["name"] == "EquipInterface")
    equip["children"] = [page()]
    root["children"] = [c for c in root["children"] if c["name"] not in ("UIGetPopup", "UIPromptWindow")]
    root["children"].append(popup())
    root["children"].append(prompt_window())
    LOBBY.write_text(json.dumps(lobby, ensure_ascii=False, indent=2) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
