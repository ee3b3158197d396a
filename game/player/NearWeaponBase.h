// A melee weapon a role carries: a weapon base with an owner and no behaviour of its own (the
// character's blade strikes through its own melee logic).
#pragma once

#include "game/player/WeaponBase.h"

class NearWeaponBase : public WeaponBase {
public:
    SB_NAMED_FIELDS(NearWeaponBase, SB_BASE_FIELDS(WeaponBase))

protected:
    // Registers it and marks it ranged, as every weapon of the game counts today.
    void Awake() override;
};
