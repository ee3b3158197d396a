/*
 * Works out from the clock, the save and the job's table data how far a run has come and what it
 * pays, and carries out the collection. No progress is stored here: elapsed time and share are
 * worked out anew from the bound unit's start time and level on each call.
 * OnInitWorkUnitRunningData has to bind that unit first; until then the queries on the current run
 * answer -1, false or nothing. ReceiveAward ties the parts together: check, list, scale, pay,
 * restart, bind again.
 */
#include "meta/work/WorkUnitBase.h"

#include "core/data/save/WorkElapsed.h"
#include "core/data/save/WorkSaveLoadData.h"
#include "core/data/save/cGameSaveData.h"
#include "core/foundation/util/TimeSystemHelper.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "meta/items/ItemLogic.h"
#include "meta/work/GameWorkManager.h"

#include <algorithm>

namespace {

std::int64_t NowTicks() {
    return TimeSystemHelper::GetCurrentNowDateTime().Ticks();
}

// Pays _iNum and ignores the count inside the reward, so the caller decides the scaling. Gold and
// VIP go to the save record, chips and equipment to ItemLogic; when the one needed is absent, that
// reward is dropped without a log line.
void Pay(const WorkItemReward& _kReward, std::int32_t _iNum) {
    cGameSaveData* save = GameWorkManager::SaveRecord();
    ItemLogic* items = ItemLogic::Instance;
    switch (_kReward.workRewardType) {
        case WORK_ITEM_REWARD_TYPE::ITEM_REWARD_GOLD:
            if (save) {
                save->PlayerGoldsDataChange(_iNum);
            }
            break;
        case WORK_ITEM_REWARD_TYPE::ITEM_REWARD_VIP:
            if (save) {
                save->PlayerVipCardDataChange(_iNum);
            }
            break;
        case WORK_ITEM_REWARD_TYPE::ITEM_REWARD_EQ_TETTER:
            if (items) {
                items->AddEquipmentChipNum(_kReward.rewardId, _iNum);
            }
            break;
        case WORK_ITEM_REWARD_TYPE::ITEM_REWARD_EQUIP:
            // Equipment is added piece by piece: a count of 3 makes three calls with the same
            // rewardId.
            for (std::int32_t i = 0; items && i < _iNum; ++i) {
                items->AddSingleEquipment(_kReward.rewardId);
            }
            break;
        default:
            break;
    }
}

}  // namespace

// A missing record or unit also clears an earlier binding, so the job never goes on answering from
// a run the save no longer holds.
void WorkUnitBase::OnInitWorkUnitRunningData() {
    const cGameSaveData* save = GameWorkManager::SaveRecord();
    WorkSaveData = save ? save->GetWorkSaveDataUnitById(workItemId) : nullptr;
}

std::int64_t WorkUnitBase::DurationAtLevel(std::int32_t _iLevel) const {
    // This has to come before the clamp, whose upper bound would be -1 for an empty list, below
    // its lower bound of 0.
    if (workItemMaxTimeLen.empty()) {
        return -1;
    }
    // A level read from a damaged save below 0 runs the first duration rather than reading out of range.
    const auto last = static_cast<std::int32_t>(workItemMaxTimeLen.size()) - 1;
    // With durations 60, 120 and 300, level 1 gives 120, level 5 gives 300 and level -1 gives 60.
    return workItemMaxTimeLen[static_cast<std::size_t>(std::clamp(_iLevel, 0, last))];
}

std::int64_t WorkUnitBase::GetMaxWorkTimeById() const {
    return WorkSaveData ? DurationAtLevel(WorkSaveData->workItemLv) : -1;
}

// Levels count from 0, so with three durations level 2 is the highest, and a saved level above it
// counts as highest too.
bool WorkUnitBase::IsMaxWorkTime() const {
    return WorkSaveData &&
           WorkSaveData->workItemLv >= static_cast<std::int32_t>(workItemMaxTimeLen.size()) - 1;
}

std::int64_t WorkUnitBase::Get2DatesSenconds() const {
    if (!GameWorkManager::SaveRecord() || !WorkSaveData) {
        return -1;
    }
    return WorkElapsedSeconds(NowTicks(), WorkSaveData->startTime);
}

bool WorkUnitBase::IsFinishWork() const {
    return GameWorkManager::SaveRecord() && WorkSaveData && IsFinishWork(*WorkSaveData);
}

bool WorkUnitBase::IsFinishWork(const WorkSaveDataUnit& _kUnit) const {
    const std::int64_t duration = DurationAtLevel(_kUnit.workItemLv);
    // The first test keeps the -1 of a job without durations from passing as a run that is already
    // over. At exactly 60 of 60 seconds the run is not finished yet, though ShareOf already gives
    // 1.
    return duration >= 0 && WorkElapsedSeconds(NowTicks(), _kUnit.startTime) > duration;
}

float WorkUnitBase::GetNumProportion() const {
    return GameWorkManager::SaveRecord() && WorkSaveData ? ShareOf(*WorkSaveData) : -1.0f;
}

float WorkUnitBase::ShareOf(const WorkSaveDataUnit& _kUnit) const {
    const std::int64_t elapsed = WorkElapsedSeconds(NowTicks(), _kUnit.startTime);
    const std::int64_t duration = DurationAtLevel(_kUnit.workItemLv);
    if (duration < 0) {
        return -1.0f;
    }
    // The table refuses durations below 1 s; a run of no length made in code counts as done.
    if (elapsed > duration || duration == 0) {
        return 1.0f;
    }
    // Both sides become floats first, since whole-number division would give 0 for every
    // unfinished run: 45 of 60 seconds is 0.75.
    return static_cast<float>(elapsed) / static_cast<float>(duration);
}

// The first row wins if a chapter id occurs twice. The pointer leads into workItemRewardByChapters
// and holds only while that vector is unchanged.
const WorkItemRewardByChapter* WorkUnitBase::RowOf(std::int32_t _iChapterId) const {
    const auto it = std::find_if(workItemRewardByChapters.begin(), workItemRewardByChapters.end(),
                                 [_iChapterId](const auto& row) { return row.chapterId == _iChapterId; });
    return it == workItemRewardByChapters.end() ? nullptr : &*it;
}

std::int32_t WorkUnitBase::GetworkChaptersIndex() const {
    if (!WorkSaveData) {
        return -1;
    }
    const WorkItemRewardByChapter* row = RowOf(WorkSaveData->startChapterLv);
    // The distance from the vector's first element is the index, so a pointer to the third row
    // gives 2.
    return row ? static_cast<std::int32_t>(row - workItemRewardByChapters.data()) : -1;
}

std::optional<std::vector<WorkItemReward>> WorkUnitBase::GetCurrentWorkItemReward() const {
    if (!GameWorkManager::SaveRecord() || !WorkSaveData) {
        return std::nullopt;
    }
    std::vector<WorkItemReward> list;
    // A run whose chapter has no row loses only the base rewards; the drawn ones below are still
    // listed. An empty list therefore differs from nullopt, which means no record or unit.
    if (const std::int32_t index = GetworkChaptersIndex(); index >= 0) {
        const auto& base = workItemRewardByChapters[static_cast<std::size_t>(index)].workItemBaseRewardList;
        list.assign(base.begin(), base.end());
    }
    // The draws are read from the unit and not made again, so repeated calls list the same
    // rewards. Both the list and each entry in it may be unset.
    if (const auto& drawn = WorkSaveData->workItemRewards) {
        for (const auto& reward : *drawn) {
            if (reward) {
                list.push_back(*reward);
            }
        }
    }
    return list;
}

std::vector<WorkItemReward> WorkUnitBase::Scaled(const std::vector<WorkItemReward>& _kList, float _fShare) {
    std::vector<WorkItemReward> scaled;
    for (const auto& reward : _kList) {
        // The cast cuts off the fraction: a share of 0.5 turns 3 into 1 and 1 into 0, which is
        // left out. The share -1 makes positive counts negative, so they are left out as well.
        const auto n = static_cast<std::int32_t>(_fShare * static_cast<float>(reward.rewardNum));
        if (n >= 1) {
            WorkItemReward entry = reward;
            entry.rewardNum = n;
            scaled.push_back(entry);
        }
    }
    return scaled;
}

std::vector<WorkItemReward> WorkUnitBase::NowCanGetAward() const {
    const auto current = GetCurrentWorkItemReward();
    return current ? Scaled(*current, GetNumProportion()) : std::vector<WorkItemReward>{};
}

std::optional<std::vector<WorkItemReward>> WorkUnitBase::ReceiveAward() {
    // At the highest level this lets a run through before its time is up, which is why the payment
    // below is scaled: half way through, a reward of 100 pays 50 while the returned list still
    // says 100.
    if (!CanCollect()) {
        engine::Log::Warning("打工{}还未完成，不能领取", workItemId);
        return std::nullopt;
    }
    auto current = GetCurrentWorkItemReward();
    if (!current) {
        return std::nullopt;
    }
    // Payment has to come before the restart, because the share is measured from the start time of
    // the run being collected.
    for (const auto& reward : Scaled(*current, GetNumProportion())) {
        Pay(reward, reward.rewardNum);
    }
    if (GameWorkManager* manager = GameWorkManager::KInstance) {
        manager->IfGetWorkingAward(workItemId);
    }
    // Binds again after the manager has restarted the job, so that later queries read the new run
    // and not the collected one.
    OnInitWorkUnitRunningData();
    return current;
}

const std::vector<WorkItemReward>* WorkUnitBase::GetGeneralWorkItemRewardList(std::int32_t chapterId) const {
    const WorkItemRewardByChapter* row = RowOf(chapterId);
    if (!row) {
        return nullptr;
    }
    if (row->workItemBaseRewardList.empty()) {
        engine::Log::Error("无普通奖励列表");
        return nullptr;
    }
    // Points into the job's own row, so the caller must not keep it past a change of the rows.
    return &row->workItemBaseRewardList;
}

std::optional<std::vector<WorkItemReward>> WorkUnitBase::GetWorkItemRandomRewardList(
    std::int32_t chapterId) const {
    const WorkItemRewardByChapter* row = RowOf(chapterId);
    if (!row) {
        return std::nullopt;
    }
    if (row->workItemRandomRewardList.empty()) {
        engine::Log::Error("无随机列表");
        return std::nullopt;
    }
    // Refusing negative counts here also protects the reserve below, where the cast would turn one
    // into a huge size.
    if (row->randomCount <= 0) {
        engine::Log::Error("随机数量为0");
        return std::nullopt;
    }
    const auto& pool = row->workItemRandomRewardList;
    std::vector<WorkItemReward> drawn;
    drawn.reserve(static_cast<std::size_t>(row->randomCount));
    // Each draw picks from the whole pool, so three draws from two entries repeat at least one.
    // The index relies on Range leaving out its upper bound.
    for (std::int32_t i = 0; i < row->randomCount; ++i) {
        drawn.push_back(
            pool[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(pool.size())))]);
    }
    return drawn;
}
