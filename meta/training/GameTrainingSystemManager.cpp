/*
 * Keeps the training items in step with the save and decides when the training badge is up. Items
 * are parsed from a text table at Awake and get their unlock state and level after each load.
 * TrainingSystemItemUnLockFun checks the chapter requirements, records new unlocks in the save and
 * may raise the badge. Update raises it too when a level becomes payable in the lobby, and a
 * change of gold takes down what can no longer be paid. TrainingItemCanLevelUp is the shared flag
 * that says the badge is already raised.
 */
#include "meta/training/GameTrainingSystemManager.h"

#include "core/app/GameSceneManager.h"
#include "core/data/SaveLoadData.h"
#include "core/data/save/TrainingItemSaveLoadData.h"
#include "core/data/save/TrainingItemUintBase.h"
#include "core/data/save/cGameSaveData.h"
#include "core/events/EventDefine.h"
#include "core/foundation/util/UpwardLink.h"
#include "engine/core/Log.h"
#include "game/level/LevelSettingManager.h"
#include "meta/redpoint/RedPointSystem.h"
#include "meta/training/TrainingItemTable.h"

using namespace EventDefine;

namespace {

cGameSaveData* LoadedSave() {
    const SaveLoadData* save = SaveLoadData::kInstance;
    return save && save->LoadFinished() ? save->MyGameSaveData().get() : nullptr;
}

// Unlike LoadedSave this does not ask for LoadFinished, so the totals and the item list are
// readable as soon as the save object has a training section.
const TrainingItemSaveLoadData* TrainingSection() {
    const SaveLoadData* save = SaveLoadData::kInstance;
    const cGameSaveData* record = save ? save->MyGameSaveData().get() : nullptr;
    return record ? record->kTrainingItemSaveLoadData.get() : nullptr;
}

void SaveNotForced() {
    if (SaveLoadData* save = SaveLoadData::kInstance) {
        save->SaveGameSaveData(false);
    }
}

// The id of the chapter list's first chapter, or none.
std::optional<std::int32_t> FirstChapterId() {
    const LevelSettingManager* levels = LevelSettingManager::KInstance;
    if (!levels || !levels->kChapterUnitList || levels->kChapterUnitList->empty() ||
        !levels->kChapterUnitList->front()) {
        return std::nullopt;
    }
    return levels->kChapterUnitList->front()->kChapterId;
}

}  // namespace

GameTrainingSystemManager::~GameTrainingSystemManager() {
    TakeOut();
}

void GameTrainingSystemManager::Awake() {
    KInstance = this;
    UpwardLink<TrainingItemSource>::Install(&itemSource_);
    UpwardLink<PlayerTraining>::Install(&totals_);
    // The items must exist before E_LoadDataFinished is handled, because RestoreTrainingItemStates
    // only fills items that are already parsed.
    LoadTrainingItemTable();
    AddRegeistID<E_LoadDataFinished>([this](E_LoadDataFinished) { RestoreTrainingItemStates(); });
    AddRegeistID<E_PlayerGoldsChangeEvent>([this](E_PlayerGoldsChangeEvent) { ClearUpNotNeedRedPiont(); });
}

void GameTrainingSystemManager::OnDestroy() {
    TakeOut();
    EventIDDestroierAndRecorder::OnDestroy();
}

// Called by both OnDestroy and the destructor. The KInstance test keeps a second manager
// registered when an earlier one goes.
void GameTrainingSystemManager::TakeOut() {
    UpwardLink<TrainingItemSource>::Uninstall(&itemSource_);
    UpwardLink<PlayerTraining>::Uninstall(&totals_);
    if (KInstance == this) {
        KInstance = nullptr;
    }
}

void GameTrainingSystemManager::LoadTrainingItemTable() {
    const engine::TextAsset* table = trainingItemIniTxt.Get();
    if (!table) {
        return;
    }
    trainingItemUintBases = TrainingItemTable::Parse(table->Text());
}

void GameTrainingSystemManager::RestoreTrainingItemStates() {
    // A save cleared and made anew loads again: nothing of the earlier save's items is kept.
    for (const ItemPtr& item : trainingItemUintBases) {
        item->SetTrainingItemState(false, 0);
    }
    // Lets Update judge the newly loaded state afresh and raise the badge for it.
    TrainingItemCanLevelUp = false;
    const SaveList<TrainingItemSaveLoadState>* states = GetCurrentUnLockTrainingItemList();
    if (!states || !*states) {
        return;
    }
    for (const auto& state : **states) {
        if (!state) {
            continue;
        }
        // A saved id that the table does not list matches nothing and is passed over.
        for (const ItemPtr& item : trainingItemUintBases) {
            if (item->TrainingItemId == state->TrainingItemId) {
                item->SetTrainingItemState(true, state->TrainingItemLv);
            }
        }
    }
}

std::int32_t GameTrainingSystemManager::PlayerTotalTraingHP() const {
    const TrainingItemSaveLoadData* section = TrainingSection();
    return section ? section->totalHP_Up : 0;
}

std::int32_t GameTrainingSystemManager::PlayerTotalTraingAttack() const {
    const TrainingItemSaveLoadData* section = TrainingSection();
    return section ? section->totalAttack_Up : 0;
}

std::int32_t GameTrainingSystemManager::PlayerTotalTraingDefense() const {
    const TrainingItemSaveLoadData* section = TrainingSection();
    return section ? section->totalDefense_Up : 0;
}

bool GameTrainingSystemManager::TrainingSystemUnLock() const {
    const SaveLoadData* save = SaveLoadData::kInstance;
    return save && save->MyGameSaveData() && save->MyGameSaveData()->TrainingSystemUnLock();
}

// Opens the system only. Its items are unlocked and recorded by TrainingSystemItemUnLockFun, which
// stops as long as the system is closed.
void GameTrainingSystemManager::UnlockTrainingSystem() {
    const SaveLoadData* save = SaveLoadData::kInstance;
    if (save && save->MyGameSaveData()) {
        save->MyGameSaveData()->UnLockTrainingSystem();
    }
}

GameTrainingSystemManager::ItemPtr GameTrainingSystemManager::GetTrainingItemUintById(
    std::int32_t ItemId) const {
    for (const ItemPtr& item : trainingItemUintBases) {
        if (item->TrainingItemId == ItemId) {
            return item;
        }
    }
    return nullptr;
}

const SaveList<TrainingItemSaveLoadState>* GameTrainingSystemManager::GetCurrentUnLockTrainingItemList()
    const {
    const TrainingItemSaveLoadData* section = TrainingSection();
    return section ? &section->TrainingItemSaveDateList : nullptr;
}

// Tests and unlocks in one step. True puts the item in the caller's batch of new unlocks, so an
// item already unlocked gives false; under UnLockAllItem, however, each call gives true for every
// item.
bool GameTrainingSystemManager::TrainingItemUnLock(TrainingItemUintBase& _kItem) const {
    if (UnLockAllItem) {
        _kItem.ItemUnLock = true;
        return true;
    }
    if (_kItem.ItemUnLock) {
        return false;
    }
    const TrainingItemUnlockRequirement& need = _kItem.ItemUnlockRequirement;
    // The first chapter with no level required needs no playing record. Without a chapter list the
    // optional is empty and equals no id, so the record below decides.
    if (need.pass_level <= 0 && FirstChapterId() == need.pass_CharpterId) {
        _kItem.ItemUnLock = true;
        return true;
    }
    const cGameSaveData* record = LoadedSave();
    const auto chapters = record ? record->cBreakThroughModeData : nullptr;
    const auto playing =
        chapters ? chapters->GetChapterPlayingRecordByChapterID(need.pass_CharpterId) : nullptr;
    // With pass_level 5, an iFinishedLevel of 4 keeps the item locked and 5 opens it. A chapter
    // without a playing record counts as not passed.
    if (!playing || playing->iFinishedLevel < need.pass_level) {
        return false;
    }
    _kItem.ItemUnLock = true;
    return true;
}

bool GameTrainingSystemManager::ItemCanLevelUp(const TrainingItemUintBase& _kItem) {
    // These bounds must hold before the attribute list is indexed below: a negative level would be
    // cast to a huge index, and an item at its top level has no next entry.
    if (!_kItem.ItemUnLock || _kItem.ItemCurrentLv < 0 ||
        _kItem.ItemCurrentLv >= _kItem.TrainingItemMaxLV()) {
        return false;
    }
    const cGameSaveData* record = LoadedSave();
    if (!record) {
        return false;
    }
    // The next level's own currency: the first level is paid in VIP cards as a rule, not always.
    const TrainingItemAttributes& next =
        _kItem.trainingItemAttributeList[static_cast<std::size_t>(_kItem.ItemCurrentLv)];
    using ExType = PublicConstTypes::TRAINGIN_ITEM_EXPEND_TYPE;
    // The list starts at 0, so the current level is the index of the next one: at level 2, entry 2
    // is the third and holds the price of level 3.
    switch (next.trainingItemExType) {
        case ExType::T_ITEM_EX_TYPE_GOLD:
            return record->PlayerGoldsNum() >= next.TrainingItem_Expend;
        case ExType::T_ITEM_EX_TYPE_VIPCARD:
            return record->PlayerVipCardNum() >= next.TrainingItem_Expend;
        default:
            return false;  // the payment of any other type fails
    }
}

void GameTrainingSystemManager::TrainingSystemItemUnLockFun(bool _firstUnlock) {
    cGameSaveData* record = LoadedSave();
    if (!record) {
        return;
    }
    engine::Log::Info("查询是否有新的训练项目解锁");
    if (trainingItemUintBases.empty()) {
        engine::Log::Info("没有训练项目配置");
        return;
    }
    if (!record->TrainingSystemUnLock()) {
        // An item marked unlocked now would get no save state, and could never be trained this run.
        engine::Log::Info("训练系统未解锁");
        return;
    }
    // Holds the latest batch of unlocks. The returns above come before the clear and leave the
    // previous batch in place.
    TrainingItemUintList.clear();
    for (const ItemPtr& item : trainingItemUintBases) {
        if (TrainingItemUnLock(*item)) {
            TrainingItemUintList.push_back(item);
        }
    }
    if (TrainingItemUintList.empty()) {
        engine::Log::Info("没有新的训练项目解锁");
        return;
    }
    if (!_firstUnlock) {
        EventManager::Call(E_NewTrainingItemUnLock());
    }
    bool affordable = false;
    for (const ItemPtr& item : TrainingItemUintList) {
        // TrainingItemUnLock changed only the item in memory; this gives it an entry in the save.
        record->AddNewTrainingSystemItem(item->TrainingItemId);
        affordable = ItemCanLevelUp(*item) || affordable;
    }
    if (!TrainingItemCanLevelUp && affordable) {
        RaiseSystemBadge();
    }
    SaveNotForced();
}

bool GameTrainingSystemManager::CurrentTrainingItemLvUp(std::int32_t itemId, std::int32_t& _nextLv) {
    // Set first, so the caller reads -1 when the item or the save is missing.
    _nextLv = -1;
    const ItemPtr item = GetTrainingItemUintById(itemId);
    cGameSaveData* record = LoadedSave();
    if (!item || !record) {
        return false;
    }
    const bool raised = record->TrainingItemLevelUp(item.get(), _nextLv);
    SaveNotForced();
    return raised;
}

// Item ids double as badge ids. Of the unlocked items whose badge is shown, those still payable
// keep the system badge up, and the others are sent to the badge manager as achieved. If no shown
// badge is payable, or none is shown at all, the system badge is cleared and the flag falls, so
// that Update looks through the items again.
void GameTrainingSystemManager::ClearUpNotNeedRedPiont() {
    redPiontIdList.clear();
    const RedPointSystem* badges = RedPointSystem::Instance;
    bool keep = false;
    for (const ItemPtr& item : trainingItemUintBases) {
        if (!item->ItemUnLock || !badges || !badges->IfExistActivatedRedPoint(item->TrainingItemId)) {
            continue;
        }
        if (ItemCanLevelUp(*item)) {
            keep = true;
        } else {
            redPiontIdList.push_back(item->TrainingItemId);
        }
    }
    if (!redPiontIdList.empty()) {
        // The event gets its own copy of the list, so the clear at the next gold change cannot
        // alter it.
        EventManager::Call(
            E_AchieveRedPoint(std::make_shared<std::vector<std::int32_t>>(redPiontIdList), false));
    }
    if (!keep) {
        EventManager::Call(
            E_SysTemFunRedPiontClearUp(PublicConstTypes::SYSTEM_FUN_TYPE::SYSTEM_FUN_TRAINING));
        TrainingItemCanLevelUp = false;
    }
}

bool GameTrainingSystemManager::AnyItemCanLevelUp() const {
    for (const ItemPtr& item : trainingItemUintBases) {
        if (ItemCanLevelUp(*item)) {
            return true;
        }
    }
    return false;
}

void GameTrainingSystemManager::RaiseSystemBadge() {
    // Stops Update from raising the badge again until ClearUpNotNeedRedPiont or
    // RestoreTrainingItemStates lowers the flag.
    TrainingItemCanLevelUp = true;
    EventManager::Call(E_SystemFunRedPiontActive(PublicConstTypes::SYSTEM_FUN_TYPE::SYSTEM_FUN_TRAINING));
}

void GameTrainingSystemManager::Update() {
    const GameSceneManager* scenes = GameSceneManager::kInstance;
    // The flag is tested first, so while the badge is up a frame costs no scan of the items.
    if (TrainingItemCanLevelUp || !scenes || !scenes->CurrentInLobbyScene() || !TrainingSystemUnLock()) {
        return;
    }
    if (AnyItemCanLevelUp()) {
        RaiseSystemBadge();
    }
}
