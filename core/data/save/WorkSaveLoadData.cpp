/*
 * Keeps the list of running work jobs, at most one added per id, and starts, restarts, finds and
 * removes them. Lookups and changes by id first pass Usable, so a locked section answers as if it
 * had no runs. Starting a run stamps the time and chapter and stores a reward draw; collecting
 * swaps the unit for a new one whose level and rewards depend on whether the old run had finished.
 * Finish checks and draws come from the installed WorkRules, and the chapter from the
 * ChapterTable.
 */
#include "core/data/save/WorkSaveLoadData.h"

#include "core/data/save/ChapterTable.h"
#include "core/data/save/MetaRules.h"
#include "core/data/save/WorkElapsed.h"
#include "core/foundation/util/TimeSystemHelper.h"
#include "core/foundation/util/UpwardLink.h"
#include "engine/content/FieldCopy.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace {

// Every reward is allocated anew, and a missing draw becomes an empty list rather than no list.
SaveList<WorkItemReward> CopiesOf(const std::optional<std::vector<WorkItemReward>>& draw) {
    SaveList<WorkItemReward> list = EmptySaveList<WorkItemReward>();
    for (const auto& reward : draw.value_or(std::vector<WorkItemReward>{})) {
        list->push_back(std::make_shared<WorkItemReward>(reward));
    }
    return list;
}

std::optional<std::vector<WorkItemReward>> RandomDrawFor(std::int32_t id) {
    return UpwardLink<WorkRules>::Get() ? UpwardLink<WorkRules>::Get()->GetCurrentWorkItemRandomReward(id)
                                        : std::nullopt;
}

}  // namespace

std::shared_ptr<WorkSaveDataUnit> WorkSaveDataUnit::InstanceOnSelf() const {
    auto copy = std::make_shared<WorkSaveDataUnit>();
    engine::CopyFields(*this, *copy, {});
    return copy;
}

void WorkSaveLoadData::OnInitWorkSaveLoadData() {
    // Locks the section again but keeps units already present; they become reachable once
    // UnLockWorkingSystem is called.
    workSystemUnLock = false;
    if (!workSaveDataUnits) {
        workSaveDataUnits.emplace();
    }
}

// The lock is tested first, so a locked section reports the lock even if its list is missing too.
// Each refused call writes an error to the log.
bool WorkSaveLoadData::Usable() const {
    if (!workSystemUnLock) {
        engine::Log::Error("打工未解锁");
        return false;
    }
    if (!workSaveDataUnits) {
        engine::Log::Error("没有打工存档");
        return false;
    }
    return true;
}

// Returns the stored unit itself, so edits by the caller change the save.
std::shared_ptr<WorkSaveDataUnit> WorkSaveLoadData::GetWorkSaveDataUnitById(std::int32_t id) const {
    if (!Usable()) {
        return nullptr;
    }
    for (const auto& unit : *workSaveDataUnits) {
        if (unit && unit->workItemId == id) {
            return unit;
        }
    }
    return nullptr;
}

const SaveList<WorkSaveDataUnit>* WorkSaveLoadData::GetAllWorkSaveDataUnit() const {
    return Usable() ? &workSaveDataUnits : nullptr;
}

std::shared_ptr<WorkSaveDataUnit> WorkSaveLoadData::AddNewWorkSaveDataUnit(std::int32_t id) {
    // Usable has to be asked separately: a null lookup alone could also mean a locked section or a
    // missing list, and push_back below needs the list.
    if (!Usable() || GetWorkSaveDataUnitById(id)) {
        return nullptr;
    }
    auto unit = std::make_shared<WorkSaveDataUnit>();
    unit->workItemId = id;
    unit->workItemLv = 0;
    unit->startTime = TimeSystemHelper::GetCurrentNowDateTime().Ticks();
    unit->startChapterLv = GetChapter();
    unit->workItemRewards = CopiesOf(RandomDrawFor(id));
    workSaveDataUnits->push_back(unit);
    return unit;
}

void WorkSaveLoadData::DeleteWorkSaveDataUnit(std::int32_t id) {
    if (!Usable()) {
        return;
    }
    auto& units = *workSaveDataUnits;
    const auto it = std::find_if(units.begin(), units.end(),
                                 [id](const auto& unit) { return unit && unit->workItemId == id; });
    if (it != units.end()) {
        units.erase(it);
    }
}

// Builds a replacement instead of editing the old unit, so a pointer obtained earlier keeps the
// old run's values.
std::shared_ptr<WorkSaveDataUnit> WorkSaveLoadData::IfGetWorkingAward(std::int32_t id) {
    const auto old = GetWorkSaveDataUnitById(id);
    if (!old) {
        return nullptr;
    }
    const std::int64_t now = TimeSystemHelper::GetCurrentNowDateTime().Ticks();
    auto next = std::make_shared<WorkSaveDataUnit>();
    next->workItemId = id;
    next->startTime = now;
    // Judged on the old unit, because the new one starts now.
    const bool finished = UpwardLink<WorkRules>::Get() && UpwardLink<WorkRules>::Get()->IsFinishWork(*old);
    if (TimeSystemHelper::IsInSameDay(now, old->startTime)) {
        // A level 2 run started today becomes 3 if finished and stays 2 if not; one started on
        // another day restarts at 0 either way.
        next->workItemLv = finished ? old->workItemLv + 1 : old->workItemLv;
    } else {
        next->workItemLv = 0;
    }
    next->startChapterLv = GetChapter();
    // Leaves before the deletion below, so without rules the old run stays in the list.
    if (!UpwardLink<WorkRules>::Get()) {
        return nullptr;
    }
    if (finished) {
        next->workItemRewards = CopiesOf(RandomDrawFor(id));
    } else {
        // An unfinished run keeps the rewards already drawn, so restarting it does not draw again.
        next->workItemRewards = old->workItemRewards;
    }
    // Removing first keeps one unit per id; the new one goes to the end, so the list order can
    // change.
    DeleteWorkSaveDataUnit(id);
    workSaveDataUnits->push_back(next);
    engine::Log::Info("找到此id存档（当章节提升时提升startChapterLv）");
    return next;
}

std::int64_t WorkSaveLoadData::Get2DatesSenconds(std::int32_t id) const {
    const auto unit = GetWorkSaveDataUnitById(id);
    if (!unit) {
        // Distinguishes no reachable run from a run that has lasted 0 seconds.
        return -1;
    }
    return WorkElapsedSeconds(TimeSystemHelper::GetCurrentNowDateTime().Ticks(), unit->startTime);
}

std::int32_t WorkSaveLoadData::GetChapter() {
    const ChapterTable* table = UpwardLink<ChapterTable>::Get();
    return table ? table->GetChapter() : -1;
}

std::shared_ptr<WorkSaveLoadData> WorkSaveLoadData::InstanceOnSelf() const {
    auto copy = std::make_shared<WorkSaveLoadData>();
    engine::CopyFields(*this, *copy, {});
    return copy;
}
