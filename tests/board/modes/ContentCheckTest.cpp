// The single-player content, loaded with the game's own loaders: the level table, the category list and every
// category's words obey the rules the modes rely on, and every level and every category at every difficulty
// builds over many seeds without the placement fallback into a game that can be completed.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <fstream>
#include <memory>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/data/CSVUtil.h"
#include "app/data/GameData.h"
#include "app/platform/GameTools.h"
#include "app/services/ResourcesManager.h"
#include "app/services/SeededRandom.h"
#include "board/BoardBuilder.h"
#include "board/StandAloneBattleUI.h"
#include "board/modes/ModeRules.h"
#include "desktop/GameBoot.h"
#include "engine/store/PreferenceStore.h"
#include "tests/rig/Rig.h"

namespace {

constexpr int kSeedsPerLevel = 200;
// Category games are also built from every start word of every difficulty.
constexpr int kSeedsPerCategoryBoard = 20;

// Words, cells across, rows down and longest word (0: no limit) of the four classic difficulties.
struct Difficulty {
    const char* name;
    int words, across, down, maxLength;
};
constexpr Difficulty kDifficulties[] = {
    {"Easy", 8, 8, 10, 7}, {"Medium", 11, 10, 12, 8}, {"Hard", 16, 12, 14, 10}, {"Extreme", 22, 14, 16, 0}};

class ContentCheck : public ::testing::Test {
protected:
    rig::Rig rig{rig::RigOptions{.preferences = true}};
    GameData& data = GameData::Instance();

    ContentCheck() {
        UseGameResourceRoots(rig.engine());
        // The loaders append: start from empty lists whatever an earlier test of this process loaded.
        for (auto* list : {&data.targetWords_3, &data.targetWords_4, &data.targetWords_5, &data.targetWords_6,
                           &data.targetWords_7, &data.targetWords_all})
            list->clear();
        CSVUtil::GetAllWordByText("NewWordData");
        CSVUtil::CSVParserAloneConfig("WordSearch");
        CSVUtil::CSVParserCategoriesList("CategoriesList");
        CSVUtil::CSVParserAllCategories();
    }

    // The level rows as the game reads them (ModeRules::LevelList); a row it skips fails the test.
    std::vector<StandLevelItemInfo> Levels() {
        std::vector<StandLevelItemInfo> levels = ModeRules::LevelList();
        size_t rows = 0;
        for (auto& [key, row] : data.StandAloneLevelcofig)
            if (std::find(row.begin(), row.end(), "LevelName") == row.end()) ++rows;
        EXPECT_EQ(levels.size(), rows) << "level rows the game skips";
        return levels;
    }

    static const std::vector<std::string>& PoolOf(int maxLength) { return StandAloneBattleUI::LevelPool(maxLength); }

    // The words of a level as the battle screen picks them, from the stream's one draw.
    static std::vector<std::string> LevelWords(const StandLevelItemInfo& level, SeededRandom& stream) {
        return StandAloneBattleUI::LevelCandidates(level.wordCount, level.maxLength, stream.Next(0, INT_MAX));
    }

    // The board's letters row by row, '.' for the cells that the words left to the filler.
    static std::string Picture(const BoardLayout& board) {
        std::string cells(board.letters.size(), '.');
        for (const PlacedWord& w : board.words)
            for (int32_t c : w.cells) cells[static_cast<size_t>(c)] = board.letters[static_cast<size_t>(c)];
        std::string out;
        for (int32_t r = 0; r < board.down; ++r)
            out += cells.substr(static_cast<size_t>(r * board.across), static_cast<size_t>(board.across)) + "\n";
        return out;
    }

    // Builds one board and checks that it can be won: every word placed by the drawn attempts (not the scan),
    // its cells spelling it, and as many different words as the game counts.
    static bool ExpectWinnable(std::vector<std::string> words, size_t wordCount, int down, int across, int32_t seed,
                               SeededRandom& stream, const std::string& what) {
        if (std::set<std::string>(words.begin(), words.end()).size() != wordCount) {
            ADD_FAILURE() << what << ": words repeat";
            return false;
        }
        GameTools::DescendingOrderList(words);
        BoardLayout board = BoardBuilder::Build(stream, down, across, words);
        if (board.words.size() != words.size() || board.letters.size() != static_cast<size_t>(down * across)) {
            ADD_FAILURE() << what << ": no board";
            return false;
        }
        for (const PlacedWord& w : board.words) {
            if (w.placed && !w.byScan) continue;
            ADD_FAILURE() << what << " seed " << seed << ": " << w.word
                          << (w.placed ? " needed the placement scan" : " fits nowhere") << "\n"
                          << Picture(board);
            return false;
        }
        for (const PlacedWord& w : board.words) {
            std::string read;
            for (int32_t cell : w.cells) read += board.letters[static_cast<size_t>(cell)];
            if (read != w.word) {
                ADD_FAILURE() << what << " seed " << seed << ": the cells of " << w.word << " read " << read;
                return false;
            }
        }
        return true;
    }
};

TEST_F(ContentCheck, LevelTableHasAtLeastOneHundredWellFormedLevelsGrowingInDifficulty) {
    auto levels = Levels();
    ASSERT_GE(levels.size(), 100u);
    int previousWords = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        const StandLevelItemInfo& l = levels[i];
        SCOPED_TRACE("level " + l.levelName);
        EXPECT_EQ(l.levelName, std::to_string(i + 1));  // played in table order, named by number
        EXPECT_GE(l.rows, 2);
        EXPECT_GE(l.columns, 2);
        EXPECT_GE(l.wordCount, previousWords);
        previousWords = l.wordCount;
        EXPECT_GT(l.time, 0);
        EXPECT_GT(l.addTime, 0);
        EXPECT_GT(l.needCoin, 0);
        // The level's pool offers enough different words, the longest of them fits both ways.
        const auto& pool = PoolOf(l.maxLength);
        EXPECT_GE(std::set<std::string>(pool.begin(), pool.end()).size(), static_cast<size_t>(l.wordCount));
        EXPECT_GE(data.targetWords_4.size(), static_cast<size_t>(l.wordCount / 2));
        size_t longest = 0;
        for (auto& w : pool) longest = std::max(longest, w.size());
        EXPECT_LE(longest, static_cast<size_t>(std::min(l.rows, l.columns)));
    }
    EXPECT_GT(levels.back().wordCount, levels.front().wordCount);
    // The daily puzzles' rows.
    for (const char* key : {"5", "15", "55"}) EXPECT_NE(data.StandAloneLevelcofig.Find(key), nullptr) << key;
}

TEST_F(ContentCheck, WordPoolHoldsNoWordBesideItsReverse) {
    // A level reads a selection either way, so GULP beside PLUG would let one drag mark the other word.
    std::set<std::string> pool(data.targetWords_all.begin(), data.targetWords_all.end());
    EXPECT_EQ(pool.size(), data.targetWords_all.size()) << "duplicates in the word pool";
    for (const auto& w : pool) {
        std::string reversed(w.rbegin(), w.rend());
        if (reversed != w) {
            EXPECT_EQ(pool.count(reversed), 0u) << w << " and " << reversed;
        }
    }
}

// A word that reads as a Roman numeral (MIX is a word).
bool IsRomanNumeral(const std::string& w) {
    static const std::regex numeral("^M{0,4}(CM|CD|D?C{0,3})(XC|XL|L?X{0,3})(IX|IV|V?I{0,3})$");
    return !w.empty() && w != "MIX" && std::regex_match(w, numeral);
}

TEST(ContentWordRules, RomanNumeralsAreTold) {
    for (const char* w : {"XXVI", "CLVI", "XCIX", "III", "LIV"}) EXPECT_TRUE(IsRomanNumeral(w)) << w;
    for (const char* w : {"MIX", "CIVIL", "DID", "LILAC", "VIVID", "MILD"}) EXPECT_FALSE(IsRomanNumeral(w)) << w;
}

// No target a casual game for all ages would not show: no Roman numerals, nothing of the blocklist kept with the
// word tables' generator, in the word pool or in any category.
TEST_F(ContentCheck, NoNumeralsAndNoBlockedWords) {
    std::ifstream in(WS_WORD_BLOCKLIST);
    ASSERT_TRUE(in) << WS_WORD_BLOCKLIST;
    std::set<std::string> blocked;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) blocked.insert(line);
    ASSERT_GE(blocked.size(), 30u);
    std::vector<const std::vector<std::string>*> lists{&data.targetWords_all};
    for (auto& [name, words] : data.GameWordDic) lists.push_back(&words);
    for (const auto* list : lists)
        for (const std::string& w : *list) {
            EXPECT_FALSE(IsRomanNumeral(w)) << w;
            EXPECT_EQ(blocked.count(w), 0u) << w;
        }
}

TEST_F(ContentCheck, CategoriesKeepTheirOrderAndObeyTheWordRules) {
    const auto& names = data.categoriesList;
    // The order is the tile order and the index of each category's ownership flag in the saved record.
    ASSERT_EQ(names,
              (std::vector<std::string>{
                  "Animals", "Fruits",   "Colors",  "Vegetables", "Birds",   "SeaLife",  "Insects",   "Sports",
                  "Jobs",    "Body",     "Clothes", "Kitchen",    "Weather", "Music",    "Countries", "Space",
                  "School",  "Food",     "Drinks",  "Transport",  "Flowers", "Trees",    "Tools",     "Furniture",
                  "Shapes",  "Feelings", "Garden",  "Beach",      "Camping", "Desserts", "Gems",      "Farm"}));
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    ASSERT_EQ(data.GameWordDic.Size(), names.size());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const auto* words = data.GameWordDic.Find(name);
        ASSERT_NE(words, nullptr);
        std::set<std::string> seen(words->begin(), words->end());
        EXPECT_EQ(seen.size(), words->size()) << "a word stands twice";
        for (const std::string& w : *words) {
            EXPECT_FALSE(w.empty());
            EXPECT_TRUE(std::all_of(w.begin(), w.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) << w;
            // The Extreme key of W would be the Easy, Medium or Hard key of the word without its first letter.
            for (char p : {'E', 'M', 'H'}) EXPECT_FALSE(seen.count(p + w)) << w << " beside " << p + w;
            std::string reversed(w.rbegin(), w.rend());
            if (reversed != w) {
                EXPECT_FALSE(seen.count(reversed)) << w << " beside its reverse";
            }
        }
        for (const Difficulty& d : kDifficulties) {
            size_t fit = 0, longest = 0;
            for (const std::string& w : *words)
                if (d.maxLength == 0 || static_cast<int>(w.size()) <= d.maxLength) {
                    ++fit;
                    longest = std::max(longest, w.size());
                }
            EXPECT_GE(fit, static_cast<size_t>(d.words)) << d.name;
            EXPECT_LE(longest, static_cast<size_t>(std::min(d.across, d.down))) << d.name;
        }
        // Lengths lean short: at least half the words fit the Easy limit.
        size_t easy = std::count_if(words->begin(), words->end(), [](const std::string& w) { return w.size() <= 7; });
        EXPECT_GE(easy * 2, words->size());
    }
}

TEST_F(ContentCheck, EveryLevelBuildsAndCanBeWonOverManySeeds) {
    auto levels = Levels();
    ASSERT_FALSE(levels.empty());
    for (const StandLevelItemInfo& level : levels) {
        for (int s = 0; s < kSeedsPerLevel; ++s) {
            const int32_t seed = 7919 * s + 104729 * (level.levelIndex + 1);
            SeededRandom stream(seed);
            std::vector<std::string> words = LevelWords(level, stream);
            // The screen orders the words with the engine's own generator; any order must build.
            std::shuffle(words.begin(), words.end(), std::mt19937(static_cast<uint32_t>(seed)));
            ExpectWinnable(words, static_cast<size_t>(level.wordCount), level.columns, level.rows, seed, stream,
                           "level " + level.levelName);
        }
    }
}

TEST_F(ContentCheck, EveryCategoryBuildsAndCanBeWonAtEveryDifficultyFromEveryStart) {
    for (const std::string& name : data.categoriesList) {
        const auto* words = data.GameWordDic.Find(name);
        ASSERT_NE(words, nullptr) << name;
        for (const Difficulty& d : kDifficulties) {
            std::vector<std::string> eligible;
            for (const std::string& w : *words)
                if (d.maxLength == 0 || static_cast<int>(w.size()) <= d.maxLength) eligible.push_back(w);
            ASSERT_FALSE(eligible.empty()) << name << " " << d.name;
            // A game takes wordCount words from a start position onwards, wrapping: try every start.
            const size_t boards = std::max<size_t>(kSeedsPerCategoryBoard, eligible.size());
            for (size_t b = 0; b < boards; ++b) {
                const size_t start = b % eligible.size();
                std::vector<std::string> game;
                for (int i = 0; i < d.words; ++i)
                    game.push_back(eligible[(start + static_cast<size_t>(i)) % eligible.size()]);
                const int32_t seed = static_cast<int32_t>(31 * b + 1000003 * (&d - kDifficulties) + name.size());
                SeededRandom stream(seed);
                ExpectWinnable(game, static_cast<size_t>(d.words), d.down, d.across, seed, stream,
                               name + " " + d.name + " from " + std::to_string(start));
            }
        }
    }
}

TEST_F(ContentCheck, EveryCategoryHasItsPicture) {
    for (const std::string& name : data.categoriesList)
        EXPECT_TRUE(ResourcesManager::Instance().GetCategries(name)) << name;
}

}  // namespace
