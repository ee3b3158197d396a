// A row of obstacles in chapter 0 through the real frame loop (1/60 s frames, fake clock, a fresh save):
// the test stands in for the wave spawner and makes each obstacle of the current chapter's rows (the
// shipped level tables) ahead of the running character through the obstacle manager. A crate breaks
// under the character's bullets and its gold flies to the character and is picked up; a moving barrier
// follows its steps and hurts the character on contact; a barrel blows up and hurts what stands in its
// radius by kind; an enemy shot dead drops its pack; what the character leaves behind goes back to the
// pool.
#include "core/app/ClientApp.h"
#include "core/data/LevelRecords.h"
#include "core/data/types/cBombRunningVisualObj.h"
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "engine/core/Log.h"
#include "game/combat/drops/LevelItemDropsManager.h"
#include "game/combat/drops/OnGroundDroppedItemManager.h"
#include "game/combat/obstacles/SceneStuffManager.h"
#include "game/enemies/EnemiesManager.h"
#include "game/level/LevelSettingManager.h"
#include "game/player/GunBase.h"
#include "game/player/growth/MainRoleGradeUpInsideManager.h"
#include "tests/game/ChapterZeroScenario.h"
#include "tests/game/combat/BulletTestScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

using namespace EventDefine;

// Places obstacles and enemies by hand and lets the real frame loop decide what becomes of them.
// Make looks up an obstacle's values with Row and has the obstacle manager build it relative to
// the character. Most scenarios then call StartTheRun, and StepUntil steps frames until a
// condition holds or its time limit is reached. Outcomes are read from the objects and from Heard
// recorders, which have to exist before the event they are meant to catch.
constexpr std::int32_t kDefaultGun = 1011000;
// Obstacle ids as the level table carries them in obstacleId. Make uses the same id to look up the
// obstacle's name.
constexpr int kCrate = 1;
constexpr int kBarrier = 2;
constexpr int kBarrel = 3;

class ObstacleRowScenario : public ChapterZeroScenario {
protected:
    void SetUp() override {
        ChapterZeroScenario::SetUp();
        // An ASSERT that fails in the base SetUp only leaves that function, so this one has to
        // stop by itself before it uses a scene that may not have booted.
        if (HasFatalFailure()) {
            return;
        }
        stuffs = SceneStuffManager::MyInstance();
        ASSERT_NE(stuffs, nullptr);
        ASSERT_NE(LevelItemDropsManager::KInstance, nullptr);
        ASSERT_NE(OnGroundDroppedItemManager::kInstance, nullptr);
        ASSERT_NE(MainRoleGradeUpInsideManager::KInstance, nullptr);
        ASSERT_NE(LevelSettingManager::KInstance, nullptr);
        EXPECT_EQ(LevelSettingManager::KInstance->CurrentSceneChapterId(), 0) << "the new save's chapter";
        // The weapon is chosen by event, and the check below expects the gun in hand as soon as
        // the call returns.
        EventManager::Call(E_MainPlayerStartSelectWeapon(kDefaultGun));
        ASSERT_NE(hero->CurrentUseGun(), nullptr);
    }

    // Named empty lists let the conditional in Row yield a reference in both branches. With a
    // temporary in its place the table's vector would be copied, and the pointer that Row returns
    // would dangle after the loop.
    static inline const std::vector<ObstacleWavesUnit> kNoWaves;
    static inline const std::vector<ObstacleUint> kNoUnits;

    // The first row of the current chapter's obstacle table that makes this obstacle.
    static const ObstacleUint* Row(int _iId) {
        const auto chapter = LevelSettingManager::KInstance->CurrentChapter();
        if (!chapter || !chapter->kObstacleLevelUint) {
            return nullptr;
        }
        for (const CLevelObstacleUint& level : *chapter->kObstacleLevelUint) {
            for (const ObstacleWavesUnit& wave :
                 level.ObstacleIndexUnits ? *level.ObstacleIndexUnits : kNoWaves) {
                for (const ObstacleUint& unit : wave.obstacleUints ? *wave.obstacleUints : kNoUnits) {
                    if (unit.obstacleId == _iId) {
                        return &unit;
                    }
                }
            }
        }
        return nullptr;
    }

    // Made as the wave spawner makes an obstacle unit: by the row's id, with its values, that far ahead.
    SceneStuffObjBase* Make(int _iId, float _fAhead, float _fX = 0.0f) {
        const ObstacleUint* row = Row(_iId);
        const std::string* name = stuffs->GetSceneStuffNameById(_iId);
        // Make returns a value, so ASSERT macros cannot be used here. EXPECT records the failure,
        // and the caller gets null and has to check for it.
        EXPECT_TRUE(row && name) << _iId;
        if (!row || !name) {
            return nullptr;
        }
        // Only the z is relative to the character. The x is replaced by a world coordinate and y
        // is put to 0, so Make(kCrate, 6, 3) lands at x = 3, six ahead.
        engine::Vec3 at = hero->MyLogicPostion() + engine::Vec3{0, 0, _fAhead};
        at.x = _fX;
        at.y = 0.0f;
        SceneStuffObjBase* stuff =
            stuffs->GenerateSceneStuffObj(*name, at, row->obstacleGrowthUint.get(), -1.0f);
        EXPECT_NE(stuff, nullptr) << *name;
        return stuff;
    }

    // Searches what has been recorded since the fixture was made, so the answer stays true once
    // the event was heard, even after the obstacle is back in its pool.
    bool Destroyed(const SceneStuffObjBase* _kStuff) const {
        return std::any_of(destroyed.events.begin(), destroyed.events.end(),
                           [_kStuff](const E_StuffObjDestroied& e) { return e.kSrc.Get() == _kStuff; });
    }
    // Gold the character has gathered. Reads 0 as long as no gold record exists, so a wait for
    // more than 0 covers both states.
    static std::int32_t Gold() {
        const auto& gold = LevelItemDropsManager::KInstance->EnemyDropBase_Gold;
        return gold ? gold->dropItemNum : 0;
    }
    // Counts active children only, so items that are switched off do not count. Without a section
    // the result is 0.
    static int ItemsOnTheGround() {
        int n = 0;
        if (engine::Transform* section = OnGroundDroppedItemManager::kInstance->UsingSection()) {
            for (engine::Transform* child : section->Children()) {
                n += child->gameObject()->ActiveInHierarchy() ? 1 : 0;
            }
        }
        return n;
    }

    SceneStuffManager* stuffs = nullptr;
    bullettest::Heard<E_StuffObjDestroied> destroyed;
    bullettest::Heard<E_OnGroundItemWouldBePickedByMainPlayer> picked;
};

TEST_F(ObstacleRowScenario, shouldBreakACrateUnderTheBulletsPickUpItsGoldAndCullWhatIsLeftBehind) {
    SceneStuffObjBase* crate = Make(kCrate, 16.0f);
    // Set 3 to the side so that the character runs past it: this one is meant to be culled, not
    // shot.
    SceneStuffObjBase* aside = Make(kCrate, 6.0f, 3.0f);
    ASSERT_TRUE(crate && aside);
    const engine::Ref<SceneStuffObjBase> asideRef(aside);
    EXPECT_EQ(crate->DropItemPackId, 101) << "the row's pack";
    // Taken before the run, since the gold picked up later is expected to raise it.
    const float exp = MainRoleGradeUpInsideManager::KInstance->mcExp;
    ASSERT_NO_FATAL_FAILURE(StartTheRun());
    ASSERT_TRUE(StepUntil(*rt, 6.0, [&] { return crate->Dead(); })) << "shot to pieces";
    EXPECT_TRUE(Destroyed(crate));
    ASSERT_TRUE(StepUntil(*rt, 6.0, [&] { return Gold() > 0; })) << "its gold flies to the character";
    ASSERT_FALSE(picked.events.empty());
    EXPECT_EQ(picked.events[0].dropItem->dropItemType, MAIN_BASE_PROP::GOLD);
    EXPECT_GT(MainRoleGradeUpInsideManager::KInstance->mcExp, exp) << "gold brings in-level experience";
    ASSERT_TRUE(StepUntil(*rt, 10.0, [&] { return Destroyed(aside); })) << "left behind, culled";
    // The reference must still be alive and the object flagged InPool: a crate that was destroyed
    // instead of returned would fail here.
    EXPECT_TRUE(asideRef.Get() && asideRef->InPool) << "back in the pool";
    EXPECT_GE(hero->MyLogicPostion().z - aside->fDistanceLessThanMainPlayer2DestroySelf, 6.0f);
}

TEST_F(ObstacleRowScenario, shouldMoveTheBarrierByItsStepsAndHurtTheCharacterOnContact) {
    engine::LogCapture log(false);
    SceneStuffObjBase* barrier = Make(kBarrier, 14.0f, 1.0f);
    ASSERT_NE(barrier, nullptr);
    // Row can be followed without a check because Make has already found a row for this id.
    const float rowHurt = Row(kBarrier)->obstacleGrowthUint->fEnemyGrowth_CollideHurt;
    EXPECT_GT(rowHurt, 0.0f);
    EXPECT_FLOAT_EQ(barrier->BLKDMG, rowHurt) << "the row's contact hurt";
    const float x0 = barrier->MyBasePostion().x;
    float lowest = x0;
    float back = 0.0f;
    // The course's stop wall behind the left side wall faces x = -4.5; the step keeps 1 from it: 4.5 units
    // at 2 a second, then back.
    for (int f = 0; f < 180; ++f) {
        rt->Step();
        const float x = barrier->MyBasePostion().x;
        lowest = std::min(lowest, x);
        // The largest distance regained from the lowest x so far. It stays 0 while the barrier
        // moves left. From x = 1 to -3.5 takes 2.25 s of the 3 s, which leaves 0.75 s, or about
        // 1.5 units, for the way back.
        back = std::max(back, x - lowest);
    }
    EXPECT_NEAR(lowest, -3.5f, 0.1f) << "its first step goes left, up to 1 before the course's stop wall";
    EXPECT_GT(back, 0.5f) << "and the next one back";
    EXPECT_FALSE(log.Contains("GetMyMoveLifeLen")) << "each step finds its wall";
    EXPECT_FALSE(barrier->Dead());

    // Contacts are checked five times a second: one swinging across where the character stands meets it.
    bullettest::Heard<E_StuffCollidRoleTargets> contacts;
    bullettest::Heard<E_MainPlayerHPChanged> hp;
    const float before = hero->fCurrentHP;
    // A fresh barrier is needed because the first one is 14 ahead and the character has not been
    // sent running. The recorders and the HP reading come first so that the contact cannot be
    // missed.
    SceneStuffObjBase* onTheWay = Make(kBarrier, 0.5f, 1.0f);
    ASSERT_NE(onTheWay, nullptr);
    ASSERT_TRUE(StepUntil(*rt, 2.0, [&] { return !contacts.events.empty(); }))
        << "it swings into the character";
    EXPECT_EQ(contacts.events[0].kSrc.Get(), onTheWay);
    ASSERT_NE(contacts.events[0].kTargets, nullptr);
    EXPECT_EQ(*contacts.events[0].kTargets, std::vector<std::int32_t>{hero->MyLocalSID()});
    EXPECT_LT(hero->fCurrentHP, before) << "the contact hurts";
    EXPECT_FALSE(hp.events.empty());
    EXPECT_TRUE(onTheWay->Dead()) << "and breaks it";
    EXPECT_FALSE(barrier->Dead());
}

TEST_F(ObstacleRowScenario, shouldBlowTheBarrelUpHurtingWhatStandsInItsRadiusByKind) {
    EnemiesManager* enemies = EnemiesManager::kEnemyManagerInstance();
    ASSERT_NE(enemies, nullptr);
    // Crate and enemy both stand 2.5 aside and 1 behind the barrel, about 2.7 away.
    SceneStuffObjBase* barrel = Make(kBarrel, 20.0f);
    SceneStuffObjBase* crate = Make(kCrate, 21.0f, -2.5f);
    SceneStuffObjBase* far = Make(kCrate, 21.0f, 3.5f);
    ASSERT_TRUE(barrel && crate && far);
    // Moved on after it was made: 3.5 aside and 7 behind the barrel, it is about 7.8 away and out
    // of reach.
    far->transform()->SetPosition(far->MyBasePostion() + engine::Vec3{0, 0, 6});
    EnemyGrowthUpUnit growth;
    growth.fEnemyGrowth_Hp = 30;
    growth.dropItemPackId = 101;
    EnemyRoleBase* enemy = enemies->CreateSingleEnemyByPrefabName(
        barrel->MyBasePostion() + engine::Vec3{2.5f, 0, 1}, "Enemy_RangedShooter", &growth);
    ASSERT_NE(enemy, nullptr);
    bullettest::Heard<E_AnnounceTargetsBeBombed> explosions;
    ASSERT_NO_FATAL_FAILURE(StartTheRun());
    ASSERT_TRUE(StepUntil(*rt, 6.0, [&] { return barrel->Dead(); })) << "shot";
    // The barrel dies before its explosions are announced, and each takes its own share of HP, so
    // the wait for the second must come before HP is read.
    ASSERT_TRUE(StepUntil(*rt, 1.0, [&] { return explosions.events.size() >= 2; })) << "both of its units";
    EXPECT_TRUE(crate->Dead()) << "an obstacle in reach breaks";
    EXPECT_FALSE(far->Dead()) << "one out of reach stays";
    // The shares are 50% and 30%, both of the full 30. Taken from the 15 left after the first, the
    // second would be 4.5 and not 9.
    EXPECT_FLOAT_EQ(enemy->fHPCurrent, 30.0f - 15.0f - 9.0f) << "an enemy loses its share of max HP per unit";
}

TEST_F(ObstacleRowScenario, shouldDropAnEnemysPackWhenItIsShotDead) {
    EnemiesManager* enemies = EnemiesManager::kEnemyManagerInstance();
    EnemyGrowthUpUnit growth;
    growth.fEnemyGrowth_Hp = 30;
    growth.dropItemPackId = 101;
    EnemyRoleBase* enemy = enemies->CreateSingleEnemyByPrefabName(
        hero->MyLogicPostion() + engine::Vec3{0, 0, 66}, "Enemy_RangedShooter", &growth);
    ASSERT_NE(enemy, nullptr);
    rt->RunFor(0.6);
    bullettest::Heard<E_EnemyEnter2Death> deaths;
    ASSERT_NO_FATAL_FAILURE(StartTheRun());
    ASSERT_TRUE(StepUntil(*rt, 8.0, [&] { return !deaths.events.empty(); })) << "shot dead";
    // Either sign will do: the pack may already have been gathered by the time the ground is
    // looked at.
    ASSERT_TRUE(StepUntil(*rt, 1.0, [&] { return ItemsOnTheGround() > 0 || Gold() > 0; }))
        << "its pack drops";
    ASSERT_TRUE(StepUntil(*rt, 8.0, [&] { return Gold() > 0; })) << "and the character gathers it";
}

}  // namespace
