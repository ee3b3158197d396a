// The beginner guide runner: walks the player through a configured guide, step by step. A step opens a
// story on the story pad or shows a guide object (an arrow, a hint) from a template whose finisher
// reports the step done; after the last step the guide is recorded as finished in the save and never
// starts again. Scene controls start guides through the "StartNewBegginerGuide" message.
#pragma once

#include "core/data/types/GuideRecords.h"
#include "core/events/EventRegeisterWrapMono.h"
#include "engine/content/ComponentRegistry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

class BeginnerGuideSystem : public EventRegeisterWrapMono<BeginnerGuideSystem> {
public:
    static inline BeginnerGuideSystem* Instance = nullptr;  // cleared when it goes
    static constexpr const char* cStrPrePathForPrefabName = "Prefabs/UI/UIBeginnerGuide/";

    std::vector<cBeginnerGuideIniData> kAllGuideIni;  // the configured guides (scene)
    std::int32_t CurrentGuidIniID = -1;
    std::int32_t CurrentGuidStepIndex = -1;
    std::int64_t StartGuidTimeStamp = 0;  // local ticks when the running guide started

    SB_COMPONENT(BeginnerGuideSystem, kAllGuideIni)

    void StartNewBegginerGuide(std::int32_t iIniID);
    void StepFinish(std::int32_t iIniID, std::int32_t iIndex);
    void ClearCurrentGoingGuid(bool _bAnnounce2Clear);
    void OpenCurrentGuidAndStep();
    // The guide object of a step, shown under the UI root; null when it cannot be made.
    engine::GameObject* OpenPointedSinglePrefab(const std::string& kPrefabName);
    const cBeginnerGuideIniData* FindGuideByIni(std::int32_t iIniID) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The running step, or null.
    const cGuidStepDetail* CurrentStep() const;
};
