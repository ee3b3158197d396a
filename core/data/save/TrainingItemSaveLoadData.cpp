/*
 * Keeps the player's training progress: one state per known item, plus running totals of the stats
 * bought. Items can be added only after training is unlocked, and their level cap comes from the
 * installed item source. Buying a level looks up the state, checks the cap, fetches the next
 * level's attributes and charges the save record, and only then changes totals and level. Lookups
 * hand out the stored state itself, so changes made through it land in the section.
 */
#include "core/data/save/TrainingItemSaveLoadData.h"

#include "core/data/save/MetaRules.h"
#include "core/data/save/TrainingItemUintBase.h"
#include "core/data/save/cGameSaveData.h"
#include "core/foundation/util/UpwardLink.h"
#include "engine/content/FieldCopy.h"
#include "engine/core/Log.h"

// Raises only the level; it neither charges anything nor touches the stat totals, unlike
// TrainingItemLVUP.
std::int32_t TrainingItemSaveLoadState::TrainingItemLevelUp() {
    if (TrainingItemUpperLimit()) {
        return -1;
    }
    return ++TrainingItemLv;
}

// Reading clears the mark, so a second call returns false.
bool TrainingItemSaveLoadState::GetTrainingItemState() {
    const bool wasNew = NewTrainingItem;
    NewTrainingItem = false;
    return wasNew;
}

void TrainingItemSaveLoadData::OnInitTrainingItemSaveLoadData() {
    TrainingSystemLockState = false;
    totalHP_Up = 0;
    totalAttack_Up = 0;
    totalDefense_Up = 0;
    UnLockedItemNum = 0;
    // Only an absent list is created. One that exists keeps its entries, although the totals above
    // go back to zero.
    if (!TrainingItemSaveDateList) {
        TrainingItemSaveDateList.emplace();
    }
}

// Does nothing when training is locked, no source is installed, the item is unknown or it already
// has a state, so repeated calls add no duplicates.
void TrainingItemSaveLoadData::AddTrainingItem(std::int32_t itemId) {
    if (!TrainingSystemLockState || !UpwardLink<TrainingItemSource>::Get() ||
        GetCurrentTrainingItemByItemId(itemId)) {
        return;
    }
    const TrainingItemUintBase* item = UpwardLink<TrainingItemSource>::Get()->GetTrainingItemUintById(itemId);
    if (!item) {
        return;
    }
    if (!TrainingItemSaveDateList) {
        TrainingItemSaveDateList.emplace();
    }
    auto state = std::make_shared<TrainingItemSaveLoadState>();
    state->TrainingItemId = itemId;
    state->TrainingItemLv = 0;
    // A copy taken now; later cap checks use this stored value and do not ask the item again.
    state->TrainingItemMaxLv = item->TrainingItemMaxLV();
    state->NewTrainingItem = true;
    TrainingItemSaveDateList->push_back(std::move(state));
}

std::shared_ptr<TrainingItemSaveLoadState> TrainingItemSaveLoadData::GetCurrentTrainingItemByItemId(
    std::int32_t itemId) const {
    if (!TrainingItemSaveDateList) {
        return nullptr;
    }
    for (const auto& state : *TrainingItemSaveDateList) {
        if (state && state->TrainingItemId == itemId) {
            return state;
        }
    }
    return nullptr;
}

// On failure _nextLv tells why: -1 for no record or a refused payment, the cap when it is reached,
// the unchanged level when the item has no attributes for the next one.
bool TrainingItemSaveLoadData::TrainingItemLVUP(TrainingItemUintBase& item, std::int32_t& _nextLv,
                                                cGameSaveData& _kPayer) {
    const auto state = GetCurrentTrainingItemByItemId(item.TrainingItemId);
    if (!state) {
        engine::Log::Error("当前训练项目存储存在异常：存档中没有该项目记录{}", item.TrainingItemId);
        _nextLv = -1;
        return false;
    }
    if (state->TrainingItemLv >= state->TrainingItemMaxLv) {
        engine::Log::Warning("该项目已达训练上限：{}", item.TrainingItemId);
        _nextLv = state->TrainingItemMaxLv;
        return false;
    }
    // Attributes are asked for by target level: at level 2 this fetches those of level 3, which
    // hold both the price and the gains.
    const TrainingItemAttributes* next = item.GetCurrentItemAttributes(state->TrainingItemLv + 1);
    if (!next) {
        _nextLv = state->TrainingItemLv;
        return false;
    }
    // Payment is the last check, so a purchase refused earlier costs nothing, and a refused
    // payment leaves the totals and the level alone.
    if (!_kPayer.TrainingItenLevelUpExpend(static_cast<std::int32_t>(next->trainingItemExType),
                                           next->TrainingItem_Expend)) {
        _nextLv = -1;
        return false;
    }
    TrainingAttributeUp(next->trainingItemType_ValueList);
    state->TrainingItemLv += 1;
    _nextLv = state->TrainingItemLv;
    // The caller's item carries its own level, which has to follow the saved one.
    item.ItemCurrentLv = _nextLv;
    engine::Log::Info("当前训练项目等级已提升：{}当前等级：{}", item.TrainingItemId, state->TrainingItemLv);
    return true;
}

void TrainingItemSaveLoadData::TrainingAttributeUp(const std::vector<TrainingItemType_Value>& _kGains) {
    using Type = PublicConstTypes::TRAINING_ITEM_TYPE;
    for (const auto& gain : _kGains) {
        switch (gain.TrainingItemType) {
            case Type::TRAINING_TYPE_HP_UP:
                totalHP_Up += gain.TrainingItem_LvUp_Value;
                break;
            case Type::TRAINING_TYPE_ATTACK_UP:
                totalAttack_Up += gain.TrainingItem_LvUp_Value;
                break;
            case Type::TRAINING_TYPE_DEFENSE_UP:
                totalDefense_Up += gain.TrainingItem_LvUp_Value;
                break;
            // Gains of other types are skipped and change no total.
            default:
                break;
        }
    }
}

// Counts list slots, empty ones included. NewTrainingItemUnLock compares this with the last noted
// count: 3 slots against a noted 2 means something new, until UnLockedItemNumChange notes 3.
std::int32_t TrainingItemSaveLoadData::UnLockItemMax() const {
    return TrainingItemSaveDateList ? static_cast<std::int32_t>(TrainingItemSaveDateList->size()) : 0;
}

std::shared_ptr<TrainingItemSaveLoadData> TrainingItemSaveLoadData::InstanceOnSelf() const {
    auto copy = std::make_shared<TrainingItemSaveLoadData>();
    engine::CopyFields(*this, *copy, {});
    return copy;
}
