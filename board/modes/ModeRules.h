#pragma once

#include <optional>
#include <string>
#include <vector>

#include "board/CategoriesInfo.h"
#include "board/StandLevelItemInfo.h"

// The rules the single-player modes share, kept apart from their screens: the category progress keys, the
// classic board sizes, stars and locks, the level table's records and the daily puzzles' rows.
namespace ModeRules {

// Progress keys of category `name`: found-word count, "found" flag of one word, one-time reward flag.
std::string CountKey(const std::string& name, CategoriesDifficulty difficulty);
std::string WordKey(const std::string& name, CategoriesDifficulty difficulty, const std::string& word);
std::string OverKey(const std::string& name, CategoriesDifficulty difficulty);
// "Easy", "Medium", "Hard" or "Extreme"; empty outside 0 to 3.
std::string DifficultyName(CategoriesDifficulty difficulty);
bool IsDifficulty(CategoriesDifficulty difficulty);

// Words, cells across (`rows`), rows down (`columns`) and the longest word (0: any) of a classic difficulty;
// nothing outside 0 to 3.
std::optional<CategoriesBattleInfo> ClassicBoard(CategoriesDifficulty difficulty);
// Words of at most 7, 8 or 10 letters for Easy, Medium, Hard; for Extreme (and other values) the limit is 0.
int GetCategoriesCountByDiff(const std::vector<std::string>& words, CategoriesDifficulty difficulty);
// One record per category of GameData::GameWordDic in table order, unlocked, for the given difficulty.
std::vector<CategoriesInfo> CategoryRecords(CategoriesDifficulty difficulty);
// Stored found-word count of a category at a difficulty (0 when never written).
int FoundCount(const std::string& name, CategoriesDifficulty difficulty);
// Complete at a difficulty: every word of the category there found. A category with no words at a difficulty is
// never complete there: nothing was played to earn it (no stars, no reward).
bool IsCompleted(int count, int total);
// Stars of a tile: 5 when complete, else count / (total / 5) in floating point, truncated (0 without words).
int StarsOf(int count, int total);
// The tile's lock rule: an owned-category list holding 0 at the record's index locks it; an index outside the
// list leaves the record as it was. Never unlocks.
void ApplyOwnedLock(CategoriesInfo& info, const std::vector<int32_t>& owned);
// Marks every word of a finished game found at the difficulty and raises the count by the new ones; the new
// count, or -1 (nothing stored) for a difficulty outside 0 to 3.
int SaveCategriesData(const std::string& name, CategoriesDifficulty difficulty, const std::vector<std::string>& words);

// A level from a row of the level table (fields 0 to 9). The header (a field "LevelName") gives nothing
// silently; a short row or a field 1 to 9 that is not a decimal integer gives nothing with a log line.
std::optional<StandLevelItemInfo> LevelOfRow(const std::vector<std::string>& row);
// Every level of GameData::StandAloneLevelcofig in table order, numbered from 0.
std::vector<StandLevelItemInfo> LevelList();
// The level-table row of a daily puzzle: "5", "15", "55" for difficulty 0, 1, 2.
std::string DailyRowKey(int difficulty);
// The board of a daily puzzle, levelIndex -1; nothing (logged) when its row is missing or malformed.
std::optional<StandLevelItemInfo> DailyBoard(int difficulty);

// Brings the level counter (preference "standLastCount") up to the highest level won; the new counter.
int ReconcileLevelCounter();

}  // namespace ModeRules
