// A training item as the training table describes it: its unlock requirement and one attribute record per
// level (cost and three stat gains), plus its running state in the lobby.
#pragma once

#include "core/data/types/PublicConstTypes.h"
#include "engine/reflect/Fields.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One stat gain: which stat rises and by how much. GetCurrentItemTotalAttributes sums only attack,
// HP and defence entries, so a gain of some other type has no effect on the totals.
class TrainingItemType_Value {
public:
    PublicConstTypes::TRAINING_ITEM_TYPE TrainingItemType =
        PublicConstTypes::TRAINING_ITEM_TYPE::TRAINING_TYPE_DEFULTE;
    std::int32_t TrainingItem_LvUp_Value = 0;

    SB_RECORD(TrainingItemType_Value, TrainingItemType, TrainingItem_LvUp_Value)
};

class TrainingItemAttributes {
public:
    // The number GetCurrentItemAttributes searches for. GetCurrentItemTotalAttributes goes by
    // position in the list instead, so the two agree only while the records are in level order
    // with no gaps.
    std::int32_t TrainingItemLV = 0;
    PublicConstTypes::TRAINGIN_ITEM_EXPEND_TYPE trainingItemExType =
        PublicConstTypes::TRAINGIN_ITEM_EXPEND_TYPE::T_ITEM_EX_TYPE_DEFFULTE;
    std::int32_t TrainingItem_Expend = 0;
    // Entries for the same stat add up, so a level may list a stat more than once and in no
    // particular order.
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

    // An empty table gives 0, which makes the item count as fully trained at level 0.
    std::int32_t TrainingItemMaxLV() const {
        return static_cast<std::int32_t>(trainingItemAttributeList.size());
    }
    // With five records, levels 0 to 4 can still rise and 5 or more is the limit.
    bool ItemUpperLimit() const { return ItemCurrentLv >= TrainingItemMaxLV(); }
    // The first level record of that level number, or null.
    const TrainingItemAttributes* GetCurrentItemAttributes(std::int32_t lv) const {
        // Level 0 finds nothing unless a record carries that number. The returned pointer points
        // into the list, so adding or removing records can leave it dangling.
        for (const auto& record : trainingItemAttributeList) {
            if (record.TrainingItemLV == lv) {
                return &record;
            }
        }
        return nullptr;
    }

    // Both values are stored as given, with no check against the level count.
    void SetTrainingItemState(bool unlock, std::int32_t _currentLv) {
        ItemUnLock = unlock;
        ItemCurrentLv = _currentLv;
    }
    void SetTrainingItemLv(std::int32_t _currentLv) { ItemCurrentLv = _currentLv; }
    // The gains of the first `_curentLv` level records (capped at the level count) as attack, HP,
    // defence; none at level 0 or below.
    std::optional<std::array<std::int32_t, 3>> GetCurrentItemTotalAttributes(std::int32_t _curentLv) const {
        // No value means that no level is trained, which a caller can tell apart from levels whose
        // gains sum to zero.
        if (_curentLv <= 0) {
            return std::nullopt;
        }
        using Type = PublicConstTypes::TRAINING_ITEM_TYPE;
        std::array<std::int32_t, 3> sums{0, 0, 0};
        // Keeps the index inside the list when the level exceeds the table: level 7 with five
        // records sums five.
        const std::int32_t levels = std::min(_curentLv, TrainingItemMaxLV());
        for (std::int32_t i = 0; i < levels; ++i) {
            for (const auto& gain :
                 trainingItemAttributeList[static_cast<std::size_t>(i)].trainingItemType_ValueList) {
                if (gain.TrainingItemType == Type::TRAINING_TYPE_ATTACK_UP) {
                    // Gains accumulate over levels: attack 10 at the first level, then attack 5
                    // and HP 20 at the second, give {15, 20, 0} at level 2.
                    sums[0] += gain.TrainingItem_LvUp_Value;
                } else if (gain.TrainingItemType == Type::TRAINING_TYPE_HP_UP) {
                    sums[1] += gain.TrainingItem_LvUp_Value;
                } else if (gain.TrainingItemType == Type::TRAINING_TYPE_DEFENSE_UP) {
                    sums[2] += gain.TrainingItem_LvUp_Value;
                }
            }
        }
        return sums;
    }

    SB_RECORD(TrainingItemUintBase, TrainingItemId, TrainingItemName, TrainingItemIconName,
              ItemUnlockRequirement, trainingItemAttributeList, ItemUnLock, ItemCurrentLv)
};
