// A role's state script: it finds the animator helper of the animated object on its first entry and
// switches the animator's own-motion flag and the role's body locks by its state.
#include "core/foundation/scene/AnimatorHelper.h"
#include "core/foundation/scene/RolePositionLocks.h"
#include "core/foundation/scene/RoleStateBehaviourBase.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/DescribedStateBehaviour.h"
#include "engine/runtime/HeadlessRuntime.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

// Stands in for the real locks and notes the calls in order, so the test can check both which call
// was made and how often.
struct RecordedLocks : RolePositionLocks {
    std::vector<std::string> calls;
    void OpenXYZPostionConstraintsSrc() override { calls.push_back("free"); }
    void Reset2MySrcConstraintsSrc() override { calls.push_back("own"); }
};

// Still is the default state and leaves bApplyStateMotion out, so it runs with the field's
// default; only Leap turns it on.
const char* kTwoMotions = R"({
  "layers": [{"defaultState": "Still", "states": [
    {"name": "Still", "loop": true,
     "behaviours": [{"type": "RoleStateBehaviourBase", "fields": {"kMyStateName": "Still"}}]},
    {"name": "Leap", "loop": true,
     "behaviours": [{"type": "RoleStateBehaviourBase",
                     "fields": {"kMyStateName": "Leap", "bApplyStateMotion": true}}]}
  ]}]
})";

TEST(RoleStateBehaviourBaseTest, shouldSwitchTheOwnMotionAndTheBodyLocksByItsState) {
    // The controller's JSON names the behaviour type by this string, so the registration has to
    // come before FromJson.
    engine::RegisterDescribedStateBehaviour<RoleStateBehaviourBase>("RoleStateBehaviourBase");
    engine::HeadlessRuntime rt{0.02};
    engine::GameObject* go = engine::GameObject::Create("Role");
    auto* animator = go->AddComponent<engine::Animator>();
    animator->SetController(
        engine::AnimatorController::FromJson(nlohmann::json::parse(kTwoMotions), "Two", "two"));
    auto* helper = go->AddComponent<AnimatorHelper>();
    auto* locks = go->AddComponent<RecordedLocks>();
    // The locks must be attached before the first step, because entering the default state already
    // calls them.
    helper->SetOwnerPhyHelper(engine::Ref<RolePositionLocks>(locks));
    // The behaviour can be found by name before its state has ever run, but its helper and
    // animator are bound only when the state is entered.
    RoleStateBehaviourBase* leap = helper->FindRoleStateBehaviourBaseByName("Leap");
    ASSERT_NE(leap, nullptr);
    EXPECT_TRUE(leap->bApplyStateMotion);
    EXPECT_EQ(leap->MyAnimator(), nullptr) << "unbound before its first entry";

    rt.Step();
    EXPECT_FALSE(animator->ApplyRootMotion());
    // A fade of zero length is requested here and carried out by the next step, so the results are
    // read after that step.
    helper->CrossFade2DstState("Leap", 0.0f, 0.0f, 0);
    rt.Step();
    EXPECT_EQ(leap->kAnimatorHelper.Get(), helper);
    EXPECT_EQ(leap->MyAnimator(), animator);
    EXPECT_TRUE(animator->ApplyRootMotion());
    helper->CrossFade2DstState("Still", 0.0f, 0.0f, 0);
    rt.Step();
    EXPECT_FALSE(animator->ApplyRootMotion());
    // One call for each entry: Still, Leap, Still. An extra call on leaving a state or on each
    // frame would lengthen this list.
    EXPECT_EQ(locks->calls, (std::vector<std::string>{"own", "free", "own"}));
}

}  // namespace
