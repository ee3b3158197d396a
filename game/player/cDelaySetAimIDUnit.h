// One row of the character's aim hold list: after a cross-fade into the run from this state, auto-aim
// waits this long before it locks again.
#pragma once

#include "core/data/PublicConst.h"
#include "engine/reflect/Fields.h"

class cDelaySetAimIDUnit {
public:
    PublicConst::MAIN_ROLE_ANI_STATE kLastState =
        PublicConst::MAIN_ROLE_ANI_STATE::MAIN_ROLE_ANI_STATE_BELOWSLIDE;
    float fDelayShootTimeLen = 0.3f;  // seconds

    SB_RECORD(cDelaySetAimIDUnit, kLastState, fDelayShootTimeLen)
};
