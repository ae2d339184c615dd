#pragma once

#include <cstdint>

#include "engine/store/Json.h"

// One day of the month of daily puzzles. `medals` is the highest puzzle won that day: -1 none, 0 Easy, 1 Medium,
// 2 Hard. `weedDay` is 0 Sunday to 6 Saturday. The year is kept too, so a list of the same month of another year
// is not taken for this one (a record without it reads as 0, another year).
struct DailyItemInfo {
    int32_t medals = -1;
    int32_t daily = 0;
    int32_t weedDay = 0;
    int32_t month = 0;
    int32_t year = 0;
};

engine::json::Value ToValue(const DailyItemInfo& info);
bool ReadValue(const engine::json::Value& value, DailyItemInfo& info);
