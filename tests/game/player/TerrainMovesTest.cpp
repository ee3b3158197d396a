// The character's movement actions over the terrain through the real frame loop (fixed step 0.02 s, one
// step a frame, fake clock): the jump curves and their forward boosts at hand-checked times, the
// landing and its gates, the climb with its pull-ups and its top, the wall run and its push-off, the
// catch-floor rescue, the trap hurt and the slide gaps.
#include "core/app/GameSceneManager.h"
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "core/foundation/motion/PostionDltControler.h"
#include "engine/core/Messages.h"
#include "engine/core/Time.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "tests/game/player/TerrainRig.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::Vec3;

// The length of one fixed step, which turns step counts into curve times: ten steps are 0.2 s, and
// a curve with a life of 0.15 s is last applied after seven steps, at 0.14 s.
constexpr float kStep = 0.02f;
// The forward speed of an unboosted run, 18 × 0.02 = 0.36 a step.
constexpr float kRunSpeed = 18.0f;

// Moves are started here mostly by calling the body's own methods, with no checker needed to
// trigger them; stepping the runtime then carries them out. Expected positions come from
// evaluating the same quadratic as the body's curve at the fixed time that has passed, so a change
// to a coefficient or to the stepping order shows up as a wrong place.
class TerrainMoves : public ::testing::Test {
protected:
    void SetUp() override {
        // The layers are named before the ground and the checkers that the tests put on them are
        // made.
        terrain_rig::NameLayers();
        character_rig::Ground();
    }
    // A started character standing at `at`.
    character_rig::Rig Started(const Vec3& at = {0, 0, 0}) {
        character_rig::Rig rig = character_rig::Build(at);
        // One step lets the components start before a test calls into them.
        rt.Step();
        return rig;
    }
    // The quadratic curves of the body's manager on one axis.
    static std::vector<const PostionDltControlerAXXBXC*> Curves(
        const std::vector<PostionDltControlerManager::Controler>& list) {
        std::vector<const PostionDltControlerAXXBXC*> out;
        for (const auto& c : list) {
            // A curve of another kind becomes a null entry instead of being dropped, so the size
            // still matches the manager's list and callers must check for null. The pointers don't
            // own the curves and are no good once the manager has removed them.
            out.push_back(dynamic_cast<const PostionDltControlerAXXBXC*>(c.get()));
        }
        return out;
    }
    static float Curve(float a, float b, float c, float s) { return a * s * s + b * s + c; }

    engine::HeadlessRuntime rt{kStep};
};

// ---- Jumps and the push-off: curves, boosts and gates ---------------------------------------------

struct JumpCase {
    std::string name;
    std::function<void(RoleBodyShellMain&)> start;
    float a, b, c;      // the Y curve
    // A share of the run speed: 0.333 makes 18 into 18 × 1.333, about 23.99.
    float boost;        // forward boost fraction, 0 for none
    float boostFor;     // and its length
    float landingGate;  // no landing this long after the start
    // Each move keeps its gate in its own field, so the row says which one to read.
    std::function<float(const RoleBodyShellMain&)> gate;
    // xa doubles as the switch: the test expects a sideways curve just when it isn't 0.
    float xa, xb, xc;  // the sideways curve of a push-off; all 0 for none
    friend void PrintTo(const JumpCase& c, std::ostream* os) { *os << c.name; }
};

class TerrainJump : public TerrainMoves, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(TerrainJump, shouldCarryTheBodyOnItsCurveBoostItForwardAndLandOnTheGround) {
    const JumpCase& c = GetParam();
    character_rig::Rig rig = Started();
    rig.body->StartRun();
    rt.Step();
    const Vec3 from = rig.body->CurrentPos();
    // The curves run on fixed time while the landing gates run on real time, so both clocks are
    // read before the move starts.
    const float t0 = engine::Time::FixedTime();
    const float now = engine::Time::RealtimeSinceStartup();
    // Set before the move, because the landing is looked for only while the character is off the
    // ground.
    rig.body->SetOnGround(false);
    c.start(*rig.body);

    EXPECT_TRUE(rig.rigidbody->IsKinematic()) << "the curve carries the body";
    // These pointers are used before the first step below; the landing later removes the curve
    // they point to.
    const auto ys = Curves(rig.body->PostionChargerManager.AllY);
    ASSERT_EQ(ys.size(), 1u);
    ASSERT_NE(ys[0], nullptr);
    EXPECT_FLOAT_EQ(ys[0]->fA, c.a);
    EXPECT_FLOAT_EQ(ys[0]->fB, c.b);
    EXPECT_FLOAT_EQ(ys[0]->fC, c.c);
    EXPECT_FLOAT_EQ(ys[0]->LifeLen, 999.0f) << "it lives until the landing takes it out";
    EXPECT_FLOAT_EQ(ys[0]->StartTime, t0) << "from the current fixed time";
    EXPECT_NEAR(c.gate(*rig.body), now + c.landingGate, 1e-5f);
    const auto& units = rig.z->kExistSpeedUpSubUnits;
    // The forward boost is a unit in the forward controller's list. The big jump has none, so its
    // list must stay empty.
    ASSERT_EQ(units.Count(), c.boost > 0 ? 1 : 0);
    if (c.boost > 0) {
        const auto& unit = (*units.GetListContents(false))[0];
        EXPECT_FLOAT_EQ(unit->fPerAddOrSub, c.boost);
        EXPECT_FLOAT_EQ(unit->fDuration, c.boostFor);
    }
    const auto xs = Curves(rig.body->PostionChargerManager.AllX);
    ASSERT_EQ(xs.size(), c.xa != 0 ? 1u : 0u);

    // Ten steps in: on the curve, boosted forward, pushed sideways for the push-off's 0.15 s.
    rt.Step(10);
    const float s = engine::Time::FixedTime() - t0;
    EXPECT_NEAR(s, 0.2f, 1e-4f);
    const Vec3 at = rig.body->CurrentPos();
    // For the step-off jump at s = 0.2 this is -32 × 0.04 + 20 × 0.2 + 3 = 5.72 above the start.
    EXPECT_NEAR(at.y - from.y, Curve(c.a, c.b, c.c, s), 1e-3f);
    // With the 0.333 boost this is 18 × 1.333 × 0.2, about 4.8; the big jump, unboosted, gets 3.6.
    EXPECT_NEAR(at.z - from.z, kRunSpeed * (1 + c.boost) * s, 1e-3f);
    EXPECT_NEAR(rig.body->LastZSpeed, kRunSpeed * (1 + c.boost), 1e-2f);
    // Off a left wall the result is -20 × 0.0196 + 10 × 0.14 + 1 = 2.008 to the right, and off a
    // right wall the same to the left. The curve is gone but the offset stays.
    if (c.xa != 0) {
        // The sideways curve's life (0.15 s) ended after seven steps, at s = 0.14.
        EXPECT_NEAR(at.x - from.x, Curve(c.xa, c.xb, c.xc, 0.14f), 1e-3f);
        EXPECT_TRUE(rig.body->PostionChargerManager.AllX.empty());
    }

    // Down again onto the ground: snapped onto it, the curve gone, simulated again, no boost.
    bool landed = false;
    // 200 steps are 4 s more. The longest of the curves, the big jump's, is back at its starting
    // height after about 1.97 s, so running out of steps means the landing failed.
    for (int f = 0; f < 200 && !landed; ++f) {
        rt.Step();
        landed = rig.body->OnGround();
    }
    ASSERT_TRUE(landed);
    EXPECT_NEAR(rig.body->CurrentPos().y, 0.0f, 1e-5f);
    EXPECT_TRUE(rig.body->PostionChargerManager.AllY.empty());
    EXPECT_FALSE(rig.rigidbody->IsKinematic());
    // The step-off boost would last 1.24 s, but its curve is back at the ground after 0.75 s, so
    // the landing has to take the boost out itself.
    EXPECT_EQ(rig.z->kExistSpeedUpSubUnits.Count(), 0);
    EXPECT_EQ(rig.body->iCurrentStepEmptyYPostionChangerHSID, 0);
    EXPECT_EQ(rig.body->iBigJumpYPostionChangerHSID, 0);
    EXPECT_EQ(rig.body->iLeaveWallUpPostionCharger, 0);
    // The delayed fail-safes must go with the landing too; one left over would fire long after
    // this jump and could hit a later one.
    EXPECT_FALSE(rig.body->kStepEmptyRigbodyIsKDelayClose.has_value());
    EXPECT_FALSE(rig.body->kBigJumpDelayClose.has_value());
    // -1 lies before any clock value, so a reset gate is open.
    EXPECT_FLOAT_EQ(rig.body->fCheckOnGroundTime, -1.0f);
    EXPECT_FLOAT_EQ(rig.body->fBighJumpCheckOnGroundTime, -1.0f);
}

// The two push-offs share height curve, boost and gate, and differ in the sign of the whole
// sideways curve. They are started by leaving a wall that was never entered, which is enough to
// get the push-off.
INSTANTIATE_TEST_SUITE_P(
    Cases, TerrainJump,
    ::testing::ValuesIn(std::vector<JumpCase>{
        {"stepOffJump", [](RoleBodyShellMain& b) { b.TriggerStepEmptyJump(); }, -32, 20, 3, 0.333f, 1.24f,
         0.31f, [](const RoleBodyShellMain& b) { return b.fCheckOnGroundTime; }, 0, 0, 0},
        {"bigJump", [](RoleBodyShellMain& b) { b.TriggerBigJump(); }, -44, 85, 3, 0, 0, 0.75f,
         [](const RoleBodyShellMain& b) { return b.fBighJumpCheckOnGroundTime; }, 0, 0, 0},
        {"pushOffALeftWall", [](RoleBodyShellMain& b) { b.SetWalkIntoWall(false, true, b.CurrentPos()); },
         -70, 35, 10, 0.333f, 0.56f, 0.14f,
         [](const RoleBodyShellMain& b) { return b.fCheckLeaveWall2GroundTimeStart; }, -20, 10, 1},
        {"pushOffARightWall", [](RoleBodyShellMain& b) { b.SetWalkIntoWall(false, false, b.CurrentPos()); },
         -70, 35, 10, 0.333f, 0.56f, 0.14f,
         [](const RoleBodyShellMain& b) { return b.fCheckLeaveWall2GroundTimeStart; }, 20, -10, -1},
    }),
    [](const auto& info) { return info.param.name; });

TEST_F(TerrainMoves, shouldEndTheBoostOfAStepOffJumpAfterTwiceItsTimeLength) {
    // From 50 up, the curve is still about 25 above the ground after the 65 steps of this test.
    character_rig::Rig rig = Started({0, 50, 0});  // no landing within the boost
    rig.body->StartRun();
    rt.Step();
    rig.body->SetOnGround(false);
    rig.body->TriggerStepEmptyJump();
    // 1.2 s, just inside the boost's 1.24 s; the five steps further on make 1.3 s, just past it.
    rt.Step(60);
    EXPECT_NEAR(rig.body->LastZSpeed, kRunSpeed * 1.333f, 1e-2f) << "boosted for 1.24 s";
    rt.Step(5);
    EXPECT_NEAR(rig.body->LastZSpeed, kRunSpeed, 1e-3f);
}

TEST_F(TerrainMoves, shouldEndAJumpWhoseLandingNeverCameByItsFailSafe) {
    character_rig::Rig rig = Started();
    rig.body->SetOnGround(false);
    rig.body->TriggerStepEmptyJump();
    rig.body->TriggerBigJump();
    // The second jump doesn't replace the first: each has its own curve, handle and fail-safe.
    ASSERT_EQ(rig.body->PostionChargerManager.AllY.size(), 2u);
    rig.body->UseFixedUpdata2ControlPostionChange = false;  // held in the air: no landing
    rig.go->transform()->SetPosition({0, 50, 0});
    // Ends shortly before the earlier of the two fail-safes; the 0.2 s that follow cover both.
    rt.RunFor(998.8);
    EXPECT_EQ(rig.body->PostionChargerManager.AllY.size(), 2u);
    rt.RunFor(0.2);
    EXPECT_TRUE(rig.body->PostionChargerManager.AllY.empty()) << "998.9 s and 998.93 s";
    EXPECT_FALSE(rig.body->kBigJumpDelayClose.has_value());
    EXPECT_FALSE(rig.body->kStepEmptyRigbodyIsKDelayClose.has_value());
    // The curves had made the body kinematic, so the fail-safe must also hand it back to the
    // simulation.
    EXPECT_FALSE(rig.rigidbody->IsKinematic());
}

// ---- Landing ------------------------------------------------------------------------------------------

struct LandingCase {
    std::string name;
    float height;      // feet above the ground
    float lastYSpeed;  // over the last step
    // Gets the present real time, so a row can put a gate just ahead of it or exactly on it.
    std::function<void(RoleBodyShellMain&, float now)> gate;
    bool lands;
    friend void PrintTo(const LandingCase& c, std::ostream* os) { *os << c.name; }
};

class TerrainLanding : public TerrainMoves, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(TerrainLanding, shouldLandOnlyWithTheGatesOpenFallingAndTheGroundWithinTheRay) {
    const LandingCase& c = GetParam();
    character_rig::Rig rig = Started({1, c.height, 3});
    rig.body->SetOnGround(false);
    // Both the sign and the size matter: a rising body doesn't land, and a fast fall lengthens the
    // ray.
    rig.body->LastYSpeed = c.lastYSpeed;
    if (c.gate) {
        c.gate(*rig.body, engine::Time::RealtimeSinceStartup());
    }
    // A direct call, so neither gravity nor a curve changes the height before the ray is cast.
    rig.body->ChargeMyMoveCoreAction();
    EXPECT_EQ(rig.body->OnGround(), c.lands);
    const Vec3 p = rig.body->CurrentPos();
    EXPECT_NEAR(p.y, c.lands ? 0.0f : c.height, 1e-5f) << "snapped onto the ground";
    // The landing corrects the height alone; 1 and 3 differ from 0, so a reset of the whole
    // position would show.
    EXPECT_FLOAT_EQ(p.x, 1.0f);
    EXPECT_FLOAT_EQ(p.z, 3.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TerrainLanding,
    ::testing::ValuesIn(std::vector<LandingCase>{
        // The ray starts 0.05 up and reaches max(2 |vy| step, 0.5) down.
        {"withinTheShortestRay", 0.4f, 0, {}, true},
        {"pastTheShortestRay", 0.5f, 0, {}, false},
        {"fallingFastReachesFurther", 0.7f, -20, {}, true},
        {"justPastTheFastRay", 0.8f, -20, {}, false},
        {"risingDoesNotLand", 0.1f, 0.5f, {}, false},
        {"stepOffGateClosed", 0.1f, 0,
         [](RoleBodyShellMain& b, float now) { b.fCheckOnGroundTime = now + 0.1f; }, false},
        {"stepOffGateOpenAtItsTime", 0.1f, 0,
         [](RoleBodyShellMain& b, float now) { b.fCheckOnGroundTime = now; }, true},
        {"bigJumpGateClosed", 0.1f, 0,
         [](RoleBodyShellMain& b, float now) { b.fBighJumpCheckOnGroundTime = now + 0.1f; }, false},
        {"pushOffGateClosed", 0.1f, 0,
         [](RoleBodyShellMain& b, float now) { b.fCheckLeaveWall2GroundTimeStart = now + 0.1f; }, false},
    }),
    [](const auto& info) { return info.param.name; });

TEST_F(TerrainMoves, shouldNotLookForTheGroundWhileOnIt) {
    // 0.3 is within the shortest ray, so the snap is held back by the ground flag and not by the
    // distance.
    character_rig::Rig rig = Started({0, 0.3f, 0});
    rig.body->ChargeMyMoveCoreAction();
    EXPECT_FLOAT_EQ(rig.body->CurrentPos().y, 0.3f) << "no snap while on the ground";
}

// ---- Climb ---------------------------------------------------------------------------------------------

class TerrainClimb : public TerrainMoves {
protected:
    // A wall 10 high whose face is at z = 10, and ground on its top.
    void SetUp() override {
        // The override hides the base version, which has to be called for the layers and the
        // ground to exist.
        TerrainMoves::SetUp();
        terrain_rig::Checker("CheckerClimb", {0, 5, 10.1f}, {6, 10, 0.2f});
        // Its top is at 9.9 + 0.1 = 10, level with the wall's, and it runs from z = 10 to 18.
        terrain_rig::Checker("CheckerGround", {0, 9.9f, 14}, {6, 0.2f, 8});
    }
    // Sends the message that the climbing clip's event would send, so a test decides when a
    // pull-up happens without an animator.
    static void PullUp(engine::GameObject* go) {
        engine::Message m;
        m.name = "AE_OnClimbWallMove";
        m.arg = engine::Message::Arg::Int;
        engine::Messages::Send(go, m);
    }
};

TEST_F(TerrainClimb, shouldHangOnTheWallPullUpOnTheClipsEventsAndFallOverTheTop) {
    character_rig::Rig rig = Started({0, 0, 8});
    rig.body->StartRun();
    rt.Step();
    Vec3 start;
    // From 9.5 a ray of 0.75 ends at 10.25, past the face at 10. From 9.0, further down, it ends
    // at 9.75 and finds nothing.
    ASSERT_TRUE(RoleBodyShellMain::GetClimbWallWalkingStartPoint({0, 0.1f, 9.5f}, start, 0.75f));
    EXPECT_FLOAT_EQ(start.z, 9.9f) << "0.1 short of the face";
    EXPECT_FALSE(RoleBodyShellMain::GetClimbWallWalkingStartPoint({0, 0.1f, 9.0f}, start, 0.75f));

    PullUp(rig.go);
    EXPECT_TRUE(rig.body->PostionChargerManager.AllY.empty()) << "a pull-up outside a climb does nothing";
    rig.body->SetClimbWall(true, {0, 0.1f, 9.9f});
    EXPECT_TRUE(rig.body->InClimbing());
    EXPECT_TRUE(rig.rigidbody->IsKinematic());
    // The forward run is held during the climb; otherwise it would push the body into the wall.
    EXPECT_FALSE(rig.z->ControlerActivated());
    EXPECT_FALSE(rig.body->XSpeederValidLeft);
    EXPECT_FALSE(rig.body->XSpeederValidRight);
    rt.Step(5);
    EXPECT_FLOAT_EQ(rig.body->CurrentPos().y, 0.1f) << "hanging until a pull-up";
    EXPECT_FLOAT_EQ(rig.body->CurrentPos().z, 9.9f);

    // A pull-up: (-50, 20, 5) for 0.225 s, about 7 up; the feet are still below the top.
    const float t0 = engine::Time::FixedTime();
    PullUp(rig.go);
    // At s = 0.1 the curve gives -0.5 + 2 + 5 = 6.5, so the feet are at 6.6.
    rt.Step(5);
    const float s = engine::Time::FixedTime() - t0;
    EXPECT_NEAR(rig.body->CurrentPos().y, 0.1f + Curve(-50, 20, 5, s), 1e-3f);
    // Fifteen steps in all, but the curve's life of 0.225 s ends after the eleventh: -2.42 + 4.4 +
    // 5 = 6.98 up, which leaves the feet at 7.08 and the wall still in front of them.
    rt.Step(10);
    const float afterOne = rig.body->CurrentPos().y;
    EXPECT_NEAR(afterOne, 0.1f + Curve(-50, 20, 5, 0.22f), 1e-3f) << "eleven steps of the curve's life";
    EXPECT_TRUE(rig.body->InClimbing());

    // The second takes the feet past the top, which the next step sees: the climb ends, falling at 40,
    // the run goes on.
    PullUp(rig.go);
    rt.Step();
    // The curve's first step already adds about 5.4 and takes the feet to about 12.5, yet the
    // climb goes on, since the wall is looked for before the body is moved.
    EXPECT_TRUE(rig.body->InClimbing());
    rt.Step();
    EXPECT_FALSE(rig.body->InClimbing());
    EXPECT_FALSE(rig.rigidbody->IsKinematic());
    // The run comes back because it had been started before the climb; the next test shows the
    // case where it had not.
    EXPECT_TRUE(rig.z->ControlerActivated());
    EXPECT_TRUE(rig.body->XSpeederValidLeft);
    EXPECT_TRUE(rig.body->XSpeederValidRight);
    EXPECT_GT(rig.body->CurrentPos().y, 10.0f);
}

TEST_F(TerrainClimb, shouldGiveTheFallingSpeedWhenTheTopIsPassed) {
    character_rig::Rig rig = Started({0, 0, 8});
    // The wall ends at y = 10, so at 10.2 the very first checker step finds no face in front.
    rig.body->SetClimbWall(true, {0, 10.2f, 9.9f});  // already above the face
    rig.body->ChargeMyMoveCoreAction();
    EXPECT_FALSE(rig.body->InClimbing());
    // Read right after the direct call, before gravity can change the speed.
    EXPECT_FLOAT_EQ(rig.rigidbody->Velocity().y, -40.0f);
    EXPECT_FALSE(rig.z->ControlerActivated()) << "the run had not started: it does not start now";
}

// ---- Wall run -------------------------------------------------------------------------------------------

struct WallCase {
    std::string name;
    bool left;
    // The checker is 0.4 wide, so its face lies 0.2 nearer to the character than this.
    float wallX;  // centre of the wall's checker
    float awayX;  // the side the push-off goes to
    friend void PrintTo(const WallCase& c, std::ostream* os) { *os << c.name; }
};

class TerrainWallRun : public TerrainMoves, public ::testing::WithParamInterface<WallCase> {};

TEST_P(TerrainWallRun, shouldRunAlongTheWallAndPushOffWhereItEnds) {
    const WallCase& c = GetParam();
    terrain_rig::Checker("CheckerWalkingWall", {c.wallX, 3, 10}, {0.4f, 10, 10});  // z 5 to 15
    character_rig::Rig rig = Started({0, 3, 6});
    rig.body->SetOnGround(false);
    rig.body->StartRun();
    Vec3 start;
    const Vec3 dir{c.left ? -1.0f : 1.0f, 0, 0};
    // For the left wall the face is at -1 + 0.2 = -0.8, and the start point 0.1 before it at -0.7,
    // which is wallX plus 0.3.
    ASSERT_TRUE(RoleBodyShellMain::GetInWallWalkingStartPoint({0, 3, 6}, dir, start, 3.0f));
    EXPECT_NEAR(start.x, c.wallX - dir.x * 0.3f, 1e-5f) << "0.1 short of the face";
    rig.body->SetWalkIntoWall(true, c.left, start);
    EXPECT_TRUE(rig.body->InWallWalking());
    EXPECT_EQ(rig.body->InWallWalkingLeft(), c.left);
    EXPECT_TRUE(rig.rigidbody->IsKinematic());
    EXPECT_EQ(rig.body->XSpeederValidLeft, !c.left) << "no steering into the wall";
    EXPECT_EQ(rig.body->XSpeederValidRight, c.left);

    // Along the wall at the run speed and the same height, to its end at z = 15.
    int steps = 0;
    // From z = 6 to the wall's end at 15 are 9 units, 25 steps of 0.36. The cap of 100 keeps a run
    // that doesn't end from hanging the test.
    while (rig.body->InWallWalking() && steps < 100) {
        rt.Step();
        ++steps;
        // Asked again after the step, because the step that leaves the wall has already begun the
        // push-off and needn't keep height or distance.
        if (rig.body->InWallWalking()) {
            ASSERT_FLOAT_EQ(rig.body->CurrentPos().y, 3.0f);
            ASSERT_FLOAT_EQ(rig.body->CurrentPos().x, start.x);
        }
    }
    ASSERT_FALSE(rig.body->InWallWalking());
    // The wall may be left up to one step early, so z is at least 15 - 0.36 = 14.64.
    EXPECT_GE(rig.body->CurrentPos().z, 15.0f - kRunSpeed * kStep);
    EXPECT_NE(rig.body->iLeaveWallUpPostionCharger, 0) << "pushed off upwards";
    EXPECT_FALSE(rig.body->XSpeederValidLeft) << "no steering for 0.15 s";
    EXPECT_FALSE(rig.body->XSpeederValidRight);
    // For this long no wall can be entered, so the wall just left doesn't catch the character
    // again at once.
    EXPECT_NEAR(rig.body->fNextTimeEnterWalkIntoWallTime, engine::Time::RealtimeSinceStartup() + 0.075f,
                1e-4f);
    // Pushed away from the wall by 1 + 10 s - 20 s² (mirrored off a right wall) until its life of
    // 0.15 s ends: from s = 0 in the step of the push-off to s = 0.12 seven steps on.
    rt.Step(8);
    // Multiplying by awayX makes both sides positive: -0.288 + 1.2 + 1 = 1.912 away from the wall.
    EXPECT_NEAR((rig.body->CurrentPos().x - start.x) * c.awayX, Curve(-20, 10, 1, 0.12f), 1e-3f);
    // Eight steps are 0.16 s, so the 0.15 s without steering are over.
    EXPECT_TRUE(rig.body->XSpeederValidLeft);
    EXPECT_TRUE(rig.body->XSpeederValidRight);
}

INSTANTIATE_TEST_SUITE_P(Cases, TerrainWallRun,
                         ::testing::ValuesIn(std::vector<WallCase>{
                             {"leftWall", true, -1.0f, 1.0f},
                             {"rightWall", false, 1.0f, -1.0f},
                         }),
                         [](const auto& info) { return info.param.name; });

// ---- Catch-floor rescue
// ------------------------------------------------------------------------------------

struct RescueCase {
    std::string name;
    // Empty for the row in which nothing interferes.
    std::function<void(RoleBodyShellMain&)> meanwhile;  // within the second before the run may go on
    bool runsOn;
    friend void PrintTo(const RescueCase& c, std::ostream* os) { *os << c.name; }
};

class TerrainRescue : public TerrainMoves, public ::testing::WithParamInterface<RescueCase> {};

TEST_P(TerrainRescue, shouldPutTheCharacterOnTheNearestRebornPointAndRunOnASecondLaterOnlyWhileTheRunGoesOn) {
    const RescueCase& c = GetParam();
    auto* scenes = engine::GameObject::Create("Managers")->AddComponent<GameSceneManager>();
    // From z = 35 the points are about 65, 5 and 35 away along z. The nearest is the middle entry,
    // so taking the first or the last would fail, and its x of 1 sets it apart as well.
    scenes->kCurrentMainAllRebornPoints = {{0, 0, 100}, {1, 0, 30}, {-1, 0, 0}};
    character_rig::Rig rig = Started({0, -19, 35});
    rig.body->StartRun();
    rig.body->SetOnGround(false);
    // The jump, the run and the kinematic flag are all set up on purpose, so that the checks after
    // the rescue show each of them being undone.
    rig.body->TriggerStepEmptyJump();
    rig.rigidbody->SetIsKinematic(true);

    rig.body->TriggerBelowGroundReborn();
    EXPECT_TRUE(rig.body->PostionChargerManager.AllY.empty());
    EXPECT_FALSE(rig.z->ControlerActivated());
    EXPECT_FALSE(rig.rigidbody->IsKinematic());
    const Vec3 p = rig.body->CurrentPos();
    EXPECT_FLOAT_EQ(p.x, 1.0f);
    EXPECT_FLOAT_EQ(p.z, 30.0f);
    if (c.meanwhile) {
        c.meanwhile(*rig.body);
    }
    // 0.98 s, just before the second is over; the two steps after it make 1.02 s.
    rt.Step(49);
    EXPECT_FALSE(rig.z->ControlerActivated());
    rt.Step(2);
    EXPECT_EQ(rig.z->ControlerActivated(), c.runsOn);
}

// Dying, finishing the chapter, stopping and pausing each fall within the waiting second, and none
// of them may be undone by the delayed restart.
INSTANTIATE_TEST_SUITE_P(
    Cases, TerrainRescue,
    ::testing::ValuesIn(std::vector<RescueCase>{
        {"runsOn", {}, true},
        {"diedMeanwhile", [](RoleBodyShellMain& b) { b.ChangeHP(-b.fMaxHP, false, true); }, false},
        {"chapterEndedMeanwhile",
         [](RoleBodyShellMain&) { EventManager::Call(EventDefine::E_ChapterFinish()); }, false},
        {"stoppedMeanwhile", [](RoleBodyShellMain& b) { b.StopPlayer(); }, false},
        {"pausedMeanwhile", [](RoleBodyShellMain& b) { b.PauseRun(); }, false},
    }),
    [](const auto& info) { return info.param.name; });

TEST_F(TerrainMoves, shouldKeepThePlaceOnARescueWithoutRebornPoints) {
    // The manager exists but its list of points is empty, so there is no nearest one and the
    // position must be left alone.
    engine::GameObject::Create("Managers")->AddComponent<GameSceneManager>();
    character_rig::Rig rig = Started({2, -19, 35});
    rig.body->TriggerBelowGroundReborn();
    const Vec3 p = rig.body->CurrentPos();
    EXPECT_FLOAT_EQ(p.x, 2.0f);
    EXPECT_FLOAT_EQ(p.y, -19.0f);
    EXPECT_FLOAT_EQ(p.z, 35.0f);
}

// ---- Trap and slides
// ------------------------------------------------------------------------------------------

TEST_F(TerrainMoves, shouldTakeATenthOfTheMaximumHPOnATrapAndStayInvincibleAfterIt) {
    character_rig::Rig rig = Started();
    std::vector<float> hp;
    // The callback writes to a local vector by reference, so it has to be removed before the test
    // returns.
    const auto id = EventManager::Register<EventDefine::E_MainPlayerHPChanged>(
        [&hp](EventDefine::E_MainPlayerHPChanged e) { hp.push_back(e.fCurrntHp); });
    rig.body->TriggerTrapHurt();
    EXPECT_TRUE(rig.body->InInvincibleStatus()) << "a trap hurts like any hit";
    EXPECT_FLOAT_EQ(rig.body->fHurtInvincibleTimer, rig.body->fInvincibleTimeLenAfterHurt);
    rt.RunFor(0.2);
    rig.body->TriggerTrapHurt();  // still invincible: nothing
    // Ends the invincibility by hand, so the next hurt counts without waiting for the timer.
    rig.body->ClearInvincibleTimeleft();
    // The size of the share counts, not its sign: 0.25 × 1000 = 250, and 900 - 250 = 650.
    rig.body->fTrapHurtPer = -0.25f;  // a share authored the wrong way round still hurts
    rig.body->TriggerTrapHurt();
    EventManager::Remove(id);
    // Two entries for three calls: the hurt during the invincibility doesn't even send an event.
    EXPECT_EQ(hp, (std::vector<float>{900.0f, 650.0f}));
}

TEST_F(TerrainMoves, shouldSlideUnderAndUpAtMostOnceInTwoSecondsEach) {
    character_rig::Rig rig = Started();
    const float t0 = engine::Time::RealtimeSinceStartup();
    rig.body->TriggerDownSlider();
    EXPECT_FLOAT_EQ(rig.body->fLastTimeTriggerDownSlider, t0);
    rt.RunFor(1.0);
    // A refused slide must leave the stamp alone; renewing it would push the next allowed slide
    // further away with each try.
    rig.body->TriggerDownSlider();
    rig.body->TriggerUpSlider();
    EXPECT_FLOAT_EQ(rig.body->fLastTimeTriggerDownSlider, t0) << "1 s later: not again";
    const float t1 = engine::Time::RealtimeSinceStartup();
    EXPECT_FLOAT_EQ(rig.body->fLastTimeTriggerUpSlider, t1) << "each slide has its own gap";
    // Now 2.02 s since the slide under but 1.02 s since the slide up, so the first is allowed
    // again and the second is not.
    rt.RunFor(1.02);
    rig.body->TriggerDownSlider();
    rig.body->TriggerUpSlider();
    EXPECT_FLOAT_EQ(rig.body->fLastTimeTriggerDownSlider, engine::Time::RealtimeSinceStartup());
    EXPECT_FLOAT_EQ(rig.body->fLastTimeTriggerUpSlider, t1);
}

// ---- Ray lengths
// ----------------------------------------------------------------------------------------------

TEST_F(TerrainMoves, shouldLengthenTheRaysWithTheLastSpeedsPastTheirShortest) {
    character_rig::Rig rig = Started();
    RoleBodyShellMain& b = *rig.body;
    // One step's way is |speed| × 0.02. The big jump, slide and trap rays take it once; the climb,
    // wall and ground rays take it twice. Each has its own shortest length.
    b.LastZSpeed = 18;  // 0.36 a step
    b.LastXSpeed = -10;
    b.LastYSpeed = -5;
    EXPECT_FLOAT_EQ(b.GetBigJumpCheckDistance(), 0.7f);
    EXPECT_FLOAT_EQ(b.GetDownCheckDistance(), 0.7f);
    EXPECT_FLOAT_EQ(b.GetUpCheckDistance(), 0.7f);
    // The one ray here that is past its shortest length: 0.36 against 0.25. Sideways the step is
    // 0.2, so 0.25 stands.
    EXPECT_FLOAT_EQ(b.GetTrapCheckDistanceZ(), 0.36f);
    EXPECT_FLOAT_EQ(b.GetTrapCheckDistanceX(), 0.25f);
    // Twice 0.36 is 0.72, just under the shortest length of 0.75.
    EXPECT_FLOAT_EQ(b.GetCheckClimbDistance(), 0.75f);
    EXPECT_FLOAT_EQ(b.GetCurrentCheckWalkInWallXDistanceWhenNotInWall(), 0.75f);
    EXPECT_FLOAT_EQ(b.GetGroundCheckDistanceByLastSpeed(), 0.5f);
    // Negative on purpose: the length comes from the speed's size, so 50 × 0.02 = 1.0 whichever
    // way the body moves.
    b.LastZSpeed = -50;
    b.LastXSpeed = 26;
    b.LastYSpeed = -60;
    EXPECT_FLOAT_EQ(b.GetBigJumpCheckDistance(), 1.0f);
    EXPECT_FLOAT_EQ(b.GetDownCheckDistance(), 1.0f);
    EXPECT_FLOAT_EQ(b.GetUpCheckDistance(), 1.0f);
    EXPECT_FLOAT_EQ(b.GetTrapCheckDistanceZ(), 1.0f);
    EXPECT_FLOAT_EQ(b.GetTrapCheckDistanceX(), 0.52f);
    EXPECT_FLOAT_EQ(b.GetCheckClimbDistance(), 2.0f);
    // 2 × 26 × 0.02 = 1.04.
    EXPECT_FLOAT_EQ(b.GetCurrentCheckWalkInWallXDistanceWhenNotInWall(), 1.04f);
    // 2 × 60 × 0.02 = 2.4; the catch-floor ray below grows in the same way at this speed.
    EXPECT_FLOAT_EQ(b.GetGroundCheckDistanceByLastSpeed(), 2.4f);
    EXPECT_FLOAT_EQ(b.GetFallBellowCheckDistance(), 2.4f);
    // Once on a wall the length no longer depends on speed, so this one is static and needs no
    // body.
    EXPECT_FLOAT_EQ(RoleBodyShellMain::GetCurrentCheckWalkInWallXDistanceWhenInWall(), 0.5f);
}

}  // namespace
