// The development key of the backpack's item detail panel: while the panel is open, key A starts a run
// of each of the first ten work jobs that has none and logs what each new run holds. A developer script:
// only a development run has it.
#pragma once

#include "core/events/EventIDDestroierAndRecorder.h"
#include "engine/content/ComponentRegistry.h"

#include <cstddef>
#include <string>

class WorkSaveDataUnit;

class EquipFunctionWorkKey : public EventIDDestroierAndRecorder {
public:
    static constexpr std::size_t kJobsStarted = 10;

    SB_COMPONENT_EMPTY(EquipFunctionWorkKey)

    // The jobs' new runs, each logged; the jobs that already run are skipped.
    static void StartIdleJobs();
    // workItemId, startTime, startChapterLv and the rewards as "type:id:count" joined by "||".
    static std::string RunText(const WorkSaveDataUnit& _kUnit);

protected:
    void Update() override;
};
