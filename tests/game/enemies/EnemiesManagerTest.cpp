// The enemies manager's creation, its pool sizing per chapter, and what it hands its enemies: bullet
// hits by layer, kill-all, and the animation speed of bullet time.
#include "core/foundation/scene/AnimatorHelper.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "game/combat/BulletsBase.h"
#include "game/level/LevelSettingManager.h"
#include "tests/game/enemies/EnemiesManagerFixture.h"

#include <functional>
#include <set>
#include <string>

namespace {

using enemies_manager_test::EnemiesManagerArena;
using enemies_manager_test::kShooter;
using KIND = PublicConst::ENEMY_DEATH_KIND;

// The first life takes every value from the growth unit. The second is made without one and must
// show the template's 30 HP and attack of 8, so nothing of the 120 HP or the drop pack 77 may
// remain.
TEST_F(EnemiesManagerArena, shouldMakeAnEnemyWithTheGrowthValuesAndBackWithTheTemplatesOnItsNextLife) {
    EnemyGrowthUpUnit growth;
    growth.fEnemyGrowth_Hp = 120;
    growth.fEnemyGrowth_RangeAttack = 14.0f;
    growth.fEnemyGrowth_NearAttack = 9.0f;
    growth.dropItemPackId = 77;
    // Growth goes in by pointer and may be left out, as the second creation below does.
    EnemyRoleBase* enemy = Spawn({1, 0, 20}, &growth);
    EXPECT_EQ(enemy->HPMax, 120);
    EXPECT_FLOAT_EQ(enemy->fHPCurrent, 120.0f);
    EXPECT_FLOAT_EQ(enemy->ENMATK(), 14.0f);
    EXPECT_FLOAT_EQ(enemy->ENMNEARATK(), 9.0f);
    EXPECT_EQ(enemy->DropItemPackId, 77);
    EXPECT_EQ(enemy->MyLogicPos(), (engine::Vec3{1, 0, 20}));
    EXPECT_TRUE(enemy->gameObject()->ActiveInHierarchy());
    EXPECT_EQ(enemy->transform()->Parent(), section->transform());
    // The lookup by local id covers enemies in use, so it must answer as soon as the enemy is
    // made, without waiting for a frame.
    EXPECT_EQ(manager->FindUsingObjectBySID(enemy->MyLocalSID()), enemy);
    SendBack(enemy);
    // A returned enemy stays in the using list until the next step, so the second life is asked
    // for only after this one.
    rt.Step();
    EnemyRoleBase* again = manager->CreateSingleEnemyByPrefabName({0, 0, 30}, kShooter);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->HPMax, 30) << "the template's own values without growth";
    EXPECT_FLOAT_EQ(again->ENMATK(), 8.0f);
    EXPECT_EQ(again->DropItemPackId, 0);
}

// Each row holds a call instead of arguments, because some rows create by name and others by
// index. The manager is passed in when the test runs, since the table is built before any manager
// exists.
struct RefusalCase {
    const char* name;
    std::function<EnemyRoleBase*(EnemiesManager&)> create;
    const char* message;  // empty: whatever the lower layer logs
};

class EnemiesManagerRefusal : public EnemiesManagerArena,
                              public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(EnemiesManagerRefusal, shouldMakeNothingAndListNothing) {
    // The capture has to be open before the creating call, as the error is logged during it.
    engine::LogCapture log(false);
    EXPECT_EQ(GetParam().create(*manager), nullptr);
    // A refused creation must not leave a half-made enemy in the using list, where the manager
    // would go on treating it as one of its own.
    EXPECT_TRUE(manager->kMyUsingObject.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, GetParam().message));
}

// The expected texts are parts of the logged errors, so rewording a log message breaks its row.
// Index 1 is already past the end because the manager here has a single template, at index 0.
const RefusalCase kRefusals[] = {
    {"emptyName", [](EnemiesManager& m) { return m.CreateSingleEnemyByPrefabName({}, ""); }, "敌人预制为空"},
    {"nameLeavingTheResources",
     [](EnemiesManager& m) { return m.CreateSingleEnemyByPrefabName({}, "../Enemy_RangedShooter"); }, ""},
    {"unknownName", [](EnemiesManager& m) { return m.CreateSingleEnemyByPrefabName({}, "NoSuchEnemy"); },
     "NoSuchEnemy"},
    {"negativeIndex", [](EnemiesManager& m) { return m.CreateSingleEnemyByIndex(-1, {}); },
     "CreateSingleEnemyByIndex ……&"},
    {"indexPastTheTemplates", [](EnemiesManager& m) { return m.CreateSingleEnemyByIndex(1, {}); },
     "CreateSingleEnemyByIndex ……8"},
};
INSTANTIATE_TEST_SUITE_P(Cases, EnemiesManagerRefusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// Index 0 is the lowest one accepted; the refusal rows cover -1 and 1 on either side of it. The id
// 2001 is the one that the chapter tables below refer to.
TEST_F(EnemiesManagerArena, shouldMakeTheEnemyOfATemplateIndex) {
    EnemyRoleBase* enemy = manager->CreateSingleEnemyByIndex(0, {0, 0, 9});
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->enemyId, 2001);
}

class EnemiesManagerWarmUp : public EnemiesManagerArena {
protected:
    // The flag must be on before the manager's first frame, because that is when the warm-up runs.
    void BeforeTheFirstFrame() override { manager->bNeedInstanceAllEnemyOnce = true; }
};

// The warm-up is already done when the body starts. One more step clears the using list, no death
// may have been announced for the returned enemy, and the next spawn has to show the template's 30
// HP.
TEST_F(EnemiesManagerWarmUp, shouldMakeEveryKindOnceInTheFirstFrameAndSendItBackAtOnce) {
    EXPECT_TRUE(manager->InstancedAllEnemyOnce());
    rt.Step();
    EXPECT_TRUE(manager->kMyUsingObject.empty()) << "the pooled warm-up enemy is back";
    EXPECT_TRUE(deaths.empty());
    EXPECT_EQ(Spawn({0, 0, 10})->HPMax, 30) << "and comes out as new";
}

// ---- Pool sizing --------------------------------------------------------------------------------------

struct SizingCase {
    // The expected number counts how often the parked clones were replaced over the whole sequence
    // of loads, not how many loads there were.
    const char* name;
    std::vector<std::int32_t> loads;  // scene indices, in order
    int resizes;
};

class EnemiesManagerPoolSizing : public EnemiesManagerArena,
                                 public ::testing::WithParamInterface<SizingCase> {
protected:
    // The tables are built before the first frame so that the manager finds them when it starts.
    void BeforeTheFirstFrame() override {
        tables = engine::GameObject::Create("LevelTables")->AddComponent<LevelSettingManager>();
        auto chapter = std::make_shared<CChapterUnit>();
        // The chapter's id is 7 while its position in the list is 0, so the number that the
        // manager records shows which of the two it uses.
        chapter->kChapterId = 7;
        // 2001 is the shooter's id and 9999 belongs to no template here, so sizing has to pass
        // over an id that it cannot resolve.
        chapter->TotalGenerateIdList = std::vector<std::int32_t>{2001, 9999};
        tables->kChapterUnitList = std::vector<std::shared_ptr<CChapterUnit>>{chapter};
        tables->SetCurrentChapter(0);
    }
    // The identities of the shooter's parked clones.
    std::set<engine::InstanceId> Parked() const {
        // Identities are compared because a count would miss a rebuild: a pool replaced by one of
        // the same size holds different clones.
        std::set<engine::InstanceId> ids;
        const engine::GameObject* src = manager->FindPrefabSrcByName(kShooter);
        // Pools are keyed by the instance id of their source prefab. A missing pool throws here,
        // which fails the test instead of passing for an empty one.
        for (const auto& ref : manager->kPoolEffects.at(static_cast<int>(src->GetInstanceID()))) {
            ids.insert(ref.Get()->GetInstanceID());
        }
        return ids;
    }
    LevelSettingManager* tables = nullptr;
};

// Each load is announced in turn, with the parked clones noted before and after it. A changed set
// counts as one resize, and the new set must then hold as many clones as the manager's cap.
TEST_P(EnemiesManagerPoolSizing, shouldSizeThePoolOnlyOnTheFirstLoadOfAChapter) {
    ASSERT_NE(tables->GetEnemyIniByID(2001), nullptr) << "the id table is built from the manager's templates";
    int resizes = 0;
    for (const std::int32_t index : GetParam().loads) {
        const std::set<engine::InstanceId> before = Parked();
        // The scene manager and the event must name the same scene, so the index is stored before
        // the event goes out.
        scene->UnderLoadingSceneIndex = index;
        EventManager::Call(EventDefine::E_StartedLoadGameLevel(index));
        const std::set<engine::InstanceId> after = Parked();
        if (after != before) {
            ++resizes;
            EXPECT_EQ(after.size(), static_cast<std::size_t>(manager->iCap));
        }
    }
    EXPECT_EQ(resizes, GetParam().resizes);
    // The manager records the id of the chapter that it sized for; -1 is what remains when it has
    // sized for none.
    EXPECT_EQ(manager->iDstFightSceneChapterIniIDTemp, GetParam().resizes > 0 ? 7 : -1);
}

// With loads 3 and 3 the first one records chapter 7 and the second finds it recorded, so the
// total stays at 1. A lobby load first (index 1) must leave the record alone, or the chapter after
// it would not be sized.
const SizingCase kSizings[] = {
    {"aChapter", {3}, 1},       {"theSameChapterTwice", {3, 3}, 1},  {"theLobby", {1}, 0},
    {"theMiddleLobby", {2}, 0}, {"theLobbyThenAChapter", {1, 3}, 1},
};
INSTANTIATE_TEST_SUITE_P(Cases, EnemiesManagerPoolSizing, ::testing::ValuesIn(kSizings),
                         [](const auto& info) { return std::string(info.param.name); });

// The manager that comes in with a chapter scene missed that load's announcement (made before the scene
// was built): it sizes its pool for the current chapter when it starts; a manager starting in a scene
// that was not just loaded leaves its pool as built.
struct StartSizingCase {
    const char* name;
    std::int32_t underLoading;  // the scene index the last load asked for
    std::int32_t sizedFor;
};

class EnemiesManagerStartSizing : public EnemiesManagerArena,
                                  public ::testing::WithParamInterface<StartSizingCase> {
protected:
    // The index of the last load is set here because the manager reads it when it starts, before
    // the test body runs; setting it in the body would be too late.
    void BeforeTheFirstFrame() override {
        tables = engine::GameObject::Create("LevelTables")->AddComponent<LevelSettingManager>();
        auto chapter = std::make_shared<CChapterUnit>();
        chapter->kChapterId = 7;
        chapter->TotalGenerateIdList = std::vector<std::int32_t>{2001};
        tables->kChapterUnitList = std::vector<std::shared_ptr<CChapterUnit>>{chapter};
        tables->SetCurrentChapter(0);
        scene->UnderLoadingSceneIndex = GetParam().underLoading;
    }
    LevelSettingManager* tables = nullptr;
};

// No load event is sent: whatever was recorded came from the manager's own start. The pool holds
// the cap's number of clones in every row, so the recorded chapter is what tells a sized pool from
// one left as built.
TEST_P(EnemiesManagerStartSizing, shouldSizeThePoolOnStartOnlyInTheChapterSceneJustLoaded) {
    EXPECT_EQ(manager->iDstFightSceneChapterIniIDTemp, GetParam().sizedFor);
    const engine::GameObject* src = manager->FindPrefabSrcByName(kShooter);
    ASSERT_NE(src, nullptr);
    EXPECT_EQ(manager->kPoolEffects.at(static_cast<int>(src->GetInstanceID())).size(),
              static_cast<std::size_t>(manager->iCap));
}

// Only index 3 gives chapter 7. Both -1, no load at all, and 4, a load of some other scene, must
// leave the record at -1.
const StartSizingCase kStartSizings[] = {
    {"theChapterSceneJustLoaded", 3, 7},
    {"noLoadAskedFor", -1, -1},
    {"anotherSceneAskedFor", 4, -1},
};
INSTANTIATE_TEST_SUITE_P(Cases, EnemiesManagerStartSizing, ::testing::ValuesIn(kStartSizings),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- What the enemies are handed -----------------------------------------------------------------------

TEST_F(EnemiesManagerArena, shouldKillAllButThoseReturningOrBeingDestroyed) {
    // Three enemies, one for each state: on its way back to the pool, marked as being destroyed,
    // and plainly alive. All are made before the event so that a single call meets all three.
    EnemyRoleBase* returning = Spawn({0, 0, 10});
    EnemyRoleBase* destroying = Spawn({1, 0, 10});
    EnemyRoleBase* living = Spawn({2, 0, 10});
    SendBack(returning);
    destroying->Destroing = true;
    EventManager::Call(EventDefine::E_KillAllEnemies());
    // The count must hold before the first entry is read.
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths[0].Get(), living);
    EXPECT_EQ(living->MyDeathKind, KIND::ENEMY_DEATH_KIND_BEHIND);
    EXPECT_GT(destroying->fHPCurrent, 0.0f);
    // An untouched death kind proves that the enemy was skipped, and not killed without an
    // announcement.
    EXPECT_EQ(destroying->MyDeathKind, KIND::ENEMY_DEATH_KIND_INVALID);
    EXPECT_EQ(returning->MyDeathKind, KIND::ENEMY_DEATH_KIND_INVALID);
}

// A bullet reaches the enemies when either of its layer sets names the bullet targets layer, so
// the rows place that name in one set, in the other, or in neither.
struct FanOutCase {
    const char* name;
    BulletsBase::LayerSet targets;
    BulletsBase::LayerSet obstacles;
    bool reaches;
};

class EnemiesManagerBulletFanOut : public EnemiesManagerArena,
                                   public ::testing::WithParamInterface<FanOutCase> {
protected:
    void SetUp() override {
        EnemiesManagerArena::SetUp();
        damageId_ = EventManager::Register<EventDefine::E_EnemyRoleTakeDamageDisplayEvent>(
            [this](EventDefine::E_EnemyRoleTakeDamageDisplayEvent e) { hurt.push_back(e.enemy); });
    }
    // The handler captures this fixture and writes to its list, so it has to go before the fixture
    // does; otherwise a later event would write to a destroyed object.
    void TearDown() override {
        EventManager::Remove(damageId_);
        EnemiesManagerArena::TearDown();
    }
    std::vector<engine::Ref<EnemyRoleBase>> hurt;

private:
    std::uint64_t damageId_ = 0;
};

// The manager passes a hit on to its enemies and each compares the target id with its own. Of the
// two events, the one naming the living enemy must count once and the one naming the returned
// enemy not at all, giving 1 and not 2.
TEST_P(EnemiesManagerBulletFanOut, shouldHandTheHitToEveryEnemyOnlyForABulletAimedAtBulletTargets) {
    EnemyRoleBase* named = Spawn({0, 0, 10});
    // This bystander shows up as a second entry if an enemy reacts to a hit that names another.
    EnemyRoleBase* other = Spawn({3, 0, 10});
    EnemyRoleBase* parked = Spawn({6, 0, 10});
    // No step follows, so this enemy is still in the using list when its own hit arrives and must
    // be skipped by its state.
    SendBack(parked);
    BulletsBase* bullet = engine::GameObject::Create("Bullet")->AddComponent<BulletsBase>();
    bullet->TargetLayersHSET = GetParam().targets;
    bullet->ObstaclesLayersHSET = GetParam().obstacles;
    EventManager::Call(EventDefine::E_BulletHitTarget(engine::Ref<BulletsBase>(bullet),
                                                      named->MyBulletTarget()->MyLocalSID()));
    EventManager::Call(EventDefine::E_BulletHitTarget(engine::Ref<BulletsBase>(bullet),
                                                      parked->MyBulletTarget()->MyLocalSID()));
    ASSERT_EQ(hurt.size(), GetParam().reaches ? 1u : 0u) << "the named one decides it was hit, once";
    if (GetParam().reaches) {
        EXPECT_EQ(hurt[0].Get(), named);
    }
    EXPECT_NE(other, nullptr);
}

// Bullets aimed at the player carry a layer with a similar name, so the third row also guards
// against matching on part of the name.
const FanOutCase kFanOuts[] = {
    {"targetLayers", {"BulletTargets"}, {}, true},
    {"obstacleLayers", {"Player"}, {"BulletTargets", "Obstacles"}, true},
    {"otherLayers", {"BulletTargetPlayer"}, {"Obstacles"}, false},
    {"noLayers", {}, {}, false},
};
INSTANTIATE_TEST_SUITE_P(Cases, EnemiesManagerBulletFanOut, ::testing::ValuesIn(kFanOuts),
                         [](const auto& info) { return std::string(info.param.name); });

// The check takes a pointer, and a null set has to count as not suitable instead of being read.
TEST(EnemiesManagerLayers, shouldSuitEnemiesOnlyWithBulletTargets) {
    const BulletsBase::LayerSet with{"Obstacles", "BulletTargets"};
    const BulletsBase::LayerSet without{"Obstacles"};
    EXPECT_TRUE(EnemiesManager::IfLayerSuitableForEnemy(&with));
    EXPECT_FALSE(EnemiesManager::IfLayerSuitableForEnemy(&without));
    EXPECT_FALSE(EnemiesManager::IfLayerSuitableForEnemy(nullptr));
}

// Enemies with an animator, and the character, so bullet time has speeds to set and a boss to measure.
class EnemiesManagerBulletTime : public EnemiesManagerArena {
protected:
    // The check keeps a template that passes through here again from getting a second animator and
    // helper.
    void PrepareTemplate(engine::GameObject& t) override {
        if (!t.GetComponent<AnimatorHelper>()) {
            t.AddComponent<engine::Animator>();
            t.AddComponent<AnimatorHelper>();
        }
    }
    static float Speed(const EnemyRoleBase* enemy) {
        return enemy->MyAnimatorHelperBase()->MyAnimator()->Speed();
    }
};

// Bullet time must slow the enemies in use to 0.15, leave the pooled one at 1, and give the boss
// alone a lead to keep over the character. Ending it restores the speeds and starts the boss's
// move.
TEST_F(EnemiesManagerBulletTime, shouldSlowEveryEnemysAnimationAndSetTheBossLead) {
    character_rig::Rig rig = character_rig::Build({0, 0, 0});
    // The character has to stay at z 0, since the boss's lead below is worked out from its
    // position.
    rig.body->UseFixedUpdata2ControlPostionChange = false;
    rt.Step();
    EnemyRoleBase* grunt = Spawn({0, 0, 20});
    EnemyRoleBase* boss = Spawn({2, 0, 20});
    EnemyRoleBase* parked = Spawn({4, 0, 20});
    // The mark must be set before the event, because the lead is taken when bullet time begins.
    boss->bIfIAmBoss = true;
    SendBack(parked);
    EventManager::Call(EventDefine::E_BulletTimeTriggered(true));
    EXPECT_FLOAT_EQ(Speed(grunt), 0.15f);
    EXPECT_FLOAT_EQ(Speed(boss), 0.15f);
    EXPECT_FLOAT_EQ(Speed(parked), 1.0f) << "one at rest in its pool is left alone";
    // The boss stands at z 20 and the character at 0, so the lead of 20 times 1.15 gives 23.
    EXPECT_NEAR(boss->ZDltWhenBossEnter2BTMoreThanMainPlayer, 20.0f * 1.15f, 1e-3f);
    EXPECT_FALSE(boss->ZPostionDltMoveStarted);
    EventManager::Call(EventDefine::E_BulletTimeTriggered(false));
    EXPECT_FLOAT_EQ(Speed(grunt), 1.0f);
    EXPECT_FLOAT_EQ(Speed(boss), 1.0f);
    // The move waits for the end of bullet time: the flag was still false after the first event
    // and turns true only on the second. The grunt's stays false throughout.
    EXPECT_TRUE(boss->ZPostionDltMoveStarted);
    EXPECT_FALSE(grunt->ZPostionDltMoveStarted);
}

}  // namespace
