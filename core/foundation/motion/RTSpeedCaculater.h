// Measures its object's velocity after every frame's updates: the last frame's and the average since
// it was enabled.
#pragma once

#include "core/events/EventIDDestroierAndRecorder.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/math/Math.h"

class RTSpeedCaculater : public EventIDDestroierAndRecorder {
public:
    engine::Vec3 SpeedLastFrame{0.0f};
    engine::Vec3 SpeedAvag{0.0f};
    float TotalFrameCounts = 0.0f;
    engine::Vec3 LastFramePostion{0.0f};
    engine::Vec3 TotalMoveDlt{0.0f};
    float TotalUsedTime = 0.0f;

    SB_COMPONENT_EMPTY(RTSpeedCaculater)

    void ResetThis();

protected:
    void OnEnable() override { ResetThis(); }
    void LateUpdate() override;
};
