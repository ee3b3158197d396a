// The knock-back a melee strike hands to the enemies it hits.
#pragma once

#include "engine/reflect/Fields.h"

class cSlashNearAttackPunchBackParemeters {
public:
    float fTimeLen = 0.125f;  // seconds
    float fSpeed = 8.0f;

    SB_RECORD(cSlashNearAttackPunchBackParemeters, fTimeLen, fSpeed)
};
