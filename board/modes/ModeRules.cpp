/*
 * Holds the rules behind the single-player modes: progress keys and counts, board sizes, stars,
 * locks and the reading of level rows. Progress lives in GameData's stored integers under keys
 * built from category, difficulty and word, so the same key functions serve reading and writing.
 * Level rows pass through LevelOfRow, which checks each field before LevelList numbers the level
 * or DailyBoard turns it into a daily board. Bad rows are logged and left out.
 */
#include "board/modes/ModeRules.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <utility>

#include "app/data/GameData.h"
#include "engine/core/Log.h"

namespace ModeRules {

namespace {

// The found-flag infix and the count suffix per difficulty.
const char* Infix(CategoriesDifficulty d) {
    // These strings are part of stored keys, so changing one loses the progress saved under it.
    // For a category "Animals" the count key is "Animals_ECount" at Easy and "Animals_Count" at
    // Extreme.
    switch (d) {
        case CategoriesDifficulty::Easy:
            return "_E";
        case CategoriesDifficulty::Medium:
            return "_M";
        case CategoriesDifficulty::Hard:
            return "_H";
        default:
            return "_";
    }
}

// An optional minus and then at least one digit: "-12" passes, while "", "-", "+5" and " 5" do
// not.
bool IsDecimal(const std::string& s) {
    size_t i = (!s.empty() && s[0] == '-') ? 1 : 0;
    return i < s.size() &&
           std::all_of(s.begin() + static_cast<long>(i), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool IsDifficulty(CategoriesDifficulty d) {
    // An enum can carry a number outside its named values, so the number itself is tested;
    // DifficultyName relies on this before indexing its table.
    const int v = static_cast<int>(d);
    return v >= 0 && v <= 3;
}

std::string CountKey(const std::string& name, CategoriesDifficulty d) { return name + Infix(d) + "Count"; }

std::string WordKey(const std::string& name, CategoriesDifficulty d, const std::string& word) {
    return name + Infix(d) + word;
}

std::string OverKey(const std::string& name, CategoriesDifficulty d) { return name + Infix(d) + "Over"; }

std::string DifficultyName(CategoriesDifficulty d) {
    static const char* names[] = {"Easy", "Medium", "Hard", "Extreme"};
    return IsDifficulty(d) ? names[static_cast<int>(d)] : "";
}

std::optional<CategoriesBattleInfo> ClassicBoard(CategoriesDifficulty d) {
    // The fourth number is the longest word. For Easy, Medium and Hard it has to agree with the
    // limits in GetCategoriesCountByDiff, or the totals would count words the board cannot use.
    switch (d) {
        case CategoriesDifficulty::Easy:
            return CategoriesBattleInfo{8, 10, 8, 7, d};
        case CategoriesDifficulty::Medium:
            return CategoriesBattleInfo{10, 12, 11, 8, d};
        case CategoriesDifficulty::Hard:
            return CategoriesBattleInfo{12, 14, 16, 10, d};
        case CategoriesDifficulty::Extreme:
            return CategoriesBattleInfo{14, 16, 22, 0, d};
    }
    return std::nullopt;
}

int GetCategoriesCountByDiff(const std::vector<std::string>& words, CategoriesDifficulty d) {
    // Extreme keeps the limit 0, which no real word meets; CategoryRecords gives the full word
    // count in `total` instead.
    size_t limit = 0;
    if (d == CategoriesDifficulty::Easy) limit = 7;
    if (d == CategoriesDifficulty::Medium) limit = 8;
    if (d == CategoriesDifficulty::Hard) limit = 10;
    return static_cast<int>(
        std::count_if(words.begin(), words.end(), [limit](const std::string& w) { return w.size() <= limit; }));
}

std::vector<CategoriesInfo> CategoryRecords(CategoriesDifficulty difficulty) {
    std::vector<CategoriesInfo> records;
    int n = 0;
    for (auto& [name, words] : GameData::Instance().GameWordDic) {
        CategoriesInfo info;
        info.name = name;
        // The index is the category's place in the table, and ApplyOwnedLock uses it to look into
        // the owned list, so both must keep the same order.
        info.index = n++;
        info.total = static_cast<int>(words.size());
        info.easyTotal = GetCategoriesCountByDiff(words, CategoriesDifficulty::Easy);
        info.mediumTotal = GetCategoriesCountByDiff(words, CategoriesDifficulty::Medium);
        info.hardTotal = GetCategoriesCountByDiff(words, CategoriesDifficulty::Hard);
        info.isLock = false;
        info.battleInfo.difficulty = difficulty;
        records.push_back(std::move(info));
    }
    return records;
}

int FoundCount(const std::string& name, CategoriesDifficulty d) { return GameData::GetIntData(CountKey(name, d)); }

bool IsCompleted(int count, int total) { return total > 0 && count == total; }

int StarsOf(int count, int total) {
    // Complete is settled before the division, so rounding cannot cost the fifth star. Otherwise 7
    // of 12 gives 12 / 5 = 2.4 and 7 / 2.4 = 2.9, so 2 stars. With a total of 0 the division is
    // skipped.
    if (IsCompleted(count, total)) return 5;
    const float per = static_cast<float>(total) / 5.0f;
    return per > 0 ? std::clamp(static_cast<int>(static_cast<float>(count) / per), 0, 5) : 0;
}

void ApplyOwnedLock(CategoriesInfo& info, const std::vector<int32_t>& owned) {
    // A list shorter than the table locks nothing past its end, so those categories stay open as
    // CategoryRecords made them.
    if (info.index >= 0 && static_cast<size_t>(info.index) < owned.size() &&
        owned[static_cast<size_t>(info.index)] == 0)
        info.isLock = true;
}

int SaveCategriesData(const std::string& name, CategoriesDifficulty d, const std::vector<std::string>& words) {
    if (!IsDifficulty(d)) return -1;
    int count = GameData::GetIntData(CountKey(name, d));
    for (const std::string& word : words) {
        const std::string key = WordKey(name, d, word);
        // A word already found, or listed twice in the same game, is not counted again. With a
        // count of 4 and three words, one of them found before, the new count is 6.
        if (GameData::GetIntData(key) != 0) continue;
        GameData::SaveIntData(key, 1);
        ++count;
    }
    GameData::SaveIntData(CountKey(name, d), count);
    return count;
}

std::optional<StandLevelItemInfo> LevelOfRow(const std::vector<std::string>& row) {
    // The header is tested before the length and the numbers, so it never causes a warning.
    if (std::find(row.begin(), row.end(), "LevelName") != row.end()) return std::nullopt;
    const std::string name = row.empty() ? "" : row[0];
    // Must come before the loop, which reads fields 1 to 9 without a further bounds check.
    if (row.size() < 10) {
        engine::Log::Warning("level row \"" + name + "\" has " + std::to_string(row.size()) +
                             " fields, not 10: skipped");
        return std::nullopt;
    }
    // What each field can sensibly hold: board sides and word counts fit the cell names, positions the map,
    // times a day, prices the coin counter.
    static constexpr std::array<std::pair<int64_t, int64_t>, 10> kRange{{{0, 0},
                                                                         {2, 99},
                                                                         {2, 99},
                                                                         {1, 99},
                                                                         {0, 99},
                                                                         {-1000000, 1000000},
                                                                         {-1000000, 1000000},
                                                                         {0, 86400},
                                                                         {0, 86400},
                                                                         {0, 1000000000}}};
    std::array<int32_t, 10> value{};
    // Starts at 1 because field 0 is the name, which is taken as text; its range entry is only a
    // placeholder that keeps the indexes equal.
    for (size_t f = 1; f < 10; ++f) {
        if (!IsDecimal(row[f])) {
            engine::Log::Warning("level row \"" + name + "\" field " + std::to_string(f) + " is not a number: skipped");
            return std::nullopt;
        }
        int64_t v = 0;
        const char* begin = row[f].data();
        const char* end = begin + row[f].size();
        auto [stop, ec] = std::from_chars(begin, end, v);
        // The digits are known to be good here, so a parse error means a number too long for 64
        // bits. The range then decides: "100" parses but is refused as a board side, which may be
        // 2 to 99.
        if (ec != std::errc() || stop != end || v < kRange[f].first || v > kRange[f].second) {
            engine::Log::Warning("level row \"" + name + "\" field " + std::to_string(f) + " is out of range (" +
                                 row[f] + "): skipped");
            return std::nullopt;
        }
        // The narrowing loses nothing, since the widest range ends at 1000000000, below the 32-bit
        // limit.
        value[f] = static_cast<int32_t>(v);
    }
    auto n = [&value](size_t f) { return value[f]; };
    StandLevelItemInfo info;
    info.levelName = name;
    info.rows = n(1);
    info.columns = n(2);
    info.wordCount = n(3);
    info.maxLength = n(4);
    info.localPosition = {static_cast<float>(n(5)), static_cast<float>(n(6)), 0};
    info.time = n(7);
    info.addTime = n(8);
    info.needCoin = n(9);
    return info;
}

std::vector<StandLevelItemInfo> LevelList() {
    std::vector<StandLevelItemInfo> levels;
    for (auto& [key, row] : GameData::Instance().StandAloneLevelcofig) {
        if (auto level = LevelOfRow(row)) {
            // Numbered by the levels kept so far, so a skipped row leaves no gap: header, good,
            // bad, good gives 0 and 1.
            level->levelIndex = static_cast<int>(levels.size());
            levels.push_back(std::move(*level));
        }
    }
    return levels;
}

std::string DailyRowKey(int difficulty) {
    // The difficulty numbers are those of DailyMonth::NextPuzzle, and the results are keys of the
    // level table. Any other number gives an empty key.
    switch (difficulty) {
        case 0:
            return "5";
        case 1:
            return "15";
        case 2:
            return "55";
        default:
            return "";
    }
}

std::optional<StandLevelItemInfo> DailyBoard(int difficulty) {
    const std::string key = DailyRowKey(difficulty);
    // An empty key is never looked up, so an unknown difficulty ends in the same warning as a
    // missing row.
    const auto* row = key.empty() ? nullptr : GameData::Instance().StandAloneLevelcofig.Find(key);
    if (!row) {
        engine::Log::Warning("no level row \"" + key + "\" for the daily puzzle of difficulty " +
                             std::to_string(difficulty));
        return std::nullopt;
    }
    auto level = LevelOfRow(*row);
    if (!level) return std::nullopt;
    // The row also describes a place on the level map, which a daily puzzle does not have. The
    // index -1 keeps it apart from LevelList's levels, which start at 0.
    level->localPosition = {};
    level->levelIndex = -1;
    return level;
}

int ReconcileLevelCounter() {
    GameData& data = GameData::Instance();
    const int highest = data.gamePlayer.highestAloneLevel;
    // Only ever raises the counter: 3 with a highest level of 5 becomes 5, while 7 stays 7.
    if (data.standLastCount() < highest) data.standLastCount(highest);
    return data.standLastCount();
}

}  // namespace ModeRules
