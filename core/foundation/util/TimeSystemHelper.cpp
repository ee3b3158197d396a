/*
 * Turns tick counts and lengths in seconds into gaps, calendar tests, packed integers and display
 * text. Nothing here keeps state between calls; the present time and the conversions between local
 * and universal time come from engine::WallClock. Gaps between two moments go through one unsigned
 * difference, so argument order does not matter and extreme ticks cannot overflow. Lengths given
 * as double are first cut to whole seconds within the 64-bit range, and only then split into
 * hours, minutes and seconds. The packing and unpacking functions share the same mask and flag
 * bits, so these must change together.
 */
#include "core/foundation/util/TimeSystemHelper.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <string_view>

namespace {

constexpr std::uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFull;
constexpr std::uint64_t kUtcFlag = 1ull << 62;
constexpr std::uint64_t kLocalFlag = 1ull << 63;
// One past the largest tick count the low 62 bits hold.
constexpr std::int64_t kTicksCeiling = 1ll << 62;

// Subtracts as unsigned because the gap between two signed 64-bit values can exceed the signed
// maximum, where signed subtraction would overflow. Taking the smaller from the larger keeps the
// result exact over the whole range.
std::uint64_t AbsTickDifference(std::int64_t a, std::int64_t b) {
    return a >= b ? static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b)
                  : static_cast<std::uint64_t>(b) - static_cast<std::uint64_t>(a);
}

// Truncated toward zero; NaN gives 0 and the infinities the ends of the range.
std::int64_t WholeSeconds(double seconds) {
    if (std::isnan(seconds)) {
        return 0;
    }
    // Lies just below 2^63, about 9.223e18. Casting a double outside the 64-bit range is undefined
    // behaviour, so such values must be caught before the cast.
    constexpr double kLimit = 9.2e18;
    if (seconds >= kLimit) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (seconds <= -kLimit) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return static_cast<std::int64_t>(seconds);
}

// Saturates instead of wrapping: a count of hours too large for int comes out as the largest int.
int ToInt(std::int64_t v) {
    return static_cast<int>(
        std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

struct DurationUnits {
    std::string_view hours, minutes, seconds;
};

std::string FormatDuration(double length, bool omitSecondsWhenHours, const DurationUnits& units) {
    // All parts come from the same truncated count, so they agree with each other. For 3725.9, n
    // is 3725, giving h = 1, m = 125 / 60 = 2 and s = 5: "1h2m5s", or "1h2m" when seconds are
    // omitted.
    const std::int64_t n = WholeSeconds(length);
    const std::int64_t h = n / 3600;
    const std::int64_t m = n % 3600 / 60;
    const std::int64_t s = n % 60;
    // Leading units that would be zero are dropped, but zeros after the first shown unit stay:
    // 3600 gives "1h0m0s" and 45 gives just "45s".
    if (n >= 3600) {
        if (omitSecondsWhenHours) {
            return fmt::format("{}{}{}{}", h, units.hours, m, units.minutes);
        }
        return fmt::format("{}{}{}{}{}{}", h, units.hours, m, units.minutes, s, units.seconds);
    }
    if (n >= 60) {
        return fmt::format("{}{}{}{}", m, units.minutes, s, units.seconds);
    }
    return fmt::format("{}{}", s, units.seconds);
}

}  // namespace

engine::DateTime TimeSystemHelper::GetCurrentNowDateTime() {
    return engine::WallClock::Current().Now();
}

std::int64_t TimeSystemHelper::Get2DatesSenconds(const engine::DateTime& _kDate1,
                                                 const engine::DateTime& _kDate2) {
    // Only the ticks are handed on; the kinds of the two dates play no part, and no zone
    // conversion happens.
    return Get2DatesSenconds(_kDate1.Ticks(), _kDate2.Ticks());
}

std::int64_t TimeSystemHelper::Get2DatesSenconds(std::int64_t _lTicks1, std::int64_t _lTicks2) {
    return static_cast<std::int64_t>(AbsTickDifference(_lTicks1, _lTicks2) /
                                     static_cast<std::uint64_t>(engine::DateTime::kTicksPerSecond));
}

TimeSystemHelper::TimeSpan TimeSystemHelper::GetTimeSpanBy2Dates(const engine::DateTime& _kDate1,
                                                                 const engine::DateTime& _kDate2) {
    const std::uint64_t ticks = AbsTickDifference(_kDate1.Ticks(), _kDate2.Ticks());
    // TimeSpan counts in signed 64 bits, so a wider unsigned gap is capped at the maximum rather
    // than turning negative in the cast.
    constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    return TimeSpan(static_cast<std::int64_t>(std::min(ticks, kMax)));
}

bool TimeSystemHelper::IsInSameDay(std::int64_t _lTicks1, std::int64_t _lTicks2) {
    return IsInSameDay(engine::DateTime(_lTicks1), engine::DateTime(_lTicks2));
}

bool TimeSystemHelper::IsInSameDay(const engine::DateTime& _kDate1, const engine::DateTime& _kDate2) {
    // Compares calendar fields, not elapsed time: 23:59 and 00:01 two minutes later are different
    // days. Both dates are read as they stand, without bringing them to a common kind.
    const engine::CivilTime a = _kDate1.Civil();
    const engine::CivilTime b = _kDate2.Civil();
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

bool TimeSystemHelper::IsInSameWeek(const engine::DateTime& _kStart, const engine::DateTime& _kEnd) {
    const double days = static_cast<double>(_kEnd.Ticks() - _kStart.Ticks()) /
                        static_cast<double>(engine::DateTime::kTicksPerDay);
    const int dayOfWeek = _kEnd.DayOfWeek();
    const int weekday = dayOfWeek == 0 ? 7 : dayOfWeek;  // Monday 1 .. Sunday 7
    if (days >= 7.0) {
        return false;
    }
    return days < weekday;
}

std::int64_t TimeSystemHelper::GetBinaryFromDateTime(const engine::DateTime& _kDate) {
    // Masking clears the top two bits before a flag is set, so the ticks can never disturb the
    // kind. Unspecified sets neither flag.
    std::uint64_t packed = 0;
    switch (_kDate.Kind()) {
        case engine::DateTimeKind::Unspecified:
            packed = static_cast<std::uint64_t>(_kDate.Ticks()) & kTicksMask;
            break;
        case engine::DateTimeKind::Utc:
            packed = (static_cast<std::uint64_t>(_kDate.Ticks()) & kTicksMask) | kUtcFlag;
            break;
        case engine::DateTimeKind::Local: {
            // Universal ticks just before year 1 wrap into the top of the 62 bits.
            const std::int64_t utc = engine::WallClock::Current().ToUniversal(_kDate).Ticks();
            packed = (static_cast<std::uint64_t>(utc) & kTicksMask) | kLocalFlag;
            break;
        }
    }
    return std::bit_cast<std::int64_t>(packed);
}

engine::DateTime TimeSystemHelper::GetDateTimeByBinary(std::int64_t _lBinary) {
    const auto packed = std::bit_cast<std::uint64_t>(_lBinary);
    auto ticks = static_cast<std::int64_t>(packed & kTicksMask);
    // The local flag is tested first, so it decides even if the UTC bit is set as well.
    if ((packed & kLocalFlag) != 0) {
        // Undoes the wrap made when packing. Values within one day of the ceiling are read as
        // negative: one hour before year 1 is stored as 2^62 - 36,000,000,000 and comes back as
        // -36,000,000,000.
        if (ticks > kTicksCeiling - engine::DateTime::kTicksPerDay) {
            ticks -= kTicksCeiling;
        }
        return engine::WallClock::Current().ToLocal(engine::DateTime(ticks, engine::DateTimeKind::Utc));
    }
    return engine::DateTime(
        ticks, (packed & kUtcFlag) != 0 ? engine::DateTimeKind::Utc : engine::DateTimeKind::Unspecified);
}

// Total hours, not rolled into days: 90000 seconds give 25.
int TimeSystemHelper::GetHourNumBySeconds(double _dSeconds) {
    return ToInt(WholeSeconds(_dSeconds) / 3600);
}

// Minutes left over after whole hours, not the total: 3725 seconds leave 125, which gives 2.
int TimeSystemHelper::GetMinuteNumBySeconds(double _dSeconds) {
    return ToInt(WholeSeconds(_dSeconds) % 3600 / 60);
}

std::string TimeSystemHelper::GetTimeString(int _iSeconds) {
    const int minutes = _iSeconds / 60;
    const int seconds = _iSeconds % 60;
    // Below 600 seconds the minutes have one digit and need a leading zero: 75 gives "01:15",
    // while 600 gives "10:00" and 6000 gives "100:00".
    std::string text = _iSeconds < 600 ? fmt::format("0{}", minutes) : fmt::format("{}", minutes);
    text += seconds < 10 ? fmt::format(":0{}", seconds) : fmt::format(":{}", seconds);
    return text;
}

std::string TimeSystemHelper::FormatTimeLen2HMS(double _dLength, bool _bOmitSWhenGotHours,
                                                bool _bUseCapital) {
    static constexpr DurationUnits kSmall{"h", "m", "s"};
    static constexpr DurationUnits kCapital{"H", "M", "S"};
    return FormatDuration(_dLength, _bOmitSWhenGotHours, _bUseCapital ? kCapital : kSmall);
}

std::string TimeSystemHelper::FormatTimeLen2HMSofChinese(double _dLength, bool _bOmitSWhenGotHours,
                                                         bool /*_bUseCapital*/) {
    // These characters have no upper or lower case, so the capital flag is accepted but has no
    // effect.
    static constexpr DurationUnits kChinese{"时", "分", "秒"};
    return FormatDuration(_dLength, _bOmitSWhenGotHours, kChinese);
}
