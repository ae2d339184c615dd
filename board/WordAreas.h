#pragma once

#include <string>

#include "engine/core/OrderedMap.h"
#include "engine/core/SceneObject.h"

class StandAloneBattleUI;

// Which of the battle screen's three word areas holds the word entries of a game.
enum class WordAreaRule {
    ByCount,  // levels and daily puzzles: fewer than 4 words the small area, 4 to 6 the middle one, else the list
    Classic,  // category games: more than 6 words the scrolling list, else the middle area
};

// Moves every word entry of the game, in its order, under the area the rule picks.
void PlaceWordItems(StandAloneBattleUI& ui, const engine::OrderedMap<std::string, engine::ObjectRef>& words,
                    WordAreaRule rule);
