// One step-in of a melee strike: the character is pushed along the strike's direction at a constant
// speed for a short time.
#pragma once

#include "engine/reflect/Fields.h"

class cSlashNearAttackStepParemeters {
public:
    float fTimeLen = -1.0f;  // how long the step lasts, seconds
    float fSpeed = 4.0f;     // step speed; its absolute value is used

    // Copies both values into the other record; nothing without one.
    void Set2Dst(cSlashNearAttackStepParemeters* _kDst) const {
        if (_kDst) {
            _kDst->fTimeLen = fTimeLen;
            _kDst->fSpeed = fSpeed;
        }
    }

    SB_RECORD(cSlashNearAttackStepParemeters, fTimeLen, fSpeed)
};
