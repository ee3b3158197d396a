#!/usr/bin/env python3
"""Adds the developer tuning panels to the developer template (Prefabs/UI/Dev/UIDevTools).

Run from the repository root: python3 tools/make_tuning_ui.py
Each panel is a child of "OptionGroup" (opened one at a time by the GM menu's entries, ChoiceOption 1..8)
with one row per number: its name, its value label and the step buttons with the number's index.
Rerunning replaces the panels and the entries it wrote before, so the output only changes with this table.
"""
import json
from pathlib import Path

TEMPLATE = Path(__file__).resolve().parent.parent / "assets" / "Resources" / "Prefabs" / "UI" / "Dev" / "UIDevTools.json"

ROW_H = 62
WIDTH = 760
BG = [0, 0, 0, 0.75]
BUTTON = [0.15, 0.2, 0.3, 0.95]
CLOSE = [0.35, 0.15, 0.15, 0.95]


def rect(w, h, x=0, y=0):
    return {"type": "RectTransform", "sizeDelta": [w, h], "anchoredPosition": [x, y]}


def text(name, txt, w, h, x, y, size=28):
    return {"name": name, "components": [rect(w, h, x, y), {"type": "Text", "text": txt, "fontSize": size,
                                                             "raycastTarget": False}]}


def call(target, message, index=None, arg_bool=None):
    msg = {"name": message}
    if index is not None:
        msg.update({"arg": 1, "intParameter": index})
    return {"target": target, "message": msg}


def button(name, label, w, h, x, y, calls, color=BUTTON):
    return {"name": name, "components": [rect(w, h, x, y), {"type": "Image", "color": color},
                                         {"type": "Button", "onClick": {"persistentCalls": calls}}],
            "children": [text("Label", label, w, h, 0, 0, 30)]}


# Each row: (name, (cut message, cut index), (add message, add index)); a toggle row has a single button.
PANELS = [
    ("UIClickHoldParaterAdjust", "点击长按参数", [
        ("最长按住时间", ("ValueCut", 1), ("ValueAdd", 1)),
        ("最短按住时间", ("ValueCut", 2), ("ValueAdd", 2)),
        ("点击最大偏移", ("ValueCut", 3), ("ValueAdd", 3)),
    ]),
    ("UIJoystickParamAdjust", "摇杆参数", [
        ("左移起始", ("ValueCut_Move", 1), ("ValueAdd_Move", 1)),
        ("右移起始", ("ValueCut_Move", 2), ("ValueAdd_Move", 2)),
        ("滑屏最长按住", ("ValueCut_Handle", 3), ("ValueAdd_Handle", 3)),
        ("滑屏最短按住", ("ValueCut_Handle", 4), ("ValueAdd_Handle", 4)),
        ("滑屏最短距离", ("ValueCut_Handle", 5), ("ValueAdd_Handle", 5)),
        ("单次拖动计时", ("ValueCut_Handle", 6), ("ValueAdd_Handle", 6)),
        ("按住滑屏距离", ("ValueCut_Handle", 7), ("ValueAdd_Handle", 7)),
        ("按住滑屏角度", ("ValueCut_Handle", 8), ("ValueAdd_Handle", 8)),
        ("动态速度开关", ("Dynamacal_JoySpeedUse", 0), None),
        ("动态速度A", ("Dynamacal_JoySpeed_ABC", 0), ("Dynamacal_JoySpeed_ABC", 1)),
        ("动态速度B", ("Dynamacal_JoySpeed_ABC", 2), ("Dynamacal_JoySpeed_ABC", 3)),
        ("动态速度C", ("Dynamacal_JoySpeed_ABC", 4), ("Dynamacal_JoySpeed_ABC", 5)),
        ("遮罩开关", ("Dynamacal_JoySpeedUse", 1), None),
        ("摇杆宽度", ("Dynamacial_JoyWidth", 0), ("Dynamacial_JoyWidth", 1)),
    ]),
    ("UIMainRoleBulletParameterAdjust", "主角子弹参数", [
        ("射击速度", ("ValueCut", 0), ("ValueAdd", 0)),
        ("子弹速度", ("ValueCut", 1), ("ValueAdd", 1)),
        ("子弹数量", ("ValueCut", 2), ("ValueAdd", 2)),
        ("发射间隔", ("ValueCut", 3), ("ValueAdd", 3)),
        ("最小伤害", ("ValueCut", 4), ("ValueAdd", 4)),
        ("最大伤害", ("ValueCut", 5), ("ValueAdd", 5)),
    ]),
    ("UIMainRoleBulletTimeColliderAdjust", "子弹时间检测框", [
        ("X", ("ValueCut", 0), ("ValueAdd", 0)),
        ("Y", ("ValueCut", 1), ("ValueAdd", 1)),
        ("Z", ("ValueCut", 2), ("ValueAdd", 2)),
    ]),
    ("UIMainRoleMoveSpeedAdjust", "主角移动速度", [
        ("前进速度", ("ValueCut", 0), ("ValueAdd", 0)),
        ("横移速度", ("ValueCut", 1), ("ValueAdd", 1)),
    ]),
    ("UIAimingRangeDisplayAdjust", "瞄准范围", [
        ("远距离", ("ValueCut", 0), ("ValueAdd", 0)),
        ("近距离", ("ValueCut", 1), ("ValueAdd", 1)),
        ("水平半角", ("ValueCut", 2), ("ValueAdd", 2)),
        ("垂直半角", ("ValueCut", 3), ("ValueAdd", 3)),
        ("检测前移", ("ValueCut", 4), ("ValueAdd", 4)),
    ]),
    ("UICameraParamAdjustment", "相机参数", [
        ("高度", ("ValueCut", 0), ("ValueAdd", 0)),
        ("距离", ("ValueCut", 1), ("ValueAdd", 1)),
        ("注视高度", ("ValueCut", 2), ("ValueAdd", 2)),
        ("视野", ("ValueCut", 3), ("ValueAdd", 3)),
    ]),
    ("UIForPlayerXMapMove", "横向地图移动", [
        ("X", ("ValueSubtract", 0), ("ValueAdd", 0)),
        ("Y", ("ValueSubtract", 1), ("ValueAdd", 1)),
        ("Z", ("ValueSubtract", 2), ("ValueAdd", 2)),
        ("I", ("ValueSubtract", 3), ("ValueAdd", 3)),
        ("J", ("ValueSubtract", 4), ("ValueAdd", 4)),
    ]),
]


def panel(name, title, rows):
    target = f"OptionGroup/{name}"
    extra = 1 if name in ("UIAimingRangeDisplayAdjust", "UIForPlayerXMapMove") else 0
    height = (len(rows) + extra) * ROW_H + 200
    top = height / 2 - 60
    children = [text("Title", title, WIDTH, 60, 0, top, 34)]
    labels = []
    for i, (label, cut, add) in enumerate(rows):
        y = top - 70 - i * ROW_H
        row = [text("Name", label, 260, ROW_H - 6, -230, 0), text("Value", "0", 160, ROW_H - 6, -20, 0)]
        if add is None:
            row.append(button("Switch", "切换", 200, ROW_H - 10, 220, 0, [call(target, cut[0], cut[1])]))
        else:
            row.append(button("Cut", "-", 90, ROW_H - 10, 125, 0, [call(target, cut[0], cut[1])]))
            row.append(button("Add", "+", 90, ROW_H - 10, 285, 0, [call(target, add[0], add[1])]))
        children.append({"name": f"Row{i}", "components": [rect(WIDTH, ROW_H, 0, y)], "children": row})
        labels.append(f"{target}/Row{i}/Value:Text")
    bottom = -height / 2 + 55
    fields = {"kValueTexts": labels}
    if name == "UIAimingRangeDisplayAdjust":
        y = top - 70 - len(rows) * ROW_H
        children.append({"name": "ShowToggle", "components": [
            rect(200, ROW_H - 10, -120, y), {"type": "Image", "color": BUTTON},
            {"type": "Toggle", "isOn": False, "onValueChanged": {"persistentCalls": [call(target, "OpenAimingRange")]}}],
            "children": [text("Label", "显示范围", 200, ROW_H - 10, 0, 0, 30)]})
        fields["kShowToggle"] = f"{target}/ShowToggle:Toggle"
    if name == "UIForPlayerXMapMove":
        y = top - 70 - len(rows) * ROW_H
        children.append(button("EnterButton", "确定", 200, ROW_H - 10, 0, y, [call(target, "OnEnter")]))
    children.append(button("CloseButton", "返回", 200, 70, 0, bottom, [call(".", "ClossCurrentPanel")], CLOSE))
    return {"name": name, "active": False,
            "components": [rect(WIDTH, height, 0, 150), {"type": "Image", "color": BG}, {"type": name, **fields}],
            "children": children}


def main():
    doc = json.loads(TEMPLATE.read_text(encoding="utf-8"))
    root = doc["object"]
    names = {name for name, _, _ in PANELS}
    group = next(c for c in root["children"] if c["name"] == "OptionGroup")
    group["children"] = [c for c in group["children"] if c["name"] not in names]
    first = len(group["children"])  # the panels' ChoiceOption indices follow the existing panels
    group["children"] += [panel(*p) for p in PANELS]

    menu = next(c for c in root["children"] if c["name"] == "GMPanel")
    menu["children"] = [c for c in menu["children"] if not c["name"].startswith("Tuning")]
    # Two columns: the existing entries on the left, the tuning entries after them.
    menu["components"][0]["sizeDelta"] = [660, 700]
    menu["components"][0]["anchoredPosition"] = [-160, 560]
    slots = [(x, 280 - 100 * r) for x in (-160, 160) for r in range(6)]
    for entry, (x, y) in zip(menu["children"], slots):
        entry["components"][0]["anchoredPosition"] = [x, y]
    for i, (name, title, _) in enumerate(PANELS):
        x, y = slots[len(menu["children"])]
        menu["children"].append({"name": f"Tuning{name[2:]}", "components": [
            rect(300, 90, x, y), {"type": "Image", "color": BUTTON},
            {"type": "Button", "onClick": {"persistentCalls": [call(".", "ChoiceOption", first + i)]}}],
            "children": [text("Label", title, 300, 90, 0, 0, 30)]})
    TEMPLATE.write_text(json.dumps(doc, indent=2, ensure_ascii=False) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
