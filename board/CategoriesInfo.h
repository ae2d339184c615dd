#pragma once

#include <string>

enum class CategoriesDifficulty { Easy = 0, Medium = 1, Hard = 2, Extreme = 3 };

// The board settings of a category game; `rows` counts cells across, `columns` rows down, maxLength 0 is no limit.
struct CategoriesBattleInfo {
    int rows = 0;
    int columns = 0;
    int wordCount = 0;
    int maxLength = 0;
    CategoriesDifficulty difficulty = CategoriesDifficulty::Easy;
};

// A word category with its progress per difficulty.
struct CategoriesInfo {
    int index = 0;
    std::string name;
    int schedule = 0;
    int easySchedule = 0;
    int mediumSchedule = 0;
    int hardSchedule = 0;
    int total = 0;
    int easyTotal = 0;
    int mediumTotal = 0;
    int hardTotal = 0;
    bool isLock = false;
    CategoriesBattleInfo battleInfo;
};
