/*
 * Tests the joystick without a controler: touches are played on the rig, and its two callbacks
 * record the clicks and slashes it recognises. Init2DoOnDrag() has to run before a touch counts,
 * since it binds the canvas and puts the stick at rest. Gesture cases place durations, distances
 * and turns on either side of a limit, while axis cases hold a drag and read the deflection before
 * lifting. The remaining tests cover priming, live thresholds, the clock used and the stored
 * settings.
 */
#include "core/data/PublicConst.h"
#include "engine/core/Log.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/ui/UiSystem.h"
#include "tests/game/player/JoystickTouch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::PointerAction;
using engine::Vec2;
using joystick_test::Flick;
using joystick_test::HoldThenStroke;
using joystick_test::JoystickRig;
using joystick_test::kCentre;
using joystick_test::Tap;
using joystick_test::Touch;

// At this step a frame count reads as hundredths of a second: Tap(69, ...) is held for 0.69 s and
// Flick(14, ...) lasts 0.14 s.
constexpr double kStep = 0.01;  // one frame; gesture times below are whole frames

// Rests, strokes by `first` `firstMoves` times, then turns to `second` for `secondMoves` moves.
Touch HoldStrokeTurn(Vec2 first, int firstMoves, Vec2 second, int secondMoves) {
    Touch t;
    t.Down(0, kCentre);
    // The first leg starts at frame 100, after a rest of one second. The second starts on the
    // frame right after the first leg's last move, so the turn comes without a pause.
    Vec2 turn = t.Moves(100, kCentre, first, firstMoves);
    Vec2 end = t.Moves(100 + firstMoves, turn, second, secondMoves);
    t.Up(t.LastFrame() + 1, end);
    return t;
}

// Angles run from +x towards +y: Dir(11, 20) is about {19.63, 3.82}.
Vec2 Dir(float degrees, float length) {
    float r = glm::radians(degrees);
    return {std::cos(r) * length, std::sin(r) * length};
}

struct GestureCase {
    std::string name;
    Touch touch;
    std::vector<Vec2> clicks;   // release positions
    std::vector<Vec2> slashes;  // stroke vectors
};

// The first move of a stroke after a hold marks its start and is not counted, so 11 moves of 15 px
// give 150, which is too short, and 11 of 16 px give 160. A turn of 11 degrees starts the stroke
// anew and leaves two of the ten new moves uncounted: 8 x 20 = 160. A turn of 9 degrees keeps the
// old start, so two earlier moves (40) and seven new ones (140) both count.
std::vector<GestureCase> GestureCases() {
    return {
        {"tapOf069sMoving3pxIsAClick", Tap(69, {3, 0}), {kCentre + Vec2{3, 0}}, {}},
        {"tapOf071sIsNotAClick", Tap(71, {3, 0}), {}, {}},
        {"tapMovingExactly4pxIsNotAClick", Tap(30, {0, 4}), {}, {}},
        {"tapShorterThan0015sIsNotAClick", Tap(1, {0, 0}), {}, {}},
        {"flickOf014sOver201pxIsASlash", Flick(14, {201, 0}), {}, {{201, 0}}},
        {"flickOverExactly200pxIsNothing", Flick(14, {200, 0}), {}, {}},
        {"flickOf016sIsNeitherSlashNorHoldSlash", Flick(16, {250, 0}), {}, {}},
        {"flickShorterThan0035sIsNothing", Flick(3, {400, 0}), {}, {}},
        {"holdThenStraightStrokeIsAHoldSlashFromWhereTheStrokeBegan",
         HoldThenStroke(100, {16, 0}, 11),
         {},
         {{160, 0}}},
        {"holdThenStrokeOf150pxIsNothing", HoldThenStroke(100, {15, 0}, 11), {}, {}},
        {"holdThenStrokeLongerThan015sIsNothing", HoldThenStroke(100, {10, 0}, 20), {}, {}},
        {"pauseOfMoreThan02sBeforeLiftingCancelsTheHoldSlash", HoldThenStroke(100, {20, 0}, 11, 22), {}, {}},
        {"turnOf11DegreesRestartsTheStrokeAndOnlyTheNewPartCounts",
         HoldStrokeTurn({20, 0}, 3, Dir(11, 20), 10),
         {},
         {Dir(11, 160)}},
        {"turnOf9DegreesKeepsTheStroke",
         HoldStrokeTurn({20, 0}, 3, Dir(9, 20), 7),
         {},
         {Vec2{40, 0} + Dir(9, 140)}},
    };
}

class JoystickGestureTest : public ::testing::TestWithParam<GestureCase> {
protected:
    void SetUp() override {
        rig_ = JoystickRig::Make();
        // Without this call the stick has no canvas and ignores touches, as the priming test below
        // shows.
        rig_.joystick->Init2DoOnDrag();
        // The callbacks are set on the joystick directly, so the vectors hold its own output with
        // no controler or event bus between.
        rig_.joystick->kClickCallBack = [this](Vec2 p) { clicks_.push_back(p); };
        rig_.joystick->kFunSlash = [this](Vec2 v) { slashes_.push_back(v); };
        rt_.Step(5);
    }
    void Play(const Touch& touch) { touch.Play(rt_); }

    engine::HeadlessRuntime rt_{kStep};
    JoystickRig rig_;
    std::vector<Vec2> clicks_;
    std::vector<Vec2> slashes_;
};

// The size is asserted first because the loop indexes both vectors by the length of `got`.
void ExpectPoints(const std::vector<Vec2>& got, const std::vector<Vec2>& want, const char* what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 0.01f) << what << " " << i;
        EXPECT_NEAR(got[i].y, want[i].y, 0.01f) << what << " " << i;
    }
}

TEST_P(JoystickGestureTest, shouldRecogniseTheGestureOfATouch) {
    Play(GetParam().touch);
    ExpectPoints(clicks_, GetParam().clicks, "clicks");
    ExpectPoints(slashes_, GetParam().slashes, "slashes");
    // Play() runs two frames past the release, so these checks see the state after the lift. The
    // timers read -1 when idle, whether or not the touch was recognised as a gesture.
    EXPECT_FALSE(rig_.joystick->bDragging);
    EXPECT_EQ(rig_.joystick->Direction(), Vec2(0, 0));
    EXPECT_EQ(rig_.joystick->fEnterDownTime, -1.0f) << "every touch resets the gesture state";
    EXPECT_EQ(rig_.joystick->fEnterSlashDownTime, -1.0f);
    EXPECT_EQ(rig_.joystick->fEnterHoldTimeForSlash, -1.0f);
}

INSTANTIATE_TEST_SUITE_P(Touches, JoystickGestureTest, ::testing::ValuesIn(GestureCases()),
                         [](const auto& info) { return info.param.name; });

// The same 6 px tap is played twice. It misses the default limit of 4 px and passes once the limit
// is 10, with no new priming in between.
TEST_F(JoystickGestureTest, shouldReadTheThresholdsAtEachGesture) {
    engine::GameObject* holder = engine::GameObject::Create("PublicConst");
    PublicConst* k = holder->AddComponent<PublicConst>();
    Play(Tap(30, {6, 0}));
    EXPECT_TRUE(clicks_.empty());
    k->SetClickHoleParamter(0.7f, 0.015f, 10.0f);
    Play(Tap(30, {6, 0}));
    EXPECT_EQ(clicks_.size(), 1u) << "a wider click takes effect on the next touch";
}

TEST_F(JoystickGestureTest, shouldFollowRealTimeNotTheGameClock) {
    // At a tenth of the speed the 0.14 s flick would last 0.014 s on the game clock, below the
    // 0.035 s a slash needs. It is recognised only if real time is measured.
    engine::Time::SetTimeScale(0.1f);
    Play(Flick(14, {300, 0}));
    ExpectPoints(slashes_, {{300, 0}}, "slashes in slow motion");
    // The scale is global, so it is put back for the tests that follow. A failed assertion inside
    // ExpectPoints leaves only that helper, and this line is still reached.
    engine::Time::SetTimeScale(1);
}

struct AxisCase {
    std::string name;
    AxisOptions options;
    bool snapX;
    // Measured in deflection, not pixels: 0.2 of the 350 px radius is 70 px. A drag of 35 px
    // therefore reads 0, while 105 px reads 0.3, with the dead zone not subtracted.
    float deadZone;
    Vec2 offset;  // from the centre, screen pixels
    Vec2 axes;
};

class JoystickAxisTest : public ::testing::TestWithParam<AxisCase> {};

TEST_P(JoystickAxisTest, shouldGiveTheAxesOfADrag) {
    const AxisCase& c = GetParam();
    engine::HeadlessRuntime rt(kStep);
    JoystickRig rig = JoystickRig::Make();
    rig.joystick->axisOptions = c.options;
    rig.joystick->snapX = c.snapX;
    rig.joystick->deadZone = c.deadZone;
    rig.joystick->Init2DoOnDrag();
    rt.Step(2);
    auto& ui = engine::UiSystem::Get();
    ui.QueuePointer(PointerAction::Down, kCentre, 0);
    // The release is held back until the axes have been read, because lifting returns the stick to
    // zero.
    ui.QueuePointer(PointerAction::Move, kCentre + c.offset, 1);
    rt.Step(3);
    EXPECT_TRUE(rig.joystick->bDragging);
    EXPECT_NEAR(rig.joystick->Horizontal(), c.axes.x, 1e-4f);
    EXPECT_NEAR(rig.joystick->Vertical(), c.axes.y, 1e-4f);
    // With snapX a drag of only -20 px reads as -1, so the reported x times 350 cannot be expected
    // to give the knob's position.
    if (!c.snapX) {
        EXPECT_NEAR(rig.handle->AnchoredPosition().x, c.axes.x * 350, 0.01f)
            << "the knob shows the deflection";
        EXPECT_NEAR(rig.handle->AnchoredPosition().y, c.axes.y * 350, 0.01f);
    }
    ui.QueuePointer(PointerAction::Up, kCentre + c.offset, 0);
    rt.Step(1);
    EXPECT_EQ(rig.joystick->Direction(), Vec2(0, 0));
    EXPECT_EQ(rig.handle->AnchoredPosition(), Vec2(0, 0));
}

// {300, 400} is 500 px long, beyond the 350 px radius, so it is scaled to the unit vector {0.6,
// 0.8}. Snapping turns x into 0 at 20 degrees from up and into 1 at 30 degrees, and leaves y as it
// was: about 0.27 and 0.25.
INSTANTIATE_TEST_SUITE_P(
    Drags, JoystickAxisTest,
    ::testing::ValuesIn(std::vector<AxisCase>{
        {"halfwayRight", AxisOptions::Both, false, 0, {175, 0}, {0.5f, 0}},
        {"halfwayDown", AxisOptions::Both, false, 0, {0, -175}, {0, -0.5f}},
        {"beyondTheEdgeReadsAUnitVector", AxisOptions::Both, false, 0, {300, 400}, {0.6f, 0.8f}},
        {"withinTheDeadZoneReadsZero", AxisOptions::Both, false, 0.2f, {35, 0}, {0, 0}},
        {"outsideTheDeadZoneReadsAsItIs", AxisOptions::Both, false, 0.2f, {105, 0}, {0.3f, 0}},
        {"horizontalOnlyDraggedUpReadsZero", AxisOptions::Horizontal, false, 0, {0, 175}, {0, 0}},
        {"verticalOnlyKeepsTheVertical", AxisOptions::Vertical, false, 0, {100, 175}, {0, 0.5f}},
        {"snapAt20DegreesFromUpIsZero",
         AxisOptions::Both,
         true,
         0,
         {100 * std::sin(glm::radians(20.0f)), 100 * std::cos(glm::radians(20.0f))},
         {0, std::cos(glm::radians(20.0f)) * 100 / 350}},
        {"snapAt30DegreesFromUpIsOne",
         AxisOptions::Both,
         true,
         0,
         {100 * std::sin(glm::radians(30.0f)), 100 * std::cos(glm::radians(30.0f))},
         {1, std::cos(glm::radians(30.0f)) * 100 / 350}},
        {"snapHorizontalOnlyIsTheSign", AxisOptions::Horizontal, true, 0, {-20, 0}, {-1, 0}},
    }),
    [](const auto& info) { return info.param.name; });

TEST(JoystickPriming, shouldLeaveTheJoystickAtRestAndNotDragging) {
    engine::HeadlessRuntime rt(kStep);
    JoystickRig rig = JoystickRig::Make();
    // The knob starts off centre so that its return to zero can be put down to the priming.
    rig.handle->SetAnchoredPosition({50, 50});
    rig.joystick->Init2DoOnDrag();
    EXPECT_EQ(rig.joystick->Direction(), Vec2(0, 0));
    EXPECT_EQ(rig.handle->AnchoredPosition(), Vec2(0, 0));
    EXPECT_FALSE(rig.joystick->bDragging);
    EXPECT_EQ(rig.joystick->canvas.Get(), rig.canvas->GetComponent<engine::Canvas>());
    rt.Step(3);
    EXPECT_EQ(rig.joystick->Direction(), Vec2(0, 0)) << "no steering before the first touch";
}

// Init2DoOnDrag() is left out on purpose. The log capture is in place before the rig exists, so it
// also catches an error raised while the stick starts.
TEST(JoystickPriming, shouldLogAJoystickThatWasNeverBoundToACanvas) {
    engine::HeadlessRuntime rt(kStep);
    engine::LogCapture log(false);
    JoystickRig rig = JoystickRig::Make();
    rt.Step(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The Joystick is not placed inside a canvas"));
    engine::UiSystem::Get().Drag(kCentre, kCentre + Vec2{100, 0}, 3);
    rt.Step(6);  // touches do nothing harmful
    EXPECT_EQ(rig.joystick->Direction(), Vec2(0, 0));
}

TEST(JoystickValues, shouldStoreAbsoluteRangeAndDeadZoneAndOfferTheHoldSlashWindows) {
    engine::HeadlessRuntime rt(kStep);
    JoystickRig rig = JoystickRig::Make();
    // Negative settings are stored as their absolute value: -2 becomes 2 and -0.3 becomes 0.3.
    rig.joystick->SetHandleRange(-2);
    rig.joystick->SetDeadZone(-0.3f);
    EXPECT_FLOAT_EQ(rig.joystick->HandleRange(), 2);
    EXPECT_FLOAT_EQ(rig.joystick->DeadZone(), 0.3f);
    // This test adds no PublicConst component, so these are the values given without one.
    EXPECT_FLOAT_EQ(Joystick::fHoldSlashCountTimeBeforeHoldLen(), 0.17f);
    EXPECT_FLOAT_EQ(Joystick::fHoldSlashTimeMax(), 0.15f);
    rig.joystick->Init2DoOnDrag();
    // One screen pixel equals one canvas unit on this rig, so the result is the plain offset from
    // the background's centre.
    EXPECT_EQ(rig.joystick->ScreenPointToAnchoredPosition(kCentre + Vec2{100, 50}), Vec2(100, 50));
}

}  // namespace
