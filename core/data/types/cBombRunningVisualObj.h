// One explosion on its way to going off, with the targets it reached once it has.
#pragma once

#include "engine/math/Math.h"

#include <any>
#include <cstdint>
#include <memory>
#include <vector>

class cBombIniInfo;

class cBombRunningVisualObj {
public:
    std::int32_t RunningSID = 0;               // identity of the record, taken when it is made
    std::shared_ptr<cBombIniInfo> BombIni;     // its configuration
    float fDelayTimeLen = -1.0f;               // game seconds left
    bool BombedAlready = false;                // it has gone off
    engine::Vec3 MyPostion{0.0f, 0.0f, 0.0f};  // centre of the explosion
    std::any SrcBombBindInfo;                  // the request's source (see AsBombSrcInfo)
    std::vector<std::int32_t> MyTargetsSID;    // local serial ids of the targets, filled when it goes off
};
