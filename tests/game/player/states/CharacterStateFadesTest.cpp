// The main character's fades through the real frame loop on the shipped controller: the run, the stop
// and death fade to their states with their offsets and lengths; while a fade runs both states update,
// the outgoing one last; the state tables the animator helper builds from the scripts.
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "core/foundation/scene/AnimatorHelper.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "tests/game/player/states/StatesFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using states_test::CharacterStatesTest;
using states_test::kStep;
using states_test::MRAS;

// One action on the body and all it should lead to: values that hold as soon as the action
// returns, and the state, offset and lengths seen in the animator one frame later.
struct FadeCase {
    std::string name;
    std::function<void(RoleBodyShellMain&)> act;
    std::string state;
    MRAS value;
    float offset;      // seconds into the clip
    float duration;    // of the fade
    float clipLength;  // of the state's clip
    bool pauseXMove;   // "fPauseXMove" after the act
    bool running;      // the forward controller after the act
};

// GoogleTest uses this to print the parameter, so a failure names the case.
std::ostream& operator<<(std::ostream& os, const FadeCase& c) {
    return os << c.name;
}

class CharacterFadeTest : public CharacterStatesTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(CharacterFadeTest, shouldFadeToItsStateWithItsOffsetAndLength) {
    const FadeCase& c = GetParam();
    // Cases ending outside RUN first settle into a run: five frames are 0.1 s, enough for the 0.05
    // s fade. Cases ending in RUN start from IDLE, or there would be no change of state to
    // observe.
    if (c.state != "RUN") {
        rig.body->StartRun();
        rt.Step(5);
        ASSERT_EQ(Current(), "RUN");
    }
    c.act(*rig.body);
    // Checked before any frame is stepped: the parameter and the forward controller change with
    // the call itself, while the animator follows on the next frame.
    EXPECT_EQ(rig.states->GetAnimatorStateParemeter_b("fPauseXMove"), c.pauseXMove);
    EXPECT_EQ(rig.z->ControlerActivated(), c.running);

    rt.Step();
    EXPECT_EQ(rig.states->MyCurrentMRAS, c.value) << "entered as the fade starts";
    ASSERT_TRUE(Animator().IsInTransition());
    const engine::AnimatorStateInfo next = Animator().GetNextAnimatorStateInfo();
    EXPECT_EQ(next.name, c.state);
    EXPECT_NEAR(next.length, c.clipLength, 1e-5f);
    // The first frame has already advanced the clip by one step. For the stop this is (0.1 + 0.02)
    // / 1.0 = 0.12, for the death 0.12 / 1.5 = 0.08.
    EXPECT_NEAR(next.normalizedTime, (c.offset + kStep) / c.clipLength, 1e-4f);

    // Rounds up to whole frames: 0.125 / 0.02 is 6.25 and gives 7, 0.05 / 0.02 is 2.5 and gives 3.
    // The small subtraction keeps a whole quotient that floating point puts slightly too high from
    // costing an extra frame.
    const int frames = static_cast<int>(std::ceil(c.duration / kStep - 1e-4f));
    // One frame has been stepped already and the last is stepped separately below. Of 7 frames
    // this runs 5, of 3 it runs 1.
    rt.Step(frames - 2);
    EXPECT_TRUE(Animator().IsInTransition()) << "still fading one frame before its end";
    rt.Step();
    EXPECT_FALSE(Animator().IsInTransition());
    EXPECT_EQ(Current(), c.state);
}

INSTANTIATE_TEST_SUITE_P(Character, CharacterFadeTest,
                         ::testing::ValuesIn(std::vector<FadeCase>{
                             {"startRun", [](RoleBodyShellMain& b) { b.StartRun(); }, "RUN",
                              MRAS::MAIN_ROLE_ANI_STATE_RUN, 0.0f, 0.05f, 0.6f, false, true},
                             {"stop", [](RoleBodyShellMain& b) { b.StopPlayer(); }, "IDLE",
                              MRAS::MAIN_ROLE_ANI_STATE_IDLE, 0.1f, 0.125f, 1.0f, true, false},
                             {"death",
                              [](RoleBodyShellMain&) {
                                  // Death is triggered through the event, not by a call on the
                                  // body, so the event's handling is covered as well.
                                  EventManager::Call(EventDefine::E_GM_MainPlayerHPEvent(
                                      EventDefine::E_GM_MainPlayerHPEvent::GM_MAIN_HP_CHOICE::GM_MAIN_HP_KILL,
                                      {}));
                              },
                              "DEATH", MRAS::MAIN_ROLE_ANI_STATE_DEATH, 0.1f, 0.125f, 1.5f, true, false},
                             {"restart",
                              [](RoleBodyShellMain& b) {
                                  // Stop and start follow each other without a frame between them.
                                  // The later request has to win, giving the same result as a
                                  // plain start.
                                  b.StopPlayer();
                                  b.StartPlayer();
                              },
                              "RUN", MRAS::MAIN_ROLE_ANI_STATE_RUN, 0.0f, 0.05f, 0.6f, false, true},
                         }),
                         [](const auto& info) { return info.param.name; });

TEST_F(CharacterStatesTest, shouldUpdateBothStatesDuringAFadeTheOutgoingOneLast) {
    ASSERT_EQ(Current(), "IDLE");
    rig.body->StartRun();
    // A snapshot per frame, so the whole sequence is recorded first and then judged by index.
    struct Frame {
        MRAS current, last;
        bool fading;
        float blend;
    };
    std::vector<Frame> frames;
    for (int i = 0; i < 5; ++i) {
        rt.Step();
        frames.push_back(
            {rig.states->MyCurrentMRAS, rig.states->MyLastMRAS, Animator().IsInTransition(), RunBlend()});
    }
    const MRAS run = MRAS::MAIN_ROLE_ANI_STATE_RUN;
    const MRAS idle = MRAS::MAIN_ROLE_ANI_STATE_IDLE;
    // The 0.05 s fade takes three frames of 0.02 s; the run's lean eases from its first frame.
    const float blends[] = {0.15f, 0.045f, 0.0135f, 0.00405f, 0.001215f};
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].current, run) << "frame " << i;
        // At index 2 the fade is over, yet the last state is still IDLE: the outgoing state gets
        // its final update in the frame that ends the fade. From index 3 only the run updates.
        EXPECT_EQ(frames[i].last, i < 3 ? idle : run) << "frame " << i;
        EXPECT_EQ(frames[i].fading, i < 2) << "frame " << i;
        // Each expected value is 0.3 times the one before, as in 0.15 to 0.045. The easing
        // therefore runs once per frame from the first one, without waiting for the fade to end.
        EXPECT_NEAR(frames[i].blend, blends[i], 1e-5f) << "frame " << i << ": the incoming run updates too";
    }
}

// ---- The state tables
// ---------------------------------------------------------------------------------------

TEST_F(CharacterStatesTest, shouldMapEveryStateValueToItsNameAndBack) {
    const std::vector<std::pair<MRAS, std::string>> states{
        {MRAS::MAIN_ROLE_ANI_STATE_IDLE, "IDLE"},
        {MRAS::MAIN_ROLE_ANI_STATE_RUN, "RUN"},
        {MRAS::MAIN_ROLE_ANI_STATE_FALL, "FALL"},
        {MRAS::MAIN_ROLE_ANI_STATE_CLIMB, "CLIMB"},
        {MRAS::MAIN_ROLE_ANI_STATE_RUNINWALL, "RUNINWALL"},
        {MRAS::MAIN_ROLE_ANI_STATE_BELOWSLIDE, "BELOWSLIDE"},
        {MRAS::MAIN_ROLE_ANI_STATE_JUMP, "JUMP"},
        {MRAS::MAIN_ROLE_ANI_STATE_RUNATTNEAR, "RUNATTNEAR"},
        {MRAS::MAIN_ROLE_ANI_STATE_RUNATTFAR, "RUNATTFAR"},
        {MRAS::MAIN_ROLE_ANI_STATE_UPSLIDE, "UPSLIDE"},
        {MRAS::MAIN_ROLE_ANI_STATE_SLASHROLL, "SLASHROLL"},
        {MRAS::MAIN_ROLE_ANI_STATE_DEATH, "DEATH"},
    };
    // Equal sizes rule out an additional value in the table that the loop below would not notice.
    EXPECT_EQ(rig.states->kStateEnum2Name().size(), states.size());
    for (const auto& [value, name] : states) {
        EXPECT_EQ(rig.states->GetNameByMRAS(value), name);
        EXPECT_EQ(rig.states->GetMRASByName(name), value);
    }
    // Two names lead to the same value, but the way back gives only "CLIMB", as the loop above has
    // checked.
    EXPECT_EQ(rig.states->GetMRASByName("CLIMB2ND"), MRAS::MAIN_ROLE_ANI_STATE_CLIMB)
        << "the climb's second phase";
    EXPECT_EQ(rig.states->GetNameByMRAS(MRAS::MAIN_ROLE_ANI_STATE_INVALID), "");
    // 42 belongs to no state. Unknown values give an empty name and unknown names give INVALID, so
    // a caller can test the result and needs no exception handling.
    EXPECT_EQ(rig.states->GetNameByMRAS(static_cast<MRAS>(42)), "");
    EXPECT_EQ(rig.states->GetMRASByName(""), MRAS::MAIN_ROLE_ANI_STATE_INVALID);
    EXPECT_EQ(rig.states->GetMRASByName("SWIM"), MRAS::MAIN_ROLE_ANI_STATE_INVALID);
}

TEST_F(CharacterStatesTest, shouldClimbThroughBothPhasesAsOneClimb) {
    rig.states->CrossFade2CLIMB(0.1f, 0.125f);
    // 40 frames are 0.8 s, long enough to leave the grab and finish the change to the second
    // phase.
    rt.Step(40);  // the 0.45 s grab, then its second phase
    EXPECT_EQ(Current(), "CLIMB2ND");
    EXPECT_EQ(rig.states->MyCurrentMRAS, MRAS::MAIN_ROLE_ANI_STATE_CLIMB);
    // Both phases report CLIMB, so once the change between them is over the last state equals the
    // current one.
    EXPECT_EQ(rig.states->MyLastMRAS, MRAS::MAIN_ROLE_ANI_STATE_CLIMB);
}

// A controller whose scripts leave gaps: a state without a script, a script without a name, two
// scripts of one value.
const char* kGappy = R"({
  "parameters": [{"name": "fPauseXMove", "type": "Bool"}],
  "layers": [{"defaultState": "Stand", "states": [
    {"name": "Stand", "loop": true,
     "behaviours": [{"type": "MainPlayerStateBH_IDLE", "fields": {"kMyStateName": "Stand", "kMyState": 0}}]},
    {"name": "Bare", "loop": true},
    {"name": "Nameless", "loop": true,
     "behaviours": [{"type": "MainPlayerStateBH_FALL", "fields": {"kMyState": 2}}]},
    {"name": "Sprint", "loop": true,
     "behaviours": [{"type": "MainPlayerStateBH_RUN", "fields": {"kMyStateName": "Sprint", "kMyState": 1}}]},
    {"name": "Dash", "loop": true,
     "behaviours": [{"type": "MainPlayerStateBH_RUN", "fields": {"kMyStateName": "Dash", "kMyState": 1}}]}
  ]}]
})";

TEST(AnimatorHelperMainPlayerTables, shouldFileOnlyNamedScriptsAndNameAValueAfterItsFirstState) {
    // The controller's JSON names its scripts by type, so those types have to be registered before
    // it is loaded.
    RegisterGameLayerComponents();
    engine::HeadlessRuntime rt{kStep};
    engine::LogCapture log(false);
    auto controller = engine::AnimatorController::FromJson(nlohmann::json::parse(kGappy), "Gappy", "gappy");
    engine::GameObject* go = engine::GameObject::Create("Gappy");
    auto* animator = go->AddComponent<engine::Animator>();
    // Set before the helper is added, because the helper builds its tables from the controller's
    // scripts when it is created.
    animator->SetController(controller);
    auto* helper = go->AddComponent<AnimatorHelperMainPlayer>();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    // Sprint and Dash both declare value 1. The first in the list supplies the name for the value,
    // while both names lead back to it.
    EXPECT_EQ(helper->GetNameByMRAS(MRAS::MAIN_ROLE_ANI_STATE_RUN), "Sprint");
    EXPECT_EQ(helper->GetMRASByName("Dash"), MRAS::MAIN_ROLE_ANI_STATE_RUN);
    EXPECT_EQ(helper->GetNameByMRAS(MRAS::MAIN_ROLE_ANI_STATE_FALL), "") << "a script without a name";
    EXPECT_EQ(helper->GetMRASByName("Bare"), MRAS::MAIN_ROLE_ANI_STATE_INVALID) << "a state without a script";

    // Gives the animator a frame to enter its default state, Stand, before any fade is requested.
    rt.Step();
    helper->CrossFade2Fall(0.0f, 0.0f);  // no state declares it: nothing happens
    rt.Step();
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "Stand");
    // The target comes from the table and not from a fixed "RUN", a state this controller does not
    // have. With a zero-length fade, one frame is enough to arrive.
    helper->CrossFade2Run(PublicConst::MAIN_ROLE_RUN_KIND::MAIN_ROLE_RUN_KIND_MIDDLE, 0.0f, 0.0f);
    rt.Step();
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().name, "Sprint");
    EXPECT_EQ(helper->MyCurrentMRAS, MRAS::MAIN_ROLE_ANI_STATE_RUN);
}

}  // namespace
