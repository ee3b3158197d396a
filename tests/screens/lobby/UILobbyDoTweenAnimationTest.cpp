// The lobby play screen's entrance animation: on a small screen built here, the button row's offsets and
// delays, a row of one arrow, the press feedback; in the running lobby, everything where it belongs once
// the animation has played.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/runtime/HeadlessRuntime.h"
#include "engine/ui/Graphic.h"
#include "screens/lobby/UILobbyDoTweenAnimation.h"
#include "tests/screens/lobby/LobbyBoot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Tolerance in local units for positions, small beside the offsets of 50 and more that the
// animation applies.
constexpr float kNear = 0.5f;

void ExpectNear(const engine::Vec3& a, const engine::Vec3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, kNear) << what;
    EXPECT_NEAR(a.y, b.y, kNear) << what;
    EXPECT_NEAR(a.z, b.z, kNear) << what;
}

// Builds a bare copy of the play screen's hierarchy without booting the game. Each test gets its
// own runtime with a fixed step of 1/60 s, so the waits below land on the same frames each run.
// The screen pointer does not own its object and is null until Build has run.
class PlayScreen : public ::testing::Test {
protected:
    // A null parent puts the object at the root. The Image gives the object a colour, which the
    // tests read back to follow fades and tints.
    engine::GameObject* Child(engine::GameObject* parent, const std::string& name, engine::Vec3 at = {}) {
        engine::GameObject* go = engine::GameObject::Create(name, parent ? parent->transform() : nullptr);
        go->transform()->SetLocalPosition(at);
        go->AddComponent<engine::Image>();
        return go;
    }
    // A screen with `arrows` arrows and `buttons` buttons 200 apart; the enter picture with its badge.
    UILobbyDoTweenAnimation* Build(int arrows, int buttons) {
        // The guard lasts until Build returns, after the component has been added to the finished
        // tree. The tests read the starting offsets straight after Build, with no frame run in
        // between.
        engine::Engine::DeferActivation defer;
        screen = engine::GameObject::Create("PlayInterface");
        engine::GameObject* a = engine::GameObject::Create("arrows", screen->transform());
        for (int i = 0; i < arrows; ++i) {
            Child(a, "Arrow" + std::to_string(i));
        }
        engine::GameObject* bg = engine::GameObject::Create("Background", screen->transform());
        engine::GameObject* row = engine::GameObject::Create("Buttons", bg->transform());
        // Buttons rest at x = 0, 200, 400 and so on, so each one's end position differs from its
        // neighbours'. A count of 0 leaves an empty row.
        for (int i = 0; i < buttons; ++i) {
            Child(row, "Button" + std::to_string(i), {200.0f * static_cast<float>(i), 0, 0});
        }
        engine::GameObject* enter = engine::GameObject::Create("ButtonEnter", screen->transform());
        engine::GameObject* picture = Child(enter, "ButtonEnterImage");
        // The badge hangs under the picture, so the picture's scale also applies to it; both local
        // scales must return to 1 for the badge to show at its real size.
        engine::GameObject* badge = Child(picture, "PhysicalPower");
        engine::GameObject::Create("Text", badge->transform());
        return screen->AddComponent<UILobbyDoTweenAnimation>();
    }
    engine::Transform* Find(const char* path) const { return screen->transform()->Find(path); }
    engine::Vec3 Local(const char* path) const { return Find(path)->LocalPosition(); }

    engine::HeadlessRuntime rt{1.0 / 60.0, 7};
    engine::GameObject* screen = nullptr;
};

TEST_F(PlayScreen, shouldPopAFiveButtonRowInFromItsOffsetsTheFirstTwoATenthEarlier) {
    Build(2, 5);
    // Start offsets from the rest position, by button index. Button 2 rests at x = 400 and so
    // starts at (500, 50); button 4 repeats button 3's offset and starts at (700, 50).
    const engine::Vec3 offsets[5] = {
        {100, -50, 0}, {-100, -50, 0}, {100, 50, 0}, {-100, 50, 0}, {-100, 50, 0}};
    for (int i = 0; i < 5; ++i) {
        const std::string path = "Background/Buttons/Button" + std::to_string(i);
        ExpectNear(Local(path.c_str()), engine::Vec3{200.0f * static_cast<float>(i), 0, 0} + offsets[i],
                   path.c_str());
        EXPECT_NEAR(Find(path.c_str())->LocalScale().x, 0.5f, 1e-4f);
    }
    // The first two buttons start at 0.75 s and the rest at 0.85 s, so 0.82 s falls between the
    // two. A change to either delay or to the frame step has to keep this moment in the gap.
    rt.RunFor(0.82);  // the first two are under way, the others still wait
    EXPECT_NE(Local("Background/Buttons/Button0").y, -50.0f);
    ExpectNear(Local("Background/Buttons/Button2"), engine::Vec3{500, 50, 0}, "the third waits 0.85 s");
    // This brings the clock to about 1.12 s, so the later buttons have roughly 0.27 s after their
    // delay to arrive.
    rt.RunFor(0.3);
    for (int i = 0; i < 5; ++i) {
        const std::string path = "Background/Buttons/Button" + std::to_string(i);
        ExpectNear(Local(path.c_str()), {200.0f * static_cast<float>(i), 0, 0}, path.c_str());
        EXPECT_NEAR(Find(path.c_str())->LocalScale().x, 1.0f, 1e-3f);
        EXPECT_EQ(Find(path.c_str())->gameObject()->GetComponent<engine::Image>()->GetColor(),
                  engine::Color::White());
    }
}

// The row is empty here, so the arrows and the enter button must play without any buttons to
// animate. The badge text is hidden from the start and comes back only once the bounce is over.
TEST_F(PlayScreen, shouldSlideBothArrowsInAndBounceTheEnterButtonWithItsBadgeTextBackAtTheEnd) {
    Build(2, 0);
    ExpectNear(Local("arrows/Arrow0"), {-120, 0, 0}, "arrow 0 starts");
    ExpectNear(Local("arrows/Arrow1"), {120, 0, 0}, "arrow 1 starts");
    EXPECT_FALSE(Find("ButtonEnter/ButtonEnterImage/PhysicalPower/Text")->gameObject()->ActiveSelf());
    EXPECT_EQ(Find("ButtonEnter/ButtonEnterImage")->gameObject()->GetComponent<engine::Image>()->GetColor(),
              (engine::Color{0, 0, 0, 0}));
    rt.RunFor(2.5);
    ExpectNear(Local("arrows/Arrow0"), {-300, 0, 0}, "arrow 0 ends");
    ExpectNear(Local("arrows/Arrow1"), {300, 0, 0}, "arrow 1 ends");
    ExpectNear(Find("ButtonEnter/ButtonEnterImage")->LocalScale(), {1, 1, 1}, "the enter picture rests");
    ExpectNear(Find("ButtonEnter/ButtonEnterImage/PhysicalPower")->LocalScale(), {1, 1, 1},
               "the badge rests");
    EXPECT_TRUE(Find("ButtonEnter/ButtonEnterImage/PhysicalPower/Text")->gameObject()->ActiveSelf());
}

TEST_F(PlayScreen, shouldLeaveASingleArrowAloneAndStillPlayTheRest) {
    Build(1, 1);
    // The arrow is moved after Build has applied the starting state. The value matches neither the
    // start at -120 nor the end at -300, so any tween on this arrow would show.
    Find("arrows/Arrow0")->SetLocalPosition({-470, 0, 0});
    rt.RunFor(2.5);
    ExpectNear(Local("arrows/Arrow0"), {-470, 0, 0}, "one arrow is not animated");
    EXPECT_TRUE(Find("ButtonEnter/ButtonEnterImage/PhysicalPower/Text")->gameObject()->ActiveSelf());
    ExpectNear(Local("Background/Buttons/Button0"), {0, 0, 0}, "the button row still pops in");
}

// One press: the number passed to ButtonEnterDownDoTween, then the scale and colour the enter
// picture must settle on.
struct PressCase {
    int num;
    float scale;
    engine::Color colour;
};

class PressFeedback : public PlayScreen, public ::testing::WithParamInterface<PressCase> {};

TEST_P(PressFeedback, shouldScaleAndTintTheEnterPictureByThePress) {
    UILobbyDoTweenAnimation* anim = Build(2, 0);
    // The entrance drives the same picture's scale and colour, so it has to finish before the
    // press is measured.
    rt.RunFor(2.5);
    anim->ButtonEnterDownDoTween(GetParam().num);
    rt.RunFor(0.6);
    EXPECT_NEAR(Find("ButtonEnter/ButtonEnterImage")->LocalScale().x, GetParam().scale, 1e-3f);
    const engine::Color c =
        Find("ButtonEnter/ButtonEnterImage")->gameObject()->GetComponent<engine::Image>()->GetColor();
    // Red and blue are 1 in every case, so only green and alpha can tell the tint from white.
    EXPECT_NEAR(c.g, GetParam().colour.g, 1e-3f);
    EXPECT_NEAR(c.a, GetParam().colour.a, 1e-3f);
}

// 0 shrinks and tints, 2 tints at full size, and 1 ends at full size in white. 7 stands for a
// number outside that range, which must also end in the resting look.
const PressCase kPresses[] = {
    {0, 0.8f, {1, 0.58f, 1, 0.57f}},
    {1, 1.0f, engine::Color::White()},
    {2, 1.0f, {1, 0.58f, 1, 0.57f}},
    {7, 1.0f, engine::Color::White()},
};

// The generated names must be unique and limited to letters, digits and underscores, so a repeated
// or negative num in the table would not work with this naming.
INSTANTIATE_TEST_SUITE_P(Cases, PressFeedback, ::testing::ValuesIn(kPresses),
                         [](const auto& info) { return "num" + std::to_string(info.param.num); });

// The empty subclass gives the test a suite name of its own on top of LobbyBoot's boot and
// helpers.
class LobbyEntrance : public lobby_test::LobbyBoot {};

TEST_F(LobbyEntrance, shouldPlayOnTheShippedPlayScreenAndEndWithItsPartsInPlace) {
    ASSERT_NO_FATAL_FAILURE(BootIntoTheLobby());
    rt_->RunFor(2.5);
    engine::Transform* play =
        engine::GameObject::Find("UIRoot/UILobby/VariableInterface/PlayInterface")->transform();
    ExpectNear(play->Find("arrows/ButtonLeft")->LocalPosition(), {-300, 0, 0}, "the left arrow");
    ExpectNear(play->Find("arrows/ButtonRight")->LocalPosition(), {300, 0, 0}, "the right arrow");
    ExpectNear(play->Find("Background/Buttons/ButtonWork")->LocalPosition(), {-260, 0, 0}, "a shortcut");
    EXPECT_TRUE(
        play->Find("ButtonEnter/ButtonEnterImage/PhysicalPower/Text")->gameObject()->ActiveInHierarchy());
    // The badge shows a minus sign and the selected chapter's stamina cost. The 2 is written out
    // here, so changing the first chapter's cost in the shipped table means changing this line
    // too.
    EXPECT_EQ(play->Find("ButtonEnter/ButtonEnterImage/PhysicalPower/Text")
                  ->gameObject()
                  ->GetComponent<engine::Text>()
                  ->GetText(),
              "-2");
}

}  // namespace
