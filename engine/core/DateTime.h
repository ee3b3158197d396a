// Calendar dates as ticks of 100 ns since 0001-01-01 00:00:00, and the wall clock that supplies them.
// The clock is one interface so tests can set the day and the time zone.
#pragma once

#include <cstdint>
#include <memory>

namespace engine {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

struct CivilTime {
    int year = 1, month = 1, day = 1;  // month 1-12, day 1-31
    int hour = 0, minute = 0, second = 0, millisecond = 0;
};

class DateTime {
public:
    static constexpr std::int64_t kTicksPerMillisecond = 10'000;
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerDay = 864'000'000'000;
    // Ticks of 1970-01-01 00:00:00.
    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    DateTime() = default;
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
        : ticks_(ticks), kind_(kind) {}
    static DateTime FromCivil(const CivilTime& c, DateTimeKind kind = DateTimeKind::Unspecified);

    std::int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }
    CivilTime Civil() const;
    int Year() const { return Civil().year; }
    int Month() const { return Civil().month; }
    int Day() const { return Civil().day; }
    int Hour() const { return Civil().hour; }
    int Minute() const { return Civil().minute; }
    int Second() const { return Civil().second; }
    int Millisecond() const { return Civil().millisecond; }
    // Sunday 0 to Saturday 6.
    int DayOfWeek() const;

    DateTime AddTicks(std::int64_t t) const { return DateTime(ticks_ + t, kind_); }
    DateTime AddSeconds(double s) const {
        return AddTicks(static_cast<std::int64_t>(s * static_cast<double>(kTicksPerSecond)));
    }
    auto operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }
    bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }

private:
    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

// Days since 0001-01-01 for a proleptic Gregorian date, and back.
std::int64_t DaysFromCivil(int year, int month, int day);
void CivilFromDays(std::int64_t days, int& year, int& month, int& day);

class WallClock {
public:
    virtual ~WallClock() = default;
    virtual DateTime UtcNow() const = 0;
    // Offset of local time from universal time, in ticks, at the given universal moment.
    virtual std::int64_t UtcOffsetTicks(const DateTime& utc) const = 0;

    DateTime Now() const;
    DateTime ToLocal(const DateTime& utc) const;
    DateTime ToUniversal(const DateTime& local) const;

    // The clock in use: the system's unless a test has put another in its place.
    static WallClock& Current();
    // Puts a clock in place for as long as the returned guard lives.
    static void Set(WallClock* clock);
};

class SystemWallClock final : public WallClock {
public:
    DateTime UtcNow() const override;
    std::int64_t UtcOffsetTicks(const DateTime& utc) const override;
};

// A clock that shows what the test sets and moves only when told to.
class FakeWallClock final : public WallClock {
public:
    explicit FakeWallClock(DateTime localNow = DateTime::FromCivil({2026, 1, 5, 12, 0, 0, 0}),
                           std::int64_t utcOffsetTicks = 8 * 3600 * DateTime::kTicksPerSecond);
    ~FakeWallClock() override;
    DateTime UtcNow() const override { return DateTime(utcNow_, DateTimeKind::Utc); }
    std::int64_t UtcOffsetTicks(const DateTime&) const override { return offset_; }

    void SetLocalNow(const DateTime& local);
    void SetUtcOffsetTicks(std::int64_t offset) { offset_ = offset; }
    void Advance(double seconds) {
        utcNow_ += static_cast<std::int64_t>(seconds * static_cast<double>(DateTime::kTicksPerSecond));
    }

private:
    std::int64_t utcNow_;
    std::int64_t offset_;
    WallClock* previous_;
};

}  // namespace engine
