// The aim controller: the solver's bone follows the node it holds as that node moves, rests once the
// node is destroyed, leaves the scene or is cleared, and rests while the solver is off; a bone given
// by transform replaces the named one and the old bone goes back to its rest pose.
#include "engine/anim/AimController.h"
#include "engine/anim/AimSolver.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/runtime/HeadlessRuntime.h"

#include <gtest/gtest.h>

namespace {

using engine::math::Angle;
using engine::math::kForward;
using engine::math::kRight;

// Lets an aim controller hand its target node to an aim solver on the same body and measures where
// the arm bone points after each frame. At rest the arm faces forward; the target starts to the
// right, so aiming and resting are a right angle apart. Changes to target, bone or enabled state
// show on the arm only after a step, which is why each one is followed by a step before the arm is
// checked.
class AimControllerTest : public ::testing::Test {
protected:
    // The runtime member is already built when this body runs, so objects can be created here. The
    // controller is not told about the solver; it has to find it on its own object.
    AimControllerTest() {
        body_ = engine::GameObject::Create("Body");
        arm_ = engine::GameObject::Create("Arm", body_->transform());
        solver_ = body_->AddComponent<engine::AimSolver>();
        solver_->SetBone(arm_->transform());
        controller_ = body_->AddComponent<engine::AimController>();
        target_ = engine::GameObject::Create("Target");
        target_->transform()->SetPosition({10, 0, 0});
        controller_->SetTarget(target_->transform());
    }
    // Zero means that the arm points along dir. Right and forward are far apart, so the small
    // tolerance of the checks cannot mix up aiming and resting.
    float ArmOff(const engine::Vec3& dir) const { return Angle(arm_->transform()->Forward(), dir); }

    engine::HeadlessRuntime rt_;
    engine::GameObject* body_ = nullptr;
    engine::GameObject* arm_ = nullptr;
    engine::AimSolver* solver_ = nullptr;
    engine::AimController* controller_ = nullptr;
    engine::GameObject* target_ = nullptr;
};

TEST_F(AimControllerTest, shouldTurnTheBoneTowardTheNodeAsItMoves) {
    rt_.Step();
    EXPECT_EQ(controller_->Solver(), solver_);
    EXPECT_NEAR(ArmOff(kRight), 0.0f, 0.1f);
    target_->transform()->SetPosition({0, 0, 10});
    rt_.Step();
    EXPECT_NEAR(ArmOff(kForward), 0.0f, 0.1f) << "the same frame's position";
}

TEST_F(AimControllerTest, shouldDropANodeThatIsDestroyedOrLeavesTheScene) {
    rt_.Step();
    // Deactivating is enough to lose the target: the controller drops the node instead of waiting
    // for it, so activating it again does not resume the aim.
    target_->SetActive(false);
    rt_.Step();
    EXPECT_EQ(controller_->Target(), nullptr);
    EXPECT_NEAR(ArmOff(kForward), 0.0f, 0.1f) << "back at rest";
    target_->SetActive(true);
    rt_.Step();
    EXPECT_EQ(controller_->Target(), nullptr) << "dropped for good";

    // A dropped node has to be set anew before the arm follows it again.
    controller_->SetTarget(target_->transform());
    rt_.Step();
    EXPECT_NEAR(ArmOff(kRight), 0.0f, 0.1f);
    engine::Destroy(target_);
    rt_.Step();
    EXPECT_EQ(controller_->Target(), nullptr);
    // The target is gone after the first step; the arm gets one more frame before its rest pose is
    // checked.
    rt_.Step();
    EXPECT_NEAR(ArmOff(kForward), 0.0f, 0.1f);
}

TEST_F(AimControllerTest, shouldRestTheBoneWhileTheSolverOrTheControllerIsOff) {
    rt_.Step();
    solver_->SetEnabled(false);
    rt_.Step();
    EXPECT_NEAR(ArmOff(kForward), 0.0f, 0.1f);
    EXPECT_EQ(controller_->Target(), target_->transform()) << "the controller keeps its node";
    // No new SetTarget is needed, because the controller kept the node while the solver was off.
    solver_->SetEnabled(true);
    rt_.Step();
    EXPECT_NEAR(ArmOff(kRight), 0.0f, 0.1f);
    controller_->SetEnabled(false);
    rt_.Step();
    // Switching off the controller also takes the target away from the solver, which is still
    // enabled and would otherwise go on aiming.
    EXPECT_FALSE(solver_->HasTarget());
    EXPECT_NEAR(ArmOff(kForward), 0.0f, 0.1f);
}

TEST_F(AimControllerTest, shouldPutTheOldBoneBackAtRestWhenTheSolverTurnsAnother) {
    rt_.Step();
    auto* other = engine::GameObject::Create("OtherArm", body_->transform());
    // The target stays set, so the arm's return to rest comes from the change of bone alone, while
    // the new bone takes over the aim in the same step.
    solver_->SetBone(other->transform());
    rt_.Step();
    EXPECT_NEAR(ArmOff(kForward), 0.0f, 0.1f);
    EXPECT_NEAR(Angle(other->transform()->Forward(), kRight), 0.0f, 0.1f);
    // A null bone leaves the solver nothing to turn, and the bone it had is put back at rest just
    // as when it is replaced.
    solver_->SetBone(nullptr);
    rt_.Step();
    EXPECT_NEAR(Angle(other->transform()->Forward(), kForward), 0.0f, 0.1f);
}

}  // namespace
