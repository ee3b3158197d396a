/*
 * Plays pointer touches on the joystick rig and checks what InputControlerJoySticks makes of them:
 * events on the bus, clicks kept in InputCache, and axis queries. Build() sets up the UI and the
 * controler and runs five frames. A test then shows the stick with SetJoyStickEnable(true) before
 * it queues a touch. Heard listens on the bus for the whole test, so a gesture can be followed
 * from the pointer to the event it ends in.
 */
#include "core/data/PublicConst.h"
#include "core/events/EventDefineApp.h"
#include "core/events/EventRegeisterWrapNonMono.h"
#include "core/foundation/ui/UIFunctionManager.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "game/player/InputCache.h"
#include "game/player/InputControlerJoySticks.h"
#include "tests/game/player/JoystickTouch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Vec2;
using joystick_test::kCentre;
using joystick_test::Touch;

// The handlers capture `this`, so a Heard has to stay where it was constructed; the fixture holds
// it as a plain member.
struct Heard : EventRegeisterWrapNonMono {
    std::vector<Vec2> clicks;
    std::vector<Vec2> slashes;
    Heard() {
        AddRegeistID<EventDefine::E_JoyClicked>(
            [this](EventDefine::E_JoyClicked e) { clicks.push_back(e.kScreenPos); });
        AddRegeistID<EventDefine::E_JoySlashScreen>(
            [this](EventDefine::E_JoySlashScreen e) { slashes.push_back(e.kDltPostion); });
    }
};

// A controller of the kind the character's one derives: its own slot versions must be the ones bound.
class CountingControler : public InputControlerJoySticks {
public:
    SB_COMPONENT_EMPTY(CountingControler)
    int clicks = 0;
    // Counts first, then forwards to the base, which still has to announce the click. The test
    // relies on both effects from one tap.
    void OnJoyClicked(Vec2 _kScreenPos) override {
        ++clicks;
        InputControlerJoySticks::OnJoyClicked(_kScreenPos);
    }
};

// The UI root as the lobby scene holds it (its camera, the joystick at "UIJoy/JoyStickDetail", the
// service that primes and hides it) and the character's controller on an object of its own.
class InputControlerJoySticksTest : public ::testing::Test {
protected:
    // Returns the concrete type so that a test can read members of a derived controler, while
    // controler_ keeps the base pointer for the shared checks.
    template <class Controler = InputControlerJoySticks>
    Controler* Build() {
        // The UI tree is complete before the controler is added, and the five frames at the end
        // let the components start before a test uses them.
        root_ = engine::GameObject::Create("UIRoot");
        engine::GameObject::Create("UICamera", root_->transform())->AddComponent<engine::Camera>();
        rig_ = joystick_test::JoystickRig::Make(root_->transform());
        engine::GameObject::Create("UIFunction", root_->transform())->AddComponent<UIFunctionManager>();
        role_ = engine::GameObject::Create("MainRole");
        Controler* controler = role_->AddComponent<Controler>();
        controler_ = controler;
        rt_.Step(5);
        return controler;
    }

    // Declared first, so the runtime is constructed before heard_ registers its handlers and is
    // destroyed after it.
    engine::HeadlessRuntime rt_{0.01};  // one frame; gesture times are whole frames
    engine::GameObject* root_ = nullptr;
    engine::GameObject* role_ = nullptr;
    joystick_test::JoystickRig rig_;
    InputControlerJoySticks* controler_ = nullptr;
    Heard heard_;
};

// A size mismatch returns from this helper before the loop could index past the shorter vector.
// The calling test still runs on.
void ExpectPoints(const std::vector<Vec2>& got, const std::vector<Vec2>& want, const char* what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 0.01f) << what << " " << i;
        EXPECT_NEAR(got[i].y, want[i].y, 0.01f) << what << " " << i;
    }
}

struct GestureEventCase {
    std::string name;
    Touch touch;
    std::vector<Vec2> clicked;  // E_JoyClicked positions
    std::vector<Vec2> slashed;  // E_JoySlashScreen vectors
};

// Forty moves of {4, 2} end {160, 80} from the centre, about 179 px in 0.4 s. That is too far for
// a click and too slow for either slash, so no event may follow.
Touch SteeringDrag() {
    Touch t;
    t.Down(0, kCentre);
    Vec2 end = t.Moves(1, kCentre, {4, 2}, 40);
    t.Up(50, end);
    return t;
}

class InputControlerGestureTest : public InputControlerJoySticksTest,
                                  public ::testing::WithParamInterface<GestureEventCase> {};

TEST_P(InputControlerGestureTest, shouldAnnounceTheGestureOfATouchOnTheBus) {
    Build();
    // The UI service has left the stick hidden, so it must be shown before a touch can reach it.
    controler_->SetJoyStickEnable(true);
    GetParam().touch.Play(rt_);
    ExpectPoints(heard_.clicks, GetParam().clicked, "E_JoyClicked");
    ExpectPoints(heard_.slashes, GetParam().slashed, "E_JoySlashScreen");
}

// The hold slash makes 11 moves of 16 px and ends 176 px from the press, but 160 is expected: the
// stroke begins where the first move ended, which leaves ten moves to count.
INSTANTIATE_TEST_SUITE_P(
    Touches, InputControlerGestureTest,
    ::testing::ValuesIn(std::vector<GestureEventCase>{
        {"tapIsAClickAtTheReleasePosition", joystick_test::Tap(30, {3, -2}), {kCentre + Vec2{3, -2}}, {}},
        {"flickIsASlashOfTheStroke", joystick_test::Flick(10, {-150, 180}), {}, {{-150, 180}}},
        {"holdSlashIsMeasuredFromWhereTheStrokeBegan",
         joystick_test::HoldThenStroke(100, {16, 0}, 11),
         {},
         {{160, 0}}},
        {"steeringDragIsNothing", SteeringDrag(), {}, {}},
    }),
    [](const auto& info) { return info.param.name; });

// A count of 1 shows that the override was bound, and one event on the bus shows that its call to
// the base ran once.
TEST_F(InputControlerJoySticksTest, shouldBindTheDerivedControlersSlots) {
    CountingControler* controler = Build<CountingControler>();
    controler->SetJoyStickEnable(true);
    joystick_test::Tap(30, {0, 0}).Play(rt_);
    EXPECT_EQ(controler->clicks, 1);
    EXPECT_EQ(heard_.clicks.size(), 1u);
}

// Both touches would be recognised with a live controler: the tap lasts 0.3 s without moving, the
// flick covers 300 px in 0.1 s. Silence therefore comes from the controler's removal and not from
// the gestures.
TEST_F(InputControlerJoySticksTest, shouldFallQuietOnceTheControlerHasGone) {
    Build();
    controler_->SetJoyStickEnable(true);
    engine::Destroy(role_);
    rt_.Step();
    joystick_test::Tap(30, {0, 0}).Play(rt_);
    joystick_test::Flick(10, {300, 0}).Play(rt_);
    EXPECT_TRUE(heard_.clicks.empty()) << "the joystick outlives the controller; its callbacks do not";
    EXPECT_TRUE(heard_.slashes.empty());
}

// The release offsets, 1 px and 2 px, tell the two clicks apart and stay below the 4 px at which a
// tap stops being a click. Taking the newer one also drops the older, so the cache ends empty.
TEST_F(InputControlerJoySticksTest, shouldCacheTheNewerOfTwoClicksForTheMelee) {
    Build();
    auto* cache = engine::GameObject::Create("GameManagers")->AddComponent<InputCache>();
    controler_->SetJoyStickEnable(true);
    joystick_test::Tap(20, {1, 0}).Play(rt_);
    joystick_test::Tap(20, {2, 0}).Play(rt_);
    ASSERT_EQ(cache->AllCacheUnits().size(), 2u);
    InputCache::CacheUnitPtr taken =
        cache->GetValidCachUnit(PublicConst::INPUT_CAHCE_TYPE::INPUT_CAHCE_TYPE_DEFAULT, false);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->kCacheData, kCentre + Vec2(2, 0));
    EXPECT_TRUE(cache->AllCacheUnits().empty());
}

struct QueryCase {
    std::string name;
    Vec2 offset;  // of the press from the centre, screen pixels
    // Rows fill these by position, so their order must match the table: {-70, -140} sets xWork,
    // left, yWork and down.
    bool xWork, left, right, yWork, up, down;
};

class InputControlerQueryTest : public InputControlerJoySticksTest,
                                public ::testing::WithParamInterface<QueryCase> {};

TEST_P(InputControlerQueryTest, shouldReadTheAxesOnlyWhileTheJoystickIsShown) {
    const QueryCase& c = GetParam();
    Build();
    controler_->SetJoyStickEnable(true);
    // The press alone deflects the stick; no move is queued.
    engine::UiSystem::Get().QueuePointer(engine::PointerAction::Down, kCentre + c.offset, 0);
    rt_.Step(2);
    EXPECT_TRUE(controler_->IfJoySticksActivated());
    EXPECT_EQ(controler_->IfXWork(), c.xWork);
    EXPECT_EQ(controler_->IfXWorkLeft(), c.left);
    EXPECT_EQ(controler_->IfXWorkRight(), c.right);
    EXPECT_EQ(controler_->IfYWork(), c.yWork);
    EXPECT_EQ(controler_->IfYWorkUp(), c.up);
    EXPECT_EQ(controler_->IfYWorkDown(), c.down);
    EXPECT_EQ(controler_->IfCouldUseJoySticksCurrentData(), c.xWork || c.yWork);

    // Hidden with the finger still down: the release never reaches it and the axes keep their values.
    controler_->SetJoyStickEnable(false);
    rt_.Step();
    // The axis is the offset divided by half the 700 px background: 175 px gives 0.5, and 0.3 px
    // gives about 0.0009, too little to count as working. These getters still return the old value
    // while the stick is hidden, unlike the If... queries below.
    EXPECT_NEAR(controler_->GetXInput(), c.offset.x / 350, 1e-5f);
    EXPECT_NEAR(controler_->GetYInput(), c.offset.y / 350, 1e-5f);
    EXPECT_FALSE(controler_->IfJoySticksActivated());
    EXPECT_FALSE(controler_->IfXWork() || controler_->IfXWorkLeft() || controler_->IfXWorkRight());
    EXPECT_FALSE(controler_->IfYWork() || controler_->IfYWorkUp() || controler_->IfYWorkDown());
    EXPECT_FALSE(controler_->IfCouldUseJoySticksCurrentData());
}

INSTANTIATE_TEST_SUITE_P(
    Presses, InputControlerQueryTest,
    ::testing::ValuesIn(std::vector<QueryCase>{
        {"right", {175, 0}, true, false, true, false, false, false},
        {"left", {-175, 0}, true, true, false, false, false, false},
        {"up", {0, 175}, false, false, false, true, true, false},
        {"downLeft", {-70, -140}, true, true, false, true, false, true},
        {"belowTheWorkingThreshold", {0.3f, -0.3f}, false, false, false, false, false, false},
    }),
    [](const auto& info) { return info.param.name; });

// The canvas above the stick is switched off, not the stick itself, so the answer has to depend on
// the parents' state too.
TEST_F(InputControlerJoySticksTest, shouldTreatAJoystickUnderAHiddenCanvasAsHidden) {
    Build();
    controler_->SetJoyStickEnable(true);
    EXPECT_TRUE(controler_->IfJoySticksActivated());
    rig_.canvas->SetActive(false);
    EXPECT_FALSE(controler_->IfJoySticksActivated());
}

// Build() is skipped, so the fixture's pointers stay null and the test uses its own controler.
// With no joystick to find, enabling must be harmless and the queries must answer false or zero.
TEST_F(InputControlerJoySticksTest, shouldAnswerNothingWithoutAUiRoot) {
    engine::GameObject* role = engine::GameObject::Create("MainRole");
    auto* controler = role->AddComponent<InputControlerJoySticks>();
    rt_.Step(2);
    controler->SetJoyStickEnable(true);
    EXPECT_FALSE(controler->IfJoySticksActivated());
    EXPECT_FALSE(controler->IfCouldUseJoySticksCurrentData());
    EXPECT_EQ(controler->GetXInput(), 0.0f);
    EXPECT_EQ(controler->GetYInput(), 0.0f);
}

}  // namespace
