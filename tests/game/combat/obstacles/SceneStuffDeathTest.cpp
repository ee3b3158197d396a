// An obstacle's life: spawn values, the one death per life by every path (with its event, self-bomb and
// look), the life time, the cull test, the creation checks, and the return to the pool with what it
// resets; a pooled obstacle back in its pool is never stepped, hit or shown.
#include "game/combat/BombSrcInfo.h"
#include "game/combat/drops/LevelItemDropsManager.h"
#include "tests/game/combat/obstacles/ObstacleFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace obstacle_test;

// Makes one entry for an obstacle's bomb list. The self-bomb adds the offset to the collider's
// centre, passes the delay on as it is, and puts BLKDMG in the source record that travels with the
// bomb.
std::shared_ptr<cSceneStuffBombIniUnit> Unit(const engine::Vec3& offset, float delay, float blkdmg) {
    auto unit = std::make_shared<cSceneStuffBombIniUnit>();
    unit->kBombDltPostion = offset;
    unit->kBombDelay = delay;
    unit->BLKDMG = blkdmg;
    return unit;
}

class DeathScene : public ObstacleScene {
protected:
    // Returns a living obstacle that has a pool bridge. The caller's settings run after the two
    // death names, so they can override them, and both run before the obstacle wakes. It is
    // spawned with 10 HP, a collide hurt of 5 and drop pack 101, numbers that the tests below
    // count on.
    SceneStuffObjBase* Pooled(const std::function<void(SceneStuffObjBase&)>& configure = {}) {
        SceneStuffObjBase* stuff = Make(
            {0, 0, 0},
            [&](SceneStuffObjBase& s) {
                s.kEffectWhenDeath = "Broken";
                s.kSoundEffectWhenDeath = "BrokenSound";
                if (configure) {
                    configure(s);
                }
            },
            true);
        // The place is away from the origin where the obstacle was made, so a death effect played
        // at the old place would show up as a wrong position.
        Spawn(stuff, {2, 0, 7}, 10.0f, 5.0f, 101);
        return stuff;
    }
};

TEST_F(DeathScene, shouldTakeTheLevelRowsValuesAndRestTheBodyAtSpawn) {
    SceneStuffObjBase* stuff = Make({0, 0, 0}, {}, true);
    // The body is disturbed while the obstacle is still parked, so the unit scale and zero
    // position checked below can only come from the spawn.
    stuff->transform()->GetChild(0)->SetLocalScale({2, 2, 2});
    stuff->transform()->GetChild(0)->SetLocalPosition({1, 1, 1});
    Spawn(stuff, {0, 0, 0}, 44.0f, 6.0f, 103);
    EXPECT_FLOAT_EQ(stuff->fIniHP, 44.0f);
    EXPECT_FLOAT_EQ(stuff->CurrentHP(), 44.0f);
    EXPECT_FLOAT_EQ(stuff->BLKDMG, 6.0f);
    EXPECT_EQ(stuff->DropItemPackId, 103);
    EXPECT_FLOAT_EQ(stuff->LifeTimeLeft(), 360.0f);
    EXPECT_EQ(stuff->MyChild()->LocalScale(), engine::Vec3(1, 1, 1));
    EXPECT_EQ(stuff->MyChild()->LocalPosition(), engine::Vec3(0, 0, 0));
    EXPECT_TRUE(stuff->UsingOnUpdateByManager);
    EXPECT_TRUE(stuff->kCollider()->IsTrigger());
    EXPECT_TRUE(Shown(stuff));
}

// One way to die. The flag says whether the death effect and sound must be played, or must both
// stay away.
struct DeathPath {
    const char* name;
    std::function<void(SceneStuffObjBase&)> kill;
    bool brokenLook;
};

class DeathPaths : public DeathScene, public ::testing::WithParamInterface<DeathPath> {};

// Runs for each entry of the table below. A pooled obstacle is parked within the killing call
// itself, so the pool flag, the inactive object and the hidden body can be checked at once,
// without stepping the runtime.
TEST_P(DeathPaths, shouldDieOnceWithItsEventAndGoBackToItsPool) {
    const DeathPath& c = GetParam();
    SceneStuffObjBase* stuff = Pooled();
    // Read before the kill, so the effect is compared with where the obstacle stood while alive.
    const engine::Vec3 at = stuff->transform()->Position();
    c.kill(*stuff);
    EXPECT_TRUE(stuff->Dead());
    ASSERT_EQ(destroyed.size(), 1u);
    EXPECT_EQ(destroyed[0].Get(), stuff);
    EXPECT_TRUE(stuff->InPoolAndUsePoolFlag());
    EXPECT_FALSE(stuff->gameObject()->ActiveSelf());
    EXPECT_FALSE(Shown(stuff));
    if (c.brokenLook) {
        ASSERT_EQ(effects.size(), 1u);
        EXPECT_EQ(effects[0].name, "Broken");
        EXPECT_EQ(effects[0].at, at);
        ASSERT_EQ(sounds.size(), 1u);
        EXPECT_EQ(sounds[0].name, "BrokenSound");
    } else {
        EXPECT_TRUE(effects.empty());
        EXPECT_TRUE(sounds.empty());
    }
    // Both a direct kill and further damage are tried on the dead obstacle; neither may add a
    // second event.
    stuff->KillMySelf(true);
    stuff->ChangeMyHP(-5.0f, false, true);
    EXPECT_EQ(destroyed.size(), 1u) << "death happens once per life";
}

// Exactly zero HP counts as dead: 10 - 10 = 0. With the second argument true the amount is a share
// of max HP, so -1.0 takes 1.0 * 10 = 10. The third argument decides whether the broken look is
// played.
INSTANTIATE_TEST_SUITE_P(
    Paths, DeathPaths,
    ::testing::ValuesIn(std::vector<DeathPath>{
        {"killWithTheBrokenLook", [](SceneStuffObjBase& s) { s.KillMySelf(true); }, true},
        {"killWithoutTheBrokenLook", [](SceneStuffObjBase& s) { s.KillMySelf(false); }, false},
        {"hurtToZero", [](SceneStuffObjBase& s) { s.ChangeMyHP(-10.0f, false, true); }, true},
        {"shareOfMaxHP", [](SceneStuffObjBase& s) { s.ChangeMyHP(-1.0f, true, false); }, false},
        {"lifeRunsOut",
         [](SceneStuffObjBase& s) {
             // With 0.1 s left, the first update leaves 0.1 - 0.0625 = 0.0375 s and the obstacle
             // lives; the second takes it below zero and kills it. The assertion in between
             // returns from this lambda only, not from the test.
             s.LifeTimeLeft(0.1f);
             s.OnUpdateCall(0.0625f);
             ASSERT_FALSE(s.Dead());
             s.OnUpdateCall(0.0625f);
         },
         true},
    }),
    [](const auto& info) { return std::string(info.param.name); });

// The flag silences only the event; the death itself still goes through.
TEST_F(DeathScene, shouldNotAnnounceWhenToldNotTo) {
    SceneStuffObjBase* stuff = Pooled([](SceneStuffObjBase& s) { s.bAnnounceEventWhenEnterDeath = false; });
    stuff->KillMySelf(true);
    EXPECT_TRUE(destroyed.empty());
    EXPECT_TRUE(stuff->Dead());
}

// A kill takes max HP off the current HP and does not simply set it to zero. Only fIniHP is
// changed here, so 10 HP remain to take from. The result of 7 shows that a negative maximum is
// still subtracted; adding it would give 13.
TEST_F(DeathScene, shouldKillANegativeMaxHPByItsOwnValue) {
    SceneStuffObjBase* stuff = Pooled();
    stuff->fIniHP = -3.0f;
    stuff->KillMySelf(false);
    EXPECT_FLOAT_EQ(stuff->CurrentHP(), 7.0f) << "-3 off its 10 HP, not enough to kill";
}

TEST_F(DeathScene, shouldGoAfterTwoSecondsWhenNoPoolMadeIt) {
    SceneStuffObjBase* stuff = Make({0, 0, 0});
    // The obstacle is destroyed during the steps, after which the raw pointer must not be used.
    // The Ref turns null instead, so it alone is asked from then on.
    const engine::Ref<SceneStuffObjBase> ref(stuff);
    stuff->KillMySelf(true);
    EXPECT_TRUE(stuff->Destroing);
    // A step is 0.02 s: 90 steps make 1.8 s, and the 20 that follow reach 2.2 s, so the two checks
    // enclose the two-second delay without depending on the exact step.
    for (int i = 0; i < 90; ++i) {
        rt.Step();
    }
    EXPECT_FALSE(ref.IsNull()) << "still there after 1.8 s";
    for (int i = 0; i < 20; ++i) {
        rt.Step();
    }
    EXPECT_TRUE(ref.IsNull());
}

// ---- Self-bomb ------------------------------------------------------------------------------------------

struct BombCase {
    // The ids are those expected for the two units that survive, in list order.
    const char* name;
    bool same;
    std::vector<int> ids;
};

class SelfBomb : public DeathScene, public ::testing::WithParamInterface<BombCase> {};

// The empty entry sits between two real ones, so the test tells an id taken from the list position
// from one taken from the count of sent units. It then spawns the same obstacle again to show that
// the latch against a second bomb lasts for one life only.
TEST_P(SelfBomb, shouldSendItsUnitsOncePerLife) {
    const BombCase& c = GetParam();
    SceneStuffObjBase* stuff = Pooled([&](SceneStuffObjBase& s) {
        s.bCouldBombSelf = true;
        s.iBombBaseIniID = 4001;
        s.bIfBombUnitsCoreSame = c.same;
        s.kBombCoreIniUnits = {Unit({0, 0, 0}, 0.0f, 0.5f), nullptr, Unit({0, 0, 1.5f}, 0.3f, 0.25f)};
    });
    const engine::Vec3 centre = stuff->kCollider()->GetBounds().center;
    stuff->KillMySelf(false);
    ASSERT_EQ(bombs.size(), 1u);
    ASSERT_EQ(bombs[0].size(), 2u) << "the empty unit is skipped";
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(bombs[0][i].first, c.ids[i]);
    }
    EXPECT_EQ(bombs[0][0].second, centre);
    EXPECT_EQ(bombs[0][1].second, centre + engine::Vec3(0, 0, 1.5f));
    EXPECT_FLOAT_EQ(bombs[0][1].forth, 0.3f);
    // The source travels in a type-erased field. The null check and the kind check must both pass
    // before the static_cast below, which verifies nothing by itself.
    const auto* source = AsBombSrcInfo(bombs[0][1].third);
    ASSERT_NE(source, nullptr);
    ASSERT_EQ(source->kSrcType, cRunningTimeBombSrcInfoBase::SRC_TYPE::SRC_TYPE_SCENE_STUFF);
    EXPECT_FLOAT_EQ(static_cast<const cRunningTimeBombSrcInfo_SceneStuff*>(source)->BLKDMG, 0.25f);
    EXPECT_EQ(destroyed.size(), 1u) << "announced before the bomb";
    Spawn(stuff, {0, 0, 0});
    EXPECT_FALSE(stuff->bBombSelfReady);
    stuff->KillMySelf(true);
    EXPECT_EQ(bombs.size(), 2u) << "a new life bombs again";
}

// With a shared core each unit carries the base id 4001. Otherwise the id is the base plus the
// list index, empty entries included: the last unit has index 2, so 4001 + 2 = 4003.
INSTANTIATE_TEST_SUITE_P(Ids, SelfBomb,
                         ::testing::ValuesIn(std::vector<BombCase>{
                             {"sameCoreForAll", true, {4001, 4001}},
                             {"idByIndex", false, {4001, 4003}},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeathScene, shouldWarnWhenNoUnitIsValidAndSendNothingWithoutUnits) {
    SceneStuffObjBase* none = Pooled([](SceneStuffObjBase& s) { s.bCouldBombSelf = true; });
    none->KillMySelf(false);
    EXPECT_TRUE(none->bBombSelfReady == false) << "the return to the pool resets the latch";
    // This list has an entry but no usable one, which is the case for the warning; the obstacle
    // above has no entries at all.
    SceneStuffObjBase* empty = Pooled([](SceneStuffObjBase& s) {
        s.bCouldBombSelf = true;
        s.kBombCoreIniUnits = {nullptr};
    });
    empty->KillMySelf(false);
    EXPECT_TRUE(bombs.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "没有生成有效的爆炸单元，没有触发爆炸:Stuff"));
}

// The reverse of the id rule of the self-bomb. With one core, only the base id is answered, with
// the first unit. With separate cores the index is id - base: 4003 - 4001 = 2 is the last of three
// units, 4004 gives 3 and lies past the end, and 4000 gives -1. The pointers returned are still
// owned by the list.
TEST_F(DeathScene, shouldFindItsBombUnitByConfigurationId) {
    SceneStuffObjBase* stuff = Pooled([](SceneStuffObjBase& s) {
        s.iBombBaseIniID = 4001;
        s.kBombCoreIniUnits = {Unit({0, 0, 0}, 0, 0.1f), Unit({0, 0, 0}, 0, 0.2f), Unit({0, 0, 0}, 0, 0.3f)};
    });
    EXPECT_EQ(stuff->GetMyBombIniUnitByIniID(4001), stuff->kBombCoreIniUnits[0].get());
    EXPECT_EQ(stuff->GetMyBombIniUnitByIniID(4002), nullptr) << "one core for all";
    stuff->bIfBombUnitsCoreSame = false;
    EXPECT_EQ(stuff->GetMyBombIniUnitByIniID(4003), stuff->kBombCoreIniUnits[2].get());
    EXPECT_EQ(stuff->GetMyBombIniUnitByIniID(4004), nullptr);
    EXPECT_EQ(stuff->GetMyBombIniUnitByIniID(4000), nullptr) << "below the base";
    EXPECT_EQ(stuff->GetMyBombIniUnitByIniID(4011), nullptr) << "another family of ids";
}

// ---- Drops ------------------------------------------------------------------------------------------------

std::shared_ptr<DropItemEffect> Entry(std::int32_t id, float pro) {
    auto entry = std::make_shared<DropItemEffect>();
    entry->dropItemId = id;
    entry->dropItemNum = 2;
    // The chance is on a percent scale in these tests: 100 drops for certain and -1 cannot, which
    // keeps the outcome free of luck.
    entry->dropItemPro = pro;
    entry->dropItemName = "Gold";
    return entry;
}

TEST_F(DeathScene, shouldRollItsPackOnEveryDeathAndKeepTheRecordsAcrossLives) {
    {
        // Activation is held back until the brace closes, so the manager already has its pack list
        // when it wakes.
        engine::Engine::DeferActivation defer;
        auto* drops = engine::GameObject::Create("Drops")->AddComponent<LevelItemDropsManager>();
        auto pack = std::make_shared<EnemyDropItemPack>();
        pack->dropItemPackId = 101;
        pack->enemyDropItems = {Entry(5, 100.0f), Entry(6, -1.0f)};
        drops->enemyDropItemPacks = {pack};
    }
    SceneStuffObjBase* stuff = Pooled();
    stuff->KillMySelf(false);
    ASSERT_EQ(stuff->DroppedItemRunTimeIniInfoUnitDic.size(), 1u)
        << "a sure entry drops, a hopeless one never";
    // A copy of the shared pointer, kept so that the check after the second death compares the
    // identity of the record and not just its contents.
    const auto record = stuff->DroppedItemRunTimeIniInfoUnitDic.at(5);
    EXPECT_EQ(record->kPrefabName, "Gold");
    EXPECT_EQ(record->kRunningTimeInfo->dropItemId, 5);
    // The pack id has to be given again, because the return to the pool has reset it to 0.
    Spawn(stuff, {0, 0, 0}, 10.0f, 5.0f, 101);
    stuff->KillMySelf(false);
    EXPECT_EQ(stuff->DroppedItemRunTimeIniInfoUnitDic.at(5), record) << "made once, kept through the pool";
    EXPECT_FALSE(log.Contains("没有找到掉落包"));
}

// No drops manager is created here, so pack 101 can't be found. The warning names the obstacle's
// own configuration id, 3, and then the pack.
TEST_F(DeathScene, shouldWarnOfAMissingPackAndDropNothing) {
    SceneStuffObjBase* stuff = Pooled([](SceneStuffObjBase& s) { s.iStuffIniID = 3; });
    stuff->KillMySelf(true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "当前障碍物 3 没有找到掉落包：101"));
    EXPECT_TRUE(stuff->DroppedItemRunTimeIniInfoUnitDic.empty());
}

// ---- Cull -------------------------------------------------------------------------------------------------

TEST_F(DeathScene, shouldCullOnlyMoreThanItsDistanceBehind) {
    // The distance is measured along z from the collider's centre to the given point, and must be
    // strictly greater than the limit, 30 by default. A negative limit turns the cull off, and an
    // obstacle already being destroyed is not culled however far behind it is.
    SceneStuffObjBase* stuff = Pooled();
    const float z = stuff->kCollider()->GetBounds().center.z;
    EXPECT_FALSE(stuff->IfCheckDistance2DestroySelf({0, 0, z + 30.0f})) << "exactly 30 behind";
    EXPECT_TRUE(stuff->IfCheckDistance2DestroySelf({0, 0, z + 30.01f}));
    stuff->fDistanceLessThanMainPlayer2DestroySelf = -1.0f;
    EXPECT_FALSE(stuff->IfCheckDistance2DestroySelf({0, 0, z + 1000.0f}));
    stuff->fDistanceLessThanMainPlayer2DestroySelf = 30.0f;
    stuff->Destroing = true;
    EXPECT_FALSE(stuff->IfCheckDistance2DestroySelf({0, 0, z + 1000.0f}));
}

// Without a collider there is no centre to measure from, so even 1000 units count as no reason to
// cull.
TEST_F(DeathScene, shouldWarnOfAMissingColliderAndNeverCullOrTouch) {
    SceneStuffObjBase* stuff = Make({0, 0, 0}, {}, false, false);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "SceneStuffObjBase 碰撞器为空，确认？：Stuff"));
    EXPECT_FALSE(stuff->IfCheckDistance2DestroySelf({0, 0, 1000.0f}));
}

// The number before the object's name is the index of the offending entry. In the first list the
// empty name is at 1 and the repeat at 2; in the second they are at 0 and 2. Bad entries are
// logged and left out, which leaves two names and one.
TEST_F(DeathScene, shouldLogEmptyAndRepeatedLayerNamesAndKeepEachOnce) {
    SceneStuffObjBase* stuff = Make({0, 0, 0}, [](SceneStuffObjBase& s) {
        s.kCollideRoleLayers = {"Player", "", "Player", "Enemy"};
        s.kNonBulletAttackRoleLayers = {"", "Player", "Player"};
    });
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "SceneStuffObjBase #$%^&*():1Stuff"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "SceneStuffObjBase 7#$%^&*():2Stuff"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "SceneStuffObjBase 12#$%^&*():0Stuff"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "SceneStuffObjBase 7#32$%^&*():2Stuff"));
    EXPECT_EQ(stuff->kCollideRoleLayersSet().size(), 2u);
    EXPECT_EQ(stuff->kDicNonBulletAttackRoleLayers().size(), 1u);
}

// ---- Return to the pool ---------------------------------------------------------------------------------

TEST_F(DeathScene, shouldResetTheRowsValuesOnReturnAndComeBackWhole) {
    SceneStuffObjBase* stuff = Pooled([](SceneStuffObjBase& s) {
        s.bCouldBombSelf = true;
        s.kBombCoreIniUnits = {Unit({0, 0, 0}, 0, 0.1f)};
    });
    stuff->OnAttacked2ActMyStyle();
    // Held as a separate handle, so the check after the death is about this very tween, whatever
    // the obstacle holds by then.
    const engine::Sequence tween = stuff->sequenceMgr();
    ASSERT_TRUE(tween.IsActive());
    stuff->KillMySelf(false);
    EXPECT_EQ(stuff->DropItemPackId, 0);
    EXPECT_FLOAT_EQ(stuff->fIniHP, SceneStuffObjBase::cfDefaultIniHP);
    EXPECT_FALSE(stuff->bBombSelfReady);
    EXPECT_FALSE(tween.IsActive());
    // Activated without Spawn, so no level row is applied and the obstacle wakes on its defaults
    // of 32 HP and 360 s.
    stuff->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(stuff->CurrentHP(), 32.0f);
    EXPECT_FLOAT_EQ(stuff->LifeTimeLeft(), 360.0f);
    EXPECT_TRUE(Shown(stuff));
}

TEST_F(DeathScene, shouldNeverStepHitOrShowAnObstacleBackInItsPool) {
    SceneStuffObjBase* stuff = Pooled([](SceneStuffObjBase& s) {
        // Gives the obstacle a real move to make, so an update that got through would shift it and
        // the position check would notice.
        s.bCouldAutoMove = true;
        auto step = std::make_shared<cSceneStuffMoveIniUnit>();
        step->kStopType = E_SCENE_STUFF_MOVE_STOP_TYPE::E_SCENE_STUFF_MOVE_STOP_TYPE_NONE;
        step->fMoveSpeed = 1.0f;
        s.kMoveUnitsInfo = {step};
    });
    stuff->KillMySelf(false);
    // Alive again as a value but still parked: nothing may reach it.
    stuff->CurrentHP(10.0f);
    const engine::Vec3 at = stuff->transform()->Position();
    const float life = stuff->LifeTimeLeft();
    stuff->OnUpdateCall(1.0f);
    EXPECT_EQ(stuff->transform()->Position(), at);
    EXPECT_FLOAT_EQ(stuff->LifeTimeLeft(), life);
    // The obstacle acts as its own attacker because a null one is refused in any case and would
    // prove nothing about the parked state. The explosion below names its id for the same reason.
    stuff->OnAttacked2Do(stuff);
    auto bomber = std::make_shared<cBombRunningVisualObj>();
    bomber->MyTargetsSID = {stuff->MyLocalSID()};
    stuff->OnBombed2SelfEvent(bomber.get());
    EXPECT_FLOAT_EQ(stuff->CurrentHP(), 10.0f);
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(Shown(stuff));
    EXPECT_EQ(destroyed.size(), 1u);
}

}  // namespace
