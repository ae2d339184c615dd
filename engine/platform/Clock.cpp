/*
 * Breaks counts of seconds into calendar fields and derives such counts from a clock. FromSeconds
 * splits off whole days, and CivilFromDays turns them into a date. Rounding is downward, so
 * instants before 1970 fall in the right day and second.
 */
#include "engine/platform/Clock.h"

#include <cstdio>
#include <ctime>

namespace engine {
namespace {

// Plain division rounds toward zero; one is taken off when a remainder is left and the signs
// differ, so -1 over 86400 gives -1, not 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days since 1970-01-01 to a civil date (H. Hinnant's algorithm).
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    // Moves day 0 to 1 March of year 0: with years starting in March, the leap day comes last and
    // shifts no month.
    z += 719468;
    const int64_t era = FloorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // mp counts from March, so 10 and 11 are January and February, which belong to the next
    // calendar year.
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

}  // namespace

bool CalendarTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int CalendarTime::DaysInMonth(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

CalendarTime CalendarTime::FromSeconds(int64_t secondsSince1970) {
    CalendarTime t;
    int64_t days = FloorDiv(secondsSince1970, 86400);
    // Stays within 0..86399: for -1, days is -1 and this is 86399, or 23:59:59.
    t.secondOfDay = static_cast<int>(secondsSince1970 - days * 86400);
    t.hour = t.secondOfDay / 3600;
    t.minute = t.secondOfDay / 60 % 60;
    t.second = t.secondOfDay % 60;
    CivilFromDays(days, t.year, t.month, t.day);
    // 1970-01-01 was a Thursday (ISO 4).
    t.isoWeekday = static_cast<int>(days - FloorDiv(days + 3, 7) * 7 + 3) + 1;
    t.daysInMonth = DaysInMonth(t.year, t.month);
    t.dayOfYear = t.day;
    for (int m = 1; m < t.month; ++m) t.dayOfYear += DaysInMonth(t.year, m);
    return t;
}

std::string CalendarTime::Hms() const {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", hour, minute, second);
    return buf;
}

// Floor, not a cast, which would turn half a second before 1970 into 0 instead of -1.
int64_t Clock::UtcSeconds() const { return std::chrono::floor<std::chrono::seconds>(Now().time_since_epoch()).count(); }

int64_t Clock::UtcMilliseconds() const {
    return std::chrono::floor<std::chrono::milliseconds>(Now().time_since_epoch()).count();
}

int64_t Clock::LocalSeconds() const { return UtcSeconds() + UtcOffsetSec(Now()); }

int SystemClock::UtcOffsetSec(TimePoint when) const {
    std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&t, &local);
    return static_cast<int>(local.tm_gmtoff);
}

}  // namespace engine
