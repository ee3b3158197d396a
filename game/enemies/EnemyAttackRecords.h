// The authored records of an enemy's attacks: its continuous-shooting patterns, picked by the id an
// animation event names, and the effect each of its near attacks plays.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Fields.h"

#include <cstdint>
#include <string>

// One burst: iCounts shots, fIntervalTimeLen seconds apart.
class cEnemyContinousShootParemeter {
public:
    std::int32_t iID = 0;
    float fIntervalTimeLen = 0.0f;
    std::int32_t iCounts = 0;

    bool IsDataValid() const { return iCounts > 0; }

    SB_RECORD(cEnemyContinousShootParemeter, iID, fIntervalTimeLen, iCounts)
};

// The effect of one near attack, played where its point stands (or the enemy's middle without one).
class cEnemyNearAttackEffectUnit {
public:
    std::int32_t iAttackID = -1;
    std::string kEffectName;
    engine::Ref<engine::Transform> kEffectPostion;
    bool bSetParent2Postion = true;  // true: under the effect section

    bool Valid() const { return !kEffectName.empty(); }

    SB_RECORD(cEnemyNearAttackEffectUnit, iAttackID, kEffectName, kEffectPostion, bSetParent2Postion)
};
