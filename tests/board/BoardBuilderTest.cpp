/*
 * Checks how words are placed on a letter board and that the same draws give the same board. Each
 * attempt at a word takes two draws, one for the direction and one for the start key, and repeats
 * when the word does not fit. After kMaxAttempts failures a scan that draws nothing tries to place
 * it, and at the end each empty cell takes one draw for a filler letter. The tests feed scripted
 * draws or a seeded stream and compare letters, cells and the draw count, which must be exact
 * because later users of the stream continue from there.
 */
#include <gtest/gtest.h>

#include <deque>

#include "app/data/GameData.h"
#include "app/platform/GameTools.h"
#include "app/services/SeededRandom.h"
#include "board/BoardBuilder.h"
#include "tests/rig/LogCapture.h"

namespace {

// Hands out scripted draws, then `fallback` for ever; counts what was taken.
struct Script {
    std::deque<int32_t> draws;
    int32_t fallback = 0;
    int64_t taken = 0;
    std::function<int32_t()> Source() {
        // The returned function works on this object through its address, so the Script must
        // outlive it and stay in place.
        return [this] {
            ++taken;
            if (draws.empty()) return fallback;
            int32_t d = draws.front();
            draws.pop_front();
            return d;
        };
    }
};

// Cells are numbered row by row: row 1, column 2 on a board 8 across is cell 10.
int Cell(int row, int column, int across) { return row * across + column; }

TEST(DescendingOrderListTest, SortsLongestFirstInTheFixedOrder) {
    struct Case {
        std::vector<std::string> in, out;
    };
    const Case cases[] = {
        {{}, {}},
        {{"ONE"}, {"ONE"}},
        {{"AB", "CD"}, {"CD", "AB"}},
        {{"AAA", "BBB", "CCC"}, {"CCC", "BBB", "AAA"}},
        // A stable sort would keep CAT before OWL.
        {{"CAT", "PLANET", "OWL", "MOON"}, {"PLANET", "MOON", "OWL", "CAT"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> list = c.in;
        // The list is sorted in place, and the same list is returned.
        EXPECT_EQ(&GameTools::DescendingOrderList(list), &list);
        EXPECT_EQ(list, c.out);
    }
}

TEST(BoardBuilderTest, StartKeyIsMirroredAcrossTheDiagonal) {
    // 10 rows, 8 across: key 9 names Grid0101, key 17 names Grid0201 and the word starts at row 1, column 2.
    struct Case {
        int32_t keyDraw, startRow, startColumn;
    };
    // A key draw is reduced modulo the 80 cells, so 97 acts as 17. That is 2 * 8 + 1, and the
    // mirroring makes the 2 the column and the 1 the row. Key 63 is 7 * 8 + 7 and stays on the
    // diagonal.
    const Case cases[] = {{9, 1, 1}, {17, 1, 2}, {80 + 17, 1, 2}, {0, 0, 0}, {63, 7, 7}};
    for (const Case& c : cases) {
        Script script;
        script.draws = {10, c.keyDraw};  // direction RITHG
        BoardLayout board = BoardBuilder::Build(script.Source(), 10, 8, {"q"});
        ASSERT_EQ(board.words.size(), 1u);
        const PlacedWord& word = board.words[0];
        EXPECT_TRUE(word.placed);
        EXPECT_EQ(word.direction, WordDirection::RITHG);
        EXPECT_EQ(word.startRow, c.startRow) << c.keyDraw;
        EXPECT_EQ(word.startColumn, c.startColumn) << c.keyDraw;
        // The word was given in lower case and is stored in capitals.
        EXPECT_EQ(board.LetterAt(c.startRow, c.startColumn), 'Q');
        // One attempt costs two draws, and the 79 cells left over take one each.
        EXPECT_EQ(board.draws, 2u + 79u);
        EXPECT_EQ(script.taken, 81);
    }
}

TEST(BoardBuilderTest, KeysOfTheLowRowsOfATallBoardFailAtTheFirstLetter) {
    // Keys 64 to 79 of a 10-row, 8-across board start in column 8 or 9: each costs its two draws.
    Script script;
    // Key 64 is 8 * 8 + 0, so row 0, column 8; key 79 is 9 * 8 + 7, so row 7, column 9. Columns
    // end at 7, so only the third pair succeeds.
    script.draws = {0, 64, 5, 79, 10, 0};
    BoardLayout board = BoardBuilder::Build(script.Source(), 10, 8, {"A"});
    EXPECT_EQ(board.words[0].startRow, 0);
    EXPECT_EQ(board.words[0].startColumn, 0);
    EXPECT_EQ(board.draws, 6u + 79u);
}

TEST(BoardBuilderTest, WordsCrossOnlyOnEqualLetters) {
    const int across = 5;
    Script script;
    // CAT right from (0,0); ARM down from (0,1) shares the A; BOX down from (0,0) meets C and retries at (0,3).
    script.draws = {10, 0, 4, 5, 4, 0, 4, 15};
    BoardLayout board = BoardBuilder::Build(script.Source(), 5, across, {"CAT", "ARM", "BOX"});
    const PlacedWord& cat = board.words[0];
    const PlacedWord& arm = board.words[1];
    const PlacedWord& box = board.words[2];
    EXPECT_EQ(cat.cells, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(arm.cells, (std::vector<int32_t>{Cell(0, 1, across), Cell(1, 1, across), Cell(2, 1, across)}));
    // The shared A belongs to the cells of ARM but not to its new cells, which hold only letters
    // the word itself added.
    EXPECT_EQ(arm.newCells, (std::vector<int32_t>{Cell(1, 1, across), Cell(2, 1, across)}));
    EXPECT_EQ(arm.firstNewCell(), Cell(1, 1, across));
    EXPECT_EQ(box.startRow, 0);
    EXPECT_EQ(box.startColumn, 3);
    // Four attempts take 8 draws. The words fill 3 + 2 + 3 = 8 of the 25 cells, and the other 17
    // take a filler draw each.
    EXPECT_EQ(board.draws, 8u + 25u - 8u);
    EXPECT_EQ(board.letters.substr(0, 5).substr(0, 4), "CATB");
}

TEST(BoardBuilderTest, WordLyingOnEarlierWordsMakesNoLetterAndStillCounts) {
    Script script;
    // Key 5 on a board 5 across is 1 * 5 + 0, so row 0, column 1, right on the A of CAT. The
    // script then runs out, and the empty word gets the fallback for both of its draws.
    script.draws = {10, 0, 10, 5};  // CAT right from (0,0), then AT right from (0,1)
    BoardLayout board = BoardBuilder::Build(script.Source(), 3, 5, {"CAT", "at", ""});
    const PlacedWord& at = board.words[1];
    EXPECT_EQ(at.word, "AT");
    EXPECT_TRUE(at.placed);
    EXPECT_TRUE(at.newCells.empty());
    EXPECT_EQ(at.firstNewCell(), -1);
    // The empty word costs its two draws and makes nothing.
    EXPECT_TRUE(board.words[2].placed);
    EXPECT_TRUE(board.words[2].cells.empty());
    EXPECT_EQ(board.draws, 6u + 15u - 3u);
}

TEST(BoardBuilderTest, FillerLettersNeverJYOrZ) {
    const std::vector<std::string>& table = GameData::Instance().LetterList;
    // The builder and the shared letter table must agree on all 24 draws.
    for (int32_t d = 0; d < 24; ++d) EXPECT_EQ(std::string(1, BoardBuilder::FillerLetter(d)), table[d]);
    EXPECT_EQ(BoardBuilder::FillerLetter(9), 'G');
    // Draws wrap at 24, so 47 gives the same letter as 23.
    EXPECT_EQ(BoardBuilder::FillerLetter(24 + 23), 'X');
    EXPECT_EQ(BoardBuilder::FillerLetter(2147483646), BoardBuilder::FillerLetter(2147483646 % 24));

    SeededRandom stream(12345);
    BoardLayout board = BoardBuilder::Build(stream, 30, 30, {});
    // With no words to place, the 30 x 30 cells take exactly one draw each.
    EXPECT_EQ(board.draws, 900u);
    EXPECT_EQ(board.letters.find_first_of("JYZ"), std::string::npos);
    EXPECT_EQ(board.letters.find('\0'), std::string::npos);
}

TEST(BoardBuilderTest, DrawCountIsExactAndBoardsRepeat) {
    const std::vector<std::string> words{"ELEPHANT", "KITCHEN", "PLANET", "GARDEN", "BRIDGE", "RIVER", "MOON", "CAT"};
    for (int32_t seed : {1, 7, 2024, 99999}) {
        SeededRandom stream(seed);
        BoardLayout first = BoardBuilder::Build(stream, 12, 10, words);
        // The draw after the board is the (draws + 1)-th draw of the seed.
        SeededRandom replay(seed);
        // Taking the counted number of draws from a second stream must bring it to the same point.
        // A count that is off by one would make the next draws differ.
        for (uint64_t i = 0; i < first.draws; ++i) replay.Next(0, 2147483647);
        EXPECT_EQ(stream.Next(0, 2147483647), replay.Next(0, 2147483647)) << seed;

        SeededRandom again(seed);
        BoardLayout second = BoardBuilder::Build(again, 12, 10, words);
        EXPECT_EQ(first.letters, second.letters);
        EXPECT_EQ(first.draws, second.draws);
        // Crossed letters are counted only for the word that added them, so 120 minus this sum is
        // the number of filler cells. The draws that remain belong to attempts and must be even.
        size_t newLetters = 0;
        for (const PlacedWord& w : first.words) {
            ASSERT_TRUE(w.placed) << w.word;
            ASSERT_EQ(w.cells.size(), w.word.size());
            // Reading each word back after the build also shows that no later word or filler
            // changed its letters.
            for (size_t i = 0; i < w.cells.size(); ++i)
                EXPECT_EQ(first.letters[static_cast<size_t>(w.cells[i])], w.word[i]);
            newLetters += w.newCells.size();
        }
        // Two draws per attempt, one per filler cell.
        EXPECT_EQ((first.draws - (120u - newLetters)) % 2, 0u);
    }
}

TEST(BoardBuilderTest, BlockedWordIsPlacedByTheScanThatDrawsNothing) {
    // 2 rows, 3 across: key 2 starts at row 2, off the board, so every drawn attempt fails.
    Script script;
    // With nothing scripted, the value 2 serves as both direction and key in each attempt.
    script.fallback = 2;
    BoardLayout board = BoardBuilder::Build(script.Source(), 2, 3, {"AB"});
    const PlacedWord& word = board.words[0];
    EXPECT_TRUE(word.placed);
    EXPECT_TRUE(word.byScan);
    // Key 0, then the table order: LEFT_DOWN and LEFT_UP leave the board, RIGHT_DOWN fits.
    EXPECT_EQ(word.direction, WordDirection::RIGHT_DOWN);
    // Cell 0 is row 0, column 0, and cell 4 is row 1, column 1 on a board 3 across.
    EXPECT_EQ(word.cells, (std::vector<int32_t>{0, 4}));
    // The scan adds nothing to the count, so only the failed attempts and the four filler cells
    // are in it.
    EXPECT_EQ(board.draws, 2u * BoardBuilder::kMaxAttempts + 4u);
}

TEST(BoardBuilderTest, WordLongerThanTheBoardIsDroppedTheSameWayTwice) {
    rig::LogCapture log;
    BoardLayout boards[2];
    for (BoardLayout& board : boards) {
        SeededRandom stream(77);
        // Eight letters cannot fit on a board 3 by 4 in any direction. The word is dropped after
        // its attempts and the scan, and the build goes on with CAT.
        board = BoardBuilder::Build(stream, 3, 4, {"LONGWORD", "CAT"});
    }
    for (const BoardLayout& board : boards) {
        EXPECT_FALSE(board.words[0].placed);
        EXPECT_TRUE(board.words[0].cells.empty());
        EXPECT_TRUE(board.words[1].placed);
        // Attempts add an even number of draws, so the parity is that of the 9 filler cells. The
        // dropped word leaves no letters behind to change that.
        EXPECT_EQ(board.draws % 2, (12u - 3u) % 2);
    }
    EXPECT_EQ(boards[0].letters, boards[1].letters);
    EXPECT_EQ(boards[0].draws, boards[1].draws);
    EXPECT_GE(boards[0].draws, 2u * BoardBuilder::kMaxAttempts);
    // Each of the two builds logs the dropped word once.
    EXPECT_EQ(log.Count("the word fits nowhere on the board and is left out: LONGWORD"), 2);
}

TEST(BoardBuilderTest, ZeroSizeBuildsNothing) {
    rig::LogCapture log;
    SeededRandom stream(1);
    // One size of zero or below is enough to give an empty board, and no draw is taken for it.
    for (auto [down, across] : {std::pair{0, 5}, std::pair{5, 0}, std::pair{-1, 3}}) {
        BoardLayout board = BoardBuilder::Build(stream, down, across, {"CAT"});
        EXPECT_TRUE(board.letters.empty());
        EXPECT_EQ(board.draws, 0u);
    }
    EXPECT_TRUE(log.ContainsPart("board size must be above 0"));
}

TEST(BoardBuilderTest, StepwiseBuildIsTheSameBoard) {
    const std::vector<std::string> words{"MOUNTAIN", "ORCHARD", "FOREST", "TIGER", "SKY"};
    SeededRandom whole(31);
    const BoardLayout expected = BoardBuilder::Build(whole, 16, 14, words);
    SeededRandom steps(31);
    BoardLayout layout = BoardBuilder::Empty(16, 14);
    // This must keep the order used by Build: all words in the same sequence, then the filling.
    // The draws are handed out in that order, and filling first would leave no free cells for the
    // words.
    for (const std::string& w : words) EXPECT_TRUE(BoardBuilder::PlaceWord(layout, steps, w).placed) << w;
    BoardBuilder::Fill(layout, steps);
    EXPECT_EQ(layout.letters, expected.letters);
    EXPECT_EQ(layout.draws, expected.draws);
    // Both streams must also stand at the same point afterwards, so either way of building can be
    // followed by further draws.
    EXPECT_EQ(whole.Next(0, 2147483647), steps.Next(0, 2147483647));
}

// Two whole tall boards (more rows than cells across) against tools/board_model/board_model.py, a separate model
// of the placement written from the procedure: the letters, the draws taken and the stream's next draw.
TEST(BoardBuilderTest, TallBoardsMatchTheIndependentModel) {
    struct Case {
        int32_t seed, down, across;
        std::vector<std::string> words, letters;
        uint64_t draws;
        int32_t nextDraw;
    };
    // The rows are written from top to bottom and can be read against the words. On the second
    // board row 2 is BANANA, and row 1 is CHERRY running leftwards.
    const Case cases[] = {
        {4242,
         10,
         8,
         {"ELEPHANT", "GARDEN", "PLANET", "RIVER", "MOON", "CAT"},
         {"PCGPLTHO", "GLAAFGNO", "MXATROHI", "OGKNADMT", "OURUEGEF", "NDIFGTFN", "PXVAQOVD", "ELEPHANT", "UTRKOWPF",
          "XPWBHWQU"},
         183,
         35496222},
        {77,
         9,
         6,
         {"BANANA", "CHERRY", "LEMON", "MANGO", "PEAR", "FIG"},
         {"MIHAQE", "YRREHC", "BANANA", "FLWWAO", "PIEQFM", "KEGMAQ", "GPANOE", "AXGRCN", "BOXNTD"},
         269,
         1549516639},
    };
    for (const Case& c : cases) {
        SeededRandom stream(c.seed);
        const BoardLayout board = BoardBuilder::Build(stream, c.down, c.across, c.words);
        std::string expected;
        for (const std::string& row : c.letters) expected += row;
        EXPECT_EQ(board.letters, expected) << c.seed;
        EXPECT_EQ(board.draws, c.draws) << c.seed;
        EXPECT_EQ(stream.Next(0, 2147483647), c.nextDraw) << c.seed;
        // All these words were placed by drawn attempts, so the comparison with the model does not
        // cover the scan.
        for (const PlacedWord& w : board.words) EXPECT_FALSE(w.byScan) << w.word;
    }
}

}  // namespace
