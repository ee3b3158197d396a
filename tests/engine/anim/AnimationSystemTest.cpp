// The walk over the live animators once a frame, while state callbacks switch animators off and on
// or make new ones.
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/StateBehaviourRegistry.h"
#include "engine/runtime/HeadlessRuntime.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Behaviours are registered by type and get nothing from the fixture, so they reach the test
// through these globals. SetUp points this one at the fixture's list and TearDown clears it; the
// callback uses it unchecked, so frames may run only between the two.
std::vector<std::string>* gUpdates = nullptr;
std::function<void(engine::Animator&)> gOnUpdate;

// Notes which animator was advanced, then runs the test's hook.
struct UpdateHook : engine::StateMachineBehaviour {
    void OnStateUpdate(engine::Animator& a, const engine::AnimatorStateInfo&, int) override {
        gUpdates->push_back(a.gameObject()->Name());
        // The name is noted before the hook runs, so an animator that switches itself off here
        // still counts as advanced in this frame.
        if (gOnUpdate) {
            gOnUpdate(a);
        }
    }
};

const char* kLoop = R"({
  "layers": [{"states": [{"name": "Loop", "length": 1, "loop": true, "behaviours": [{"type": "UpdateHook"}]}]}]
})";

class AnimationWalk : public ::testing::Test {
protected:
    void SetUp() override {
        engine::StateBehaviourRegistry::Instance().Register<UpdateHook>("UpdateHook");
        gUpdates = &updates;
        controller = engine::AnimatorController::FromJson(nlohmann::json::parse(kLoop), "Loop", "test");
        // Creation order matters: the tests expect the walk to go a, b, c and use the indices 0,
        // 1, 2 to match.
        for (const char* name : {"a", "b", "c"}) {
            animators.push_back(Make(name));
        }
    }
    void TearDown() override {
        gUpdates = nullptr;
        gOnUpdate = nullptr;
    }
    engine::Animator* Make(const std::string& name) {
        auto* a = engine::GameObject::Create(name)->AddComponent<engine::Animator>();
        a->SetController(controller);
        return a;
    }
    std::vector<std::string> Frame() {
        rt.Step();
        // Hands over the names and leaves the list empty, so a call returns the names of its own
        // frame alone.
        return std::exchange(updates, {});
    }
    // Runs `hook` once, from the first update of the animator named `who`.
    void Once(const std::string& who, std::function<void()> hook) {
        // The flag lives in the mutable closure and is set before the hook runs, so nothing the
        // hook does can start it a second time.
        gOnUpdate = [who, hook = std::move(hook), done = false](engine::Animator& a) mutable {
            if (!done && a.gameObject()->Name() == who) {
                done = true;
                hook();
            }
        };
    }

    engine::HeadlessRuntime rt{0.1};
    std::shared_ptr<engine::AnimatorController> controller;
    std::vector<engine::Animator*> animators;
    std::vector<std::string> updates;
};

using Names = std::vector<std::string>;

TEST_F(AnimationWalk, shouldSkipAnAnimatorSwitchedOffEarlierInTheWalkAndKeepTheRest) {
    Once("a", [&] { animators[1]->SetEnabled(false); });
    EXPECT_EQ(Frame(), (Names{"a", "c"}));
    EXPECT_EQ(Frame(), (Names{"a", "c"}));
    animators[1]->SetEnabled(true);
    EXPECT_EQ(Frame(), (Names{"a", "c", "b"})) << "back at the end of the walk";
}

TEST_F(AnimationWalk, shouldGoOnWithTheRestWhenAnAnimatorAlreadyAdvancedIsSwitchedOff) {
    Once("b", [&] { animators[0]->SetEnabled(false); });
    EXPECT_EQ(Frame(), (Names{"a", "b", "c"}));
    EXPECT_EQ(Frame(), (Names{"b", "c"}));
}

TEST_F(AnimationWalk, shouldStartAnimatorsMadeDuringTheWalkOnTheNextFrame) {
    Once("a", [&] {
        for (int i = 0; i < 50; ++i) {
            Make("new");
        }
    });
    EXPECT_EQ(Frame(), (Names{"a", "b", "c"}));
    // The 3 animators from SetUp plus the 50 made in the frame before.
    EXPECT_EQ(Frame().size(), 53u);
}

TEST_F(AnimationWalk, shouldAdvanceEachAnimatorOnceWhenOneSwitchesItselfOffAndOnAgain) {
    // b is already noted when it goes off and on, and the walk must not meet it again at its new
    // place. The second frame shows that place: last, after c.
    Once("b", [&] {
        animators[1]->SetEnabled(false);
        animators[1]->SetEnabled(true);
    });
    EXPECT_EQ(Frame(), (Names{"a", "b", "c"}));
    EXPECT_EQ(Frame(), (Names{"a", "c", "b"}));
}

TEST_F(AnimationWalk, shouldDropADestroyedAnimatorAfterTheFrame) {
    // c comes last, so a has been advanced by the time it is destroyed and still shows in this
    // frame's names; only the next frame lacks it.
    Once("c", [&] { engine::Destroy(animators[0]->gameObject()); });
    EXPECT_EQ(Frame(), (Names{"a", "b", "c"}));
    EXPECT_EQ(Frame(), (Names{"b", "c"}));
}

}  // namespace
