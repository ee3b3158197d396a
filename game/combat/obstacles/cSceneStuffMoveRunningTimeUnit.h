// One running move step of a scene obstacle: it carries the obstacle's object along the step's
// direction at the step's speed until the length its stop kind gives has passed (never, a time, a
// distance, or just before a wall found by a ray when the step starts).
#pragma once

#include "core/data/EffectRecords.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <memory>

class cSceneStuffMoveRunningTimeUnit {
public:
    static constexpr float cfWallRayLength = 999.0f;
    static constexpr float cfSpeedGuard = 0.001f;  // keeps the length finite at speed 0
    static constexpr float cfNoWallLength = 1.0f;  // seconds moved when no wall is found

    // The step is the template's own entry, shared and never copied.
    cSceneStuffMoveRunningTimeUnit(std::shared_ptr<cSceneStuffMoveIniUnit> _kMoveIni,
                                   engine::Transform* _kHoster);

    std::shared_ptr<cSceneStuffMoveIniUnit> MoveIni;
    float LeftLifeTimeLen = -1.0f;  // seconds left; -1 while not running
    engine::Ref<engine::Transform> Hoster;
    bool bStartMove = false;

    // Measures the step and starts it; on failure the unit is cleared and false returned.
    bool StartMove();
    void StopMove();
    // The step's length in seconds, or -1 when it cannot be measured.
    float GetMyMoveLifeLen() const;
    // One step of dt seconds; true when the step is over or never ran.
    bool OnUpdate(float _fTimeDlt);
};
