// The single-player content, loaded with the game's own loaders: the level table, the category list and every
// category's words obey the rules the modes rely on, and every level and every category at every difficulty
// builds over many seeds without the placement fallback into a game that can be completed.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/CSVUtil.h"
#include "app/GameBoot.h"
#include "app/GameData.h"
#include "app/GameTools.h"
#include "app/ResourcesManager.h"
#include "app/SeededRandom.h"
#include "board/BoardBuilder.h"
#include "engine/store/PreferenceStore.h"
#include "tests/rig/Rig.h"

namespace {

constexpr int kSeedsPerBoard = 20;

// Words, cells across, rows down and longest word (0: no limit) of the four classic difficulties.
struct Difficulty {
    const char* name;
    int words, across, down, maxLength;
};
constexpr Difficulty kDifficulties[] = {
    {"Easy", 8, 8, 10, 7}, {"Medium", 11, 10, 12, 8}, {"Hard", 16, 12, 14, 10}, {"Extreme", 22, 14, 16, 0}};

struct Level {
    std::string name;
    int across = 0, down = 0, words = 0, maxLength = 0, time = 0, addTime = 0, needCoin = 0;
};

bool IsNumber(const std::string& s) {
    return !s.empty() &&
           std::all_of(s.begin() + (s[0] == '-' ? 1 : 0), s.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
           s != "-";
}

class ContentCheck : public ::testing::Test {
protected:
    rig::Rig rig;
    std::unique_ptr<engine::PreferenceStore> store;
    GameData& data = GameData::Instance();

    ContentCheck() {
        store = std::make_unique<engine::PreferenceStore>(rig.dataFolder());
        engine::PreferenceStore::SetCurrent(store.get());
        UseGameResourceRoots();
        CSVUtil::GetAllWordByText("NewWordData");
        CSVUtil::CSVParserAloneConfig("WordSearch");
        CSVUtil::CSVParserCategoriesList("CategoriesList");
        CSVUtil::CSVParserAllCategories();
    }
    ~ContentCheck() override { engine::PreferenceStore::SetCurrent(nullptr); }

    // The level rows in table order, header skipped; a malformed row fails the test.
    std::vector<Level> Levels() {
        std::vector<Level> levels;
        for (auto& [key, row] : data.StandAloneLevelcofig) {
            if (std::find(row.begin(), row.end(), "LevelName") != row.end()) continue;
            EXPECT_GE(row.size(), 10u) << "level " << key;
            if (row.size() < 10) continue;
            for (size_t f = 1; f < 10; ++f) EXPECT_TRUE(IsNumber(row[f])) << "level " << key << " field " << f;
            auto n = [&](size_t f) { return IsNumber(row[f]) ? std::stoi(row[f]) : 0; };
            levels.push_back({row[0], n(1), n(2), n(3), n(4), n(7), n(8), n(9)});
        }
        return levels;
    }

    const std::vector<std::string>& PoolOf(int maxLength) const {
        switch (maxLength) {
            case 3:
                return data.targetWords_3;
            case 4:
                return data.targetWords_4;
            case 5:
                return data.targetWords_5;
            case 6:
                return data.targetWords_6;
            case 7:
                return data.targetWords_7;
            default:
                return data.targetWords_all;
        }
    }

    // The words of a level as the battle screen picks them: one draw of the stream gives the offset into the
    // pool; the first half come from the words of at most four letters, the rest from the pool; a word already
    // taken is replaced by the next unused entry of its list.
    std::vector<std::string> LevelWords(const Level& level, SeededRandom& stream) const {
        const auto& pool = PoolOf(level.maxLength);
        const auto& shortWords = data.targetWords_4;
        const size_t o = static_cast<size_t>(stream.Next(0, INT_MAX)) % pool.size();
        std::vector<std::string> words;
        auto take = [&words](const std::vector<std::string>& list, size_t from) {
            for (size_t step = 0; step < list.size(); ++step) {
                const std::string& w = list[(from + step) % list.size()];
                if (std::find(words.begin(), words.end(), w) == words.end()) {
                    words.push_back(w);
                    return true;
                }
            }
            return false;
        };
        for (int i = 0; i < level.words; ++i)
            if (!take(i < level.words / 2 ? shortWords : pool, o + static_cast<size_t>(i))) break;
        return words;
    }

    // The board's letters row by row, '.' for the cells that the words left to the filler.
    static std::string Picture(const BoardLayout& board) {
        std::string cells(board.letters.size(), '.');
        for (const PlacedWord& w : board.words)
            for (int32_t c : w.cells) cells[static_cast<size_t>(c)] = board.letters[static_cast<size_t>(c)];
        std::string out;
        for (int32_t r = 0; r < board.rows; ++r)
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
        const Level& l = levels[i];
        SCOPED_TRACE("level " + l.name);
        EXPECT_EQ(l.name, std::to_string(i + 1));  // played in table order, named by number
        EXPECT_GE(l.across, 2);
        EXPECT_GE(l.down, 2);
        EXPECT_GE(l.words, previousWords);
        previousWords = l.words;
        EXPECT_GT(l.time, 0);
        EXPECT_GT(l.addTime, 0);
        EXPECT_GT(l.needCoin, 0);
        // The level's pool offers enough different words, the longest of them fits both ways.
        const auto& pool = PoolOf(l.maxLength);
        EXPECT_GE(std::set<std::string>(pool.begin(), pool.end()).size(), static_cast<size_t>(l.words));
        EXPECT_GE(data.targetWords_4.size(), static_cast<size_t>(l.words / 2));
        size_t longest = 0;
        for (auto& w : pool) longest = std::max(longest, w.size());
        EXPECT_LE(longest, static_cast<size_t>(std::min(l.across, l.down)));
    }
    EXPECT_GT(levels.back().words, levels.front().words);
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

TEST_F(ContentCheck, CategoriesKeepTheirOrderAndObeyTheWordRules) {
    const auto& names = data.categoriesList;
    ASSERT_GE(names.size(), 30u);
    ASSERT_EQ(std::vector<std::string>(names.begin(), names.begin() + 3),
              (std::vector<std::string>{"Animals", "Fruits", "Colors"}));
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
    for (const Level& level : levels) {
        for (int s = 0; s < kSeedsPerBoard; ++s) {
            const int32_t seed = 7919 * s + 104729 * std::stoi(level.name);
            SeededRandom stream(seed);
            std::vector<std::string> words = LevelWords(level, stream);
            // The screen orders the words with the engine's own generator; any order must build.
            std::shuffle(words.begin(), words.end(), std::mt19937(static_cast<uint32_t>(seed)));
            ExpectWinnable(words, static_cast<size_t>(level.words), level.down, level.across, seed, stream,
                           "level " + level.name);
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
            const size_t boards = std::max<size_t>(kSeedsPerBoard, eligible.size());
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
#ifndef WS_PICTURES_BUILT
    GTEST_SKIP() << "this build draws no pictures";
#endif
    for (const std::string& name : data.categoriesList)
        EXPECT_TRUE(ResourcesManager::Instance().GetCategries(name)) << name;
}

}  // namespace
