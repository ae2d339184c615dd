#pragma once

#include <string>

// A daily puzzle's title and first-win reward; difficulty 0, 1 or 2.
struct DailyBattleInfo {
    std::string name;
    int difficulty = 0;
    int coin = 0;
    int exp = 0;
};
