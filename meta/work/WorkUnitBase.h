// One work job as the table describes it (durations per level, name, icon, chapter rows) bound to its
// running save unit: how long the current run takes and has run, what it pays, and the collection.
#pragma once

#include "core/data/save/WorkItemReward.h"
#include "meta/work/WorkRecords.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class WorkSaveDataUnit;

class WorkUnitBase {
public:
    std::int32_t workItemId = 0;
    std::int32_t workItemPriority = 0;             // lower shows first
    std::vector<std::int64_t> workItemMaxTimeLen;  // seconds per level from level 0, never empty
    std::string workItemName;
    std::string workItemIconName;
    std::vector<WorkItemRewardByChapter> workItemRewardByChapters;  // table order
    std::shared_ptr<WorkSaveDataUnit> WorkSaveData;                 // the running unit once bound

    // Binds the save's unit of this job (none while there is none).
    void OnInitWorkUnitRunningData();

    // Duration of the current run; -1 without a bound unit.
    std::int64_t GetMaxWorkTimeById() const;
    bool IsMaxWorkTime() const;
    // Elapsed seconds of the current run; -1 without a save record or a bound unit.
    std::int64_t Get2DatesSenconds() const;
    // Elapsed strictly past the duration.
    bool IsFinishWork() const;
    // The same for any unit of this job (the restart asks it of the run it replaces).
    bool IsFinishWork(const WorkSaveDataUnit& _kUnit) const;
    // Share of the rewards collecting now pays: 1 once finished, else elapsed / duration; -1 without
    // a save record or a bound unit.
    float GetNumProportion() const;
    // The share for any unit of this job.
    float ShareOf(const WorkSaveDataUnit& _kUnit) const;

    // Position of the chapter row paying the current run; -1 when there is none or no unit.
    std::int32_t GetworkChaptersIndex() const;
    // The row's base rewards followed by the run's saved random rewards; none without a record or unit.
    std::optional<std::vector<WorkItemReward>> GetCurrentWorkItemReward() const;
    // The current rewards scaled by the share, truncated; entries under 1 left out.
    std::vector<WorkItemReward> NowCanGetAward() const;
    // Pays the scaled rewards, restarts the job and binds its new run; returns the unscaled list. A run
    // that can not be collected (running below the highest level) pays nothing and answers none.
    std::optional<std::vector<WorkItemReward>> ReceiveAward();

    // Base rewards of the first row of that chapter; null without one or when the list is empty.
    const std::vector<WorkItemReward>* GetGeneralWorkItemRewardList(std::int32_t chapterId) const;
    // randomCount draws from the row's pool, with replacement; none without a row, pool or count.
    std::optional<std::vector<WorkItemReward>> GetWorkItemRandomRewardList(std::int32_t chapterId) const;

    // Collecting is allowed: the run has finished, or the job is at its highest level.
    bool CanCollect() const { return IsFinishWork() || IsMaxWorkTime(); }

private:
    std::int64_t DurationAtLevel(std::int32_t _iLevel) const;
    const WorkItemRewardByChapter* RowOf(std::int32_t _iChapterId) const;
    static std::vector<WorkItemReward> Scaled(const std::vector<WorkItemReward>& _kList, float _fShare);
};
