/*
 * Drives ObjectManagerBase through its pooled and unpooled modes, using TestActor as the managed
 * kind. MakeManager builds two templates and a manager and runs one frame, so that the start hook
 * has read the settings. Spawn then takes an object by template name, shows it and registers it,
 * after which the manager ticks it on later frames. The live actors are held twice, in the list
 * kMyUsingObject and in the dictionary kMyUsingObjectDic, and many tests check that the two empty
 * or shrink together. Several also depend on when that happens: an actor may already be home in
 * the pool while its list entry waits for the next step.
 */
#include "PoolTestScene.h"
#include "core/foundation/pools/ObjectManagerBase.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using pooltest::PoolScene;
using pooltest::TestActor;

using TestManager = ObjectManagerBase<TestActor>;

// Adds a manager and the spawn path to the scene. Tests call MakeManager first, because Spawn and
// Live go through manager_, which is null until then.
class ManagerFixture : public PoolScene {
protected:
    // A manager with two templates; its start hook runs on the first frame.
    void MakeManager(bool pooled) {
        TestActor* bulletActor = nullptr;
        engine::GameObject* bullet = MakeTemplate<TestActor>("Bullet", &bulletActor);
        // Set on the template before the pool copies it, so Bullet clones carry the flag and are
        // ticked. Idle keeps the default and serves as the actor that gets no ticks.
        bulletActor->UsingOnUpdateByManager = true;
        engine::GameObject* idle = MakeTemplate<TestActor>("Idle");
        manager_ = engine::GameObject::Create("Manager")->AddComponent<TestManager>();
        // These fields must be filled in before the Step below, since the start hook builds the
        // pool from them on that frame.
        manager_->bUsePoolObject = pooled;
        manager_->iCap = 3;
        manager_->iEverySrcObjCloneSafeCap = 1;
        manager_->kSrcGameObjects = {bullet, idle};
        rt_.Step();
    }

    // A live actor made by the manager, placed and added.
    TestActor* Spawn(const std::string& name, const engine::Vec3& pos = {0, 0, 0}) {
        // Creating an object does not register it. Only AddUsingObject makes it live for the
        // manager, so the helper does both, and shows the object in between.
        engine::GameObject* obj = manager_->CreateGameObjectByPrefabName(name);
        if (!obj) {
            return nullptr;
        }
        Show(obj, pos);
        auto* actor = obj->GetComponent<TestActor>();
        EXPECT_TRUE(manager_->AddUsingObject(actor));
        return actor;
    }

    // The actors in list order, which is the order they were added. Tests compare the whole
    // vector, so they check order as well as membership.
    std::vector<TestActor*> Live() const {
        std::vector<TestActor*> out;
        for (const auto& ref : manager_->kMyUsingObject) {
            out.push_back(ref.Get());
        }
        return out;
    }

    TestManager* manager_ = nullptr;
};

TEST_F(ManagerFixture, shouldBuildItsPoolUnderANodeNamedAfterItsKind) {
    MakeManager(true);
    EXPECT_EQ(TestManager::kInstance, manager_);
    EXPECT_EQ(manager_->MyContentTypeName(), "TestActor");
    ASSERT_TRUE(manager_->InitedPool);
    EXPECT_EQ(manager_->strTitle, "[TestActor_Pool]");
    EXPECT_EQ(manager_->kDstPool->Name(), "TestActor");
    EXPECT_EQ(manager_->kDstPool->Parent(), manager_->kDstPoolFather.Get());
    // Two templates times a capacity of 3 gives 6 parked clones under the node.
    EXPECT_EQ(manager_->kDstPool->ChildCount(), 6);
    EXPECT_EQ(manager_->SafeCap, 1);
    TestActor* a = Spawn("Bullet");
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->PoolUseFlag);
    // Pooled clones are named by template and running number, while unpooled ones get "(Clone)",
    // so the name tells which path made the object.
    EXPECT_EQ(a->Name(), "Bullet-0");
}

TEST_F(ManagerFixture, shouldRefuseAPoolWithBadParametersOrASecondSetUp) {
    engine::LogCapture log(false);
    manager_ = engine::GameObject::Create("Manager")->AddComponent<TestManager>();
    manager_->bUsePoolObject = true;
    // The template list is still empty here, so the start hook refuses to build the pool. The
    // refusal leaves InitedPool false, which is why the direct call below can succeed once a
    // template is supplied.
    rt_.Step();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "开始创建对象池 失败 基本参数错误~！"));
    EXPECT_FALSE(manager_->InitedPool);
    manager_->kSrcGameObjects = {MakeTemplate<TestActor>("Bullet")};
    manager_->OnInitObjPool();
    EXPECT_TRUE(manager_->InitedPool);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, " 创建对象池成功:TestActor"));
    // A pool that is already built is not built again; the call just logs an error.
    manager_->OnInitObjPool();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "开始创建对象池 失败 重复创建~！ObjectPoolsSection"));
}

TEST_F(ManagerFixture, shouldInstantiateAndDestroyWithoutAPool) {
    MakeManager(false);
    EXPECT_FALSE(manager_->InitedPool);
    TestActor* a = Spawn("Bullet");
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->PoolUseFlag);
    EXPECT_EQ(a->Name(), "Bullet(Clone)");
    engine::LogCapture log(false);
    EXPECT_EQ(manager_->CreateGameObjectByPrefabName("Missile"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "CreateGameObjectByPrefabName 没有找到名字:Missile"));
    EXPECT_EQ(manager_->CreateGameObjectByPrefabName(""), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "CreateGameObjectByPrefabName 空名字"));
    EXPECT_EQ(manager_->CreateGameObjectByPrefab(nullptr), nullptr);
    // Held as a Ref because it reads as null once the object is destroyed, where a raw pointer
    // would dangle.
    engine::Ref<engine::GameObject> obj(a->gameObject());
    EXPECT_TRUE(manager_->RemoveUsingObject(a->MyLocalSID(), true));
    // Without a pool the removed object is destroyed rather than parked, and the test allows it
    // 2.1 seconds of frames to disappear.
    rt_.RunFor(2.1);
    EXPECT_TRUE(obj.IsNull());
    EXPECT_TRUE(manager_->kMyUsingObject.empty());
    EXPECT_TRUE(manager_->kMyUsingObjectDic.empty());
}

// ---- the frame step ----------------------------------------------------------------------------------

struct StepCase {
    // One adjusted step and the step the actors should then receive. Values of zero or below fall
    // back to the scene's frame step of 0.02, so -1 and 0 both expect 0.02, while 0.005 is passed
    // on as it is.
    const char* name;
    float fAddjustedTimeDlt;
    float fExpected;
};

class ManagerStep : public ManagerFixture, public ::testing::WithParamInterface<StepCase> {};

TEST_P(ManagerStep, shouldTickEveryLiveActorWithTheFrameOrAdjustedStep) {
    MakeManager(true);
    TestActor* a = Spawn("Bullet");
    TestActor* b = Spawn("Bullet");
    TestActor* idle = Spawn("Idle");
    manager_->AddjustedTimeDlt = GetParam().fAddjustedTimeDlt;
    // Three frames must give exactly three calls per ticking actor, so a doubled or skipped tick
    // would show in the count.
    rt_.Step(3);
    for (TestActor* k : {a, b}) {
        EXPECT_EQ(k->iUpdateCalls, 3);
        EXPECT_FLOAT_EQ(k->fLastDlt, GetParam().fExpected);
    }
    // Idle stays in the list and the dictionary although it is not ticked: being live and being
    // updated are separate things.
    EXPECT_EQ(idle->iUpdateCalls, 0);
    EXPECT_EQ(Live(), (std::vector<TestActor*>{a, b, idle}));
    EXPECT_EQ(manager_->kMyUsingObjectDic.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Steps, ManagerStep,
                         ::testing::ValuesIn(std::vector<StepCase>{
                             {"unset", -1.0f, 0.02f},
                             {"zeroMeansFrameStep", 0.0f, 0.02f},
                             {"adjusted", 0.005f, 0.005f},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ManagerFixture, shouldDropAnActorThatReturnsInsideItsOwnTick) {
    MakeManager(true);
    TestActor* a = Spawn("Bullet");
    TestActor* b = Spawn("Bullet");
    // The hook is set on this one clone, so only a returns itself while the manager is walking its
    // list. That walk must cope with an entry going home under it.
    a->onUpdate = [](TestActor& self) { self.DestroySelf(0.0f, false, true); };
    rt_.Step();
    EXPECT_EQ(Live(), std::vector<TestActor*>{b});
    EXPECT_EQ(manager_->FindUsingObjectBySID(a->MyLocalSID()), nullptr);
    EXPECT_EQ(manager_->FindUsingObjectBySID(b->MyLocalSID()), b);
    EXPECT_TRUE(a->InPool);
    // A further frame proves that the parked actor is no longer ticked: its count stays at 1.
    rt_.Step();
    EXPECT_EQ(a->iUpdateCalls, 1);
}

TEST_F(ManagerFixture, shouldKeepAnActorAddedDuringTheTick) {
    MakeManager(true);
    TestActor* spawned = nullptr;
    TestActor* a = Spawn("Bullet");
    // Spawning here adds to the live list while the manager is going through it. The null check
    // limits it to one spawn, as the hook runs again on the second frame.
    a->onUpdate = [&](TestActor&) {
        if (!spawned) {
            spawned = Spawn("Idle");
        }
    };
    rt_.Step(2);
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(Live(), (std::vector<TestActor*>{a, spawned}));
}

TEST_F(ManagerFixture, shouldDropActorsDestroyedOrReturnedElsewhereAtTheNextStep) {
    MakeManager(true);
    TestActor* a = Spawn("Bullet");
    TestActor* b = Spawn("Bullet");
    TestActor* c = Spawn("Bullet");
    // Neither of the next two lines tells the manager. It has to notice by itself at the next step
    // that a is back in the pool and b is destroyed, and drop both from list and dictionary.
    a->ForceReturnSelfRightNow();
    engine::Destroy(b->gameObject());
    rt_.Step();
    EXPECT_EQ(Live(), std::vector<TestActor*>{c});
    EXPECT_EQ(manager_->kMyUsingObjectDic.size(), 1u);
}

TEST_F(ManagerFixture, shouldRefuseAnActorTwiceAndNone) {
    MakeManager(true);
    TestActor* a = Spawn("Bullet");
    // A second entry for the same actor would make it tick twice a frame, so the call answers
    // false and leaves the list alone.
    EXPECT_FALSE(manager_->AddUsingObject(a));
    EXPECT_FALSE(manager_->AddUsingObject(nullptr));
    EXPECT_EQ(Live(), std::vector<TestActor*>{a});
}

TEST_F(ManagerFixture, shouldLeaveAnActorLiveWhenRemovedWithoutDestroying) {
    MakeManager(true);
    TestActor* a = Spawn("Bullet");
    // With false the call finds the actor and answers true but takes nothing away: the actor is
    // still listed and ticked on the next frame.
    EXPECT_TRUE(manager_->RemoveUsingObject(a->MyLocalSID(), false));
    // No live actor has this id, so the answer is false even though destroying was asked for.
    EXPECT_FALSE(manager_->RemoveUsingObject(-5, true));
    rt_.Step();
    EXPECT_EQ(Live(), std::vector<TestActor*>{a});
    EXPECT_EQ(a->iUpdateCalls, 1);
    EXPECT_TRUE(manager_->RemoveUsingObject(a->MyLocalSID(), true));
    // The actor is home as soon as the call returns; the list is checked only after another step.
    EXPECT_TRUE(a->InPool);
    rt_.Step();
    EXPECT_TRUE(Live().empty());
}

TEST_F(ManagerFixture, shouldFindLiveActorsOfTheAskedKind) {
    MakeManager(true);
    TestActor* a = Spawn("Bullet");
    EXPECT_EQ(manager_->FindUsingObjectBySID_K<TestActor>(a->MyLocalSID()), a);
    EXPECT_EQ(manager_->FindUsingObjectBySID_K<TestActor>(a->MyLocalSID() + 100000), nullptr);
}

TEST_F(ManagerFixture, shouldRemoveAllAtOnceOrJustForgetThem) {
    MakeManager(false);
    TestActor* a = Spawn("Bullet");
    TestActor* b = Spawn("Idle");
    engine::Ref<engine::GameObject> ra(a->gameObject());
    engine::Ref<engine::GameObject> rb(b->gameObject());
    // With false both containers are emptied at once and the actors are left untouched. That is
    // why the same two can be added again below, where an actor still registered would be refused.
    manager_->RemoveAll(false);
    EXPECT_TRUE(manager_->kMyUsingObject.empty());
    EXPECT_TRUE(manager_->kMyUsingObjectDic.empty());
    EXPECT_FALSE(a->Destroing);
    ASSERT_TRUE(manager_->AddUsingObject(a));
    ASSERT_TRUE(manager_->AddUsingObject(b));
    manager_->RemoveAll(true);
    EXPECT_TRUE(manager_->kMyUsingObject.empty());
    // The list is already empty before this step; the objects themselves go at the end of the
    // frame.
    rt_.Step();
    EXPECT_TRUE(ra.IsNull());
    EXPECT_TRUE(rb.IsNull());
}

TEST_F(ManagerFixture, shouldSendPooledActorsHomeAtOnceWhenClearingAll) {
    MakeManager(true);
    TestActor* a = Spawn("Bullet");
    TestActor* b = Spawn("Idle");
    manager_->ClearAllUsing();
    EXPECT_TRUE(a->InPool);
    EXPECT_TRUE(b->InPool);
    EXPECT_EQ(manager_->kMyUsingObject.size(), 2u);  // left to the next step
    rt_.Step();
    EXPECT_TRUE(manager_->kMyUsingObject.empty());
    EXPECT_TRUE(manager_->kMyUsingObjectDic.empty());
}

TEST_F(ManagerFixture, shouldTearItsPoolDownAndForgetItselfWhenDestroyed) {
    MakeManager(true);
    TestActor* a = Spawn("Bullet");
    // Either template will do as the first map entry: Bullet still has 2 clones parked after one
    // spawn, and Idle has 3.
    engine::Ref<engine::GameObject> parked = manager_->kPoolEffects.begin()->second.front();
    engine::Destroy(manager_->gameObject());
    rt_.Step();
    EXPECT_EQ(TestManager::kInstance, nullptr);
    EXPECT_TRUE(parked.IsNull());
    // A pooled actor out in the level stays; its return now goes nowhere and harms nothing.
    engine::Ref<engine::GameObject> out(a->gameObject());
    EXPECT_TRUE(a->DestroySelf(0.0f, false, true));
    rt_.Step();
    ASSERT_FALSE(out.IsNull());
    EXPECT_FALSE(out->ActiveSelf());
}

TEST_F(ManagerFixture, shouldLetASecondManagerOfTheKindTakeOver) {
    MakeManager(false);
    auto* second = engine::GameObject::Create("Second")->AddComponent<TestManager>();
    // The newest manager becomes the instance as soon as its component is added, with no frame
    // needed in between.
    EXPECT_EQ(TestManager::kInstance, second);
    // The older manager must clear the shared pointer only if it still points to itself, or the
    // second one would be lost here.
    engine::Destroy(manager_->gameObject());
    rt_.Step();
    EXPECT_EQ(TestManager::kInstance, second);
}

// ---- box search --------------------------------------------------------------------------------------

struct BoxCase {
    // One search band: x within fWidthHalf either side of start, z from start forward by
    // fZDistance. A limit of -1 means no limit and 0 finds nothing. The rectangle check takes
    // effect only together with bOmitYPos, as rectNeedsOmitY shows by giving the plain point
    // result.
    const char* name;
    engine::Vec3 start;
    float fWidthHalf;
    float fZDistance;
    int iNumLimit;
    bool bOmitYPos;
    bool bUseRectCheck;
    std::vector<std::string> hits;  // names in list order
};

class BoxSearch : public ManagerFixture, public ::testing::WithParamInterface<BoxCase> {};

// Height never rules an actor out: "high" at y 40 is found with bOmitYPos off too. For the
// rectangle test, nearXEdge spans x from 1.9 to 2.9 and so reaches the edge at 2, and farAhead
// starts at z 9.8, inside 10. In startMoved the band is x 1 to 3 and z 3.5 to 4.5, which leaves
// only the two actors at z 4.
TEST_P(BoxSearch, shouldFindLiveActorsInsideTheBandAhead) {
    const BoxCase& c = GetParam();
    MakeManager(false);
    // Visual radius 0.5 each; heights differ on purpose.
    const std::vector<std::pair<std::string, engine::Vec3>> actors{
        {"centre", {0, 0, 5}},       {"high", {0.5f, 40, 3}},     {"onXEdge", {2, 0, 4}},
        {"onZStart", {0, 0, 0}},     {"nearXEdge", {2.4f, 0, 4}}, {"behind", {0, 0, -0.4f}},
        {"farAhead", {0, 0, 10.3f}}, {"returning", {0, 0, 6}},
    };
    for (const auto& [name, pos] : actors) {
        TestActor* a = Spawn("Idle", pos);
        // All come from the same template, so they are renamed to be told apart in the results.
        a->gameObject()->SetName(name);
    }
    for (const auto& ref : manager_->kMyUsingObject) {
        if (ref->Name() == "returning") {
            // Set by hand and with no step afterwards, so the actor is still listed and the search
            // itself has to skip it.
            ref->Destroing = true;
        }
    }
    std::vector<std::string> hits;
    for (const auto& ref : manager_->M_FindAllInBoxRangeObject(c.start, c.fWidthHalf, c.fZDistance,
                                                               c.iNumLimit, c.bOmitYPos, c.bUseRectCheck)) {
        hits.push_back(ref->Name());
    }
    EXPECT_EQ(hits, c.hits);
}

INSTANTIATE_TEST_SUITE_P(Bands, BoxSearch,
                         ::testing::ValuesIn(std::vector<BoxCase>{
                             // Points strictly inside x in (-2, 2), z in (0, 10).
                             {"pointTest", {0, 0, 0}, 2, 10, -1, false, false, {"centre", "high"}},
                             {"rectNeedsOmitY", {0, 0, 0}, 2, 10, -1, false, true, {"centre", "high"}},
                             {"pointTestOmitY", {0, 0, 0}, 2, 10, -1, true, false, {"centre", "high"}},
                             // Rectangles of radius 0.5 overlapping x in [-2, 2], z in [0, 10].
                             {"rectTest",
                              {0, 0, 0},
                              2,
                              10,
                              -1,
                              true,
                              true,
                              {"centre", "high", "onXEdge", "onZStart", "nearXEdge", "behind", "farAhead"}},
                             {"limitStops", {0, 0, 0}, 2, 10, 1, false, false, {"centre"}},
                             {"limitZero", {0, 0, 0}, 2, 10, 0, true, true, {}},
                             {"startMoved", {2, 0, 3.5f}, 1, 1, -1, false, false, {"onXEdge", "nearXEdge"}},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ManagerFixture, shouldReuseOneResultListAndSkipParkedActors) {
    MakeManager(true);
    TestActor* a = Spawn("Bullet", {0, 0, 1});
    TestActor* b = Spawn("Bullet", {0, 0, 2});
    // The result is a reference to one list that the manager refills on each search. Its size is
    // checked before the next call, because afterwards first shows the new result as well; a
    // caller who needs to keep it must copy it.
    const auto& first = manager_->M_FindAllInBoxRangeObject({0, 0, 0}, 1, 5, -1, false, false);
    EXPECT_EQ(first.size(), 2u);
    // No frame runs after this, so a is still in the live list and the search must pass over it
    // for being parked.
    a->ForceReturnSelfRightNow();
    const auto& second = manager_->M_FindAllInBoxRangeObject({0, 0, 0}, 1, 5, -1, false, false);
    EXPECT_EQ(&first, &second);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].Get(), b);
}

}  // namespace
