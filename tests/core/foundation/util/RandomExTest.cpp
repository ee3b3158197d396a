/*
 * Tests a table-driven random generator: draws step through one fixed array of 160,006 integers,
 * and a seed merely picks the starting position. Expected values can therefore be read from the
 * table with TableAt. RandomX keeps a cursor of its own, while the static draws share a global one
 * that RefreshRandomSeed positions, so their tests use a fixture that resets it. A number series
 * covers a run of entries and leaves the shared cursor just behind the last of them.
 */
#include "core/foundation/util/RandomEx.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <numeric>
#include <set>
#include <vector>

using PublicLib::RandomEx;

namespace {

constexpr int kLength = RandomEx::kSerialArrayLength;
constexpr int kMaxInt = std::numeric_limits<int>::max();

// Callers must keep index within 0 to kLength - 1, since a negative value would become a huge
// std::size_t.
int TableAt(int index) {
    return RandomEx::s_kSerialArray()[static_cast<std::size_t>(index)];
}

// The shared generator is global: each test starts it where the program would.
class RandomExTest : public ::testing::Test {
protected:
    void SetUp() override { RandomEx::RefreshRandomSeed(0); }
    // Resetting afterwards as well keeps a test's seed from leaking into whatever draws from the
    // shared generator next.
    void TearDown() override { RandomEx::RefreshRandomSeed(0); }
};

TEST(RandomExTable, shouldHoldPositiveValuesBelowTheLargestInt) {
    const auto& table = RandomEx::s_kSerialArray();
    ASSERT_EQ(table.size(), 160'006u);
    // The sign matters to the draws: with positive entries, a remainder can't come out negative.
    for (std::int32_t v : table) {
        ASSERT_GT(v, 0);
        ASSERT_LT(v, kMaxInt);
    }
    // Collisions are possible but rare over a 2^31 range.
    const std::set<std::int32_t> distinct(table.begin(), table.end());
    // Leaves room for 26 duplicates; about 6 would be expected for this many values.
    EXPECT_GE(distinct.size(), 159'980u);
}

TEST(RandomExTable, shouldSpreadValuesEvenlyOverTheRange) {
    constexpr int kBuckets = 16;
    std::array<int, kBuckets> counts{};
    for (std::int32_t v : RandomEx::s_kSerialArray()) {
        // Scales v to a bucket from 0 to 15. The product needs 64 bits, and as v is below kMaxInt
        // the quotient can't reach 16.
        ++counts[static_cast<std::size_t>(static_cast<std::int64_t>(v) * kBuckets / kMaxInt)];
    }
    // 10,000 expected per bucket, with a standard deviation near 100.
    for (int count : counts) {
        EXPECT_NEAR(count, kLength / kBuckets, 600);
    }
}

TEST(RandomExTable, shouldBeTheSameTableOnEveryCall) {
    const auto& first = RandomEx::s_kSerialArray();
    const auto& second = RandomEx::s_kSerialArray();
    EXPECT_EQ(&first, &second);
}

TEST(RandomExTable, shouldNeverChangeBetweenBuilds) {
    // Saved serial ids were drawn from this table; a new generator would hand out other ids.
    const auto& table = RandomEx::s_kSerialArray();
    // The start value sets the type accumulate adds in; a plain 0 would make it int, which this
    // sum overflows.
    const std::uint64_t sum = std::accumulate(table.begin(), table.end(), std::uint64_t{0});
    std::uint64_t mix = 0;
    for (std::int32_t v : table) {
        // The sum ignores order, so this hash covers it: entries are multiplied once more for each
        // one that follows. Unsigned arithmetic wraps modulo 2^64 by definition, so the result is
        // the same on every platform.
        mix = mix * 1'000'003u + static_cast<std::uint32_t>(v);
    }
    EXPECT_EQ(table[0], 1579257069);
    EXPECT_EQ(sum, 171855234571958u);
    EXPECT_EQ(mix, 11359190203990491434u);
}

struct SeedCase {
    int seed;
    int cursor;
};

class RandomXSeed : public ::testing::TestWithParam<SeedCase> {};

TEST_P(RandomXSeed, shouldStartTheCursorAtTheSeedMagnitudeModuloTheLength) {
    EXPECT_EQ(RandomEx::RandomX(GetParam().seed).Cursor(), GetParam().cursor);
}

// The sign is dropped, so -5 starts where 5 does, and 160,007 wraps to 1. The smallest int is the
// hard row: its magnitude, 2147483648, doesn't fit an int and needs a wider type before the
// modulo.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomXSeed,
                         ::testing::ValuesIn(std::vector<SeedCase>{
                             {0, 0},
                             {5, 5},
                             {-5, 5},
                             {160'006, 0},
                             {160'007, 1},
                             {-160'007, 1},
                             {kMaxInt, static_cast<int>(2147483647LL % 160'006)},
                             {std::numeric_limits<int>::min(), static_cast<int>(2147483648LL % 160'006)},
                         }));

TEST(RandomX, shouldReturnToTheFirstEntryAfterTheWholeTable) {
    RandomEx::RandomX random(0);
    // Next(0) applies no bound and returns the raw entry, so the loop reads the table once through
    // and the draw after it must wrap to index 0.
    for (int i = 0; i < kLength; ++i) {
        ASSERT_EQ(random.Next(0), TableAt(i));
    }
    EXPECT_EQ(random.Next(0), TableAt(0));
}

TEST(RandomX, shouldGiveTheRemainderByMaxAndZeroForMinusOne) {
    RandomEx::RandomX random(10);
    EXPECT_EQ(random.Next(0), TableAt(10));
    EXPECT_EQ(random.Next(-1), 0);
    EXPECT_EQ(random.Cursor(), 12);  // -1 still used up a value
    EXPECT_EQ(random.Next(1000), TableAt(12) % 1000);
    // A negative max works by its magnitude, so this is a remainder by 7.
    EXPECT_EQ(random.Next(-7), TableAt(13) % 7);
    EXPECT_EQ(random.Next(1), 0);
}

TEST_F(RandomExTest, shouldDrawRangesWithinTheBoundsInEitherOrder) {
    RandomEx::RefreshRandomSeed(42);
    const int forward = RandomEx::RandomRangeInt(3, 7);
    // Reseeding makes both calls draw entry 42, leaving the argument order as the only difference.
    RandomEx::RefreshRandomSeed(42);
    const int backward = RandomEx::RandomRangeInt(7, 3);
    EXPECT_EQ(forward, backward);
    // The upper bound is exclusive: the span is 7 - 3 = 4, so results run from 3 to 6.
    EXPECT_EQ(forward, 3 + TableAt(42) % 4);

    for (int i = 0; i < 1000; ++i) {
        const int v = RandomEx::RandomRangeInt(7, 3);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7);
    }
}

TEST_F(RandomExTest, shouldNotDrawForEqualBounds) {
    RandomEx::RefreshRandomSeed(9);
    EXPECT_EQ(RandomEx::RandomRangeInt(4, 4), 4);
    // Entry 9 is still next, which proves the call with equal bounds drew nothing.
    EXPECT_EQ(RandomEx::RandomInt(0), TableAt(9));
}

TEST_F(RandomExTest, shouldStayInRangeForASpanWiderThanAnInt) {
    RandomEx::RefreshRandomSeed(3);
    const int v = RandomEx::RandomRangeInt(std::numeric_limits<int>::min(), kMaxInt);
    // The span is 2^32 - 1, larger than any entry, so the remainder leaves the entry as it is.
    // Computing that span in an int would overflow.
    EXPECT_EQ(v, std::numeric_limits<int>::min() + TableAt(3));
}

TEST_F(RandomExTest, shouldTakeEveryOtherTableEntryForSerialIds) {
    // Each of these draws uses up two entries and answers with the second: 1, 3, 5 and so on up to
    // 160,005. As the length is even, the cursor then stands at 0 and the same odd positions
    // repeat.
    for (int position = 1; position < kLength; position += 2) {
        ASSERT_EQ(RandomEx::RandomInt64(), TableAt(position));
    }
    // The cycle starts again at position 1.
    EXPECT_EQ(RandomEx::RandomInt64(), TableAt(1));
}

TEST_F(RandomExTest, shouldGiveTheSameFirstSerialIdInEveryRun) {
    const std::int64_t first = RandomEx::RandomInt64();
    RandomEx::RefreshRandomSeed(0);
    EXPECT_EQ(RandomEx::RandomInt64(), first);
    EXPECT_GT(first, 0);
}

TEST_F(RandomExTest, shouldCutUnsignedShortsToTheirRange) {
    RandomEx::RefreshRandomSeed(100);
    // With max 0 the raw entry is cut to its low 16 bits; with 500 the remainder is taken.
    EXPECT_EQ(RandomEx::RandomUShort(0), static_cast<std::uint16_t>(TableAt(100)));
    EXPECT_EQ(RandomEx::RandomUShort(500), TableAt(101) % 500);
    EXPECT_EQ(RandomEx::RandomUShort(-1), 0);
}

TEST_F(RandomExTest, shouldSkipStepValuesAndTakeTheNextFromASeries) {
    RandomEx::cRandomNumberSeriesInt32 series(20, 3);
    EXPECT_EQ(series.GetPointedIndexRandomNumber(0), TableAt(20));
    EXPECT_EQ(series.GetPointedIndexRandomNumber(2), TableAt(22));

    int value = -1;
    // The lookups by index above didn't advance the series, so this still takes its first value.
    EXPECT_TRUE(series.GetRandomNumber(value, 0));
    EXPECT_EQ(value, TableAt(20));
    // A step counts by magnitude: -1 skips entry 21 and takes 22, the last of the three.
    EXPECT_TRUE(series.GetRandomNumber(value, -1));
    EXPECT_EQ(value, TableAt(22));
    EXPECT_FALSE(series.GetRandomNumber(value, 0));
    EXPECT_EQ(value, 0);
}

TEST_F(RandomExTest, shouldNotMoveWhenTheStepRunsPastTheSeries) {
    RandomEx::cRandomNumberSeriesInt32 series(0, 3);
    int value = -1;
    // Skipping 3 of 3 values leaves nothing to take. Had either failed call moved the position,
    // the step of 2 below couldn't reach entry 2.
    EXPECT_FALSE(series.GetRandomNumber(value, 3));
    EXPECT_FALSE(series.GetRandomNumber(value, std::numeric_limits<int>::min()));
    EXPECT_TRUE(series.GetRandomNumber(value, 2));
    EXPECT_EQ(value, TableAt(2));
}

TEST_F(RandomExTest, shouldAnswerTheFirstElementForAnIndexOutOfRange) {
    RandomEx::cRandomNumberSeriesInt32 series(7, 2);
    EXPECT_EQ(series.GetPointedIndexRandomNumber(-1), TableAt(7));
    EXPECT_EQ(series.GetPointedIndexRandomNumber(2), TableAt(7));

    RandomEx::cRandomNumberSeriesInt32 empty(7, 0);
    EXPECT_EQ(empty.GetPointedIndexRandomNumber(0), 0);
    int value = -1;
    EXPECT_FALSE(empty.GetRandomNumber(value, 0));

    RandomEx::cRandomNumberSeriesInt32 negative(7, -4);  // becomes one value long
    EXPECT_EQ(negative.GetPointedIndexRandomNumber(0), TableAt(7));
    EXPECT_EQ(negative.GetPointedIndexRandomNumber(1), TableAt(7));
}

TEST_F(RandomExTest, shouldContinueSharedDrawsAfterTheSeriesLastValue) {
    const std::int64_t untouched = RandomEx::RandomInt64();
    RandomEx::RefreshRandomSeed(0);

    RandomEx::cRandomNumberSeriesInt32 series(500, 4);
    // Building the series moved the shared cursor from 0 to 504, so this draw differs from the
    // untouched one. It also moves the cursor on, hence the second series, which puts it back at
    // 504 for the exact check.
    EXPECT_NE(RandomEx::RandomInt64(), untouched);
    RandomEx::cRandomNumberSeriesInt32 again(500, 4);
    EXPECT_EQ(RandomEx::RandomInt(0), TableAt(504));
}

}  // namespace
