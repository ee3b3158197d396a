/*
 * Checks the number draw that EventManager uses for listener ids. Its result depends on a static
 * seed and on the wall clock, so the tests set both, draw once and compare the returned number and
 * the seed left behind. A last test draws many times in a row and checks the range and that the
 * seed moves. The seed belongs to the whole process, so the tests that assign it put the old value
 * back.
 */
#include "core/events/EventManager.h"

#include "engine/core/DateTime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::CivilTime;
using engine::DateTime;

// 2026-01-04 is a Sunday, 2026-01-07 a Wednesday.
const CivilTime kSundayMidnight{2026, 1, 4, 0, 0, 0, 0};
const CivilTime kSundayMs5{2026, 1, 4, 0, 0, 0, 5};
// Wednesday is day 3, so the clock term is (4 + 1) - 10 * 3 = -25 and a seed of 1000 is stored as
// 976.
const CivilTime kWednesdaySec10Ms4{2026, 1, 7, 0, 0, 10, 4};

struct DrawCase {
    std::string name;
    std::int64_t seedBefore;
    CivilTime now;
    std::int32_t iMin;
    std::int32_t iMax;
    std::int32_t expected;
    std::int64_t seedAfter;
};
// Lets GoogleTest print a failing case by its name.
void PrintTo(const DrawCase& c, std::ostream* os) {
    *os << c.name;
}

class GeneratorDraw : public ::testing::TestWithParam<DrawCase> {
protected:
    void TearDown() override { EventManager::slRandomSeedUsed = saved_; }
    // Read when the fixture is built, before the body overwrites the seed.
    std::int64_t saved_ = EventManager::slRandomSeedUsed;
};

TEST_P(GeneratorDraw, shouldFollowTheTimeSeededRule) {
    const DrawCase& c = GetParam();
    engine::FakeWallClock clock(DateTime::FromCivil(c.now));
    EventManager::slRandomSeedUsed = c.seedBefore;
    // For plainDraw, 100 + 6 = 106 is stored as 107, and 107 mod 10 gives 7. An empty or reversed
    // range returns iMax and leaves the seed alone.
    EXPECT_EQ(EventManager::SRandRangeUseSystemRandom(c.iMin, c.iMax), c.expected);
    EXPECT_EQ(EventManager::slRandomSeedUsed, c.seedAfter);
}

// seed = previous + (millisecond + 1) - second * day of week, stored + 1; result = seed mod d + iMin,
// promoted to iMax when it lands on iMax - 1 with a seed divisible by 3.
INSTANTIATE_TEST_SUITE_P(EventManager, GeneratorDraw,
                         ::testing::ValuesIn(std::vector<DrawCase>{
                             {"emptyRangeGivesMaxAndKeepsSeed", 123, kSundayMs5, 5, 5, 5, 123},
                             {"reversedRangeGivesMaxAndKeepsSeed", 123, kSundayMs5, 7, 3, 3, 123},
                             {"plainDraw", 100, kSundayMs5, 0, 10, 7, 107},
                             {"weekdayTakesSecondsTimesDayOff", 1000, kWednesdaySec10Ms4, 0, 100, 76, 976},
                             {"negativeLowerBound", 100, kSundayMidnight, -10, 10, -8, 102},
                             {"oneBelowMaxWithSeedDivisibleBy3GivesMax", 7, kSundayMidnight, 0, 10, 10, 9},
                             {"oneBelowMaxOtherwiseStays", 17, kSundayMidnight, 0, 10, 9, 19},
                         }),
                         [](const auto& info) { return info.param.name; });

TEST(EventIdGenerator, shouldSeedTheFirstDrawOfTheProcessFromTheLocalTicks) {
    const std::int64_t saved = EventManager::slRandomSeedUsed;
    const DateTime now = DateTime::FromCivil({2026, 3, 14, 15, 9, 26, 535});
    engine::FakeWallClock clock(now);
    // Zero means not seeded yet.
    EventManager::slRandomSeedUsed = 0;
    const std::int32_t r = EventManager::SRandRangeUseSystemRandom(0, 1000);
    // The first draw takes the ticks alone. The clock term, here 536 - 26 * 6 = 380, is not added.
    EXPECT_EQ(EventManager::slRandomSeedUsed, now.Ticks() + 1);
    EXPECT_EQ(r, (now.Ticks() + 1) % 1000);
    EventManager::slRandomSeedUsed = saved;
}

TEST(EventIdGenerator, shouldStayInTheIdRangeAndMoveTheSeedOnEveryDrawOnASunday) {
    // On a Sunday the seconds are multiplied by 0, so each step is at least 2 and the seed cannot
    // stand still.
    engine::FakeWallClock clock(DateTime::FromCivil({2026, 1, 4, 12, 0, 0, 0}));
    for (int i = 0; i < 500; ++i) {
        clock.Advance(0.0137);
        const std::int64_t before = EventManager::slRandomSeedUsed;
        const std::int32_t r =
            EventManager::SRandRangeUseSystemRandom(EventManager::ciEventIDMin, EventManager::ciEventIDMax);
        EXPECT_GE(r, EventManager::ciEventIDMin);
        // The maximum itself can come up, through the promotion from iMax - 1.
        EXPECT_LE(r, EventManager::ciEventIDMax);
        EXPECT_NE(EventManager::slRandomSeedUsed, before);
    }
}

}  // namespace
