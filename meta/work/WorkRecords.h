// The small records of the work jobs: one chapter row of a job's rewards, and the chatter lines the
// scene gives a job's tile.
#pragma once

#include "core/data/save/WorkItemReward.h"
#include "engine/reflect/Fields.h"

#include <cstdint>
#include <string>
#include <vector>

// What a job pays when its run started while this chapter was the furthest unlocked one.
class WorkItemRewardByChapter {
public:
    std::int32_t chapterId = 0;
    std::int32_t randomCount = 0;                          // draws from the pool at a run's start
    std::vector<WorkItemReward> workItemBaseRewardList;    // paid by every run
    std::vector<WorkItemReward> workItemRandomRewardList;  // the pool the draws come from
};

// Lines a job's tile cycles through (set in the scene on the work manager).
class WorkItemTrashTalk {
public:
    std::int32_t workItemId = 0;
    std::vector<std::string> workItemDescribe;

    SB_RECORD(WorkItemTrashTalk, workItemId, workItemDescribe)
};
