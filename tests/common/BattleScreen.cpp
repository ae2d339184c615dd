/*
 * Reads and drives the online battle, its result screen and the dialog by looking each up in
 * UIManager on every call, so no pointer is kept between calls. Reading a word's place goes from
 * the cell texts through BattleBoard to WordCells, and DragWord drags between the two cells found.
 * When a screen is missing, the readers return an empty value, false, zero or -1 instead of
 * failing.
 */
#include "tests/common/BattleScreen.h"

#include <algorithm>

#include "app/ui/PopupsUI.h"
#include "app/ui/UIManager.h"
#include "board/BoardGeometry.h"
#include "engine/ui/Animator.h"
#include "online/battle/AutoNetWorkBattleUI.h"
#include "online/result/GameResultUI.h"
#include "tests/board/BoardSearch.h"

namespace onlinetest {

namespace {

const std::string kGrid = "Canvas/NormalRoot/AutoNetWorkBattleUI/Grids/WordGrid/";

bool Active(const char* name) {
    BaseUI* ui = UIManager::GetUIInstance(name);
    return ui && ui->isActive();
}

PopupsUI* Dialog() { return dynamic_cast<PopupsUI*>(UIManager::GetUIInstance("PopupsUI")); }

}  // namespace

AutoNetWorkBattleUI* BattleScreen() {
    return dynamic_cast<AutoNetWorkBattleUI*>(UIManager::GetUIInstance("AutoNetWorkBattleUI"));
}

bool BattleScreenShowing() { return Active("AutoNetWorkBattleUI"); }

bool BattleTakesDrags() {
    AutoNetWorkBattleUI* ui = BattleScreen();
    engine::SceneObject* obj = ui ? ui->sceneObject.Get() : nullptr;
    // Both conditions are needed: the screen rests at x 0 once it has slid in, and its show effect
    // must have ended.
    return obj && obj->localPosition().x == 0 && !ui->showEffect.IsActive();
}

std::vector<std::string> BattleWords() {
    AutoNetWorkBattleUI* ui = BattleScreen();
    return ui ? ui->wordList : std::vector<std::string>{};
}

std::vector<std::string> BattleBoard(const rig::Rig& rig) {
    AutoNetWorkBattleUI* ui = BattleScreen();
    if (!ui) return {};
    // info.columns is the number of lines and info.rows the letters in each, so the first index of
    // the board is the line.
    std::vector<std::string> board(static_cast<size_t>(ui->info.columns),
                                   std::string(static_cast<size_t>(ui->info.rows), '?'));
    for (int line = 0; line < ui->info.columns; ++line)
        for (int c = 0; c < ui->info.rows; ++c) {
            std::string text = rig.TextOf(kGrid + GridName(line, c) + "/LetterItem/LetterItem_LetterText");
            if (text.size() == 1) board[static_cast<size_t>(line)][static_cast<size_t>(c)] = text[0];
        }
    return board;
}

std::string BattleBoardText(const rig::Rig& rig) {
    std::string text;
    // The separator goes before every line but the first, so lines AB and CD give "AB/CD".
    for (const std::string& line : BattleBoard(rig)) text += (text.empty() ? "" : "/") + line;
    return text;
}

std::optional<std::pair<std::string, std::string>> WordCells(const rig::Rig& rig, const std::string& word) {
    auto ends = LocateWord(BattleBoard(rig), word);
    if (!ends) return std::nullopt;
    return std::pair{kGrid + GridName(ends->first.row, ends->first.column),
                     kGrid + GridName(ends->second.row, ends->second.column)};
}

bool DragWord(rig::Rig& rig, const std::string& word) {
    auto cells = WordCells(rig, word);
    return cells && rig.DragBetween(cells->first, cells->second);
}

void RunOutTheBattleClock(rig::Rig& rig) {
    // One second is left on the clock so that it expires by itself during the three simulated
    // seconds, running the game's own time-up path.
    if (AutoNetWorkBattleUI* ui = BattleScreen()) ui->timeLeft = 1;
    rig.RunFor(3.0);
}

GameResultUI* ResultScreen() { return dynamic_cast<GameResultUI*>(UIManager::GetUIInstance("GameResultUI")); }

bool ResultScreenShowing() { return Active("GameResultUI"); }

int ResultFillings() {
    GameResultUI* result = ResultScreen();
    auto animator = result ? result->sceneObject.Get()->GetComponent<engine::ui::Animator>() : nullptr;
    if (!animator) return 0;
    // Counts the "inState" triggers recorded by the animator, so a result filled in twice gives 2.
    return static_cast<int>(std::count(animator->triggers().begin(), animator->triggers().end(), "inState"));
}

std::pair<int, int> ResultScores() {
    GameResultUI* result = ResultScreen();
    // The pair of -1 tells a missing screen from a real 0 to 0 result.
    return result ? std::make_pair(result->myScore, result->enemyScore) : std::make_pair(-1, -1);
}

int DialogKind() {
    PopupsUI* dialog = Dialog();
    // A dialog on its way out counts as none, so a caller does not answer it a second time.
    if (!dialog || !dialog->isActive() || dialog->closing()) return -1;
    return static_cast<int>(dialog->popupsType);
}

void AgreeDialog() {
    if (PopupsUI* dialog = Dialog()) dialog->AgreeBtnOnlick();
}

void AgainstDialog() {
    if (PopupsUI* dialog = Dialog()) dialog->AgainstBtnOnclick();
}

}  // namespace onlinetest
