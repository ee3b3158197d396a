/*
 * Watches for a key press and, while the backpack's detail panel is visible, has GameWorkManager
 * add runs for the first jobs of its table, logging each run it gets back.
 */
#include "screens/dev/EquipFunctionWorkKey.h"

#include "core/data/save/WorkSaveLoadData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "meta/work/GameWorkManager.h"
#include "screens/backpack/UIBackpackInterface.h"
#include "screens/backpack/UIEquipFunction.h"

#include <fmt/format.h>

void EquipFunctionWorkKey::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::A)) {
        return;
    }
    const UIBackpackInterface* page = UIBackpackInterface::KInstance;
    const UIEquipFunction* detail = page ? page->uIEquipFunction.Get() : nullptr;
    // ActiveInHierarchy also counts the panel as closed when one of its parents is hidden.
    if (detail && detail->gameObject()->ActiveInHierarchy()) {
        StartIdleJobs();
    }
}

void EquipFunctionWorkKey::StartIdleJobs() {
    GameWorkManager* work = GameWorkManager::KInstance;
    if (!work) {
        return;
    }
    // The table's own jobs: their ids start at 2001, so ids 0 to 9 would name none.
    const auto& jobs = work->GetWorkUnitBases();
    // Both limits apply, so a table of six jobs gets at most six attempts.
    for (std::size_t i = 0; i < jobs.size() && i < kJobsStarted; ++i) {
        // A null result means no run was added, so there is nothing to log.
        if (const auto unit = work->AddNewWorkSaveDataUnit(jobs[i]->workItemId)) {
            engine::Log::Info("{}", RunText(*unit));
        }
    }
}

std::string EquipFunctionWorkKey::RunText(const WorkSaveDataUnit& _kUnit) {
    std::string rewards;
    if (_kUnit.workItemRewards) {
        for (const auto& reward : *_kUnit.workItemRewards) {
            if (reward) {
                // The separator depends on the text so far, so skipped null rewards leave no stray
                // one: two rewards give, for example, "1:5:10||2:7:3".
                rewards += fmt::format("{}{}:{}:{}", rewards.empty() ? "" : "||",
                                       static_cast<int>(reward->workRewardType), reward->rewardId,
                                       reward->rewardNum);
            }
        }
    }
    return fmt::format("{} {} {} {}", _kUnit.workItemId, _kUnit.startTime, _kUnit.startChapterLv, rewards);
}
