/*
 * Pays first-pass rewards found by comparing the save's chapter records with the configured
 * levels, and opens lobby systems when that finds nothing. Two events lead into
 * FristPassRewardFun, which has ScanDueRewards fill FirstPassRewardsDic_ and then runs either
 * ReceiveDueRewards or NewSystemFunUnlck. The scan result stays in place after payment, so the
 * units behind an announced chapter can still be asked for until the next scan clears it.
 * Configuration and save are joined by chapter id and level index.
 */
#include "meta/firstpass/GameFristPassManager.h"

#include "core/app/GameSceneManager.h"
#include "core/data/SaveLoadData.h"
#include "core/data/save/cGameSaveData.h"
#include "core/events/EventDefine.h"
#include "core/foundation/util/UpwardLink.h"
#include "engine/core/Log.h"
#include "game/level/LevelSettingManager.h"
#include "meta/items/ItemLogic.h"
#include "meta/training/GameTrainingSystemManager.h"
#include "meta/work/GameWorkManager.h"

#include <algorithm>
#include <memory>

using namespace EventDefine;
using FRIST_REWARD_TYPE = PublicConstTypes::FRIST_REWARD_TYPE;
using SYSTEM_FUN_TYPE = PublicConstTypes::SYSTEM_FUN_TYPE;

namespace {

// Borrowed pointer into the loader's save data, null when there is no loader or no data yet. It is
// fetched again for each use and not stored, so callers must test it every time.
cGameSaveData* SaveData() {
    const SaveLoadData* save = SaveLoadData::kInstance;
    return save ? save->MyGameSaveData().get() : nullptr;
}

// The second chapter of the chapter list is unlocked; false without tables or with fewer chapters.
bool SecondChapterUnlocked() {
    // Tests the list position, not a chapter id: index 1 is the second entry whatever its id is,
    // and a null entry counts as locked.
    const LevelSettingManager* tables = LevelSettingManager::KInstance;
    if (!tables || !tables->kChapterUnitList || tables->kChapterUnitList->size() < 2) {
        return false;
    }
    const auto& second = (*tables->kChapterUnitList)[1];
    return second && second->UnLock;
}

}  // namespace

// TakeOut is reached from OnDestroy and again from here, so it must tolerate running twice.
GameFristPassManager::~GameFristPassManager() {
    TakeOut();
}

void GameFristPassManager::Awake() {
    KInstancs = this;
    UpwardLink<FirstPassRewardSource>::Install(this);
    AddRegeistID<E_StartGameInquireFristReward>(
        [this](E_StartGameInquireFristReward) { FristPassRewardFun(); });
    AddRegeistID<E_LoadedGameLevelSuccessful>([this](E_LoadedGameLevelSuccessful e) {
        const SaveLoadData* save = SaveLoadData::kInstance;
        // A lobby that loads before the save has finished loading triggers no scan. Without this
        // test the scan would read an incomplete save.
        if (GameSceneManager::IfIndexLobby(e.iSceneIndex) && save && save->LoadFinished()) {
            FristPassRewardFun();
        }
    });
}

void GameFristPassManager::OnDestroy() {
    TakeOut();
    EventIDDestroierAndRecorder::OnDestroy();
}

void GameFristPassManager::TakeOut() {
    UpwardLink<FirstPassRewardSource>::Uninstall(this);
    // Only the registered instance clears the pointer, so an older object going away late does not
    // wipe out its successor.
    if (KInstancs == this) {
        KInstancs = nullptr;
    }
}

// Merges the levels of all entries with this chapter id, unlike
// GetCurrentChapterRewardListByChapterId, which stops at the first. An unknown chapter in a filled
// configuration gives an empty vector, not nullopt.
std::optional<std::vector<std::int32_t>> GameFristPassManager::GetChapterFristRewardUnitsByCharpterId(
    std::int32_t chapterId) const {
    if (!kChaptearFristRewardUnits || kChaptearFristRewardUnits->empty()) {
        return std::nullopt;
    }
    std::vector<std::int32_t> levels;
    for (const CChapterRewardUnit& chapter : *kChaptearFristRewardUnits) {
        if (chapter.chapterId != chapterId || !chapter.kChapterLevelFristRewardUnits) {
            continue;
        }
        for (const CChapterLevelFristRewardUnit& level : *chapter.kChapterLevelFristRewardUnits) {
            levels.push_back(level.levelIndex);
        }
    }
    return levels;
}

// The result points into the configuration and is not owned by the caller. A non-null result can
// still hold a null or empty list, which is why callers test the pointer, the list and its size.
const GameFristPassManager::LevelList* GameFristPassManager::GetCurrentChapterRewardListByChapterId(
    std::int32_t chapterId) const {
    if (!kChaptearFristRewardUnits) {
        return nullptr;
    }
    for (const CChapterRewardUnit& chapter : *kChaptearFristRewardUnits) {
        if (chapter.chapterId == chapterId) {
            return &chapter.kChapterLevelFristRewardUnits;
        }
    }
    return nullptr;
}

// Reads the last scan and does not scan itself. With levels 3 and 5 due and levels 3, 4 and 5
// configured, it returns the units of 3 followed by those of 5.
std::optional<GameFristPassManager::RewardUnits> GameFristPassManager::GetFristRewardUnitDicByChapterId(
    std::int32_t chapterId) const {
    auto due = std::find_if(FirstPassRewardsDic_.begin(), FirstPassRewardsDic_.end(),
                            [chapterId](const auto& entry) { return entry.first == chapterId; });
    const LevelList* levels = GetCurrentChapterRewardListByChapterId(chapterId);
    if (due == FirstPassRewardsDic_.end() || !levels || !*levels || (*levels)->empty()) {
        return std::nullopt;
    }
    RewardUnits units;
    for (const CChapterLevelFristRewardUnit& level : **levels) {
        for (const auto& entry : due->second) {
            if (entry && entry->iLevelIndex == level.levelIndex && level.fristPassRewardUnits) {
                units.insert(units.end(), level.fristPassRewardUnits->begin(),
                             level.fristPassRewardUnits->end());
            }
        }
    }
    return units;
}

void GameFristPassManager::ScanDueRewards() {
    // Cleared before the early return, so that missing tables or a missing save read as nothing
    // due instead of leaving the previous scan in place.
    FirstPassRewardsDic_.clear();
    const LevelSettingManager* tables = LevelSettingManager::KInstance;
    const cGameSaveData* data = SaveData();
    if (!tables || !data || !data->cBreakThroughModeData) {
        return;
    }
    for (std::int32_t chapterId : tables->ChapterIdList()) {
        const auto record = data->cBreakThroughModeData->GetChapterPlayingRecordByChapterID(chapterId);
        if (!record) {
            continue;
        }
        auto due = record->CanReceivedNewFirstPassReward(record->iFinishedLevel);
        // Keeps one entry per chapter even if the id list repeats an id; a second entry would take
        // the chapter through payment twice.
        const bool listed = std::any_of(FirstPassRewardsDic_.begin(), FirstPassRewardsDic_.end(),
                                        [chapterId](const auto& entry) { return entry.first == chapterId; });
        if (due && !due->empty() && !listed) {
            FirstPassRewardsDic_.emplace_back(chapterId, std::move(*due));
        }
    }
}

// Works from the entries of the last scan, so ScanDueRewards must have run first. For each chapter
// it marks the entries received and then pays the configured levels whose index came back from the
// marking.
std::vector<std::int32_t> GameFristPassManager::ReceiveDueRewards() {
    std::vector<std::int32_t> paid;
    const cGameSaveData* data = SaveData();
    for (const auto& [chapterId, entries] : FirstPassRewardsDic_) {
        const auto record = data && data->cBreakThroughModeData
                                ? data->cBreakThroughModeData->GetChapterPlayingRecordByChapterID(chapterId)
                                : nullptr;
        if (!record) {
            continue;
        }
        // The levels returned here, not the scanned list, decide what is paid. If 2 and 3 come
        // back and 1, 2 and 3 are configured, levels 2 and 3 are paid.
        const auto received = CChapterPlayingRecord::ReceivedNewFirstPassRewardFinish(entries);
        if (!received || received->empty()) {
            continue;
        }
        const LevelList* levels = GetCurrentChapterRewardListByChapterId(chapterId);
        if (!levels || !*levels || (*levels)->empty()) {
            continue;
        }
        for (const CChapterLevelFristRewardUnit& level : **levels) {
            if (std::find(received->begin(), received->end(), level.levelIndex) != received->end() &&
                level.fristPassRewardUnits) {
                AddPlayerBagData(*level.fristPassRewardUnits);
            }
        }
        // A chapter is listed once its configured levels have been walked, even if none of the
        // matching levels carried units.
        paid.push_back(chapterId);
    }
    return paid;
}

// Rewards and unlocks exclude each other within one call: when something was due the function
// returns after paying, and new systems wait for the next trigger.
void GameFristPassManager::FristPassRewardFun() {
    ScanDueRewards();
    if (!FirstPassRewardsDic_.empty()) {
        engine::Log::Warning("开始领取首通奖励");
        auto paid = std::make_shared<std::vector<std::int32_t>>(ReceiveDueRewards());
        EventManager::Call(E_PlayerStartReceiveFristReward(paid));
        // Saved after ReceiveDueRewards has both marked and paid, so one save carries the marks
        // together with the goods.
        if (SaveLoadData* save = SaveLoadData::kInstance) {
            save->SaveGameSaveData(false);
        }
        engine::Log::Warning("首通奖励领取完成");
        return;
    }
    engine::Log::Warning("没有新的奖励");
    // NewSystemFunUnlck already runs the training item unlock when it opens something, so it is
    // called here only for the case where nothing opened.
    if (!NewSystemFunUnlck()) {
        if (GameTrainingSystemManager* training = GameTrainingSystemManager::KInstance) {
            training->TrainingSystemItemUnLockFun(false);
        }
    }
}

// Each system tests its own unlocked flag first, so a later call opens only what is still closed.
// Training needs just its manager; equipment and work also need a save and an unlocked second
// chapter.
bool GameFristPassManager::NewSystemFunUnlck() {
    auto unlocked = std::make_shared<std::vector<SYSTEM_FUN_TYPE>>();
    GameTrainingSystemManager* training = GameTrainingSystemManager::KInstance;
    if (training && !training->TrainingSystemUnLock()) {
        training->UnlockTrainingSystem();
        unlocked->push_back(SYSTEM_FUN_TYPE::SYSTEM_FUN_TRAINING);
        engine::Log::Warning("解锁训练系统");
    }
    cGameSaveData* data = SaveData();
    const bool secondChapter = SecondChapterUnlocked();
    if (data && !data->equipSysTemUnLock && secondChapter) {
        data->UnLockEquipSysTem();
        unlocked->push_back(SYSTEM_FUN_TYPE::SYSTEM_FUN_EQUIP);
        engine::Log::Warning("解锁装备系统");
    }
    GameWorkManager* work = GameWorkManager::KInstance;
    if (data && work && !work->WorkSystemUnLock() && secondChapter) {
        work->UnLockWorkingSystem();
        unlocked->push_back(SYSTEM_FUN_TYPE::SYSTEM_FUN_WORK);
        engine::Log::Warning("解锁打工系统");
    }
    // Returning before the event keeps the announcement from going out with an empty list.
    if (unlocked->empty()) {
        return false;
    }
    if (training) {
        // Silent: the unlock panel lists the new items after the systems.
        training->TrainingSystemItemUnLockFun(true);
    }
    EventManager::Call(E_NewSystemFunUnLock(unlocked));
    return true;
}

// Units are handled one by one: a unit that cannot be paid is logged and the ones after it are
// still tried. Only a missing save stops the whole list.
void GameFristPassManager::AddPlayerBagData(const RewardUnits& units) {
    cGameSaveData* data = SaveData();
    if (!data) {
        engine::Log::Error("GameFristPassManager: no save to pay {} first-pass rewards into", units.size());
        return;
    }
    for (const FristRewardUnit& unit : units) {
        switch (unit.fristRewardType) {
            case FRIST_REWARD_TYPE::REWARD_TYPE_GOLD:
                // Gold and VIP card amounts are passed on as configured, while stamina and
                // equipment refuse zero and negative amounts.
                data->PlayerGoldsDataChange(unit.rewardNum);
                break;
            case FRIST_REWARD_TYPE::REWARD_TYPE_VIPCARD:
                data->PlayerVipCardDataChange(unit.rewardNum);
                break;
            case FRIST_REWARD_TYPE::REWARD_TYPE_PHY_POWER:
                PayStamina(*data, unit);
                break;
            case FRIST_REWARD_TYPE::REWARD_TYPE_EQUIP:
                PayEquipment(unit);
                break;
            default:
                engine::Log::Error(
                    "GameFristPassManager: first-pass reward '{}' of unknown kind {} is not paid",
                    unit.rewardName, static_cast<std::int32_t>(unit.fristRewardType));
                break;
        }
    }
}

// Needs the save's stamina section and a positive amount; otherwise it logs and sends no change
// event, so listeners hear only of stamina that was handed to the section.
void GameFristPassManager::PayStamina(cGameSaveData& data, const FristRewardUnit& unit) {
    if (!data.kPhy_PowerUnitData || unit.rewardNum <= 0) {
        engine::Log::Error("GameFristPassManager: stamina reward '{}' of {} is not paid", unit.rewardName,
                           unit.rewardNum);
        return;
    }
    data.kPhy_PowerUnitData->AddRewardPhy_Power(unit.rewardNum);
    EventManager::Call(E_PlayerPhy_PowerChange(true, unit.rewardNum));
}

void GameFristPassManager::PayEquipment(const FristRewardUnit& unit) {
    ItemLogic* items = ItemLogic::Instance;
    if (!items || unit.rewardNum <= 0) {
        engine::Log::Error("GameFristPassManager: equipment reward '{}' ({} x{}) is not paid",
                           unit.rewardName, unit.propId, unit.rewardNum);
        return;
    }
    // Equipment is added one piece per call. For an amount of 3 where the second piece fails, the
    // first stays in the backpack and the third is not tried.
    for (std::int32_t i = 0; i < unit.rewardNum; ++i) {
        if (!items->AddSingleEquipment(unit.propId)) {
            engine::Log::Error("GameFristPassManager: equipment {} of reward '{}' could not be added",
                               unit.propId, unit.rewardName);
            return;
        }
    }
}
