// The enemy actor built from the shipped ranged shooter in a small arena, stepped by the real frame loop:
// spawn values, facing and following, keeping to the ground under gravity, the fall and behind deaths,
// the re-placing of hidden enemies and the reset of a pooled enemy.
#include "app/RegisterGameComponents.h"
#include "core/app/ClientApp.h"
#include "core/app/GameSceneManager.h"
#include "core/data/LevelRecords.h"
#include "core/events/EventDefineProgress.h"
#include "core/events/EventManager.h"
#include "core/foundation/motion/SpeedPluginsChargerManager.h"
#include "core/foundation/pools/SimpleGameObjPool.h"
#include "core/foundation/util/UpwardLink.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/core/Time.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/enemies/EnemiesManager.h"
#include "game/enemies/EnemyRoleBase.h"
#include "game/player/GunBase.h"
#include "game/player/MainPlayerLogicView.h"
#include "tests/game/enemies/EnemyArena.h"
#include "tests/game/player/CharacterRig.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using KIND = PublicConst::ENEMY_DEATH_KIND;

using enemy_arena::EnemyArena;
using enemy_arena::kTemplate;

TEST_F(EnemyArena, shouldTakeItsSpawnValuesAndArmItsGunWithItsAttack) {
    EnemyRoleBase* enemy = Spawn({0, 0, 20});
    rt_.Step();
    EXPECT_EQ(enemy->HPMax, 30);
    EXPECT_FLOAT_EQ(enemy->fHPCurrent, 30.0f);
    // A null unit is allowed and leaves the values of the template, here 30 HP, in place.
    enemy->OnInitOnBorn(nullptr);
    EXPECT_EQ(enemy->HPMax, 30) << "no unit changes nothing";
    EnemyGrowthUpUnit unit;
    unit.fEnemyGrowth_Hp = 120;
    unit.fEnemyGrowth_RangeAttack = 14.0f;
    unit.fEnemyGrowth_NearAttack = 9.0f;
    unit.dropItemPackId = 77;
    // Maximum and current HP are set together, so an enemy that has just been given its unit
    // starts at full health: 120 of 120.
    enemy->OnInitOnBorn(&unit);
    EXPECT_EQ(enemy->HPMax, 120);
    EXPECT_FLOAT_EQ(enemy->fHPCurrent, 120.0f);
    EXPECT_EQ(enemy->HPCurrent(), 120);
    EXPECT_FLOAT_EQ(enemy->ENMATK(), 14.0f);
    EXPECT_FLOAT_EQ(enemy->ENMNEARATK(), 9.0f);
    EXPECT_EQ(enemy->DropItemPackId, 77);
    // With a coefficient of 1 the result is 28, twice the ranged attack of 14 that the unit
    // brought.
    EXPECT_FLOAT_EQ(enemy->kValueLogicObjectBase()->GENDMG(1.0f), 28.0f);
    GunBase* gun = enemy->CurrentUsingGun();
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->kHosterType, WeaponHosterType::EnemyRoleBase);
    // The gun carries its owner's SID and reads its attack through the owner, which is why it
    // reports 14 after the unit has been applied, with no step in between.
    EXPECT_EQ(gun->SIDUser, enemy->MyLocalSID());
    EXPECT_FALSE(gun->bAutoShoot);
    EXPECT_FLOAT_EQ(gun->GunHosterATK(), 14.0f);
    ASSERT_NE(enemy->MyBodyRenderer(), nullptr);
    EXPECT_EQ(enemy->MyBodyRenderer()->gameObject()->Tag(), "EnemyBodyTag");
    // The enemy stands at height 0, so these are offsets from its feet: 0.9 to the centre and 1.9
    // to the top point.
    EXPECT_NEAR(enemy->MyWorldCenterPos().y, 0.9f, 1e-3f);
    EXPECT_NEAR(enemy->MyWorldCenterPosTop().y, 1.9f, 1e-3f);
}

TEST_F(EnemyArena, shouldBeAimedAtOnlyHalfASecondAfterItsBirthAndWhileShownAndAlive) {
    EnemyRoleBase* enemy = Spawn({0, 0, 20});
    rt_.Step();
    EXPECT_FALSE(enemy->CouldBeAimed());
    // One step of 0.02 s plus 0.6 s is 0.62 s of life, past the half second in which a new enemy
    // cannot be aimed at.
    rt_.RunFor(0.6);
    EXPECT_TRUE(enemy->CouldBeAimed());
    enemy->bRealHideFlag = true;
    EXPECT_FALSE(enemy->CouldBeHurt());
    // Cleared again, so that the empty HP is the one reason left for the last refusal.
    enemy->bRealHideFlag = false;
    enemy->fHPCurrent = 0.0f;
    EXPECT_FALSE(enemy->CouldBeAimed());
}

// Where the character stands and the unit direction expected of an enemy at (0, 0, 10). The
// expected y is 0 in each row.
struct FaceCase {
    engine::Vec3 hero;
    engine::Vec3 expected;
};

class EnemyFacing : public EnemyArena, public ::testing::WithParamInterface<FaceCase> {};

TEST_P(EnemyFacing, shouldFaceTheCharacterOnTheGroundPlaneOrKeepItsForward) {
    Hero(GetParam().hero);
    EnemyRoleBase* enemy = Spawn({0, 0, 10});
    rt_.Step();
    const engine::Vec3 dir = enemy->Face2MainPlayerDirOmitY();
    EXPECT_NEAR(dir.x, GetParam().expected.x, 1e-4f);
    EXPECT_NEAR(dir.y, GetParam().expected.y, 1e-4f);
    EXPECT_NEAR(dir.z, GetParam().expected.z, 1e-4f);
}

// For the last row, (3, 0, 14) minus (0, 0, 10) is (3, 0, 4) with length 5, which gives (0.6, 0,
// 0.8). In the row straight above, the offset is zero once height is dropped and has no direction,
// so the forward of -z stands.
INSTANTIATE_TEST_SUITE_P(Cases, EnemyFacing,
                         ::testing::ValuesIn(std::vector<FaceCase>{
                             {{0, 0, 0}, {0, 0, -1}},
                             {{0, 5, 0}, {0, 0, -1}},   // height does not count
                             {{10, 0, 10}, {1, 0, 0}},  // beside it
                             {{0, 3, 10}, {0, 0, -1}},  // straight above: keeps its forward
                             {{3, 0, 14}, {0.6f, 0, 0.8f}},
                         }));

TEST_F(EnemyArena, shouldKeepItsForwardWithoutACharacterAndFollowALockedCharacter) {
    EnemyRoleBase* enemy = Spawn({0, 0, 10});
    rt_.Step();
    EXPECT_NEAR(enemy->Face2MainPlayerDirOmitY().z, -1.0f, 1e-4f) << "faces backwards when made";
    // Without a character there is nothing to lock on to: no charger is started and the caller
    // gets null, which it must be ready for.
    EXPECT_EQ(enemy->StartMoveBy_ENEMY_MOVE_TYPE_DIR_LOCK_2_PLAYER(0, 0, 3, 1, 5), nullptr);
    Hero({4, 0, 0});
    rt_.Step();
    ASSERT_NE(enemy->StartMoveBy_ENEMY_MOVE_TYPE_DIR_LOCK_2_PLAYER(0, 0, 3, 1, 5), nullptr);
    const float before = glm::length(enemy->CurrentPos() - rig_.go->transform()->Position());
    rt_.RunFor(1.0);
    const float after = glm::length(enemy->CurrentPos() - rig_.go->transform()->Position());
    EXPECT_NEAR(before - after, 3.0f, 0.3f) << "3 units a second toward the character";
    // The way from (0, 0, 10) to (4, 0, 0) is about 10.8 long, so 3 units along it move x by about
    // 1.1. A walk straight along -z would leave x at 0 and fail here.
    EXPECT_GT(enemy->CurrentPos().x, 0.5f);
}

TEST_F(EnemyArena, shouldLandUnderGravityAndMoveOnlyOnTheGround) {
    Hero();
    EnemyRoleBase* enemy = Spawn({0, 2, 30});
    rt_.RunFor(1.0);
    EXPECT_NEAR(enemy->CurrentPos().y, 0.0f, 0.05f) << "the rigid body rests on the ground";
    EXPECT_TRUE(enemy->OnGround());
    enemy->StartMoveBy_ENEMY_MOVE_TYPE_DIR_PRE_SET(0, 0, 2, 1, 1.0f, {0, 0, -1});
    // Read after the move is started but before a step, so it is still the starting point. At 2
    // units a second, 0.5 s along -z must take one unit off it.
    const float z = enemy->CurrentPos().z;
    rt_.RunFor(0.5);
    EXPECT_NEAR(enemy->CurrentPos().z, z - 1.0f, 0.1f);
    EXPECT_NEAR(enemy->CurrentPos().y, 0.0f, 0.05f);
}

TEST_F(EnemyArena, shouldDropEveryChargerWhenAWallBlocksTheWay) {
    Hero();
    EnemyRoleBase* enemy = Spawn({0, 0, 30});
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    wall->SetLayer(character_rig::kObstaclesLayer);
    // The wall is 0.2 deep around z 29.7, so its near face is at 29.8, just 0.2 from the enemy's
    // position. The push toward -z is therefore blocked from its first frame.
    wall->transform()->SetPosition({0, 0.5f, 29.7f});
    wall->AddComponent<engine::BoxCollider>()->SetSize({4, 2, 0.2f});
    rt_.RunFor(0.5);
    enemy->OnHitBack2Move(5, 1, {0, 0, -1});
    const float z = enemy->CurrentPos().z;
    rt_.Step(2);
    EXPECT_NEAR(enemy->CurrentPos().z, z, 1e-3f);
    // Standing still is not enough: the blocked charger must be gone from the manager, or the push
    // could carry on once the way is free.
    EXPECT_TRUE(enemy->MySpeedPluginsChargerManager()->kAllSpeedCharger.Count() == 0);
}

// One way to die without being shot: the place, the extra floor it needs and the kind expected.
// The name becomes the suffix of the test's name.
struct DeathCase {
    const char* name;
    engine::Vec3 at;
    bool fallBelow;  // a "CheckerFallBelow" floor under the ground's edge
    KIND kind;
};

class EnemyDeaths : public EnemyArena, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(EnemyDeaths, shouldDieOnceWithItsKindAndGoAfterASecond) {
    Hero({0, 0, 100});
    if (GetParam().fallBelow) {
        engine::GameObject* below = engine::GameObject::Create("Below");
        below->SetLayer(character_rig::kCheckerLayer);
        below->SetTag("CheckerFallBelow");
        // With its size of 20 x 1 x 100 this floor spans x 50 to 70 and z 70 to 170, with its top
        // at -1. An enemy at (60, 0, 120) is over it from the start.
        below->transform()->SetPosition({60, -1.5f, 120});
        below->AddComponent<engine::BoxCollider>()->SetSize({20, 1, 100});
    }
    EnemyRoleBase* enemy = Spawn(GetParam().at);
    rt_.RunFor(1.0);
    ASSERT_TRUE(enemy->Dead());
    EXPECT_EQ(enemy->MyDeathKind, GetParam().kind);
    ASSERT_EQ(deaths_.size(), 1u);
    EXPECT_EQ(deaths_[0].Get(), enemy);
    EXPECT_FALSE(enemy->CouldBeAimed());
    // A Ref reads as null once its object is destroyed. The raw pointer would dangle by then, so
    // the later check goes through this.
    const engine::Ref<EnemyRoleBase> ref(enemy);
    rt_.RunFor(3.5);
    EXPECT_EQ(ref.Get(), nullptr) << "an enemy no pool made is destroyed";
    // Still one entry after the enemy has gone: the frames between death and removal must not
    // announce it a second time.
    EXPECT_EQ(deaths_.size(), 1u);
}

// The falling enemy stands 20 ahead of the character at z 100, so it cannot count as left behind.
// The other stands 10 behind it.
INSTANTIATE_TEST_SUITE_P(Cases, EnemyDeaths,
                         ::testing::ValuesIn(std::vector<DeathCase>{
                             {"Fell", {60, 0, 120}, true, KIND::ENEMY_DEATH_KIND_FALL},
                             {"LeftBehind", {0, 0, 90}, false, KIND::ENEMY_DEATH_KIND_BEHIND},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyArena, shouldNotDieWhileStandingOnGroundOrLessThanTheMarginBehind) {
    Hero({0, 0, 100});
    // 8 behind the character at z 100 is tolerated, while the 10 of the LeftBehind case is not, so
    // the margin lies between them.
    EnemyRoleBase* enemy = Spawn({0, 0, 92});
    rt_.RunFor(1.0);
    EXPECT_FALSE(enemy->Dead());
    EXPECT_TRUE(deaths_.empty());
}

TEST_F(EnemyArena, shouldPlaceOnlyAHiddenEnemyAtAPointAheadAndWaitFarAwayWhileThereIsNone) {
    Hero();
    // The enemies manager picks the point.
    engine::GameObject::Create("Enemies")->AddComponent<EnemiesManager>();
    rt_.Step();
    // The last argument spawns it hidden. The shown enemy beside it is the control that must not
    // be moved.
    EnemyRoleBase* hidden = Spawn({0, 0, 5}, true);
    EnemyRoleBase* shown = Spawn({2, 0, 5});
    rt_.RunFor(0.3);
    EXPECT_EQ(hidden->CurrentPos(), EnemyRoleBase::skHiddenWaitPostion) << "no point yet";
    EXPECT_TRUE(hidden->RealHideFlag());
    // A kinematic body is not pulled by gravity, so the enemy can be parked at the waiting
    // position without falling. It becomes dynamic again once it is placed.
    EXPECT_TRUE(hidden->MyPhyHelperBase()->MyRigidbody()->IsKinematic());
    scene_->kCurrentEnemyRebornPoints = {{0, 0, 20}, {1, 0, 60}, {0, 0, 90}};
    // One step is enough, since a hidden enemy tries again each frame until a point exists. Of the
    // three points the middle one, at z 60, must be taken.
    rt_.Step();
    EXPECT_EQ(hidden->CurrentPos(), (engine::Vec3{1, 0, 60}));
    EXPECT_FALSE(hidden->RealHideFlag());
    EXPECT_FALSE(hidden->MyPhyHelperBase()->MyRigidbody()->IsKinematic());
    EXPECT_NEAR(shown->CurrentPos().x, 2.0f, 1e-3f);
    EXPECT_NEAR(shown->CurrentPos().z, 5.0f, 1e-3f);
}

TEST_F(EnemyArena, shouldResetAPooledEnemyOnceAndNeverStepItInThePool) {
    Hero({0, 0, 100});
    SimpleGameObjPool* pool = Pool();
    ASSERT_NE(pool, nullptr);
    auto take = [&](const engine::Vec3& at) {
        engine::GameObject* go = pool->PopCacheGameObjByStrKey("Enemy_RangedShooter");
        EnemyRoleBase* enemy = go->GetComponent<EnemyRoleBase>();
        EnemyGrowthUpUnit unit;
        unit.fEnemyGrowth_Hp = 500;
        unit.fEnemyGrowth_RangeAttack = 40.0f;
        enemy->OnInitOnBorn(&unit);  // the manager writes the spawn values before showing it
        go->transform()->SetParent(nullptr);
        go->transform()->SetPosition(at);
        go->SetActive(true);
        Fight(enemy);
        // The list is replaced and not added to, because the pool hands out the same enemy twice
        // and it must not be stepped twice in a frame.
        stepper_->enemies = {engine::Ref<EnemyRoleBase>(enemy)};
        return enemy;
    };
    // 20 behind the character, so it is left behind at its very first step.
    EnemyRoleBase* enemy = take({0, 0, 80});
    EXPECT_FLOAT_EQ(enemy->fHPCurrent, 500.0f);
    rt_.Step();
    EXPECT_EQ(enemy->MyDeathKind, KIND::ENEMY_DEATH_KIND_BEHIND);
    rt_.RunFor(2.0);
    ASSERT_TRUE(enemy->InPool) << "left behind, then back in the pool after a second";
    EXPECT_EQ(enemy->HPMax, 30) << "the template's values, not the first spawn's";
    EXPECT_FLOAT_EQ(enemy->fHPCurrent, 30.0f);
    EXPECT_FLOAT_EQ(enemy->ENMATK(), 8.0f);
    EXPECT_EQ(enemy->MyDeathKind, KIND::ENEMY_DEATH_KIND_INVALID);
    EXPECT_FALSE(enemy->LastDead);
    EXPECT_TRUE(enemy->DoneBeforeReturn);
    // 3 is a marker value. If the second OnBeforeReturn ran its reset again, it would overwrite
    // this with the template's 30.
    enemy->fHPCurrent = 3.0f;
    enemy->OnBeforeReturn();
    EXPECT_FLOAT_EQ(enemy->fHPCurrent, 3.0f) << "a second return resets nothing";
    enemy->fHPCurrent = 30.0f;
    const engine::Vec3 parked = enemy->CurrentPos();
    // Called by hand, since a pooled enemy has to ignore a step even if someone still holds it in
    // a list. The exact comparison allows no movement at all.
    enemy->OnUpdateCall(0.02f);
    EXPECT_EQ(enemy->CurrentPos(), parked);
    EXPECT_FALSE(enemy->CouldBeAimed());
    EnemyRoleBase* again = take({0, 0, 130});
    EXPECT_EQ(again, enemy);
    rt_.RunFor(0.6);
    EXPECT_FLOAT_EQ(again->fHPCurrent, 500.0f);
    // The flag has to be cleared for the new life, or the next return would take the reset as done
    // and skip it.
    EXPECT_FALSE(again->DoneBeforeReturn);
    EXPECT_TRUE(again->CouldBeAimed());
    // Two lives but one death: neither the reset nor the second spawn may report another.
    EXPECT_EQ(deaths_.size(), 1u);
}

}  // namespace
