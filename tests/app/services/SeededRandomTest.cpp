/*
 * Pins the number stream of the seeded generator to fixed values, so that a change in its
 * arithmetic, its number of draws or its treatment of odd seeds shows up as a different result.
 * Some tests build their own SeededRandom; the others go through GameManager, whose generator is
 * shared and keeps its position between calls. Tests that compare draws from the shared one
 * therefore call SetRandomBySeed first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameManager.h"
#include "app/data/GameData.h"
#include "app/services/SeededRandom.h"

namespace {

struct StreamCase {
    int32_t seed;
    std::vector<int32_t> firstDraws;
};

class StreamValues : public ::testing::TestWithParam<StreamCase> {};

// Checks the shared generator draw by draw from a fresh seed, and that seeding also records the
// seed in GameData.
TEST_P(StreamValues, FirstDrawsMatchTheWorkedValues) {
    const auto& c = GetParam();
    GameManager::SetRandomBySeed(c.seed);
    for (size_t i = 0; i < c.firstDraws.size(); ++i) EXPECT_EQ(GameManager::GetPseudoRandom(), c.firstDraws[i]) << i;
    EXPECT_EQ(GameData::Instance().gameSeed, c.seed);
}

INSTANTIATE_TEST_SUITE_P(Seeds, StreamValues,
                         ::testing::Values(StreamCase{0, {1976681210, 551155468, 2145952487, 324791282, 261666074}},
                                           StreamCase{12345,
                                                      {1317118433, 1814323887, 1564632889, 974916349, 349212483}},
                                           StreamCase{2147483646, {1018064538}}),
                         [](const auto& testCase) { return "seed" + std::to_string(testCase.param.seed); });

// Draws where the raw table value v and Next(0, 2147483647) differ: the double steps give v - 1.
struct TruncationCase {
    int32_t seed;
    int drawNumber;  // 1-based
    int32_t raw;
    int32_t next;
};

class TruncatedDraws : public ::testing::TestWithParam<TruncationCase> {};

TEST_P(TruncatedDraws, NextFollowsTheFloatingPointStepsNotTheRawValue) {
    const auto& c = GetParam();
    // Next and Sample each use up a draw, so each gets its own generator with the same seed.
    // Called on one generator, they would take alternate values.
    SeededRandom forNext(c.seed), forSample(c.seed);
    int32_t next = 0;
    double sample = 0;
    for (int i = 0; i < c.drawNumber; ++i) {
        next = forNext.Next(0, 2147483647);
        sample = forSample.Sample();
    }
    // Exact equality is meant: the sample is the raw value times the rounded reciprocal. For seed
    // 12345, draw 36, scaling that back lands just under 1311827200, and dropping the fraction
    // gives 1311827199.
    EXPECT_EQ(sample, static_cast<double>(c.raw) * (1.0 / 2147483647.0));
    EXPECT_EQ(next, c.next);
}

INSTANTIATE_TEST_SUITE_P(Draws, TruncatedDraws,
                         ::testing::Values(TruncationCase{12345, 36, 1311827200, 1311827199},
                                           TruncationCase{12345, 67, 605031040, 605031039},
                                           TruncationCase{0, 89, 19784516, 19784515},
                                           TruncationCase{0, 167, 1808562432, 1808562431}),
                         [](const auto& testCase) {
                             return "seed" + std::to_string(testCase.param.seed) + "draw" +
                                    std::to_string(testCase.param.drawNumber);
                         });

// The letters come from the shared generator, so both the mapping to letters and the number of
// draws behind each letter must stay the same for this string to hold.
TEST(SeededRandom, FillerLettersAfterSeed12345) {
    GameManager::SetRandomBySeed(12345);
    std::string letters;
    for (int i = 0; i < 20; ++i) letters += GameData::Instance().GetRandomLetter();
    EXPECT_EQ(letters, "RPBNDBWEHXGUKGTXXGAG");
}

TEST(SeededRandom, ReseedingRestartsTheSequence) {
    GameManager::SetRandomBySeed(777);
    std::vector<int32_t> first, second;
    for (int i = 0; i < 10; ++i) first.push_back(GameManager::GetPseudoRandom());
    GameManager::SetRandomBySeed(777);
    for (int i = 0; i < 10; ++i) second.push_back(GameManager::GetPseudoRandom());
    EXPECT_EQ(first, second);
}

// The upper bound is exclusive, so widths of 1 and 0 leave only the minimum. The last check shows
// that neither call moved r on: it still gives the same first draw as the untouched reference.
TEST(SeededRandom, NarrowRangesAnswerMinWithoutADraw) {
    SeededRandom r(0), reference(0);
    EXPECT_EQ(r.Next(5, 6), 5);
    EXPECT_EQ(r.Next(5, 5), 5);
    EXPECT_EQ(r.Next(0, 2147483647), reference.Next(0, 2147483647));
}

TEST(SeededRandom, NegativeSeedsUseTheirAbsoluteValue) {
    SeededRandom neg(-12345), pos(12345);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(neg.Next(0, 2147483647), pos.Next(0, 2147483647));
    // INT32_MIN has no positive counterpart in int32_t, so this seed cannot be paired with another
    // one; only the sign of its draw is checked.
    SeededRandom smallest(INT32_MIN);  // must not trap on the wrap
    int32_t v = smallest.Next(0, 2147483647);
    EXPECT_GE(v, 0);
}

// GetRandSeed both returns the seed and stores it as gameSeed, where it can be read back later.
// The accepted range is 0 to 2147483646.
TEST(SeededRandom, FreshSeedsStayBelowTheBoundAndAreKept) {
    for (int i = 0; i < 100; ++i) {
        int32_t seed = GameManager::GetRandSeed();
        EXPECT_GE(seed, 0);
        EXPECT_LT(seed, 2147483647);
        EXPECT_EQ(GameData::Instance().gameSeed, seed);
    }
}

}  // namespace
