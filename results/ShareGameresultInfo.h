#pragma once

#include <string>

#include "app/data/GamePlayer.h"

// What the online result hands to its share card: the two players in the room's order, the score line (with
// its colour markup), whether the other player left, and the result (0 win, 1 lose, 2 draw).
struct ShareGameresultInfo {
    GamePlayer player1;
    GamePlayer player2;
    std::string score;
    bool left = false;
    int result = 0;
};
