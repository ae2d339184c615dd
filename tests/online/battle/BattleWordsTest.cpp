// The words, board and rush of a two-player battle as both clients make them from the host's seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "app/data/GameData.h"
#include "app/platform/GameTools.h"
#include "app/services/SeededRandom.h"
#include "board/BoardBuilder.h"
#include "online/battle/BattleWordChoice.h"
#include "tests/online/battle/BattleFixture.h"

namespace {

// One client's build of a battle from a seed, counting the draws of each step.
struct ClientBuild {
    std::vector<std::string> words;   // drawn order
    std::vector<std::string> placed;  // placement order
    std::string letters;
    uint64_t wordDraws = 0, placeDraws = 0, fillDraws = 0, rushDraws = 0;
    std::vector<size_t> doubled;
    int32_t nextDraw = 0;
};

ClientBuild Build(int32_t seed, const AutoNetWorkBattleInfo& info, int claims) {
    GameData& data = GameData::Instance();
    SeededRandom stream(seed);
    ClientBuild out;
    uint64_t draws = 0;
    auto draw = [&] {
        ++draws;
        return stream.Next(0, 2147483647);
    };
    BattleWordChoice::Pools pools{&data.targetWords_4, &data.targetWords_5, &BattleWordChoice::PoolFor(info.maxLength)};
    out.words = BattleWordChoice::Choose(draw, pools, info.wordCount, static_cast<int32_t>(info.difficulty));
    out.wordDraws = draws;
    out.placed = out.words;
    GameTools::DescendingOrderList(out.placed);
    BoardLayout layout = BoardBuilder::Empty(info.columns, info.rows);
    for (const std::string& w : out.placed) BoardBuilder::PlaceWord(layout, stream, w);
    const uint64_t afterPlace = layout.draws;
    BoardBuilder::Fill(layout, stream);
    out.placeDraws = afterPlace;
    out.fillDraws = layout.draws - afterPlace;
    out.letters = layout.letters;
    // The first `claims` words in drawn order are found; then the rush over the open ones.
    std::vector<int> open(out.words.size() - static_cast<size_t>(claims), 1);
    draws = 0;
    out.doubled = BattleRush::Choose(draw, open, info.doubleCount);
    out.rushDraws = draws;
    out.nextDraw = stream.Next(0, 2147483647);
    return out;
}

class BattleWordsTest : public AppFixture {
protected:
    BattleWordsTest() { StartMain(); }
};

TEST_F(BattleWordsTest, TwoClientsOnOneSeedMakeTheSameBattleWithPinnedDrawCounts) {
    const int32_t seeds[] = {0, 1, -1, 12345, -987654, INT32_MIN, INT32_MAX};
    for (int32_t seed : seeds)
        for (int difficulty = 1; difficulty <= 6; ++difficulty) {
            SCOPED_TRACE("seed " + std::to_string(seed) + " difficulty " + std::to_string(difficulty));
            const AutoNetWorkBattleInfo info = battletest::BoardOf(difficulty);
            const int claims = info.wordCount - info.startDouble;
            const ClientBuild host = Build(seed, info, claims);
            const ClientBuild guest = Build(seed, info, claims);
            EXPECT_EQ(host.words, guest.words);
            EXPECT_EQ(host.placed, guest.placed);
            EXPECT_EQ(host.letters, guest.letters);
            EXPECT_EQ(host.doubled, guest.doubled);
            EXPECT_EQ(host.nextDraw, guest.nextDraw);
            // The word choice draws once for the base and once for every word but the last.
            ASSERT_EQ(static_cast<int>(host.words.size()), info.wordCount);
            EXPECT_EQ(host.wordDraws, static_cast<uint64_t>(info.wordCount));
            // Two draws an attempt, at least one attempt a word; then one filler draw per empty cell.
            EXPECT_GE(host.placeDraws, 2u * host.placed.size());
            EXPECT_EQ(host.placeDraws % 2, 0u);
            EXPECT_EQ(host.letters.size(), static_cast<size_t>(info.rows * info.columns));
            EXPECT_LE(host.fillDraws, host.letters.size());
            EXPECT_EQ(static_cast<int>(host.doubled.size()), info.doubleCount);
            EXPECT_GE(host.rushDraws, static_cast<uint64_t>(info.doubleCount));
            // The first half comes from the four-letter words up to Skilled, the five-letter words above.
            const auto& shortList =
                difficulty <= 3 ? GameData::Instance().targetWords_4 : GameData::Instance().targetWords_5;
            int fromShort = 0;
            for (const std::string& w : host.words)
                fromShort += std::find(shortList.begin(), shortList.end(), w) != shortList.end();
            EXPECT_GE(fromShort, info.wordCount / 2);
        }
}

TEST_F(BattleWordsTest, TheFirstHalfComesFromTheShortListOfTheDifficulty) {
    // A base of 0 (a stream answering 0) takes the lists' first entries in order.
    const std::vector<std::string> four{"ABLE", "BAKE", "CALM", "DART"};
    const std::vector<std::string> five{"APPLE", "BRAVE", "CRISP", "DREAM", "EAGER"};
    const std::vector<std::string> pool{"ORANGE", "PURPLE", "SILVER", "YELLOW", "GREEN", "BLACK"};
    auto zero = [] { return 0; };
    auto student = BattleWordChoice::Choose(zero, {&four, &five, &pool}, 4, 1);
    auto veteran = BattleWordChoice::Choose(zero, {&four, &five, &pool}, 4, 4);
    // Dealt out with k = 0 every time: the candidates in their own order.
    EXPECT_EQ(student, (std::vector<std::string>{"ABLE", "BAKE", "SILVER", "YELLOW"}));
    EXPECT_EQ(veteran, (std::vector<std::string>{"APPLE", "BRAVE", "SILVER", "YELLOW"}));
}

TEST_F(BattleWordsTest, ARepeatedCandidateTakesTheNextUnusedEntryOfItsOwnListWithoutADraw) {
    // The short list and the pool overlap, and the pool repeats a word: every repeat steps on in its own
    // list; later candidates keep their own index.
    const std::vector<std::string> four{"RAIN", "SNOW", "WIND"};
    const std::vector<std::string> pool{"RAIN", "SNOW", "SNOW", "HAIL", "FOG"};
    int draws = 0;
    auto counting = [&draws] {
        ++draws;
        return 0;
    };
    auto words = BattleWordChoice::Choose(counting, {&four, &four, &pool}, 5, 1);
    // Candidates: RAIN, SNOW (short list); pool[2] = SNOW taken -> pool[3] HAIL; pool[3] = HAIL taken ->
    // pool[4] FOG; pool[4] = FOG taken -> wraps to pool[0] RAIN, SNOW, SNOW (taken) ... HAIL, FOG: none left,
    // so the battle gets four words.
    EXPECT_EQ(words, (std::vector<std::string>{"RAIN", "SNOW", "HAIL", "FOG"}));
    EXPECT_EQ(draws, 4);
}

TEST_F(BattleWordsTest, RushDoublesTheAskedCountOrNothingWhenTooFewAreOpen) {
    int draws = 0;
    // The stream names position 1 twice, then 3.
    const int32_t script[] = {1, 1, 3};
    auto scripted = [&] { return script[draws++ % 3]; };
    EXPECT_EQ(BattleRush::Choose(scripted, {1, 1, 1, 1}, 2), (std::vector<size_t>{1, 3}));
    EXPECT_EQ(draws, 3);
    draws = 0;
    EXPECT_TRUE(BattleRush::Choose(scripted, {1}, 2).empty());
    EXPECT_EQ(draws, 0);
}

// Every battle board of the quick-match table can hold its words over many seeds: none needs the placement
// scan, none leaves a word out.
TEST_F(BattleWordsTest, EveryDifficultyPlacesItsWordsWithoutTheFallbackOverManySeeds) {
    GameData& data = GameData::Instance();
    for (int difficulty = 1; difficulty <= 6; ++difficulty) {
        const AutoNetWorkBattleInfo info = battletest::BoardOf(difficulty);
        int scans = 0, dropped = 0;
        for (int32_t seed = 0; seed < 200; ++seed) {
            SeededRandom stream(seed * 7919 - 100000);
            auto draw = [&] { return stream.Next(0, 2147483647); };
            BattleWordChoice::Pools pools{&data.targetWords_4, &data.targetWords_5,
                                          &BattleWordChoice::PoolFor(info.maxLength)};
            auto words = BattleWordChoice::Choose(draw, pools, info.wordCount, difficulty);
            ASSERT_EQ(static_cast<int>(words.size()), info.wordCount);
            GameTools::DescendingOrderList(words);
            BoardLayout layout = BoardBuilder::Empty(info.columns, info.rows);
            for (const std::string& w : words) {
                const PlacedWord& placed = BoardBuilder::PlaceWord(layout, stream, w);
                scans += placed.byScan;
                dropped += !placed.placed;
            }
        }
        EXPECT_EQ(scans, 0) << "difficulty " << difficulty;
        EXPECT_EQ(dropped, 0) << "difficulty " << difficulty;
    }
}

}  // namespace
