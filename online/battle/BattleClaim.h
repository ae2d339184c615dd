#pragma once

#include <string>

#include "board/BoardBuilder.h"
#include "board/BoardGeometry.h"

// Checks of a claim the opponent sends: the two cells it names must lie on one straight line of the board
// (a row, a column or a diagonal), and the letters from the first to the last must spell the word, read
// either way.
class BattleClaim {
public:
    static bool Spells(const BoardLayout& layout, CellPos start, CellPos end, const std::string& word);
};
