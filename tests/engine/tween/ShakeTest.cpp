/*
 * Checks the shake tweens and the path behind them: random but repeatable for a seed, bounded by
 * the strength, and ending where the target began. The position test creates runtimes of its own
 * to choose their seeds, while the others use the common fixture, some of them reading the points
 * of a ShakePath directly.
 */
#include "TweenFixture.h"

#include "engine/tween/ShakePath.h"

namespace engine::tween_test {
namespace {

// Runs one shake in a new runtime, so the random numbers start from the given seed, and returns
// the position after each of ten ticks, which cover its full second. The runtime ends with the
// call, so runs can follow one another without sharing state.
std::vector<Vec3> ShakeRun(std::uint32_t seed) {
    HeadlessRuntime rt(0.1, seed);
    GameObject* go = GameObject::Create("Shaken");
    go->transform()->SetLocalPosition(Vec3{1, 2, 3});
    DOShakePosition(go->transform(), 1.0f, Vec3{2, 1, 0}, 10, 90);
    std::vector<Vec3> path;
    for (int i = 0; i < 10; ++i) {
        rt.Step();
        path.push_back(go->transform()->LocalPosition());
    }
    return path;
}

TEST(ShakeTween, shouldRepeatWithTheSameSeedStayWithinItsStrengthAndEndWhereItStarted) {
    std::vector<Vec3> a = ShakeRun(7);
    EXPECT_EQ(a, ShakeRun(7));
    EXPECT_NE(a, ShakeRun(8));
    for (const Vec3& p : a) {
        // The strength limits the distance from the start position (1, 2, 3), not from the origin.
        // Its z part is 0, so z must stay at exactly 3.
        EXPECT_LE(std::abs(p.x - 1), 2.0f + 1e-4f);
        EXPECT_LE(std::abs(p.y - 2), 1.0f + 1e-4f);
        EXPECT_EQ(p.z, 3.0f);
    }
    EXPECT_EQ(a.back(), Vec3(1, 2, 3));
}

TEST_F(TweenFixture, shouldEndRotationAndScaleShakesWhereTheyStarted) {
    T()->SetLocalEulerAngles(Vec3{0, 30, 0});
    Quat rotation = T()->LocalRotation();
    Tween turn = DOShakeRotation(T(), 0.5f, 45.0f);
    Tween grow = DOShakeScale(T(), 0.5f, 0.5f);
    // Two of the five ticks that make 0.5 s, so the scale is caught in mid-shake; the next three
    // finish both tweens.
    Step(2);
    EXPECT_NE(T()->LocalScale(), math::kOne);
    Step(3);
    EXPECT_FALSE(turn.IsActive());
    EXPECT_FALSE(grow.IsActive());
    EXPECT_LT(math::Angle(T()->LocalRotation(), rotation), 1e-3f);
    EXPECT_EQ(T()->LocalScale(), math::kOne);
}

TEST_F(TweenFixture, shouldShrinkTheShakesWhenFadingOut) {
    ShakePath fading(1.0f, Vec3{1}, 10, 90, true);
    ShakePath steady(1.0f, Vec3{1}, 10, 90, false);
    ASSERT_EQ(fading.Points().size(), 10u);
    for (std::size_t i = 0; i + 1 < fading.Points().size(); ++i) {
        // Ten points have nine gaps, so the fade runs from 1 at the first point through 1 - 3 / 9
        // = 0.667 at the fourth. The loop leaves out the last point, because a path ends at zero
        // whether it fades or not.
        EXPECT_NEAR(math::Magnitude(fading.Points()[i]), 1.0f - static_cast<float>(i) / 9.0f, 1e-4f);
        EXPECT_NEAR(math::Magnitude(steady.Points()[i]), 1.0f, 1e-4f);
    }
    // The path begins at rest although its first point has length 1, so the points are places it
    // heads for after the start.
    EXPECT_EQ(fading.At(0.0f), math::kZero);
    EXPECT_EQ(fading.At(1.0f), math::kZero);
}

// A pooled shaker draws each new path into the storage it has.
TEST_F(TweenFixture, shouldRebuildAPathInItsOwnStorage) {
    // A path built without arguments has no shape yet and gives zero offset.
    ShakePath none;
    EXPECT_EQ(none.At(0.5f), math::kZero);
    ShakePath path(1.0f, Vec3{1}, 10, 90, true);
    const Vec3* storage = path.Points().data();
    // A copy, because Rebuild overwrites the points in place.
    const Vec3 first = path.Points().front();
    path.Rebuild(0.6f, Vec3{2}, 10, 90, false);
    // The first path had 10 points for 1 s, so 0.6 s needs 6. These fit into the storage already
    // there, and the data pointer must not change.
    ASSERT_EQ(path.Points().size(), 6u);
    EXPECT_EQ(path.Points().data(), storage);
    EXPECT_NEAR(math::Magnitude(path.Points()[2]), 2.0f, 1e-4f);
    EXPECT_NE(path.Points().front(), first);
    EXPECT_EQ(path.At(1.0f), math::kZero);
}

}  // namespace
}  // namespace engine::tween_test
