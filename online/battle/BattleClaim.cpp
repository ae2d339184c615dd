/*
 * Decides a claim from the board's letters alone. Bounds and grid size are tested first, then the
 * line's direction and length, so letters are read only from cells known to exist.
 */
#include "online/battle/BattleClaim.h"

#include <algorithm>
#include <cstdlib>

bool BattleClaim::Spells(const BoardLayout& layout, CellPos start, CellPos end, const std::string& word) {
    auto inside = [&layout](CellPos c) {
        return c.row >= 0 && c.column >= 0 && c.row < layout.down && c.column < layout.across;
    };
    if (word.empty() || !inside(start) || !inside(end) ||
        layout.letters.size() != static_cast<size_t>(layout.down) * static_cast<size_t>(layout.across))
        return false;
    const int dr = end.row - start.row;
    const int dc = end.column - start.column;
    if (dr != 0 && dc != 0 && std::abs(dr) != std::abs(dc)) return false;
    // From row 2, column 5 to row 0, column 3 both differences are -2: steps is 2, the word needs
    // 3 letters, and each step moves by -1, -1.
    const int steps = std::max(std::abs(dr), std::abs(dc));
    if (static_cast<size_t>(steps) + 1 != word.size()) return false;
    const int sr = dr == 0 ? 0 : dr / std::abs(dr);
    const int sc = dc == 0 ? 0 : dc / std::abs(dc);
    std::string run;
    for (int i = 0; i <= steps; ++i) run += layout.LetterAt(start.row + sr * i, start.column + sc * i);
    return run == word || std::string(run.rbegin(), run.rend()) == word;
}
