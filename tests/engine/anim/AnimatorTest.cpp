/*
 * Runs animators through whole frames and compares the callbacks, clip events and state times with
 * values worked out by hand. The main fixture drives a three-state controller whose behaviours
 * write each enter, update and exit into a shared log, so the order of callbacks can be checked
 * through fades, triggers, controller switches and restarts. Blend tests read a controller from a
 * document, set its parameters and collect the events of one loop to see which clip counted as
 * dominant. Two short tests at the end cover the reader's warnings and the turning of a bone
 * toward a target.
 */
#include "engine/anim/AimSolver.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/StateBehaviourRegistry.h"
#include "engine/core/Log.h"
#include "engine/runtime/HeadlessRuntime.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <vector>

namespace {

// Set only between SetUp and TearDown. Note checks it, so a callback that comes outside that time
// is dropped.
std::vector<std::string>* gLog = nullptr;
std::function<void(engine::Animator&, const std::string&)> gOnExit;

// Writes "<state>.<hook>" for every callback it receives.
struct RecBehaviour : engine::StateMachineBehaviour {
    void OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo& s, int) override {
        Note(s, "enter");
    }
    void OnStateUpdate(engine::Animator&, const engine::AnimatorStateInfo& s, int) override {
        Note(s, "update");
    }
    void OnStateExit(engine::Animator& a, const engine::AnimatorStateInfo& s, int) override {
        Note(s, "exit");
        // Runs inside the animator's own step, after the exit is noted, which lets a test change
        // the animator in the middle of a transition.
        if (gOnExit) {
            gOnExit(a, s.name);
        }
    }
    static void Note(const engine::AnimatorStateInfo& s, const char* hook) {
        if (gLog) {
            gLog->push_back(s.name + "." + hook);
        }
    }
};

// With steps of 0.1 s, the fade from Idle to Run takes two steps after the one that starts it, and
// the Jump clip lasts four. Jump is left by exit time alone, with no condition. "Run" and "Jump"
// each name both a parameter and a state. Changing a length or duration here shifts the step
// counts in the tests below.
const char* kController = R"({
  "parameters": [
    {"name": "Run", "type": "Bool"},
    {"name": "Jump", "type": "Trigger"},
    {"name": "Speed", "type": "Float", "default": 1}
  ],
  "layers": [{
    "defaultState": "Idle",
    "states": [
      {"name": "Idle", "length": 1.0, "loop": true,
       "events": [{"time": 0.5, "function": "AE_Step", "int": 7}],
       "behaviours": [{"type": "RecBehaviour"}],
       "transitions": [{"to": "Run", "duration": 0.2, "conditions": [{"parameter": "Run", "mode": "If"}]}]},
      {"name": "Run", "length": 0.5, "loop": true, "speedParameter": "Speed",
       "behaviours": [{"type": "RecBehaviour"}],
       "transitions": [
         {"to": "Jump", "conditions": [{"parameter": "Jump", "mode": "If"}]},
         {"to": "Idle", "duration": 0.1, "conditions": [{"parameter": "Run", "mode": "IfNot"}]}]},
      {"name": "Jump", "length": 0.4,
       "behaviours": [{"type": "RecBehaviour"}],
       "transitions": [{"to": "Run", "hasExitTime": true, "exitTime": 1.0, "duration": 0}]}
    ]
  }]
})";

// Shares no parameter or state name with the first controller, so a test can tell which of the two
// is in use. It names no default state, and its only state is the one entered.
const char* kOther = R"({
  "parameters": [{"name": "Other", "type": "Bool"}],
  "layers": [{"states": [{"name": "Solo", "length": 1, "loop": true, "behaviours": [{"type": "RecBehaviour"}]}]}]
})";

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before the controller is read and set, because its states refer to the behaviour
        // by this string only.
        engine::StateBehaviourRegistry::Instance().Register<RecBehaviour>("RecBehaviour");
        gLog = &log;
        controller = engine::AnimatorController::FromJson(nlohmann::json::parse(kController), "Hero", "test");
        go = engine::GameObject::Create("Hero");
        animator = go->AddComponent<engine::Animator>();
        animator->SetController(controller);
    }
    void TearDown() override {
        gLog = nullptr;
        gOnExit = nullptr;
    }
    std::string Current() { return animator->GetCurrentAnimatorStateInfo().name; }
    // Leaves Idle through a fade whose end asks for the other controller from inside the exit callback.
    std::shared_ptr<engine::AnimatorController> SwitchOnLeavingIdle() {
        // The first step enters Idle. Of the next three, one starts the 0.2 s fade and two run it,
        // so Idle's exit callback fires in the last of them. The function therefore returns with
        // the switch asked for but not yet made; one step more or less would break the tests that
        // use it.
        auto other = engine::AnimatorController::FromJson(nlohmann::json::parse(kOther), "Other", "test");
        // The hook holds its own reference, so the other controller lives at least as long as the
        // hook.
        gOnExit = [other](engine::Animator& a, const std::string& state) {
            if (state == "Idle") {
                a.SetController(other);
            }
        };
        rt.Step();
        animator->SetBool("Run", true);
        rt.Step(3);
        return other;
    }
    // Empties the log as it returns it, so a check sees only the callbacks since the last call.
    std::vector<std::string> Take() { return std::exchange(log, {}); }

    std::vector<std::string> log;
    engine::HeadlessRuntime rt{0.1};
    std::shared_ptr<engine::AnimatorController> controller;
    engine::GameObject* go = nullptr;
    engine::Animator* animator = nullptr;
};

TEST_F(AnimatorTest, shouldEnterDefaultStateAndFollowTransitionsWithBothStatesUpdatingDuringCrossFade) {
    rt.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"Idle.enter", "Idle.update"}));
    EXPECT_EQ(Current(), "Idle");

    animator->SetBool("Run", true);
    // The step that starts the fade still updates Idle and only enters Run: Run gets no update and
    // no time until the next step.
    rt.Step();  // transition starts: Run entered
    EXPECT_EQ(Take(), (std::vector<std::string>{"Idle.update", "Run.enter"}));
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_EQ(animator->GetNextAnimatorStateInfo().name, "Run");

    rt.Step();  // 0.1 of 0.2 s: the incoming state updates first, the outgoing one last
    EXPECT_EQ(Take(), (std::vector<std::string>{"Run.update", "Idle.update"}));
    rt.Step();  // 0.2 s: done
    EXPECT_EQ(Take(), (std::vector<std::string>{"Run.update", "Idle.update", "Idle.exit"}));
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_EQ(Current(), "Run");
    // Only the two steps after the start moved Run forward, so 0.2 / 0.5 = 0.4. Counting the
    // starting step too would give 0.6.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.4f, 1e-4f)
        << "0.2 s of a 0.5 s clip";
}

TEST_F(AnimatorTest, shouldKeepATriggerSetUntilATransitionUsesIt) {
    rt.Step();
    animator->SetTrigger("Jump");
    // The only transition out of Idle asks for the "Run" bool, which is still false, so the
    // trigger is neither used nor cleared.
    rt.Step(3);
    EXPECT_EQ(Current(), "Idle");
    EXPECT_TRUE(animator->IsTriggerSet("Jump")) << "no transition from Idle uses it";

    animator->SetBool("Run", true);
    rt.Step(3);  // into Run
    // The transition has no duration, so Jump is already the current state after this one step.
    rt.Step();   // Run -> Jump consumes the trigger
    EXPECT_EQ(Current(), "Jump");
    EXPECT_FALSE(animator->IsTriggerSet("Jump"));
    rt.Step(4);  // 0.4 s clip ends, exit time 1 -> Run
    EXPECT_EQ(Current(), "Run");
}

TEST_F(AnimatorTest, shouldDeliverClipEventsByNameOnEveryLoop) {
    // Added to the animator's own object. It keeps the int of each event, 7 in the controller's
    // document, so both the number of events and their argument can be checked.
    struct Listener : engine::Behaviour {
        std::vector<int> got;
        void Awake() override {
            engine::Messages::Register(this, "AE_Step",
                                       [this](const engine::Message& e) { got.push_back(e.intParameter); });
        }
    };
    auto* l = go->AddComponent<Listener>();
    rt.Step(5);  // times 0 .. 0.5: the event at 0.5 not yet passed
    EXPECT_TRUE(l->got.empty());
    // The sixth step goes from 0.5 to 0.6 and so passes the event. An event fires once the time
    // has moved beyond it, not when the time just reaches it.
    rt.Step(1);
    EXPECT_EQ(l->got, (std::vector<int>{7}));
    // Ten steps are one full loop of the 1 s clip, from 0.6 to 1.6, with the event passed once
    // more at 1.5.
    rt.Step(10);
    EXPECT_EQ(l->got, (std::vector<int>{7, 7}));

    engine::Destroy(l);
    // Lets the destruction take effect before capturing starts. The clip moves from 1.6 to 1.7 and
    // passes no event; the ten steps after it reach 2.7 and pass the one at 2.5, which now has no
    // listener.
    rt.Step();
    engine::LogCapture capture(false);
    rt.Step(10);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "AE_Step"))
        << "a gone listener no longer receives";
}

TEST_F(AnimatorTest, shouldSwitchControllerFromInsideAnExitCallback) {
    auto other = SwitchOnLeavingIdle();
    EXPECT_EQ(animator->Controller(), controller) << "the switch waits for the step to end";
    rt.Step();
    EXPECT_EQ(animator->Controller(), other);
    EXPECT_EQ(Current(), "Solo");
    EXPECT_TRUE(animator->HasParameter("Other"));
    EXPECT_FALSE(animator->HasParameter("Run"));
    // The first controller has this behaviour on three states and the other on one, so a count of
    // 1 shows that the old instances are gone.
    EXPECT_EQ(animator->GetBehaviours<RecBehaviour>().size(), 1u);
}

TEST_F(AnimatorTest, shouldLetASwitchMadeAfterTheStepWinOverOneACallbackAskedFor) {
    auto other = SwitchOnLeavingIdle();
    ASSERT_EQ(animator->Controller(), controller) << "the callback's switch is still waiting";
    // Without this, a later exit from Idle would ask for the other controller again.
    gOnExit = nullptr;
    animator->SetController(controller);  // a switch back before the next step
    rt.Step(2);
    EXPECT_EQ(animator->Controller(), controller) << "the waiting switch is dropped, not applied over it";
    EXPECT_EQ(Current(), "Idle");
}

TEST_F(AnimatorTest, shouldCrossFadeInFixedTimeWithOffsetAndResetWhenEnabledAgain) {
    rt.Step();
    // The last argument is a start offset in seconds: 0.2 s plus one step is 0.3 s of the 0.4 s
    // clip, or 0.75. Read as a fraction of the clip it would give 0.2 + 0.25 = 0.45 instead.
    animator->CrossFadeInFixedTime("Jump", 0.0f, 0, 0.2f);
    rt.Step();
    EXPECT_EQ(Current(), "Jump");
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.75f, 1e-4f)
        << "0.2 s in, plus 0.1 s";

    animator->SetBool("Run", true);
    // Switching the object off and on restarts the animator: the bool set just before is lost, and
    // the next step enters the default state instead of going on in Jump.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_FALSE(animator->GetBool("Run")) << "parameters start over";
    // Throws away the callbacks from the cross-fade and the restart, so that only the fresh start
    // is compared.
    Take();
    rt.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"Idle.enter", "Idle.update"}));
}

TEST_F(AnimatorTest, shouldFollowSpeedAndBlendParameters) {
    animator->SetBool("Run", true);
    // Enough steps to enter Idle and finish the 0.2 s fade, so that only Run is playing when the
    // time is measured.
    rt.Step(4);
    ASSERT_EQ(Current(), "Run");
    float before = animator->GetCurrentAnimatorStateInfo().normalizedTime;
    // Two separate factors: the parameter scales only the state that names it as its
    // speedParameter, while SetSpeed scales the whole animator.
    animator->SetFloat("Speed", 2.0f);
    animator->SetSpeed(0.5f);
    rt.Step();
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime - before, 0.2f, 1e-4f)
        << "0.1 s x 0.5 animator speed x 2 state speed / 0.5 s";
}

// An animator on a blend controller read from a document (which must read without a warning), with
// a listener of its "AE_Hit" events.
struct BlendRun {
    struct Hits : engine::Behaviour {
        std::vector<int> got;
        void Awake() override {
            engine::Messages::Register(this, "AE_Hit",
                                       [this](const engine::Message& e) { got.push_back(e.intParameter); });
        }
    };
    Hits* hits = nullptr;
    engine::Animator* animator = nullptr;

    // Takes no runtime, yet creates a game object, so the caller has to have a HeadlessRuntime
    // alive first. The log is captured only while the constructor runs. The checks are EXPECTs
    // because the ASSERT macros return from the function and cannot be used in a constructor.
    explicit BlendRun(const char* doc) {
        engine::LogCapture capture(false);
        auto controller = engine::AnimatorController::FromJson(nlohmann::json::parse(doc), "Blend", "blend");
        EXPECT_TRUE(controller);
        EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 0u);
        engine::GameObject* go = engine::GameObject::Create("Blender");
        hits = go->AddComponent<Hits>();
        animator = go->AddComponent<engine::Animator>();
        animator->SetController(controller);
    }
};

// A three-clip blend whose clips each fire "AE_Hit" with their own index at half time, beside the
// state's own "AE_Hit" 9 at a quarter.
const char* kBlendEvents = R"({
  "parameters": [{"name": "Combo", "type": "Float"}],
  "layers": [{"states": [{"name": "Attack", "loop": true, "events": [{"time": 0.25, "function": "AE_Hit", "int": 9}],
    "blend": {"parameter": "Combo", "motions": [
      {"threshold": 0.5, "length": 1, "events": [{"time": 0.5, "function": "AE_Hit", "int": 1}]},
      {"threshold": 0, "length": 1, "events": [{"time": 0.5, "function": "AE_Hit", "int": 0}]},
      {"threshold": 1, "length": 1, "events": [{"time": 0.5, "function": "AE_Hit", "int": 2}]}]}}]}]
})";

struct DominantCase {
    // Value of the "Combo" parameter for the whole loop.
    float combo;
    std::vector<int> fired;  // over one loop
};

class BlendEventTest : public ::testing::TestWithParam<DominantCase> {};

// The motions stand in the document as 0.5, 0, 1, so picking neighbours by their place in the list
// instead of by threshold would fire the wrong clip. The state's own 9 comes first in each case,
// because it sits at 0.25 and the clips' events at 0.5.
TEST_P(BlendEventTest, shouldFireTheEventsOfTheDominantClipOnlyBesideTheStatesOwn) {
    engine::HeadlessRuntime rt{0.1};
    BlendRun run(kBlendEvents);
    run.animator->SetFloat("Combo", GetParam().combo);
    // All three clips last 1 s, so the loop takes ten steps whatever Combo is.
    rt.Step(10);  // one loop of the 1 s clip
    EXPECT_EQ(run.hits->got, GetParam().fired) << "Combo " << GetParam().combo;
}

// A clip dominates once the parameter is past the middle between two thresholds: 0.3 is 0.6 of the
// way from 0 to 0.5, so the second clip fires, and 0.9 is 0.8 of the way from 0.5 to 1, so the
// third does.
INSTANTIATE_TEST_SUITE_P(Animator, BlendEventTest,
                         ::testing::ValuesIn(std::vector<DominantCase>{
                             {-3.0f, {9, 0}},  // below the first threshold: the first clip alone
                             {0.0f, {9, 0}},
                             {0.2f, {9, 0}},   // 0.4 of the way to the middle clip
                             {0.25f, {9, 0}},  // an even split goes to the lower threshold
                             {0.3f, {9, 1}},
                             {0.5f, {9, 1}},
                             {0.9f, {9, 2}},
                             {4.0f, {9, 2}},  // past the last threshold
                         }));

// A blend of two blends: "Up" picks the set, "Combo" the clip in it; each clip fires "AE_Hit" with its
// own number, and the second set fires 100 of its own.
const char* kNestedBlend = R"({
  "parameters": [{"name": "Up", "type": "Float"}, {"name": "Combo", "type": "Float"}],
  "layers": [{"states": [{"name": "Attack", "loop": true,
    "blend": {"parameter": "Up", "motions": [
      {"threshold": 0, "blend": {"parameter": "Combo", "motions": [
        {"threshold": 0, "length": 1, "events": [{"time": 0.5, "function": "AE_Hit", "int": 10}]},
        {"threshold": 1, "length": 2, "events": [{"time": 0.5, "function": "AE_Hit", "int": 11}]}]}},
      {"threshold": 1, "events": [{"time": 0.25, "function": "AE_Hit", "int": 100}],
       "blend": {"parameter": "Combo", "motions": [
        {"threshold": 0, "length": 3, "events": [{"time": 0.5, "function": "AE_Hit", "int": 20}]},
        {"threshold": 1, "length": 4, "events": [{"time": 0.5, "function": "AE_Hit", "int": 21}]}]}}]}}]}]
})";

struct NestedCase {
    float up;
    float combo;
    float length;            // of the state, from the four clip lengths
    std::vector<int> fired;  // over one loop
};

class NestedBlendTest : public ::testing::TestWithParam<NestedCase> {};

TEST_P(NestedBlendTest, shouldTakeItsLengthFromEveryClipAndFireTheDominantPathsEvents) {
    // The shortest state here lasts 1 s, so a step covers at most 0.01 of a loop. The walk to 0.99
    // below then stops before the events of a second loop can fire.
    engine::HeadlessRuntime rt{0.01};
    BlendRun run(kNestedBlend);
    engine::Animator* animator = run.animator;
    animator->SetFloat("Up", GetParam().up);
    animator->SetFloat("Combo", GetParam().combo);
    // The length is read only after a step has run with the new parameters.
    rt.Step();
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().length, GetParam().length, 1e-4f);
    while (animator->GetCurrentAnimatorStateInfo().normalizedTime < 0.99f) {
        rt.Step();
    }
    EXPECT_EQ(run.hits->got, GetParam().fired) << "Up " << GetParam().up << ", Combo " << GetParam().combo;
}

// Lengths blend from the inside out. For Up 0.75 and Combo 0.75 the sets give 1.75 and 3.75, and
// three quarters of the way between them is 3.25. Events follow the heavier branch at each level
// instead: the second set fires its own 100, then its second clip fires 21. For Up 0.25 and Combo
// 0.5 the first set wins, and the even split inside it goes to the lower threshold, so 10 fires.
INSTANTIATE_TEST_SUITE_P(Animator, NestedBlendTest,
                         ::testing::ValuesIn(std::vector<NestedCase>{
                             {0.0f, 0.0f, 1.0f, {10}},
                             {0.0f, 1.0f, 2.0f, {11}},
                             {0.25f, 0.5f, 2.0f, {10}},  // 1.5 and 3.5 a quarter of the way: 2
                             {0.75f, 0.75f, 3.25f, {100, 21}},
                             {1.0f, 0.0f, 3.0f, {100, 20}},
                         }));

TEST(AnimatorControllerTest, shouldWarnOfUnknownKeysAndStatesWithThePath) {
    engine::LogCapture capture(false);
    auto c = engine::AnimatorController::FromJson(
        nlohmann::json::parse(R"({"layers":[{"states":[{"name":"A","lenght":1,
            "transitions":[{"to":"B","conditions":[{"parameter":"x"}]}]}]}]})"),
        "Bad", "bad.json");
    // The misspelled key and the transition to a state that does not exist are only warned about;
    // the controller is still made.
    ASSERT_TRUE(c);
    EXPECT_TRUE(
        capture.Contains(engine::LogLevel::Warning, "bad.json: unknown key at /layers/0/states/0/lenght"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "no state named 'B'"));
}

TEST(AimSolverTest, shouldTurnTheBoneTowardTheTargetByItsWeight) {
    engine::HeadlessRuntime rt;
    auto* body = engine::GameObject::Create("Body");
    auto* arm = engine::GameObject::Create("Arm", body->transform());
    // The solver sits on the parent and is given the bone by name. No weight is set before the
    // first check, which expects the full turn.
    auto* solver = body->AddComponent<engine::AimSolver>();
    solver->SetBone("Arm");
    solver->SetTarget({10, 0, 0});
    rt.Step();
    EXPECT_NEAR(engine::math::Angle(arm->transform()->Forward(), engine::math::kRight), 0.0f, 0.1f);
    // The arm already points right from the step before. A turn measured from there would leave it
    // at 90 degrees; 45 shows that each step starts again from the rest pose.
    solver->SetWeight(0.5f);
    rt.Step();
    EXPECT_NEAR(engine::math::Angle(arm->transform()->Forward(), engine::math::kForward), 45.0f, 0.1f)
        << "half the weight, half the turn from the rest pose";
    // Without a target the arm goes back to its rest direction instead of keeping the last aim.
    solver->ClearTarget();
    rt.Step();
    EXPECT_NEAR(engine::math::Angle(arm->transform()->Forward(), engine::math::kForward), 0.0f, 0.1f);
}

}  // namespace
