/*
 * Checks the life of pooled objects against a real pool: creation on first showing, return, reuse,
 * delayed destruction, and the registries that find objects by id. Two fixtures each build a pool
 * with one clone per batch, so a returned clone is the next one popped and reuse can be tested by
 * pointer. The first works with a test actor, the second with timed particle units, which must be
 * popped, given a life and then shown, in that order. A last test counts the hooks of an
 * initialiser component.
 */
#include "PoolTestScene.h"
#include "core/events/EventDefineApp.h"
#include "core/events/EventManager.h"
#include "core/foundation/pools/InitBaseObject.h"
#include "core/foundation/pools/ObjectPoolUnitReturnHelper_Effect.h"
#include "core/foundation/pools/SimpleGameObjPool.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pooltest::PoolScene;
using pooltest::TestActor;

class ManagedFixture : public PoolScene {
protected:
    void SetUp() override {
        engine::Ref<engine::Transform> father;
        // The node receives the parent transform under which the pool is set up below, so this has
        // to succeed first. A failed assertion ends SetUp.
        ASSERT_TRUE(SimpleGameObjPool::CreatePoolTransform("TestPool", father, node_));
        pool_ = engine::GameObject::Create("PoolOwner")->AddComponent<SimpleGameObjPool>();
        bullet_ = MakeTemplate<TestActor>("Bullet");
        list_ = {bullet_};
        // One clone per batch: a returned clone is the next one handed out.
        ASSERT_TRUE(pool_->InitSimpleGameObjPool(&list_, 1, node_.Get(), "[Test]", 1));
    }

    // A clone taken from the pool and shown.
    TestActor* Take(const engine::Vec3& pos = {0, 0, 0}) {
        // The key is the template's object name. Popping alone does not activate the clone;
        // showing it does, and that is what triggers its creation and counts a rebirth.
        engine::GameObject* obj = pool_->PopCacheGameObjByStrKey("Bullet");
        Show(obj, pos);
        return obj->GetComponent<TestActor>();
    }

    // An actor that no pool knows. The same calls that return a pooled actor destroy this one or
    // leave it alone.
    TestActor* Loose(const std::string& name = "Loose") {
        return engine::GameObject::Create(name)->AddComponent<TestActor>();
    }

    // The pool keeps its waiting clones under the instance id of their template, not under their
    // own id, hence the lookup by the bullet template.
    bool Parked(const TestActor* a) const {
        for (const auto& ref : pool_->kPoolEffects.at(bullet_->GetInstanceID())) {
            if (ref.Get() == a->gameObject()) {
                return true;
            }
        }
        return false;
    }

    engine::Ref<engine::Transform> node_;
    SimpleGameObjPool* pool_ = nullptr;
    engine::GameObject* bullet_ = nullptr;
    std::vector<engine::Ref<engine::GameObject>> list_;
};

// ---- creation of pooled clones ----------------------------------------------------------------------

TEST_F(ManagedFixture, shouldCreateAParkedCloneOnlyWhenItIsFirstShown) {
    // Taken before the pop, while the clone is still in the queue. It was never active, so its
    // awake has not run and it has no registry entry yet.
    engine::Ref<engine::GameObject> parked = pool_->kPoolEffects.at(bullet_->GetInstanceID()).front();
    auto* actor = parked->GetComponent<TestActor>();
    EXPECT_EQ(actor->iAwakeCalls, 0);
    EXPECT_EQ(BaseObject::FindBaseObject(parked->GetInstanceID()), nullptr);
    EXPECT_EQ(actor->fBornTime, -1.0f);
    EXPECT_EQ(actor->RebornTimes, 0);
    // Moves the clock on, so that the birth time checked below can only match if it is stamped at
    // showing and not at pool creation.
    rt_.Step(5);
    TestActor* shown = Take();
    ASSERT_EQ(shown, actor);
    EXPECT_EQ(actor->iAwakeCalls, 1);
    EXPECT_EQ(BaseObject::FindBaseObject(parked->GetInstanceID()), actor);
    EXPECT_EQ(actor->RebornTimes, 1);
    EXPECT_FALSE(actor->InPool);
    EXPECT_FLOAT_EQ(actor->fBornTime, engine::Time::RealtimeSinceStartup());
    EXPECT_TRUE(actor->ValidInUpdate());
}

TEST_F(ManagedFixture, shouldCountActivationsNotCreationAcrossReuses) {
    TestActor* actor = Take();
    // Starts at 2 because the first Take was activation 1. Each round returns the actor and takes
    // it again, which adds one rebirth but no second awake.
    for (int use = 2; use <= 4; ++use) {
        ASSERT_TRUE(actor->DestroySelf(0.0f, false, true));
        // Parked, it stays registered and keeps its creation.
        EXPECT_EQ(BaseObject::FindBaseObject(actor->MyLocalSID()), actor);
        ASSERT_EQ(Take(), actor);
        EXPECT_EQ(actor->RebornTimes, use);
    }
    EXPECT_EQ(actor->iAwakeCalls, 1);
}

// ---- destroy or return -------------------------------------------------------------------------------

TEST_F(ManagedFixture, shouldReturnAPooledObjectAtOnceWhateverTheDelay) {
    TestActor* actor = Take({4, 5, 6});
    rt_.Step(10);
    EXPECT_GT(actor->Born2NowTimeLen(), 0.0f);
    // The delay of 2 s is ignored for a pooled object: it is back in the queue when the call
    // returns.
    ASSERT_TRUE(actor->DestroySelf(2.0f, false, true));
    EXPECT_TRUE(actor->InPool);
    EXPECT_TRUE(actor->Destroing);
    EXPECT_TRUE(Parked(actor));
    // -1 stands for "not born", and the age reads 0 in that state instead of being computed from
    // the -1.
    EXPECT_EQ(actor->fBornTime, -1.0f);
    EXPECT_EQ(actor->Born2NowTimeLen(), 0.0f);
    EXPECT_EQ(actor->MyBasePostion(), engine::Vec3(4, 5, 6));  // moved away only when asked at once
    EXPECT_TRUE(actor->NeedRemoveFromManager());
    // Refused because the actor is already back; a second return would queue the same clone twice.
    EXPECT_FALSE(actor->DestroySelf(2.0f, false, true));
    rt_.Step(200);
    EXPECT_NE(actor->gameObject(), nullptr);  // a pooled object is never destroyed by DestroySelf
    EXPECT_TRUE(Parked(actor));
}

struct DelayedDestroyCase {
    // With a delay of 3 s the object is hidden and moved away at 2 s and destroyed at 3 s. The
    // cases sit 0.1 s on either side of these two moments.
    const char* name;
    double at;  // seconds after DestroySelf(3, false, true)
    bool bExists;
    bool bActive;
    bool bMovedAway;
};

class DelayedDestroy : public ManagedFixture, public ::testing::WithParamInterface<DelayedDestroyCase> {};

TEST_P(DelayedDestroy, shouldMoveAwayAtTwoThirdsAndDestroyAtTheDelay) {
    const DelayedDestroyCase& c = GetParam();
    TestActor* actor = Loose();
    actor->transform()->SetPosition({1, 0, 1});
    // Becomes null when the object is destroyed. The raw actor pointer does not, so it may be used
    // only after this reference was found alive.
    engine::Ref<engine::GameObject> obj(actor->gameObject());
    rt_.Step();
    ASSERT_TRUE(actor->DestroySelf(3.0f, false, true));
    EXPECT_FALSE(actor->DestroySelf(3.0f, false, true));
    rt_.RunFor(c.at);
    ASSERT_EQ(!obj.IsNull(), c.bExists);
    if (c.bExists) {
        EXPECT_EQ(obj->ActiveSelf(), c.bActive);
        EXPECT_EQ(obj->transform()->Position() == BaseObject::skInvalidPostion, c.bMovedAway);
        // Even a request without delay is refused while the first one is pending, so a running
        // countdown can't be shortened.
        EXPECT_FALSE(actor->DestroySelf(0.0f, false, true));
    }
}

INSTANTIATE_TEST_SUITE_P(Timeline, DelayedDestroy,
                         ::testing::ValuesIn(std::vector<DelayedDestroyCase>{
                             {"before", 1.9, true, true, false},
                             {"afterTwoSeconds", 2.1, true, false, true},
                             {"justBeforeTheEnd", 2.9, true, false, true},
                             {"afterTheDelay", 3.1, false, false, false},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ManagedFixture, shouldDestroyALooseObjectAtTheEndOfTheFrameWithoutDelay) {
    TestActor* actor = Loose();
    engine::Ref<engine::GameObject> obj(actor->gameObject());
    // Kept now, because the actor can't be asked for its id once it is destroyed.
    const int id = actor->MyLocalSID();
    EXPECT_EQ(BaseObject::FindBaseObject(id), actor);
    EXPECT_TRUE(actor->DestroySelf(0.0f, true, true));
    // Hidden at once, though the object itself lives until the frame ends; code later in the same
    // frame still finds it, but inactive.
    EXPECT_FALSE(obj->ActiveSelf());
    rt_.Step();
    EXPECT_TRUE(obj.IsNull());
    EXPECT_EQ(BaseObject::FindBaseObject(id), nullptr);
}

TEST_F(ManagedFixture, shouldForceBackOnlyPooledObjectsOutOfTheirPool) {
    TestActor* loose = Loose();
    // Without a pool to go back to, the call changes nothing: the actor stays active and is not
    // marked as being destroyed.
    loose->ForceReturnSelfRightNow();
    EXPECT_FALSE(loose->Destroing);
    EXPECT_TRUE(loose->gameObject()->ActiveSelf());
    TestActor* actor = Take();
    actor->ForceReturnSelfRightNow();
    EXPECT_TRUE(Parked(actor));
    EXPECT_EQ(pool_->ReturnTotal, 1);
    // The repeated call must not raise the total. The actor is already parked, and a second queue
    // entry could hand one clone to two users.
    actor->ForceReturnSelfRightNow();
    EXPECT_EQ(pool_->ReturnTotal, 1);
}

// ---- what a return does to handlers and listeners ----------------------------------------------------

TEST_F(ManagedFixture, shouldAnnounceOneReturnWithItsOwnIdAfterItIsQueued) {
    TestActor* actor = Take();
    actor->bAnnounceReturn2PoolEvent = true;
    std::vector<int> ids;
    bool queuedFirst = false;
    const auto listener = EventManager::Register<EventDefine::E_BaseObjectOnReturn2Pool>(
        [&](EventDefine::E_BaseObjectOnReturn2Pool e) {
            ids.push_back(e.iSID);
            // Evaluated inside the callback, so it records the state at the moment of the
            // announcement: a listener may pop from the pool right away and find this clone ready.
            queuedFirst = Parked(actor) && !actor->gameObject()->ActiveSelf();
        });
    actor->DestroySelf(0.0f, false, true);
    // The handler captures locals by reference, so it is removed before they go out of scope.
    EventManager::Remove(listener);
    EXPECT_EQ(ids, std::vector<int>{actor->MyLocalSID()});
    EXPECT_TRUE(queuedFirst);
}

class ReturnUnregisters : public ManagedFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(ReturnUnregisters, shouldDropRecordedHandlersOnReturnOnlyWhenAsked) {
    const bool drop = GetParam();
    TestActor* actor = Take();
    // Decides whether a return drops the recorded handlers. When it is false, a parked actor keeps
    // reacting to events.
    actor->ExcuteReturn2Pool2UnregeistEvents = drop;
    int calls = 0;
    actor->AddRegeistID<EventDefine::E_GamePauseResume>([&](EventDefine::E_GamePauseResume) { ++calls; });
    actor->DestroySelf(0.0f, false, true);
    EventManager::Call(EventDefine::E_GamePauseResume(true));
    EXPECT_EQ(calls, drop ? 0 : 1);
    EXPECT_EQ(actor->RegeistIDs().empty(), drop);
    // In the false case the handler is still registered and refers to the local counter, so it has
    // to go before the test ends.
    actor->RemoveAllRegeists();
}

INSTANTIATE_TEST_SUITE_P(Flag, ReturnUnregisters, ::testing::Bool());

TEST_F(ManagedFixture, shouldRemoveHandlersAndTheEntryWhenDestroyed) {
    TestActor* actor = Loose();
    int calls = 0;
    actor->AddRegeistID<EventDefine::E_GamePauseResume>([&](EventDefine::E_GamePauseResume) { ++calls; });
    const int id = actor->MyLocalSID();
    // Destroyed directly, not through DestroySelf: the clean-up of handlers and registry entry has
    // to hang on the destruction itself.
    engine::Destroy(actor->gameObject());
    rt_.Step();
    EventManager::Call(EventDefine::E_GamePauseResume(true));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(BaseObject::FindBaseObject(id), nullptr);
}

TEST_F(ManagedFixture, shouldReplaceAnEntryAndKeepTheNewOneWhenTheOldGoes) {
    engine::GameObject* obj = engine::GameObject::Create("Twice");
    auto* first = obj->AddComponent<TestActor>();
    // Both components sit on one object and so share its instance id; the later one takes over the
    // registry entry.
    auto* second = obj->AddComponent<TestActor>();
    EXPECT_EQ(BaseObject::FindBaseObject(obj->GetInstanceID()), second);
    // The old component may clear the entry only if it still points to itself. Erasing by id alone
    // would make the second one impossible to find.
    engine::Destroy(first);
    rt_.Step();
    EXPECT_EQ(BaseObject::FindBaseObject(obj->GetInstanceID()), second);
    EXPECT_EQ(BaseObject::FindBaseObject(-42), nullptr);
}

// ---- bridge details ----------------------------------------------------------------------------------

TEST_F(ManagedFixture, shouldRestoreATemporaryChildScaleOnEveryReturn) {
    TestActor* actor = Take();
    engine::GameObject* child = engine::GameObject::Create("Swing", actor->transform());
    child->transform()->SetLocalScale({2, 2, 2});
    // Remembers the child's scale of (2, 2, 2) before it applies (5, 1, 5); the return then puts
    // the remembered scale back.
    actor->SetTempScalAddjust({5, 1, 5}, child->transform());
    EXPECT_EQ(child->transform()->LocalScale(), engine::Vec3(5, 1, 5));
    actor->DestroySelf(0.0f, false, true);
    EXPECT_EQ(child->transform()->LocalScale(), engine::Vec3(2, 2, 2));
    ASSERT_EQ(Take(), actor);
    // No new temporary scale is set in this second use. The return still restores (2, 2, 2), so
    // the remembered child and scale survive a return.
    child->transform()->SetLocalScale({9, 9, 9});
    actor->DestroySelf(0.0f, false, true);
    EXPECT_EQ(child->transform()->LocalScale(), engine::Vec3(2, 2, 2));
    // A null child is ignored, and the child remembered earlier stays in place.
    actor->SetTempScalAddjust({1, 1, 1}, nullptr);
    EXPECT_EQ(actor->kLocalScaleTrans.Get(), child->transform());
}

TEST_F(ManagedFixture, shouldLogAMissingCallbackAndStayOutOfThePool) {
    TestActor* actor = Loose();
    engine::LogCapture log(false);
    // The error is logged but the set-up goes on: the actor counts as pooled and keeps the source
    // id 7, with no way back to a pool.
    actor->OnFirstCreateByPoolNeed2Do(nullptr, 7);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "对象池初始化过程中,传入空~！"));
    EXPECT_TRUE(actor->PoolUseFlag);
    EXPECT_EQ(actor->SIDSrcObj, 7);
    actor->OnReborn();
    EXPECT_FALSE(actor->InPool);
    actor->OnReturnSelf2Pool();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "MyReturnBackAction 为空,无法归还！"));
    // The flag must stay false when the return fails, or the actor would claim to be in a pool
    // that does not hold it.
    EXPECT_FALSE(actor->InPool);
}

struct RectCase {
    const char* name;
    engine::Vec3 pos;
    float fMyVisualR;
    engine::UiRect expected;
};

class RectXZ : public ManagedFixture, public ::testing::WithParamInterface<RectCase> {};

TEST_P(RectXZ, shouldSpanTheVisualRadiusAroundThePositionInXZ) {
    const RectCase& c = GetParam();
    TestActor* actor = Loose();
    actor->fMyVisualR = c.fMyVisualR;
    actor->MyBasePostion(c.pos);
    // The rectangle's y holds the world's z. For position (1, 7, 3) and radius 0.5 it starts at 1
    // - 0.5 = 0.5 and 3 - 0.5 = 2.5 and is 2 × 0.5 = 1 wide and high.
    const engine::UiRect& r = actor->MyRectXZ();
    EXPECT_FLOAT_EQ(r.x, c.expected.x);
    EXPECT_FLOAT_EQ(r.y, c.expected.y);
    EXPECT_FLOAT_EQ(r.width, c.expected.width);
    EXPECT_FLOAT_EQ(r.height, c.expected.height);
    // The result refers to the actor's own field and is no copy, so it must not be used after the
    // actor is gone.
    EXPECT_EQ(&r, &actor->kMyRectXZ);
}

INSTANTIATE_TEST_SUITE_P(Rects, RectXZ,
                         ::testing::ValuesIn(std::vector<RectCase>{
                             {"defaultRadius", {1, 7, 3}, 0.5f, {0.5f, 2.5f, 1.0f, 1.0f}},
                             {"heightIgnored", {-2, -100, 0}, 2.0f, {-4.0f, -2.0f, 4.0f, 4.0f}},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- timed units -------------------------------------------------------------------------------------

class UnitFixture : public PoolScene {
protected:
    void SetUp() override {
        engine::Ref<engine::Transform> father;
        ASSERT_TRUE(SimpleGameObjPool::CreatePoolTransform("Units", father, node_));
        pool_ = engine::GameObject::Create("UnitPool")->AddComponent<SimpleGameObjPool>();
        engine::GameObject* tmpl = MakeTemplate<ObjectPoolUnitReturnHelper_Effect>("Spark");
        // One particle system on the root and one on a child, so that the restart test also covers
        // the hierarchy below. Both loop, so they don't stop by themselves during a test.
        auto* ps = tmpl->AddComponent<engine::ParticleSystem>();
        ps->SetLoop(true);
        engine::GameObject::Create("Trail", tmpl->transform())
            ->AddComponent<engine::ParticleSystem>()
            ->SetLoop(true);
        list_ = {tmpl};
        ASSERT_TRUE(pool_->InitSimpleGameObjPool(&list_, 1, node_.Get(), "[Units]", 1));
    }

    // Gives back a unit that is still inactive. The caller has to call ActivateSelf with a life
    // and then activate the object; until both are done the unit does not count as running.
    ObjectPoolUnitReturnHelper_Effect* Pop() {
        engine::GameObject* obj = pool_->PopCacheGameObjByStrKey("Spark");
        return obj ? obj->GetComponent<ObjectPoolUnitReturnHelper_Effect>() : nullptr;
    }

    engine::Ref<engine::Transform> node_;
    SimpleGameObjPool* pool_ = nullptr;
    std::vector<engine::Ref<engine::GameObject>> list_;
};

struct ActivateCase {
    const char* name;
    bool bRunning;  // ActivateSelf already called and the unit shown
    float fTimeLen;
    float fLifeAfter;
    const char* warning;  // nullptr: none
};

class ActivateSelfCases : public UnitFixture, public ::testing::WithParamInterface<ActivateCase> {};

TEST_P(ActivateSelfCases, shouldStartTheLifeOnceAndMendANegativeOne) {
    const ActivateCase& c = GetParam();
    ObjectPoolUnitReturnHelper_Effect* unit = Pop();
    if (c.bRunning) {
        // Puts the unit in the running state with 2 s of life, so that the second call below has
        // something to refuse.
        unit->ActivateSelf(2.0f);
        unit->gameObject()->SetActive(true);
    }
    // Opened after the preparation, so only messages of the call under test are captured.
    engine::LogCapture log(false);
    unit->ActivateSelf(c.fTimeLen);
    EXPECT_FLOAT_EQ(unit->LifeLen, c.fLifeAfter);
    if (c.warning) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning));
    } else {
        EXPECT_EQ(log.Lines().size(), 0u);
    }
}

// Zero is accepted silently, a negative life is replaced by 0.001 with a warning, and a running
// unit keeps its 2 s instead of taking the 9.
INSTANTIATE_TEST_SUITE_P(Lives, ActivateSelfCases,
                         ::testing::ValuesIn(std::vector<ActivateCase>{
                             {"fresh", false, 4.0f, 4.0f, nullptr},
                             {"zero", false, 0.0f, 0.0f, nullptr},
                             {"negative", false, -1.0f, 0.001f, "ActivateSelf 出错%……&*（U）"},
                             {"running", true, 9.0f, 2.0f, "重复调用 ActivateSelf 出错%……&*（U）"},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UnitFixture, shouldCountDownAndReturnItselfWhenTheLifeRunsOut) {
    ObjectPoolUnitReturnHelper_Effect* unit = Pop();
    // False before activation as well as after the end, so an updater can use the result as "keep
    // stepping this unit".
    EXPECT_FALSE(unit->OnUpdate(0.1f));  // not yet running
    unit->ActivateSelf(0.25f);
    unit->gameObject()->SetActive(true);
    EXPECT_FALSE(unit->InPool);
    EXPECT_EQ(unit->RebornTimes, 1);
    EXPECT_TRUE(unit->SelfActived());
    EXPECT_TRUE(unit->OnUpdate(0.1f));
    EXPECT_TRUE(unit->OnUpdate(0.1f));
    EXPECT_FLOAT_EQ(unit->LifeLen, 0.05f);
    // 0.05 is left and 0.1 is taken off, so the life runs out. In that same call the unit returns
    // itself, hides, and sets its life to -1, the mark for "not running".
    EXPECT_FALSE(unit->OnUpdate(0.1f));
    EXPECT_EQ(unit->LifeLen, -1.0f);
    EXPECT_TRUE(unit->InPool);
    EXPECT_FALSE(unit->gameObject()->ActiveSelf());
    EXPECT_EQ(pool_->ReturnTotal, 1);
}

TEST_F(UnitFixture, shouldRunTheBeforeReturnCallbackWithItsSibling) {
    ObjectPoolUnitReturnHelper_Effect* unit = Pop();
    auto* sibling = unit->gameObject()->GetComponent<engine::ParticleSystem>();
    unit->AdditionalParemeterForBortherComponentTimeScaleChangedAnnouncer = sibling;
    std::vector<engine::Component*> seen;
    // Captures a local by reference, which works because the return happens inside this test.
    unit->OnReturn2Pool2DoInAdditionalParemeter = [&](engine::Component* c) { seen.push_back(c); };
    unit->ActivateSelf(1.0f);
    unit->gameObject()->SetActive(true);
    // A full second of life is left: this way back does not wait for the countdown, but it runs
    // the callback once and resets the life just as the countdown does.
    unit->ReturnSelfAtOnce();
    EXPECT_EQ(seen, std::vector<engine::Component*>{sibling});
    EXPECT_EQ(unit->LifeLen, -1.0f);
    EXPECT_TRUE(unit->InPool);
}

TEST_F(UnitFixture, shouldFindRegisteredUnitsOfTheAskedKindOnly) {
    ObjectPoolUnitReturnHelper_Effect* unit = Pop();
    // A popped unit has its id but is not yet in the registry; it can be found only after it was
    // activated and shown.
    EXPECT_EQ(ObjectPoolUnitReturnHelper::FindRetunnerObject<ObjectPoolUnitReturnHelper>(unit->MySID()),
              nullptr);
    unit->ActivateSelf(1.0f);
    unit->gameObject()->SetActive(true);
    EXPECT_EQ(
        ObjectPoolUnitReturnHelper::FindRetunnerObject<ObjectPoolUnitReturnHelper_Effect>(unit->MySID()),
        unit);
    EXPECT_EQ(ObjectPoolUnitReturnHelper::FindRetunnerObject<ObjectPoolUnitReturnHelper>(unit->MySID()),
              unit);
    // An unrelated kind derived from the same base. The lookup checks the real type of the unit,
    // so it answers null here although the id is registered.
    struct Other : ObjectPoolUnitReturnHelper {};
    EXPECT_EQ(ObjectPoolUnitReturnHelper::FindRetunnerObject<Other>(unit->MySID()), nullptr);
    // Read before the destruction, since the unit can't be asked afterwards.
    const int id = unit->MySID();
    engine::Destroy(unit->gameObject());
    rt_.Step();
    EXPECT_EQ(ObjectPoolUnitReturnHelper::FindRetunnerObject<ObjectPoolUnitReturnHelper>(id), nullptr);
}

TEST_F(UnitFixture, shouldRestartEveryParticleSystemEachTimeItIsReused) {
    ObjectPoolUnitReturnHelper_Effect* unit = Pop();
    // The list is already filled on the popped unit, before its first activation, and includes the
    // system on the child.
    ASSERT_TRUE(unit->MyAllParticleSystems.has_value());
    ASSERT_EQ(unit->MyAllParticleSystems->size(), 2u);
    for (int use = 1; use <= 3; ++use) {
        if (use > 1) {
            // The first round uses the unit popped above. Later rounds must get the same one back,
            // or the rebirth count would not follow the loop.
            ASSERT_EQ(Pop(), unit);
        }
        unit->ActivateSelf(1.0f);
        unit->gameObject()->SetActive(true);
        EXPECT_EQ(unit->RebornTimes, use);
        for (const auto& ps : *unit->MyAllParticleSystems) {
            EXPECT_TRUE(ps->IsPlaying());
            EXPECT_EQ(ps->Time(), 0.0f);
        }
        // Lets the systems run past 0, so that the check for time 0 in the next round proves a
        // restart and not just an untouched clock.
        rt_.Step(10);
        for (const auto& ps : *unit->MyAllParticleSystems) {
            EXPECT_GT(ps->Time(), 0.0f);
        }
        unit->ReturnSelf();
    }
}

}  // namespace

namespace {

// Counts hook calls through the overrides; the base class decides when they run.
class CountingInit : public InitBaseObject {
public:
    int iAwakes = 0;
    int iLateUpdates = 0;
    void OnDoAwake() override { ++iAwakes; }
    void OnLateUpdate() override { ++iLateUpdates; }
};

using InitFixture = pooltest::PoolScene;

TEST_F(InitFixture, shouldRunTheInitialiserHooksOnCreationAndAfterEachFrame) {
    auto* init = engine::GameObject::Create("Init")->AddComponent<CountingInit>();
    // Already 1 before a frame was stepped: the awake hook runs while the component is being
    // added, so a derived class can't expect values that are set after AddComponent.
    EXPECT_EQ(init->iAwakes, 1);
    EXPECT_EQ(init->iLateUpdates, 0);
    rt_.Step(3);
    EXPECT_EQ(init->iAwakes, 1);
    // Three frames give three late updates, while the awake count stays at 1.
    EXPECT_EQ(init->iLateUpdates, 3);
}

}  // namespace
