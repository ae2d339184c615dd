#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "online/BaseAutoNetWorkBattleManager.h"
#include "results/GameResultUI.h"
#include "tests/rig/Rig.h"

namespace battletest {

// The quick-match seat in a race between two processes: it opens the Student battle as soon as the
// opponent's start message is in, and reports the result it hands on.
class RaceController : public BaseAutoNetWorkBattleManager {
public:
    int opened = 0;
    void OnMatchComplete() override;
};

// Registers the seat above and an idle home and friend seat.
void RegisterRaceClasses();

RaceController* Controller();
GameResultUI* Result();
// How often the result screen was filled in (each filling plays its entry), and the scores it shows, mine first.
int ResultFillings();
std::pair<int, int> ResultScores();
// The letters of the battle screen as shown, line by line, joined by '/'.
std::string BoardText(rig::Rig& rig);
// Drags a word on the battle screen from its first to its last letter, as a player would; false when the
// word is not on the board.
bool DragWord(rig::Rig& rig, const std::string& word);
// The open words that score 2, in the battle's order, joined by ','.
std::string Doubled();

}  // namespace battletest
