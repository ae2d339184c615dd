#pragma once

#include <string>

// What the category result hands to its share card.
struct ShareSettlementCategoriesInfo {
    std::string name;       // the category; also its picture's name
    int schedule = 0;       // words found so far at the difficulty played
    int all = 0;            // words at that difficulty
    int exp = 0;            // experience of the one-time completion reward
    int coin = 0;           // coins of that reward
    bool isFinish = false;  // this game completed the difficulty for the first time
};
