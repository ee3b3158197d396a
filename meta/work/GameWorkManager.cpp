/*
 * Keeps the jobs and their saved runs together. Awake parses the table, the load event or the
 * unlock binds the jobs to their save units, and Update then polls them in the lobby until one has
 * finished and the badge goes up. The units belong to the save record, which is looked up anew on
 * each call, so the queries fall back to null, false or -1 while it is absent. The save section
 * asks back through the installed rules_ object, which therefore has to be taken out before the
 * manager goes.
 */
#include "meta/work/GameWorkManager.h"

#include "core/app/GameSceneManager.h"
#include "core/data/SaveLoadData.h"
#include "core/data/save/WorkSaveLoadData.h"
#include "core/data/save/cGameSaveData.h"
#include "core/events/EventDefine.h"
#include "core/foundation/util/UpwardLink.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "meta/work/WorkItemTable.h"

#include <algorithm>

using namespace EventDefine;

namespace {

// Does nothing while there is no SaveLoadData, so callers need no check of their own.
void SaveNotForced() {
    if (SaveLoadData* save = SaveLoadData::kInstance) {
        save->SaveGameSaveData(false);
    }
}

}  // namespace

// Covers a manager that goes without OnDestroy; after a normal OnDestroy this is the second
// TakeOut.
GameWorkManager::~GameWorkManager() {
    TakeOut();
}

cGameSaveData* GameWorkManager::SaveRecord() {
    const SaveLoadData* save = SaveLoadData::kInstance;
    return save ? save->MyGameSaveData().get() : nullptr;
}

// The table is parsed before the load handler is registered, so the handler finds the jobs to
// bind. A locked save is left unbound here; UnLockWorkingSystem binds the jobs later.
void GameWorkManager::Awake() {
    KInstance = this;
    UpwardLink<WorkRules>::Install(&rules_);
    ParseWorkTable();
    AddRegeistID<E_LoadDataFinished>([this](E_LoadDataFinished) {
        if (WorkSystemUnLock()) {
            BindAllJobs();
        }
    });
}

// Only the first enable counts; later ones neither add runs nor restart the badge timer.
void GameWorkManager::OnEnable() {
    if (enabledOnce_) {
        return;
    }
    enabledOnce_ = true;
    // Only an unlocked, loaded save takes new runs; a locked one would refuse each with an error.
    if (WorkSystemUnLock()) {
        for (const auto& job : workUnitBases) {
            AddNewWorkSaveDataUnit(job->workItemId);
        }
        SaveNotForced();
    }
    // Delays the first badge check by a full interval: enabled at 10.0 s with the default 1.0, it
    // comes at 11.0 s or later.
    lsatLoopTime = engine::Time::RealtimeSinceStartup();
}

void GameWorkManager::OnDestroy() {
    TakeOut();
    EventIDDestroierAndRecorder::OnDestroy();
}

void GameWorkManager::TakeOut() {
    UpwardLink<WorkRules>::Uninstall(&rules_);
    // Another manager may have set KInstance in its own Awake; that one must stay.
    if (KInstance == this) {
        KInstance = nullptr;
    }
}

// A set table replaces the whole list with new job objects, so binding has to come after it.
// Without a table the list stays as it was.
void GameWorkManager::ParseWorkTable() {
    if (const engine::TextAsset* table = WorkingItemIniTxt.Get()) {
        workUnitBases = WorkItemTable::Parse(table->Text());
    }
}

void GameWorkManager::BindAllJobs() {
    bool started = false;
    for (const auto& job : workUnitBases) {
        // A job added to the table after work was unlocked gets its first run here, or it never would.
        if (!GetWorkSaveDataUnitById(job->workItemId)) {
            // The call stands left of || on purpose: with `started` first, a true value would skip
            // the call and later jobs would get no run.
            started = AddNewWorkSaveDataUnit(job->workItemId) != nullptr || started;
        }
        // Comes after the run is added, so that a new job has a unit to bind to.
        job->OnInitWorkUnitRunningData();
    }
    if (started) {
        SaveNotForced();
    }
}

bool GameWorkManager::WorkSystemUnLock() const {
    const cGameSaveData* save = SaveRecord();
    return save && save->kWorkSaveLoadData && save->kWorkSaveLoadData->workSystemUnLock;
}

void GameWorkManager::UnLockWorkingSystem() {
    cGameSaveData* save = SaveRecord();
    if (!save) {
        return;
    }
    // The unlock must come first, since a locked save refuses new runs; each job then gets its run
    // before it is bound.
    save->UnLockWorkingSystem();
    for (const auto& job : workUnitBases) {
        AddNewWorkSaveDataUnit(job->workItemId);
        job->OnInitWorkUnitRunningData();
    }
    SaveNotForced();
}

// Changes the record in memory only; callers save once after their loop.
std::shared_ptr<WorkSaveDataUnit> GameWorkManager::AddNewWorkSaveDataUnit(std::int32_t id) {
    cGameSaveData* save = SaveRecord();
    return save ? save->AddNewWorkSaveDataUnit(id) : nullptr;
}

GameWorkManager::JobPtr GameWorkManager::GetWorkUnitBaseById(std::int32_t id) const {
    const auto it = std::find_if(workUnitBases.begin(), workUnitBases.end(),
                                 [id](const JobPtr& job) { return job && job->workItemId == id; });
    return it == workUnitBases.end() ? nullptr : *it;
}

const std::vector<GameWorkManager::JobPtr>& GameWorkManager::GetWorkUnitBases() {
    // Sorts the member itself, so the new order lasts and the returned reference shows the live
    // list. Jobs of equal priority keep their order: 3, 1, 3 becomes 1, 3, 3 with the first 3
    // still ahead. Do not call it while looping over workUnitBases.
    std::stable_sort(workUnitBases.begin(), workUnitBases.end(), [](const JobPtr& a, const JobPtr& b) {
        return a->workItemPriority < b->workItemPriority;
    });
    return workUnitBases;
}

const WorkItemTrashTalk* GameWorkManager::GetWorkItemTrashTalkById(std::int32_t id) const {
    if (workItemTrashTalks.empty()) {
        engine::Log::Error("没有垃圾话");
    }
    const auto it = std::find_if(workItemTrashTalks.begin(), workItemTrashTalks.end(),
                                 [id](const WorkItemTrashTalk& talk) { return talk.workItemId == id; });
    if (it == workItemTrashTalks.end()) {
        engine::Log::Error("没有对应id的垃圾话");
        return nullptr;
    }
    // Points into workItemTrashTalks, so it holds only until that vector changes.
    return &*it;
}

std::int32_t GameWorkManager::GetChapter() {
    return WorkSaveLoadData::GetChapter();
}

// Draws for the furthest chapter at the time of the call, while the base reward below goes by the
// chapter stored in the unit.
std::optional<std::vector<WorkItemReward>> GameWorkManager::GetCurrentWorkItemRandomReward(
    std::int32_t _workId) const {
    const JobPtr job = GetWorkUnitBaseById(_workId);
    return job ? job->GetWorkItemRandomRewardList(GetChapter()) : std::nullopt;
}

const std::vector<WorkItemReward>* GameWorkManager::GetGeneralCurrentWorkItemRewardById(
    std::int32_t id) const {
    const JobPtr job = GetWorkUnitBaseById(id);
    const auto unit = GetWorkSaveDataUnitById(id);
    return job && unit ? job->GetGeneralWorkItemRewardList(unit->startChapterLv) : nullptr;
}

// Returns a copy: the base rewards first, then those stored in the unit, with null entries skipped
// and equal ids not merged. Two base rewards and three stored ones, one of them null, give four.
// No unit gives nullopt; a unit without rewards gives an empty list.
std::optional<std::vector<WorkItemReward>> GameWorkManager::GetCurrentWorkItemReward(std::int32_t id) const {
    const auto unit = GetWorkSaveDataUnitById(id);
    if (!unit) {
        return std::nullopt;
    }
    std::vector<WorkItemReward> list;
    if (const auto* base = GetGeneralCurrentWorkItemRewardById(id)) {
        list = *base;
    }
    if (unit->workItemRewards) {
        for (const auto& reward : *unit->workItemRewards) {
            if (reward) {
                list.push_back(*reward);
            }
        }
    }
    return list;
}

bool GameWorkManager::IsFinishWork(std::int32_t id) const {
    const JobPtr job = GetWorkUnitBaseById(id);
    const auto unit = GetWorkSaveDataUnitById(id);
    return job && unit && job->IsFinishWork(*unit);
}

float GameWorkManager::GetNumProportion(std::int32_t id) const {
    const JobPtr job = GetWorkUnitBaseById(id);
    const auto unit = GetWorkSaveDataUnitById(id);
    // -1 marks a missing job or unit, apart from a real share of 0.
    return job && unit ? job->ShareOf(*unit) : -1.0f;
}

std::shared_ptr<WorkSaveDataUnit> GameWorkManager::GetWorkSaveDataUnitById(std::int32_t id) const {
    const cGameSaveData* save = SaveRecord();
    return save ? save->GetWorkSaveDataUnitById(id) : nullptr;
}

const SaveList<WorkSaveDataUnit>* GameWorkManager::GetAllWorkSaveDataUnit() const {
    const cGameSaveData* save = SaveRecord();
    return save ? save->GetAllWorkSaveDataUnit() : nullptr;
}

void GameWorkManager::DeleteWorkSaveDataUnit(std::int32_t id) {
    if (cGameSaveData* save = SaveRecord()) {
        save->DeleteWorkSaveDataUnit(id);
    }
}

std::shared_ptr<WorkSaveDataUnit> GameWorkManager::IfGetWorkingAward(std::int32_t id) {
    cGameSaveData* save = SaveRecord();
    auto next = save ? save->IfGetWorkingAward(id) : nullptr;
    // Null means no run was restarted, so there is nothing to save.
    if (next) {
        SaveNotForced();
    }
    return next;
}

std::int64_t GameWorkManager::Get2DatesSenconds(std::int32_t id) const {
    const cGameSaveData* save = SaveRecord();
    return save ? save->Get2DatesSenconds(id) : -1;
}

// True means something is still there to collect, and the badge stays. Otherwise clearing the flag
// lets Update poll again, after a full interval from now.
void GameWorkManager::ClearUpRedPiont(bool _canClear) {
    if (_canClear) {
        return;
    }
    EventManager::Call(E_SysTemFunRedPiontClearUp(PublicConstTypes::SYSTEM_FUN_TYPE::SYSTEM_FUN_WORK));
    WorkRewardCanRecive = false;
    lsatLoopTime = engine::Time::RealtimeSinceStartup();
}

bool GameWorkManager::AnyJobFinished() const {
    // Passes no unit, so it relies on the data bound by OnInitWorkUnitRunningData.
    return std::any_of(workUnitBases.begin(), workUnitBases.end(),
                       [](const JobPtr& job) { return job->IsFinishWork(); });
}

// Polling rests while the badge is up. The timer moves only when a check is really made, so after
// a long time outside the lobby or locked, the first frame that qualifies checks at once.
void GameWorkManager::Update() {
    const GameSceneManager* scenes = GameSceneManager::kInstance;
    if (!scenes || !scenes->CurrentInLobbyScene() || WorkRewardCanRecive) {
        return;
    }
    const float now = engine::Time::RealtimeSinceStartup();
    if (now < lsatLoopTime + WorkRewardLoopColdLen || !WorkSystemUnLock()) {
        return;
    }
    if (AnyJobFinished()) {
        WorkRewardCanRecive = true;
        EventManager::Call(E_SystemFunRedPiontActive(PublicConstTypes::SYSTEM_FUN_TYPE::SYSTEM_FUN_WORK));
    }
    lsatLoopTime = now;
}

// Judges the unit passed in and looks up only the job, so the unit need not be in the save. A unit
// whose job is not in the table counts as unfinished.
bool GameWorkManager::Rules::IsFinishWork(const WorkSaveDataUnit& _kUnit) const {
    const JobPtr job = owner_.GetWorkUnitBaseById(_kUnit.workItemId);
    return job && job->IsFinishWork(_kUnit);
}
