// What an explosion reaches and what it sets off: the target kinds and radius of its configuration,
// the camera and phone shakes, and the ids a bullet's group of bomb units asks for.
#include "game/combat/BulletsBase.h"
#include "tests/game/combat/bombs/BombArena.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace EventDefine;
using bomb_arena::BombArena;
using bomb_arena::PHONE;
using bomb_arena::SHAKE;

// The radius for most explosions here. The reach cases sit 0.01 inside or outside it, or exactly
// on it.
constexpr float kR = 3.0f;

class BombTargets : public BombArena {
protected:
    // A shown, aimable enemy far from the character.
    EnemyRoleBase* Enemy() {
        EnemyRoleBase* enemy = Spawn({0, 0, 30});
        // Lets the show time pass; until then the enemy cannot be aimed at and explosions pass it
        // over.
        rt.RunFor(0.6);
        // An assertion that returns cannot be used in a function with a result, so a failed spawn
        // is reported here and the caller still receives the pointer.
        EXPECT_TRUE(enemy && enemy->CouldBeAimed());
        return enemy;
    }
    // Sets off one explosion of a new configuration at the point and steps to its announcement.
    std::set<std::int32_t> Explode(std::vector<std::string> kinds, const engine::Vec3& at) {
        // Meant to be called once in a test: the id is fixed, exactly one heard explosion is
        // expected, and the targets are read from the first.
        AddIni(200, kR, std::move(kinds));
        Request(200, at, 0.0f);
        rt.Step();
        EXPECT_EQ(explosions.events.size(), 1u);
        return FirstTargets();
    }
};

// ---- Radius by kind

struct ReachCase {
    const char* name;
    const char* kind;
    float distance;  // from the target, along -Z
    bool reached;
};

class BombReach : public BombTargets, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(BombReach, shouldReachTheKindWithinItsRadius) {
    const ReachCase& c = GetParam();
    const std::string kind = c.kind;
    const BaseObject* target = rig.body;
    if (kind == "Enemy") {
        target = Enemy();
    } else if (kind == "SceneStuff") {
        target = Stuff({0, 0, 15});
    }
    ASSERT_NE(target, nullptr);
    // Read after the helper has run its frames, so any movement during the show time is already in
    // the position. An obstacle at z = 15 with a distance of 3 puts the explosion at z = 12.
    const engine::Vec3 at = target->MyBasePostion();
    const std::int32_t id = target->MyLocalSID();
    const std::set<std::int32_t> reached = Explode({c.kind}, at - engine::Vec3{0, 0, c.distance});
    EXPECT_EQ(reached.count(id) == 1, c.reached);
    // The arena holds other objects as well, so the count shows that a kind not named is left
    // alone.
    EXPECT_EQ(reached.size(), c.reached ? 1u : 0u) << "nothing else";
}

// The edge differs by kind: at exactly 3.0 the character is not reached but an obstacle is. The
// enemy is tried only 0.01 to either side, so its exact edge is not fixed here.
INSTANTIATE_TEST_SUITE_P(Cases, BombReach,
                         ::testing::ValuesIn(std::vector<ReachCase>{
                             {"playerInside", "Player", kR - 0.01f, true},
                             {"playerExactlyAtTheRadius", "Player", kR, false},
                             {"enemyInside", "Enemy", kR - 0.01f, true},
                             {"enemyOutside", "Enemy", kR + 0.01f, false},
                             {"obstacleAtTheRadius", "SceneStuff", kR, true},
                             {"obstacleOutside", "SceneStuff", kR + 0.01f, false},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BombTargets, shouldReachOnlyTheKindsItNamesEachOnce) {
    const EnemyRoleBase* enemy = Enemy();
    // Halfway between the two, about 15 units from each, so a radius of 100 takes in both and only
    // the named kinds decide.
    const engine::Vec3 centre = (enemy->MyLogicPos() + rig.body->CurrentPos()) * 0.5f;
    bombs->kBombIniRunningData->clear();
    // A repeated name and an empty one: the names end up in a set, so the character must be listed
    // once and the empty name must add nothing.
    AddIni(201, 100.0f, {"Player", "", "Player"});
    AddIni(202, 100.0f, {"Enemy", "Enemy"});
    AddIni(203, 100.0f, {"Player", "Enemy"});
    for (const std::int32_t id : {201, 202, 203}) {
        Request(id, centre, 0.0f);
    }
    rt.Step();
    ASSERT_EQ(explosions.events.size(), 3u);
    const auto ids = [&](std::size_t i) { return explosions.events[i].kBomber->MyTargetsSID; };
    EXPECT_EQ(ids(0), std::vector<std::int32_t>{rig.body->MyLocalSID()});
    EXPECT_EQ(ids(1), std::vector<std::int32_t>{enemy->MyLocalSID()});
    // Compared as a vector, so order counts: the enemy comes before the character although the
    // configuration names Player first.
    EXPECT_EQ(ids(2), (std::vector<std::int32_t>{enemy->MyLocalSID(), rig.body->MyLocalSID()}));
}

TEST_F(BombTargets, shouldNotReachAnEnemyBackInItsPoolOrNotYetAimable) {
    EnemyRoleBase* pooled = Enemy();
    // Taken before the enemy goes back, since its position in the pool need not be where it stood.
    const engine::Vec3 at = pooled->MyLogicPos();
    SendBack(pooled);
    EnemyRoleBase* showing = Spawn({0, 0, 60});  // still in its show time
    ASSERT_NE(showing, nullptr);
    ASSERT_FALSE(showing->CouldBeAimed());
    AddIni(204, kR, {"Enemy"});
    Request(204, at, 0.0f);
    // Aimed at the enemy's own position, so distance cannot be why it is missed. The single step
    // that follows must stay within its show time.
    Request(204, showing->MyLogicPos(), 0.0f);
    rt.Step();
    ASSERT_EQ(explosions.events.size(), 2u);
    EXPECT_TRUE(explosions.events[0].kBomber->MyTargetsSID.empty());
    EXPECT_TRUE(explosions.events[1].kBomber->MyTargetsSID.empty());
}

TEST_F(BombTargets, shouldNotReachAnObstacleThatAttacksCannotBreakOrThatIsBackInItsPool) {
    // Both obstacles lie within the radius of 3, at 0 and 1 units from the explosion, so an empty
    // result comes from their state and not from distance.
    const SceneStuffObjBase* solid = Stuff({0, 0, 15}, scene_stuff_test::kSolid);
    SceneStuffObjBase* parked = Stuff({0, 0, 16});
    ASSERT_TRUE(solid && parked);
    parked->KillMySelf(false);
    ASSERT_TRUE(Parked(parked));
    EXPECT_TRUE(Explode({"SceneStuff"}, {0, 0, 15}).empty());
}

// ---- Shakes

struct ShakeCase {
    const char* name;
    SHAKE camera;
    PHONE phone;
    bool cameraShakes;
    bool phoneShakes;
};

class BombShakes : public BombTargets, public ::testing::WithParamInterface<ShakeCase> {};

TEST_P(BombShakes, shouldShakeThePhoneOnlyAlongWithTheCamera) {
    const ShakeCase& c = GetParam();
    AddIni(300, kR, {}, c.camera, c.phone);
    Request(300, {0, 0, -50}, 0.0f);
    rt.Step();
    ASSERT_EQ(explosions.events.size(), 1u);
    // Stops the test when the count is wrong, because the first event is read next.
    ASSERT_EQ(cameraShakes.events.size(), c.cameraShakes ? 1u : 0u);
    if (c.cameraShakes) {
        EXPECT_EQ(cameraShakes.events[0].type, c.camera);
        EXPECT_TRUE(cameraShakes.events[0].ImmediatelyTriggered);
    }
    ASSERT_EQ(phoneShakes.events.size(), c.phoneShakes ? 1u : 0u);
    if (c.phoneShakes) {
        EXPECT_EQ(phoneShakes.events[0].type, c.phone);
    }
}

// The first case carries the rule: a phone kind is set, yet without a camera shake the phone stays
// still too.
INSTANTIATE_TEST_SUITE_P(Cases, BombShakes,
                         ::testing::ValuesIn(std::vector<ShakeCase>{
                             {"noCameraShakeWithAPhoneKindShakesNeither", SHAKE::PLAYER_CLOSE_COMBAT_NONE,
                              PHONE::HIT_ENEMY_IN_MELEE, false, false},
                             {"cameraOnly", SHAKE::BOMB_SHAKE_CAMERA_2, PHONE::PHONE_SHAKE_TYPE_NONE, true,
                              false},
                             {"cameraAndPhone", SHAKE::BOMB_SHAKE_CAMERA_3, PHONE::BOMB_3, true, true},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- A bullet's group of units

struct GroupCase {
    const char* name;
    bool sameCore;
    std::vector<std::int32_t> ids;
};

class BombGroups : public BombTargets, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(BombGroups, shouldTurnEachUnitOfTheBulletIntoAnExplosionOfItsId) {
    const GroupCase& c = GetParam();
    for (const std::int32_t id : {5001, 5002, 5003}) {
        AddIni(id, kR, {});
    }
    auto* bullet = engine::GameObject::Create("Bullet")->AddComponent<BulletsBase>();
    // The bullet is built bare, without being fired, so everything the explosion needs from it is
    // set by hand.
    bullet->bCouldBombSelf = true;
    bullet->iBombBaseIniID = 5001;
    bullet->bIfBombUnitsCoreSame = c.sameCore;
    for (int i = 0; i < 3; ++i) {
        // The number of units decides the number of explosions. Their ids count up from the base,
        // 5001, 5002, 5003, or stay at 5001 for all three when the cores are the same.
        bullet->kBombCoreIniUnits.push_back(std::make_shared<cBulletBombIniUnit>());
    }
    bullet->BulletBombSelf();
    // Checked before the step, while the requests are still waiting; the default units go off
    // together in the next one.
    ASSERT_EQ(bombs->kAllWaittingBombing.size(), 3u);
    rt.Step();
    ASSERT_EQ(explosions.events.size(), 3u);
    std::vector<std::int32_t> ids;
    for (const E_AnnounceTargetsBeBombed& e : explosions.events) {
        ids.push_back(e.kBomber->BombIni->iBombIniID);
    }
    // Also fixes the order: explosions are announced in the order of the bullet's units.
    EXPECT_EQ(ids, c.ids);
}

INSTANTIATE_TEST_SUITE_P(Cases, BombGroups,
                         ::testing::ValuesIn(std::vector<GroupCase>{
                             {"differentCores", false, {5001, 5002, 5003}},
                             {"sameCore", true, {5001, 5001, 5001}},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
