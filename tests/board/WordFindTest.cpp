/*
 * Exercises the word search from its per-orientation arithmetic up to whole puzzles. The early
 * tests pin down stepping, bounds, skipping and overlap on small hand-made grids, and the later
 * ones build puzzles with newPuzzle and check them by solving or counting letters. Positions are
 * (x, y) with x running along a row and y counting rows downwards, while a Grid is stored row
 * first. Error paths are checked through the returned value and the captured log text together.
 */
#include <gtest/gtest.h>

#include "board/WordFind.h"
#include "tests/rig/LogCapture.h"

namespace {

using Grid = WordFind::Grid;

// Turns each string into one grid row, with a dot standing for a blank cell, which the grid holds
// as an empty string. So "c..." becomes "c" followed by three empty cells.
Grid FromRows(const std::vector<std::string>& rows) {
    Grid g;
    for (const std::string& r : rows) {
        g.emplace_back();
        for (char c : r) g.back().push_back(c == '.' ? "" : std::string(1, c));
    }
    return g;
}

TEST(WordFindTest, StepsFitsAndSkipsPerOrientation) {
    struct Case {
        const char* orientation;
        WordFind::WordPos step2;  // letter 2 from (5, 5)
        bool fitsAt1x1;           // a 3-letter word at (1, 1) in a 4 x 4 grid
        WordFind::WordPos skipFrom0x3;
    };
    // Worked from the table: at (1, 1) in a 4 x 4 grid a horizontal word of 3 covers x 1 to 3 and
    // fits, but backwards it would need x -1. For skips from (0, 3), the orientations running left
    // move x to 2, the first column with room for three letters, and vertical jumps y by 100, past
    // the end of a small grid.
    const Case cases[] = {
        {"horizontal", {7, 5}, true, {0, 4}},  {"horizontalBack", {3, 5}, false, {2, 3}},
        {"vertical", {5, 7}, true, {0, 103}},  {"verticalUp", {5, 3}, false, {0, 2}},
        {"diagonal", {7, 7}, true, {0, 4}},    {"diagonalBack", {3, 7}, false, {2, 3}},
        {"diagonalUp", {7, 3}, false, {0, 4}}, {"diagonalUpBack", {3, 3}, false, {2, 3}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WordFind::calcOrientations(c.orientation, 5, 5, 2), c.step2) << c.orientation;
        EXPECT_EQ(WordFind::checkOrientations(c.orientation, 1, 1, 4, 4, 3), c.fitsAt1x1) << c.orientation;
        EXPECT_EQ(WordFind::skipOrientations(c.orientation, 0, 3, 3), c.skipFrom0x3) << c.orientation;
    }
    // The capture has to exist before the calls below, since their messages are checked
    // afterwards. An unknown orientation gives (-1, -1) or false and logs an error.
    rig::LogCapture log;
    EXPECT_EQ(WordFind::calcOrientations("sideways", 1, 1, 1), (WordFind::WordPos{-1, -1}));
    EXPECT_FALSE(WordFind::checkOrientations("sideways", 0, 0, 9, 9, 1));
    EXPECT_EQ(WordFind::skipOrientations("sideways", 0, 0, 1), (WordFind::WordPos{-1, -1}));
    EXPECT_TRUE(log.Contains("calcOrientations error, 方向不正确，请检查!!!"));
    EXPECT_TRUE(log.Contains("checkOrientations error, orientation is not right, please check!!!"));
    EXPECT_TRUE(log.Contains("skipOrientations error, orientation is not right, please check!!!"));
}

TEST(WordFindTest, OverlapCountsEqualLettersAndRejectsOthers) {
    // In this grid "cat" meets c and a and then a blank, giving 2. "dog" puts d on c, and one
    // conflict rejects the whole placement with -1. That keeps a rejection distinct from 0, a
    // legal placement sharing no letters.
    const Grid g = FromRows({"ca..", "....", "...."});
    EXPECT_EQ(WordFind::calcOverlap("cat", g, 0, 0, "horizontal"), 2);
    EXPECT_EQ(WordFind::calcOverlap("dog", g, 0, 0, "horizontal"), -1);
    EXPECT_EQ(WordFind::calcOverlap("cow", g, 0, 0, "vertical"), 1);
    EXPECT_EQ(WordFind::calcOverlap("cat", g, 3, 0, "horizontal"), -1);  // runs off the grid
}

TEST(WordFindTest, BestLocationsPreferTheLargestOverlap) {
    const Grid g = FromRows({"c...", "....", "....", "...."});
    WordFind::Options options;
    // With these two orientations only the start at (0, 0) can share the c, so exactly two
    // locations tie at overlap 1.
    options.orientations = std::vector<std::string>{"horizontal", "vertical"};
    auto best = WordFind::findBestLocations(g, options, "cat");
    ASSERT_EQ(best.size(), 2u);
    for (const auto& l : best) {
        EXPECT_EQ(l.x, 0);
        EXPECT_EQ(l.y, 0);
        EXPECT_EQ(l.overlap, 1);
    }
    // Without the preference, starts on blank cells count as well: horizontally alone, "cat" has
    // two start columns in each of four rows.
    options.preferOverlap = false;
    EXPECT_GT(WordFind::findBestLocations(g, options, "cat").size(), 2u);
}

TEST(WordFindTest, NewPuzzleHoldsEveryWordAndSolveFindsThem) {
    const std::vector<std::string> words{"planet", "cat", "garden", "river", "moon"};
    const Grid puzzle = WordFind::newPuzzle(words);
    // The longest words, "planet" and "garden", have six letters, so no smaller square could hold
    // them. The sizes are asserted rather than expected, because the checks after them rely on the
    // shape.
    ASSERT_GE(puzzle.size(), 6u);
    for (const auto& row : puzzle) {
        ASSERT_EQ(row.size(), puzzle.size());
        for (const auto& cell : row) {
            ASSERT_EQ(cell.size(), 1u);
            EXPECT_NE(cell.find_first_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos);
        }
    }
    std::vector<WordFind::Location> found;
    std::vector<std::string> notFound;
    WordFind::solve(puzzle, words, found, notFound);
    EXPECT_EQ(found.size(), words.size());
    EXPECT_TRUE(notFound.empty());
    // The same vectors are passed again, and the comparison covers the whole of notFound, so it
    // must hold this one word and nothing else.
    WordFind::solve(puzzle, {"zzzzzzzzzzzzzz"}, found, notFound);
    EXPECT_EQ(notFound, (std::vector<std::string>{"zzzzzzzzzzzzzz"}));
}

TEST(WordFindTest, GridGrowsUntilTheWordsFitAndBlanksStayWhenAsked) {
    WordFind::Options settings;
    settings.height = 2;
    settings.width = 2;
    settings.orientations = std::vector<std::string>{"horizontal"};
    settings.fillBlanks = false;
    const Grid puzzle = WordFind::newPuzzle({"abcd"}, settings);
    // A horizontal word of four letters needs only one row, yet the height is expected to grow
    // from 2 to 4 as well.
    ASSERT_EQ(puzzle.size(), 4u);
    int letters = 0;
    for (const auto& row : puzzle)
        for (const auto& cell : row) letters += cell.empty() ? 0 : 1;
    // With fillBlanks off, the cells around the word stay empty, so only a, b, c and d are
    // counted.
    EXPECT_EQ(letters, 4);

    rig::LogCapture log;
    settings.orientations = std::vector<std::string>{"sideways"};
    EXPECT_TRUE(WordFind::newPuzzle({"abcd"}, settings).empty());
    EXPECT_TRUE(log.Contains("WordFind: no known orientation to place words in"));
}

TEST(WordFindTest, PrintShowsBlanksAsSpaces) {
    rig::LogCapture log;
    // Each cell is followed by a space and a blank prints as one itself, so the row ".c" becomes
    // two spaces, c and a space.
    EXPECT_EQ(WordFind::print(FromRows({"ab", ".c"})), "a b \n  c \n");
    EXPECT_TRUE(log.Contains("a b \n  c \n"));
}

}  // namespace
