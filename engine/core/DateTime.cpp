/*
 * Converts between ticks and calendar fields, and between universal and local time. Dates go
 * through a day count that treats March as the first month, so the leap day falls at the end of a
 * year and month lengths follow one formula. Local times come from the current clock's offset, and
 * that clock is the system's unless another has been set.
 */
#include "engine/core/DateTime.h"

#include <chrono>
#include <ctime>

namespace engine {

std::int64_t DaysFromCivil(int year, int month, int day) {
    // Days from 1970-01-01 (after H. Hinnant), shifted to 0001-01-01.
    std::int64_t y = year - (month <= 2 ? 1 : 0);
    // Rounds down for negative years too, which keeps the year within its 400-year era between 0
    // and 399.
    std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    std::int64_t yoe = y - era * 400;
    std::int64_t mp = (month + 9) % 12;
    // Days before the month, counted from March: 0, 31, 61 and so on. For 1970-01-01, y is 1969,
    // era 4, yoe 369, mp 10 and doy 306, so unixDays comes to 0.
    std::int64_t doy = (153 * mp + 2) / 5 + day - 1;
    std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    std::int64_t unixDays = era * 146097 + doe - 719468;
    return unixDays + DateTime::kUnixEpochTicks / DateTime::kTicksPerDay;
}

void CivilFromDays(std::int64_t days, int& year, int& month, int& day) {
    std::int64_t z = days - DateTime::kUnixEpochTicks / DateTime::kTicksPerDay + 719468;
    std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    std::int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing. The last term matters on the era's final day:
    // 146096 gives 399, where it would otherwise give 400.
    std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    std::int64_t y = yoe + era * 400;
    std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // Months 10 and 11 counted from March are January and February, which belong to the next
    // calendar year.
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(y + (month <= 2 ? 1 : 0));
}

DateTime DateTime::FromCivil(const CivilTime& c, DateTimeKind kind) {
    std::int64_t ticks =
        DaysFromCivil(c.year, c.month, c.day) * kTicksPerDay +
        (static_cast<std::int64_t>(c.hour) * 3600 + c.minute * 60 + c.second) * kTicksPerSecond +
        static_cast<std::int64_t>(c.millisecond) * kTicksPerMillisecond;
    return DateTime(ticks, kind);
}

CivilTime DateTime::Civil() const {
    CivilTime c;
    std::int64_t days = ticks_ / kTicksPerDay;
    std::int64_t rest = ticks_ % kTicksPerDay;
    // Division truncates towards zero, so a time before year 1 needs a borrow: tick -1 becomes the
    // last tick of day -1.
    if (rest < 0) {
        rest += kTicksPerDay;
        --days;
    }
    CivilFromDays(days, c.year, c.month, c.day);
    std::int64_t secs = rest / kTicksPerSecond;
    c.hour = static_cast<int>(secs / 3600);
    c.minute = static_cast<int>(secs % 3600 / 60);
    c.second = static_cast<int>(secs % 60);
    c.millisecond = static_cast<int>(rest % kTicksPerSecond / kTicksPerMillisecond);
    return c;
}

int DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    std::int64_t days = ticks_ / kTicksPerDay;
    // Day 0 gives 1, Monday; 1970-01-01 is day 719162 and gives 4, Thursday.
    return static_cast<int>((days + 1) % 7);
}

DateTime WallClock::Now() const {
    return ToLocal(UtcNow());
}

DateTime WallClock::ToLocal(const DateTime& utc) const {
    return DateTime(utc.Ticks() + UtcOffsetTicks(utc), DateTimeKind::Local);
}

DateTime WallClock::ToUniversal(const DateTime& local) const {
    // The offset at the moment itself; close enough away from a change of daylight time.
    DateTime guess(local.Ticks() - UtcOffsetTicks(local), DateTimeKind::Utc);
    // The offset lookup expects a universal moment, so the first one reads the local time as if it
    // were universal and this one uses the corrected guess.
    return DateTime(local.Ticks() - UtcOffsetTicks(guess), DateTimeKind::Utc);
}

namespace {
WallClock*& CurrentSlot() {
    static WallClock* current = nullptr;
    return current;
}
}  // namespace

WallClock& WallClock::Current() {
    static SystemWallClock system;
    WallClock* c = CurrentSlot();
    return c ? *c : system;
}

// Keeps only the pointer, so the clock must outlive its use; null brings back the system clock.
void WallClock::Set(WallClock* clock) {
    CurrentSlot() = clock;
}

DateTime SystemWallClock::UtcNow() const {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    auto ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
    return DateTime(DateTime::kUnixEpochTicks + ticks, DateTimeKind::Utc);
}

std::int64_t SystemWallClock::UtcOffsetTicks(const DateTime& utc) const {
    std::time_t t =
        static_cast<std::time_t>((utc.Ticks() - DateTime::kUnixEpochTicks) / DateTime::kTicksPerSecond);
    std::tm local{};
    // Applies the process's time zone, daylight time included; tm_gmtoff is in seconds, positive
    // east of Greenwich.
    localtime_r(&t, &local);
    return static_cast<std::int64_t>(local.tm_gmtoff) * DateTime::kTicksPerSecond;
}

// Remembers the clock it replaces, so fakes can nest if they are destroyed in reverse order.
FakeWallClock::FakeWallClock(DateTime localNow, std::int64_t utcOffsetTicks)
    : utcNow_(localNow.Ticks() - utcOffsetTicks), offset_(utcOffsetTicks), previous_(&WallClock::Current()) {
    WallClock::Set(this);
}

FakeWallClock::~FakeWallClock() {
    // Only the system clock or an outer fake can have been in place before.
    WallClock::Set(dynamic_cast<SystemWallClock*>(previous_) ? nullptr : previous_);
}

void FakeWallClock::SetLocalNow(const DateTime& local) {
    utcNow_ = local.Ticks() - offset_;
}

}  // namespace engine
