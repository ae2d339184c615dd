#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/BoardGeometry.h"

// First and last cell of a word on a board of letters (one string a row), in any of the eight directions.
inline std::optional<std::pair<CellPos, CellPos>> LocateWord(const std::vector<std::string>& board,
                                                             const std::string& word) {
    const int down = static_cast<int>(board.size());
    const int across = down ? static_cast<int>(board[0].size()) : 0;
    const int n = static_cast<int>(word.size());
    for (int r = 0; r < down; ++r)
        for (int c = 0; c < across; ++c)
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc) {
                    if (dr == 0 && dc == 0) continue;
                    int i = 0;
                    for (; i < n; ++i) {
                        int rr = r + dr * i, cc = c + dc * i;
                        if (rr < 0 || rr >= down || cc < 0 || cc >= across || board[rr][cc] != word[i]) break;
                    }
                    if (i == n) return std::pair{CellPos{r, c}, CellPos{r + dr * (n - 1), c + dc * (n - 1)}};
                }
    return std::nullopt;
}
