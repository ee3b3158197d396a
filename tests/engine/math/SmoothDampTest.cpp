// The critically damped move: its guards for no smoothing and no time, and that it settles on the
// target without passing it.
#include "engine/math/Math.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

namespace m = engine::math;
using engine::Vec3;

// Drives the scalar and Vec3 forms of SmoothDamp with fixed inputs and checks both results of a
// call: the returned value and the velocity, which is passed by reference and rewritten. The guard
// table feeds one call per row, while the settling test carries position and velocity from step to
// step.
struct GuardCase {
    const char* name;
    float current, target, velocity, smoothTime, deltaTime;
    float expectedValue, expectedVelocity;
};

void PrintTo(const GuardCase& c, std::ostream* os) {
    *os << c.name;
}

class SmoothDampGuard : public ::testing::TestWithParam<GuardCase> {};

TEST_P(SmoothDampGuard, shouldNeverDivideByZero) {
    const GuardCase& c = GetParam();
    float velocity = c.velocity;
    const float value = m::SmoothDamp(c.current, c.target, velocity, c.smoothTime, c.deltaTime);
    EXPECT_FLOAT_EQ(value, c.expectedValue);
    EXPECT_FLOAT_EQ(velocity, c.expectedVelocity);
}

// With no smoothing the value lands on the target at zero velocity, even when deltaTime is 0; with
// smoothing but no time, value and velocity stay as given.
INSTANTIATE_TEST_SUITE_P(
    Cases, SmoothDampGuard,
    ::testing::ValuesIn(std::vector<GuardCase>{
        {"noSmoothingArrivesAtOnce", 2.0f, 7.0f, 3.0f, 0.0f, 1.0f / 60.0f, 7.0f, 0.0f},
        {"negativeSmoothingArrivesAtOnce", 2.0f, -7.0f, 3.0f, -1.0f, 1.0f / 60.0f, -7.0f, 0.0f},
        {"noSmoothingArrivesEvenInAPausedFrame", 2.0f, 7.0f, 0.0f, 0.0f, 0.0f, 7.0f, 0.0f},
        {"aPausedFrameAtRestStaysFinite", 5.0f, 5.0f, 0.0f, 0.3f, 0.0f, 5.0f, 0.0f},
        {"aPausedFrameKeepsTheVelocity", 1.0f, 5.0f, 2.0f, 0.3f, 0.0f, 1.0f, 2.0f},
    }));

TEST(SmoothDamp, shouldSettleOnTheTargetWithoutPassingIt) {
    Vec3 at{0, 0, 0};
    Vec3 velocity{0, 0, 0};
    const Vec3 target{3, -2, 10};
    // 240 steps of 1/60 s are 4 s, or 16 smoothing times. z climbs to 10 and y falls to -2, so
    // passing the target means going above it for z and below it for y.
    for (int i = 0; i < 240; ++i) {
        at = m::SmoothDamp(at, target, velocity, 0.25f, 1.0f / 60.0f);
        ASSERT_LE(at.z, target.z + 1e-4f) << "step " << i;
        ASSERT_GE(at.y, target.y - 1e-4f) << "step " << i;
    }
    EXPECT_NEAR(at.x, target.x, 1e-3f);
    EXPECT_NEAR(at.y, target.y, 1e-3f);
    EXPECT_NEAR(at.z, target.z, 1e-3f);
    EXPECT_TRUE(std::isfinite(velocity.x) && std::isfinite(velocity.y) && std::isfinite(velocity.z));
}

}  // namespace
