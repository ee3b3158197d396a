// The character's melee against real enemies from the enemies manager: a strike reaches exactly the
// living enemies inside its hit box, and the step-in heads for the near lock (in bullet time it stops
// just in front of it).
#include "game/player/RoleBodyShellMain.h"
#include "tests/game/combat/BulletTestScene.h"
#include "tests/game/enemies/EnemiesManagerFixture.h"

#include <optional>

namespace {

using enemies_manager_test::EnemiesManagerArena;
using namespace EventDefine;

class MeleeEnemies : public EnemiesManagerArena {
protected:
    // The character is built at the origin, so the spawn positions in these tests are also the
    // enemies' offsets from it.
    void BeforeTheFirstFrame() override {
        rig = character_rig::Build({0, 0, 0});
        rig.body->UseFixedUpdata2ControlPostionChange = false;  // it stands where the test puts it
    }
    character_rig::Rig rig;
};

// Each of the three enemies checks one rule. The one at z 2 is within the reach of 3, the one at z
// 4 is past it, and the one at (1, 0, 1) stands within the box but has been sent back, so only its
// state can keep it out of the strike.
TEST_F(MeleeEnemies, shouldStrikeOnlyTheLivingEnemiesInsideItsBox) {
    // The box runs from 1 behind the character to 3 ahead, 1.5 to each side.
    EnemyRoleBase* inside = Spawn({0, 0, 2});
    EnemyRoleBase* ahead = Spawn({0, 0, 4});
    EnemyRoleBase* parked = Spawn({1, 0, 1});
    rt.RunFor(0.6);
    SendBack(parked);
    // Both listeners start after the send-back, so the counts below hold nothing but what this one
    // strike causes.
    bullettest::Heard<E_AttackedByNearWeaponFromPlayer> strikes;
    bullettest::Heard<E_EnemyRoleTakeDamageDisplayEvent> hurt;
    rig.body->AE_SlashAttack(0);
    ASSERT_EQ(strikes.events.size(), 1u);
    ASSERT_NE(strikes.events[0].kTargetSID, nullptr);
    EXPECT_EQ(*strikes.events[0].kTargetSID, (std::unordered_set<std::int32_t>{inside->MyLocalSID()}));
    ASSERT_EQ(hurt.events.size(), 1u) << "the manager hands the strike on; the listed one takes it";
    EXPECT_EQ(hurt.events[0].enemy.Get(), inside);
    EXPECT_LT(inside->fHPCurrent, 30.0f);
    EXPECT_FLOAT_EQ(ahead->fHPCurrent, 30.0f);
}

// At z 6 the enemy is twice the reach away. A strike that hits nobody must send no event at all,
// not an event with an empty set.
TEST_F(MeleeEnemies, shouldStrikeNoOneWithNoEnemyInTheBox) {
    Spawn({0, 0, 6});
    rt.RunFor(0.6);
    bullettest::Heard<E_AttackedByNearWeaponFromPlayer> strikes;
    rig.body->AE_SlashAttack(0);
    EXPECT_TRUE(strikes.events.empty());
}

struct DirCase {
    const char* name;
    std::optional<engine::Vec3> lockAt;  // none: no near lock
    engine::Vec3 dir;
};

class MeleeStepDirection : public MeleeEnemies, public ::testing::WithParamInterface<DirCase> {};

// The height is dropped before normalising: (3, 5, 4) becomes (3, 0, 4) with length 5, which gives
// (0.6, 0, 0.8). A lock behind at z -4 gives the same result, because the forward part loses its
// sign. With no lock, or a lock at zero distance, there is nothing to normalise and the answer is
// straight ahead.
TEST_P(MeleeStepDirection, shouldHeadFlatForTheNearLockAndNeverBackwards) {
    if (GetParam().lockAt) {
        rig.body->kLockedEnemyNear = Spawn(*GetParam().lockAt);
    }
    const engine::Vec3 dir = rig.body->MyDirToLockedEnemyNearOmitY();
    EXPECT_NEAR(dir.x, GetParam().dir.x, 1e-4f);
    EXPECT_NEAR(dir.y, GetParam().dir.y, 1e-4f);
    EXPECT_NEAR(dir.z, GetParam().dir.z, 1e-4f);
}

const DirCase kDirCases[] = {
    {"noLock", std::nullopt, {0, 0, 1}},
    {"ahead", engine::Vec3{3, 5, 4}, {0.6f, 0, 0.8f}},
    {"behind", engine::Vec3{3, 0, -4}, {0.6f, 0, 0.8f}},
    {"onTheSpot", engine::Vec3{0, 0, 0}, {0, 0, 1}},
};
INSTANTIATE_TEST_SUITE_P(Cases, MeleeStepDirection, ::testing::ValuesIn(kDirCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The direction comes back through the argument and the settings through the pointer, where null
// means no step. With the lock at 10 and a minimum distance of 1, there are 9 units to cover in
// 0.5 s, so the speed is 18.
TEST_F(MeleeEnemies, shouldStepInBulletTimeToJustBeforeTheNearLock) {
    rig.body->kBulletTimeSlashStepIn.fTimeLen = 0.5f;
    rig.body->fDistanceMinFromBoss = 1.0f;
    engine::Vec3 dir{0.0f};
    EXPECT_NE(rig.body->ReturnAddjustedSlashStepInForBulletTime(dir), nullptr) << "no lock: the settings";
    EXPECT_EQ(dir, (engine::Vec3{0, 0, 1}));

    rig.body->kLockedEnemyNear = Spawn({0, 0, 10});
    const cSlashNearAttackStepParemeters* step = rig.body->ReturnAddjustedSlashStepInForBulletTime(dir);
    ASSERT_NE(step, nullptr);
    EXPECT_NEAR(dir.z, 1.0f, 1e-5f);
    EXPECT_NEAR(step->fSpeed, 9.0f / 0.5f, 1e-4f) << "arrives 1 before it when the step ends";

    // The speed is distance over time, so a length of zero has no usable speed and must be refused
    // even though the lock is still 9 units too far.
    rig.body->kBulletTimeSlashStepIn.fTimeLen = 0.0f;
    EXPECT_EQ(rig.body->ReturnAddjustedSlashStepInForBulletTime(dir), nullptr) << "a step of no length";
    rig.body->kBulletTimeSlashStepIn.fTimeLen = 0.5f;
    // The lock at 1 equals the minimum distance, which leaves 0 units to cover. The length is set
    // back to 0.5 first, so that distance is the only ground for this refusal.
    rig.body->kLockedEnemyNear = Spawn({0, 0, 1});
    EXPECT_EQ(rig.body->ReturnAddjustedSlashStepInForBulletTime(dir), nullptr) << "already there";
}

}  // namespace
