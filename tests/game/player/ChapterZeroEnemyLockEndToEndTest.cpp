// The character against a ranged shooter in chapter 0, through the real frame loop: the test makes the
// enemy ahead as the wave spawner would; the running character locks on to it in its sector, hands the
// lock to its gun, and its bullets reach the enemy, kill it and send it back to its pool, after which
// nothing aims at it any more.
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "engine/anim/AimController.h"
#include "engine/anim/AimSolver.h"
#include "game/combat/BulletTarget.h"
#include "game/enemies/EnemiesManager.h"
#include "game/enemies/EnemyRoleBase.h"
#include "game/player/GunBase.h"
#include "tests/game/ChapterZeroScenario.h"
#include "tests/game/combat/BulletTestScene.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace EventDefine;

class ChapterZeroEnemyLock : public ChapterZeroScenario {};

TEST_F(ChapterZeroEnemyLock, shouldLockOnToTheShooterAheadShootItDeadAndLetItGoWhenItIsBackInItsPool) {
    EnemiesManager* enemies = EnemiesManager::kEnemyManagerInstance();
    ASSERT_NE(enemies, nullptr) << "the chapter scene has its enemies manager";
    EmptyTheChapterLevels();  // the one enemy is the test's
    EventManager::Call(E_MainPlayerStartSelectWeapon(1011000));
    GunBase* rifle = hero->CurrentUseGun();
    ASSERT_NE(rifle, nullptr);

    // Inside the aiming ring (55 to 70 from the character), straight ahead.
    const engine::Vec3 at = hero->MyLogicPostion() + engine::Vec3{0, 0, 66};
    EnemyRoleBase* shooter = enemies->CreateSingleEnemyByPrefabName(at, "Enemy_RangedShooter");
    ASSERT_NE(shooter, nullptr);
    const engine::Ref<EnemyRoleBase> ref(shooter);
    rt->RunFor(0.6);  // past the half second in which a new enemy cannot be aimed at
    ASSERT_TRUE(shooter->CouldBeAimed());
    EXPECT_EQ(hero->LockEnemyForAutoAim.Get(), nullptr) << "no lock while the character stands";

    bullettest::Heard<E_BulletHitTarget> hits;
    bullettest::Heard<E_EnemyEnter2Death> deaths;
    ASSERT_NO_FATAL_FAILURE(StartTheRun());
    ASSERT_TRUE(StepUntil(*rt, 1.0, [&] { return hero->LockEnemyForAutoAim.Get() == shooter; }))
        << "locked in the run";
    rt->Step();
    EXPECT_EQ(rifle->CurrentLockTargetFromUser(), shooter->BulletTargetTrans()) << "the gun holds the lock";
    EXPECT_EQ(hero->MyAimControler()->Target(), shooter->BulletTargetTrans())
        << "the arms aim at its hit box";

    const int hitBox = shooter->MyBulletTarget()->MyLocalSID();
    ASSERT_TRUE(StepUntil(*rt, 3.0, [&] {
        return std::any_of(hits.events.begin(), hits.events.end(), [hitBox](const E_BulletHitTarget& e) {
            return e.iTargetBaseObjLocalSID == hitBox;
        });
    })) << "its bullets reach the shooter";

    ASSERT_TRUE(StepUntil(*rt, 6.0, [&] { return !deaths.events.empty(); })) << "and kill it";
    EXPECT_EQ(deaths.events[0].kThisEnemy.Get(), shooter);
    EXPECT_EQ(shooter->MyDeathKind, PublicConst::ENEMY_DEATH_KIND::ENEMY_DEATH_KIND_RANGE);
    EXPECT_NE(hero->LockEnemyForAutoAim.Get(), shooter) << "a dead enemy is no lock";
    ASSERT_TRUE(StepUntil(*rt, 2.0, [&] { return ref.Get() && ref->InPoolAndUsePoolFlag(); }))
        << "it goes back to its pool";
    rt->Step();
    EXPECT_NE(hero->LockEnemyForAutoAim.Get(), shooter);
    EXPECT_NE(rifle->CurrentLockTargetFromUser(), shooter->BulletTargetTrans());
    EXPECT_TRUE(
        enemies->FindDistancedAliveEnemy(shooter->MyLogicPos(), 1000.0f, 0.0f, false, false, false).empty());
    EXPECT_FALSE(enemies->ExistAliveEnemy());
}

}  // namespace
