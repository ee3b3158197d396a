// Sits on a guide object and finishes its guide step: when the object is closed (disabled), when the
// step's time is up, or when told to ("ForceFinishSelf", e.g. from the object's own button). A new guide
// starting cancels it without a report.
#pragma once

#include "core/data/types/GuideRecords.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"

#include <cstdint>

class BeginnerStepFinishHelper : public engine::Behaviour {
public:
    std::int32_t MyIniID = -1;
    std::int32_t MyStepIndex = -1;
    float MyDelayCallBack = 0.075f;  // seconds before the report; negative reports at once
    float fStartTime = -1.0f;        // real time when the step began
    bool CallForceFinishSelfWhenOnDisable = true;
    bool FinishedCalled = false;
    std::uint64_t ulCanncleSelfEventSID = 0;  // the cancel handler while enabled

    SB_COMPONENT(BeginnerStepFinishHelper, MyDelayCallBack, CallForceFinishSelfWhenOnDisable)

    ~BeginnerStepFinishHelper() override;

    void InitSelf(std::int32_t iIniID, std::int32_t iIndex);
    void ForceFinishSelf();
    void CanncleSelf();
    bool IfOutOfTime() const;
    // The step, looked up from the runner (null when the ids name none).
    const cGuidStepDetail* MyGuidStep() const;

    static constexpr float cfDestroyDelay = 0.2f;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void RemoveCancelHandler();
};
