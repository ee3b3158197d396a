// Melee-hit effects on enemies, the looks of dropped items, and the move steps of scene obstacles.
#pragma once

#include "core/data/types/DropItemBase.h"
#include "core/data/types/SceneStuffMoveStopType.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/reflect/Fields.h"

#include <string>

class cNearAttackedEffectIni {
public:
    engine::Ref<engine::Transform> kPostion;  // where the effect is spawned on the enemy
    std::string kEffectName;

    SB_RECORD(cNearAttackedEffectIni, kPostion, kEffectName)
};

class cDroppedItemEffectIniUnit {
public:
    EM_DROP_ITEM_SHOW_TYPE kDropType = EM_DROP_ITEM_SHOW_TYPE::EM_DROP_ITEM_TYPE_SHOW_BOX;
    std::string kEffect;         // shown on the dropped item
    bool bHang2DstItem = false;  // the effect is attached to the item
    std::string kSoundEffect;
    std::string kPickedSoundEffect;
    std::string kPickedEffect;

    SB_RECORD(cDroppedItemEffectIniUnit, kDropType, kEffect, bHang2DstItem, kSoundEffect, kPickedSoundEffect,
              kPickedEffect)
};

class cSceneStuffMoveIniUnit {
public:
    engine::Vec3 kMoveDir{-1.0f, 0.0f, 0.0f};
    E_SCENE_STUFF_MOVE_STOP_TYPE kStopType = E_SCENE_STUFF_MOVE_STOP_TYPE::E_SCENE_STUFF_MOVE_STOP_TYPE_WALL;
    float fStopValue = 0.0f;  // time or distance limit of those stop kinds
    float fMoveSpeed = 0.0f;

    SB_RECORD(cSceneStuffMoveIniUnit, kMoveDir, kStopType, fStopValue, fMoveSpeed)
};
