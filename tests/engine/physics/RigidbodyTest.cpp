// Rigid bodies stepped by the frame loop: falling and resting, kinematic moves, forces, freeze flags,
// sleep, transform writes by game code, and bodies leaving the world.
#include "PhysicsTestScene.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace engine::test {
namespace {

// The hand-worked velocities and positions below hold only while the runtime's fixed step has this
// same length.
constexpr float kStep = 0.02f;

class Bodies : public PhysicsScene {
protected:
    // A wide floor whose top face is at y = 0.
    BoxCollider* Floor() { return Box("Floor", {0, -0.5f, 0}, {40, 1, 40}); }

    // The collider is added first, so the body finds its shape already on the object when it
    // joins.
    static Rigidbody* BodyBox(const std::string& name, const Vec3& position, const Vec3& size = {1, 1, 1}) {
        return Box(name, position, size)->gameObject()->AddComponent<Rigidbody>();
    }
    // A body in empty space that gravity leaves alone.
    static Rigidbody* FloatingBody(const Vec3& position = {0, 10, 0}) {
        Rigidbody* rb = BodyBox("Body", position);
        rb->SetUseGravity(false);
        return rb;
    }

    void Steps(int n) { runtime_.Step(n); }
    // Counts rigid bodies alone: a collider left behind as a static one after its body is
    // destroyed does not add to it.
    static std::size_t BodyCount() { return PhysicsWorld::Get().BodyCount(); }
};

// ---- falling and resting ----

struct RestCase {
    const char* name;
    std::function<Collider*(const Vec3&)> build;  // a collider at that position
    float restHeight;                             // of the object's origin above the floor
};

// The rest height is the shape's half extent along Y: 0.4 / 2 = 0.2 for the wide box, and the
// radius for the capsule, whose length of 3 lies along X and plays no part.
const RestCase kRestCases[] = {
    {"box", [](const Vec3& p) { return Box("Body", p); }, 0.5f},
    {"wideBox",
     [](const Vec3& p) {
         return Box("Body", p, {3, 0.4f, 2});
     },
     0.2f},
    {"sphere", [](const Vec3& p) { return Sphere("Body", p, 0.5f); }, 0.5f},
    {"capsuleLying", [](const Vec3& p) { return Capsule("Body", p, 0.5f, 3, 0); }, 0.5f},
};

class RestingBody : public Bodies, public ::testing::WithParamInterface<RestCase> {};

TEST_P(RestingBody, shouldLandOnABoxColliderAndComeToRest) {
    Floor();
    Collider* shape = GetParam().build({0, 3, 0});
    auto* rb = shape->gameObject()->AddComponent<Rigidbody>();
    Transform* t = rb->transform();
    const float rest = GetParam().restHeight;

    float lowest = t->Position().y;
    for (int i = 0; i < 150; ++i) {  // 3 s: the fall takes under 0.8 s
        Steps(1);
        // The lowest point is followed step by step, since a body that sinks in on landing and is
        // pushed out again would look right at the end.
        lowest = std::min(lowest, t->Position().y);
    }
    EXPECT_GT(lowest, rest - 0.15f) << "sank into the floor";  // less than a step's fall
    EXPECT_NEAR(t->Position().y, rest, 0.02f);
    EXPECT_NEAR(t->Position().x, 0.0f, 0.01f);
    EXPECT_NEAR(t->Position().z, 0.0f, 0.01f);
    EXPECT_LT(math::Magnitude(rb->Velocity()), 0.05f);

    // Sleep sets in some time after the body has stopped, so it gets another 3 s. The height is
    // checked again because falling asleep must not shift it.
    Steps(150);
    EXPECT_TRUE(rb->IsSleeping());
    EXPECT_NEAR(t->Position().y, rest, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, RestingBody, ::testing::ValuesIn(kRestCases),
                         [](const ::testing::TestParamInfo<RestCase>& info) { return info.param.name; });

// Boxes side by side and stacked touch each other, so they are solved as one island with hundreds of
// contacts: far more than the solver's lists hold at first, so they grow during the step.
TEST_F(Bodies, shouldRestAPileThatIsSolvedAsOneLargeIsland) {
    Floor();
    std::vector<std::pair<Rigidbody*, Vec3>> pile;
    for (int layer = 0; layer < 2; ++layer) {
        for (int i = 0; i < 25; ++i) {
            // Each layer is a 5 by 5 grid of unit boxes centred on the origin: i = 7 gives x = 2 -
            // 2 = 0 and z = 1 - 2 = -1, and the second layer has its centres at y = 1.5.
            Vec3 place{static_cast<float>(i % 5) - 2.0f, 0.5f + static_cast<float>(layer),
                       static_cast<float>(i / 5) - 2.0f};
            // The boxes start 0.02 above the place they should settle in, so they really land
            // instead of being created in contact. The pair keeps the settled place for the check.
            pile.emplace_back(BodyBox("Box" + std::to_string(pile.size()), place + Vec3{0, 0.02f, 0}), place);
        }
    }
    Steps(150);
    for (const auto& [rb, place] : pile) {
        ExpectVecNear(rb->transform()->Position(), place, 0.03f);
    }
}

TEST_F(Bodies, shouldNotPassThroughAThinFloorWhenFast) {
    // At 0.2 thick, the floor is a tenth of what the body covers in a step. Comparing positions at
    // the ends of steps alone could miss it, so the path between them has to be tested as well.
    Box("Floor", {0, -0.1f, 0}, {40, 0.2f, 40});
    Rigidbody* rb = BodyBox("Body", {0, 5, 0});
    rb->SetVelocity({0, -100, 0});  // two units a step
    Steps(100);
    EXPECT_NEAR(rb->transform()->Position().y, 0.5f, 0.02f);
}

TEST_F(Bodies, shouldFallFreelyAsGravityGives) {
    Rigidbody* rb = BodyBox("Body", {0, 100, 0});
    Steps(50);
    // Bullet integrates the velocity before the position: after n steps v = g n dt and
    // y = y0 + g dt² n (n + 1) / 2.
    EXPECT_NEAR(rb->Velocity().y, -9.81f * 50 * kStep, 1e-3f);
    // This gives 100 - 9.81 * 0.0004 * 1275 = 94.997. The textbook g t² / 2 would give 95.095, far
    // outside the tolerance, so the check depends on the order of integration and on exactly 50
    // steps.
    EXPECT_NEAR(rb->transform()->Position().y, 100 - 9.81f * kStep * kStep * 50 * 51 / 2, 1e-3f);
}

TEST_F(Bodies, shouldFollowTheGravitySetting) {
    Rigidbody* rb = BodyBox("Body", {0, 10, 0});
    // Set after the body was created: a change of gravity has to reach bodies already in the
    // world. Ten steps give 2 * 10 * 0.02 = 0.4 along X and nothing along Y.
    Physics::SetGravity({2, 0, 0});
    ExpectVecNear(Physics::Gravity(), {2, 0, 0});
    Steps(10);
    ExpectVecNear(rb->Velocity(), {2 * 10 * kStep, 0, 0}, 1e-4f);

    // Switching gravity off stops the gain but keeps the speed reached so far.
    rb->SetUseGravity(false);
    Vec3 v = rb->Velocity();
    Steps(10);
    ExpectVecNear(rb->Velocity(), v, 1e-5f);
}

TEST_F(Bodies, shouldCollideWithColliderOfItsChildren) {
    Floor();
    GameObject* go = Place("Body", {0, 4, 0});
    // The parent has no collider of its own, so the body's shape comes from this child alone. Its
    // box is centred 1 below the body and reaches 0.5 further, which makes the rest height 1.5.
    Box("Foot", {0, 0, 0})->transform()->SetParent(go->transform());
    GameObject::Find("Foot")->transform()->SetLocalPosition({0, -1, 0});
    // Without frozen rotation the body could tip over on its foot, and the height would say
    // nothing about the shape.
    go->AddComponent<Rigidbody>()->SetConstraints(RigidbodyConstraints::FreezeRotation);
    Steps(100);
    EXPECT_NEAR(go->transform()->Position().y, 1.5f, 0.02f);
}

TEST_F(Bodies, shouldJoinSeveralCollidersOnItsObjectIntoOneShape) {
    Floor();
    Rigidbody* rb = BodyBox("Body", {0, 4, 0});
    // The sphere's lowest point is 1 + 0.5 = 1.5 below the body. Had the box alone been used, the
    // body would rest at 0.5.
    rb->gameObject()->AddComponent<SphereCollider>()->SetCenter({0, -1, 0});
    rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
    Steps(100);
    EXPECT_NEAR(rb->transform()->Position().y, 1.5f, 0.02f);
}

TEST_F(Bodies, shouldRiseWhenItsColliderGrowsWhileResting) {
    Floor();
    Rigidbody* rb = BodyBox("Body", {0, 0.5f, 0});
    Steps(200);
    ASSERT_TRUE(rb->IsSleeping());
    // The new size must both reach the body's shape and wake it. The box, now 2 high, starts 0.5
    // deep in the floor and has to be pushed up until its centre is at 1.
    rb->GetComponent<BoxCollider>()->SetSize({2, 2, 2});
    Steps(100);
    EXPECT_NEAR(rb->transform()->Position().y, 1.0f, 0.02f);
}

TEST_F(Bodies, shouldFallWhenTheFloorUnderItBecomesATrigger) {
    BoxCollider* floor = Floor();
    Rigidbody* rb = BodyBox("Body", {0, 0.5f, 0});
    Steps(200);
    ASSERT_TRUE(rb->IsSleeping());
    // A sleeping body is not stepped, so the change to the floor has to wake it. Twenty steps of
    // free fall cover 9.81 * 0.0004 * 210 = 0.82, enough to take it from 0.5 to below 0.
    floor->SetIsTrigger(true);
    Steps(20);
    EXPECT_LT(rb->transform()->Position().y, 0.0f);
}

TEST_F(Bodies, shouldFallThroughTriggersAndIgnoredLayers) {
    // Two obstacles are passed in turn: this trigger with its top at y = 0, then a solid floor
    // with its top at -5. A body held by the second would stop at -4.5, so ending below -6 proves
    // that both let it through.
    Box("Zone", {0, -0.5f, 0}, {40, 1, 40})->SetIsTrigger(true);
    Rigidbody* rb = BodyBox("Body", {0, 3, 0});
    BoxCollider* floor = Box("Floor", {0, -5.5f, 0}, {40, 1, 40});
    floor->gameObject()->SetLayer(9);
    rb->gameObject()->SetLayer(8);
    Physics::IgnoreLayerCollision(8, 9);
    // Asked with the layers swapped, because the ignore flag belongs to the pair and not to an
    // order.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    Steps(100);
    EXPECT_LT(rb->transform()->Position().y, -6.0f);
    // Queries still see what the simulation lets through.
    EXPECT_EQ(FirstHit({0, 10, 0}, math::kDown), "Zone");
}

TEST_F(Bodies, shouldMeetNothingWithCollisionsOff) {
    Floor();
    Rigidbody* rb = BodyBox("Body", {0, 3, 0});
    rb->SetDetectCollisions(false);
    Steps(50);
    // A free fall of 50 steps covers about 5 units, so the body is near -2; the floor would have
    // held it at 0.5.
    EXPECT_LT(rb->transform()->Position().y, -1.0f);
    rb->SetDetectCollisions(true);
    // The body is lifted back before the next step; switched on below the floor, it would have
    // nothing to land on.
    rb->transform()->SetPosition({0, 3, 0});
    Steps(100);
    EXPECT_NEAR(rb->transform()->Position().y, 0.5f, 0.02f);
}

TEST_F(Bodies, shouldBeFoundByRaysWhereItHasFallen) {
    Floor();
    Rigidbody* rb = BodyBox("Body", {3, 5, 0});
    Steps(100);
    RaycastHit hit;
    // The ray runs along x = 3, where the body fell. Meeting the top of the box at 0.5 + 0.5 = 1
    // shows that queries use the simulated pose and not the one it was created with.
    ASSERT_TRUE(Physics::Raycast({3, 10, 0}, math::kDown, hit));
    EXPECT_EQ(hit.gameObject(), rb->gameObject());
    EXPECT_NEAR(hit.point.y, 1.0f, 0.02f);
}

// ---- velocity and forces ----

TEST_F(Bodies, shouldMoveByItsVelocityTimesTimeWithGravityOff) {
    Rigidbody* rb = FloatingBody({1, 2, 3});
    rb->SetAngularDrag(0);
    rb->SetVelocity({3, 0, -2});
    Steps(50);
    // Fifty steps make one second, so the body ends at (4, 2, 1).
    ExpectVecNear(rb->transform()->Position(), Vec3{1, 2, 3} + Vec3{3, 0, -2} * (50 * kStep), 1e-3f);
    ExpectVecNear(rb->Velocity(), {3, 0, -2});
}

TEST_F(Bodies, shouldSlowDownByItsDrag) {
    Rigidbody* rb = FloatingBody();
    rb->SetDrag(2);
    rb->SetVelocity({10, 0, 0});
    Steps(2);
    // Drag takes the share drag * dt off the velocity at each step: 10 * 0.96 * 0.96 = 9.216.
    // Exact exponential decay would give 9.231, which the tolerance rejects.
    EXPECT_NEAR(rb->Velocity().x, 10 * (1 - 2 * kStep) * (1 - 2 * kStep), 1e-4f);
}

struct ForceCase {
    const char* name;
    ForceMode mode;
    Vec3 force;
    float mass;
    Vec3 velocity;  // after one step
};

// Force and Acceleration are multiplied by the step, Impulse and VelocityChange are not; Force and
// Impulse are divided by the mass, the other two are not. So a force of 10 on mass 2 gives 10 / 2
// * 0.02 = 0.1, and an impulse of 10 gives 5.
const ForceCase kForceCases[] = {
    {"force", ForceMode::Force, {10, 0, 0}, 2, {10 / 2.0f * kStep, 0, 0}},
    {"acceleration", ForceMode::Acceleration, {0, 10, 0}, 2, {0, 10 * kStep, 0}},
    {"impulse", ForceMode::Impulse, {0, 0, 10}, 2, {0, 0, 5}},
    {"velocityChange", ForceMode::VelocityChange, {3, -1, 0}, 5, {3, -1, 0}},
};

class BodyForce : public Bodies, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(BodyForce, shouldChangeTheVelocityOnceAsTheModeSays) {
    const ForceCase& c = GetParam();
    // With gravity off, the push is the one thing that can change the velocity.
    Rigidbody* rb = FloatingBody();
    rb->SetMass(c.mass);
    rb->AddForce(c.force, c.mode);
    ExpectVecNear(rb->Velocity(), math::kZero);  // applied by the step, not at once
    Steps(1);
    ExpectVecNear(rb->Velocity(), c.velocity, 1e-5f);
    Steps(3);  // the push does not last
    ExpectVecNear(rb->Velocity(), c.velocity, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Modes, BodyForce, ::testing::ValuesIn(kForceCases),
                         [](const ::testing::TestParamInfo<ForceCase>& info) { return info.param.name; });

TEST_F(Bodies, shouldKeepPushingWithAConstantForceUntilItIsCleared) {
    Rigidbody* rb = FloatingBody();
    rb->SetMass(4);
    rb->SetConstantForce({8, 0, 0});
    Steps(10);
    // Unlike AddForce, the constant force acts again at each step: 8 / 4 * 0.02 * 10 = 0.4. Once
    // it is cleared the body keeps that speed, as nothing slows it down.
    EXPECT_NEAR(rb->Velocity().x, 8 / 4.0f * kStep * 10, 1e-4f);
    rb->SetConstantForce(math::kZero);
    Steps(5);
    EXPECT_NEAR(rb->Velocity().x, 8 / 4.0f * kStep * 10, 1e-4f);
}

TEST_F(Bodies, shouldIgnoreForcesAndGravityWhileKinematic) {
    Rigidbody* rb = BodyBox("Body", {0, 5, 0});
    rb->SetIsKinematic(true);
    // Given while the body is kinematic, this impulse must be dropped and not saved up. Released
    // later, it would throw the body upwards, and the last check expects it to sink below 5.
    rb->AddForce({0, 100, 0}, ForceMode::Impulse);
    rb->SetConstantForce({50, 0, 0});
    Steps(20);
    ExpectVecNear(rb->transform()->Position(), {0, 5, 0});

    rb->SetIsKinematic(false);
    Steps(1);
    EXPECT_LT(rb->transform()->Position().y, 5.0f);
}

// ---- freeze flags ----

struct FreezeCase {
    const char* name;
    RigidbodyConstraints constraints;
    // Read by axis index in the test, so the order x, y, z matters.
    Vec3 still;  // 1 on the axes that must not move
};

const FreezeCase kFreezeCases[] = {
    {"x", RigidbodyConstraints::FreezePositionX, {1, 0, 0}},
    {"y", RigidbodyConstraints::FreezePositionY, {0, 1, 0}},
    {"z", RigidbodyConstraints::FreezePositionZ, {0, 0, 1}},
    {"xz", RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ, {1, 0, 1}},
    {"all", RigidbodyConstraints::FreezeAll, {1, 1, 1}},
};

class FrozenAxes : public Bodies, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(FrozenAxes, shouldKeepFrozenAxesStillUnderForceGravityAndVelocity) {
    const FreezeCase& c = GetParam();
    const Vec3 start{1, 10, 2};
    Rigidbody* rb = BodyBox("Body", start);
    rb->SetConstraints(c.constraints);
    rb->SetVelocity({1, 1, 1});
    for (int i = 0; i < 30; ++i) {
        // A force lasts for one step, so it is given again before each one.
        rb->AddForce({20, 5, -20});
        Steps(1);
    }
    Vec3 moved = rb->transform()->Position() - start;
    for (int axis = 0; axis < 3; ++axis) {
        if (c.still[axis] > 0) {
            EXPECT_NEAR(moved[axis], 0.0f, 1e-5f) << "axis " << axis;
            EXPECT_NEAR(rb->Velocity()[axis], 0.0f, 1e-5f) << "axis " << axis;
        } else {
            // The sign is left out because gravity outweighs the upward push. With a mass of 1, y
            // moves by 0.6 - 4.81 * 0.0004 * 465, about -0.29, and z goes negative too.
            EXPECT_GT(std::abs(moved[axis]), 0.1f) << "axis " << axis;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Axes, FrozenAxes, ::testing::ValuesIn(kFreezeCases),
                         [](const ::testing::TestParamInfo<FreezeCase>& info) { return info.param.name; });

TEST_F(Bodies, shouldNotTurnAboutFrozenRotationAxes) {
    Rigidbody* rb = FloatingBody();
    rb->SetConstraints(RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
    // The frozen parts are removed as the velocity is set, so reading it back before a step
    // already gives (0, 1, 0).
    rb->SetAngularVelocity({2, 1, 3});
    ExpectVecNear(rb->AngularVelocity(), {0, 1, 0});
    Steps(20);
    Vec3 up = rb->transform()->Up();
    ExpectVecNear(up, math::kUp, 1e-4f);  // only turned about Y
    // 1 radian per second for 0.4 s is about 23° at most; the low bound of 10° leaves room for
    // angular drag.
    EXPECT_GT(math::Angle(rb->transform()->Forward(), math::kForward), 10.0f);
}

TEST_F(Bodies, shouldStayUprightOnTheFloorWithRotationFrozen) {
    Floor();
    Rigidbody* rb = BodyBox("Body", {0, 0.5f, 0});
    rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
    for (int i = 0; i < 50; ++i) {
        rb->AddForce({0, 0, 30}, ForceMode::Force);  // pushed sideways near its base
        Steps(1);
    }
    EXPECT_GT(rb->transform()->Position().z, 0.5f);
    // Friction works at the bottom face, below the centre, and would turn a free box as it slides.
    ExpectVecNear(rb->transform()->EulerAngles(), math::kZero, 1e-3f);
}

// ---- kinematic bodies and game code moving bodies ----

TEST_F(Bodies, shouldKeepAKinematicBodyWhereCodePutsIt) {
    Floor();
    Rigidbody* rb = BodyBox("Body", {0, 5, 0});
    rb->SetIsKinematic(true);
    Steps(5);
    ExpectVecNear(rb->transform()->Position(), {0, 5, 0});
    for (int i = 0; i < 20; ++i) {
        // At y = 0.2 the box reaches 0.3 into the floor. A simulated body would be pushed out, but
        // a kinematic one must stay exactly where it was put, and the step must not write another
        // position over it.
        rb->transform()->SetPosition({0.1f * i, 0.2f, 0});  // partly inside the floor
        Steps(1);
        ExpectVecNear(rb->transform()->Position(), {0.1f * i, 0.2f, 0});
    }
}

TEST_F(Bodies, shouldPushASimulatedBodyOutOfAKinematicBodysWay) {
    Floor();
    Rigidbody* crate = BodyBox("Crate", {0, 0.5f, 0});
    Rigidbody* pusher = BodyBox("Pusher", {-2, 0.5f, 0});
    pusher->SetIsKinematic(true);
    for (int i = 1; i <= 60; ++i) {
        // The pusher goes from -2 to 1 at 0.05 a step and meets the crate around i = 20, when
        // their centres are 1 apart. At the end its front face is at 1.5, so the crate's centre
        // should be near 2; the check leaves 0.1 for overlap.
        pusher->transform()->SetPosition({-2 + 0.05f * i, 0.5f, 0});
        Steps(1);
    }
    EXPECT_GT(crate->transform()->Position().x, 1.9f);
}

TEST_F(Bodies, shouldMoveAKinematicBodyToItsMoveTargetAtTheNextStep) {
    Rigidbody* rb = BodyBox("Body", {0, 0, 0});
    rb->SetIsKinematic(true);
    rb->MovePosition({1, 2, 3});
    rb->MoveRotation(math::Euler(0, 90, 0));
    // The target waits for the next step: the transform must not change at the call itself.
    ExpectVecNear(rb->transform()->Position(), math::kZero);
    Steps(1);
    ExpectVecNear(rb->transform()->Position(), {1, 2, 3});
    EXPECT_NEAR(rb->transform()->EulerAngles().y, 90.0f, 1e-2f);
}

TEST_F(Bodies, shouldTeleportToATransformWrittenByGameCodeKeepingItsVelocity) {
    Rigidbody* rb = BodyBox("Body", {0, 50, 0});
    rb->SetVelocity({1, 0, 0});
    Steps(10);
    Vec3 v = rb->Velocity();
    // Written between steps, the new pose has to replace the simulated one, while the velocity
    // carries over.
    rb->transform()->SetPosition({-5, 20, 7});
    rb->transform()->SetRotation(math::Euler(0, 45, 0));
    Steps(1);
    // The step after the move still applies gravity first and then moves by the new velocity: from
    // -1.962 to -2.158 along Y, so the body ends at 20 - 0.043 = 19.957.
    Vec3 expectedV = v + Vec3{0, -9.81f * kStep, 0};
    ExpectVecNear(rb->Velocity(), expectedV, 1e-4f);
    ExpectVecNear(rb->transform()->Position(), Vec3{-5, 20, 7} + expectedV * kStep, 1e-4f);
    EXPECT_NEAR(rb->transform()->EulerAngles().y, 45.0f, 1e-2f);
}

TEST_F(Bodies, shouldTeleportASleepingBodyAndWakeIt) {
    Floor();
    Rigidbody* rb = BodyBox("Body", {0, 0.5f, 0});
    Steps(200);
    ASSERT_TRUE(rb->IsSleeping());
    // A sleeping body is skipped by the simulation, so writing its transform must wake it, or it
    // would hang in the air at y = 3.
    rb->transform()->SetPosition({2, 3, 0});
    Steps(1);
    EXPECT_FALSE(rb->IsSleeping());
    EXPECT_NEAR(rb->transform()->Position().x, 2.0f, 1e-4f);
    EXPECT_LT(rb->transform()->Position().y, 3.0f);
    Steps(100);
    EXPECT_NEAR(rb->transform()->Position().y, 0.5f, 0.02f);
}

TEST_F(Bodies, shouldMoveWithAParentThatGameCodeMoves) {
    GameObject* carrier = Place("Carrier", {0, 0, 0});
    Rigidbody* rb = FloatingBody({0, 10, 0});
    rb->transform()->SetParent(carrier->transform());
    // One step with the parent at the origin puts the body into the world first, so the later move
    // has to reach a body that is already simulated.
    Steps(1);
    carrier->transform()->SetPosition({4, 0, 0});
    Steps(1);
    // The body's local position stays (0, 10, 0), so it follows the carrier by 4 along X. It has
    // no velocity and no gravity of its own to blur the result.
    ExpectVecNear(rb->transform()->Position(), {4, 10, 0});
}

// ---- sleep ----

TEST_F(Bodies, shouldHoldStillWhileAsleepUntilWoken) {
    Rigidbody* rb = BodyBox("Body", {0, 10, 0});
    rb->SetVelocity({0, -3, 0});
    // Put to sleep in mid-air with a velocity and gravity on: awake, it would have dropped more
    // than a unit in these 20 steps.
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    Steps(20);
    EXPECT_TRUE(rb->IsSleeping());
    ExpectVecNear(rb->transform()->Position(), {0, 10, 0});

    rb->WakeUp();
    EXPECT_FALSE(rb->IsSleeping());
    Steps(5);
    EXPECT_LT(rb->transform()->Position().y, 10.0f);
}

TEST_F(Bodies, shouldWakeWhenPushed) {
    Rigidbody* rb = FloatingBody();
    rb->Sleep();
    // The push is given while the body sleeps. It must wake the body and still count in full, not
    // get lost because the body was inactive.
    rb->AddForce({0, 0, 1}, ForceMode::VelocityChange);
    Steps(1);
    EXPECT_FALSE(rb->IsSleeping());
    EXPECT_NEAR(rb->Velocity().z, 1.0f, 1e-5f);
}

TEST_F(Bodies, shouldFallWhenTheFloorUnderASleepingBodyGoes) {
    BoxCollider* floor = Floor();
    Rigidbody* rb = BodyBox("Body", {0, 0.5f, 0});
    Steps(200);
    ASSERT_TRUE(rb->IsSleeping());
    // Disabling a collider has to wake what rests on it. Ten steps of fall then cover 9.81 *
    // 0.0004 * 55 = 0.22, from 0.5 to about 0.28.
    floor->SetEnabled(false);
    Steps(10);
    EXPECT_LT(rb->transform()->Position().y, 0.4f);
}

// Static colliders moved by game code: what a sleeping body rests on or is hit by wakes it; a
// trigger passing through pushes nothing and leaves it asleep.
struct StaticMoveCase {
    const char* name;
    std::function<Collider*()> build;  // near a body asleep on the floor at the origin
    Vec3 moveTo;
    bool wakes;
};

// GoogleTest finds this overload by name and prints the case as its name instead of as raw bytes.
void PrintTo(const StaticMoveCase& c, std::ostream* os) {
    *os << c.name;
}

const StaticMoveCase kStaticMoves[] = {
    {"floorSlidesAway",
     [] {
         // Its top is level with y = 0, and after the move it spans x 4 to 6, leaving nothing
         // under the body.
         return Box("Ledge", {0, -0.5f, 0}, {2, 1, 2});
     },
     {5, -0.5f, 0},
     true},
    {"wallPushesIn",
     [] {
         // The wall starts 0.5 clear of the body, so the body can fall asleep undisturbed. Moved
         // to 0.8, its near face is at 0.3, which overlaps the body by 0.2.
         return Box("Wall", {1.5f, 0.5f, 0}, {1, 1, 1});
     },
     {0.8f, 0.5f, 0},
     true},
    {"triggerPassesThrough",
     [] {
         // The zone ends exactly where the body sleeps. Even a full overlap must not wake it,
         // because a trigger does not push.
         BoxCollider* zone = Box("Zone", {3, 0.5f, 0}, {1, 1, 1});
         zone->SetIsTrigger(true);
         return zone;
     },
     {0, 0.5f, 0},
     false},
};

class StaticMove : public Bodies, public ::testing::WithParamInterface<StaticMoveCase> {};

TEST_P(StaticMove, shouldWakeASleepingBodyOnlyWhenASolidColliderMovesUnderOrIntoIt) {
    const StaticMoveCase& c = GetParam();
    // The usual floor has its top at y = 0 as well and would go on holding the body once the ledge
    // is gone.
    if (std::string(c.name) != "floorSlidesAway") {
        Floor();
    } else {
        Box("FarFloor", {0, -20.5f, 0}, {40, 1, 40});  // far below: the ledge alone holds the body
    }
    Collider* moved = c.build();
    Rigidbody* rb = BodyBox("Body", {0, 0.5f, 0});
    Steps(200);
    // Checked before the move; a body still awake here would make the wake test below meaningless.
    ASSERT_TRUE(rb->IsSleeping());
    moved->transform()->SetPosition(c.moveTo);
    Steps(1);
    EXPECT_EQ(!rb->IsSleeping(), c.wakes);
    if (c.wakes) {
        Steps(20);
        // Being awake is not enough: the body must have dropped off the ledge or been pushed aside
        // by the wall.
        EXPECT_GT(math::Magnitude(rb->transform()->Position() - Vec3{0, 0.5f, 0}), 0.05f) << "moved by it";
    }
}

INSTANTIATE_TEST_SUITE_P(Moves, StaticMove, ::testing::ValuesIn(kStaticMoves),
                         [](const ::testing::TestParamInfo<StaticMoveCase>& info) {
                             return info.param.name;
                         });

TEST_F(Bodies, shouldTakeAColliderParentedUnderItAfterItJoinedAndLetItGoWhenUnparented) {
    Floor();
    Rigidbody* rb = BodyBox("Body", {0, 4, 0});
    rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
    // This step puts the body into the world with its own box as its whole shape, so the foot has
    // to be added to a body that already exists.
    Steps(1);
    SphereCollider* foot = Sphere("Foot", {0, 10, 0});
    foot->transform()->SetParent(rb->transform(), false);
    foot->transform()->SetLocalPosition({0, -1, 0});
    Steps(100);
    // The foot's lowest point is 1 + 0.5 = 1.5 below the body, so it carries the weight and the
    // box hangs clear of the floor.
    EXPECT_NEAR(rb->transform()->Position().y, 1.5f, 0.02f) << "stands on its foot";
    foot->transform()->SetParent(nullptr);
    // Moved aside so that the body falls back onto the floor and not onto the sphere it has just
    // let go.
    foot->transform()->SetPosition({5, 0.5f, 0});
    Steps(100);
    EXPECT_NEAR(rb->transform()->Position().y, 0.5f, 0.02f) << "on its own box again";
    EXPECT_NEAR(foot->transform()->Position().y, 0.5f, 1e-4f) << "a static collider again";
}

// ---- leaving the world ----

struct LeaveCase {
    const char* name;
    std::function<void(Rigidbody*)> leave;
    // Left empty for the two cases that destroy the body, as its pointer must not be used
    // afterwards.
    std::function<void(Rigidbody*)> comeBack;  // or empty when it cannot
};

const LeaveCase kLeaveCases[] = {
    {"objectDestroyed", [](Rigidbody* rb) { Destroy(rb->gameObject()); }, nullptr},
    {"bodyDestroyed", [](Rigidbody* rb) { Destroy(rb); }, nullptr},
    {"objectInactive", [](Rigidbody* rb) { rb->gameObject()->SetActive(false); },
     [](Rigidbody* rb) { rb->gameObject()->SetActive(true); }},
    {"bodyDisabled", [](Rigidbody* rb) { rb->SetEnabled(false); },
     [](Rigidbody* rb) { rb->SetEnabled(true); }},
};

class BodyLeaving : public Bodies, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(BodyLeaving, shouldLeaveTheWorldAndStopMoving) {
    const LeaveCase& c = GetParam();
    Rigidbody* rb = BodyBox("Body", {0, 10, 0});
    // Held apart from rb, because the test goes on to ask whether the object still exists after
    // leave may have destroyed it.
    Ref<GameObject> go(rb->gameObject());
    Steps(5);
    ASSERT_EQ(BodyCount(), 1u);
    c.leave(rb);
    // The count is taken after a step, which gives a destruction time to be carried out.
    Steps(1);
    EXPECT_EQ(BodyCount(), 0u);
    if (go) {
        float y = go->transform()->Position().y;
        Steps(10);
        // Compared exactly: with no body left, nothing may write to the transform, not even a
        // rounding error.
        EXPECT_EQ(go->transform()->Position().y, y);
    }
    if (c.comeBack) {
        c.comeBack(rb);
        // Coming back takes effect at once, with no step between the call and the count.
        EXPECT_EQ(BodyCount(), 1u);
        float y = go->transform()->Position().y;
        Steps(5);
        EXPECT_LT(go->transform()->Position().y, y);
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, BodyLeaving, ::testing::ValuesIn(kLeaveCases),
                         [](const ::testing::TestParamInfo<LeaveCase>& info) { return info.param.name; });

TEST_F(Bodies, shouldLeaveItsCollidersAsStaticOnesWhenTheBodyGoes) {
    Rigidbody* ledge = BodyBox("Ledge", {0, 0, 0}, {4, 1, 4});
    // Kinematic, so the ledge stays at y = 0 during the step instead of falling.
    ledge->SetIsKinematic(true);
    Steps(1);
    // Destroys the component and not the object, so the box must stay behind as a static collider.
    // Its top is at 0.5, and the unit box dropped on it comes to rest at 1.
    Destroy(ledge);
    Rigidbody* rb = BodyBox("Body", {0, 3, 0});
    Steps(100);
    EXPECT_NEAR(rb->transform()->Position().y, 1.0f, 0.02f);
    EXPECT_EQ(FirstHit({0, 10, 0}, math::kDown), "Body");
}

// ---- content ----

class ContentBody : public Bodies {
protected:
    // A body read from JSON through the component registry, then put on an object at (0, 5, 0).
    Rigidbody* Read(const nlohmann::json& fields) {
        const ComponentType* type = ComponentRegistry::Find("Rigidbody");
        EXPECT_NE(type, nullptr);
        std::unique_ptr<Component> c = type->create();
        JsonDiagnostics diag;
        // The fields are read while the component still belongs to no object, so its settings are
        // in place before it is attached.
        type->read(fields, *c, diag);
        // This holds for the zero mass used below too: the value is replaced without a diagnostic
        // being raised.
        EXPECT_TRUE(diag.Issues().empty());
        // Ownership passes to the object here; the test keeps a plain pointer. The cast relies on
        // the registry entry for "Rigidbody" creating that type.
        return static_cast<Rigidbody*>(Place("Body", {0, 5, 0})->AttachComponent(std::move(c)));
    }
};

TEST_F(ContentBody, shouldTakeItsSettingsFromContentAndKeepThemInCopies) {
    Rigidbody* rb = Read(
        {{"mass", 2.5}, {"drag", 0.5}, {"useGravity", false}, {"isKinematic", false}, {"constraints", 112}});
    EXPECT_EQ(rb->Mass(), 2.5f);
    EXPECT_EQ(rb->Drag(), 0.5f);
    EXPECT_FALSE(rb->UseGravity());
    // The number 112 in the content must come out as the combined rotation flag.
    EXPECT_EQ(rb->Constraints(), RigidbodyConstraints::FreezeRotation);

    auto* copy = Instantiate(rb->gameObject())->GetComponent<Rigidbody>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Mass(), 2.5f);
    EXPECT_EQ(copy->Constraints(), RigidbodyConstraints::FreezeRotation);
    EXPECT_EQ(BodyCount(), 2u);
    Steps(10);
    // Staying at y = 5 shows that the gravity setting was copied as well. The two bodies share a
    // position but have no colliders, so they do not push each other apart.
    ExpectVecNear(copy->transform()->Position(), {0, 5, 0});
}

TEST_F(ContentBody, shouldReplaceAMassThatIsNotPositiveFromContent) {
    Rigidbody* rb = Read({{"mass", 0}});
    // Content has no earlier value to fall back on, so a mass of 0 becomes 1, and the impulse of 4
    // then gives a velocity of 4 / 1. SetMass, in contrast, keeps the mass it had.
    EXPECT_EQ(rb->Mass(), 1.0f);
    rb->AddForce({0, 0, 4}, ForceMode::Impulse);
    Steps(1);
    EXPECT_NEAR(rb->Velocity().z, 4.0f, 1e-5f);
}

TEST_F(Bodies, shouldRefuseSettingsThatWouldBreakTheSimulation) {
    Rigidbody* rb = FloatingBody({0, 0, 0});
    rb->SetMass(3);
    rb->SetMass(0);
    rb->SetMass(-1);
    EXPECT_EQ(rb->Mass(), 3.0f);
    // NaN spreads through sums and products, so one accepted value would spoil the position from
    // then on. A comparison with NaN is false, which means the checks at the end would fail on it.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    rb->SetVelocity({nan, 0, 0});
    rb->AddForce({0, nan, 0});
    rb->SetConstantForce({0, 0, nan});
    // A quaternion of length zero stands for no rotation at all and cannot be normalised.
    rb->MoveRotation(Quat(0, 0, 0, 0));
    Steps(5);
    // Without gravity, the body stays at the origin only if the velocity and both forces were
    // refused.
    ExpectVecNear(rb->transform()->Position(), math::kZero);
    ExpectVecNear(rb->transform()->EulerAngles(), math::kZero);
}

}  // namespace
}  // namespace engine::test
