/*
 * Fixes the order in which behaviours hear of their creation, frames, disabling and destruction.
 * Recorder components append "label.Hook" entries to one shared log, which the tests compare whole
 * or filter down to one hook. Awake and OnEnable run at once on creation unless a DeferActivation
 * holds them back, Start waits for the next frame, and destruction waits for a frame's end. The
 * log is cleared between phases so that each comparison covers just the last action.
 */
#include "engine/core/Log.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "support/Recorder.h"

#include <gtest/gtest.h>

#include <algorithm>

using enginetest::MakeRecorded;
using enginetest::Recorder;

namespace {

// Keeps the entries that end in the suffix, in their logged order. The length test must come
// first: the sizes are unsigned, so for a shorter entry the subtraction would wrap and compare
// would throw. Callers pass the leading dot, so ".Update" does not match "P.LateUpdate".
std::vector<std::string> Only(const std::vector<std::string>& log, const std::string& suffix) {
    std::vector<std::string> out;
    for (auto& l : log) {
        if (l.size() >= suffix.size() && l.compare(l.size() - suffix.size(), suffix.size(), suffix) == 0) {
            out.push_back(l);
        }
    }
    return out;
}

class LifecycleTest : public ::testing::Test {
protected:
    std::vector<std::string> log;      // outlives the engine, which records into it while shutting down
    // Must stay declared after log, since members are destroyed in reverse order.
    engine::HeadlessRuntime rt{0.02};  // one physics step per frame
};

TEST_F(LifecycleTest, shouldRunHooksInFrameOrderParentFirst) {
    Recorder* parent = MakeRecorded(log, "P");
    MakeRecorded(log, "C", parent->transform());
    EXPECT_EQ(log, (std::vector<std::string>{"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable"}));
    log.clear();

    rt.Step();
    // Each hook runs for parent and child before the next hook begins, so C.Start comes ahead of
    // P.FixedUpdate.
    EXPECT_EQ(log, (std::vector<std::string>{"P.Start", "C.Start", "P.FixedUpdate", "C.FixedUpdate",
                                             "P.Update", "C.Update", "P.LateUpdate", "C.LateUpdate"}));
    log.clear();

    engine::Destroy(parent->gameObject());
    // Nothing happens before the end of the frame; children go first.
    EXPECT_TRUE(log.empty());
    rt.Step();
    std::vector<std::string> expectedTail{"C.OnDisable", "C.OnDestroy", "P.OnDisable", "P.OnDestroy"};
    // The frame's ordinary hooks come first in the log, so only its tail is compared. The
    // assertion stops the test before log.end() - 4 could point ahead of the beginning.
    ASSERT_GE(log.size(), expectedTail.size());
    EXPECT_EQ(std::vector<std::string>(log.end() - 4, log.end()), expectedTail);
    EXPECT_EQ(Only(log, ".Update").size(), 2u) << "a destroyed object still finishes its frame";
}

TEST_F(LifecycleTest, shouldRunAllCreationHooksOfABatchBeforeAnyStart) {
    {
        // The waiting hooks run when this object is destroyed at the closing brace, so the log has
        // to be read after the block.
        engine::Engine::DeferActivation defer;
        Recorder* a = MakeRecorded(log, "A");
        MakeRecorded(log, "B", a->transform());
        EXPECT_TRUE(log.empty()) << "hooks wait for the batch to end";
    }
    EXPECT_EQ(log, (std::vector<std::string>{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));
    rt.Step();
    EXPECT_EQ(Only(log, ".Start"), (std::vector<std::string>{"A.Start", "B.Start"}));
}

TEST_F(LifecycleTest, shouldNotStepInactiveObjectsOrDisabledBehaviours) {
    Recorder* off = MakeRecorded(log, "Off", nullptr, false);
    Recorder* disabled = MakeRecorded(log, "Dis");
    // OnDisable runs inside this call, with no frame needed. Start has not run yet and stays away
    // while the behaviour is disabled.
    disabled->SetEnabled(false);
    EXPECT_EQ(log, (std::vector<std::string>{"Dis.Awake", "Dis.OnEnable", "Dis.OnDisable"}))
        << "an inactive object is not created until it is first active";
    log.clear();
    rt.Step(3);
    EXPECT_TRUE(log.empty());

    off->gameObject()->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"Off.Awake", "Off.OnEnable"}));
    rt.Step();
    EXPECT_EQ(Only(log, ".Start"), (std::vector<std::string>{"Off.Start"}));
}

TEST_F(LifecycleTest, shouldDisableChildrenWhenParentIsDeactivated) {
    Recorder* p = MakeRecorded(log, "P");
    Recorder* c = MakeRecorded(log, "C", p->transform());
    log.clear();
    // The hooks run inside SetActive and go parent first, the reverse of destruction, where
    // children go first.
    p->gameObject()->SetActive(false);
    EXPECT_EQ(log, (std::vector<std::string>{"P.OnDisable", "C.OnDisable"}));
    // The child keeps its own flag. Only the state worked out through its parents becomes
    // inactive, and that is what stops its hooks.
    EXPECT_TRUE(c->gameObject()->ActiveSelf());
    EXPECT_FALSE(c->gameObject()->ActiveInHierarchy());
    EXPECT_FALSE(c->IsActiveAndEnabled());
    log.clear();
    rt.Step();
    EXPECT_TRUE(log.empty());
}

TEST_F(LifecycleTest, shouldStartObjectsCreatedDuringUpdateOnTheNextFrame) {
    struct Spawner : engine::Behaviour {
        std::vector<std::string>* log = nullptr;
        bool spawned = false;
        // The flag limits this to one new object. Made in the first frame's Update, it gets Awake
        // and OnEnable at once but not even LateUpdate until the next frame.
        void Update() override {
            if (!spawned) {
                spawned = true;
                MakeRecorded(*log, "New");
            }
        }
    };
    auto* s = engine::GameObject::Create("S")->AddComponent<Spawner>();
    s->log = &log;
    rt.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"New.Awake", "New.OnEnable"}));
    rt.Step();
    EXPECT_EQ(Only(log, ".Start"), (std::vector<std::string>{"New.Start"}));
    EXPECT_EQ(Only(log, ".Update"), (std::vector<std::string>{"New.Update"}));
}

TEST_F(LifecycleTest, shouldCallApplicationQuitThenDestroyOnShutdown) {
    MakeRecorded(log, "Q");
    rt.Step();
    log.clear();
    // Called by hand so that the log can be read while the fixture still exists.
    rt.GetEngine().Shutdown();
    EXPECT_EQ(log, (std::vector<std::string>{"Q.OnApplicationQuit", "Q.OnDisable", "Q.OnDestroy"}));
}

TEST_F(LifecycleTest, shouldKeepRunningOtherBehavioursWhenOneThrows) {
    struct Thrower : engine::Behaviour {
        void Update() override { throw std::runtime_error("boom"); }
    };
    engine::LogCapture capture(false);
    // The thrower is created ahead of the recorder, so R.Update below shows that the walk went on
    // after the exception, whose text went to the log as an error.
    engine::GameObject::Create("T")->AddComponent<Thrower>();
    MakeRecorded(log, "R");
    rt.Step();
    EXPECT_EQ(Only(log, ".Update"), (std::vector<std::string>{"R.Update"}));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "boom"));
}

TEST_F(LifecycleTest, shouldDestroyComponentAloneAndKeepItsObject) {
    Recorder* r = MakeRecorded(log, "R");
    // Fetched now because r must not be used once the component is gone.
    engine::GameObject* go = r->gameObject();
    engine::Ref<Recorder> ref(r);
    engine::Destroy(r);
    rt.Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(engine::GameObject::Find("R"), nullptr);
}

TEST_F(LifecycleTest, shouldDestroyAfterDelayOnScaledTime) {
    Recorder* r = MakeRecorded(log, "R");
    engine::Ref<engine::GameObject> ref(r->gameObject());
    engine::Destroy(r->gameObject(), 0.1f);
    rt.Step(4);  // 0.08 s
    EXPECT_TRUE(ref);
    rt.Step(1);  // 0.10 s
    // The object is gone by the time the fifth Step returns, so reaching the delay is enough and
    // no further frame is needed.
    EXPECT_FALSE(ref);
}

}  // namespace
