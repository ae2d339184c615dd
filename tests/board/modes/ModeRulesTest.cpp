// The rules of the single-player modes apart from their screens: progress keys, stars, locks, board sizes,
// the level table's records, the daily rows and the level counter.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/data/CSVUtil.h"
#include "app/data/GameData.h"
#include "board/modes/ModeRules.h"
#include "desktop/GameBoot.h"
#include "engine/store/PreferenceStore.h"
#include "shop/BuyType.h"
#include "tests/rig/Rig.h"

namespace {

using D = CategoriesDifficulty;

// The members are built in the order they are declared, so rig has to stand before store, which
// takes the address of the rig's preferences. GoogleTest makes a new fixture object for each test,
// while GameData is reached through its shared Instance(). A test that depends on a table or on
// the player's record therefore sets that part itself first.
class ModeRulesTest : public ::testing::Test {
protected:
    rig::Rig rig{rig::RigOptions{.preferences = true}};
    engine::PreferenceStore* store = &rig.preferences();
    GameData& data = GameData::Instance();

    // Replaces the level table. Without the Clear, rows of an earlier call in the same test would
    // stay, and the daily test could not show what happens when row "55" is gone.
    void SetLevelRows(const std::string& text) {
        data.StandAloneLevelcofig.Clear();
        CSVUtil::ParseKeyedRows(text, data.StandAloneLevelcofig);
    }
};

TEST_F(ModeRulesTest, ProgressKeysPerDifficulty) {
    struct Case {
        D d;
        const char *count, *word, *over;
    };
    // The first three difficulties put their letter between "_" and the rest of the key. Extreme
    // has no letter, so its word key is plainly "Animals_CAT" where Easy has "Animals_ECAT".
    for (const Case& c : {Case{D::Easy, "Animals_ECount", "Animals_ECAT", "Animals_EOver"},
                          Case{D::Medium, "Animals_MCount", "Animals_MCAT", "Animals_MOver"},
                          Case{D::Hard, "Animals_HCount", "Animals_HCAT", "Animals_HOver"},
                          Case{D::Extreme, "Animals_Count", "Animals_CAT", "Animals_Over"}}) {
        EXPECT_EQ(ModeRules::CountKey("Animals", c.d), c.count);
        EXPECT_EQ(ModeRules::WordKey("Animals", c.d, "CAT"), c.word);
        EXPECT_EQ(ModeRules::OverKey("Animals", c.d), c.over);
    }
}

TEST_F(ModeRulesTest, FinishedGamesCountEachWordOncePerDifficulty) {
    const std::vector<std::string> first{"CAT", "DOG", "COW", "PIG", "HEN", "OWL", "FOX", "BAT"};
    // The return value is the new count of different words found so far. Eight new words on an
    // empty store give 8, and each word also gets its own flag of 1.
    EXPECT_EQ(ModeRules::SaveCategriesData("Animals", D::Easy, first), 8);
    EXPECT_EQ(GameData::GetIntData("Animals_ECount"), 8);
    EXPECT_EQ(GameData::GetIntData("Animals_EOWL"), 1);
    // Three words again and five new ones.
    const std::vector<std::string> second{"CAT", "DOG", "COW", "RAT", "ELK", "YAK", "EMU", "APE"};
    // CAT, DOG and COW already have their Easy flags and add nothing, so the count goes from 8 to
    // 8 + 5 = 13 and not to 16.
    EXPECT_EQ(ModeRules::SaveCategriesData("Animals", D::Easy, second), 13);
    // Medium keeps its own flags and count; Extreme writes name + "_" + word.
    EXPECT_EQ(ModeRules::SaveCategriesData("Animals", D::Medium, {"CAT"}), 1);
    EXPECT_EQ(ModeRules::SaveCategriesData("Animals", D::Extreme, {"CAT"}), 1);
    EXPECT_EQ(GameData::GetIntData("Animals_CAT"), 1);
    EXPECT_EQ(GameData::GetIntData("Animals_Count"), 1);
    // Easy still stands at 13 after the Medium and Extreme saves, which shows that CAT was counted
    // under separate keys each time.
    EXPECT_EQ(GameData::GetIntData("Animals_ECount"), 13);
    // A difficulty outside 0 to 3 stores nothing.
    EXPECT_EQ(ModeRules::SaveCategriesData("Animals", static_cast<D>(4), {"GNU"}), -1);
    // The key has the Extreme form, so this also rules out that an unknown difficulty falls
    // through to the Extreme branch. An absent key reads as 0.
    EXPECT_EQ(GameData::GetIntData("Animals_GNU"), 0);
}

TEST_F(ModeRulesTest, TotalsBoardsAndStars) {
    // The lengths are 3, 5, 8, 9, 12 and 10. Words up to 7 letters count for Easy (2 words), up to
    // 8 for Medium (3) and up to 10 for Hard (5), which are the maxLength values of the boards
    // below.
    const std::vector<std::string> words{"CAT", "HORSE", "ELEPHANT", "CROCODILE", "HIPPOPOTAMUS", "ALLIGATORS"};
    EXPECT_EQ(ModeRules::GetCategoriesCountByDiff(words, D::Easy), 2);
    EXPECT_EQ(ModeRules::GetCategoriesCountByDiff(words, D::Medium), 3);
    EXPECT_EQ(ModeRules::GetCategoriesCountByDiff(words, D::Hard), 5);
    EXPECT_EQ(ModeRules::GetCategoriesCountByDiff(words, D::Extreme), 0);  // the Extreme total is the list's size

    struct Board {
        D d;
        int across, down, words, maxLength;
    };
    // The number across is kept in rows and the number down in columns, so Easy is 8 wide and 10
    // high. Swapping them would turn the board on its side. Extreme carries 0 as maxLength where
    // the others carry a length limit.
    for (const Board& b : {Board{D::Easy, 8, 10, 8, 7}, Board{D::Medium, 10, 12, 11, 8}, Board{D::Hard, 12, 14, 16, 10},
                           Board{D::Extreme, 14, 16, 22, 0}}) {
        auto board = ModeRules::ClassicBoard(b.d);
        ASSERT_TRUE(board);
        EXPECT_EQ(board->rows, b.across);
        EXPECT_EQ(board->columns, b.down);
        EXPECT_EQ(board->wordCount, b.words);
        EXPECT_EQ(board->maxLength, b.maxLength);
    }
    // An unknown difficulty gives an empty result rather than a default board, so callers have to
    // test it before use.
    EXPECT_FALSE(ModeRules::ClassicBoard(static_cast<D>(7)));

    struct Stars {
        int count, total, stars;
    };
    // Stars are fifths of the total, rounded down: 49 of 50 is 4.9 and gives 4. The multiplication
    // has to come before the division, because 3 * 5 / 7 gives 2 while 3 / (7 / 5) would give 3. A
    // total of 0 gives no stars instead of a division by zero.
    for (const Stars& s :
         {Stars{9, 50, 0}, Stars{10, 50, 1}, Stars{49, 50, 4}, Stars{50, 50, 5}, Stars{0, 0, 0}, Stars{3, 7, 2}})
        EXPECT_EQ(ModeRules::StarsOf(s.count, s.total), s.stars) << s.count << " of " << s.total;
}

TEST_F(ModeRulesTest, OwnedListLocksButNeverUnlocks) {
    struct Case {
        int index;
        bool lockedBefore, lockedAfter;
    };
    // The position in the list is the category's index, and 0 means not owned. A 0 sets the lock,
    // a 1 leaves an existing lock in place, and an index outside the list, such as 5 or -1, leaves
    // isLock as it was.
    const std::vector<int32_t> owned{1, 0};
    for (const Case& c : {Case{0, false, false}, Case{1, false, true}, Case{5, false, false}, Case{5, true, true},
                          Case{0, true, true}, Case{-1, false, false}}) {
        CategoriesInfo info;
        info.index = c.index;
        info.isLock = c.lockedBefore;
        ModeRules::ApplyOwnedLock(info, owned);
        EXPECT_EQ(info.isLock, c.lockedAfter) << "index " << c.index;
    }
}

TEST_F(ModeRulesTest, TheFirstTwentyCategoriesAreFreeAndTheRestLocked) {
    UseGameResourceRoots(rig.engine());
    CSVUtil::CSVParserCategoriesList("CategoriesList");
    CSVUtil::CSVParserAllCategories();
    // Emptying the list first makes the locks below follow from what InitCategoriesHaveList fills
    // in, not from ownership left in the player's record.
    data.gamePlayer.categoriesHaveList.clear();
    data.InitCategoriesHaveList();
    auto records = ModeRules::CategoryRecords(D::Hard);
    // Thirty records guarantee that both sides of the boundary at index 20 are reached. With fewer
    // than 21 the locked case would pass untested.
    ASSERT_GE(records.size(), 30u);
    for (CategoriesInfo& info : records) {
        EXPECT_EQ(info.battleInfo.difficulty, D::Hard);
        // The expected total is the size of the category's whole word list, although the
        // difficulty is Hard. No length limit is applied to it here.
        EXPECT_EQ(info.total, static_cast<int>(data.GameWordDic.Find(info.name)->size()));
        ModeRules::ApplyOwnedLock(info, data.gamePlayer.categoriesHaveList);
        EXPECT_EQ(info.isLock, info.index >= 20) << info.name;
    }
    EXPECT_EQ(records[0].name, "Animals");
}

TEST_F(ModeRulesTest, LevelRowsSkipTheHeaderAndBadRowsWithALogLine) {
    // Rows "1" and "4" are the ones that survive. Row "2" is too short and "3" has a letter for a
    // number. Row "5" is above the 32-bit range and "6" is one below its minimum of -2147483648.
    // Row "7" asks for 0 words and "8" has a negative time.
    SetLevelRows(
        "LevelName,Rows,Columns,WordCount,MaxLength,PosX,PosY,Time,AddTime,NeedCoin\n"
        "1,5,6,3,3,260,0,60,30,20\n"
        "2,5,6,3\n"
        "3,5,x,3,3,0,0,60,30,20\n"
        "4,7,8,5,4,-260,480,90,25,40\n"
        "1,6,6,4,4,0,0,70,30,20\n"
        "5,9999999999,6,3,3,0,0,60,30,20\n"
        "6,5,6,3,3,0,0,60,30,-2147483649\n"
        "7,5,6,0,3,0,0,60,30,20\n"
        "8,5,6,3,3,0,0,-1,30,20\n");
    auto levels = ModeRules::LevelList();
    ASSERT_EQ(levels.size(), 2u);
    // A key standing twice keeps its first place and its last row.
    EXPECT_EQ(levels[0].levelName, "1");
    // The later row for "1" says 6 rows where the first said 5.
    EXPECT_EQ(levels[0].rows, 6);
    EXPECT_EQ(levels[1].levelName, "4");
    // The index counts accepted levels from 0. Level "4" is the fourth key in the table but gets
    // 1, because "2" and "3" were dropped.
    EXPECT_EQ(levels[1].levelIndex, 1);
    EXPECT_EQ(levels[1].columns, 8);
    EXPECT_EQ(levels[1].wordCount, 5);
    EXPECT_EQ(levels[1].maxLength, 4);
    EXPECT_EQ(levels[1].localPosition.x, -260);
    EXPECT_EQ(levels[1].localPosition.y, 480);
    EXPECT_EQ(levels[1].time, 90);
    EXPECT_EQ(levels[1].addTime, 25);
    EXPECT_EQ(levels[1].needCoin, 40);
    EXPECT_TRUE(rig.log().ContainsPart("level row \"2\" has 4 fields"));
    // Fields are numbered from 0 with the name as field 0, so field 2 is the Columns value "x".
    EXPECT_TRUE(rig.log().ContainsPart("level row \"3\" field 2 is not a number"));
    EXPECT_TRUE(rig.log().ContainsPart("level row \"5\" field 1 is out of range (9999999999)"));
    EXPECT_TRUE(rig.log().ContainsPart("level row \"6\" field 9 is out of range"));
    EXPECT_TRUE(rig.log().ContainsPart("level row \"7\" field 3 is out of range"));
    EXPECT_TRUE(rig.log().ContainsPart("level row \"8\" field 7 is out of range"));
    // The header is dropped silently, so a well-formed table leaves no log line about it.
    EXPECT_FALSE(rig.log().ContainsPart("LevelName"));
}

TEST_F(ModeRulesTest, DailyPuzzlesUseRowsFiveFifteenAndFiftyFive) {
    SetLevelRows("5,5,5,4,3,260,960,80,30,20\n15,7,8,7,4,-260,3360,130,30,30\n55,15,15,20,0,-260,12960,330,30,70\n");
    struct Case {
        int difficulty;
        const char* name;
        int across, time;
    };
    // Difficulties 0, 1 and 2 pick the rows by their names "5", "15" and "55", not by their place
    // in the table.
    for (const Case& c : {Case{0, "5", 5, 80}, Case{1, "15", 7, 130}, Case{2, "55", 15, 330}}) {
        auto board = ModeRules::DailyBoard(c.difficulty);
        ASSERT_TRUE(board) << c.difficulty;
        EXPECT_EQ(board->levelName, c.name);
        // A daily board is not a step on the level map, and -1 keeps it apart from the real
        // indexes, which start at 0.
        EXPECT_EQ(board->levelIndex, -1);
        EXPECT_EQ(board->rows, c.across);
        EXPECT_EQ(board->time, c.time);
        EXPECT_EQ(board->localPosition.y, 0);  // the map columns are not read
    }
    EXPECT_FALSE(ModeRules::DailyBoard(3));
    // The table now holds row "5" alone, so a valid difficulty finds no row. That gives an empty
    // result and a log line.
    SetLevelRows("5,5,5,4,3,260,960,80,30,20\n");
    EXPECT_FALSE(ModeRules::DailyBoard(2));
    EXPECT_TRUE(rig.log().ContainsPart("no level row \"55\""));
}

TEST_F(ModeRulesTest, TheLevelCounterCatchesUpWithTheHighestLevelWon) {
    struct Case {
        int counter, highest, after;
    };
    // The result is the larger of the two values: 2 and 5 give 5, while 6 and 5 stay at 6, so the
    // counter is not moved back. The value is stored as well as returned, which the second check
    // reads back.
    for (const Case& c : {Case{2, 5, 5}, Case{6, 5, 6}, Case{0, 0, 0}}) {
        data.standLastCount(c.counter);
        data.gamePlayer.highestAloneLevel = c.highest;
        EXPECT_EQ(ModeRules::ReconcileLevelCounter(), c.after);
        EXPECT_EQ(data.standLastCount(), c.after);
    }
}

// The last part of an identifier carries the price in cents: the unlock dialog shows the one
// ending in 499 as $4.99. The strings are compared whole because a store finds a product by its
// exact identifier.
TEST(BuyTypeTest, ProductIdentifiers) {
    EXPECT_EQ(BuyType::Buy_120, "k2_tvuc5531964.coins120.099");
    EXPECT_EQ(BuyType::Buy_3120, "k2_tvuc5531964.coins3120.1999");
    EXPECT_EQ(BuyType::Buy_RemoveAds, "k2_tvuc5531964.removeads.199");
    EXPECT_EQ(BuyType::Buy_All_Categories, "k2_tvuc5531964.unlockall.499");
}

}  // namespace
