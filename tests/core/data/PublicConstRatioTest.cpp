/*
 * Checks the aspect-ratio arithmetic of PublicConst on a plain object, with no engine running and
 * the screen size passed as an argument.
 */
#include "core/data/PublicConst.h"

#include <gtest/gtest.h>

namespace {

struct RatioCase {
    engine::Vec2 screen;
    engine::Vec2 baseSize;
    float whDivBaseWH;
    float hwDivBaseHW;
};

class PublicConstRatio : public ::testing::TestWithParam<RatioCase> {};

TEST_P(PublicConstRatio, shouldCompareScreenAspectWithDesignAspect) {
    const RatioCase& c = GetParam();
    PublicConst k;
    k.kUIWidthHeightBaseSize = c.baseSize;
    EXPECT_NEAR(k.CurrentWHDivBaseWH(c.screen), c.whDivBaseWH, 1e-4f);
    EXPECT_NEAR(k.CurrentHWDivBaseHW(c.screen), c.hwDivBaseHW, 1e-4f);
}

// For 1440x1920 on a 9:16 design, 0.75 / 0.5625 gives 1.3333 and the inverse gives 0.75. A screen
// with the design's own aspect gives 1 for both.
INSTANTIATE_TEST_SUITE_P(Screens, PublicConstRatio,
                         ::testing::ValuesIn(std::vector<RatioCase>{
                             {{1080, 2340}, {9, 16}, 0.8205f, 1.2188f},
                             {{1080, 1920}, {9, 16}, 1.0f, 1.0f},
                             {{1920, 1080}, {16, 9}, 1.0f, 1.0f},
                             {{1440, 1920}, {9, 16}, 1.3333f, 0.75f},
                         }));

// The two enumerators share one value, so a comparison cannot tell them apart and a switch cannot
// list both.
TEST(PublicConstValues, shouldKeepBothInputCacheKindsAtZero) {
    EXPECT_EQ(static_cast<int>(PublicConst::INPUT_CAHCE_TYPE::INPUT_CAHCE_TYPE_DEFAULT), 0);
    EXPECT_EQ(static_cast<int>(PublicConst::INPUT_CAHCE_TYPE::INPUT_CAHCE_TYPE_CLICK), 0);
}

TEST(PublicConstValues, shouldGiveReferenceResolutionAndDesignRatios) {
    PublicConst k;
    EXPECT_EQ(PublicConst::ReferenceResolution(), engine::Vec2(1080, 1920));
    // 9.0001/16.0001 differs from 9/16 by about 2.7e-6, more than the tolerance, so the small
    // additions matter here.
    EXPECT_NEAR(k.UIWidthDivHeightBase(), 9.0001f / 16.0001f, 1e-6f);
    EXPECT_NEAR(k.UIHeightDivWidthBase(), 16.0001f / 9.0001f, 1e-6f);
}

}  // namespace
