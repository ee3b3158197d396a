// Vector and number formulas, each a table of cases under one rule.
#include "core/foundation/util/UT_Helper.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/runtime/HeadlessRuntime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using engine::Vec3;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

void ExpectVec(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

struct RangeIntCase {
    int value, min, max, margin, expected;
};
class GetInRangeInt : public ::testing::TestWithParam<RangeIntCase> {};
TEST_P(GetInRangeInt, shouldKeepTheValueTheMarginInsideTheBounds) {
    const auto& c = GetParam();
    EXPECT_EQ(UT_Helper::GetInRangeInt(c.value, c.min, c.max, c.margin), c.expected);
    EXPECT_FLOAT_EQ(UT_Helper::GetInRangeFloat(static_cast<float>(c.value), static_cast<float>(c.min),
                                               static_cast<float>(c.max), static_cast<float>(c.margin)),
                    static_cast<float>(c.expected));
}
// With bounds 0 and 10, margin 2 gives the limits 2 and 8, which themselves pass unchanged. Margin
// -2 gives the same results, so only its size counts. In the last row margin 6 makes the limits 6
// and 4; 5 breaks both, and the low one wins.
INSTANTIATE_TEST_SUITE_P(Cases, GetInRangeInt,
                         ::testing::ValuesIn(std::vector<RangeIntCase>{
                             {5, 0, 10, 2, 5},
                             {1, 0, 10, 2, 2},
                             {9, 0, 10, 2, 8},
                             {5, 0, 10, -2, 5},
                             {1, 0, 10, -2, 2},
                             {9, 0, 10, -2, 8},
                             {2, 0, 10, 2, 2},
                             {8, 0, 10, 2, 8},
                             {-50, 0, 10, 0, 0},
                             {50, 0, 10, 0, 10},
                             // A margin wider than half the range: the low side is tested first.
                             {5, 0, 10, 6, 6},
                         }));

TEST(GetInRangeIntLimits, shouldNotOverflowAtTheEndsOfTheIntRange) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    EXPECT_EQ(UT_Helper::GetInRangeInt(0, kMin, kMax, 1), 0);
    EXPECT_EQ(UT_Helper::GetInRangeInt(kMax, kMin, kMax, 1), kMax - 1);
    // kMin + 1 is the lowest margin whose size, kMax, still fits an int. The lower limit becomes
    // kMin + kMax, which is -1, and kMin is raised to it.
    EXPECT_EQ(UT_Helper::GetInRangeInt(kMin, kMin, kMax, kMin + 1), kMin + kMax);
}

struct ClampCase {
    float value, bound1, bound2, expected;
};
class SafeReturnInRange : public ::testing::TestWithParam<ClampCase> {};
TEST_P(SafeReturnInRange, shouldClampIntoTheBoundsInEitherOrder) {
    const auto& c = GetParam();
    EXPECT_FLOAT_EQ(UT_Helper::SafeReturnInRangeFloat(c.value, c.bound1, c.bound2), c.expected);
    EXPECT_FLOAT_EQ(UT_Helper::SafeReturnInRangeFloat(c.value, c.bound2, c.bound1), c.expected);
    // Only whole values go to the int function. The 2.5 row would be cut to 2 and merely repeat
    // the row above it.
    if (c.value == std::floor(c.value)) {
        EXPECT_EQ(UT_Helper::SafeReturnInRangeInt(static_cast<int>(c.value), static_cast<int>(c.bound1),
                                                  static_cast<int>(c.bound2)),
                  static_cast<int>(c.expected));
        EXPECT_EQ(UT_Helper::SafeReturnInRangeInt(static_cast<int>(c.value), static_cast<int>(c.bound2),
                                                  static_cast<int>(c.bound1)),
                  static_cast<int>(c.expected));
    }
}
INSTANTIATE_TEST_SUITE_P(Cases, SafeReturnInRange,
                         ::testing::ValuesIn(std::vector<ClampCase>{
                             {5, 1, 3, 3},
                             {0, 1, 3, 1},
                             {2, 1, 3, 2},
                             {2.5f, 1, 3, 2.5f},
                             {-7, -2, -2, -2},
                         }));

// Coefficients of ax² + bx + c = 0. With d = b² - 4ac the roots are listed as (-b + √d) / 2a, then
// (-b - √d) / 2a. NaN as a root means that there is no real one.
struct EquationCase {
    float a, b, c, first, second;
};
class GetEquationResult : public ::testing::TestWithParam<EquationCase> {};
TEST_P(GetEquationResult, shouldGiveBothRootsOrTheLinearRootTwice) {
    const auto& c = GetParam();
    const auto roots = UT_Helper::GetEquationResult(c.a, c.b, c.c);
    // NaN is unequal even to itself, so an expected NaN needs its own test. An unexpected NaN
    // fails the second branch, because no comparison with it is true.
    auto same = [](float actual, float expected) {
        return std::isnan(expected) ? std::isnan(actual) : std::fabs(actual - expected) < 1e-5f;
    };
    EXPECT_TRUE(same(roots.first, c.first)) << roots.first;
    EXPECT_TRUE(same(roots.second, c.second)) << roots.second;
}
// In the first row d is 9 - 8 = 1, giving (3 + 1) / 2 = 2 and (3 - 1) / 2 = 1. For -1, 0, 4 the
// root of d is 4, and dividing by -2 puts -2 first. Without a square term the answer is -c / b, so
// 2x - 4 gives 2 in both places.
INSTANTIATE_TEST_SUITE_P(Cases, GetEquationResult,
                         ::testing::ValuesIn(std::vector<EquationCase>{
                             {1, -3, 2, 2, 1},       // (x-1)(x-2)
                             {2, 0, -8, 2, -2},      // 2x² = 8
                             {-1, 0, 4, -2, 2},      // a < 0 swaps which root comes first
                             {1, 2, 1, -1, -1},      // one double root
                             {0, 2, -4, 2, 2},       // linear
                             {kNaN, 2, -4, 2, 2},    // not a number counts as no square term
                             {1, 0, 1, kNaN, kNaN},  // no real roots
                         }));

TEST(GetEquationResultLinear, shouldDivideByZeroLikeFloatsDoWithoutBOrC) {
    // With a and b both zero the linear form divides 1 by 0, which is infinite. All zeros give 0 /
    // 0, which is NaN.
    const auto inf = UT_Helper::GetEquationResult(0, 0, -1);
    EXPECT_TRUE(std::isinf(inf.first));
    const auto none = UT_Helper::GetEquationResult(0, 0, 0);
    EXPECT_TRUE(std::isnan(none.first));
}

struct DistanceCase {
    Vec3 a, b;
    float flat, full;
};
class ComputeDistance : public ::testing::TestWithParam<DistanceCase> {};
TEST_P(ComputeDistance, shouldMeasureIn3DOrOnTheGroundPlane) {
    const auto& c = GetParam();
    EXPECT_FLOAT_EQ(UT_Helper::ComputeDistance(c.a, c.b, false), c.flat);
    EXPECT_FLOAT_EQ(UT_Helper::ComputeDistance(c.a, c.b, true), c.full);
}
// The first row differs by 3, 12 and 4: on the ground √(9 + 16) = 5, in full √(9 + 144 + 16) = 13.
// The second differs only in height, so its ground distance is 0.
INSTANTIATE_TEST_SUITE_P(Cases, ComputeDistance,
                         ::testing::ValuesIn(std::vector<DistanceCase>{
                             {{0, 0, 0}, {3, 12, 4}, 5, 13},
                             {{1, 1, 1}, {1, 5, 1}, 0, 4},
                             {{-1, 0, -1}, {2, 0, 3}, 5, 5},
                         }));

struct AngleCase {
    Vec3 a, b;
    float degrees;
};
class VectorAngle : public ::testing::TestWithParam<AngleCase> {};
TEST_P(VectorAngle, shouldGiveTheUnsignedAngleOrZeroForAZeroVector) {
    EXPECT_NEAR(UT_Helper::GetVector3ARotate2Vector3BEureAngles(GetParam().a, GetParam().b),
                GetParam().degrees, 1e-3f);
}
// Lengths must not matter, hence the pairs of unequal length. Parallel and opposite vectors have a
// cosine of 1 or -1, where rounding beyond that range would make acos return NaN, and EXPECT_NEAR
// fails on NaN.
INSTANTIATE_TEST_SUITE_P(Cases, VectorAngle,
                         ::testing::ValuesIn(std::vector<AngleCase>{
                             {{1, 0, 0}, {0, 0, 1}, 90},
                             {{1, 0, 0}, {-3, 0, 0}, 180},
                             {{1, 1, 0}, {2, 2, 0}, 0},
                             {{1, 0, 0}, {1, 1, 0}, 45},
                             {{0, 0, 0}, {1, 0, 0}, 0},
                             {{1, 0, 0}, {0, 0, 0}, 0},
                         }));

TEST(VectorFormulas, shouldStepAlongTheNormalisedDirection) {
    ExpectVec(UT_Helper::CaculateDstVector3({1, 2, 3}, {0, 0, 10}, 2), {1, 2, 5});
    ExpectVec(UT_Helper::CaculateDstVector3({1, 2, 3}, {0, 0, 0}, 2), {1, 2, 3});
    ExpectVec(UT_Helper::CaculateDstVector3({0, 0, 0}, {3, 4, 0}, 10), {6, 8, 0});
    // The direction is normalised with its height, then the height is replaced.
    ExpectVec(UT_Helper::ComputeDstPostionByDirAndDistanceAndPointedY({1, 5, 1}, {0, 3, 4}, 10, 7),
              {1, 7, 9});
    // Even without a direction y becomes 7. In the case above, {0, 3, 4} has length 5, so z moves
    // by 10 × 4 / 5 = 8, from 1 to 9.
    ExpectVec(UT_Helper::ComputeDstPostionByDirAndDistanceAndPointedY({1, 5, 1}, {0, 0, 0}, 10, 7),
              {1, 7, 1});
    // Height is dropped before normalising: the difference {3, 8, 4} becomes {3, 0, 4}, of length
    // 5.
    ExpectVec(UT_Helper::ComputePlaneDirOmitY({1, 0, 1}, {4, 9, 5}), {0.6f, 0, 0.8f});
    ExpectVec(UT_Helper::ComputePlaneDirOmitY({1, 0, 1}, {1, 9, 1}), {0, 0, 0});
    // Shorter than the normalising limit counts as no direction.
    ExpectVec(UT_Helper::CaculateDstVector3({0, 0, 0}, {0, 0, 1e-6f}, 5), {0, 0, 0});
}

struct CeilCase {
    float value;
    float ceiled;
    float absolute;
};
class GetFloatCeilAndAbs : public ::testing::TestWithParam<CeilCase> {};
TEST_P(GetFloatCeilAndAbs, shouldCeilThenTakeTheMagnitudeWhenAsked) {
    EXPECT_FLOAT_EQ(UT_Helper::GetFloatCeilAndAbs(GetParam().value, false), GetParam().ceiled);
    EXPECT_FLOAT_EQ(UT_Helper::GetFloatCeilAndAbs(GetParam().value, true), GetParam().absolute);
}
// -1.2 fixes the order of the steps: its ceiling is -1 and the magnitude of that is 1, whereas
// taking the magnitude first would give 2.
INSTANTIATE_TEST_SUITE_P(Cases, GetFloatCeilAndAbs,
                         ::testing::ValuesIn(std::vector<CeilCase>{
                             {1.2f, 2, 2},
                             {-1.2f, -1, 1},
                             {-3.0f, -3, 3},
                             {0.0f, 0, 0},
                         }));

struct AverageCase {
    int x, y, times;
    float expected;
};
class GetInRangeValAVEByTimes : public ::testing::TestWithParam<AverageCase> {};
TEST_P(GetInRangeValAVEByTimes, shouldGiveTheTruncatedMidpointForFewerThanTwoDraws) {
    engine::HeadlessRuntime rt;
    const auto& c = GetParam();
    EXPECT_FLOAT_EQ(UT_Helper::GetInRangeValAVEByTimes({c.x, c.y}, c.times), c.expected);
}
// Truncation goes towards zero: 3 and 6 give 4.5 and then 4, while -3 and -2 give -2.5 and then
// -2. In the last row the sum of the bounds does not fit an int, so it must be formed in a wider
// type or avoided.
INSTANTIATE_TEST_SUITE_P(Cases, GetInRangeValAVEByTimes,
                         ::testing::ValuesIn(std::vector<AverageCase>{
                             {3, 6, 1, 4},
                             {-3, 0, 0, -1},
                             {-3, -2, -5, -2},
                             {4, 4, 1, 4},
                             {2147483647, 2147483647, 1, 2147483647.0f},
                         }));

TEST(RandomDraws, shouldAverageDrawsWithinTheRangeFromTheEnginesGenerator) {
    engine::HeadlessRuntime rt(1.0 / 60.0, 77);
    for (int i = 0; i < 50; ++i) {
        const float mean = UT_Helper::GetInRangeValAVEByTimes({-3, 7}, 5);
        EXPECT_GE(mean, -3.0f);
        EXPECT_LE(mean, 7.0f);
    }
    EXPECT_FLOAT_EQ(UT_Helper::GetInRangeValAVEByTimes({2, 2}, 4), 2.0f);

    // Same seed, same draws.
    engine::Random::InitState(5);
    // This call uses up draws, so the state must be set to 5 again before the second one can
    // repeat the sequence.
    const float first = UT_Helper::GetInRangeValAVEByTimes({0, 100}, 3);
    engine::Random::InitState(5);
    EXPECT_FLOAT_EQ(UT_Helper::GetInRangeValAVEByTimes({0, 100}, 3), first);
}

TEST(RandomDraws, shouldAlwaysPassAtTenThousandAndNeverBelowZero) {
    engine::HeadlessRuntime rt(1.0 / 60.0, 78);
    int passes = 0;
    for (int i = 0; i < 200; ++i) {
        EXPECT_TRUE(UT_Helper::IfPerOK(10000));
        EXPECT_FALSE(UT_Helper::IfPerOK(-1));
        passes += UT_Helper::IfPerOK(5000) ? 1 : 0;
    }
    // Only the extremes are ruled out, because the exact count depends on the generator.
    EXPECT_GT(passes, 0);
    EXPECT_LT(passes, 200);
}

}  // namespace
