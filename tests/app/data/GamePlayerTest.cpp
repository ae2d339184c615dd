/*
 * Pins down the player record: the level and difficulty derived from experience, the JSON it is
 * saved as, and how tolerant reading is. The expected numbers are written out as tables so that a
 * change of the curve shows at the exact boundary. Reading starts from a new record and overwrites
 * just the members it can use, which is why 30 cups or 100 coins turn up wherever input is missing
 * or unusable. The last test covers the fixed category rewards and prices.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "app/data/GameConfig.h"
#include "app/data/GamePlayer.h"

namespace {

// One point on the curve. The experience is a float, but the amount inside the level is whole,
// with the fraction dropped: 14.9 gives 14.
struct CurveCase {
    float exp;
    int32_t level;
    int32_t insideLevel;  // getCurrentExpInThisLevel(level)
    int32_t width;        // getAllExpInThisLevel(level)
};

// The rows sit on both sides of a level change. For example, levels 1 to 4 need 15 + 30 + 45 + 60
// = 150, so 224 is 74 into level 5, and 225 starts level 6. From level 27 on the width stays 315,
// so ten more levels after 4770 lead exactly to level 39.
TEST(GamePlayerTest, LevelCurveAtEveryBoundary) {
    const CurveCase cases[] = {
        {0, 1, 0, 15},        {14.9f, 1, 14, 15},
        {15, 2, 0, 30},       {15.7f, 2, 0, 30},
        {44, 2, 29, 30},      {45, 3, 0, 45},
        {224, 5, 74, 75},     {225, 6, 0, 85},
        {309, 6, 84, 85},     {310, 7, 0, 95},
        {749, 10, 124, 125},  {750, 11, 0, 135},
        {2549, 20, 224, 225}, {2550, 21, 0, 235},
        {3284, 23, 254, 255}, {3285, 24, 0, 270},
        {3554, 24, 269, 270}, {3555, 25, 0, 285},
        {4139, 26, 299, 300}, {4140, 27, 0, 315},
        {4454, 27, 314, 315}, {4454.9f, 27, 314, 315},
        {4455, 28, 0, 315},   {4769, 28, 314, 315},
        {4770, 29, 0, 315},   {4770 + 315 * 10, 39, 0, 315},
    };
    for (const auto& c : cases) {
        GamePlayer p;
        p.exp = c.exp;
        EXPECT_EQ(p.getLevel(), c.level) << "exp " << c.exp;
        EXPECT_EQ(p.getCurrentExpInThisLevel(p.getLevel()), c.insideLevel) << "exp " << c.exp;
        EXPECT_EQ(GamePlayer::getAllExpInThisLevel(p.getLevel()), c.width) << "exp " << c.exp;
    }
}

TEST(GamePlayerTest, CumulativeExperienceAndWidthsOfTheTable) {
    // The cumulative value includes the level itself: 310 for level 6 is the experience at which
    // level 7 begins. Levels 0 and -1 have nothing before them and give 0.
    const struct {
        int32_t level, width, expByLevel;
    } cases[] = {{-1, -15, 0},    {0, 0, 0},       {1, 15, 15},     {5, 75, 225},    {6, 85, 310},    {10, 125, 750},
                 {20, 225, 2550}, {23, 255, 3285}, {24, 270, 3555}, {27, 315, 4455}, {28, 315, 4770}, {29, 315, 5085}};
    for (const auto& c : cases) {
        EXPECT_EQ(GamePlayer::getAllExpInThisLevel(c.level), c.width) << c.level;
        EXPECT_EQ(GamePlayer::getExpByLevel(c.level), c.expByLevel) << c.level;
    }
}

TEST(GamePlayerTest, BattleDifficultyBounds) {
    // The upper bounds are inclusive: 225 is still difficulty 0, and 225.5 is already 1. Unlike in
    // the level curve, the fraction counts here.
    const std::pair<float, int32_t> cases[] = {{0, 0},    {225, 0},  {225.5f, 1}, {2250, 1},
                                               {2251, 2}, {8550, 2}, {8551, 3}};
    for (auto [exp, difficulty] : cases) {
        GamePlayer p;
        p.exp = exp;
        EXPECT_EQ(p.getBattleDifficulty(), difficulty) << exp;
    }
}

TEST(GamePlayerTest, NewRecordSavesEveryFieldByNameInDeclarationOrder) {
    // The largest 64-bit id has to appear in full as an unsigned number. The text is compared
    // whole, so names, order and number format such as 0.0 are part of what is fixed.
    GamePlayer p(18446744073709551615ull);
    const std::string expected =
        R"({"dataVersion":0,"id":18446744073709551615,"name":"","imgUrl":"","country":"","exp":0.0,)"
        R"("winCount":0,"totalNumber":0,"cupCount":30,"highestCupCount":30,"highestAloneLevel":0,)"
        R"("OpenLockUI_5":false,"OpenLockUI_10":false,"coin":100,"emojiType":0,"emojiHaveList":[],)"
        R"("shopAvatorHaveList":[],"categoriesHaveList":[],"avatorName":"","isAI":false,)"
        R"("matchAIAdaptiveTime":[20.0,18.0,16.0,14.0,14.0,14.0],"removeads":false,"dailyGiftCount":1})";
    EXPECT_EQ(p.ToJson(), expected);
}

// The best cups never read below the cups: a new record starts at its 30, a loaded one is raised to its cups.
TEST(GamePlayerTest, BestCupsAreNeverBelowTheCups) {
    EXPECT_EQ(GamePlayer().highestCupCount, 30);
    EXPECT_EQ(GamePlayer(7).highestCupCount, 30);
    const struct {
        const char* json;
        int32_t best;
    } cases[] = {{R"({"cupCount":30,"highestCupCount":0})", 30},
                 {R"({"cupCount":95,"highestCupCount":40})", 95},
                 {R"({"cupCount":95,"highestCupCount":120})", 120},
                 {R"({"cupCount":12})", 30},
                 {R"({"cupCount":0,"highestCupCount":0})", 0}};
    // A missing best value first takes the new record's 30, so 12 cups still give 30. It is not a
    // lower limit, though: an explicit 0 with 0 cups stays 0.
    for (const auto& c : cases) {
        auto p = GamePlayer::FromJson(c.json);
        ASSERT_TRUE(p) << c.json;
        EXPECT_EQ(p->highestCupCount, c.best) << c.json;
    }
}

TEST(GamePlayerTest, RoundTripKeepsEveryFieldAndListOrder) {
    GamePlayer p;
    p.dataVersion = 9007199254740993ull;  // not representable as a double
    p.id = 12345678901234567890ull;
    p.name = "Zoë 민준";
    p.imgUrl = "https://pictures.example/a.png";
    p.country = "de";
    p.exp = 4455.25f;
    p.winCount = 7;
    p.totalNumber = 11;
    p.cupCount = 95;
    p.highestCupCount = 120;
    p.highestAloneLevel = 10;
    p.OpenLockUI_5 = true;
    p.OpenLockUI_10 = true;
    p.coin = -3;
    p.emojiType = 4;
    // The lists are deliberately unsorted, so a reader that sorts them or drops entries would be
    // noticed.
    p.emojiHaveList = {3, 0, 2};
    p.shopAvatorHaveList = {"Avator_5", "Avator_0", "Avator_2"};
    p.categoriesHaveList = {1, 0, 1, 1};
    p.avatorName = "Avator_5";
    p.isAI = true;
    // 0.1 has no exact binary form, and the lists are compared exactly below, so the text must
    // carry enough digits to restore the same float.
    p.matchAIAdaptiveTime = {19.5f, 18, 0.1f, 14, 13.75f, 14};
    p.removeads = true;
    p.dailyGiftCount = 6;
    auto back = GamePlayer::FromJson(p.ToJson());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ToJson(), p.ToJson());
    // Comparing the two texts would miss a loss that happens in writing, since both would show the
    // same rounded number. These checks go back to the original values.
    EXPECT_EQ(back->dataVersion, 9007199254740993ull);
    EXPECT_EQ(back->id, 12345678901234567890ull);
    EXPECT_EQ(back->shopAvatorHaveList, p.shopAvatorHaveList);
    EXPECT_EQ(back->matchAIAdaptiveTime, p.matchAIAdaptiveTime);
    EXPECT_FLOAT_EQ(back->exp, 4455.25f);
}

TEST(GamePlayerTest, ReaderKeepsNewValuesForMissingMembersAndIgnoresUnknownOnes) {
    auto p = GamePlayer::FromJson(R"({"coin":250,"futureMember":[1,2],"cupCount":"many","name":"Ann"})");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->coin, 250);
    EXPECT_EQ(p->name, "Ann");
    EXPECT_EQ(p->cupCount, 30);  // unusable type: the new-record value stays
    EXPECT_EQ(p->dailyGiftCount, 1);
    EXPECT_EQ(p->matchAIAdaptiveTime, (std::vector<float>{20, 18, 16, 14, 14, 14}));
    // The root must be an object. An array and "null" are valid JSON and are refused all the same,
    // as are empty and cut-off text.
    for (const char* bad : {"", "[1,2]", "{\"coin\":", "null"}) EXPECT_FALSE(GamePlayer::FromJson(bad)) << bad;
}

// Numbers other writers put in other shapes still read as numbers; what cannot be read is named.
TEST(GamePlayerTest, NumbersAsIntegralFloatsOrTextAreRead) {
    struct Case {
        const char* json;
        int32_t coin;
        bool unread;
    };
    // 1e3 counts as a whole number and spaces around text are ignored. 2.5 has a fraction, 1e12 is
    // too large for 32 bits, and -2147483649 is one below the smallest 32-bit value, so these
    // leave the 100 coins and report the member.
    const Case cases[] = {
        {R"({"coin":1e3})", 1000, false},         {R"({"coin":"4321"})", 4321, false},
        {R"({"coin":" 77 "})", 77, false},        {R"({"coin":2.5})", 100, true},
        {R"({"coin":"12abc"})", 100, true},       {R"({"coin":1e12})", 100, true},
        {R"({"coin":"-2147483649"})", 100, true}, {R"({"coin":[1]})", 100, true},
    };
    for (const Case& c : cases) {
        std::vector<std::string> unread;
        auto p = GamePlayer::FromJson(c.json, &unread);
        ASSERT_TRUE(p) << c.json;
        EXPECT_EQ(p->coin, c.coin) << c.json;
        EXPECT_EQ(unread, c.unread ? std::vector<std::string>{"coin"} : std::vector<std::string>{}) << c.json;
    }
    auto p = GamePlayer::FromJson(R"({"exp":"250.5","id":"18446744073709551615"})");
    EXPECT_FLOAT_EQ(p->exp, 250.5f);
    EXPECT_EQ(p->id, 18446744073709551615ull);
}

TEST(GamePlayerTest, LevelCurveStaysInRangeForAnyExperience) {
    // Converting a float that does not fit, or NaN, to an integer is undefined in C++, so such
    // values have to be caught before the conversion.
    for (float exp : {3e9f, 1e30f, std::numeric_limits<float>::infinity(), -5.0f, std::nanf("")}) {
        GamePlayer p;
        p.exp = exp;
        const int32_t level = p.getLevel();
        EXPECT_GE(level, 1) << exp;
        EXPECT_LE(level, GamePlayer::kMaxLevel) << exp;
        EXPECT_GE(p.getCurrentExpInThisLevel(level), 0) << exp;
    }
    GamePlayer p;
    p.exp = 3e9f;
    // Huge experience ends at the top level instead of going past it.
    EXPECT_EQ(p.getLevel(), GamePlayer::kMaxLevel);
}

TEST(GameConfigTest, CategoryRewardsByDifficulty) {
    // Only difficulties 0 to 3 have a reward; a value on either side gives zero for both parts.
    const struct {
        int32_t difficulty, coin, exp;
    } cases[] = {{0, 100, 30}, {1, 200, 60}, {2, 400, 120}, {3, 500, 150}, {4, 0, 0}, {-1, 0, 0}};
    for (const auto& c : cases) {
        auto reward = GameConfig::CategoriesReward(c.difficulty);
        EXPECT_EQ(reward.coin, c.coin) << c.difficulty;
        EXPECT_EQ(reward.exp, c.exp) << c.difficulty;
    }
    EXPECT_EQ(GameConfig::maxVideoTimesOneDay, 6);
    EXPECT_EQ(GameConfig::unlockOneCategoriesPrice, 300);
    EXPECT_EQ(GameConfig::singleEveryCoin + GameConfig::singleEveryExp, 32);
}

}  // namespace
