/*
 * Checks that a recorder removes the listeners it registered, and only those, however its owner
 * ends: as a scene component, a plain object or a state script. Most tests register through an
 * owner, end or empty it, then fire E_TestRecorded and compare the listener count and hit
 * counters. Tests of reused ids aim the id draw so a later listener gets exactly the id an earlier
 * one had. The last group runs state scripts inside real animators and follows their shared
 * singleton. EventManager's listeners outlive a single test, so each test has to leave none behind
 * for the next count.
 */
#include "core/events/ASSHEventIDHelperBase.h"
#include "core/events/EventIDDestroierAndRecorder.h"
#include "core/events/EventManager.h"
#include "core/events/EventRegeisterWrapNonMono.h"
#include "core/events/EventRegeisterWrapStateMachineScript.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/StateBehaviourRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "tests/core/events/IdDrawAim.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Used by this file's tests alone, so the listener count of this type starts at zero in each of
// them.
struct E_TestRecorded final : IEvent {
    int value = 0;
};

// Fires once and answers how many listeners the type has.
int FireAndCount() {
    // Handlers have run by the time this returns, so callers can read their hit counters straight
    // after.
    EventManager::Call(E_TestRecorded{});
    return static_cast<int>(EventManager::ListenerCount<E_TestRecorded>());
}

// A component whose handlers touch its own members, so a handler left behind would read freed memory.
class Listener : public EventIDDestroierAndRecorder {
public:
    // Three separate registrations give three ids, so an owner that removes just one of them still
    // shows up in the count. Each handler holds its own copy of the shared counter, which can
    // therefore be read after the listener itself is freed.
    void ListenThrice(std::shared_ptr<int> hits) {
        for (int i = 0; i < 3; ++i) {
            AddRegeistID<E_TestRecorded>([this, hits](E_TestRecorded) {
                ++ownHits_;
                ++*hits;
            });
        }
    }
    int ownHits_ = 0;
};

// Replaces the destruction hook with a step of its own and never calls the base's.
class ListenerWithOwnDestroyStep : public Listener {
protected:
    void OnDestroy() override { ownHits_ = -1; }
};

// The component can go with its object, on its own, or with the whole runtime.
enum class Ending { DestroyObject, DestroyComponent, EngineShutdown };

// One way for an owner to end, with the two conditions that could keep its own destruction hook
// from doing the removal.
struct DestroyCase {
    std::string name;
    // True picks the subclass whose OnDestroy leaves out the base, so the removal must not depend
    // on that hook being chained.
    bool ownDestroyStep;
    bool activeObject;  // false: never awoken, freed without its destruction hook
    Ending ending;
};
// Found by GoogleTest through argument lookup, so a failing case is reported by its name and not
// as raw bytes.
void PrintTo(const DestroyCase& c, std::ostream* os) {
    *os << c.name;
}

class RecorderDestroy : public ::testing::TestWithParam<DestroyCase> {};

// Each case ends with no listener left, and the hit counter still at 3 shows that the second
// firing reached nobody.
TEST_P(RecorderDestroy, shouldRemoveHandlersWhenOwnerIsDestroyed) {
    const DestroyCase& c = GetParam();
    auto rt = std::make_unique<engine::HeadlessRuntime>();
    engine::GameObject* go = engine::GameObject::Create("Owner");
    // Set before the component is added, so in the inactive cases the component never gets a
    // chance to awake.
    go->SetActive(c.activeObject);
    Listener* listener =
        c.ownDestroyStep ? go->AddComponent<ListenerWithOwnDestroyStep>() : go->AddComponent<Listener>();
    auto hits = std::make_shared<int>(0);
    listener->ListenThrice(hits);
    rt->Step();
    // Holds for inactive owners too: registering does not need an awake component.
    EXPECT_EQ(FireAndCount(), 3);
    EXPECT_EQ(*hits, 3);

    switch (c.ending) {
        case Ending::DestroyObject:
            engine::Destroy(go);
            break;
        case Ending::DestroyComponent:
            engine::Destroy(listener);
            break;
        case Ending::EngineShutdown:
            // Frees the runtime with the object still in it; go and listener must not be used
            // after this.
            rt.reset();
            break;
    }
    // Destroyed objects get a frame to go away before the check. After the shutdown case rt is
    // null and there is nothing to step.
    if (rt) {
        rt->Step();
    }
    EXPECT_EQ(FireAndCount(), 0);
    EXPECT_EQ(*hits, 3);
}

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(EventRecorder, RecorderDestroy,
                         ::testing::ValuesIn(std::vector<DestroyCase>{
                             {"destroyObject", false, true, Ending::DestroyObject},
                             {"destroyComponent", false, true, Ending::DestroyComponent},
                             {"engineShutdown", false, true, Ending::EngineShutdown},
                             {"ownDestroyStepWithoutBase", true, true, Ending::DestroyObject},
                             {"neverAwoken", false, false, Ending::DestroyObject},
                             {"neverAwokenComponent", false, false, Ending::DestroyComponent},
                         }),
                         [](const auto& info) { return info.param.name; });

// Gives scene tests a runtime, an aimed id draw and a clean-up list for listeners that no recorder
// owns.
class SceneRecorderTest : public ::testing::Test {
protected:
    engine::HeadlessRuntime rt_;
    IdDrawAim aim_;
    std::vector<std::uint64_t> strangers_;  // listeners of nobody's record, removed at the end
    // Runs even after a failed ASSERT. The strangers' handlers capture locals of the test body, so
    // they have to be gone before anyone fires the event again.
    void TearDown() override { EventManager::Remove(strangers_); }
};

// Once an id is taken off the record, neither a second removal nor the owner's destruction may act
// on it, because it may belong to someone else by then.
TEST_F(SceneRecorderTest, shouldNotTouchAnIdReusedByAnotherAfterRemoveSingleRegeist) {
    engine::GameObject* go = engine::GameObject::Create("Early");
    auto* early = go->AddComponent<Listener>();
    aim_.AimNextDrawAt(4242);
    const std::uint64_t id = early->AddRegeistID<E_TestRecorded>([](E_TestRecorded) {});
    // Without exactly this id the reuse below would not happen and the test would prove nothing.
    ASSERT_EQ(id, 4242u);
    early->RemoveSingleRegeist(id);
    EXPECT_TRUE(early->RegeistIDs().empty());

    int strangerHits = 0;
    // An aim covers only the next draw, so it is repeated right before the registration that
    // should get the same id.
    aim_.AimNextDrawAt(4242);
    strangers_.push_back(EventManager::Register<E_TestRecorded>([&](E_TestRecorded) { ++strangerHits; }));
    ASSERT_EQ(strangers_.back(), id);

    // The id is live again but belongs to the stranger; early's record is empty, so this call has
    // to do nothing.
    early->RemoveSingleRegeist(id);
    engine::Destroy(go);
    rt_.Step();
    EXPECT_EQ(FireAndCount(), 1);
    EXPECT_EQ(strangerHits, 1);
}

TEST_F(SceneRecorderTest, shouldRefuseADuplicateIdWithTheObjectsNameAndKeepOneEntry) {
    engine::LogCapture log(false);
    auto* hero = engine::GameObject::Create("Hero")->AddComponent<Listener>();
    // A null handler still takes an id and counts as a listener, which is enough where only ids
    // and counts matter.
    const std::uint64_t id = EventManager::Register<E_TestRecorded>(nullptr);
    EXPECT_TRUE(hero->AddMyRegeistID(id));
    // The second offer is refused, and the error ends with the name of the owner's object, here
    // Hero.
    EXPECT_FALSE(hero->AddMyRegeistID(id));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "_uLID重复~:Hero"));
    EXPECT_EQ(hero->RegeistIDs(), std::vector<std::uint64_t>{id});
}

// Covers an id freed directly in EventManager while the owner's record still lists it, and then
// drawn again for the same owner.
TEST_F(SceneRecorderTest, shouldAnswer0ForAReusedIdStillRecordedAndLetTheEntryStandForTheNewListener) {
    engine::LogCapture log(false);
    engine::GameObject* go = engine::GameObject::Create("Stale");
    auto* stale = go->AddComponent<Listener>();
    rt_.Step();
    aim_.AimNextDrawAt(777777);
    const std::uint64_t id = stale->AddRegeistID<E_TestRecorded>(nullptr);
    EventManager::Remove(id);  // behind the record's back

    int hits = 0;
    aim_.AimNextDrawAt(777777);
    // The new listener gets 777777, which the record already holds, so adding it counts as a
    // duplicate: one error and the answer 0. The listener is registered all the same, as the next
    // firing shows with one listener and one hit.
    EXPECT_EQ(stale->AddRegeistID<E_TestRecorded>([&](E_TestRecorded) { ++hits; }), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(FireAndCount(), 1);
    EXPECT_EQ(hits, 1);

    // The old entry has the same number as the new listener, so destroying the owner removes that
    // listener and the hits stay at 1.
    engine::Destroy(go);
    rt_.Step();
    EXPECT_EQ(FireAndCount(), 0);
    EXPECT_EQ(hits, 1);
}

// ---- recorders that are not scene components ----

class SpawnerState final : public ASSHEventIDHelperBase<SpawnerState> {};
// Together with SpawnerState this covers recorders that have no GameObject to take a name from.
class PlainListener final : public EventRegeisterWrapNonMono {};

// The same duplicate error as for components, but the text stops before the colon and the name.
TEST(EventRecorder, shouldLogADuplicateIdWithoutAnObjectNameOnStateScriptsAndPlainObjects) {
    std::vector<std::unique_ptr<EventIdRecorder>> recorders;
    recorders.push_back(std::make_unique<SpawnerState>());
    recorders.push_back(std::make_unique<PlainListener>());
    for (auto& r : recorders) {
        // A fresh capture for each recorder, so exactly one line is expected each time.
        engine::LogCapture log(false);
        const std::uint64_t id = EventManager::Register<E_TestRecorded>(nullptr);
        EXPECT_TRUE(r->AddMyRegeistID(id));
        EXPECT_FALSE(r->AddMyRegeistID(id));
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
        EXPECT_EQ(log.Lines()[0].text, "_uLID重复~");
        EXPECT_EQ(r->RegeistIDs().size(), 1u);
    }
    // Destroying the recorders removes the ids they were handed, though they did not register
    // those themselves.
    recorders.clear();
    EXPECT_EQ(FireAndCount(), 0);
}

// Pairs a recorder type with one of its bulk removal methods. Both functions of a row must name
// the same concrete type, because removeAll casts the base reference down without a check.
struct BulkRemovalCase {
    std::string name;
    std::function<std::unique_ptr<EventIdRecorder>()> make;
    std::function<void(EventIdRecorder&)> removeAll;
};
void PrintTo(const BulkRemovalCase& c, std::ostream* os) {
    *os << c.name;
}

class BulkRemoval : public ::testing::TestWithParam<BulkRemovalCase> {
protected:
    IdDrawAim aim_;
};

// A bulk removal must clear the record as well as the listeners. If 31337 stayed in it, the second
// removal or the owner's destruction would take the stranger's listener and the final count would
// be 0 instead of 1.
TEST_P(BulkRemoval, shouldEmptyTheRecordSoNoLaterRemovalHitsAReusedId) {
    const BulkRemovalCase& c = GetParam();
    std::unique_ptr<EventIdRecorder> owner = c.make();
    aim_.AimNextDrawAt(31337);
    const std::uint64_t first = owner->AddRegeistID<E_TestRecorded>(nullptr);
    // A second entry with an id that is not aimed, so the removal has more than one to work
    // through.
    owner->AddRegeistID<E_TestRecorded>(nullptr);
    c.removeAll(*owner);
    EXPECT_TRUE(owner->RegeistIDs().empty());
    EXPECT_EQ(FireAndCount(), 0);

    int strangerHits = 0;
    aim_.AimNextDrawAt(31337);
    const std::uint64_t stranger =
        EventManager::Register<E_TestRecorded>([&](E_TestRecorded) { ++strangerHits; });
    // Guards the premise that the stranger really holds the id the owner once had.
    ASSERT_EQ(stranger, first);
    c.removeAll(*owner);
    owner.reset();
    EXPECT_EQ(FireAndCount(), 1);
    EXPECT_EQ(strangerHits, 1);
    // The handler captures a local and no recorder owns it, so it is removed by hand.
    EventManager::Remove(stranger);
}

INSTANTIATE_TEST_SUITE_P(
    EventRecorder, BulkRemoval,
    ::testing::ValuesIn(std::vector<BulkRemovalCase>{
        {"plainRemoveAllREgeistID", [] { return std::make_unique<PlainListener>(); },
         [](EventIdRecorder& r) { static_cast<PlainListener&>(r).RemoveAllREgeistID(); }},
        {"plainRemoveAllRegeists", [] { return std::make_unique<PlainListener>(); },
         [](EventIdRecorder& r) { static_cast<PlainListener&>(r).RemoveAllRegeists(); }},
        {"stateScriptRemoveAllREgeistID", [] { return std::make_unique<SpawnerState>(); },
         [](EventIdRecorder& r) { static_cast<SpawnerState&>(r).RemoveAllREgeistID(); }},
    }),
    [](const auto& info) { return info.param.name; });

// No runtime and no removal call: the destructors alone bring the count from 2 to 0.
TEST(EventRecorder, shouldRemoveAStateScriptsAndAPlainObjectsHandlersWhenTheyAreDestroyed) {
    auto state = std::make_unique<SpawnerState>();
    auto plain = std::make_unique<PlainListener>();
    state->AddRegeistID<E_TestRecorded>(nullptr);
    plain->AddRegeistID<E_TestRecorded>(nullptr);
    EXPECT_EQ(FireAndCount(), 2);
    state.reset();
    plain.reset();
    EXPECT_EQ(FireAndCount(), 0);
}

// ---- the state-script singleton and its animator, through real animators ----

// Each animator running this controller makes its own SpawnerState for the state "Wait".
const char* kSpawnerController = R"({
  "parameters": [{"name": "Go", "type": "Trigger"}],
  "layers": [{"states": [{"name": "Wait", "length": 1, "loop": true,
                          "behaviours": [{"type": "SpawnerStateForTest", "fields": {"bSingleton": true}}]}]}]
})";

// Registers SpawnerState for the animator and builds two controllers from the same JSON, one with
// the singleton flag and one without. Tests get each animator's own script through ScriptOf.
class StateScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::StateBehaviourRegistry::Instance().Register<SpawnerState>(
            "SpawnerStateForTest",
            [](engine::StateMachineBehaviour& b, const nlohmann::json& f, const std::string&) {
                static_cast<SpawnerState&>(b).bSingleton = f.value("bSingleton", false);
            });
        singleton_ = engine::AnimatorController::FromJson(nlohmann::json::parse(kSpawnerController),
                                                          "Spawner", "test");
        // Parsed a second time so that dropping the fields below leaves singleton_ with its flag.
        plain_ =
            engine::AnimatorController::FromJson(nlohmann::json::parse(kSpawnerController), "Plain", "test");
        plain_->layers_[0].states[0].behaviours[0].fields.reset();
    }
    // The instance is static, so it is cleared here to keep it from reaching the next test.
    void TearDown() override { SpawnerState::Instance(nullptr); }

    // An animator on a new object; its state script enters at the next step.
    engine::Animator* Spawner(const std::string& name, bool singleton) {
        auto* animator = engine::GameObject::Create(name)->AddComponent<engine::Animator>();
        animator->SetController(singleton ? singleton_ : plain_);
        return animator;
    }
    static SpawnerState* ScriptOf(const engine::Animator* a) { return a->GetBehaviour<SpawnerState>(); }

    engine::HeadlessRuntime rt_;
    std::shared_ptr<engine::AnimatorController> singleton_;
    std::shared_ptr<engine::AnimatorController> plain_;
};

// Entering the state claims the singleton only when it is free, so Second enters without replacing
// First.
TEST_F(StateScriptTest, shouldBecomeInstanceOnStateEntryOnlyWhileNoLiveInstanceIsRegistered) {
    engine::LogCapture log(false);
    engine::Animator* first = Spawner("First", true);
    rt_.Step();
    EXPECT_EQ(SpawnerState::Instance(), ScriptOf(first));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "SpawnerState"));

    engine::Animator* second = Spawner("Second", true);
    rt_.Step();
    EXPECT_EQ(SpawnerState::Instance(), ScriptOf(first));

    engine::Destroy(first->gameObject());
    rt_.Step();
    // Second is still in its state but does not take over by itself; only a new entry does that.
    EXPECT_EQ(SpawnerState::Instance(), nullptr);
    // Entering again (the object comes back) finds no live instance.
    second->gameObject()->SetActive(false);
    second->gameObject()->SetActive(true);
    rt_.Step();
    EXPECT_EQ(SpawnerState::Instance(), ScriptOf(second));
}

// Unlike state entry, InitThisStateMachine takes the singleton even from a live holder.
TEST_F(StateScriptTest, shouldBecomeInstanceOnInitThisStateMachineReplacingAnyEarlierOne) {
    engine::Animator* first = Spawner("First", true);
    engine::Animator* second = Spawner("Second", true);
    rt_.Step();
    ASSERT_EQ(SpawnerState::Instance(), ScriptOf(first));
    ScriptOf(second)->InitThisStateMachine();
    EXPECT_EQ(SpawnerState::Instance(), ScriptOf(second));
    engine::Destroy(second->gameObject());
    rt_.Step();
    // The singleton does not fall back to First, which is still alive.
    EXPECT_EQ(SpawnerState::Instance(), nullptr);
}

// Tries both routes, state entry and the explicit call, since either could claim the singleton.
TEST_F(StateScriptTest, shouldNeverBecomeInstanceWithoutTheSingletonFlag) {
    engine::Animator* plain = Spawner("Plain", false);
    rt_.Step();
    ScriptOf(plain)->InitThisStateMachine();
    EXPECT_EQ(SpawnerState::Instance(), nullptr);
}

// The singleton does not keep the script alive, and reads as null afterwards instead of dangling.
TEST_F(StateScriptTest, shouldReadEmptyOnceAStoredInstanceIsDestroyed) {
    auto script = std::make_unique<SpawnerState>();
    SpawnerState::Instance(script.get());
    EXPECT_EQ(SpawnerState::Instance(), script.get());
    script.reset();
    EXPECT_EQ(SpawnerState::Instance(), nullptr);
}

TEST_F(StateScriptTest, shouldResetThenSetATriggerOfTheAnimatorThatEnteredTheState) {
    SpawnerState loose;
    engine::LogCapture log(false);
    // Without an animator the call returns quietly, with no log line.
    loose.SetTriggerWrap("Go");  // never entered: no animator
    EXPECT_TRUE(log.Lines().empty());

    engine::Animator* animator = Spawner("Spawner", false);
    rt_.Step();
    SpawnerState* script = ScriptOf(animator);
    EXPECT_EQ(script->MyAnimator.Get(), animator);
    script->SetTriggerWrap("Go");
    EXPECT_TRUE(animator->IsTriggerSet("Go"));
    script->SetTriggerWrap("Missing");
    // An unknown trigger makes each half of the call log once, which reveals the order: reset
    // first, then set.
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_NE(log.Lines()[0].text.find("(ResetTrigger)"), std::string::npos);
    EXPECT_NE(log.Lines()[1].text.find("(SetTrigger)"), std::string::npos);
}

// The handler is never removed by hand; destroying the animator's object destroys the script, and
// the script's record removes it.
TEST_F(StateScriptTest, shouldRemoveAStateScriptsHandlersWhenItsAnimatorIsDestroyed) {
    engine::Animator* animator = Spawner("Spawner", false);
    rt_.Step();
    int hits = 0;
    ScriptOf(animator)->AddRegeistID<E_TestRecorded>([&hits](E_TestRecorded) { ++hits; });
    EXPECT_EQ(FireAndCount(), 1);
    engine::Destroy(animator->gameObject());
    rt_.Step();
    EXPECT_EQ(FireAndCount(), 0);
    EXPECT_EQ(hits, 1);
}

}  // namespace
