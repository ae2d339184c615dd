/*
 * Looks up each difficulty's settings, fee and unlock level in constant tables and computes the
 * computer's pace, keeping no state of its own.
 */
#include "online/quick/QuickMatchRules.h"

#include <algorithm>
#include <cmath>

namespace {

struct Row {
    int32_t rows, columns, timeLimit, wordCount, maxLength, doubleCount, startDouble, winCoin, winCup;
};

constexpr Row kRows[] = {
    {8, 10, 120, 9, 7, 2, 4, 40, 6},      {10, 12, 150, 11, 10, 2, 5, 80, 15},  {10, 12, 180, 13, 10, 4, 6, 120, 24},
    {12, 14, 180, 13, 11, 4, 6, 160, 32}, {12, 14, 210, 15, 11, 6, 7, 240, 52}, {14, 16, 240, 17, 0, 6, 8, 320, 72},
};

// Amateur, Skilled, Veteran, Expert, Genius.
constexpr int32_t kUnlockLevels[] = {1, 3, 5, 7, 10, 20};

bool InTable(int difficulty) { return difficulty >= 1 && difficulty <= 6; }

}  // namespace

AutoNetWorkBattleInfo QuickMatchRules::BattleInfo(int difficulty) {
    AutoNetWorkBattleInfo info;
    if (!InTable(difficulty)) return info;
    const Row& r = kRows[difficulty - 1];
    info.rows = r.rows;
    info.columns = r.columns;
    info.timeLimit = r.timeLimit;
    info.wordCount = r.wordCount;
    info.maxLength = r.maxLength;
    info.doubleCount = r.doubleCount;
    info.startDouble = r.startDouble;
    // The division is between integers, so 9 words give a winScore of 4.
    info.winScore = static_cast<float>(r.wordCount / 2);
    info.winCoin = r.winCoin;
    info.drawCoin = r.winCoin / 2;
    info.lostCoin = 0;
    info.winCup = r.winCup;
    // Stored negative because the result screen adds the stake to the cups.
    info.lostCup = -r.winCup;
    info.winExp = 22;
    info.lostExp = 10;
    info.drawExp = 16;
    info.difficulty = static_cast<NetWorkBattleDifficulty>(difficulty);
    return info;
}

int32_t QuickMatchRules::EntryFee(int difficulty) {
    return InTable(difficulty) ? kRows[difficulty - 1].winCoin / 2 : 0;
}

int32_t QuickMatchRules::UnlockLevel(int difficulty) { return InTable(difficulty) ? kUnlockLevels[difficulty - 1] : 1; }

std::pair<float, float> QuickMatchRules::ClaimWait(float t, bool boardEmpty) {
    // A pace of 12 gives bounds of 4 and 20, or 6 and 20 on an empty board; a pace of 3 gives 2
    // and 11.
    const float lower = boardEmpty ? 6.0f : std::max(t - 8.0f, 2.0f);
    return {lower, std::max(lower, t + 8.0f)};
}

std::optional<float> QuickMatchRules::PaceAfterSample(float entry, float dt) {
    // One sample moves the entry 2% of the way towards it: entry 10 and dt 20 give 10.2.
    const float delta = 0.02f * (dt - entry);
    if (std::fabs(delta) >= 1.0f) return std::nullopt;
    return std::max(entry + delta, 0.0f);
}
