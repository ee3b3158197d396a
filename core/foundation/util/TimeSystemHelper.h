// Wall-clock helpers: the local date and time now, whole seconds between moments, same-day and same-week
// tests, the packed 64-bit form of a date-time, and the texts that show a length of time to the player.
#pragma once

#include "engine/core/DateTime.h"

#include <chrono>
#include <cstdint>
#include <ratio>
#include <string>

class TimeSystemHelper {
public:
    // A length of time in ticks of 100 ns.
    using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

    static engine::DateTime GetCurrentNowDateTime();

    // Whole seconds between the two, truncated, never negative.
    static std::int64_t Get2DatesSenconds(const engine::DateTime& _kDate1, const engine::DateTime& _kDate2);
    static std::int64_t Get2DatesSenconds(std::int64_t _lTicks1, std::int64_t _lTicks2);
    static TimeSpan GetTimeSpanBy2Dates(const engine::DateTime& _kDate1, const engine::DateTime& _kDate2);

    // Same year, month and day; the time of day does not matter.
    static bool IsInSameDay(std::int64_t _lTicks1, std::int64_t _lTicks2);
    static bool IsInSameDay(const engine::DateTime& _kDate1, const engine::DateTime& _kDate2);
    // Weeks start on Monday; counted in elapsed days back from the end.
    static bool IsInSameWeek(const engine::DateTime& _kStart, const engine::DateTime& _kEnd);

    // Ticks in the low 62 bits, the kind in the top two; a local time is stored as its universal ticks.
    static std::int64_t GetBinaryFromDateTime(const engine::DateTime& _kDate);
    static engine::DateTime GetDateTimeByBinary(std::int64_t _lBinary);

    static int GetHourNumBySeconds(double _dSeconds);
    static int GetMinuteNumBySeconds(double _dSeconds);
    // Clock style "mm:ss"; minutes grow past two digits rather than rolling into hours.
    static std::string GetTimeString(int _iSeconds);
    static std::string FormatTimeLen2HMS(double _dLength, bool _bOmitSWhenGotHours, bool _bUseCapital);
    static std::string FormatTimeLen2HMSofChinese(double _dLength, bool _bOmitSWhenGotHours,
                                                  bool _bUseCapital);
};
