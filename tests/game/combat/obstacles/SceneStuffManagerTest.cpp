// The obstacle manager's id table, its spawn and refusals, the tick on the game-time step, the cull
// behind the character, the three ways it empties (kill-all, a finished game, a scene load), the roles
// it hands its obstacles and whether any obstacle is still alive.
#include "core/app/ClientApp.h"
#include "core/data/LevelRecords.h"
#include "core/events/EventDefineApp.h"
#include "core/events/EventDefineProgress.h"
#include "engine/core/Log.h"
#include "tests/game/combat/obstacles/SceneStuffManagerFixture.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace EventDefine;
using scene_stuff_test::kCrate;
using scene_stuff_test::kSolid;
using scene_stuff_test::SceneStuffArena;

// Follows obstacles through the manager from template to pool: the id table is read once the
// manager is awake, obstacles are spawned, the runtime is stepped, and the tests then compare the
// in-use list, the life left and the recorded destroyed events. The events separate the ways out:
// a kill or a cull sends one, clearing for a finished game or a level load doesn't. An obstacle
// can be parked or dead and still be listed until the next step, so the order of stepping and
// checking matters. This constant is the game time in seconds that one normal step takes off an
// obstacle's life.
constexpr float kStep = 0.02f;

TEST_F(SceneStuffArena, shouldBeTheInstanceAndNameEachTemplateByItsId) {
    EXPECT_EQ(SceneStuffManager::MyInstance(), stuffs);
    ASSERT_NE(stuffs->GetSceneStuffNameById(1), nullptr);
    EXPECT_EQ(*stuffs->GetSceneStuffNameById(1), kCrate);
    ASSERT_NE(stuffs->GetSceneStuffNameById(2), nullptr);
    EXPECT_EQ(*stuffs->GetSceneStuffNameById(2), kSolid);
    // No arena template carries id 3, and an unknown id answers null, so callers must check before
    // dereferencing.
    EXPECT_EQ(stuffs->GetSceneStuffNameById(3), nullptr);
}

// ---- The id table ---------------------------------------------------------------------------------------

struct NamesCase {
    const char* name;
    std::vector<std::pair<std::string, int>> templates;  // id -1: a template without an obstacle
    std::map<int, std::string> names;
    engine::LogLevel level;
    const char* message;
    // False turns the check round: the message must then be absent from the log.
    bool logged = true;
};

class SceneStuffNames : public SceneStuffArena, public ::testing::WithParamInterface<NamesCase> {
protected:
    // Runs from the base set-up before the manager is created, and replaces the usual crate and
    // solid templates, so the manager sees only what the case lists.
    void MakeTemplates() override {
        for (const auto& [name, id] : GetParam().templates) {
            if (id < 0) {
                MakeHusk(name);
            } else {
                MakeStuff(name, id, nullptr);
            }
        }
    }
    engine::LogCapture log{false};  // made before the manager wakes
};

TEST_P(SceneStuffNames, shouldKeepTheFirstTemplateOfEachId) {
    // Copied into an ordered map so that the comparison doesn't depend on how the manager stores
    // its table.
    std::map<int, std::string> names(stuffs->sceneStuffNameDic.begin(), stuffs->sceneStuffNameDic.end());
    EXPECT_EQ(names, GetParam().names);
    EXPECT_EQ(log.Contains(GetParam().level, GetParam().message), GetParam().logged);
}

// With a duplicate id the first template keeps it, the second is dropped with a warning, and the
// third still gets its entry, so one clash doesn't end the pass. A template without an obstacle is
// passed over and must not be reported as a duplicate. No templates at all is an error rather than
// a warning.
const NamesCase kNames[] = {
    {"duplicateId", {{"First", 5}, {"Second", 5}, {"Third", 6}}, {{5, "First"}, {6, "Third"}},
     engine::LogLevel::Warning, "ID重复：5"},
    {"noTemplates", {}, {}, engine::LogLevel::Error, "杂物ID，名称初始化失败"},
    {"templateWithoutObstacle", {{"Husk", -1}, {"Crate", 1}}, {{1, "Crate"}}, engine::LogLevel::Warning,
     "ID重复", false},
};
INSTANTIATE_TEST_SUITE_P(Cases, SceneStuffNames, ::testing::ValuesIn(kNames),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Spawn -------------------------------------------------------------------------------------------

TEST_F(SceneStuffArena, shouldSpawnWithTheLevelRowsValuesPlacedListedAndUnderTheFatherSection) {
    // The values differ from the template's, such as 50 hit points against 32, so each expectation
    // shows that the row was applied.
    ObstacleGrowthUint growth;
    growth.fObstacleGrowth_Hp = 50.0f;
    growth.fEnemyGrowth_CollideHurt = 7.0f;
    growth.dropItemPackId = 101;
    SceneStuffObjBase* s = Stuff({1, 0, 12}, kCrate, &growth);
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->fIniHP, 50.0f);
    EXPECT_FLOAT_EQ(s->CurrentHP(), 50.0f);
    EXPECT_FLOAT_EQ(s->BLKDMG, 7.0f);
    EXPECT_EQ(s->DropItemPackId, 101);
    EXPECT_FLOAT_EQ(s->LifeTimeLeft(), 360.0f) << "a life of -1 keeps the activation's";
    EXPECT_EQ(s->MyBasePostion(), (engine::Vec3{1, 0, 12}));
    EXPECT_TRUE(s->gameObject()->ActiveInHierarchy());
    EXPECT_EQ(s->transform()->Parent(), father->transform());
    // Covers the lookup by id, which has to be filled at spawn for a bullet hit to reach its
    // obstacle.
    EXPECT_EQ(stuffs->FindUsingObjectBySID(s->MyLocalSID()), s);
    EXPECT_TRUE(s->UsingOnUpdateByManager);
    EXPECT_TRUE(s->ActionPlayEffect && s->ActionPlaySoundEffect && s->pFunGetAllRole) << "wired by the pool";

    // This overload takes a life and no level row: 12 replaces the default 360, while the hit
    // points stay the template's.
    SceneStuffObjBase* timed = stuffs->GenerateSceneStuffObj(kCrate, {0, 0, 20}, 12.0f);
    ASSERT_NE(timed, nullptr);
    EXPECT_FLOAT_EQ(timed->LifeTimeLeft(), 12.0f);
    EXPECT_FLOAT_EQ(timed->fIniHP, 32.0f) << "without a row the template's values";
}

class SceneStuffUnpooled : public SceneStuffArena {
protected:
    // The flag has to be set in the constructor: the arena copies it into the manager during
    // set-up, before a test body could change it.
    SceneStuffUnpooled() { bPooled = false; }
};

TEST_F(SceneStuffUnpooled, shouldWireAPlainCopyAsThePoolWiresItsClones) {
    SceneStuffObjBase* s = Stuff({0, 0, 10});
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->PoolUseFlag);
    EXPECT_TRUE(s->ActionPlayEffect && s->ActionPlaySoundEffect && s->pFunGetAllRole);
    rt.Step();
    // Compares addresses, not contents: the copy must read the manager's own list, just as a
    // pooled clone does.
    EXPECT_EQ(&s->pFunGetAllRole(), &stuffs->GetAllEnemyAndMainRole());
}

struct RefusalCase {
    const char* name;
    // Also receives the scene, so that a lobby case can change the scene index just before it asks
    // for the spawn.
    std::function<SceneStuffObjBase*(SceneStuffManager&, GameSceneManager&)> spawn;
    const char* message;
};

class SceneStuffRefusal : public SceneStuffArena, public ::testing::WithParamInterface<RefusalCase> {
protected:
    // Keeps the normal templates and adds one without an obstacle. The crate therefore exists in
    // the lobby cases, and only the scene can be the reason for their refusal.
    void MakeTemplates() override {
        SceneStuffArena::MakeTemplates();
        MakeHusk("Husk");
    }
};

TEST_P(SceneStuffRefusal, shouldSpawnNothingAndListNothing) {
    // Capturing starts after set-up, so only messages from the spawn attempt can satisfy the
    // check.
    engine::LogCapture log(false);
    EXPECT_EQ(GetParam().spawn(*stuffs, *scene), nullptr);
    EXPECT_TRUE(stuffs->kMyUsingObject.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, GetParam().message));
}

// The refusals differ by what is wrong: the scene, a missing name, a name with no template, and a
// template that is found but carries no obstacle. The last has its own marker in the message,
// which tells it apart from an unknown name.
const RefusalCase kRefusals[] = {
    {"inTheLobby",
     [](SceneStuffManager& m, GameSceneManager& s) {
         s.CurrentSceneIndex = GameSceneManager::StartSceneIndex;
         return m.GenerateSceneStuffObj(kCrate, {}, -1.0f);
     },
     "可以在大厅内创建战斗场景杂物么？？"},
    {"inTheMiddleLobby",
     [](SceneStuffManager& m, GameSceneManager& s) {
         s.CurrentSceneIndex = GameSceneManager::MiddleSceneIndex;
         return m.GenerateSceneStuffObj(kCrate, {}, -1.0f);
     },
     "可以在大厅内创建战斗场景杂物么？？"},
    {"emptyName",
     [](SceneStuffManager& m, GameSceneManager&) { return m.GenerateSceneStuffObj("", {}, -1.0f); },
     "GenerateSceneStuffObj $%^&*()_"},
    {"unknownName",
     [](SceneStuffManager& m, GameSceneManager&) { return m.GenerateSceneStuffObj("Nope", {}, -1.0f); },
     "GenerateSceneStuffObj $%^&*()_:Nope"},
    {"templateWithoutObstacle",
     [](SceneStuffManager& m, GameSceneManager&) { return m.GenerateSceneStuffObj("Husk", {}, -1.0f); },
     "GenerateSceneStuffObj $%^&*()_:23Husk"},
};
INSTANTIATE_TEST_SUITE_P(Cases, SceneStuffRefusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Tick --------------------------------------------------------------------------------------------

TEST_F(SceneStuffArena, shouldTickEveryObstacleOnTheGameTimeStepAlsoInBulletTime) {
    SceneStuffObjBase* s = Stuff({0, 0, 10});
    rt.Step(5);
    // Five steps of 0.02 leave 360 - 0.1 = 359.9. The tolerance absorbs the rounding of repeated
    // subtraction from a float this large.
    EXPECT_NEAR(s->LifeTimeLeft(), 360.0f - 5 * kStep, 1e-4f);
    EventManager::Call(E_BulletTimeTriggered(true));
    rt.Step(4);
    EventManager::Call(E_BulletTimeTriggered(false));
    // The four bullet-time steps still count, each shortened by the bullet-time factor, so life
    // runs slower but doesn't stop.
    EXPECT_NEAR(s->LifeTimeLeft(), 360.0f - 5 * kStep - 4 * kStep * ClientApp::BulletTimeBaseDltBy(), 1e-4f);
}

TEST_F(SceneStuffArena, shouldHandTheEnemiesInUseAndThenTheCharacterAsTheRoles) {
    EnemyRoleBase* a = Spawn({0, 0, 20});
    EnemyRoleBase* parked = Spawn({2, 0, 20});
    EnemyRoleBase* b = Spawn({4, 0, 20});
    SceneStuffObjBase* s = Stuff({0, 0, 10});
    rt.Step();
    // The middle one of three is sent back, which shows that the gap closes and the remaining
    // enemies keep their order. The step after it lets the change reach the role list before it is
    // read.
    SendBack(parked);
    rt.Step();
    const SceneStuffManager::RoleList& roles = stuffs->GetAllEnemyAndMainRole();
    ASSERT_EQ(roles.size(), 3u);
    EXPECT_EQ(roles[0].Get(), a);
    EXPECT_EQ(roles[1].Get(), b);
    EXPECT_EQ(roles[2].Get(), rig.body);
    EXPECT_EQ(&s->pFunGetAllRole(), &roles) << "the obstacle reads the manager's one list";
}

// ---- Cull ----------------------------------------------------------------------------------------------

struct CullCase {
    const char* name;
    float z;         // the obstacle's centre; the character stands at z = 0
    float distance;  // fDistanceLessThanMainPlayer2DestroySelf
    bool culled;
};

class SceneStuffCull : public SceneStuffArena, public ::testing::WithParamInterface<CullCase> {};

TEST_P(SceneStuffCull, shouldSendBackOnlyThoseFurtherBehindThanTheirDistanceAndNeverStepThemAgain) {
    SceneStuffObjBase* s = Stuff({0, 0, GetParam().z});
    // The distance belongs to each obstacle and is changed after the spawn, so the cull has to
    // read it from the obstacle at the time of the pass.
    s->fDistanceLessThanMainPlayer2DestroySelf = GetParam().distance;
    rt.RunFor(0.55);  // the next pass comes 0.5237 s after the fixture's first frame
    EXPECT_EQ(Parked(s), GetParam().culled);
    EXPECT_EQ(destroyed.events.size(), GetParam().culled ? 1u : 0u) << "a cull is a death";
    // Life left serves as the probe for stepping: over the next three steps it must stand still
    // for a parked obstacle and fall for one still in use.
    const float life = s->LifeTimeLeft();
    rt.Step(3);
    if (GetParam().culled) {
        EXPECT_FLOAT_EQ(s->LifeTimeLeft(), life) << "a parked obstacle is never stepped";
        EXPECT_TRUE(stuffs->kMyUsingObject.empty());
        EXPECT_EQ(stuffs->FindUsingObjectBySID(s->MyLocalSID()), nullptr);
    } else {
        EXPECT_LT(s->LifeTimeLeft(), life);
    }
}

// The comparison is strict: 30 behind with a distance of 30 stays, 30.05 goes, and 3 behind with a
// distance of 2 goes too. A distance of -1 switches the cull off, so even 200 behind is kept.
const CullCase kCulls[] = {
    {"exactlyThirtyBehind", -30.0f, 30.0f, false},
    {"aLittleFurther", -30.05f, 30.0f, true},
    {"ahead", 5.0f, 30.0f, false},
    {"cullSwitchedOff", -200.0f, -1.0f, false},
    {"shortDistance", -3.0f, 2.0f, true},
};
INSTANTIATE_TEST_SUITE_P(Cases, SceneStuffCull, ::testing::ValuesIn(kCulls),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneStuffArena, shouldCullAboutTwiceASecondOfGameTime) {
    // Uses up the pass at about 0.524 s, so the obstacle spawned next has to wait for the one at
    // about 1.047 s.
    rt.RunFor(0.55);  // a pass with nothing behind
    SceneStuffObjBase* s = Stuff({0, 0, -40});
    // Brings the clock to about 0.95 s, short of the second pass.
    rt.RunFor(0.4);
    EXPECT_FALSE(Parked(s)) << "the next pass comes 0.5237 s after the last";
    // Now at about 1.10 s, past the second pass, so the obstacle is gone.
    rt.RunFor(0.15);
    EXPECT_TRUE(Parked(s));
}

TEST_F(SceneStuffArena, shouldCullNothingWithoutACharacter) {
    SceneStuffObjBase* s = Stuff({0, 0, -40});
    // At 40 behind, this obstacle would be culled with a character present, as the previous test
    // shows. With the character destroyed there is no position to measure from, and the 0.6 s that
    // follow are long enough to include a pass.
    engine::Destroy(rig.go);
    rt.RunFor(0.6);
    EXPECT_FALSE(Parked(s));
    EXPECT_TRUE(destroyed.events.empty());
}

// ---- Emptying ------------------------------------------------------------------------------------------

TEST_F(SceneStuffArena, shouldKillEveryObstacleInListOrderWithItsEventOnKillAll) {
    SceneStuffObjBase* a = Stuff({0, 0, 10});
    SceneStuffObjBase* b = Stuff({0, 0, 12}, kSolid);
    rt.Step();
    EventManager::Call(E_KillAllStuff());
    ASSERT_EQ(destroyed.events.size(), 2u);
    EXPECT_EQ(destroyed.events[0].kSrc.Get(), a);
    EXPECT_EQ(destroyed.events[1].kSrc.Get(), b) << "kill-all reaches obstacles attacks cannot hurt";
    EXPECT_TRUE(a->Dead() && b->Dead());
    // Parked as soon as the event returns, with no step in between.
    EXPECT_TRUE(Parked(a) && Parked(b));
    EXPECT_FALSE(stuffs->ExistAliveStuff());
}

TEST_F(SceneStuffArena, shouldClearWithoutADeathWhenTheGameFinishes) {
    SceneStuffObjBase* a = Stuff({0, 0, 10});
    SceneStuffObjBase* b = Stuff({0, 0, 12});
    rt.Step();
    EventManager::Call(E_GameFinishDisplayEvent(true));
    EXPECT_TRUE(destroyed.events.empty());
    EXPECT_GT(a->CurrentHP(), 0.0f) << "no death: no event, no self-bomb, no drops";
    // Both are parked at once, but the in-use list is checked only after the next step, which
    // drops them from it.
    EXPECT_TRUE(Parked(a) && Parked(b));
    rt.Step();
    EXPECT_TRUE(stuffs->kMyUsingObject.empty());
    EXPECT_TRUE(destroyed.events.empty());
}

TEST_F(SceneStuffArena, shouldRemoveEveryObstacleAtOnceBeforeALevelLoads) {
    SceneStuffObjBase* a = Stuff({0, 0, 10});
    rt.Step();
    EventManager::Call(E_BeforeCallLoadGameLevel(3));
    // Unlike the finished game, no step is run before this check: the list and the id lookup must
    // both be empty when the event returns, so nothing is carried into the level being loaded.
    EXPECT_TRUE(stuffs->kMyUsingObject.empty());
    EXPECT_TRUE(stuffs->kMyUsingObjectDic.empty());
    EXPECT_TRUE(Parked(a));
    // The obstacle is also moved off to the invalid position, so its old place can't be mistaken
    // for a live one.
    EXPECT_EQ(a->MyBasePostion(), BaseObject::skInvalidPostion);
    EXPECT_TRUE(destroyed.events.empty());
}

TEST_F(SceneStuffArena, shouldTellWhetherAnyObstacleIsStillAlive) {
    EXPECT_FALSE(stuffs->ExistAliveStuff());
    SceneStuffObjBase* a = Stuff({0, 0, 10});
    SceneStuffObjBase* b = Stuff({0, 0, 12});
    EXPECT_TRUE(stuffs->ExistAliveStuff());
    a->KillMySelf(false);
    // One dead and one living: a single survivor is enough for a yes.
    EXPECT_TRUE(stuffs->ExistAliveStuff());
    b->KillMySelf(true);
    EXPECT_FALSE(stuffs->ExistAliveStuff()) << "dead ones still listed until the next step count for nothing";
}

}  // namespace
