// Chapter 0's course played through the real frame loop (1/60 s frames, fake clock) with scripted
// touches on the real joystick: the character is steered right into the side wall and back, then runs
// the course's terrain features one after the other, and the test follows the states it goes through,
// its height and its HP.
#include "core/app/ClientApp.h"
#include "core/app/GameSceneManager.h"
#include "core/events/EventDefine.h"
#include "core/events/EventManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/ui/UiSystem.h"
#include "game/player/MainRoleSpeedControlerX.h"
#include "game/player/MainRoleSpeedControlerZ.h"
#include "game/player/RoleBodyShellMain.h"
#include "game/player/states/AnimatorHelperMainPlayer.h"
#include "tests/game/ChapterZeroBoot.h"
#include "tests/game/ChapterZeroScenario.h"
#include "tests/game/player/ChapterStick.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using STATE = PublicConst::MAIN_ROLE_ANI_STATE;

class ChapterZeroTerrain : public ChapterZeroScenario {
protected:
    void SetUp() override {
        ChapterZeroScenario::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_NO_FATAL_FAILURE(StartTheRun());
    }

    // One frame; the state entered is noted when it changes, and `each` sees the frame.
    void Frame() {
        rt->Step();
        const STATE s = State();
        if (states.empty() || states.back() != s) {
            states.push_back(s);
        }
    }
    // Frames until `done` holds, at most `seconds` of frames; true when it came.
    bool Until(double seconds, const std::function<bool()>& done) {
        for (int f = 0; f < static_cast<int>(seconds * 60.0); ++f) {
            if (done()) {
                return true;
            }
            if (hero) {
                Frame();
            } else {
                rt->Step();
            }
        }
        return done();
    }
    // The states entered since the last call.
    std::vector<STATE> TakeStates() {
        std::vector<STATE> out;
        out.swap(states);
        if (!out.empty()) {
            states.push_back(out.back());
        }
        return out;
    }
    engine::Vec3 At() const { return hero->CurrentPos(); }

    std::vector<STATE> states;
};

constexpr STATE RUN = STATE::MAIN_ROLE_ANI_STATE_RUN;
constexpr STATE JUMP = STATE::MAIN_ROLE_ANI_STATE_JUMP;
constexpr STATE FALL = STATE::MAIN_ROLE_ANI_STATE_FALL;
constexpr STATE CLIMB = STATE::MAIN_ROLE_ANI_STATE_CLIMB;
constexpr STATE RUNINWALL = STATE::MAIN_ROLE_ANI_STATE_RUNINWALL;
constexpr STATE BELOWSLIDE = STATE::MAIN_ROLE_ANI_STATE_BELOWSLIDE;
constexpr STATE UPSLIDE = STATE::MAIN_ROLE_ANI_STATE_UPSLIDE;
using States = std::vector<STATE>;

TEST_F(ChapterZeroTerrain, shouldSteerWithTheJoystickAndPassEveryTerrainFeatureOfTheCourse) {
    engine::LogCapture capture(false);
    ChapterStick stick;

    // ---- Steering: full right into the side wall, which stops the body half a unit short of it.
    stick.Press();
    Frame();
    stick.Deflect(1.0f);
    ASSERT_TRUE(Until(1.0, [this] { return hero->LastXSpeed > 0; }));
    EXPECT_NEAR(hero->LastXSpeed, 26.0f, 1e-3f) << "2 + 24 x at full deflection";
    float x = At().x;
    for (int f = 0; f < 40; ++f) {
        Frame();
        ASSERT_GE(At().x, x) << "frame " << f;
        ASSERT_LE(At().x, 3.0f + 1e-4f) << "frame " << f;
        x = At().x;
    }
    EXPECT_NEAR(At().x, 3.0f, 1e-4f) << "held by the right wall (its face at 3.5)";
    EXPECT_FLOAT_EQ(hero->LastXSpeed, 0.0f);

    // ---- Back to the middle at half deflection to the left, then let go: the body stops there.
    stick.Deflect(-0.5f);
    ASSERT_TRUE(Until(1.0, [this] { return hero->LastXSpeed < 0; }));
    EXPECT_NEAR(hero->LastXSpeed, -14.0f, 1e-3f) << "2 + 24 |x| at half deflection";
    ASSERT_TRUE(Until(1.0, [this] { return At().x < 0.3f; }));
    stick.Release();
    Frame();
    Frame();
    x = At().x;
    EXPECT_NEAR(x, 0.0f, 0.5f);
    for (int f = 0; f < 10; ++f) {
        Frame();
        ASSERT_FLOAT_EQ(At().x, x) << "no steering without the stick";
    }
    ASSERT_LT(At().z, 30.0f) << "all before the first feature";
    TakeStates();

    // ---- The trap in the middle lane takes a tenth of the HP, once.
    ASSERT_TRUE(Until(2.0, [this] { return At().z > 36; }));
    EXPECT_FLOAT_EQ(hero->fCurrentHP, 0.9f * hero->fMaxHP);

    // ---- Over the edge: a step-off jump lands on the far side.
    ASSERT_TRUE(Until(3.0, [this] { return At().z > 56 && hero->OnGround(); }));
    EXPECT_EQ(TakeStates(), (States{RUN, JUMP, FALL, RUN}));
    EXPECT_NEAR(At().y, 0.0f, 1e-4f);

    // ---- Under the bar and up over the hurdle, each time back to the run.
    ASSERT_TRUE(Until(3.0, [this] { return At().z > 90; }));
    EXPECT_EQ(TakeStates(), (States{RUN, BELOWSLIDE, RUN}));
    ASSERT_TRUE(Until(3.0, [this] { return At().z > 115; }));
    EXPECT_EQ(TakeStates(), (States{RUN, UPSLIDE, RUN}));

    // ---- Up the wall in pull-ups, over its top onto the ground there, and off its far edge.
    int pullUps = 0;
    float y = At().y;
    ASSERT_TRUE(Until(3.0, [&] {
        if (State() == CLIMB && At().y > y + 3.0f) {
            ++pullUps;  // a pull-up starts 5 up in one step
        }
        y = At().y;
        return At().z > 137 && hero->OnGround() && State() == RUN;
    }));
    EXPECT_EQ(TakeStates(), (States{RUN, CLIMB, FALL, RUN}));
    EXPECT_EQ(pullUps, 2) << "the wall is 10 high, a pull-up about 7";
    EXPECT_NEAR(At().y, 10.0f, 1e-4f) << "on the top";
    ASSERT_TRUE(Until(3.0, [this] { return At().z > 150 && hero->OnGround(); }));
    EXPECT_EQ(TakeStates(), (States{RUN, JUMP, FALL, RUN}));
    EXPECT_NEAR(At().y, 0.0f, 1e-4f);

    // ---- The pit with the panel on its left: steer left just before its edge, into the panel in the
    // air, run along it with the stick let go, and push off where it ends, over the rest of the pit.
    ASSERT_TRUE(Until(2.0, [this] { return At().z > 182; }));
    stick.Press();
    Frame();
    stick.Deflect(-0.25f);
    ASSERT_TRUE(Until(1.0, [this] { return hero->InWallWalking(); }));
    stick.Release();
    EXPECT_GT(At().z, 186.0f) << "on the panel (z 186 to 201)";
    EXPECT_LT(At().z, 195.0f);
    EXPECT_NEAR(At().x, -3.1f, 1e-4f) << "0.1 off the panel's face";
    const float wallHeight = At().y;
    for (int f = 0; f < 30; ++f) {
        Frame();
        ASSERT_TRUE(hero->InWallWalking()) << "frame " << f;
        ASSERT_FLOAT_EQ(At().y, wallHeight);
        ASSERT_FLOAT_EQ(At().x, -3.1f);
    }
    ASSERT_TRUE(Until(2.0, [this] { return !hero->InWallWalking(); }));
    EXPECT_GT(At().z, 201.0f) << "where the panel ends";
    ASSERT_TRUE(Until(3.0, [this] { return hero->OnGround(); }));
    EXPECT_EQ(TakeStates(), (States{RUN, JUMP, RUNINWALL, FALL, RUN}));
    EXPECT_GT(At().z, 209.0f) << "past the pit";
    EXPECT_GT(At().x, -2.0f) << "pushed off the panel";
    EXPECT_NEAR(At().y, 0.0f, 1e-4f);

    // ---- The big-jump pad carries the character high over the wide gap.
    float top = 0;
    ASSERT_TRUE(Until(4.0, [&] {
        top = std::max(top, At().y);
        return At().z > 262 && hero->OnGround();
    }));
    EXPECT_EQ(TakeStates(), (States{RUN, JUMP, FALL, RUN}));
    EXPECT_GT(top, 40.0f) << "the big jump's curve peaks at about 44";

    // ---- The speed zone doubles the game's time scale.
    ASSERT_TRUE(Until(2.0, [this] { return At().z > 283; }));
    EXPECT_FLOAT_EQ(ClientApp::CurrentGameTimeScale(), 2.0f);

    // ---- The last gap has no far side in reach: the catch floor takes the character, the run holds
    // a second and goes on (the reborn points the map patterns give come with them; without any the
    // character stays where it was caught).
    ASSERT_TRUE(Until(3.0, [this] { return !hero->MySpeedControlerZ()->ControlerActivated(); }));
    EXPECT_EQ(TakeStates(), (States{RUN, JUMP, FALL}));
    EXPECT_TRUE(hero->PostionChargerManager.AllY.empty()) << "the jump's curve is dropped";
    EXPECT_LT(At().y, -15.0f);
    ASSERT_TRUE(Until(1.0, [this] { return hero->MySpeedControlerZ()->ControlerActivated(); }));

    for (const engine::LogLine& l : capture.Lines()) {
        EXPECT_NE(l.level, engine::LogLevel::Error) << l.text;
    }
}

}  // namespace
