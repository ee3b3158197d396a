// A training item as the training table describes it: its unlock requirement and one attribute record per
// level (cost and three stat gains), plus its running state in the lobby.
#pragma once

#include "core/data/types/PublicConstTypes.h"
#include "engine/reflect/Fields.h"

#include <cstdint>
#include <string>
#include <vector>

class TrainingItemType_Value {
public:
    PublicConstTypes::TRAINING_ITEM_TYPE TrainingItemType =
        PublicConstTypes::TRAINING_ITEM_TYPE::TRAINING_TYPE_DEFULTE;
    std::int32_t TrainingItem_LvUp_Value = 0;

    SB_RECORD(TrainingItemType_Value, TrainingItemType, TrainingItem_LvUp_Value)
};

class TrainingItemAttributes {
public:
    std::int32_t TrainingItemLV = 0;
    PublicConstTypes::TRAINGIN_ITEM_EXPEND_TYPE trainingItemExType =
        PublicConstTypes::TRAINGIN_ITEM_EXPEND_TYPE::T_ITEM_EX_TYPE_DEFFULTE;
    std::int32_t TrainingItem_Expend = 0;
    std::vector<TrainingItemType_Value> trainingItemType_ValueList;

    SB_RECORD(TrainingItemAttributes, TrainingItemLV, trainingItemExType, TrainingItem_Expend,
              trainingItemType_ValueList)
};

class TrainingItemUnlockRequirement {
public:
    std::int32_t pass_CharpterId = 0;
    std::int32_t pass_level = 0;
    std::string TrainingItemUnlockDesribe;

    SB_RECORD(TrainingItemUnlockRequirement, pass_CharpterId, pass_level, TrainingItemUnlockDesribe)
};

class TrainingItemUintBase {
public:
    std::int32_t TrainingItemId = 0;
    std::string TrainingItemName;
    std::string TrainingItemIconName;
    TrainingItemUnlockRequirement ItemUnlockRequirement;
    std::vector<TrainingItemAttributes> trainingItemAttributeList;  // one per level, table order
    bool ItemUnLock = false;
    std::int32_t ItemCurrentLv = 0;

    std::int32_t TrainingItemMaxLV() const {
        return static_cast<std::int32_t>(trainingItemAttributeList.size());
    }
    bool ItemUpperLimit() const { return ItemCurrentLv >= TrainingItemMaxLV(); }
    // The first level record of that level number, or null.
    const TrainingItemAttributes* GetCurrentItemAttributes(std::int32_t lv) const {
        for (const auto& record : trainingItemAttributeList) {
            if (record.TrainingItemLV == lv) {
                return &record;
            }
        }
        return nullptr;
    }

    SB_RECORD(TrainingItemUintBase, TrainingItemId, TrainingItemName, TrainingItemIconName,
              ItemUnlockRequirement, trainingItemAttributeList, ItemUnLock, ItemCurrentLv)
};
