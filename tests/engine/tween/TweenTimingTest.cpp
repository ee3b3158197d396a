/*
 * Checks the arithmetic of time in tweens: durations, easing curves, delays, loops, relative
 * targets and time scale. Every step is 0.1 s, so a position can be worked out from the number of
 * steps and compared with the object. Exact comparison is used where a tween must land on its end
 * value, and a small tolerance where it is still on its way.
 */
#include "TweenFixture.h"

#include "engine/tween/Ease.h"

using engine::Ease;
using engine::LoopType;
using engine::Vec3;
using ::testing::ElementsAre;

namespace engine::tween_test {
namespace {

TEST_F(TweenFixture, shouldReachTheEndExactlyAtItsDuration) {
    Tween t = DOLocalMove(T(), Vec3{10, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete(Note("done"));
    Step(9);
    EXPECT_NEAR(X(), 9.0f, 1e-4f);
    EXPECT_TRUE(t.IsActive());
    // The tenth step must end the tween on exactly 10, although ten additions of 0.1 need not sum
    // to exactly 1 in floating point.
    Step(1);
    EXPECT_EQ(X(), 10.0f);
    EXPECT_FALSE(t.IsActive());
    Step(3);
    EXPECT_THAT(log, ElementsAre("done@10"));
}

struct EaseCase {
    Ease ease;
    int frames;      // of 0.1 s, into a 1 s move from 0 to 1
    float expected;  // worked out by hand from the curve's formula
};

// Joins the fixture with a parameter, so each table row runs as its own test with a fresh engine
// and mover.
class EasedMove : public TweenFixture, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(EasedMove, shouldPassThroughTheEasedValue) {
    DOLocalMoveX(T(), 1.0f, 1.0f).SetEase(GetParam().ease);
    Step(GetParam().frames);
    EXPECT_NEAR(X(), GetParam().expected, 2e-5f);
}

// InQuad after 5 frames is 0.5 * 0.5 = 0.25. The InOut curves are sampled at 0.3 because all of
// them pass through 0.5 at the middle, where they could not be told apart: at 0.3 InOutQuad gives
// 2 * 0.09 = 0.18 and InOutCubic 4 * 0.027 = 0.108. The Back and Elastic rows go below 0 or above
// 1, so eased values must not be clamped.
INSTANTIATE_TEST_SUITE_P(
    Eases, EasedMove,
    ::testing::ValuesIn(std::vector<EaseCase>{
        {Ease::Linear, 3, 0.3f},          {Ease::InSine, 5, 0.2928932f},    {Ease::OutSine, 5, 0.7071068f},
        {Ease::InOutSine, 3, 0.2061074f}, {Ease::InQuad, 5, 0.25f},         {Ease::OutQuad, 5, 0.75f},
        {Ease::InOutQuad, 3, 0.18f},      {Ease::InCubic, 5, 0.125f},       {Ease::OutCubic, 5, 0.875f},
        {Ease::InOutCubic, 3, 0.108f},    {Ease::InExpo, 5, 0.03125f},      {Ease::OutExpo, 5, 0.96875f},
        {Ease::InCirc, 5, 0.1339746f},    {Ease::InBack, 5, -0.0876975f},   {Ease::OutBack, 5, 1.0876975f},
        {Ease::InElastic, 5, -0.015625f}, {Ease::OutElastic, 5, 1.015625f}, {Ease::InBounce, 5, 0.234375f},
        {Ease::OutBounce, 5, 0.765625f},
    }));

TEST(EaseCurves, shouldStartAtZeroAndEndAtOne) {
    for (Ease e : kAllEases) {
        EXPECT_EQ(Evaluate(e, 0.0f), 0.0f) << static_cast<int>(e);
        EXPECT_NEAR(Evaluate(e, 1.0f), 1.0f, 1e-6f) << static_cast<int>(e);
        // A curve that returns fixed values at 0 and 1 could still jump right beside them, so
        // points just inside each end are checked as well.
        EXPECT_NEAR(Evaluate(e, 0.999f), 1.0f, 0.05f) << static_cast<int>(e);
        EXPECT_NEAR(Evaluate(e, 0.001f), 0.0f, 0.05f) << static_cast<int>(e);
    }
}

TEST_F(TweenFixture, shouldWaitForTheDelayAndReadTheStartWhenItEnds) {
    DOLocalMoveX(T(), 10.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetDelay(0.5f)
        .OnStart(Note("start"))
        .OnComplete(Note("done"));
    Step(2);
    T()->SetLocalPosition(Vec3{5, 0, 0});  // moved by someone else during the delay
    Step(2);
    EXPECT_TRUE(log.empty());
    Step(1);
    EXPECT_EQ(X(), 5.0f);  // the delay is over: it starts from where the object is now
    Step(1);
    EXPECT_NEAR(X(), 5.5f, 1e-4f);
    // The move began at frame 5 and lasts ten frames, so it ends at frame 15; the delay is added
    // to the duration.
    Step(9);
    EXPECT_EQ(X(), 10.0f);
    EXPECT_THAT(log, ElementsAre("start@5", "done@15"));
}

TEST_F(TweenFixture, shouldRestartEachLoopFromTheStart) {
    DOLocalMoveX(T(), 1.0f, 0.5f)
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Restart)
        .OnComplete(Note("done"));
    std::vector<float> xs;
    for (int i = 0; i < 10; ++i) {
        Step();
        xs.push_back(X());
    }
    // At frame 5 the first loop ends and the second begins, and the value shown is the new start,
    // 0, not 1. Only the last loop shows the end value.
    std::vector<float> expected{0.2f, 0.4f, 0.6f, 0.8f, 0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
    for (std::size_t i = 0; i < xs.size(); ++i) {
        EXPECT_NEAR(xs[i], expected[i], 1e-4f) << "frame " << i + 1;
    }
    // Completion is reported once, after the last loop, not once for each loop.
    EXPECT_THAT(log, ElementsAre("done@10"));
}

TEST_F(TweenFixture, shouldPlayEverySecondYoyoLoopBackwardsWithTheCurveMirrored) {
    DOLocalMoveX(T(), 1.0f, 0.5f).SetEase(Ease::OutQuad).SetLoops(2, LoopType::Yoyo);
    Step(3);
    EXPECT_NEAR(X(), 0.84f, 1e-4f);  // OutQuad(0.6)
    Step(5);
    // Frame 8 is 0.6 of the way through the backward loop, so the curve is read at 0.4: 1 - 0.6 *
    // 0.6 = 0.64. Easing the way back afresh would give 1 - 0.84 = 0.16 instead.
    EXPECT_NEAR(X(), 0.64f, 1e-4f);  // OutQuad(1 - 0.6)
    Step(2);
    EXPECT_EQ(X(), 0.0f);  // an even number of yoyo loops ends at the start
    EXPECT_EQ(Active(), 0);
}

TEST_F(TweenFixture, shouldLoopForeverUntilKilled) {
    Tween t = DOLocalMoveX(T(), 1.0f, 0.3f).SetLoops(-1);
    Step(100);
    EXPECT_TRUE(t.IsActive());
    t.Kill();
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenFixture, shouldMoveByTheValueWhenRelative) {
    T()->SetLocalPosition(Vec3{0, 5, 0});
    // The value is added to the start: 5 + 100 = 105.
    DOLocalMoveY(T(), 100.0f, 0.5f).SetRelative();
    Step(5);
    EXPECT_EQ(T()->LocalPosition().y, 105.0f);
}

TEST_F(TweenFixture, shouldRunScaledTweensOnTheTimeScaleAndUnscaledOnesOnRealSteps) {
    GameObject* other = GameObject::Create("Other");
    // At scale 0 the scaled tween doesn't even start, which is why its start note appears only at
    // frame 11, after the scale is raised.
    Time::SetTimeScale(0.0f);
    Tween scaled = DOLocalMoveX(T(), 1.0f, 1.0f).OnStart(Note("scaled"));
    DOLocalMoveX(other->transform(), 1.0f, 1.0f).SetUpdate(true).OnComplete(Note("unscaled"));
    Step(10);
    EXPECT_EQ(X(), 0.0f);
    EXPECT_EQ(other->transform()->LocalPosition().x, 1.0f);
    EXPECT_TRUE(scaled.IsActive());
    Time::SetTimeScale(0.5f);
    // At scale 0.5 each frame adds 0.05 s, so one second needs 20 frames: still active after 19,
    // finished on the next.
    Step(19);
    EXPECT_TRUE(scaled.IsActive());
    Step(1);
    EXPECT_EQ(X(), 1.0f);
    EXPECT_THAT(log, ElementsAre("unscaled@10", "scaled@11"));
}

TEST_F(TweenFixture, shouldTurnTheShortWayOrThroughTheAnglesWhenRelative) {
    Tween turn = DORotate(T(), Vec3{0, 90, 0}, 1.0f).SetEase(Ease::Linear);
    Step(5);
    EXPECT_NEAR(T()->EulerAngles().y, 45.0f, 1e-3f);
    Step(5);
    EXPECT_NEAR(T()->EulerAngles().y, 90.0f, 1e-3f);
    // The short way to a full turn would be no turn at all. Relative rotation goes through the
    // angles instead, from 90 by way of 270 back to 90.
    DOLocalRotate(T(), Vec3{0, 360, 0}, 1.0f).SetRelative().SetEase(Ease::Linear);
    Step(5);
    EXPECT_NEAR(T()->EulerAngles().y, 270.0f, 1e-2f);  // halfway round a whole turn
    Step(5);
    // Adding 360 before the remainder also folds a small negative angle into the range 0 to 360.
    EXPECT_NEAR(std::fmod(T()->EulerAngles().y + 360.0f, 360.0f), 90.0f, 1e-2f);
}

TEST_F(TweenFixture, shouldScaleAndTweenColoursThroughAccessors) {
    DOScale(T(), 3.0f, 0.4f).SetEase(Ease::Linear);
    Color c = Color::Black();
    // With a null owner no object's death ends this tween. The lambdas hold a reference to a
    // local, which works here because the tween finishes within the four steps below.
    Tweens::To(
        nullptr, [&c] { return c; }, [&c](const Color& v) { c = v; }, Color::White(), 0.4f)
        .SetEase(Ease::Linear);
    Step(2);
    EXPECT_NEAR(T()->LocalScale().y, 2.0f, 1e-4f);
    EXPECT_NEAR(c.g, 0.5f, 1e-4f);
    Step(2);
    EXPECT_EQ(T()->LocalScale(), Vec3(3.0f));
    EXPECT_EQ(c, Color::White());
}

TEST_F(TweenFixture, shouldFadeOnlyTheAlphaOfAColour) {
    Color c{1, 0, 0, 0};
    Tweens::Fade(
        nullptr, [&c] { return c; }, [&c](const Color& v) { c = v; }, 1.0f, 0.4f)
        .SetEase(Ease::Linear);
    Step(1);
    c.b = 1;  // changed elsewhere while the fade runs
    Step(1);
    // Blue survives only if each write starts from the current colour. Writing back the colour
    // read at the start would reset it to 0.
    EXPECT_EQ(c.b, 1.0f);
    EXPECT_NEAR(c.a, 0.5f, 1e-4f);
}

}  // namespace
}  // namespace engine::tween_test
