// The character's checker step on the shipped controller's states, one checker collider at a time: which
// ray meets which tag in which state, and the move it starts (a table of hit tag → action); the order of
// the ground checks; the ground climb that leaves the ground later; and the out-of-world check.
#include "core/app/GameSceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "game/RegisterGameLayerComponents.h"
#include "game/player/states/AnimatorHelperMainPlayer.h"
#include "tests/game/player/TerrainRig.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::Vec3;
using STATE = PublicConst::MAIN_ROLE_ANI_STATE;

// Stands a freshly built character in a chosen animator state and lets one checker step decide
// what happens to it. The tag tests call Place first, then add trigger boxes and last speeds,
// because Place resets the position, the ground flag and the speeds. ChargeMyMoveCoreAction is
// then called directly, so the body's fields can be read before any frame moves it, and FadedTo
// runs the one frame the animator needs to show the new state. The world-edge tests share the
// fixture but step the runtime and watch the error log and the reborn position instead.
class TerrainCheckers : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameLayerComponents();
        terrain_rig::NameLayers();
        character_rig::Ground();
    }
    // The character with its states and its body capsule (1.8 high, as authored), standing at `at` in
    // `state`, `onGround` or not.
    void Place(const Vec3& at, const char* state, bool onGround) {
        {
            // The braces around this end the deferral before the first step, so the capsule is
            // already on the object, with its size set, when the character becomes active.
            engine::Engine::DeferActivation defer;
            rig = character_rig::Build(at, true, true);
            auto* capsule = rig.go->AddComponent<engine::CapsuleCollider>();
            capsule->SetCenter({0, 0.9f, 0});
            capsule->SetRadius(0.4f);
            capsule->SetHeight(1.8f);
        }
        rt.Step();
        // A fade of zero length, so the single step after it is enough for the animator to be in
        // the wanted state.
        rig.states->CrossFade2DstState(state, 0.0f, 0.0f, 0);
        rt.Step();
        // The two steps above ran the character's own frame code, which may have moved it or
        // changed its ground flag. Position and flag are therefore set again here, last.
        rig.go->transform()->SetPosition(at);
        rig.body->SetOnGround(onGround);
        // With zero last speeds the rays have their shortest lengths, such as 0.7 for the big jump
        // and 0.75 for the climb. A case that needs a longer ray or a sideways direction sets its
        // speed afterwards, in its scene.
        rig.body->LastXSpeed = rig.body->LastYSpeed = rig.body->LastZSpeed = 0;
    }
    STATE State() const { return rig.states->MyCurrentMRAS; }
    // The state the character's fade leads to, once the animator has taken it.
    STATE FadedTo() {
        rt.Step();
        return State();
    }

    // Declared before the rig, so the runtime exists before SetUp builds anything in it.
    engine::HeadlessRuntime rt{0.02f};
    character_rig::Rig rig;
};

// ---- Hit tag → action ------------------------------------------------------------------------------------

struct CheckerCase {
    // Also becomes the test's name through the suite's name generator, so it must be unique within
    // its suite and hold nothing but letters and digits.
    std::string name;
    const char* state;  // the running state
    bool onGround;
    Vec3 at;  // where the character stands (the rig's ground top is y = 0, 40 wide)
    // May be left empty; the test checks before calling it.
    std::function<void(RoleBodyShellMain&)> scene;         // checkers and speeds
    // Must be set in every row, since the test calls it unchecked and an empty std::function
    // throws.
    std::function<void(const RoleBodyShellMain&)> expect;  // right after the checker step
    // INVALID stands for "the state it had before the step", so a row that expects no move needn't
    // repeat its own state.
    STATE fadesTo;                                         // the state entered next; INVALID for none
    // GoogleTest finds this by argument lookup and prints the name in its messages instead of the
    // struct's raw bytes.
    friend void PrintTo(const CheckerCase& c, std::ostream* os) { *os << c.name; }
};

class TerrainChecker : public TerrainCheckers, public ::testing::WithParamInterface<CheckerCase> {};

TEST_P(TerrainChecker, shouldStartTheMoveOfTheTagItsRayMeets) {
    const CheckerCase& c = GetParam();
    Place(c.at, c.state, c.onGround);
    // Read before the scene runs, because a scene may itself start a move, as the catch-floor rows
    // do with a step-off jump.
    const STATE before = State();
    if (c.scene) {
        c.scene(*rig.body);
    }
    // Called directly rather than through a frame, so the distances set up in the row are exactly
    // those the rays meet.
    rig.body->ChargeMyMoveCoreAction();
    c.expect(*rig.body);
    // FadedTo runs a whole frame, so this comparison has to come after the row's own expectations
    // on the body.
    EXPECT_EQ(FadedTo(), c.fadesTo == STATE::MAIN_ROLE_ANI_STATE_INVALID ? before : c.fadesTo);
}

// A trigger box whose near face is `ahead` in front of the feet (z = 10), from `low` to `high`.
void Ahead(const char* tag, float ahead, float low = 0.0f, float high = 2.0f) {
    // The box is 0.5 deep, so its centre lies 0.25 behind the near face. For ahead = 0.65 the
    // centre is z = 10.9 and the box spans 10.65 to 11.15. The fixed 10 ties the helper to a
    // character standing at z = 10.
    terrain_rig::Checker(tag, {0, (low + high) / 2, 10 + ahead + 0.25f}, {4, high - low, 0.5f});
}
// The same to a side: its near face `away` from the feet along x (negative: to the left).
void Beside(const char* tag, float away, float low = -1.0f, float high = 8.0f) {
    // Moves the centre outwards by half the width of 0.5, whichever side is meant. For away = -0.6
    // the centre is -0.85 and the box spans -1.1 to -0.6, so the face towards the character is the
    // one asked for. Distances count from x = 0.
    const float x = away < 0 ? away - 0.25f : away + 0.25f;
    terrain_rig::Checker(tag, {x, (low + high) / 2, 10}, {0.5f, high - low, 4});
}

// The expectation for rows on the ground where no ray meets its tag: no jump curve, no climb or
// wall run, no HP lost. A slide time of -1 means that slide has not been triggered yet.
void Unchanged(const RoleBodyShellMain& b) {
    EXPECT_TRUE(b.OnGround());
    EXPECT_TRUE(b.PostionChargerManager.AllY.empty());
    EXPECT_FALSE(b.InClimbing());
    EXPECT_FALSE(b.InWallWalking());
    EXPECT_FLOAT_EQ(b.fCurrentHP, b.fMaxHP);
    EXPECT_FLOAT_EQ(b.fLastTimeTriggerDownSlider, -1.0f);
    EXPECT_FLOAT_EQ(b.fLastTimeTriggerUpSlider, -1.0f);
}

// The airborne counterpart. A height of exactly 5 shows that the step neither snapped the body
// down nor moved it onto a wall's start point.
void UnchangedInTheAir(const RoleBodyShellMain& b) {
    EXPECT_FALSE(b.OnGround());
    EXPECT_FALSE(b.InClimbing());
    EXPECT_FALSE(b.InWallWalking());
    EXPECT_FLOAT_EQ(b.CurrentPos().y, 5.0f);
}

const Vec3 kOnGround{0, 0, 10};
const Vec3 kInTheAir{0, 5, 10};
const Vec3 kOffTheGround{30, 0, 10};  // past the rig's ground, which is 40 wide
constexpr STATE kNone = STATE::MAIN_ROLE_ANI_STATE_INVALID;

// Rows for a character flagged as on the ground, plus a few where the flag or the state shuts the
// ground checks off. Pairs of rows bracket a ray's length: a big jump box is met at 0.65 and
// missed at 0.75, on either side of the shortest ray of 0.7.
INSTANTIATE_TEST_SUITE_P(
    Ground, TerrainChecker,
    ::testing::ValuesIn(std::vector<CheckerCase>{
        {"noGroundUnderTheFeetStepsOff",
         "RUN",
         true,
         kOffTheGround,
         {},
         [](const RoleBodyShellMain& b) {
             EXPECT_FALSE(b.OnGround());
             // A handle other than 0 means the step-off jump's height curve is registered; 0 is
             // the value for none.
             EXPECT_NE(b.iCurrentStepEmptyYPostionChangerHSID, 0);
         },
         STATE::MAIN_ROLE_ANI_STATE_JUMP},
        {"groundWithinTheRayKeepsRunning", "RUN", true, {0, 0.65f, 10}, {}, Unchanged, kNone},
        {"bigJumpAhead", "RUN", true, kOnGround, [](RoleBodyShellMain&) { Ahead("CheckerBigJump", 0.65f); },
         [](const RoleBodyShellMain& b) {
             // The jump clears the ground flag in the same step that meets the tag, before any
             // frame has lifted the body.
             EXPECT_FALSE(b.OnGround());
             EXPECT_NE(b.iBigJumpYPostionChangerHSID, 0);
         },
         STATE::MAIN_ROLE_ANI_STATE_JUMP},
        {"bigJumpPastItsRay", "RUN", true, kOnGround,
         [](RoleBodyShellMain&) { Ahead("CheckerBigJump", 0.75f); }, Unchanged, kNone},
        {"bigJumpRayGrowsWithTheSpeed", "RUN", true, kOnGround,
         [](RoleBodyShellMain& b) {
             Ahead("CheckerBigJump", 0.95f);
             // One step at this speed covers 50 × 0.02 = 1.0, which replaces the shortest length
             // of 0.7 and so reaches the face at 0.95. Without this line the box would be missed.
             b.LastZSpeed = 50;  // 1.0 a step
         },
         [](const RoleBodyShellMain& b) { EXPECT_NE(b.iBigJumpYPostionChangerHSID, 0); },
         STATE::MAIN_ROLE_ANI_STATE_JUMP},
        {"slideUnderAtHalfTheBodysHeight", "RUN", true, kOnGround,
         [](RoleBodyShellMain&) { Ahead("CheckerDownSlider", 0.5f, 0.85f, 0.95f); },
         [](const RoleBodyShellMain& b) {
             // Half of the body's 1.8 is 0.9, which falls inside this box's 0.85 to 0.95. The next
             // row's box starts at 1.0 and the ray passes below it. A slide keeps the character on
             // the ground.
             EXPECT_TRUE(b.OnGround());
             EXPECT_FLOAT_EQ(b.fLastTimeTriggerDownSlider, engine::Time::RealtimeSinceStartup());
         },
         STATE::MAIN_ROLE_ANI_STATE_BELOWSLIDE},
        {"slideUnderAboveTheRayIsMissed", "RUN", true, kOnGround,
         [](RoleBodyShellMain&) { Ahead("CheckerDownSlider", 0.5f, 1.0f, 2.0f); }, Unchanged, kNone},
        {"slideUpAtTheFeet", "RUN", true, kOnGround,
         [](RoleBodyShellMain&) { Ahead("CheckerUpSlider", 0.5f, 0.0f, 0.3f); },
         [](const RoleBodyShellMain& b) {
             // No frame runs between the checker step and this read, so the stamp equals the
             // present clock value.
             EXPECT_FLOAT_EQ(b.fLastTimeTriggerUpSlider, engine::Time::RealtimeSinceStartup());
         },
         STATE::MAIN_ROLE_ANI_STATE_UPSLIDE},
        {"slideUnderBeforeSlideUp", "RUN", true, kOnGround,
         [](RoleBodyShellMain&) {
             // Both boxes are within reach at their own heights, so either slide could start. The
             // up-slide's time staying at -1 shows that the slide under is looked for first and
             // that just one slide starts per step.
             Ahead("CheckerDownSlider", 0.5f, 0.85f, 0.95f);
             Ahead("CheckerUpSlider", 0.5f, 0.0f, 0.3f);
         },
         [](const RoleBodyShellMain& b) { EXPECT_FLOAT_EQ(b.fLastTimeTriggerUpSlider, -1.0f); },
         STATE::MAIN_ROLE_ANI_STATE_BELOWSLIDE},
        {"climbAhead", "RUN", true, kOnGround,
         [](RoleBodyShellMain&) { Ahead("CheckerClimb", 0.7f, 0.0f, 6.0f); },
         [](const RoleBodyShellMain& b) {
             EXPECT_TRUE(b.InClimbing());
             EXPECT_TRUE(b.OnGround()) << "a climb from the ground leaves it later";
             // The face is at 10 + 0.7 = 10.7, and the body hangs 0.1 in front of it.
             EXPECT_NEAR(b.CurrentPos().z, 10.6f, 1e-4f) << "0.1 short of the face";
             EXPECT_NEAR(b.CurrentPos().y, 0.1f, 1e-4f) << "at the ray's height";
         },
         STATE::MAIN_ROLE_ANI_STATE_CLIMB},
        {"climbWhileRunningOnOtherStatesToo", "UPSLIDE", true, kOnGround,
         [](RoleBodyShellMain&) { Ahead("CheckerClimb", 0.7f, 0.0f, 6.0f); },
         [](const RoleBodyShellMain& b) { EXPECT_TRUE(b.InClimbing()); }, STATE::MAIN_ROLE_ANI_STATE_CLIMB},
        {"trapAhead", "RUN", true, kOnGround,
         [](RoleBodyShellMain&) { Ahead("CheckerTrap", 0.2f, 0.0f, 0.5f); },
         [](const RoleBodyShellMain& b) { EXPECT_FLOAT_EQ(b.fCurrentHP, 900.0f); }, kNone},
        {"trapPastTheShortestRay", "RUN", true, kOnGround,
         [](RoleBodyShellMain&) { Ahead("CheckerTrap", 0.3f, 0.0f, 0.5f); }, Unchanged, kNone},
        {"trapOnTheLeft", "RUN", true, kOnGround,
         [](RoleBodyShellMain&) { Beside("CheckerTrap", -0.2f, 0, 0.5f); },
         [](const RoleBodyShellMain& b) { EXPECT_FLOAT_EQ(b.fCurrentHP, 900.0f); }, kNone},
        {"trapOnTheRightOnceForTwoRays", "RUN", true, kOnGround,
         [](RoleBodyShellMain&) {
             // One trap to the side and one ahead, both within the shortest trap ray of 0.25. A
             // tenth of 1000 HP is taken once, leaving 900; a second hurt would leave 800.
             Beside("CheckerTrap", 0.2f, 0, 0.5f);
             Ahead("CheckerTrap", 0.2f, 0.0f, 0.5f);
         },
         [](const RoleBodyShellMain& b) { EXPECT_FLOAT_EQ(b.fCurrentHP, 900.0f); }, kNone},
        {"trapAfterASlide", "RUN", true, kOnGround,
         [](RoleBodyShellMain&) {
             // A slide leaves the character on the ground, so the trap check still follows in the
             // same step and the row expects both the slide and the lost HP.
             Ahead("CheckerUpSlider", 0.5f, 0.0f, 0.3f);
             Beside("CheckerTrap", -0.2f, 0, 0.5f);
         },
         [](const RoleBodyShellMain& b) { EXPECT_FLOAT_EQ(b.fCurrentHP, 900.0f); },
         STATE::MAIN_ROLE_ANI_STATE_UPSLIDE},
        {"noTrapOnceABigJumpLeftTheGround", "RUN", true, kOnGround,
         [](RoleBodyShellMain&) {
             // The opposite of the slide row: the big jump takes the character off the ground, so
             // the trap, though within reach, costs nothing and HP stays at 1000.
             Ahead("CheckerBigJump", 0.5f);
             Ahead("CheckerTrap", 0.2f, 0.0f, 0.5f);
         },
         [](const RoleBodyShellMain& b) { EXPECT_FLOAT_EQ(b.fCurrentHP, 1000.0f); },
         STATE::MAIN_ROLE_ANI_STATE_JUMP},
        {"noGroundChecksOffTheGround",
         "RUN",
         false,
         {0, 0.65f, 10},
         [](RoleBodyShellMain&) { Ahead("CheckerBigJump", 0.5f, 0, 2); },
         [](const RoleBodyShellMain& b) { EXPECT_EQ(b.iBigJumpYPostionChangerHSID, 0); },
         kNone},
        {"noGroundChecksWhileIdle", "IDLE", true, kOffTheGround,
         [](RoleBodyShellMain&) { Ahead("CheckerTrap", 0.2f, 0.0f, 0.5f); },
         [](const RoleBodyShellMain& b) {
             // There is no ground below this spot, and a running character would step off here, as
             // the first row shows. In IDLE the flag stays set.
             EXPECT_TRUE(b.OnGround());
             EXPECT_FLOAT_EQ(b.fCurrentHP, 1000.0f);
         },
         kNone},
        {"noGroundChecksInTheAirStates",
         "FALL",
         true,
         kOffTheGround,
         {},
         [](const RoleBodyShellMain& b) { EXPECT_TRUE(b.OnGround()); },
         kNone},
    }),
    [](const auto& info) { return info.param.name; });

// Rows for a character in the air at height 5. The sign of the last sideways speed picks the side
// that is searched for a wall, and the last speed of 5 is too low to lengthen the shortest wall
// ray of 0.75.
INSTANTIATE_TEST_SUITE_P(
    Air, TerrainChecker,
    ::testing::ValuesIn(std::vector<CheckerCase>{
        {"leftWallWhileMovingLeft", "FALL", false, kInTheAir,
         [](RoleBodyShellMain& b) {
             // The ray starts at x = 0.05 and is 0.75 long, so it ends at -0.7: a face at -0.6 is
             // met, and one at -0.75 is not.
             Beside("CheckerWalkingWall", -0.6f);
             b.LastXSpeed = -5;
             // Gives the body a height curve and a handle, so that the expectations below have
             // something that entering the wall must clear.
             b.TriggerStepEmptyJump();
             // Starts the sideways controller for the same reason: it has to be running for its
             // stop to mean anything.
             b.OpenCloseXSpeeder(true, true, -1, -1);
         },
         [](const RoleBodyShellMain& b) {
             EXPECT_TRUE(b.InWallWalking());
             EXPECT_TRUE(b.InWallWalkingLeft());
             // The face at -0.6 plus the 0.1 gap gives -0.5.
             EXPECT_NEAR(b.CurrentPos().x, -0.5f, 1e-4f) << "0.1 off the wall";
             EXPECT_FALSE(b.MySpeedControlerX()->ControlerActivated());
             EXPECT_EQ(b.iCurrentStepEmptyYPostionChangerHSID, 0) << "the step-off jump ends on the wall";
             EXPECT_TRUE(b.PostionChargerManager.AllY.empty());
         },
         STATE::MAIN_ROLE_ANI_STATE_RUNINWALL},
        {"leftWallBeyondItsRay", "FALL", false, kInTheAir,
         [](RoleBodyShellMain& b) {
             Beside("CheckerWalkingWall", -0.75f);  // the ray starts 0.05 to the right
             b.LastXSpeed = -5;
         },
         UnchangedInTheAir, kNone},
        {"leftWallWhileMovingRight", "JUMP", false, kInTheAir,
         [](RoleBodyShellMain& b) {
             // The same wall as in the first row, within reach on the left, but the speed points
             // right, so that side isn't searched.
             Beside("CheckerWalkingWall", -0.6f);
             b.LastXSpeed = 5;
         },
         UnchangedInTheAir, kNone},
        {"rightWallWhileMovingRight", "JUMP", false, kInTheAir,
         [](RoleBodyShellMain& b) {
             Beside("CheckerWalkingWall", 0.6f);
             b.LastXSpeed = 5;
         },
         [](const RoleBodyShellMain& b) {
             EXPECT_TRUE(b.InWallWalking());
             EXPECT_FALSE(b.InWallWalkingLeft());
             EXPECT_NEAR(b.CurrentPos().x, 0.5f, 1e-4f);
         },
         STATE::MAIN_ROLE_ANI_STATE_RUNINWALL},
        {"noWallRightAfterLeavingOne", "FALL", false, kInTheAir,
         [](RoleBodyShellMain& b) {
             Beside("CheckerWalkingWall", -0.6f);
             b.LastXSpeed = -5;
             // Left 0.075 s ago at the latest: this step and the next are closed to walls.
             b.fNextTimeEnterWalkIntoWallTime = engine::Time::RealtimeSinceStartup() + 0.07f;
         },
         UnchangedInTheAir, kNone},
        {"noWallWhileRunning", "RUN", false, kInTheAir,
         [](RoleBodyShellMain& b) {
             // Wall and speed are those of the first row; what shuts the wall out here is the RUN
             // state.
             Beside("CheckerWalkingWall", -0.6f);
             b.LastXSpeed = -5;
         },
         UnchangedInTheAir, kNone},
        {"climbInTheAir", "JUMP", false, kInTheAir,
         [](RoleBodyShellMain& b) {
             // The box has to reach up to the character: the ray leaves 0.1 above the feet, at
             // 5.1, inside the 0 to 8 of this box.
             Ahead("CheckerClimb", 0.7f, 0.0f, 8.0f);
             b.TriggerStepEmptyJump();
         },
         [](const RoleBodyShellMain& b) {
             EXPECT_TRUE(b.InClimbing());
             // Unlike a climb from the ground, this one has no ground flag left to clear later.
             EXPECT_FALSE(b.OnGround());
             EXPECT_EQ(b.iCurrentStepEmptyYPostionChangerHSID, 0);
             EXPECT_NEAR(b.CurrentPos().z, 10.6f, 1e-4f);
         },
         STATE::MAIN_ROLE_ANI_STATE_CLIMB},
        {"catchFloorBelow", "FALL", false, kInTheAir,
         [](RoleBodyShellMain& b) {
             // Its top is at 4.5 + 0.25 = 4.75, a quarter below the feet. The next row's top is at
             // 4.25, 0.75 below, which the ray doesn't reach.
             terrain_rig::Checker("CheckerFallBelow", {0, 4.5f, 10}, {4, 0.5f, 4});
             b.TriggerStepEmptyJump();
         },
         [](const RoleBodyShellMain& b) {
             EXPECT_TRUE(b.PostionChargerManager.AllY.empty()) << "rescued";
             EXPECT_FALSE(b.OnGround());
         },
         STATE::MAIN_ROLE_ANI_STATE_JUMP},
        {"catchFloorPastItsRay", "FALL", false, kInTheAir,
         [](RoleBodyShellMain& b) {
             terrain_rig::Checker("CheckerFallBelow", {0, 4.0f, 10}, {4, 0.5f, 4});
             // The jump curve serves as the marker: it survives when the floor is missed and is
             // gone after a rescue.
             b.TriggerStepEmptyJump();
         },
         [](const RoleBodyShellMain& b) { EXPECT_EQ(b.PostionChargerManager.AllY.size(), 1u); },
         STATE::MAIN_ROLE_ANI_STATE_JUMP},
    }),
    [](const auto& info) { return info.param.name; });

// ---- A climb from the ground -----------------------------------------------------------------------------

TEST_F(TerrainCheckers, shouldLeaveTheGroundOneAndAHalfSecondsIntoAClimbFromIt) {
    Place(kOnGround, "RUN", true);
    Ahead("CheckerClimb", 0.7f, 0.0f, 60.0f);  // too high to climb over soon
    rig.body->ChargeMyMoveCoreAction();
    ASSERT_TRUE(rig.body->InClimbing());
    // 74 steps are 1.48 s, just short of the one and a half seconds; the two steps after them
    // bring it to 1.52 s.
    rt.Step(74);
    EXPECT_TRUE(rig.body->OnGround());
    rt.Step(2);
    EXPECT_FALSE(rig.body->OnGround());
    EXPECT_TRUE(rig.body->InClimbing());
}

TEST_F(TerrainCheckers, shouldLeaveTheGroundWhenAClimbFromItEndsSoonerAndNotAgainOnTheTop) {
    Place(kOnGround, "RUN", true);
    // The run must be on beforehand, because it is what carries the character forward onto the top
    // once the climb is over.
    rig.body->StartRun();
    Ahead("CheckerClimb", 0.7f, 0.0f, 2.0f);  // one pull-up clears it
    // The top of this ground is at y = 2, level with the top of the wall, and it spans z = 11 to
    // 15 behind the face at 10.7.
    terrain_rig::Checker("CheckerGround", {0, 1.9f, 13}, {4, 0.2f, 4});
    rig.body->ChargeMyMoveCoreAction();
    ASSERT_TRUE(rig.body->InClimbing());
    ASSERT_TRUE(rig.body->OnGround());
    ASSERT_TRUE([&] {
        // At most 60 frames, or 1.2 s, so the climb ends before its delay of 1.5 s is due. The
        // ground flag must therefore have been cleared by the end of the climb itself.
        for (int f = 0; f < 60 && rig.body->InClimbing(); ++f) {
            rt.Step();
        }
        return !rig.body->InClimbing();
    }()) << "the clip's pull-ups take it over the top";
    EXPECT_FALSE(rig.body->OnGround()) << "off the wall into the air";
    EXPECT_EQ(FadedTo(), STATE::MAIN_ROLE_ANI_STATE_FALL);
    // 1.6 s more takes the clock past the moment at which the delay, counted from the start of the
    // climb, would have run out.
    rt.Step(80);
    EXPECT_TRUE(rig.body->OnGround()) << "landed on the top, and the climb's delay does not lift it again";
    EXPECT_EQ(State(), STATE::MAIN_ROLE_ANI_STATE_RUN);
}

// ---- Out of the world -------------------------------------------------------------------------------------

struct WorldEdgeCase {
    std::string name;
    const char* state;
    float y;
    // The exact error texts of the one step, in the order they are logged; empty for a row in
    // which nothing may be reported.
    std::vector<std::string> errors;
    // Seen by z alone: the character starts at z = 10 and the sole reborn point is at z = 50.
    bool rescued;
    friend void PrintTo(const WorldEdgeCase& c, std::ostream* os) { *os << c.name; }
};

class TerrainWorldEdge : public TerrainCheckers, public ::testing::WithParamInterface<WorldEdgeCase> {};

TEST_P(TerrainWorldEdge, shouldPutBackAFallPastTheWorldsHeight) {
    const WorldEdgeCase& c = GetParam();
    auto* scenes = engine::GameObject::Create("Managers")->AddComponent<GameSceneManager>();
    scenes->kCurrentMainAllRebornPoints = {{0, 0, 50}};
    Place({0, c.y, 10}, c.state, false);
    rig.body->UseFixedUpdata2ControlPostionChange = false;  // held where it is
    // Opened after Place, whose own steps might already log the error, so the list holds just the
    // lines of the step under test.
    engine::LogCapture log(false);
    // 2 s back is more than the 1.2345 s between two checks, so the next step is sure to look.
    rig.body->fLastTimeCheckFallTooLow = engine::Time::RealtimeSinceStartup() - 2.0f;  // the gate is open
    rt.Step();
    std::vector<std::string> errors;
    // Other levels are skipped, so an unrelated message doesn't break the comparison with the
    // expected errors.
    for (const auto& l : log.Lines()) {
        if (l.level == engine::LogLevel::Error) {
            errors.push_back(l.text);
        }
    }
    EXPECT_EQ(errors, c.errors);
    EXPECT_EQ(rig.body->CurrentPos().z == 50.0f, c.rescued);
}

// The lower limit lies between -9998, which is left alone, and -10000, which is rescued. Too great
// a height logs two errors, its own and then the common one. In JUMP even -10000 is ignored.
INSTANTIATE_TEST_SUITE_P(Cases, TerrainWorldEdge,
                         ::testing::ValuesIn(std::vector<WorldEdgeCase>{
                             {"fallenBelow", "FALL", -10000, {RoleBodyShellMain::kOutOfWorldText}, true},
                             {"risenAbove",
                              "FALL",
                              10000,
                              {RoleBodyShellMain::kRiseTooHighText, RoleBodyShellMain::kOutOfWorldText},
                              true},
                             {"withinTheWorld", "FALL", -9998, {}, false},
                             {"onlyWhileFalling", "JUMP", -10000, {}, false},
                         }),
                         [](const auto& info) { return info.param.name; });

TEST_F(TerrainCheckers, shouldLookOutOfTheWorldAtMostEvery1point2345Seconds) {
    Place({0, -10000, 10}, "FALL", false);
    rig.body->UseFixedUpdata2ControlPostionChange = false;
    const float checked = engine::Time::RealtimeSinceStartup();
    // Closes the gate as of now, whatever Place's steps did to it, so the count of steps starts
    // from a known moment.
    rig.body->fLastTimeCheckFallTooLow = checked;
    engine::LogCapture log(false);
    rt.Step(61);  // 1.22 s
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, RoleBodyShellMain::kOutOfWorldText));
    EXPECT_FLOAT_EQ(rig.body->fLastTimeCheckFallTooLow, checked);
    // The 62nd step reaches 1.24 s, the first multiple of 0.02 past 1.2345.
    rt.Step();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, RoleBodyShellMain::kOutOfWorldText));
    // The new stamp is the time of the step that looked, not the old stamp plus 1.2345.
    EXPECT_NEAR(rig.body->fLastTimeCheckFallTooLow, checked + 1.24f, 1e-4f);
}

}  // namespace
