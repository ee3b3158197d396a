// The training save section: whether training is unlocked, the running stat totals bought, and one state
// per unlocked training item.
#pragma once

#include "core/data/save/SaveList.h"
#include "engine/reflect/Fields.h"

#include <cstdint>
#include <memory>
#include <vector>

class TrainingItemUintBase;
class TrainingItemType_Value;
class cGameSaveData;

class TrainingItemSaveLoadState {
public:
    std::int32_t TrainingItemId = 0;
    std::int32_t TrainingItemLv = 0;     // levels bought
    std::int32_t TrainingItemMaxLv = 0;  // the item's level count when the state was made
    bool NewTrainingItem = true;         // not yet shown on the training screen

    bool TrainingItemUpperLimit() const { return TrainingItemLv >= TrainingItemMaxLv; }
    bool TrainingItemActivate() const { return TrainingItemLv >= 0; }
    // Level + 1 and the new level; -1 at the maximum.
    std::int32_t TrainingItemLevelUp();
    // Whether the item is new, clearing the mark.
    bool GetTrainingItemState();
    std::shared_ptr<TrainingItemSaveLoadState> InstanceOnSelf() const {
        return std::make_shared<TrainingItemSaveLoadState>(*this);
    }

    SB_RECORD(TrainingItemSaveLoadState, TrainingItemId, TrainingItemLv, TrainingItemMaxLv, NewTrainingItem)
};

class TrainingItemSaveLoadData {
public:
    bool TrainingSystemLockState = false;  // true once unlocked, despite the name
    std::int32_t totalHP_Up = 0;
    std::int32_t totalAttack_Up = 0;
    std::int32_t totalDefense_Up = 0;
    SaveList<TrainingItemSaveLoadState> TrainingItemSaveDateList = EmptySaveList<TrainingItemSaveLoadState>();
    std::int32_t UnLockedItemNum = 0;

    void OnInitTrainingItemSaveLoadData();
    bool TrainingSystemUnLock() const { return TrainingSystemLockState; }
    void UnLockTrainingSystem() { TrainingSystemLockState = true; }
    // Adds a state for the item when training is unlocked and the training item source knows the item.
    void AddTrainingItem(std::int32_t itemId);
    std::shared_ptr<TrainingItemSaveLoadState> GetCurrentTrainingItemByItemId(std::int32_t itemId) const;
    // Buys the item's next level, paid through the save record `_kPayer`.
    bool TrainingItemLVUP(TrainingItemUintBase& item, std::int32_t& _nextLv, cGameSaveData& _kPayer);
    void TrainingAttributeUp(const std::vector<TrainingItemType_Value>& _kGains);
    std::int32_t UnLockItemMax() const;
    bool NewTrainingItemUnLock() const { return UnLockedItemNum < UnLockItemMax(); }
    void UnLockedItemNumChange() { UnLockedItemNum = UnLockItemMax(); }
    std::shared_ptr<TrainingItemSaveLoadData> InstanceOnSelf() const;

    SB_RECORD(TrainingItemSaveLoadData, TrainingSystemLockState, totalHP_Up, totalAttack_Up, totalDefense_Up,
              TrainingItemSaveDateList, UnLockedItemNum)
};
