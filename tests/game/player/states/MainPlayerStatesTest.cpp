// The main character's state scripts on the shipped controller, through the real frame loop: what each
// state asks of the character when it runs (the sideways check, the authored invincibility), the run's
// lean, the wall run's leave check, the strike's run hold, speed and events, and the slash roll's move.
#include "core/app/ClientApp.h"
#include "core/events/EventDefine.h"
#include "core/events/EventRegeisterWrapNonMono.h"
#include "engine/core/Messages.h"
#include "game/player/states/MainPlayerStateBH_RUNATTNEAR.h"
#include "game/player/states/MainPlayerStateBH_RUNINWALL.h"
#include "tests/game/player/states/StatesFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

using states_test::CharacterStatesTest;
using states_test::MRAS;
using Kind = PublicConst::MAIN_ROLE_RUN_KIND;
using WallKind = PublicConst::MAIN_ROLE_RUN_IN_WALL_KIND;
using RollKind = PublicConst::MAIN_ROLE_SLASHROLL_KIND;

// ---- Every state: its script as authored, and whether it steers -----------------------------------

struct StateCase {
    std::string name;
    MRAS value;
    bool steers;          // runs the sideways check
    // The table gives -1 to every state but the slash roll, whose 0.3 s are added to the
    // character's invincible time on each frame the state runs.
    float invincibleFor;  // fOpenInvincibleTimeLen
    bool clearsInvincible;
};

// gtest prints a failing parameter with this operator. Without it, the report would show the raw
// bytes of the struct.
std::ostream& operator<<(std::ostream& os, const StateCase& c) {
    return os << c.name;
}

// A fixture class of its own ties the table to its tests: INSTANTIATE_TEST_SUITE_P works by class,
// so the rows here never run against the other parameterised tests of this file.
class StateScriptTest : public CharacterStatesTest, public ::testing::WithParamInterface<StateCase> {};

// Checks the authored fields first, then proves by behaviour that bNeedChargeXMovePos does what it
// says. The controller is preset to the left while the stick points right, so only a state that
// runs the sideways check can turn it round.
TEST_P(StateScriptTest, shouldStandForItsStateAndSteerOnlyWhereAuthored) {
    const StateCase& c = GetParam();
    const MainPlayerStateBehaivorBase* script = Script(c.name);
    // Script gives null when the name has no behaviour of the asked type, so the test must stop
    // here before the fields are read.
    ASSERT_NE(script, nullptr) << c.name;
    // Two names may share one value: CLIMB and CLIMB2ND both stand for MAIN_ROLE_ANI_STATE_CLIMB,
    // so the state name alone does not follow from the enum.
    EXPECT_EQ(script->kMyState, c.value);
    EXPECT_EQ(script->bNeedChargeXMovePos, c.steers);
    EXPECT_FLOAT_EQ(script->fOpenInvincibleTimeLen, c.invincibleFor);
    EXPECT_EQ(script->ClearAllInvincibleTimeLenFromPlayer, c.clearsInvincible);
    EXPECT_FALSE(script->bApplyStateMotion) << "no clip moves the character by itself";

    // Steering left when the state is entered, the stick held to the right, the character running.
    rig.body->StartRun();
    rt.Step(5);
    // Opens the sideways controller toward the left, the opposite of the stick below, so that a
    // turn to the right can only come from the entered state.
    rig.body->OpenCloseXSpeeder(true, true, -1.0f, -1.0f);
    Joy(0.5f);
    Enter(c.name);
    EXPECT_EQ(rig.states->MyCurrentMRAS, c.value);
    // After a single frame the last state already equals the entered one, not the state that came
    // before it.
    EXPECT_EQ(rig.states->MyLastMRAS, c.value);
    EXPECT_TRUE(XOpen()) << "both steer while the stick is out";
    // The direction is what separates the two groups, as the controller is open in both. RUN
    // steers, so XLeft is false after the frame; RUNINWALL does not, so the preset left remains
    // and XLeft is true.
    EXPECT_EQ(XLeft(), !c.steers) << (c.steers ? "turned to the stick" : "left as it was");
}

// The last argument names each test after its row. gtest accepts only letters, digits and
// underscores there, and a name may occur once per table, which new rows must respect.
INSTANTIATE_TEST_SUITE_P(Controller, StateScriptTest,
                         ::testing::ValuesIn(std::vector<StateCase>{
                             {"IDLE", MRAS::MAIN_ROLE_ANI_STATE_IDLE, true, -1.0f, false},
                             {"RUN", MRAS::MAIN_ROLE_ANI_STATE_RUN, true, -1.0f, false},
                             {"FALL", MRAS::MAIN_ROLE_ANI_STATE_FALL, true, -1.0f, false},
                             {"CLIMB", MRAS::MAIN_ROLE_ANI_STATE_CLIMB, true, -1.0f, false},
                             {"CLIMB2ND", MRAS::MAIN_ROLE_ANI_STATE_CLIMB, true, -1.0f, false},
                             {"RUNINWALL", MRAS::MAIN_ROLE_ANI_STATE_RUNINWALL, false, -1.0f, false},
                             {"BELOWSLIDE", MRAS::MAIN_ROLE_ANI_STATE_BELOWSLIDE, true, -1.0f, false},
                             {"JUMP", MRAS::MAIN_ROLE_ANI_STATE_JUMP, true, -1.0f, false},
                             {"RUNATTNEAR", MRAS::MAIN_ROLE_ANI_STATE_RUNATTNEAR, true, -1.0f, false},
                             {"RUNATTFAR", MRAS::MAIN_ROLE_ANI_STATE_RUNATTFAR, true, -1.0f, false},
                             {"UPSLIDE", MRAS::MAIN_ROLE_ANI_STATE_UPSLIDE, true, -1.0f, false},
                             {"SLASHROLL", MRAS::MAIN_ROLE_ANI_STATE_SLASHROLL, true, 0.3f, false},
                             {"DEATH", MRAS::MAIN_ROLE_ANI_STATE_DEATH, false, -1.0f, false},
                         }),
                         [](const auto& info) { return info.param.name; });

// ---- The sideways check -------------------------------------------------------------------------------

struct SteerCase {
    std::string name;
    float x;
    bool held = false;          // "fPauseXMove"
    bool testPointer = false;   // TestManager::TESTKEY
    // Becomes XSpeederValidRight = false on the character, which blocks the right side only.
    bool rightRefused = false;  // a wall or climb refuses the right side
    bool open = false;
    bool left = false;
    // The wish to move sideways, not the permission: the rightRefusedByAWall row expects it to be
    // true while the controller stays closed.
    bool worx = false;      // bCurrentWorxX
    bool worxLeft = false;  // bCurrentWorxX2Left
};

std::ostream& operator<<(std::ostream& os, const SteerCase& c) {
    return os << c.name;
}

class SteerTest : public CharacterStatesTest, public ::testing::WithParamInterface<SteerCase> {};

// Runs one frame of the run state with the controller already open to the left. A row that expects
// it closed therefore shows that the state closed it, not merely that nothing opened it.
TEST_P(SteerTest, shouldOpenTheSidewaysControllerOnlyPastAStartThresholdWhileFree) {
    const SteerCase& c = GetParam();
    rig.body->StartRun();
    rt.Step(5);
    // The flags read at the end belong to the RUN script, so they mean something only if that
    // state is the one being run.
    ASSERT_EQ(Current(), "RUN");
    rig.body->OpenCloseXSpeeder(true, true, -1.0f, -1.0f);  // steering left before
    rig.states->SetAnimatorStateParemeter_b("fPauseXMove", c.held);
    TestManager::TESTKEY = c.testPointer;
    rig.body->XSpeederValidRight = !c.rightRefused;
    Joy(c.x);
    rt.Step();
    EXPECT_EQ(XOpen(), c.open);
    // The side is compared only for an open controller; a closed one has no expected direction in
    // the table.
    if (c.open) {
        EXPECT_EQ(XLeft(), c.left);
    }
    const MainPlayerStateBehaivorBase* run = Script("RUN");
    EXPECT_EQ(run->bCurrentWorxX, c.worx);
    EXPECT_EQ(run->bCurrentWorxX2Left, c.worxLeft);
}

// The rows at 0.04 and 0.06 on either side show that the start threshold lies between them. Fields
// a row leaves out keep their false defaults. In testPointerSteers the stick is at -0.8 yet
// nothing opens: with TESTKEY on the stick is not used, and the test move is still 0.
INSTANTIATE_TEST_SUITE_P(Run, SteerTest,
                         ::testing::ValuesIn(std::vector<SteerCase>{
                             {.name = "insideTheRightThreshold", .x = 0.04f},
                             {.name = "pastTheRightThreshold", .x = 0.06f, .open = true, .worx = true},
                             {.name = "insideTheLeftThreshold", .x = -0.04f},
                             {.name = "pastTheLeftThreshold",
                              .x = -0.06f,
                              .open = true,
                              .left = true,
                              .worx = true,
                              .worxLeft = true},
                             {.name = "held", .x = 0.8f, .held = true},
                             {.name = "testPointerSteers", .x = -0.8f, .testPointer = true},
                             {.name = "rightRefusedByAWall", .x = 0.8f, .rightRefused = true, .worx = true},
                         }),
                         [](const auto& info) { return info.param.name; });

// ---- The run's lean -----------------------------------------------------------------------------------

struct LeanCase {
    std::string name;
    float x;
    bool testPointer;
    // Its sign runs against the stick's: -0.2 leans the character right and 0.2 leans it left,
    // while 0.05 is too small to lean it at all.
    float testMove;             // TestManager::TEST_MOVE_FOR_MC
    // Each frame covers 70% of the distance left to the target, which is 0 for straight on, 1 for
    // right and -1 for left. From 0.5 toward 1 this gives 1 - 0.5 * 0.3 = 0.85, then 1 - 0.15 *
    // 0.3 = 0.955; toward -1 it gives -1 + 1.5 * 0.3 = -0.55.
    std::vector<float> blends;  // "fRunBlend" after each of the first frames
};

std::ostream& operator<<(std::ostream& os, const LeanCase& c) {
    return os << c.name;
}

class RunLeanTest : public CharacterStatesTest, public ::testing::WithParamInterface<LeanCase> {};

TEST_P(RunLeanTest, shouldEaseTheRunBlendFromTheMiddleTowardTheSideItSteersTo) {
    const LeanCase& c = GetParam();
    // Cleared by hand, because this test enters the run by a cross-fade and never calls StartRun.
    rig.states->SetAnimatorStateParemeter_b("fPauseXMove", false);
    TestManager::TESTKEY = c.testPointer;
    TestManager::TEST_MOVE_FOR_MC = c.testMove;
    Joy(c.x);
    // The stick and the test pointer are set before this call, so the first stepped frame already
    // eases toward the right target. The cross-fade itself writes the starting blend, which is
    // checked before any frame runs.
    rig.states->CrossFade2Run(Kind::MAIN_ROLE_RUN_KIND_MIDDLE, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(RunBlend(), 0.5f) << "the middle kind starts at 0.5";
    for (std::size_t i = 0; i < c.blends.size(); ++i) {
        rt.Step();
        // A tolerance is used here because the rounding of the repeated easing adds up from frame
        // to frame.
        EXPECT_NEAR(RunBlend(), c.blends[i], 1e-5f) << "frame " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Run, RunLeanTest,
                         ::testing::ValuesIn(std::vector<LeanCase>{
                             {"straightOn", 0.0f, false, 0.0f, {0.15f, 0.045f, 0.0135f}},
                             {"insideTheThreshold", 0.04f, false, 0.0f, {0.15f, 0.045f, 0.0135f}},
                             {"right", 0.06f, false, 0.0f, {0.85f, 0.955f, 0.9865f}},
                             {"left", -0.5f, false, 0.0f, {-0.55f, -0.865f, -0.9595f}},
                             {"pointerToTheRight", -0.5f, true, -0.2f, {0.85f, 0.955f, 0.9865f}},
                             {"pointerToTheLeft", 0.5f, true, 0.2f, {-0.55f, -0.865f, -0.9595f}},
                             {"pointerAtTheCharacter", 0.5f, true, 0.05f, {0.15f, 0.045f, 0.0135f}},
                         }),
                         [](const auto& info) { return info.param.name; });

// The setters write straight to the animator's parameters, so no frame is stepped between a call
// and its check.
TEST_F(CharacterStatesTest, shouldStartTheRunBlendByKind) {
    const struct {
        Kind kind;
        float blend;
    } cases[] = {{Kind::MAIN_ROLE_RUN_KIND_LEFT, -1.0f},
                 {Kind::MAIN_ROLE_RUN_KIND_MIDDLE, 0.5f},
                 {Kind::MAIN_ROLE_RUN_KIND_RIGHT, 1.0f},
                 {static_cast<Kind>(7), 0.0f}};
    // The row order matters: the unknown kind 7 comes right after RIGHT, so its 0 must have been
    // written over a 1 and cannot be a value left from the start.
    for (const auto& c : cases) {
        rig.states->SetRunBlendVal(c.kind);
        EXPECT_FLOAT_EQ(RunBlend(), c.blend) << static_cast<int>(c.kind);
    }
    // Sets 1 first so that the fall back to 0 for the unknown kind below is a visible change. The
    // slash roll and near attack pairs that follow go from 1 to 0 in the same way.
    rig.states->SetRunInWallBlendVal(WallKind::MAIN_ROLE_RUN_IN_WALL_KIND_AT_RIGHT);
    EXPECT_FLOAT_EQ(rig.states->GetAnimatorStateParemeter_f("fRunInWallBlend"), 1.0f);
    rig.states->SetRunInWallBlendVal(static_cast<WallKind>(5));
    EXPECT_FLOAT_EQ(rig.states->GetAnimatorStateParemeter_f("fRunInWallBlend"), 0.0f);
    rig.states->SetSlashRollBlendVal(RollKind::MAIN_ROLE_SLASHROLL_KIND_RIGHT);
    EXPECT_FLOAT_EQ(rig.states->GetAnimatorStateParemeter_f("fSlashRoll"), 1.0f);
    rig.states->SetSlashRollBlendVal(RollKind::MAIN_ROLE_SLASHROLL_KIND_LEFT);
    EXPECT_FLOAT_EQ(rig.states->GetAnimatorStateParemeter_f("fSlashRoll"), 0.0f);
    rig.states->ChangeNearAttackUpParemter2(PublicConst::cStrParemeterfUpBlendTreeForNearAttack_FeverTime);
    EXPECT_FLOAT_EQ(rig.states->GetAnimatorStateParemeter_f("fUpBlendTreeForNearAttack"), 1.0f);
    rig.states->ChangeNearAttackUpParemter2Default();
    EXPECT_FLOAT_EQ(rig.states->GetAnimatorStateParemeter_f("fUpBlendTreeForNearAttack"), 0.0f);
}

// ---- The wall run ---------------------------------------------------------------------------------------

struct WallCase {
    std::string name;
    WallKind wall;
    float x;
    bool steersOff;  // from the frame after the push
};

std::ostream& operator<<(std::ostream& os, const WallCase& c) {
    return os << c.name;
}

class WallRunTest : public CharacterStatesTest, public ::testing::WithParamInterface<WallCase> {};

// Leaving the wall takes two frames. On the first the script sees the push and raises
// bNeedChargeXMovePos, with the controller still closed; on the second the sideways check runs
// because of that flag and opens the controller.
TEST_P(WallRunTest, shouldSteerOffTheWallOneFrameAfterAPushAwayFromIt) {
    const WallCase& c = GetParam();
    rig.states->SetAnimatorStateParemeter_b("fPauseXMove", false);
    Joy(c.x);
    rig.states->CrossFade2RunInWall(c.wall, 0.0f, 0.0f);
    rt.Step();
    const auto* wall = Script<MainPlayerStateBH_RUNINWALL>("RUNINWALL");
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->bCurrentOnLeft, c.wall == WallKind::MAIN_ROLE_RUN_IN_WALL_KIND_AT_LEFT);
    EXPECT_FALSE(XOpen()) << "no steering on the frame of the push";
    // For this state the flag is raised while running and not authored: it is false in the table
    // of scripts above and turns true only on a push away from the wall.
    EXPECT_EQ(wall->bNeedChargeXMovePos, c.steersOff);
    rt.Step();
    EXPECT_EQ(XOpen(), c.steersOff);
    if (c.steersOff) {
        // A right wall pushed with -0.5 must steer left, a left wall pushed with 0.5 must steer
        // right.
        EXPECT_EQ(XLeft(), c.x < 0.0f) << "away from the wall";
    }
}

// A push counts only if it points away from the wall and is strong enough: 0.3 off the left wall
// is too light and 0.5 suffices, while -0.9 into the same wall does nothing however strong it is.
INSTANTIATE_TEST_SUITE_P(
    Wall, WallRunTest,
    ::testing::ValuesIn(std::vector<WallCase>{
        {"leftWallLightPush", WallKind::MAIN_ROLE_RUN_IN_WALL_KIND_AT_LEFT, 0.3f, false},
        {"leftWallPushedOff", WallKind::MAIN_ROLE_RUN_IN_WALL_KIND_AT_LEFT, 0.5f, true},
        {"leftWallPushedInto", WallKind::MAIN_ROLE_RUN_IN_WALL_KIND_AT_LEFT, -0.9f, false},
        {"rightWallPushedOff", WallKind::MAIN_ROLE_RUN_IN_WALL_KIND_AT_RIGHT, -0.5f, true},
        {"rightWallPushedInto", WallKind::MAIN_ROLE_RUN_IN_WALL_KIND_AT_RIGHT, 0.5f, false},
    }),
    [](const auto& info) { return info.param.name; });

// ---- The strike -------------------------------------------------------------------------------------------

struct StrikeHeard : EventRegeisterWrapNonMono {
    // Both handlers write to this one list, so comparing it as a whole also checks the order of
    // the two kinds of event and that none came twice.
    std::vector<std::string> got;
    // The handlers capture this, so the object must not be copied or moved while they are
    // registered.
    StrikeHeard() {
        AddRegeistID<EventDefine::E_ShowWeapon>([this](EventDefine::E_ShowWeapon e) {
            got.push_back(std::string("weapon gun ") + (e.bShowGun ? "on" : "off") + " sword " +
                          (e.bShowSword ? "on" : "off"));
        });
        AddRegeistID<EventDefine::E_CloseCombatTriggered>([this](EventDefine::E_CloseCombatTriggered e) {
            got.push_back(std::string("close combat ") + (e.bEnter ? "in" : "out"));
        });
    }
};

// The strike clips' calls into the character, as "name index".
struct ClipCalls : engine::Behaviour {
    std::vector<std::string> got;
    void Awake() override {
        for (const char* name :
             {"AE_Block", "AE_StepInSlashAttack", "AE_SlashSwingEffect", "AE_SlashAttack"}) {
            // The name is captured by value because the loop variable is gone by the time a clip
            // calls the handler.
            engine::Messages::Register(this, name, [this, name](const engine::Message& m) {
                got.push_back(std::string(name) + " " + std::to_string(m.intParameter));
            });
        }
    }
};

// Follows one strike from its first frame to the run after it: the events on entry, the calls the
// clip makes, and the return to the run with the forward controller on.
TEST_F(CharacterStatesTest, shouldShowTheBladeAndPlayTheComboStepsClipThenRunOn) {
    StrikeHeard heard;
    // Added before the strike begins, so that the clip's earliest call is heard too.
    auto* calls = rig.go->AddComponent<ClipCalls>();
    rig.body->StartRun();
    rt.Step(5);
    // Selects the second combo step, and has to be set before the strike starts playing. The steps
    // count from 0, which is why three of the expected calls carry the index 1.
    rig.states->SetAnimatorStateParemeter_f("fNearAttackBlend", 0.5f);
    rig.states->CrossFade2RUNATTNEAR(0.0f, 0.05f);
    rt.Step();
    EXPECT_EQ(rig.states->MyCurrentMRAS, MRAS::MAIN_ROLE_ANI_STATE_RUNATTNEAR);
    EXPECT_EQ(heard.got, (std::vector<std::string>{"weapon gun off sword on", "close combat in"}));
    // 30 frames of 0.02 s make 0.6 s, enough for the 0.5 s clip and the change back to the run.
    rt.Step(30);  // the second step's clip is 0.5 s long
    // The lists must match exactly, so a call from a neighbouring combo step blended in would fail
    // the test as an extra entry.
    EXPECT_EQ(calls->got, (std::vector<std::string>{"AE_Block 0", "AE_StepInSlashAttack 1",
                                                    "AE_SlashSwingEffect 1", "AE_SlashAttack 1"}))
        << "the second combo step's clip alone";
    EXPECT_EQ(Current(), "RUN") << "back to the run when the clip ends";
    EXPECT_TRUE(rig.z->ControlerActivated());
}

TEST_F(CharacterStatesTest, shouldHoldTheRunDuringAStrikeWhereAuthoredAndRunOnAfterIt) {
    rig.body->StartRun();
    rt.Step(5);
    // Switches the hold on for this test on the script instance that the animator runs; it must be
    // set before the strike is entered.
    Script<MainPlayerStateBH_RUNATTNEAR>("RUNATTNEAR")->bCloseZSpeeder = true;
    rig.states->CrossFade2RUNATTNEAR(0.0f, 0.05f);
    rt.Step();
    EXPECT_FALSE(rig.z->ControlerActivated());
    // Opens the forward controller from outside in the middle of the strike. If the state closed
    // it only on entry, it would still be open after the next frame.
    rig.body->OpenCloseZSpeeder(true, true, -1.0f, -1.0f);
    rt.Step();
    EXPECT_FALSE(rig.z->ControlerActivated()) << "held again every frame";
    rig.states->CrossFade2Run(Kind::MAIN_ROLE_RUN_KIND_MIDDLE, 0.0f, 0.05f);
    rt.Step(4);
    EXPECT_EQ(Current(), "RUN");
    EXPECT_TRUE(rig.z->ControlerActivated());
}

// Three ways for a strike to end with no run to go back to. NeverStarted interrupts nothing: the
// strike plays to its end, but StartRun was not called before it.
enum class Cut { Stop, Death, NeverStarted };

struct CutCase {
    std::string name;
    Cut cut;
    std::string after;  // the state the character is in once the strike is over
};

std::ostream& operator<<(std::ostream& os, const CutCase& c) {
    return os << c.name;
}

class StrikeCutTest : public CharacterStatesTest, public ::testing::WithParamInterface<CutCase> {};

// The strike normally hands over to the run when its clip ends. Here that must not happen, and the
// character has to settle in the state of the row and stand still.
TEST_P(StrikeCutTest, shouldNotCarryOnACharacterWhoseRunDoesNotGoOnWhenTheStrikeEnds) {
    const CutCase& c = GetParam();
    if (c.cut != Cut::NeverStarted) {
        rig.body->StartRun();
        rt.Step(5);
    }
    rig.states->CrossFade2RUNATTNEAR(0.0f, 0.05f);
    rt.Step(3);
    // Makes sure that the cut below lands inside the strike and not after its clip has ended.
    ASSERT_EQ(Current(), "RUNATTNEAR");
    if (c.cut == Cut::Death) {
        EventManager::Call(EventDefine::E_GM_MainPlayerHPEvent(
            EventDefine::E_GM_MainPlayerHPEvent::GM_MAIN_HP_CHOICE::GM_MAIN_HP_KILL, {}));
    } else if (c.cut == Cut::Stop) {
        rig.body->StopPlayer();
    }
    // 40 frames are 0.8 s, time for the strike to be over and for a wrong return to the run to
    // show.
    rt.Step(40);
    EXPECT_EQ(Current(), c.after);
    EXPECT_FALSE(rig.z->ControlerActivated());
    // The position is compared over 10 more frames as well, since a closed forward controller does
    // not rule out that something else still moves the character.
    const float z = rig.body->CurrentPos().z;
    rt.Step(10);
    EXPECT_FLOAT_EQ(rig.body->CurrentPos().z, z);
}

INSTANTIATE_TEST_SUITE_P(Strike, StrikeCutTest,
                         ::testing::ValuesIn(std::vector<CutCase>{
                             {"stop", Cut::Stop, "IDLE"},
                             {"death", Cut::Death, "DEATH"},
                             {"neverStarted", Cut::NeverStarted, "IDLE"}}),
                         [](const auto& info) { return info.param.name; });

TEST_F(CharacterStatesTest, shouldPlayAStrikeBegunInBulletTimeAtItsOwnSpeedAndLeaveItAtTheSourceSpeed) {
    engine::GameObject::Create("ClientApp")->AddComponent<ClientApp>();
    rig.body->StartRun();
    rt.Step(5);
    // Bullet time has to be on before the strike begins, as the test is about the speed the strike
    // picks on entry.
    EventManager::Call(EventDefine::E_BulletTimeTriggered(true));
    rig.states->CrossFade2RUNATTNEAR(0.0f, 0.05f);
    rt.Step();
    EXPECT_FLOAT_EQ(Animator().Speed(), 1.2f);
    rt.Step(40);
    ASSERT_EQ(Current(), "RUN");
    // Compared with the helper's own source speed and not with a literal, so the check follows the
    // value the character was built with.
    EXPECT_FLOAT_EQ(Animator().Speed(), rig.states->AnimatorSrcSpeed()) << "also while bullet time lasts";
    // Comes after the last check on purpose: the speeds above must hold while bullet time is still
    // on.
    EventManager::Call(EventDefine::E_BulletTimeTriggered(false));
}

// ---- The slash roll -------------------------------------------------------------------------------------

struct RollCase {
    std::string name;
    RollKind kind;
    // Multiplied into the distance moved, so one comparison serves both sides: a move of -0.4 to
    // the left times -1 gives 0.4, which is above 0.
    float side;  // sign of the sideways move
};

std::ostream& operator<<(std::ostream& os, const RollCase& c) {
    return os << c.name;
}

class SlashRollTest : public CharacterStatesTest, public ::testing::WithParamInterface<RollCase> {};

// Starts a roll, waits for the clip to begin its sideways move, then leaves the state while that
// move is under way and checks that nothing of it goes on.
TEST_P(SlashRollTest, shouldRollToTheSideOfItsClipAndEndTheMoveWithTheState) {
    const RollCase& c = GetParam();
    const float x0 = rig.body->CurrentPos().x;
    rig.states->CrossFade2SlashRoll(c.kind, 0.0f, 0.0f);
    rt.Step(4);  // the roll clip fires its move a tenth in
    // The move is created by the clip's event and not by the cross-fade, so it exists only after
    // some frames. Without it the checks below would pass for the wrong reason.
    ASSERT_NE(rig.body->SlashMovePostionCharger, nullptr);
    rt.Step(2);
    EXPECT_GT((rig.body->CurrentPos().x - x0) * c.side, 0.0f);
    rig.states->CrossFade2Run(Kind::MAIN_ROLE_RUN_KIND_MIDDLE, 0.0f, 0.0f);
    rt.Step();
    // The move is held in two places, this pointer and the manager's list of sideways moves. Both
    // must be emptied, because an entry left in the list could go on pushing the character.
    EXPECT_EQ(rig.body->SlashMovePostionCharger, nullptr);
    EXPECT_TRUE(rig.body->PostionChargerManager.AllX.empty());
    const float x1 = rig.body->CurrentPos().x;
    rt.Step(5);
    EXPECT_FLOAT_EQ(rig.body->CurrentPos().x, x1) << "the roll ended with its state";
}

INSTANTIATE_TEST_SUITE_P(Roll, SlashRollTest,
                         ::testing::ValuesIn(std::vector<RollCase>{
                             {"left", RollKind::MAIN_ROLE_SLASHROLL_KIND_LEFT, -1.0f},
                             {"right", RollKind::MAIN_ROLE_SLASHROLL_KIND_RIGHT, 1.0f},
                         }),
                         [](const auto& info) { return info.param.name; });

}  // namespace
