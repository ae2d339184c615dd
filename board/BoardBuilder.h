#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "board/WordDirection.h"

class SeededRandom;

// One word of a built board, in placement order.
struct PlacedWord {
    std::string word;  // upper case, as placed and checked
    bool placed = false;
    // Placed by the scan that follows 100000 failed attempts (it draws nothing).
    bool byScan = false;
    WordDirection direction = WordDirection::RIGHT_UP;
    int32_t startRow = 0;
    int32_t startColumn = 0;
    // Every cell of the word in letter order, as row x across + column; empty when not placed.
    std::vector<int32_t> cells;
    // The cells that got a new letter for this word (a crossing on an equal letter makes none), in letter order.
    std::vector<int32_t> newCells;
    int32_t firstNewCell() const { return newCells.empty() ? -1 : newCells.front(); }
};

// A whole board: the letter of every cell (row by row from the top, left to right), the words and the draws
// taken from the shared stream.
struct BoardLayout {
    int32_t down = 0;    // cells in a column: the number of rows
    int32_t across = 0;  // cells in a row
    std::string letters;
    std::vector<PlacedWord> words;
    uint64_t draws = 0;

    char LetterAt(int32_t row, int32_t column) const { return letters[static_cast<size_t>(row * across + column)]; }
};

// Builds the board both players of a match build from the same seed: each word in the given order is placed
// with two draws per attempt (direction, then start key, the start mirrored across the diagonal), then every
// empty cell takes one filler-letter draw in cell order. A word still unplaced after kMaxAttempts attempts is
// placed by a scan that draws nothing (first fit by key, then direction-table order), or dropped when nothing fits.
class BoardBuilder {
public:
    static constexpr int32_t kMaxAttempts = 100000;

    // `down` counts cells down, `across` cells across; the words go in as given (sort them first) and are
    // upper-cased. A board of zero size or with no cells builds nothing and logs why.
    static BoardLayout Build(SeededRandom& stream, int32_t down, int32_t across, const std::vector<std::string>& words);
    // The same with any source of draws in [0, 2147483647), for scripted boards.
    static BoardLayout Build(const std::function<int32_t()>& draw, int32_t down, int32_t across,
                             const std::vector<std::string>& words);

    // The same in steps, for a caller that makes each word's letters as it goes: an empty board, one word
    // placed (appended to layout.words; the reference lives until the next word), then the fill.
    static BoardLayout Empty(int32_t down, int32_t across);
    static const PlacedWord& PlaceWord(BoardLayout& layout, SeededRandom& stream, const std::string& word);
    static void Fill(BoardLayout& layout, SeededRandom& stream);

    // The filler letter of a draw: the letter table reduced by 24, so never J (a second G stands there), Y or Z.
    static char FillerLetter(int32_t draw);
};
