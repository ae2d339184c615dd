#pragma once

#include <cstdint>

// The online difficulties, in the order of the difficulty list.
enum class NetWorkBattleDifficulty : int32_t {
    Student = 1,
    Amateur = 2,
    Skilled = 3,
    Veteran = 4,
    Expert = 5,
    Genius = 6,
};

// The settings and stakes of one two-player battle, made afresh by a mode controller for every battle and kept
// by the battle screen as its `info` until the next one. `rows` counts the cells across a line and `columns`
// the lines, as the tables write them. A new record is all zero, `difficulty` included (no difficulty).
struct AutoNetWorkBattleInfo {
    int32_t gridCount = 0;
    int32_t rows = 0;
    int32_t columns = 0;
    int32_t wordCount = 0;
    // 3 to 7 takes the pool of words of at most that many letters; any other value the pool of all words.
    int32_t maxLength = 0;
    int32_t winCount = 0;
    NetWorkBattleDifficulty difficulty = static_cast<NetWorkBattleDifficulty>(0);
    int32_t timeLimit = 0;
    // The rush: once `startDouble` words are still open, `doubleCount` of them score 2.
    int32_t doubleCount = 0;
    int32_t startDouble = 0;
    float winScore = 0;
    int32_t winCup = 0;
    int32_t lostCup = 0;
    int32_t drawcup = 0;
    int32_t winCoin = 0;
    int32_t lostCoin = 0;
    int32_t drawCoin = 0;
    int32_t winExp = 0;
    int32_t lostExp = 0;
    int32_t drawExp = 0;
};
