// The swing effect of one melee combo step: which effect, and where relative to the character.
#pragma once

#include "engine/math/Math.h"
#include "engine/reflect/Fields.h"

#include <string>

class cSlashNearAttackEffectParemeters {
public:
    std::string kEffectName;     // an effect template of the level's effects manager
    engine::Vec3 kPosDlt{0.0f};  // offset from the character's position

    SB_RECORD(cSlashNearAttackEffectParemeters, kEffectName, kPosDlt)
};
