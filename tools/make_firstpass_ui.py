#!/usr/bin/env python3
"""Writes the first-pass reward configuration (on the kept "GameManagers"), the first-pass reward panel and the
system unlock panel (on "UIRoot") into assets/Scenes/Lobby.json, and adds the pictures and sounds they name to the
icon set and the sound list. Run it again after changing the tables here; it replaces only its own blocks."""
import json
import pathlib

from ui_nodes import image, label, node, rect, text

LOBBY = pathlib.Path(__file__).resolve().parent.parent / "assets" / "Scenes" / "Lobby.json"
REWARD = "UIRoot/UIFristRewardPanel"
UNLOCK = "UIRoot/UISystemFunUnLockPanel"
REWARD_TILES = 8
TRAINING_TILES = 6
DARK = [0.1, 0.12, 0.18, 1]
SHADE = [0, 0, 0, 0.75]
GOLDEN = [1, 0.84, 0.35, 1]
BUTTON = [0.85, 0.55, 0.2, 1]
WHITE = [1, 1, 1, 1]
BLACK = [0, 0, 0, 1]

# Reward kinds (FRIST_REWARD_TYPE) and system kinds (SYSTEM_FUN_TYPE).
VIPCARD, GOLD, STAMINA, EQUIP = 0, 1, 2, 3
TRAINING_SYSTEM, EQUIP_SYSTEM, WORK_SYSTEM = 1, 2, 3


def reward(kind, num, prop=0, name=None, icon=None):
    names = {VIPCARD: ("VIP卡", "Icon_VipCard"), GOLD: ("金币", "Icon_Gold"), STAMINA: ("体力", "Icon_Stamina")}
    default_name, default_icon = names.get(kind, ("", ""))
    return {"fristRewardType": kind, "propId": prop, "rewardName": name or default_name,
            "rewardIconName": icon or default_icon, "rewardNum": num}


# chapter id: {level index: rewards}; a chapter's rewards must fit the panel's tiles.
FIRST_PASS = {
    0: {0: [reward(GOLD, 200)],
        2: [reward(VIPCARD, 5)],
        4: [reward(GOLD, 500), reward(EQUIP, 1, 1001, "皮革头盔", "Icon_Helmet_Leather")]},
    1: {0: [reward(GOLD, 300)],
        2: [reward(VIPCARD, 10), reward(STAMINA, 10)],
        4: [reward(GOLD, 800), reward(EQUIP, 1, 1005, "粗布短衫", "Icon_Cloth_Cotton")]},
    2: {0: [reward(GOLD, 500)],
        2: [reward(VIPCARD, 15), reward(STAMINA, 15)],
        4: [reward(GOLD, 1200), reward(EQUIP, 1, 1009, "木制短刀", "Icon_Blade_Wood")]},
}

SYSTEM_PAGES = [
    {"systemType": TRAINING_SYSTEM, "systemTypeIconName": "Icon_System_Training", "systemTypeName": "训练",
     "systemTypeDestribe": "在训练场花费金币或VIP卡，永久提升角色的攻击、防御与生命。"},
    {"systemType": EQUIP_SYSTEM, "systemTypeIconName": "Icon_System_Equip", "systemTypeName": "装备",
     "systemTypeDestribe": "穿戴、升级与合成装备，让角色在关卡中更加强大。"},
    {"systemType": WORK_SYSTEM, "systemTypeIconName": "Icon_System_Work", "systemTypeName": "打工",
     "systemTypeDestribe": "派遣角色外出打工，一段时间后回来领取丰厚的奖励。"},
]

ICONS = ["Icon_VipCard", "Icon_Stamina", "Icon_System_Training", "Icon_System_Equip", "Icon_System_Work"]
SOUNDS = ["ui_first_reward", "ui_system_unlock"]
REWARD_SOUND, UNLOCK_SOUND = SOUNDS


def ok_button(name, target, message, x, y):
    press = {"type": "Button", "onClick": {"persistentCalls": [{"target": target, "message": {"name": message}}]}}
    return node(name, [rect(220, 90, x, y), image(BUTTON, raycast=True), press],
                [label("Label", "确定", 220, 90, 0, 0, 36, BLACK)])


def ribbon(name, animation, length, sprite, w, h, x, y):
    return node(name, [rect(w, h, x, y), {
        "type": "SkeletalAnimation2D", "color": WHITE, "sprite": sprite,
        "animations": [{"name": animation, "length": length, "loop": False, "sprite": sprite}]}])


def canvas(name, order, panel):
    return [rect(1080, 1920), {"type": "Canvas", "renderMode": "ScreenSpaceCamera", "sortingOrder": order},
            {"type": "CanvasScaler", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5}, panel]


def reward_tile(i):
    path = f"{REWARD}/BlackBG/ItemsBG/Item{i}"
    x = -330 + (i % 4) * 220
    y = 90 - (i // 4) * 220
    return node(f"Item{i}", [rect(180, 180, x, y), image(DARK),
                             {"type": "UIFristRewardItem", "itemImage": f"{path}/Icon:Image",
                              "itemNumText": f"{path}/Num:Text"}], [
        node("Icon", [rect(130, 130, 0, 15), image(WHITE)]),
        label("Num", "", 170, 50, 0, -65, 30),
    ])


def reward_panel():
    path = REWARD
    panel = {"type": "UIFristRewardPanel", "bAwakeThenShut": True, "bSingletonThis": True,
             "itemsBG": f"{path}/BlackBG/ItemsBG", "kSoundEffect": REWARD_SOUND,
             "fristRewardSkeleton": f"{path}/BlackBG/Ribbon:SkeletalAnimation2D", "SkeletonAnimName": "Idle"}
    return node("UIFristRewardPanel", canvas("UIFristRewardPanel", 40, panel), [
        node("BlackBG", [rect(1080, 1920), image(SHADE, raycast=True)], [
            ribbon("Ribbon", "Idle", 1.2, "FirstPass_Ribbon", 760, 160, 0, 420),
            label("Title", "首通奖励", 600, 90, 0, 420, 52, BLACK),
            label("Tip", "恭喜首次通关，获得以下奖励", 800, 60, 0, 300, 32, GOLDEN),
            node("ItemsBG", [rect(900, 440, 0, 0)], [reward_tile(i) for i in range(REWARD_TILES)]),
            ok_button("OkButton", path, "OnClickDefine", 0, -360),
        ]),
    ])


def training_tile(i):
    path = f"{UNLOCK}/BlackBG/ItemPanel/ItemBg/Item{i}"
    x = -300 + (i % 3) * 300
    y = 110 - (i // 3) * 240
    return node(f"Item{i}", [rect(240, 210, x, y),
                             {"type": "UITrainingUnlockItem", "ItemIconImage": f"{path}/Icon:Image",
                              "ItemNameText": f"{path}/Name:Text"}], [
        node("Icon", [rect(140, 140, 0, 25), image(WHITE)]),
        label("Name", "", 240, 50, 0, -80, 30),
    ])


def unlock_panel():
    path = UNLOCK
    panel = {"type": "UISystemFunUnLockPanel", "bAwakeThenShut": True, "bSingletonThis": True,
             "uISystemFunUnLockUnits": SYSTEM_PAGES,
             "UnLockFunSkeleton": f"{path}/BlackBG/SystemPanel/Ribbon:SkeletalAnimation2D",
             "TrainingItemSkeleton": f"{path}/BlackBG/ItemPanel/Ribbon:SkeletalAnimation2D",
             "SkeletonAnimName": "Piaodai", "kSoundEffect": UNLOCK_SOUND,
             "UnLockFunImage": f"{path}/BlackBG/SystemPanel/Icon:Image",
             "UnLockFunNameText": f"{path}/BlackBG/SystemPanel/Name:Text",
             "UnLockFunDestribeText": f"{path}/BlackBG/SystemPanel/Describe:Text",
             "UnLockFundelayTime": 1.0, "ItemBg": f"{path}/BlackBG/ItemPanel/ItemBg", "TrainingItemdelayTime": 0.5}
    return node("UISystemFunUnLockPanel", canvas("UISystemFunUnLockPanel", 41, panel), [
        node("BlackBG", [rect(1080, 1920), image(SHADE, raycast=True)], [
            node("SystemPanel", [rect(900, 1000)], [
                ribbon("Ribbon", "Piaodai", 1.0, "Unlock_Ribbon", 760, 160, 0, 400),
                label("Title", "新功能解锁", 600, 90, 0, 400, 50, BLACK),
                node("Icon", [rect(220, 220, 0, 160), image(WHITE)]),
                label("Name", "", 600, 80, 0, -20, 46, GOLDEN),
                label("Describe", "", 760, 160, 0, -150, 32),
                ok_button("OkButton", path, "OnClickDefine", 0, -360),
            ], active=False),
            node("ItemPanel", [rect(900, 1000)], [
                ribbon("Ribbon", "Piaodai", 1.0, "Unlock_Ribbon", 760, 160, 0, 400),
                label("Title", "新训练项目解锁", 600, 90, 0, 400, 50, BLACK),
                node("ItemBg", [rect(900, 480, 0, 0)], [training_tile(i) for i in range(TRAINING_TILES)]),
                ok_button("OkButton", path, "OnClickTraingItemDefine", 0, -360),
            ], active=False),
        ]),
    ])


def manager():
    units = []
    for chapter, levels in FIRST_PASS.items():
        units.append({"chapterId": chapter, "kChapterLevelFristRewardUnits": [
            {"levelIndex": level, "fristPassRewardUnits": rewards} for level, rewards in levels.items()]})
    return {"type": "GameFristPassManager", "kChaptearFristRewardUnits": units}


def add_missing(values, wanted):
    values.extend(v for v in wanted if v not in values)


def main():
    lobby = json.loads(LOBBY.read_text(encoding="utf-8"))
    managers = next(o for o in lobby["objects"] if o["name"] == "GameManagers")
    comps = managers["components"]
    at = next((i for i, c in enumerate(comps) if c["type"] == "GameFristPassManager"), None)
    if at is None:
        comps.append(manager())
    else:
        comps[at] = manager()
    sounds = next(c for c in comps if c["type"] == "SoundEffectsManager")
    add_missing(sounds["kSrcAudioClip"], SOUNDS)

    root = next(o for o in lobby["objects"] if o["name"] == "UIRoot")
    icons = next(c for c in root["children"] if c["name"] == "UIFunctionManager")["components"][0]
    add_missing(icons["kAllTexICON"], ICONS)
    root["children"] = [c for c in root["children"] if c["name"] not in ("UIFristRewardPanel", "UISystemFunUnLockPanel")]
    root["children"].append(reward_panel())
    root["children"].append(unlock_panel())
    LOBBY.write_text(json.dumps(lobby, ensure_ascii=False, indent=2) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
