/*
 * Works out one random scatter step: a direction is picked first, then followed for the step's
 * distance in the ground plane.
 */
#include "game/combat/drops/cRunningTimeDroppedMovingUnitInfo.h"

#include "engine/core/Random.h"

#include <cmath>

engine::Vec3 cRunningTimeDroppedMovingUnitInfo::ComputeMoveDir(
    const cRunningTimeDroppedMovingUnitInfo* _kStep) {
    if (!_kStep) {
        return engine::Vec3(0.0f);
    }
    // An authored -30 becomes 30, which keeps the range ordered from -30 to 30.
    const float spread = std::fabs(_kStep->fMoveDirRandomEureAngles);
    const float angle = engine::Random::Range(-spread, spread);
    const engine::Vec3 turned =
        engine::math::AngleAxis(angle, engine::Vec3(0.0f, 1.0f, 0.0f)) * _kStep->kMoveDir;
    return engine::math::Normalized(turned);
}

engine::Vec3 cRunningTimeDroppedMovingUnitInfo::ComputeMoveDstPostion(
    const cRunningTimeDroppedMovingUnitInfo* _kStep, const engine::Vec3& _kFrom) {
    const engine::Vec3 dir = ComputeMoveDir(_kStep);
    const float distance = _kStep ? _kStep->fMoveDistance : 0.0f;
    // Distance 8 along (0, 0, -1) takes (1, 2, 3) to (1, 2, -5).
    return {_kFrom.x + dir.x * distance, _kFrom.y, _kFrom.z + dir.z * distance};
}
