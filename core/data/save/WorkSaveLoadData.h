// The work save section: whether idle work is unlocked, and one running unit per work job with its level,
// start time, paying chapter and the random rewards drawn when the run started.
#pragma once

#include "core/data/save/SaveList.h"
#include "core/data/save/WorkItemReward.h"
#include "engine/reflect/Fields.h"

#include <cstdint>
#include <memory>

class WorkSaveDataUnit {
public:
    std::int32_t workItemId = 0;
    std::int32_t workItemLv = 0;      // may grow past the last duration entry
    std::int64_t startTime = 0;       // local ticks
    std::int32_t startChapterLv = 0;  // id of the chapter whose row pays this run
    SaveList<WorkItemReward> workItemRewards = EmptySaveList<WorkItemReward>();

    std::shared_ptr<WorkSaveDataUnit> InstanceOnSelf() const;

    SB_RECORD(WorkSaveDataUnit, workItemId, workItemLv, startTime, startChapterLv, workItemRewards)
};

class WorkSaveLoadData {
public:
    bool workSystemUnLock = false;
    SaveList<WorkSaveDataUnit> workSaveDataUnits = EmptySaveList<WorkSaveDataUnit>();

    void OnInitWorkSaveLoadData();
    void UnLockWorkingSystem() { workSystemUnLock = true; }
    std::shared_ptr<WorkSaveDataUnit> GetWorkSaveDataUnitById(std::int32_t id) const;
    // The unit list; none while locked.
    const SaveList<WorkSaveDataUnit>* GetAllWorkSaveDataUnit() const;
    // A new run of the job; null when it already has one.
    std::shared_ptr<WorkSaveDataUnit> AddNewWorkSaveDataUnit(std::int32_t id);
    void DeleteWorkSaveDataUnit(std::int32_t id);
    // Restarts the job's run after a collection; null without a unit or without work rules installed.
    std::shared_ptr<WorkSaveDataUnit> IfGetWorkingAward(std::int32_t id);
    // Elapsed whole seconds of the job's run, -1 when it has none.
    std::int64_t Get2DatesSenconds(std::int32_t id) const;
    // The furthest unlocked chapter's id, -1 for none.
    static std::int32_t GetChapter();
    std::shared_ptr<WorkSaveLoadData> InstanceOnSelf() const;

    SB_RECORD(WorkSaveLoadData, workSystemUnLock, workSaveDataUnits)

private:
    // Logs and answers false while the section cannot be used.
    bool Usable() const;
};
