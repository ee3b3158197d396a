/*
 * Tests time helpers that format durations, count hours, minutes and seconds, compare dates by day
 * and week, and pack a DateTime into a 64-bit integer and back. Dates are built from calendar
 * fields and compared as tick counts, so expected values can be worked out by hand. Tests that
 * involve local time install a fake wall clock first, because the offset from universal time comes
 * from it both when packing and when unpacking.
 */
#include "core/foundation/util/TimeSystemHelper.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"

using engine::CivilTime;
using engine::DateTime;
using engine::DateTimeKind;

namespace {

constexpr std::int64_t kSecond = DateTime::kTicksPerSecond;
constexpr std::int64_t kHour = 3600 * kSecond;

// The kind defaults to Unspecified, so a test that depends on the universal or local mark has to
// pass it. Fractions of a second are added with AddTicks.
DateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
            DateTimeKind kind = DateTimeKind::Unspecified) {
    return DateTime::FromCivil(CivilTime{year, month, day, hour, minute, second, 0}, kind);
}

// The Chinese units have no letter case, so capitals must make no difference to that column.
struct DurationCase {
    double length;
    bool omitSeconds;
    bool capitals;
    std::string latin;
    std::string chinese;
};

class DurationText : public ::testing::TestWithParam<DurationCase> {};

TEST_P(DurationText, shouldShowTheLargestUnitsOfTheWholeSeconds) {
    const auto& c = GetParam();
    EXPECT_EQ(TimeSystemHelper::FormatTimeLen2HMS(c.length, c.omitSeconds, c.capitals), c.latin);
    EXPECT_EQ(TimeSystemHelper::FormatTimeLen2HMSofChinese(c.length, c.omitSeconds, c.capitals), c.chinese);
}

// Fractions are cut off first, so 59.9 stays 59 seconds instead of becoming a minute. From one
// hour up omitSeconds drops the seconds: 3725 gives 1H2M with it and 1H2M5S without. Below an hour
// they are shown either way, as 125 and 125.99 both give 2m5s. A zero in the smaller unit still
// appears, as in 1M0S.
INSTANTIATE_TEST_SUITE_P(Lengths, DurationText,
                         ::testing::ValuesIn(std::vector<DurationCase>{
                             {59.9, true, true, "59S", "59秒"},
                             {0, true, true, "0S", "0秒"},
                             {60, true, true, "1M0S", "1分0秒"},
                             {3599, true, true, "59M59S", "59分59秒"},
                             {3600, true, true, "1H0M", "1时0分"},
                             {7325, true, true, "2H2M", "2时2分"},
                             {3725, false, false, "1h2m5s", "1时2分5秒"},
                             {3725, false, true, "1H2M5S", "1时2分5秒"},
                             {3725, true, false, "1h2m", "1时2分"},
                             {3725, true, true, "1H2M", "1时2分"},
                             {125, false, false, "2m5s", "2分5秒"},
                             {125.99, true, false, "2m5s", "2分5秒"},
                             {9, false, false, "9s", "9秒"},
                         }));

struct ClockCase {
    int seconds;
    std::string text;
};

class ClockText : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ClockText, shouldPadMinutesAndSecondsToTwoDigits) {
    EXPECT_EQ(TimeSystemHelper::GetTimeString(GetParam().seconds), GetParam().text);
}

// Minutes aren't carried into hours: 3725 is 62 * 60 + 5 and reads 62:05.
INSTANTIATE_TEST_SUITE_P(Counts, ClockText,
                         ::testing::ValuesIn(std::vector<ClockCase>{{75, "01:15"},
                                                                    {5, "00:05"},
                                                                    {0, "00:00"},
                                                                    {599, "09:59"},
                                                                    {600, "10:00"},
                                                                    {3725, "62:05"},
                                                                    {70, "01:10"}}));

TEST(TimeSystemHelper, shouldCountWholeHoursAndMinutesOfTheTruncatedSeconds) {
    // 7199.9 is cut to 7199, which is 1 hour, 59 minutes and 59 seconds; rounding would give 2
    // hours and 0 minutes.
    EXPECT_EQ(TimeSystemHelper::GetHourNumBySeconds(7199.9), 1);
    EXPECT_EQ(TimeSystemHelper::GetMinuteNumBySeconds(7199.9), 59);
    EXPECT_EQ(TimeSystemHelper::GetHourNumBySeconds(3600), 1);
    // Minutes are those left within the hour: 3659 is 1 hour and 59 seconds, so 0 and not 60.
    EXPECT_EQ(TimeSystemHelper::GetMinuteNumBySeconds(3659), 0);
    EXPECT_EQ(TimeSystemHelper::GetMinuteNumBySeconds(119.5), 1);
}

TEST(TimeSystemHelper, shouldCountWholeSecondsSymmetricallyAndTruncate) {
    const DateTime a = At(2026, 3, 4, 10, 0, 0);
    // This is 1.9 seconds. Multiplying before dividing keeps the fraction that 19 / 10 would lose
    // in integers.
    const DateTime b = a.AddTicks(19 * kSecond / 10);
    EXPECT_EQ(TimeSystemHelper::Get2DatesSenconds(a, b), 1);
    EXPECT_EQ(TimeSystemHelper::Get2DatesSenconds(b, a), 1);
    // The overload for raw tick counts also answers in seconds and ignores the order of its
    // arguments.
    EXPECT_EQ(TimeSystemHelper::Get2DatesSenconds(a.Ticks(), a.AddTicks(kHour).Ticks()), 3600);
    EXPECT_EQ(TimeSystemHelper::Get2DatesSenconds(a.AddTicks(kHour).Ticks(), a.Ticks()), 3600);
}

TEST(TimeSystemHelper, shouldGiveTheSpanFromTheEarlierToTheLater) {
    const DateTime a = At(2026, 3, 4, 10, 0, 0);
    const DateTime b = At(2026, 3, 4, 12, 30, 0);
    EXPECT_EQ(TimeSystemHelper::GetTimeSpanBy2Dates(a, b), std::chrono::minutes(150));
    EXPECT_EQ(TimeSystemHelper::GetTimeSpanBy2Dates(b, a), std::chrono::minutes(150));
}

TEST(TimeSystemHelper, shouldCompareCalendarDaysOnly) {
    // These two are one second apart on different dates, while the next pair is almost a day apart
    // on one date, so elapsed time can't be what decides.
    EXPECT_FALSE(TimeSystemHelper::IsInSameDay(At(2026, 3, 4, 23, 59, 59), At(2026, 3, 5, 0, 0, 0)));
    EXPECT_TRUE(TimeSystemHelper::IsInSameDay(At(2026, 3, 4, 0, 0, 0), At(2026, 3, 4, 23, 59, 59)));
    // The same day and month in another year doesn't match, nor does the same day number in
    // another month further down.
    EXPECT_FALSE(TimeSystemHelper::IsInSameDay(At(2025, 3, 4), At(2026, 3, 4)));
    EXPECT_TRUE(TimeSystemHelper::IsInSameDay(At(2026, 3, 4, 1).Ticks(), At(2026, 3, 4, 22).Ticks()));
    EXPECT_FALSE(TimeSystemHelper::IsInSameDay(At(2026, 3, 4).Ticks(), At(2026, 4, 4).Ticks()));
}

struct WeekCase {
    DateTime end;
    double daysBefore;
    bool sameWeek;
};

class SameWeek : public ::testing::TestWithParam<WeekCase> {};

TEST_P(SameWeek, shouldCountElapsedDaysAgainstTheEndsWeekday) {
    const auto& c = GetParam();
    // The product is formed in double and only then cast, so half days survive. The minus sign
    // moves the start back from the end.
    const DateTime start = c.end.AddTicks(-static_cast<std::int64_t>(c.daysBefore * DateTime::kTicksPerDay));
    EXPECT_EQ(TimeSystemHelper::IsInSameWeek(start, c.end), c.sameWeek);
}

// 2026-01-07 is a Wednesday, 2026-01-11 a Sunday, 2026-01-05 a Monday.
INSTANTIATE_TEST_SUITE_P(Days, SameWeek,
                         ::testing::ValuesIn(std::vector<WeekCase>{
                             {At(2026, 1, 7, 12), 2.5, true},
                             {At(2026, 1, 7, 12), 3.0, false},
                             {At(2026, 1, 11, 12), 6.9, true},
                             {At(2026, 1, 11, 12), 7.0, false},
                             {At(2026, 1, 5, 12), 0.9, true},
                             {At(2026, 1, 5, 12), 1.0, false},
                             {At(2026, 1, 10, 12), 0.0, true},
                         }));

TEST(TimeSystemHelper, shouldKeepPlainTickCountsExactlyInTheBinaryForm) {
    const DateTime plain = At(2026, 5, 6, 7, 8, 9);
    const std::int64_t binary = TimeSystemHelper::GetBinaryFromDateTime(plain);
    // An unspecified time carries no mark bits, so its binary form is the bare tick count.
    EXPECT_EQ(binary, plain.Ticks());
    const DateTime back = TimeSystemHelper::GetDateTimeByBinary(binary);
    EXPECT_EQ(back.Ticks(), plain.Ticks());
    EXPECT_EQ(back.Kind(), DateTimeKind::Unspecified);
}

TEST(TimeSystemHelper, shouldMarkUniversalTimeInTheBinaryForm) {
    const DateTime utc = At(2026, 5, 6, 7, 8, 9, DateTimeKind::Utc);
    const std::int64_t binary = TimeSystemHelper::GetBinaryFromDateTime(utc);
    // Bit 62 marks universal time. The tick count of this date lies well below that bit, so the
    // mark can be set and removed without touching it.
    EXPECT_EQ(binary, utc.Ticks() | (std::int64_t{1} << 62));
    const DateTime back = TimeSystemHelper::GetDateTimeByBinary(binary);
    EXPECT_EQ(back.Ticks(), utc.Ticks());
    EXPECT_EQ(back.Kind(), DateTimeKind::Utc);
}

TEST(TimeSystemHelper, shouldStoreLocalTimeAsUniversalTicksAndReadItBackWithTheCurrentOffset) {
    // Puts local time 8 hours ahead of universal time. The clock has to stay in scope for the
    // calls below, which depend on its offset.
    engine::FakeWallClock clock(At(2026, 5, 6, 12), 8 * kHour);
    const DateTime local = At(2026, 5, 6, 9, 30, 0, DateTimeKind::Local);

    const std::int64_t binary = TimeSystemHelper::GetBinaryFromDateTime(local);
    EXPECT_LT(binary, 0);  // the top bit marks local time
    // The mask keeps the low 62 bits and so removes both mark bits. What remains is the universal
    // time, 9:30 less 8 hours, or 1:30.
    EXPECT_EQ(binary & ((std::int64_t{1} << 62) - 1), local.Ticks() - 8 * kHour);
    EXPECT_EQ(TimeSystemHelper::GetDateTimeByBinary(binary).Ticks(), local.Ticks());

    // Only universal ticks are stored, so the offset at reading time decides the result: 1:30 less
    // 5 hours is 20:30 on the day before, 13 hours earlier than the time that was packed.
    clock.SetUtcOffsetTicks(-5 * kHour);
    const DateTime moved = TimeSystemHelper::GetDateTimeByBinary(binary);
    EXPECT_EQ(moved.Ticks(), local.Ticks() - 13 * kHour);
    EXPECT_EQ(moved.Kind(), DateTimeKind::Local);
}

TEST(TimeSystemHelper, shouldWrapALocalTimeJustAfterYearOneThroughTheBinaryForm) {
    engine::FakeWallClock clock(At(2026, 5, 6, 12), 8 * kHour);
    const DateTime local(2 * kHour, DateTimeKind::Local);  // its universal time lies before year 1
    // 2 hours less 8 gives -6 hours, a negative count that has to be wrapped to fit beside the
    // mark bits. Reading must undo the wrap to arrive at 2 hours again.
    const std::int64_t binary = TimeSystemHelper::GetBinaryFromDateTime(local);
    EXPECT_EQ(TimeSystemHelper::GetDateTimeByBinary(binary).Ticks(), local.Ticks());
}

TEST(TimeSystemHelper, shouldReadTheLocalNowFromTheWallClock) {
    engine::FakeWallClock clock(At(2026, 2, 3, 4, 5, 6), 8 * kHour);
    const DateTime now = TimeSystemHelper::GetCurrentNowDateTime();
    // The clock is set in local time, so the 8 hour offset must not be added on top.
    EXPECT_EQ(now.Ticks(), At(2026, 2, 3, 4, 5, 6).Ticks());
    EXPECT_EQ(now.Kind(), DateTimeKind::Local);

    // Advance counts in seconds and affects later reads; the value already held in now stays as it
    // was.
    clock.Advance(90);
    EXPECT_EQ(TimeSystemHelper::Get2DatesSenconds(now, TimeSystemHelper::GetCurrentNowDateTime()), 90);
}

}  // namespace
