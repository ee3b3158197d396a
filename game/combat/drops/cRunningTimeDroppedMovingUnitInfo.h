// One step of the scatter a new item on the ground runs: a move in the ground plane along a direction
// turned by a random angle about the vertical.
#pragma once

#include "engine/math/Math.h"
#include "engine/reflect/Fields.h"
#include "engine/tween/Ease.h"

class cRunningTimeDroppedMovingUnitInfo {
public:
    float fTimeLen = 0.2f;                     // seconds
    engine::Vec3 kMoveDir{0.0f, 0.0f, -1.0f};  // before the random turn
    float fMoveDirRandomEureAngles = 30.0f;    // largest turn either way, degrees
    float fMoveDistance = 8.0f;
    engine::Ease kMoveEase = engine::Ease::InCubic;

    SB_RECORD(cRunningTimeDroppedMovingUnitInfo, fTimeLen, kMoveDir, fMoveDirRandomEureAngles, fMoveDistance,
              kMoveEase)

    // The step's direction, turned and normalised; zero for no step.
    static engine::Vec3 ComputeMoveDir(const cRunningTimeDroppedMovingUnitInfo* _kStep);
    // Where the step carries a point in the ground plane (its height kept).
    static engine::Vec3 ComputeMoveDstPostion(const cRunningTimeDroppedMovingUnitInfo* _kStep,
                                              const engine::Vec3& _kFrom);
};
