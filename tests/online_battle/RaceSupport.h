#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/BaseUI.h"
#include "online/BaseAutoNetWorkBattleManager.h"
#include "online/OnlineResultScreen.h"
#include "tests/rig/Rig.h"

namespace battletest {

// The quick-match seat in a race between two processes: it opens the Student battle as soon as the
// opponent's start message is in, and reports the result it hands on.
class RaceController : public BaseAutoNetWorkBattleManager {
public:
    int opened = 0;
    void OnMatchComplete() override;
};

// The online result screen of a race, recording the scores it was given.
class RaceResult : public BaseUI, public OnlineResultScreen {
public:
    std::vector<std::pair<int, int>> results;
    void Refresh(int myScore, int enemyScore, bool) override { results.emplace_back(myScore, enemyScore); }
    void ShowUIByType(GameResultShowType, const std::string&) override {}
};

// Registers the two above (and an idle home and friend seat) and gives the result a bare template.
void RegisterRaceClasses();
void InstallRaceTemplates();

RaceController* Controller();
RaceResult* Result();
// The letters of the battle screen as shown, line by line, joined by '/'.
std::string BoardText(rig::Rig& rig);
// Drags a word on the battle screen from its first to its last letter, as a player would; false when the
// word is not on the board.
bool DragWord(rig::Rig& rig, const std::string& word);
// The open words that score 2, in the battle's order, joined by ','.
std::string Doubled();

}  // namespace battletest
