// The pointer-follow test mode: a held pointer that slid far enough drags the object's X toward it, the
// level's events allow and block steering, and bullet time gives it back just before its end.
#include "core/data/TuningValues.h"
#include "core/events/EventDefineCombat.h"
#include "core/events/EventDefineProgress.h"
#include "core/events/EventManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/ui/UiSystem.h"
#include "game/player/MainRoleSpeedXText.h"
#include "game/player/TestManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The camera stands at x = 0, so a press here lies over the role's starting x and a slide to
// either side gives a target of that sign.
constexpr engine::Vec2 kCentre{540, 960};

class MainRoleSpeedXTextTest : public ::testing::Test {
protected:
    MainRoleSpeedXTextTest() {
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        // The tag has to be set before the first frame, in which the component looks for its
        // camera.
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 0, -10});
        camera = cam->AddComponent<engine::Camera>();
        role = engine::GameObject::Create("Role");
        test = role->AddComponent<MainRoleSpeedXText>();
        // Set before the step below, so TestManager::TESTKEY is already true when a test body
        // begins.
        test->TestKey = true;
        rt.Step();  // started: the camera is found
    }
    // These switches are static and outlive the fixture; left set, they would carry over into the
    // next test.
    ~MainRoleSpeedXTextTest() override {
        TestManager::TESTKEY = false;
        TestManager::TEST_MOVE_FOR_MC = 0.0f;
    }

    engine::UiSystem& Ui() { return engine::UiSystem::Get(); }
    float X() const { return role->transform()->Position().x; }
    // The pointer's world x at the role's depth, as the camera sees it.
    float WorldX(engine::Vec2 screen) const {
        // A screen point needs a depth before it can be turned into a world position, so the
        // role's own depth is taken from the camera first.
        const float depth = camera->WorldToScreenPoint(role->transform()->Position()).z;
        return camera->ScreenToWorldPoint({screen.x, screen.y, depth}).x;
    }

    engine::HeadlessRuntime rt;
    engine::Camera* camera = nullptr;
    engine::GameObject* role = nullptr;
    MainRoleSpeedXText* test = nullptr;
};

// ---- Following the pointer -----------------------------------------------------------------------------

struct FollowCase {
    std::string name;
    bool allowed;
    // The table tries 40 px, which must not start a follow, and 300 px, which must.
    float slide;  // pixels from the press, along x
    float maxFollow;
    bool follows;
    // Lets gtest print a failing case by its name instead of its raw bytes.
    friend void PrintTo(const FollowCase& c, std::ostream* os) { *os << c.name; }
};

class FollowTable : public MainRoleSpeedXTextTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(FollowTable, shouldDragXTowardTheHeldPointerOnceItSlidFarEnough) {
    const FollowCase& c = GetParam();
    test->maxFollowDistance = c.maxFollow;
    if (c.allowed) {
        // Steering starts out blocked, and this is one of the events that open it. The "blocked"
        // row skips it and expects the role to stay put.
        EventManager::Call(EventDefine::E_SelectPowerUp(0));
    }
    const engine::Vec2 to = kCentre + engine::Vec2{c.slide, 0};
    Ui().QueuePointer(engine::PointerAction::Down, kCentre);
    Ui().QueuePointer(engine::PointerAction::Move, to, 1);
    // The move is queued one frame after the press, so the second of these frames is the first
    // that follows. The loop below therefore checks frame 0 without stepping.
    rt.Step(2);
    EXPECT_TRUE(TestManager::TESTKEY);
    // The limit applies to the target and not to the step. With a limit of 0.5 and a pointer
    // beyond it, X goes 0.05, 0.095, 0.1355, 0.17195.
    const float target = engine::math::Clamp(WorldX(to), -c.maxFollow, c.maxFollow);
    // Each frame a sixth of a second's share of the way: 6 × 1/60 = 0.1.
    float expected = 0.0f;
    for (int frame = 0; frame < 4; ++frame) {
        if (frame > 0) {
            rt.Step();
        }
        if (c.follows) {
            expected += (target - expected) * 0.1f;
        }
        EXPECT_NEAR(X(), expected, 1e-4f) << frame;
        // The switch holds the signed distance still to go, measured after the move: 0.05 - 0.5 =
        // -0.45 on the first frame of that example.
        EXPECT_NEAR(TestManager::TEST_MOVE_FOR_MC, c.follows ? expected - target : 0.0f, 1e-4f) << frame;
    }
    // Lifting zeroes the distance but leaves X where it had got to; the role neither finishes the
    // way nor returns.
    Ui().QueuePointer(engine::PointerAction::Up, to);
    rt.Step();
    EXPECT_FLOAT_EQ(TestManager::TEST_MOVE_FOR_MC, 0.0f);
    EXPECT_NEAR(X(), expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, FollowTable,
                         ::testing::ValuesIn(std::vector<FollowCase>{
                             {"right", true, 300.0f, 5.0f, true},
                             {"left", true, -300.0f, 5.0f, true},
                             {"clampedToMaxFollowDistance", true, 300.0f, 0.5f, true},
                             {"shortSlideHolds", true, 40.0f, 5.0f, false},
                             {"blocked", false, 300.0f, 5.0f, false},
                         }),
                         [](const auto& info) { return info.param.name; });

// Steering is open and the slide is the one that follows in the "right" row, so the key is what
// holds the role still. TESTKEY was true after the constructor's frame and must drop again.
TEST_F(MainRoleSpeedXTextTest, shouldLeaveEverythingAloneWithTheTestKeyOff) {
    test->TestKey = false;
    EventManager::Call(EventDefine::E_SelectPowerUp(0));
    Ui().QueuePointer(engine::PointerAction::Down, kCentre);
    Ui().QueuePointer(engine::PointerAction::Move, kCentre + engine::Vec2{300, 0}, 1);
    rt.Step(4);
    EXPECT_FALSE(TestManager::TESTKEY);
    EXPECT_FLOAT_EQ(X(), 0.0f);
}

TEST_F(MainRoleSpeedXTextTest, shouldClearTheSwitchesWhenItGoes) {
    // Given a value other than zero, so that the check below proves it was cleared. The listener
    // count shows that the component also unsubscribed from the bus.
    TestManager::TEST_MOVE_FOR_MC = 1.0f;
    EXPECT_TRUE(TestManager::TESTKEY);
    engine::Destroy(role);
    rt.Step();
    EXPECT_FALSE(TestManager::TESTKEY);
    EXPECT_FLOAT_EQ(TestManager::TEST_MOVE_FOR_MC, 0.0f);
    EXPECT_EQ(EventManager::ListenerCount<EventDefine::E_BulletTimeTriggered>(), 0u);
}

// ---- Allowing and blocking -----------------------------------------------------------------------------

struct SteerCase {
    std::string name;
    // Wrapped in a function because the event has to go out inside the test body, after the
    // fixture's component has started listening.
    std::function<void()> fire;
    bool openBefore;
    bool openAfter;
    friend void PrintTo(const SteerCase& c, std::ostream* os) { *os << c.name; }
};

class SteerTable : public MainRoleSpeedXTextTest, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(SteerTable, shouldAllowOrBlockSteeringOnTheLevelsEvents) {
    const SteerCase& c = GetParam();
    if (c.openBefore) {
        EventManager::Call(EventDefine::E_SelectPowerUp(0));
    }
    // Confirms the starting state first; otherwise an event that does nothing could pass on a
    // state that was already there.
    ASSERT_EQ(test->PlayerXOpenKey(), c.openBefore);
    c.fire();
    EXPECT_EQ(test->PlayerXOpenKey(), c.openAfter);
}

using namespace EventDefine;
// The stop event works both ways: true blocks and false allows. Bullet time does not, since
// leaving it keeps whatever state it finds, and so that event is tried from both a blocked and an
// open start.
INSTANTIATE_TEST_SUITE_P(
    Cases, SteerTable,
    ::testing::ValuesIn(std::vector<SteerCase>{
        {"weaponChosen", [] { EventManager::Call(E_MainPlayerStartSelectWeapon(3)); }, false, true},
        {"powerUpChosen", [] { EventManager::Call(E_SelectPowerUp(0)); }, false, true},
        {"checkpointChoiceDone", [] { EventManager::Call(E_ChoiceStartCheckLevelFinish()); }, false, true},
        {"resumed", [] { EventManager::Call(E_MainPlayerStopOrResume(false)); }, false, true},
        {"levelUp", [] { EventManager::Call(E_LevelUpInStage(10, 2)); }, true, false},
        {"gameFinished", [] { EventManager::Call(E_GameFinishDisplayEvent(true)); }, true, false},
        {"died", [] { EventManager::Call(E_MainPlayerDie(true)); }, true, false},
        {"chapterFinished", [] { EventManager::Call(E_ChapterFinish()); }, true, false},
        {"stopped", [] { EventManager::Call(E_MainPlayerStopOrResume(true)); }, true, false},
        {"bulletTimeEntered", [] { EventManager::Call(E_BulletTimeTriggered(true)); }, true, false},
        {"bulletTimeLeftKeepsBlocked", [] { EventManager::Call(E_BulletTimeTriggered(false)); }, false,
         false},
        {"bulletTimeLeftKeepsOpen", [] { EventManager::Call(E_BulletTimeTriggered(false)); }, true, true},
    }),
    [](const auto& info) { return info.param.name; });

TEST_F(MainRoleSpeedXTextTest, shouldGiveSteeringBackJustBeforeTheBulletTimesEnd) {
    EventManager::Call(EventDefine::E_SelectPowerUp(0));
    // Starts at 2 so that the zero after entering bullet time is a visible change.
    TestManager::TEST_MOVE_FOR_MC = 2.0f;
    EventManager::Call(EventDefine::E_BulletTimeTriggered(true));
    EXPECT_TRUE(test->BulletTimeEnter());
    EXPECT_FALSE(test->PlayerXOpenKey());
    EXPECT_FLOAT_EQ(TestManager::TEST_MOVE_FOR_MC, 0.0f);
    // Steering returns 0.02 s before the bullet time's length is used up. The two runs stop 0.05 s
    // before and 0.05 s after that moment, which leaves room for whole frames.
    const float open = TuningValues().cfBulletTimeLen - 0.02f;
    rt.RunFor(open - 0.05f);
    EXPECT_FALSE(test->PlayerXOpenKey());
    rt.RunFor(0.1f);
    // No leaving event has been sent yet, so it is the component's own count that opened steering.
    EXPECT_TRUE(test->PlayerXOpenKey());
    EXPECT_GT(test->BulletTimeCounter(), open);

    // Leaving resets the count as well as the flag, so the next bullet time is counted from zero.
    EventManager::Call(EventDefine::E_BulletTimeTriggered(false));
    EXPECT_FALSE(test->BulletTimeEnter());
    EXPECT_FLOAT_EQ(test->BulletTimeCounter(), 0.0f);
}

// Counting depends on TestKey: after four seconds of frames the counter is still zero, so it
// cannot open steering.
TEST_F(MainRoleSpeedXTextTest, shouldNotCountBulletTimeWithTheTestKeyOff) {
    test->TestKey = false;
    EventManager::Call(EventDefine::E_BulletTimeTriggered(true));
    rt.RunFor(4.0);
    EXPECT_FALSE(test->PlayerXOpenKey());
    EXPECT_FLOAT_EQ(test->BulletTimeCounter(), 0.0f);
}

}  // namespace
