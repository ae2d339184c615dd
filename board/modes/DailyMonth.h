#pragma once

#include <string>
#include <vector>

#include "board/modes/DailyItemInfo.h"
#include "engine/platform/Clock.h"

// The month list of daily puzzles apart from its screen: built fresh for a day, checked before a stored one is
// used again, and the reward of each difficulty.
class DailyMonth {
public:
    // The list of the month of `today`: a record per day, no medal, each with its weekday.
    static std::vector<DailyItemInfo> Fresh(const engine::CalendarTime& today);
    // Whether a stored list is the one of today's month and year, whole (one record per day, in order).
    static bool IsCurrent(const std::vector<DailyItemInfo>& list, const engine::CalendarTime& today);
    // The stored list under "DailyItemInfoList" when it is current, else a fresh one.
    static std::vector<DailyItemInfo> Load(const engine::CalendarTime& today);
    static const char* MonthName(int month);

    // The title and first-win reward of a day's next puzzle after the medal `medals` (-1, 0 or 1).
    struct Puzzle {
        std::string name;
        int difficulty = 0;
        int coin = 0;
        int exp = 0;
    };
    static Puzzle NextPuzzle(int medals);
};
