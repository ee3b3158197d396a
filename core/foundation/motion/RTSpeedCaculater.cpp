/*
 * Derives velocity from the change of position between LateUpdate calls, with ResetThis setting
 * the starting point.
 */
#include "core/foundation/motion/RTSpeedCaculater.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace {
constexpr float kTiny = 0.00001f;  // stands in for a step or a total that is not positive
}

void RTSpeedCaculater::ResetThis() {
    SpeedLastFrame = engine::Vec3(0.0f);
    SpeedAvag = engine::Vec3(0.0f);
    TotalFrameCounts = 0.0f;
    // Starting from the current position keeps the first frame from counting the distance to the
    // origin as movement.
    LastFramePostion = transform()->Position();
    TotalMoveDlt = engine::Vec3(0.0f);
    TotalUsedTime = 0.0f;
}

void RTSpeedCaculater::LateUpdate() {
    TotalFrameCounts += 1.0f;
    float dt = engine::Time::DeltaTime();
    if (dt <= 0.0f) {
        dt = kTiny;
    }
    TotalUsedTime += dt;
    const engine::Vec3 p = transform()->Position();
    const engine::Vec3 d = p - LastFramePostion;
    TotalMoveDlt += d;
    SpeedLastFrame = d / dt;
    // This is net displacement over time: moving 2 units out and back averages to zero.
    SpeedAvag = TotalMoveDlt / (TotalUsedTime > 0.0f ? TotalUsedTime : kTiny);
    LastFramePostion = p;
}
