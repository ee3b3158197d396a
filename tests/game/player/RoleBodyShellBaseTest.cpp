// The role body's physics step through the real frame loop (one physics step per frame): the sum of its
// speed controllers, position curves, speed plugins and extra delta, and the sideways clamp by a ray on
// "Obstacles" against real colliders.
#include "core/foundation/motion/PostionDltControler.h"
#include "core/foundation/motion/SpeedChargerUnit.h"
#include "core/foundation/motion/SpeedPluginsChargerManager.h"
#include "core/foundation/scene/AnimatorHelper.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/player/RoleBodyShellBase.h"
#include "game/player/RolePhyHelper.h"
#include "game/player/RoleSpeedControlerBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::Vec3;

constexpr float kStep = 0.02f;
constexpr int kObstaclesLayer = 9;

void ExpectVec(const Vec3& actual, const Vec3& expected, const std::string& what = "") {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// A speed controller that asks for the same delta on every step.
class FixedSpeeder final : public RoleSpeedControlerBase {
public:
    Vec3 delta{0.0f};
    void OnFixedUpdateMyFunction(float, Vec3& _vOut, float) override { _vOut = delta; }
};

// A free-direction position curve that moves by the same delta on every step.
class FixedCurve final : public PostionDltControlerBase {
public:
    explicit FixedCurve(const Vec3& d) {
        FreeDir = d;
        DltChanged = 1.0f;
        FirstSrcStartTime = 0.0f;
        LifeLen = 1000.0f;
    }
    bool OnFixedUpdate(float, float, float) override { return true; }
};

// A speed plugin that pushes by the same delta on every step.
class FixedPlugin final : public SpeedChargerUnitBase {
public:
    explicit FixedPlugin(const Vec3& d) : delta(d) {
        fActivatedTime = 0.0f;
        fTimeLen = 1000.0f;
        MySetDir = {1.0f, 0.0f, 0.0f};
    }
    Vec3 ChargeOnUpdate(float, float) override { return delta; }
    Vec3 delta;
};

// A body with an extra delta from elsewhere.
class BodyWithExtra final : public RoleBodyShellBase {
public:
    Vec3 extra{0.0f};
    Vec3 PostionChangeDltOtherWay() const override { return extra; }
};

class BodyStepTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::Current().Layers().SetName(kObstaclesLayer, "Obstacles"); }

    // A body at the origin; its speed controllers each ask for one of the deltas.
    BodyWithExtra* Body(const std::vector<Vec3>& speeders = {}, std::optional<Vec3> plugin = std::nullopt) {
        engine::GameObject* go = engine::GameObject::Create("Role");
        for (const Vec3& d : speeders) {
            go->AddComponent<FixedSpeeder>()->delta = d;
        }
        if (plugin) {
            go->AddComponent<SpeedPluginsChargerManager>()->AddSpeedChargerUnitBase(
                std::make_shared<FixedPlugin>(*plugin));
        }
        return go->AddComponent<BodyWithExtra>();
    }
    // A unit box on a layer with its centre at c.
    static void Box(const Vec3& c, int layer = kObstaclesLayer) {
        engine::GameObject* go = engine::GameObject::Create("Obstacle");
        go->SetLayer(layer);
        go->transform()->SetPosition(c);
        go->AddComponent<engine::BoxCollider>();
    }
    // One frame, which holds exactly one physics step.
    void Step(int frames = 1) { rt.Step(frames); }

    engine::HeadlessRuntime rt{kStep};
};

// ---- The sum S + P + G + O ------------------------------------------------------------------------------

struct SumCase {
    std::string name;
    std::vector<Vec3> speeders;  // S, one controller each
    std::optional<Vec3> curve;   // P
    std::optional<Vec3> plugin;  // G; none: no plugin component
    Vec3 extra;                  // O
    bool speederSwitch;
    bool curveSwitch;
    Vec3 expected;
    friend void PrintTo(const SumCase& c, std::ostream* os) { *os << c.name; }
};

class BodySum : public BodyStepTest, public ::testing::WithParamInterface<SumCase> {};

TEST_P(BodySum, shouldMoveByTheSumOfItsSourcesAndRecordTheSpeeds) {
    const SumCase& c = GetParam();
    BodyWithExtra* body = Body(c.speeders, c.plugin);
    body->extra = c.extra;
    body->UseSpeedControlerSwitch = c.speederSwitch;
    body->UsePostionChargerSwitch = c.curveSwitch;
    if (c.curve) {
        body->PostionChargerManager.AllFree.push_back(std::make_shared<FixedCurve>(*c.curve));
    }
    Step();
    ExpectVec(body->CurrentPos(), c.expected, "after one step");
    ExpectVec({body->LastXSpeed, body->LastYSpeed, body->LastZSpeed}, c.expected / kStep, "speeds");
    ExpectVec(body->LastFramePos, {0, 0, 0}, "start of the step");
    Step();
    ExpectVec(body->CurrentPos(), c.expected * 2.0f, "after two steps");
    ExpectVec(body->LastFramePos, c.expected, "start of the second step");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BodySum,
    ::testing::ValuesIn(std::vector<SumCase>{
        {"nothing", {}, std::nullopt, std::nullopt, {0, 0, 0}, true, true, {0, 0, 0}},
        {"oneSpeeder", {{0, 0, 0.36f}}, std::nullopt, std::nullopt, {0, 0, 0}, true, true, {0, 0, 0.36f}},
        {"twoSpeedersAdd",
         {{0, 0, 0.36f}, {0.1f, 0, 0}},
         std::nullopt,
         std::nullopt,
         {0, 0, 0},
         true,
         true,
         {0.1f, 0, 0.36f}},
        {"allFour",
         {{0, 0, 0.36f}},
         Vec3{0, 0.1f, 0},
         Vec3{0, 0, 0.2f},
         {0, -0.05f, 0.01f},
         true,
         true,
         {0, 0.05f, 0.57f}},
        {"sidewaysSourcesCancel",
         {{0.1f, 0, 0}},
         Vec3{0.2f, 0, 0},
         Vec3{-0.3f, 0, 0},
         {0, 0, 0},
         true,
         true,
         {0, 0, 0}},
        {"speedersSwitchedOff",
         {{0, 0, 0.36f}},
         Vec3{0, 0.1f, 0},
         Vec3{0, 0, 0.2f},
         {0, 0, 0},
         false,
         true,
         {0, 0.1f, 0.2f}},
        {"curvesSwitchedOff",
         {{0, 0, 0.36f}},
         Vec3{0, 0.1f, 0},
         Vec3{0, 0, 0.2f},
         {0, 0, 0},
         true,
         false,
         {0, 0, 0.56f}},
        {"noPluginComponent",
         {{0, 0, 0.36f}},
         Vec3{0, 0.1f, 0},
         std::nullopt,
         {0, 0, 0.04f},
         true,
         true,
         {0, 0.1f, 0.4f}},
        {"extraOnly", {}, std::nullopt, std::nullopt, {-0.2f, 0.3f, -0.4f}, true, true, {-0.2f, 0.3f, -0.4f}},
    }),
    [](const auto& info) { return info.param.name; });

TEST_F(BodyStepTest, shouldMoveNothingWithTheMasterSwitchOffYetFollowTheStartOfEachStep) {
    BodyWithExtra* body = Body({{0.1f, 0, 0.36f}});
    Step();
    const float xSpeed = body->LastXSpeed;
    const float zSpeed = body->LastZSpeed;
    body->UseFixedUpdata2ControlPostionChange = false;
    body->transform()->SetPosition({3, 4, 5});
    Step();
    ExpectVec(body->CurrentPos(), {3, 4, 5});
    ExpectVec(body->LastFramePos, {3, 4, 5});
    body->transform()->SetPosition({6, 4, 5});
    Step();
    ExpectVec(body->CurrentPos(), {6, 4, 5});
    ExpectVec(body->LastFramePos, {6, 4, 5});
    EXPECT_FLOAT_EQ(body->LastXSpeed, xSpeed);
    EXPECT_FLOAT_EQ(body->LastZSpeed, zSpeed);
}

TEST_F(BodyStepTest, shouldNotCountTheFallThePhysicsGivesASimulatedBodyBetweenSteps) {
    engine::GameObject* go = engine::GameObject::Create("Role");
    go->transform()->SetPosition({0, 10, 0});
    go->AddComponent<engine::Rigidbody>();
    go->AddComponent<FixedSpeeder>()->delta = {0, 0, 0.1f};
    auto* body = go->AddComponent<RoleBodyShellBase>();
    Step(30);
    EXPECT_LT(body->CurrentPos().y, 9.0f) << "it falls";
    EXPECT_FLOAT_EQ(body->LastYSpeed, 0.0f);
    EXPECT_NEAR(body->LastZSpeed, 0.1f / kStep, 1e-3f);
}

// ---- The sideways clamp ---------------------------------------------------------------------------------

struct ClampCase {
    std::string name;
    Vec3 obstacle;  // centre of a unit box on "Obstacles"
    Vec3 delta;
    Vec3 expected;
    friend void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.name; }
};

class BodyClamp : public BodyStepTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(BodyClamp, shouldStopHalfAUnitShortOfAnObstacleSidewaysOnly) {
    const ClampCase& c = GetParam();
    Box(c.obstacle);
    BodyWithExtra* body = Body({c.delta});
    Step();
    ExpectVec(body->CurrentPos(), c.expected);
    EXPECT_NEAR(body->LastXSpeed, c.expected.x / kStep, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BodyClamp,
    ::testing::ValuesIn(std::vector<ClampCase>{
        // The face 1.0 away: stop at 0.5.
        {"rightBeyondTheSafePoint", {1.5f, 0, 0}, {2, 0, 0}, {0.5f, 0, 0}},
        {"rightShortOfTheSafePoint", {1.5f, 0, 0}, {0.3f, 0, 0}, {0.3f, 0, 0}},
        {"leftBeyondTheSafePoint", {-1.5f, 0, 0}, {-2, 0, 0}, {-0.5f, 0, 0}},
        {"leftShortOfTheSafePoint", {-1.5f, 0, 0}, {-0.3f, 0, 0}, {-0.3f, 0, 0}},
        {"obstacleOnTheOtherSide", {1.5f, 0, 0}, {-2, 0, 0}, {-2, 0, 0}},
        // At speed 0 the ray still reaches 1.5: a face 1.4 away is found, one 1.6 away is not.
        {"faceWithinTheShortestCheck", {1.9f, 0, 0}, {2, 0, 0}, {0.9f, 0, 0}},
        {"faceBeyondTheShortestCheck", {2.1f, 0, 0}, {2, 0, 0}, {2, 0, 0}},
        {"upAndForwardPassUnclamped", {1.5f, 0, 0}, {2, 0.5f, 3}, {0.5f, 0.5f, 3}},
        // Half a unit from the face already: a sideways step is pulled back to the safe point.
        {"tooCloseIsPulledBack", {0.8f, 0, 0}, {0.01f, 0, 1}, {-0.2f, 0, 1}},
        // No sideways move, no ray: the same closeness leaves X alone.
        {"noSidewaysMoveCastsNoRay", {0.8f, 0, 0}, {0, 0, 1}, {0, 0, 1}},
    }),
    [](const auto& info) { return info.param.name; });

TEST_F(BodyStepTest, shouldPassAWallOnAnotherLayerAndMoveForwardThroughObstacles) {
    Box({1.5f, 0, 0}, 0);
    Box({0, 0, 1.5f});
    BodyWithExtra* body = Body({{2, 0, 3}});
    Step();
    ExpectVec(body->CurrentPos(), {2, 0, 3});
}

TEST_F(BodyStepTest, shouldReachFurtherWhenItMovedFastSidewaysInTheLastStep) {
    // The face at x = 2.6: out of reach from 0, in reach of the 2-unit check after a step of 1 unit.
    Box({3.1f, 0, 0});
    BodyWithExtra* body = Body({{1, 0, 0}});
    Step();
    ExpectVec(body->CurrentPos(), {1, 0, 0});
    EXPECT_FLOAT_EQ(body->SafeDistanceForCheck(), 2.0f);
    static_cast<FixedSpeeder*>(body->kAllSpeedControlerBase()[0].Get())->delta = {2, 0, 0};
    Step();
    ExpectVec(body->CurrentPos(), {2.1f, 0, 0});
    EXPECT_NEAR(body->LastXSpeed, 1.1f / kStep, 1e-3f);
}

// ---- Companions ---------------------------------------------------------------------------------------

TEST_F(BodyStepTest, shouldGatherItsCompanionsAndHandTheAnimatorHelperThePhysicsHelper) {
    engine::GameObject* go = engine::GameObject::Create("Role");
    auto* animator = go->AddComponent<AnimatorHelper>();
    auto* phy = go->AddComponent<RolePhyHelper>();
    auto* x = go->AddComponent<FixedSpeeder>();
    auto* box = go->AddComponent<engine::BoxCollider>();
    engine::GameObject* anchors = engine::GameObject::Create("AssPosTrans");
    anchors->transform()->SetParent(go->transform());
    engine::GameObject* front = engine::GameObject::Create("Front");
    front->transform()->SetParent(anchors->transform());
    auto* body = go->AddComponent<RoleBodyShellBase>();

    EXPECT_EQ(body->MyAnimatorHelperBase(), animator);
    EXPECT_EQ(body->MyPhyHelperBase(), phy);
    EXPECT_EQ(body->MyCollider(), box);
    EXPECT_EQ(body->MySpeedPluginsChargerManager(), nullptr);
    ASSERT_EQ(body->kAllSpeedControlerBase().size(), 1u);
    EXPECT_EQ(body->kAllSpeedControlerBase()[0].Get(), x);
    EXPECT_EQ(body->kFrontTrans.Get(), front->transform());
    EXPECT_EQ(body->kBackTrans.Get(), nullptr);
    EXPECT_EQ(animator->MyPhyHelper().Get(), phy);

    // A role without a physics helper hands over none.
    engine::GameObject* bare = engine::GameObject::Create("Bare");
    auto* bareAnimator = bare->AddComponent<AnimatorHelper>();
    bare->AddComponent<RoleBodyShellBase>();
    EXPECT_EQ(bareAnimator->MyPhyHelper(), nullptr);
}

}  // namespace
