/*
 * Checks how a weapon's serial id leads back to its owner kind, and how that kind decides the
 * source record of a bullet's bomb and the attack value of a gun. Each test makes its objects
 * under a headless runtime and steps it where destruction or the character's state must take hold
 * before the next check.
 */
#include "core/app/ClientApp.h"
#include "core/data/BombRecords.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/combat/BombSrcInfo.h"
#include "game/combat/BulletsBaseBasedOnManagerOnUpdate.h"
#include "game/player/RoleBodyShellMain.h"
#include "game/player/WeaponBase.h"
#include "tests/game/player/CharacterRig.h"
#include "tests/game/player/FakePlayerInventory.h"

#include <gtest/gtest.h>

namespace {

class WeaponOwner : public ::testing::Test {
protected:
    // Sets the owner kind straight after the component is added, with no step between, so a test
    // can look the gun up at once.
    WeaponBase* Gun(WeaponHosterType owner) {
        auto* w = engine::GameObject::Create("Gun")->AddComponent<WeaponBase>();
        w->kHosterType = owner;
        return w;
    }
    engine::HeadlessRuntime rt_;
};

TEST_F(WeaponOwner, shouldTellTheOwnerKindOfAWeaponByItsSerialId) {
    WeaponBase* enemyGun = Gun(WeaponHosterType::EnemyRoleBase);
    auto* notAWeapon = engine::GameObject::Create("Crate")->AddComponent<BaseObject>();
    EXPECT_EQ(WeaponBase::GetWeaponHosterType(enemyGun->MyLocalSID()), WeaponHosterType::EnemyRoleBase);
    EXPECT_EQ(WeaponBase::GetWeaponHosterType(notAWeapon->MyLocalSID()), WeaponHosterType::cTypeInvalidClass);
    EXPECT_EQ(WeaponBase::GetWeaponHosterType(0), WeaponHosterType::cTypeInvalidClass);
    // Keep the id now: the gun must not be read once it is destroyed, yet its old id must still be
    // answered with the invalid kind.
    const int sid = enemyGun->MyLocalSID();
    engine::Destroy(enemyGun->gameObject());
    rt_.Step();
    EXPECT_EQ(WeaponBase::GetWeaponHosterType(sid), WeaponHosterType::cTypeInvalidClass);
}

TEST_F(WeaponOwner, shouldGiveNoBombSourceWithoutABulletOrAUnit) {
    auto* bullet = engine::GameObject::Create("Bullet")->AddComponent<BulletsBaseBasedOnManagerOnUpdate>();
    // The bullet holds only the gun's id, so the main-bullet record expected below depends on that
    // id leading to a RoleBodyShellMain gun.
    bullet->SIDGun = Gun(WeaponHosterType::RoleBodyShellMain)->MyLocalSID();
    cBulletBombIniUnit unit;
    unit.BLTBLKDMGRate = 2.5f;
    EXPECT_EQ(WeaponBase::GetRunningTimeBombBulletInfp(nullptr, &unit), nullptr);
    EXPECT_EQ(WeaponBase::GetRunningTimeBombBulletInfp(bullet, nullptr), nullptr);
    const auto record = WeaponBase::GetRunningTimeBombBulletInfp(bullet, &unit);
    ASSERT_NE(record, nullptr);
    // Must stop the test on a mismatch, because the static_cast below does not check the record's
    // real type.
    ASSERT_EQ(record->kSrcType, cRunningTimeBombSrcInfoBase::SRC_TYPE::SRC_TYPE_MAIN_BULLET);
    EXPECT_FLOAT_EQ(static_cast<const cRunnintTimeBombSrcInfo_MainPlayerBullet&>(*record).BLTBLKDMGRate,
                    2.5f);
}

TEST_F(WeaponOwner, shouldCountTheCurrentCharactersAttackForItsGunsOnly) {
    engine::GameObject::Create("ClientApp")->AddComponent<ClientApp>();
    WeaponBase* heroGun = Gun(WeaponHosterType::RoleBodyShellMain);
    WeaponBase* enemyGun = Gun(WeaponHosterType::EnemyRoleBase);
    EXPECT_FLOAT_EQ(heroGun->GunHosterATK(), 0.0f) << "no character yet";
    character_rig::Rig rig = character_rig::Build();
    FakePlayerInventory equipped;
    equipped.attack = 5;
    rt_.Step();
    // Without a positive attack the next check could pass as 0 == 0, the same answer a gun gives
    // with no character.
    ASSERT_GT(rig.body->MCATK(), 0.0f);
    EXPECT_FLOAT_EQ(heroGun->GunHosterATK(), rig.body->MCATK());
    EXPECT_FLOAT_EQ(enemyGun->GunHosterATK(), 0.0f);
    EXPECT_FLOAT_EQ(Gun(WeaponHosterType::None)->GunHosterATK(), 0.0f);
}

}  // namespace
