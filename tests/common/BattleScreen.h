#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/rig/Rig.h"

class AutoNetWorkBattleUI;
class GameResultUI;

// What a player sees of an online battle and the screens around it, read and driven as a player would.
namespace onlinetest {

AutoNetWorkBattleUI* BattleScreen();
bool BattleScreenShowing();
// The battle screen has slid in and its board takes drags.
bool BattleTakesDrags();
// The words of the battle screen's list; none without the screen.
std::vector<std::string> BattleWords();
// The letters as the battle screen shows them, one string a line ('?' where a cell shows none); none without the
// screen.
std::vector<std::string> BattleBoard(const rig::Rig& rig);
// The same, the lines joined by '/'.
std::string BattleBoardText(const rig::Rig& rig);
// The scene paths of a word's first and last cell as the screen shows it, or none when it is not on the board.
std::optional<std::pair<std::string, std::string>> WordCells(const rig::Rig& rig, const std::string& word);
// Drags a word from its first cell to its last, as a player would; false when it is not on the board or the drag
// found no cells.
bool DragWord(rig::Rig& rig, const std::string& word);
// Lets this side's battle clock run out on the simulated clock.
void RunOutTheBattleClock(rig::Rig& rig);

GameResultUI* ResultScreen();
bool ResultScreenShowing();
// How often the result screen was filled in (each filling plays its entry), and the scores it shows, mine first.
int ResultFillings();
std::pair<int, int> ResultScores();

// The kind of the dialog up (and not closing), or -1.
int DialogKind();
// The dialog's two buttons.
void AgreeDialog();
void AgainstDialog();

}  // namespace onlinetest
