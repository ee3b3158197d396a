/*
 * Lets the base wake first, then sets the weapon type.
 */
#include "game/player/NearWeaponBase.h"

void NearWeaponBase::Awake() {
    WeaponBase::Awake();
    WeaponType = WEAPON_TYPE::WEAPON_TYPE_RANGED;
}
