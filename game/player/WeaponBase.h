// A weapon a role carries: its kind, its owner (the owner's local serial id and kind) and an off
// switch. Bullets find their gun through it, by the gun's serial id, to learn who fired them and to
// build the damage source of their explosions.
#pragma once

#include "core/foundation/pools/BaseObject.h"

#include <cstdint>
#include <memory>

class BulletsBase;
class cBulletBombIniUnit;
class cRunningTimeBombSrcInfoBase;

// Who carries a weapon, named after the owner classes.
enum class WeaponHosterType : std::int32_t {
    None = 0,           // no owner has claimed the weapon
    cTypeInvalidClass,  // the answer for a serial id that names no weapon
    RoleBodyShellMain,  // the main character
    EnemyRoleBase,      // an enemy
};

class WeaponBase : public BaseObject {
public:
    enum class WEAPON_TYPE : std::int32_t {
        WEAPON_TYPE_RANGED = 1,
        WEAPON_TYPE_NEAR = 2,
    };

    WEAPON_TYPE WeaponType = WEAPON_TYPE::WEAPON_TYPE_RANGED;
    int SIDUser = 0;                                        // the owner's MyLocalSID
    WeaponHosterType kHosterType = WeaponHosterType::None;  // set by the owner
    bool Disabled = false;                                  // counts no timers and fires nothing

    // Owner, kind and switch are the owner's to set at run time.
    SB_NAMED_FIELDS(WeaponBase, SB_BASE_FIELDS(BaseObject))

    // The owner's attack: the current main character's MCATK, or the ranged base value of the enemy whose
    // serial id is SIDUser (its ENMATK; 0 when no enemy has that id); 0 for any other owner.
    float GunHosterATK() const;

    // The owner kind of the weapon with that serial id; cTypeInvalidClass when none has it.
    static WeaponHosterType GetWeaponHosterType(int iWeaPonSid);
    // The weapon with that serial id, or null.
    static WeaponBase* FindWeapon(int iWeaPonSid);

    // The damage source of one bomb unit of an exploding bullet, by the owner of the bullet's gun: a
    // main-character or enemy bullet record with the unit's rate and the owner's attack; null without a
    // bullet or unit, or when the owner kind tells neither (then a warning or an error is logged).
    static std::shared_ptr<cRunningTimeBombSrcInfoBase> GetRunningTimeBombBulletInfp(
        const BulletsBase* kBullet, const cBulletBombIniUnit* kBombIniForBulletSrc);
};
