/*
 * Builds, checks and loads the month list behind the daily calendar, and converts its records to
 * and from JSON. Load takes the stored list only if IsCurrent accepts it and otherwise builds one
 * with Fresh, so callers get one record per day with day d at index d - 1. NextPuzzle turns a
 * day's medal into the puzzle to play next.
 */
#include "board/modes/DailyMonth.h"

#include "app/data/GameConfig.h"
#include "app/data/GameData.h"

engine::json::Value ToValue(const DailyItemInfo& info) {
    engine::json::Value v = engine::json::Value::object();
    engine::json::Write(v, "medals", info.medals);
    engine::json::Write(v, "daily", info.daily);
    engine::json::Write(v, "weedDay", info.weedDay);
    engine::json::Write(v, "month", info.month);
    engine::json::Write(v, "year", info.year);
    return v;
}

// A value that is not an object is refused before any field is touched.
bool ReadValue(const engine::json::Value& v, DailyItemInfo& info) {
    if (!v.is_object()) return false;
    engine::json::Read(v, "medals", info.medals);
    engine::json::Read(v, "daily", info.daily);
    engine::json::Read(v, "weedDay", info.weedDay);
    engine::json::Read(v, "month", info.month);
    engine::json::Read(v, "year", info.year);
    return true;
}

std::vector<DailyItemInfo> DailyMonth::Fresh(const engine::CalendarTime& today) {
    std::vector<DailyItemInfo> list;
    const int w = today.isoWeekday;  // Monday 1 to Sunday 7
    for (int i = 1; i <= today.daysInMonth; ++i) {
        DailyItemInfo info;
        info.daily = i;
        // Counts from today's weekday to day i, with Sunday as 0. On Wednesday (3) the 10th, day 1
        // gives 3 - 10 + 1 = -6, then 1, a Monday. Adding 7 is needed because % keeps the minus
        // sign in C++.
        info.weedDay = ((w - today.day + i) % 7 + 7) % 7;
        info.month = today.month;
        info.year = today.year;
        list.push_back(info);
    }
    return list;
}

bool DailyMonth::IsCurrent(const std::vector<DailyItemInfo>& list, const engine::CalendarTime& today) {
    if (static_cast<int>(list.size()) != today.daysInMonth) return false;
    for (size_t i = 0; i < list.size(); ++i) {
        const DailyItemInfo& r = list[i];
        // The day must match its position, since callers index the list by day - 1.
        if (r.month != today.month || r.year != today.year || r.daily != static_cast<int>(i) + 1) return false;
        if (r.medals < -1 || r.medals > 2 || r.weedDay < 0 || r.weedDay > 6) return false;
    }
    return true;
}

std::vector<DailyItemInfo> DailyMonth::Load(const engine::CalendarTime& today) {
    auto stored = GameData::GetListData<DailyItemInfo>("DailyItemInfoList");
    return IsCurrent(stored, today) ? stored : Fresh(today);
}

const char* DailyMonth::MonthName(int month) {
    static const char* const names[] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
    return month >= 1 && month <= 12 ? names[month - 1] : "";
}

DailyMonth::Puzzle DailyMonth::NextPuzzle(int medals) {
    switch (medals) {
        case 0:
            return {"Daily - Medium", 1, GameConfig::dailyMediumCoin, GameConfig::dailyMediumExp};
        case 1:
            return {"Daily - Hard", 2, GameConfig::dailyHardCoin, GameConfig::dailyHardExp};
        default:
            return {"Daily - Easy", 0, GameConfig::dailyEasyCoin, GameConfig::dailyEasyExp};
    }
}
