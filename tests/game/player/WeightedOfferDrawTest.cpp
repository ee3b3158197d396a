/*
 * Runs a weighted draw without repeats against scripted random values, so each expected row can be
 * worked out by hand. The table feeds one parameterised test, which checks the rows chosen, the
 * number of draws made and the total handed to each draw. A separate test covers the overflow of
 * the weight sum.
 */
#include "game/player/WeightedOfferDraw.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Rows are their own weights' positions: row i weighs weights[i].
struct DrawCase {
    // Also the suffix of the generated test, so it must be unique and hold only characters
    // GoogleTest accepts.
    std::string name;
    std::vector<std::int32_t> weights;
    // Rows asked for; fewer come back when too few have a positive weight.
    std::int32_t n;
    std::vector<std::int32_t> script;   // the r of each draw, in order; every one must be used
    std::vector<std::size_t> expected;  // rows chosen, in the order drawn
};

void PrintTo(const DrawCase& c, std::ostream* os) {
    *os << c.name;
}

class WeightedOfferDrawTest : public ::testing::TestWithParam<DrawCase> {};

TEST_P(WeightedOfferDrawTest, shouldWalkTheRowsWithEachScriptedDraw) {
    const DrawCase& c = GetParam();
    std::vector<std::size_t> rows;
    for (std::size_t i = 0; i < c.weights.size(); ++i) {
        rows.push_back(i);
    }
    std::size_t used = 0;
    std::vector<std::int32_t> totals;
    const auto chosen = WeightedOfferDraw::Draw(
        rows, c.n, [&](std::size_t row) { return c.weights[row]; },
        [&](std::int32_t total) {
            totals.push_back(total);
            // ADD_FAILURE does not stop the walk, and `used` stays at the script's size here, so
            // the later count check catches only draws left over.
            if (used >= c.script.size()) {
                ADD_FAILURE() << "a draw past the script";
                return 0;  // r = 0 always adds, so the walk ends
            }
            return c.script[used++];
        });
    EXPECT_EQ(chosen, c.expected);
    EXPECT_EQ(used, c.script.size()) << "draws made";
    const std::int32_t sum =
        WeightedOfferDraw::SumOfWeights(rows, [&](std::size_t row) { return c.weights[row]; });
    // The total stays whole after rows are taken: weights {2, 1, 1} give 4 on the second draw too,
    // not 2.
    for (std::int32_t total : totals) {
        EXPECT_EQ(total, sum) << "r is drawn below the whole weight";
    }
}

// A row is hit when r is below its weight; otherwise the weight is taken off r. A hit row that is
// already drawn passes r on unchanged. In walkEndingWithoutARowDrawsAgain, r = 0 takes row 0. Then
// r = 1 hits row 0 again, passes on as 1, misses row 1 (weight 1) and the walk ends empty. The
// third draw, r = 3, drops to 0 past row 0 and takes row 1.
const std::vector<DrawCase> kCases = {
    {"firstWindow", {2, 1, 1}, 1, {1}, {0}},
    {"secondWindow", {2, 1, 1}, 1, {2}, {1}},
    {"lastWindow", {2, 1, 1}, 1, {3}, {2}},
    {"chosenRowPassesToTheNextWithRUnchanged", {1, 1, 1}, 2, {0, 0}, {0, 1}},
    {"passedOnRStillWalksPastTheNextWindow", {2, 1, 1}, 2, {0, 1}, {0, 2}},
    {"walkEndingWithoutARowDrawsAgain", {3, 1}, 2, {0, 1, 3}, {0, 1}},
    {"zeroWeightIsNeverChosen", {0, 2, 0}, 1, {0}, {1}},
    {"allThreeOfEqualWeightInDrawOrder", {1, 1, 1}, 3, {2, 0, 0}, {2, 0, 1}},
    // Only two rows can ever be drawn: the draw ends with them instead of running on.
    {"stopsWhenNoUndrawnRowOfPositiveWeightIsLeft", {2, 1, 0}, 3, {1, 2}, {0, 1}},
    {"noRowsAtAll", {}, 2, {}, {}},
    {"nothingAskedNothingDrawn", {1, 1}, 0, {}, {}},
    {"negativeWeightCountsAsZero", {-5, 1}, 1, {0}, {1}},
};

INSTANTIATE_TEST_SUITE_P(Walks, WeightedOfferDrawTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

// 2,000,000,000 twice is past 2,147,483,647, so the sum clamps. The -7 counts as zero; subtracting
// it after the clamp would give a smaller result.
TEST(WeightedOfferDrawSum, shouldSaturateAtTheLargestInt) {
    const std::vector<std::int32_t> rows = {2'000'000'000, 2'000'000'000, -7};
    EXPECT_EQ(WeightedOfferDraw::SumOfWeights(rows, [](std::int32_t w) { return w; }), INT32_MAX);
}

}  // namespace
