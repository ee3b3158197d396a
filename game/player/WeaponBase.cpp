/*
 * Answers who stands behind a gun and how hard that owner hits, and packs the answer into the
 * damage source of a bullet's explosion. The weapon holds no pointer to its owner: the main
 * character is reached through the client app and an enemy through its serial id, each time the
 * attack is asked for. An owner that can't be found therefore yields an attack of 0 instead of a
 * dangling access.
 */
#include "game/player/WeaponBase.h"

#include "core/app/ClientApp.h"
#include "core/data/BombRecords.h"
#include "engine/core/Log.h"
#include "game/combat/BombSrcInfo.h"
#include "game/combat/BulletsBase.h"
#include "game/enemies/EnemyRoleBase.h"
#include "game/player/RoleBodyShellMain.h"

float WeaponBase::GunHosterATK() const {
    if (kHosterType == WeaponHosterType::RoleBodyShellMain) {
        const RoleBodyShellMain* hero =
            ClientApp::kInstance ? ClientApp::kInstance->kCurrentMainPlayer.Get() : nullptr;
        return hero ? hero->MCATK() : 0.0f;
    }
    if (kHosterType == WeaponHosterType::EnemyRoleBase) {
        // Not per frame: asked once per bomb source of a firing.
        const EnemyRoleBase* enemy = dynamic_cast<const EnemyRoleBase*>(BaseObject::FindBaseObject(SIDUser));
        return enemy ? enemy->ENMATK() : 0.0f;
    }
    return 0.0f;
}

WeaponBase* WeaponBase::FindWeapon(int iWeaPonSid) {
    // Not per frame: a bullet looks its gun up once per firing.
    return dynamic_cast<WeaponBase*>(BaseObject::FindBaseObject(iWeaPonSid));
}

WeaponHosterType WeaponBase::GetWeaponHosterType(int iWeaPonSid) {
    const WeaponBase* weapon = FindWeapon(iWeaPonSid);
    return weapon ? weapon->kHosterType : WeaponHosterType::cTypeInvalidClass;
}

std::shared_ptr<cRunningTimeBombSrcInfoBase> WeaponBase::GetRunningTimeBombBulletInfp(
    const BulletsBase* kBullet, const cBulletBombIniUnit* kBombIniForBulletSrc) {
    if (!kBullet) {
        return nullptr;
    }
    const WeaponBase* gun = kBullet->MyGunFather();
    // A bullet without a gun is treated as cTypeInvalidClass and ends in the default branch with
    // an error, while a gun nobody has claimed only logs a warning.
    switch (gun ? gun->kHosterType : WeaponHosterType::cTypeInvalidClass) {
        case WeaponHosterType::None:
            engine::Log::Warning("子弹没有枪的载体类型");
            return nullptr;
        case WeaponHosterType::RoleBodyShellMain:
            if (!kBombIniForBulletSrc) {
                return nullptr;
            }
            // The attack is read now and passed as a plain number beside the unit's rate.
            return std::make_shared<cRunnintTimeBombSrcInfo_MainPlayerBullet>(
                kBombIniForBulletSrc->BLTBLKDMGRate, gun->GunHosterATK());
        case WeaponHosterType::EnemyRoleBase:
            if (!kBombIniForBulletSrc) {
                return nullptr;
            }
            return std::make_shared<cRunnintTimeBombSrcInfo_EnemyBullet>(kBombIniForBulletSrc->BLTBLKDMGRate,
                                                                         gun->GunHosterATK());
        default:
            engine::Log::Error("找不到枪的拥有者,运行场景物爆炸");
            return nullptr;
    }
}
