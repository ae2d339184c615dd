#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace engine {

// A wall-clock reading broken down into calendar fields (of local time or of UTC).
struct CalendarTime {
    int year = 1970;
    int month = 1;       // 1..12
    int day = 1;         // 1..31
    int isoWeekday = 4;  // 1 Monday .. 7 Sunday
    int dayOfYear = 1;   // 1..366
    int daysInMonth = 31;
    int hour = 0, minute = 0, second = 0;
    int secondOfDay = 0;  // 0..86399

    // The breakdown of a count of seconds since 1970-01-01 00:00 (proleptic Gregorian, any sign).
    static CalendarTime FromSeconds(int64_t secondsSince1970);
    static int DaysInMonth(int year, int month);
    static bool IsLeapYear(int year);
    // "HH:MM:SS".
    std::string Hms() const;
};

// The device's wall clock and time zone. Game code reads them through Device::clock(); tests put a FakeClock
// there. Real time that must not jump with the wall clock is the engine's (MonotonicClock).
class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    virtual ~Clock() = default;

    virtual TimePoint Now() const = 0;
    // Seconds east of UTC of the local time zone at `when`.
    virtual int UtcOffsetSec(TimePoint when) const = 0;

    int64_t UtcSeconds() const;
    int64_t UtcMilliseconds() const;
    // Seconds since 1970 as the local wall clock reads them (UTC plus the zone's offset).
    int64_t LocalSeconds() const;
    CalendarTime Local() const { return CalendarTime::FromSeconds(LocalSeconds()); }
    CalendarTime Utc() const { return CalendarTime::FromSeconds(UtcSeconds()); }
};

// The real clocks of the machine and its time zone.
class SystemClock : public Clock {
public:
    TimePoint Now() const override { return std::chrono::system_clock::now(); }
    int UtcOffsetSec(TimePoint when) const override;
};

}  // namespace engine
