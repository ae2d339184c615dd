#pragma once

#include <string>

#include "engine/core/Math.h"

enum class StandLevelItemType { UnLock_Complete = 0, Unlock_Nocomplete = 1, Lock = 2 };

// One challenge level (a row of the level table) or the board of a daily puzzle; `rows` counts cells across,
// `columns` rows down.
struct StandLevelItemInfo {
    int wordCount = 0;
    int maxLength = 0;
    std::string levelName;
    int levelIndex = 0;
    int rows = 0;
    int columns = 0;
    StandLevelItemType itemType = StandLevelItemType::UnLock_Complete;
    engine::Vec3 localPosition{};
    int time = 0;
    int addTime = 0;
    int needCoin = 0;
};
