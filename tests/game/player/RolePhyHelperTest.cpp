// The role's guarded switches on its rigid body, stepped by the frame loop.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/player/RolePhyHelper.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::RigidbodyConstraints;

// The runtime steps by this value and the expected distances are worked out from it, so changing
// it moves both together.
constexpr float kStep = 0.02f;

// Each test gets a fresh runtime and builds its role through Role(), which leaves the rigid body
// in `body`. In a test that doesn't call Role() the pointer stays null.
class RolePhyHelperTest : public ::testing::Test {
protected:
    // A role in empty space: a ball with a body of the given mass and locks, then the helper.
    RolePhyHelper* Role(float mass = 1.0f,
                        RigidbodyConstraints locks = RigidbodyConstraints::FreezeRotationX) {
        engine::GameObject* go = engine::GameObject::Create("Role");
        go->transform()->SetPosition({0, 100, 0});
        go->AddComponent<engine::SphereCollider>();
        body = go->AddComponent<engine::Rigidbody>();
        // Mass and locks are set before the helper is added, because the helper takes its source
        // values at creation. Anything set afterwards changes the body but not the source.
        body->SetMass(mass);
        body->SetConstraints(locks);
        return go->AddComponent<RolePhyHelper>();
    }

    engine::HeadlessRuntime rt{kStep};
    engine::Rigidbody* body = nullptr;
};

TEST_F(RolePhyHelperTest, shouldTakeTheBodysMassAndLocksAtCreation) {
    RolePhyHelper* helper = Role(3.0f, RigidbodyConstraints::FreezePositionZ);
    EXPECT_EQ(helper->MyRigidbody(), body);
    EXPECT_FLOAT_EQ(helper->SrcMass(), 3.0f);
    EXPECT_EQ(helper->SrcConstraints(), RigidbodyConstraints::FreezePositionZ);
}

TEST_F(RolePhyHelperTest, shouldReplaceTheWholeVelocityWithAVerticalSpeed) {
    RolePhyHelper* helper = Role();
    helper->SetGravityEnable(false);
    body->SetVelocity({5, 0, 3});
    rt.Step();
    // Taken after a step with the sideways velocity, so that drift is not counted in `moved`; x
    // and z near zero then show SetSpeed dropped the 5 and the 3.
    const engine::Vec3 before = body->transform()->Position();
    helper->SetSpeed(-40.0f);
    rt.Step(5);
    const engine::Vec3 moved = body->transform()->Position() - before;
    EXPECT_NEAR(moved.x, 0.0f, 1e-4f);
    EXPECT_NEAR(moved.z, 0.0f, 1e-4f);
    // Five steps of 0.02 s at -40 give -4. Gravity was switched off above, otherwise the fall
    // would add to this.
    EXPECT_NEAR(moved.y, -40.0f * 5 * kStep, 1e-3f);
    EXPECT_NEAR(body->Velocity().y, -40.0f, 1e-3f);
}

// The two starting masses are kept apart so that a percentage of the source mass and a percentage
// of the current mass give different results.
struct MassCase {
    const char* name;
    float startMass;                         // mass at creation
    float massBefore;                        // mass set after creation, before the call
    std::function<void(RolePhyHelper&)> op;  // the call
    float expected;
};

class RolePhyHelperMass : public RolePhyHelperTest, public ::testing::WithParamInterface<MassCase> {};

TEST_P(RolePhyHelperMass, shouldChangeTheMassButNeverBelowZero) {
    const MassCase& c = GetParam();
    engine::LogCapture log(false);
    RolePhyHelper* helper = Role(c.startMass);
    // Set after the helper exists, so its source mass stays at startMass while the body now
    // carries massBefore.
    body->SetMass(c.massBefore);
    c.op(*helper);
    EXPECT_NEAR(body->Mass(), c.expected, 1e-6f);
    // The tolerance above would let a tiny negative mass through; this check does not.
    EXPECT_GE(body->Mass(), 0.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// With source 1 and current 2, half of the source gives 2 + 0.5 * 1 = 2.5, while half of the
// current mass gives 2 + 0.5 * 2 = 3. Whatever would end below zero, such as 1 - 5, ends at
// exactly 0 and logs no error.
INSTANTIATE_TEST_SUITE_P(
    Cases, RolePhyHelperMass,
    ::testing::ValuesIn(std::vector<MassCase>{
        {"perFromSourceToZero", 1, 1, [](RolePhyHelper& h) { h.ChangeMassByPer(-2, true); }, 0},
        {"perFromSource", 1, 2, [](RolePhyHelper& h) { h.ChangeMassByPer(0.5f, true); }, 2.5f},
        {"perFromCurrent", 1, 2, [](RolePhyHelper& h) { h.ChangeMassByPer(0.5f, false); }, 3},
        {"perFromCurrentToZero", 1, 2, [](RolePhyHelper& h) { h.ChangeMassByPer(-1.5f, false); }, 0},
        {"directUp", 1, 1, [](RolePhyHelper& h) { h.ChangeMassDirectly(2); }, 3},
        {"directBelowZero", 1, 1, [](RolePhyHelper& h) { h.ChangeMassDirectly(-5); }, 0},
        {"setValue", 1, 1, [](RolePhyHelper& h) { h.SetMassDirectly(4); }, 4},
        {"setNegative", 1, 1, [](RolePhyHelper& h) { h.SetMassDirectly(-1); }, 0},
    }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RolePhyHelperTest, shouldLeaveAnAsleepBodyAloneWhenGravityIsAlreadyOn) {
    RolePhyHelper* helper = Role();
    rt.Step();
    body->Sleep();
    ASSERT_TRUE(body->IsSleeping());
    helper->SetGravityEnable(true);
    EXPECT_TRUE(body->IsSleeping());  // setting the flag would have woken it
    EXPECT_TRUE(body->UseGravity());

    // The opposite switch does differ from the body's state, so this one has to get through.
    helper->SetGravityEnable(false);
    EXPECT_FALSE(body->UseGravity());
}

TEST_F(RolePhyHelperTest, shouldPutToSleepAndWakeOnlyWhenTheStateDiffers) {
    RolePhyHelper* helper = Role();
    helper->SetGravityEnable(false);
    rt.Step();
    helper->SetRigbodySleep(true);
    EXPECT_TRUE(body->IsSleeping());
    // Asks for sleep through the other method while the body already sleeps: both methods work on
    // the same state, and a repeated request leaves it as it is.
    helper->SleepOrResumePhy(true);
    EXPECT_TRUE(body->IsSleeping());
    helper->SleepOrResumePhy(false);
    EXPECT_FALSE(body->IsSleeping());
}

TEST_F(RolePhyHelperTest, shouldSwitchKinematicAndStopFallingWhileKinematic) {
    RolePhyHelper* helper = Role();
    helper->SetRigbodyIsK(true);
    EXPECT_TRUE(body->IsKinematic());
    const float y = body->transform()->Position().y;
    rt.Step(10);
    EXPECT_FLOAT_EQ(body->transform()->Position().y, y);
    // Gravity was not touched in this test, so leaving kinematic mode is enough for the fall to
    // begin.
    helper->SetRigbodyIsK(false);
    rt.Step(10);
    EXPECT_LT(body->transform()->Position().y, y);
}

TEST_F(RolePhyHelperTest, shouldPushUpByTheForcePerUnitOfMassForOneStep) {
    RolePhyHelper* helper = Role(2.0f);
    helper->SetGravityEnable(false);
    rt.Step();
    helper->AddUpForce(10.0f);  // 20 N on 2 kg: 10 m/s² for one step
    rt.Step();
    EXPECT_NEAR(body->Velocity().y, 10.0f * kStep, 1e-4f);
    // A second step without a new push must leave the speed at 10 * 0.02 = 0.2, which shows the
    // force is used up by one step and not held.
    rt.Step();
    EXPECT_NEAR(body->Velocity().y, 10.0f * kStep, 1e-4f);
}

TEST_F(RolePhyHelperTest, shouldFreePositionsForClipMotionAndRestoreTheSourceLocks) {
    RolePhyHelper* helper =
        Role(1.0f, RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotationY);
    // This frees the positions but also locks all three rotations, even though the role began with
    // only the Y rotation locked.
    helper->OpenXYZPostionConstraintsSrc();
    EXPECT_EQ(body->Constraints(), RigidbodyConstraints::FreezeRotation);
    helper->Reset2MySrcConstraintsSrc();
    EXPECT_EQ(body->Constraints(),
              RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotationY);
}

TEST_F(RolePhyHelperTest, shouldGoBackToANormalSimulatedBody) {
    RolePhyHelper* helper = Role();
    helper->SetGravityEnable(false);
    body->SetVelocity({1, 2, 3});
    rt.Step();
    helper->SetRigbodySleep(true);
    helper->SetRigbodyIsK(true);
    // One call has to undo four things: gravity off, a leftover velocity, sleep and kinematic
    // mode. The velocity must be zero, so the later fall comes from gravity alone.
    helper->Reset2NormalStatus();
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_FALSE(body->IsSleeping());
    EXPECT_TRUE(body->UseGravity());
    EXPECT_EQ(body->Velocity(), engine::Vec3(0, 0, 0));
    rt.Step(5);
    EXPECT_LT(body->Velocity().y, 0.0f);  // falling again
}

TEST_F(RolePhyHelperTest, shouldDoNothingSilentlyWithoutABodyAndFindOneAddedLater) {
    engine::LogCapture log(false);
    engine::GameObject* go = engine::GameObject::Create("Ghost");
    auto* helper = go->AddComponent<RolePhyHelper>();
    helper->SetRigbodyIsK(true);
    helper->SetGravityEnable(false);
    helper->SetRigbodySleep(true);
    helper->SetSpeed(-40);
    helper->AddUpForce(5);
    helper->ChangeMassDirectly(1);
    helper->ChangeMassByPer(1, true);
    helper->SetMassDirectly(2);
    helper->Reset2MySrcConstraintsSrc();
    helper->OpenXYZPostionConstraintsSrc();
    helper->Reset2NormalStatus();
    EXPECT_EQ(helper->MyRigidbody(), nullptr);
    // FreezeAll is what the source locks read when no body was there to take them from.
    EXPECT_EQ(helper->SrcConstraints(), RigidbodyConstraints::FreezeAll);
    EXPECT_TRUE(log.Lines().empty());

    go->AddComponent<engine::SphereCollider>();
    auto* late = go->AddComponent<engine::Rigidbody>();
    // Nothing tells the helper about the new body; this call has to find it and also apply the
    // speed to it, as the velocity check below shows.
    helper->SetSpeed(-40);
    EXPECT_EQ(helper->MyRigidbody(), late);
    EXPECT_NEAR(late->Velocity().y, -40.0f, 1e-4f);
}

}  // namespace
