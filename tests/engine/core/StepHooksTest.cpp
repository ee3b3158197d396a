/*
 * Checks which behaviours the engine steps for each hook, and in what order. The first half runs
 * one test over several types and compares their call counts with the hooks each type overrides.
 * The second half uses recorders that run an action from inside Start or Update, to enable, show
 * or create behaviours while the engine is walking its list. Order follows creation, and a change
 * made during a walk counts in that walk only for places not yet reached.
 */
#include "engine/runtime/HeadlessRuntime.h"
#include "support/Recorder.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using enginetest::MakeRecorded;
using enginetest::Recorder;
using Hook = engine::Behaviour::StepHook;

namespace {

// Counts the step hooks a type implements; the base implements none.
struct Counted : engine::Behaviour {
    // The same index order is used by TypeCase::implements and by the hooks array in the test, so
    // the three must change together.
    std::array<int, 3> calls{};  // FixedUpdate, Update, LateUpdate
};
struct NoHooks : Counted {};
struct FixedOnly : Counted {
    void FixedUpdate() override { ++calls[0]; }
};
struct UpdateOnly : Counted {
    void Update() override { ++calls[1]; }
};
struct LateOnly : Counted {
    void LateUpdate() override { ++calls[2]; }
};
// Update comes from its base.
struct InheritsUpdate : UpdateOnly {
    void LateUpdate() override { ++calls[2]; }
};

struct TypeCase {
    const char* name;
    // A function pointer lets a row of plain data stand for a type, since each row points to its
    // own instance of Add.
    Counted* (*add)(engine::GameObject*);
    std::array<bool, 3> implements;
};

template <class T>
Counted* Add(engine::GameObject* go) {
    return go->AddComponent<T>();
}

class StepHooksByType : public ::testing::TestWithParam<TypeCase> {
protected:
    engine::HeadlessRuntime rt{0.02};  // one physics step per frame
};

// Adds one object before the engine has stepped the type and one after, because what it learned
// from the first must hold for the second. The first sees 1 + 3 = 4 frames and the later one 3.
TEST_P(StepHooksByType, shouldStepExactlyTheHooksATypeImplementsAlsoAfterLearningIt) {
    Counted* first = GetParam().add(engine::GameObject::Create("First"));
    rt.Step();  // the engine has met the type now
    Counted* later = GetParam().add(engine::GameObject::Create("Later"));
    rt.Step(3);
    const Hook hooks[] = {Hook::FixedUpdate, Hook::Update, Hook::LateUpdate};
    for (int h = 0; h < 3; ++h) {
        const int perFrame = GetParam().implements[h] ? 1 : 0;
        EXPECT_EQ(first->calls[h], 4 * perFrame) << "hook " << h;
        EXPECT_EQ(later->calls[h], 3 * perFrame) << "hook " << h;
        // Both objects are alive, so a hook the type implements lists 2 behaviours and one it
        // leaves out lists 0.
        EXPECT_EQ(rt.GetEngine().SteppedCount(hooks[h]), static_cast<std::size_t>(2 * perFrame))
            << "hook " << h;
    }
}

// The row's name becomes part of the test's name, so names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Types, StepHooksByType,
                         ::testing::ValuesIn(std::vector<TypeCase>{
                             {"none", &Add<NoHooks>, {false, false, false}},
                             {"fixed", &Add<FixedOnly>, {true, false, false}},
                             {"update", &Add<UpdateOnly>, {false, true, false}},
                             {"late", &Add<LateOnly>, {false, false, true}},
                             {"inherited", &Add<InheritsUpdate>, {false, true, true}},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// A recorder that runs a test's action from a hook, once.
class Scripted : public Recorder {
public:
    std::function<void()> onStart;
    std::function<void()> onUpdate;

protected:
    void Start() override {
        // The base logs first, so "S.Start" stands ahead of anything the action causes.
        Recorder::Start();
        // The exchange empties the member before the call, so the action runs once, and the
        // callable stays alive in f even if the action assigns a new one.
        if (auto f = std::exchange(onStart, nullptr)) {
            f();
        }
    }
    void Update() override {
        Recorder::Update();
        if (auto f = std::exchange(onUpdate, nullptr)) {
            f();
        }
    }
};

// The deferral holds back Awake and OnEnable until the function returns. By then log and label are
// set; without it the first hooks would run before the recorder knew where to write or under which
// name.
Scripted* MakeScripted(std::vector<std::string>& log, const std::string& label, bool active = true) {
    engine::Engine::DeferActivation defer;
    engine::GameObject* go = engine::GameObject::Create(label);
    go->SetActive(active);
    auto* s = go->AddComponent<Scripted>();
    s->log = &log;
    s->label = label;
    return s;
}

class StepOrderTest : public ::testing::Test {
protected:
    std::vector<std::string> Only(const std::string& hook) const {
        std::vector<std::string> out;
        for (const auto& l : log) {
            // The added dot keeps "Update" from matching "A.FixedUpdate" or "A.LateUpdate".
            if (l.ends_with("." + hook)) {
                out.push_back(l);
            }
        }
        return out;
    }
    // Declared before the runtime so that hooks run during shutdown still have a log to write to.
    std::vector<std::string> log;
    engine::HeadlessRuntime rt{0.02};
};

TEST_F(StepOrderTest, shouldStepABehaviourEnabledAgainInItsCreationPlace) {
    MakeRecorded(log, "A");
    Recorder* b = MakeRecorded(log, "B");
    MakeRecorded(log, "C");
    rt.Step();
    // B sits out one frame. Enabled again, it must return between A and C and not go to the end.
    b->SetEnabled(false);
    rt.Step();
    b->SetEnabled(true);
    log.clear();
    rt.Step();
    for (const char* hook : {"FixedUpdate", "Update", "LateUpdate"}) {
        EXPECT_EQ(Only(hook), (std::vector<std::string>{std::string("A.") + hook, std::string("B.") + hook,
                                                        std::string("C.") + hook}));
    }
}

TEST_F(StepOrderTest, shouldApplyEnableAndDisableDuringAWalkToWhatTheWalkHasNotReached) {
    Scripted* a = MakeScripted(log, "A");
    Recorder* b = MakeRecorded(log, "B");
    Recorder* c = MakeRecorded(log, "C");
    Scripted* d = MakeScripted(log, "D");
    Recorder* e = MakeRecorded(log, "E");
    // One full frame first, so that every Start is over and the log compared below holds only step
    // and enable entries.
    rt.Step();
    b->SetEnabled(false);
    c->SetEnabled(false);
    a->onUpdate = [&] {
        c->SetEnabled(true);   // not reached yet: stepped in this walk
        e->SetEnabled(false);  // not reached yet: skipped from now on
    };
    d->onUpdate = [&] { b->SetEnabled(true); };  // already passed: stepped from the next walk on
    log.clear();
    rt.Step();
    // Every hook has its own walk over the list. B was passed in Update but joins LateUpdate, C
    // misses only FixedUpdate, and E had its FixedUpdate before A switched it off.
    EXPECT_EQ(log,
              (std::vector<std::string>{"A.FixedUpdate", "D.FixedUpdate", "E.FixedUpdate", "A.Update",
                                        "C.OnEnable", "E.OnDisable", "C.Update", "D.Update", "B.OnEnable",
                                        "A.LateUpdate", "B.LateUpdate", "C.LateUpdate", "D.LateUpdate"}));
}

TEST_F(StepOrderTest, shouldStartWhatAStartShowsInTheSamePassOnlyIfTheWalkHasNotPassedIt) {
    // Created ahead of the starter but inactive, so its place in the order is already behind the
    // walk when the starter shows it.
    Recorder* earlier = MakeRecorded(log, "E", nullptr, false);
    Scripted* starter = MakeScripted(log, "S");
    Recorder* later = MakeRecorded(log, "L", nullptr, false);
    starter->onStart = [&] {
        earlier->gameObject()->SetActive(true);
        later->gameObject()->SetActive(true);
    };
    rt.Step();
    // The first start pass runs before the physics step, the second before Update.
    EXPECT_EQ(Only("Start"), (std::vector<std::string>{"S.Start", "L.Start", "E.Start"}));
    // E is missing because it starts only in the second pass, after the physics step.
    EXPECT_EQ(Only("FixedUpdate"), (std::vector<std::string>{"S.FixedUpdate", "L.FixedUpdate"}));
    // E started last but still updates first, as its place comes from creation.
    EXPECT_EQ(Only("Update"), (std::vector<std::string>{"E.Update", "S.Update", "L.Update"}));
}

TEST_F(StepOrderTest, shouldStartBehavioursMadeByAStartInTheNextPassOfTheFrame) {
    Scripted* spawner = MakeScripted(log, "S");
    // Unlike L in the test above, this behaviour did not exist when the pass began, so it waits
    // for the second pass and misses this frame's FixedUpdate.
    spawner->onStart = [&] { MakeRecorded(log, "New"); };
    rt.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"S.Awake", "S.OnEnable", "S.Start", "New.Awake", "New.OnEnable",
                                             "S.FixedUpdate", "New.Start", "S.Update", "New.Update",
                                             "S.LateUpdate", "New.LateUpdate"}));
}

TEST_F(StepOrderTest, shouldStepNothingOfInactiveDisabledOrDestroyedBehaviours) {
    Recorder* r = MakeRecorded(log, "R");
    rt.Step();
    // Asks the engine afresh at each use. The count follows SetEnabled and SetActive at once,
    // without a frame in between.
    auto stepped = [&] { return rt.GetEngine().SteppedCount(Hook::Update); };
    EXPECT_EQ(stepped(), 1u);
    r->SetEnabled(false);
    EXPECT_EQ(stepped(), 0u);
    r->SetEnabled(true);
    r->gameObject()->SetActive(false);
    EXPECT_EQ(stepped(), 0u);
    r->gameObject()->SetActive(true);
    EXPECT_EQ(stepped(), 1u);
    engine::Destroy(r->gameObject());
    // Destroy takes effect at the end of this frame, after which the engine keeps neither a step
    // entry nor the behaviour itself.
    rt.Step();
    EXPECT_EQ(stepped(), 0u);
    EXPECT_EQ(rt.GetEngine().BehaviourCount(), 0u);
    log.clear();
    rt.Step();
    EXPECT_TRUE(log.empty());
}

}  // namespace
