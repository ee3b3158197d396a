/*
 * Tests SimpleGameObjPool directly, without a manager. The fixture makes the pool node, the owner
 * object and one template, and each test then calls Init with its own capacity and refill
 * threshold. Clones are parked in one queue per template, keyed by the template's instance id: a
 * pop takes from the front, refilling first when too few are left, and a return goes to the back.
 * Names such as "Bullet-0" carry the running number of the clone, so the expected name lists show
 * both queue order and how many clones were made. Later tests cover clones destroyed from outside,
 * clearing, shutdown and the scene nodes that hold the pools.
 */
#include "PoolTestScene.h"
#include "core/foundation/pools/SimpleGameObjPool.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pooltest::PoolScene;
using pooltest::TestActor;

// Exposes the quit hook, which the engine only calls while it shuts down.
class QuitablePool : public SimpleGameObjPool {
public:
    void Quit() { OnApplicationQuit(); }
};

// Holds a pool that is created but not yet initialised, so that tests can set batch records or
// provoke a refusal before calling Init.
class PoolFixture : public PoolScene {
protected:
    void SetUp() override {
        engine::Ref<engine::Transform> father;
        // The node comes first, as the pool parks its clones under it. It hangs below the object
        // tagged "AppSection", which the base scene has already made.
        ASSERT_TRUE(SimpleGameObjPool::CreatePoolTransform("TestPool", father, node_));
        poolObj_ = engine::GameObject::Create("PoolOwner");
        pool_ = poolObj_->AddComponent<QuitablePool>();
        bullet_ = MakeTemplate<TestActor>("Bullet");
    }

    // The pool takes the list by address, so it is kept in the fixture and outlives the call. Note
    // that cap and safe are not neighbours in the pool's own parameter order.
    bool Init(std::vector<engine::Ref<engine::GameObject>> list, int cap, int safe) {
        list_ = std::move(list);
        return pool_->InitSimpleGameObjPool(&list_, cap, node_.Get(), "[Test_Pool]", safe);
    }

    // Names of the parked clones, front of the queue first. A destroyed clone shows as "<gone>"
    // instead of being dropped, so a stale entry makes a comparison fail. The template must have a
    // queue, since at() throws otherwise.
    std::vector<std::string> ParkedNames(const engine::GameObject* tmpl) const {
        std::vector<std::string> out;
        for (const auto& ref : pool_->kPoolEffects.at(tmpl->GetInstanceID())) {
            out.push_back(ref ? ref->Name() : "<gone>");
        }
        return out;
    }

    engine::Ref<engine::Transform> node_;
    engine::GameObject* poolObj_ = nullptr;
    QuitablePool* pool_ = nullptr;
    engine::GameObject* bullet_ = nullptr;
    std::vector<engine::Ref<engine::GameObject>> list_;
};

// ---- batches and refills ----------------------------------------------------------------------------

struct RefillCase {
    // One run of pops with its expected totals. Clones made minus clones popped gives the number
    // still parked: in recordOf5, 10 made less 3 popped leaves 7.
    const char* name;
    int iCap;
    int iSafeCap;
    int iNumAddBy;  // 0: no record for the template
    int iPops;
    std::vector<std::string> popped;  // names handed out, in order
    int iEnqueTotal;                  // clones made in all
    int iParkedAfter;
};

class PoolRefill : public PoolFixture, public ::testing::WithParamInterface<RefillCase> {};

TEST_P(PoolRefill, shouldHandOutOldestCloneAndRefillBelowTheSafeCap) {
    const RefillCase& c = GetParam();
    if (c.iNumAddBy > 0) {
        // Must be in place before Init, which already uses the record's size for the first batch.
        pool_->kSrcPointedResourceParemeters = {cPoolObjectParemeters("Bullet", c.iNumAddBy)};
    }
    ASSERT_TRUE(Init({bullet_}, c.iCap, c.iSafeCap));
    std::vector<std::string> popped;
    for (int i = 0; i < c.iPops; ++i) {
        engine::GameObject* obj = pool_->PopCacheGameObjByStrKey("Bullet");
        ASSERT_NE(obj, nullptr);
        // A popped clone is still inactive and still under the pool node. Moving it out and
        // showing it is the taker's job, as Show does.
        EXPECT_FALSE(obj->ActiveSelf());
        EXPECT_EQ(obj->transform()->Parent(), node_.Get());
        popped.push_back(obj->Name());
    }
    EXPECT_EQ(popped, c.popped);
    EXPECT_EQ(pool_->EnqueTotal, c.iEnqueTotal);
    // With a single template its own counter equals the pool's total. This counter also supplies
    // the number in the next clone's name.
    EXPECT_EQ(pool_->kPoolEffectsNums.at(bullet_->GetInstanceID()), c.iEnqueTotal);
    EXPECT_EQ(static_cast<int>(pool_->kPoolEffects.at(bullet_->GetInstanceID()).size()), c.iParkedAfter);
}

// The threshold is checked before the pop, and only a count below it refills. For recordOf5, 5
// parked go to 4, then to 3 since 4 is not below 4, and the third pop adds 5 and leaves 7. For
// capacity1, the second and third pops each find the queue empty and add one clone.
INSTANTIATE_TEST_SUITE_P(
    Batches, PoolRefill,
    ::testing::ValuesIn(std::vector<RefillCase>{
        // SafeCap 2 (a threshold of 0 means 2): the third pop finds 1 parked and adds 3 first.
        {"cap3Threshold0", 3, 0, 0, 3, {"Bullet-0", "Bullet-1", "Bullet-2"}, 6, 3},
        {"cap3Threshold0TwoPops", 3, 0, 0, 2, {"Bullet-0", "Bullet-1"}, 3, 1},
        // SafeCap 4 with 4 parked: no refill; then 3 parked: refill by 4 first.
        {"cap4Threshold4", 4, 4, 0, 2, {"Bullet-0", "Bullet-1"}, 8, 6},
        // A record's batch size wins over the capacity, at start and at each refill.
        {"recordOf5", 2, 4, 5, 3, {"Bullet-0", "Bullet-1", "Bullet-2"}, 10, 7},
        {"capacity1", 1, 1, 0, 3, {"Bullet-0", "Bullet-1", "Bullet-2"}, 3, 0},
    }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PoolFixture, shouldSetSafeCapAndParkClonesUnderThePoolNode) {
    // A negative threshold is replaced by 2, just as 0 is.
    ASSERT_TRUE(Init({bullet_}, 3, -5));
    EXPECT_TRUE(pool_->InitedPool);
    EXPECT_EQ(pool_->SafeCap, 2);
    EXPECT_EQ(pool_->strTitle, "[Test_Pool]");
    EXPECT_EQ(ParkedNames(bullet_), (std::vector<std::string>{"Bullet-0", "Bullet-1", "Bullet-2"}));
    for (const auto& ref : pool_->kPoolEffects.at(bullet_->GetInstanceID())) {
        EXPECT_FALSE(ref->ActiveSelf());
        auto* bridge = ref->GetComponent<TestActor>();
        EXPECT_TRUE(bridge->PoolUseFlag);
        EXPECT_TRUE(bridge->InPool);
        // The template's id is the key of the clone's queue, and OnReturnCallBack needs it to know
        // where the clone belongs.
        EXPECT_EQ(bridge->SIDSrcObj, bullet_->GetInstanceID());
        EXPECT_TRUE(bridge->MyReturnBackAction);
    }
}

TEST_F(PoolFixture, shouldServeTheFirstTemplateOfARepeatedName) {
    engine::GameObject* second = MakeTemplate<TestActor>("Bullet");
    // Queues are keyed by instance id, so both templates get one although they share a name.
    // Lookup by name reaches only the first.
    ASSERT_TRUE(Init({bullet_, second}, 2, 1));
    EXPECT_EQ(pool_->kPoolEffects.size(), 2u);
    EXPECT_EQ(pool_->kPoolEffects.at(second->GetInstanceID()).size(), 2u);
    EXPECT_EQ(pool_->FindPrefabSrcByName("Bullet"), bullet_);
    // Four pops outlast the first batch of 2, so the refill is shown to come from the first
    // template too.
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* obj = pool_->PopCacheGameObjByStrKey("Bullet");
        ASSERT_NE(obj, nullptr);
        EXPECT_EQ(obj->GetComponent<TestActor>()->SIDSrcObj, bullet_->GetInstanceID());
    }
    EXPECT_EQ(pool_->kPoolEffects.at(second->GetInstanceID()).size(), 2u);
}

TEST_F(PoolFixture, shouldLogAndAnswerNoneForAnUnknownName) {
    ASSERT_TRUE(Init({bullet_}, 2, 1));
    engine::LogCapture log(false);
    EXPECT_EQ(pool_->PopCacheGameObjByStrKey("Missile"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "未找到特效Missile"));
    // An empty name also gives null rather than matching a template.
    EXPECT_EQ(pool_->PopCacheGameObjByStrKey(""), nullptr);
}

// One bad argument per case. The number at the end of the message tells which check refused, so a
// case cannot pass because of a different fault.
struct InitFailCase {
    const char* name;
    bool bNoList;
    bool bEmptyList;
    int iCap;
    const char* error;
};

class PoolInitFails : public PoolFixture, public ::testing::WithParamInterface<InitFailCase> {};

TEST_P(PoolInitFails, shouldRefuseBadSetUpAndStayUninitialised) {
    const InitFailCase& c = GetParam();
    list_ = c.bEmptyList ? std::vector<engine::Ref<engine::GameObject>>{}
                         : std::vector<engine::Ref<engine::GameObject>>{bullet_};
    engine::LogCapture log(false);
    // Passing no list takes precedence over list_, which is filled in that case but never handed
    // over.
    EXPECT_FALSE(pool_->InitSimpleGameObjPool(c.bNoList ? nullptr : &list_, c.iCap, node_.Get(), "[T]", 1));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error));
    EXPECT_FALSE(pool_->InitedPool);
    // A failed set-up must leave the pool refusing pops, with an error that names the owner
    // object.
    EXPECT_EQ(pool_->PopCacheGameObjByStrKey("Bullet"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "PopCacheGameObjByStrKey 对象池未初始化:PoolOwner"));
}

INSTANTIATE_TEST_SUITE_P(Refusals, PoolInitFails,
                         ::testing::ValuesIn(std::vector<InitFailCase>{
                             {"noList", true, false, 2, "[T] 对象池初始化失败~1"},
                             {"emptyList", false, true, 2, "[T] 对象池初始化失败~2"},
                             {"zeroCap", false, false, 0, "[T]对象池初始化失败~3"},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PoolFixture, shouldSkipMissingTemplatesAndKeepTheFirstSetUpOnSecondInit) {
    engine::LogCapture log(false);
    // The empty entry is reported by its index and skipped, and the remaining template still gets
    // its 2 clones.
    ASSERT_TRUE(Init({nullptr, bullet_}, 2, 1));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "存在空的目的对象 INDEX：0"));
    engine::GameObject* other = MakeTemplate<TestActor>("Other");
    std::vector<engine::Ref<engine::GameObject>> second{other};
    // The second set-up differs in list, capacity, title and threshold, so anything it managed to
    // change would show up below.
    EXPECT_FALSE(pool_->InitSimpleGameObjPool(&second, 5, node_.Get(), "[Again]", 3));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "重复 INIT:PoolOwner"));
    EXPECT_EQ(pool_->strTitle, "[Test_Pool]");
    EXPECT_EQ(pool_->FindPrefabSrcByName("Other"), nullptr);
    EXPECT_EQ(pool_->EnqueTotal, 2);
}

TEST_F(PoolFixture, shouldValidateBatchRecordsFirstOfANameWinning) {
    // The record with a count of 0 is rejected and does not claim the name, so the next one with 5
    // is the first valid record and the one with 7 is the duplicate.
    pool_->kSrcPointedResourceParemeters = {{"", 3}, {"Bullet", 0}, {"Bullet", 5}, {"Bullet", 7}};
    engine::LogCapture log(false);
    ASSERT_TRUE(Init({bullet_}, 2, 1));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "OnInitSrcPointedResourceParemeters 存在空:"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "OnInitSrcPointedResourceParemeters 数量错误:"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "OnInitSrcPointedResourceParemeters 存在重复:cPoolObjectParemeters"));
    ASSERT_NE(pool_->GetSrcPointedResourceParemeters("Bullet"), nullptr);
    EXPECT_EQ(pool_->GetSrcPointedResourceParemeters("Bullet")->iNumAddBy, 5);
    // The batch of 5 comes from the record and overrides the capacity of 2.
    EXPECT_EQ(pool_->EnqueTotal, 5);
}

// ---- returns -----------------------------------------------------------------------------------------

TEST_F(PoolFixture, shouldTakeAReturnedCloneBackToTheEndOfItsQueue) {
    ASSERT_TRUE(Init({bullet_}, 3, 1));
    engine::GameObject* obj = pool_->PopCacheGameObjByStrKey("Bullet");
    // Showing the clone moves it out of the pool node and activates it, so the return has
    // something to undo.
    Show(obj, {1, 2, 3});
    auto* actor = obj->GetComponent<TestActor>();
    EXPECT_FALSE(actor->InPool);
    EXPECT_TRUE(actor->DestroySelf(0.0f, false, true));
    EXPECT_TRUE(actor->InPool);
    EXPECT_FALSE(obj->ActiveSelf());
    EXPECT_EQ(obj->transform()->Parent(), node_.Get());
    EXPECT_EQ(pool_->ReturnTotal, 1);
    // The returned clone goes behind those that never left, so it is the last of the three to be
    // handed out again.
    EXPECT_EQ(ParkedNames(bullet_), (std::vector<std::string>{"Bullet-1", "Bullet-2", "Bullet-0"}));
}

TEST_F(PoolFixture, shouldQueueACloneOnlyOnceWhenReturnedTwice) {
    ASSERT_TRUE(Init({bullet_}, 2, 1));
    engine::GameObject* obj = pool_->PopCacheGameObjByStrKey("Bullet");
    Show(obj);
    pool_->OnReturnCallBack(obj, bullet_->GetInstanceID());
    // If the same clone were queued twice, two later pops could give one object to two takers. The
    // second return is ignored and not counted.
    pool_->OnReturnCallBack(obj, bullet_->GetInstanceID());
    EXPECT_EQ(pool_->ReturnTotal, 1);
    EXPECT_EQ(ParkedNames(bullet_), (std::vector<std::string>{"Bullet-1", "Bullet-0"}));
}

TEST_F(PoolFixture, shouldIgnoreReturnsWithAnUnknownTemplateOrNoClone) {
    ASSERT_TRUE(Init({bullet_}, 2, 1));
    engine::GameObject* obj = pool_->PopCacheGameObjByStrKey("Bullet");
    Show(obj);
    // No queue has this id, so the clone is left as it was: active, and not counted as returned.
    pool_->OnReturnCallBack(obj, 12345678);
    pool_->OnReturnCallBack(nullptr, bullet_->GetInstanceID());
    EXPECT_EQ(pool_->ReturnTotal, 0);
    EXPECT_TRUE(obj->ActiveSelf());
}

// ---- clones destroyed behind the pool's back ----------------------------------------------------------

TEST_F(PoolFixture, shouldDropAParkedCloneSomeoneElseDestroyedAndNeverHandItOut) {
    ASSERT_TRUE(Init({bullet_}, 3, 1));
    const auto& q = pool_->kPoolEffects.at(bullet_->GetInstanceID());
    engine::Ref<engine::GameObject> victim = q.front();
    // Destruction takes effect at the end of the frame, so the object still exists when the next
    // pop runs. The pool must recognise it as doomed and not rely on the Ref being null.
    engine::Destroy(victim.Get());
    // Still there until the end of the frame, but already not the pool's.
    engine::GameObject* first = pool_->PopCacheGameObjByStrKey("Bullet");
    EXPECT_NE(first, victim.Get());
    EXPECT_EQ(first->Name(), "Bullet-1");
    rt_.Step();
    EXPECT_TRUE(victim.IsNull());
    std::vector<std::string> names;
    // Only Bullet-2 is left in the queue. The second of these pops finds it empty and adds 3 more,
    // numbered 3 to 5, as the destroyed clone's number is not used again.
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* obj = pool_->PopCacheGameObjByStrKey("Bullet");
        ASSERT_NE(obj, nullptr);
        names.push_back(obj->Name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Bullet-2", "Bullet-3", "Bullet-4", "Bullet-5"}));
    for (const auto& ref : pool_->kPoolEffects.at(bullet_->GetInstanceID())) {
        EXPECT_FALSE(ref.IsNull());
    }
}

TEST_F(PoolFixture, shouldRefillWhenTheOnlyParkedClonesWereDestroyed) {
    ASSERT_TRUE(Init({bullet_}, 2, 1));
    for (const auto& ref : pool_->kPoolEffects.at(bullet_->GetInstanceID())) {
        // Destroying does not change the queue itself, so looping over it here is fine. Its
        // entries turn null after the step below.
        engine::Destroy(ref.Get());
    }
    rt_.Step();
    engine::GameObject* obj = pool_->PopCacheGameObjByStrKey("Bullet");
    ASSERT_NE(obj, nullptr);
    // The queue still held two dead entries, which must not count as parked, or no refill would
    // happen. Numbering goes on from the 2 clones already made.
    EXPECT_EQ(obj->Name(), "Bullet-2");
}

TEST_F(PoolFixture, shouldNotTakeBackACloneDestroyedWhileInUse) {
    ASSERT_TRUE(Init({bullet_}, 2, 1));
    engine::GameObject* obj = pool_->PopCacheGameObjByStrKey("Bullet");
    Show(obj);
    auto* actor = obj->GetComponent<TestActor>();
    engine::Destroy(obj);
    // No frame has run since the Destroy, so actor and obj can still be used here. Both ways home,
    // through the actor and directly through the pool, must refuse a clone that is about to
    // vanish.
    EXPECT_FALSE(actor->DestroySelf(0.0f, false, true));
    pool_->OnReturnCallBack(obj, bullet_->GetInstanceID());
    EXPECT_EQ(pool_->ReturnTotal, 0);
    EXPECT_EQ(ParkedNames(bullet_), (std::vector<std::string>{"Bullet-1"}));
}

// ---- clearing ----------------------------------------------------------------------------------------

TEST_F(PoolFixture, shouldClearParkedClonesButTakeBackThoseInUseAndRenumber) {
    ASSERT_TRUE(Init({bullet_}, 3, 1));
    engine::GameObject* inUse = pool_->PopCacheGameObjByStrKey("Bullet");
    Show(inUse);
    engine::Ref<engine::GameObject> parked = pool_->kPoolEffects.at(bullet_->GetInstanceID()).front();
    // Empties the queues and sets the numbering back to 0 but keeps the pool initialised. Clones
    // in use are not touched and can still come home.
    pool_->ClearAllPoolObjects();
    rt_.Step();
    EXPECT_TRUE(parked.IsNull());
    EXPECT_EQ(pool_->kPoolEffectsNums.at(bullet_->GetInstanceID()), 0);
    // The clone is parked straight away despite the delay of 2 seconds: the next line looks
    // without running a frame.
    EXPECT_TRUE(inUse->GetComponent<TestActor>()->DestroySelf(2.0f, false, true));
    EXPECT_EQ(ParkedNames(bullet_), (std::vector<std::string>{"Bullet-0"}));
    std::vector<std::string> reallocate{"Bullet"};
    // Adds a full batch of 3 behind the returned clone. As numbering restarted at 0, there are now
    // two clones called Bullet-0, so names are not unique after a clear.
    pool_->ReAllocateCachePointedObjects(&reallocate);
    EXPECT_EQ(ParkedNames(bullet_),
              (std::vector<std::string>{"Bullet-0", "Bullet-0", "Bullet-1", "Bullet-2"}));
}

TEST_F(PoolFixture, shouldClearAndReallocateByRecords) {
    ASSERT_TRUE(Init({bullet_}, 3, 1));
    // The Bullet record replaces the batch size for the new allocation, so the 3 old clones give
    // way to 5. The record with no name adds nothing.
    std::vector<cPoolObjectParemeters> records{{"Bullet", 5}, {"", 2}};
    engine::LogCapture log(false);
    pool_->ClearExistPoolObjectsAndReallocateObjects(&records);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "ResetSrcPointedResourceParemeters 重置~！"));
    EXPECT_EQ(ParkedNames(bullet_).size(), 5u);
    EXPECT_EQ(pool_->kPoolEffectsNums.at(bullet_->GetInstanceID()), 5);
    std::vector<std::string> none;
    // An empty list of names is reported as an error, and the number of parked clones stays at 5.
    pool_->ClearExistPoolObjectsAndReallocateObjects(&none);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ClearExistPoolObjectsAndReallocateObjects @#$%^&%^&"));
    EXPECT_EQ(ParkedNames(bullet_).size(), 5u);
}

TEST_F(PoolFixture, shouldTearDownOnceAndRefuseAClearBeforeInit) {
    engine::LogCapture log(false);
    // Clearing before set-up is refused and does not mark the pool as cleared, so the Init and the
    // real ClearPool below still work.
    pool_->ClearPool();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "PoolOwnerClearPool kSrcSeffectDic == null"));
    EXPECT_FALSE(pool_->Cleared);
    ASSERT_TRUE(Init({bullet_}, 3, 1));
    engine::Ref<engine::GameObject> parked = pool_->kPoolEffects.at(bullet_->GetInstanceID()).front();
    // Unlike ClearAllPoolObjects, this ends the pool: it drops the queues, the totals and the
    // parent node and is no longer initialised. The parked objects are gone after the next step.
    pool_->ClearPool();
    EXPECT_TRUE(pool_->Cleared);
    EXPECT_FALSE(pool_->InitedPool);
    EXPECT_EQ(pool_->EnqueTotal, 0);
    EXPECT_TRUE(pool_->kPoolEffects.empty());
    EXPECT_TRUE(pool_->CacheObjParent.IsNull());
    // Drops the earlier messages, so the check below can only match what the second ClearPool
    // logs.
    log.Clear();
    pool_->ClearPool();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "PoolOwner重复调用 ClearPool"));
    rt_.Step();
    EXPECT_TRUE(parked.IsNull());
}

TEST_F(PoolFixture, shouldIgnoreEveryRequestSilentlyAfterQuit) {
    ASSERT_TRUE(Init({bullet_}, 2, 1));
    engine::GameObject* obj = pool_->PopCacheGameObjByStrKey("Bullet");
    Show(obj);
    // After the quit hook both pops and returns become silent no-ops. The clone is left active and
    // uncounted, and not even an error is logged.
    pool_->Quit();
    engine::LogCapture log(false);
    EXPECT_EQ(pool_->PopCacheGameObjByStrKey("Bullet"), nullptr);
    obj->GetComponent<TestActor>()->DestroySelf(0.0f, false, false);
    EXPECT_EQ(pool_->ReturnTotal, 0);
    EXPECT_TRUE(obj->ActiveSelf());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// ---- pool nodes --------------------------------------------------------------------------------------

TEST_F(PoolScene, shouldFindOrMakeThePoolNodesUnderTheAppSection) {
    engine::Ref<engine::Transform> father;
    engine::Ref<engine::Transform> node;
    ASSERT_TRUE(SimpleGameObjPool::CreatePoolTransform("EffectsObjectPool", father, node));
    EXPECT_EQ(father->Name(), "ObjectPoolsSection");
    EXPECT_EQ(father->Parent(), app_->transform());
    // The shared parent sits at the invalid position, and each pool node has a local position of
    // zero, so parked clones are kept away from the level.
    EXPECT_EQ(father->Position(), BaseObject::skInvalidPostion);
    EXPECT_EQ(node->Parent(), father.Get());
    EXPECT_EQ(node->LocalPosition(), engine::Vec3(0, 0, 0));
    engine::Ref<engine::Transform> father2;
    engine::Ref<engine::Transform> node2;
    // The same name finds the existing nodes again. The app object therefore still has one child,
    // and pools made later share the parent.
    ASSERT_TRUE(SimpleGameObjPool::CreatePoolTransform("EffectsObjectPool", father2, node2));
    EXPECT_EQ(father2.Get(), father.Get());
    EXPECT_EQ(node2.Get(), node.Get());
    EXPECT_EQ(app_->transform()->ChildCount(), 1);
    EXPECT_FALSE(SimpleGameObjPool::CreatePoolTransform("", father2, node2));
    // A failed call also resets the output reference, which held a valid node from the call
    // before.
    EXPECT_TRUE(father2.IsNull());
}

TEST_F(PoolScene, shouldFailToMakePoolNodesWithoutAnAppSection) {
    // The app object is looked up by its tag, so changing the tag is enough to hide it although
    // the object still exists.
    app_->SetTag("Untagged");
    engine::Ref<engine::Transform> father;
    engine::Ref<engine::Transform> node;
    EXPECT_FALSE(SimpleGameObjPool::CreatePoolTransform("EffectsObjectPool", father, node));
    EXPECT_TRUE(node.IsNull());
}

}  // namespace
