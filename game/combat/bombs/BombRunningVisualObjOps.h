// What a waiting explosion (the plain record cBombRunningVisualObj the bus carries) does: count its
// delay down, go off once, or go off at once. Going off needs the scene's bomb manager for the target
// search; without one nothing happens.
#pragma once

#include "core/data/types/cBombRunningVisualObj.h"
#include "engine/math/Math.h"

#include <any>
#include <memory>

class cBombIniInfo;

class BombRunningVisualObjOps {
public:
    // A new waiting explosion, not gone off, with an identity of its own.
    static std::shared_ptr<cBombRunningVisualObj> Make(std::shared_ptr<cBombIniInfo> _kIni,
                                                       const engine::Vec3& _kPostion, std::any _kSrc,
                                                       float _fDelay);
    // Counts the step off the delay; true once it has gone off (this step or before): the delay
    // falling below 0 sets it off.
    static bool OnUpdateSelf(cBombRunningVisualObj& _kBomb, float _fTimeDlt);
    // Finds its targets, plays its effect and sound, shakes the camera and then the phone.
    static void OnBombSelf(cBombRunningVisualObj& _kBomb);
    // Goes off now unless it has already; the manager announces it at its next step.
    static void ExcuteBombIMME(cBombRunningVisualObj& _kBomb);
};
