/*
 * Lets a test drive and read a battle through its screen: it finds the controller and the result
 * screen by name, reads the board from the letters shown, and drags words across it.
 * RegisterRaceClasses puts RaceController under the quick manager's name, which is where
 * Controller looks for it. Board reading and dragging share one path: Lines turns the grid into
 * strings, and DragWord searches those strings and maps the hit back to grid cells. The readers
 * give an empty or sentinel value when their screen or controller is absent, so they can be
 * polled.
 */
#include "tests/online_battle/RaceSupport.h"

#include <algorithm>

#include "app/ClassRegistry.h"
#include "app/UIManager.h"
#include "board/BoardGeometry.h"
#include "board/WordItem.h"
#include "engine/ui/Animator.h"
#include "online/AutoNetWorkBattleUI.h"
#include "tests/board/BoardSearch.h"
#include "tests/online_battle/BattleFixture.h"

namespace battletest {

namespace {

// Fills the main and friend manager slots with nothing beyond the base behaviour, leaving
// RaceController as the one that acts on a match.
class IdleManager : public BaseManager {};

const std::string kGrid = "Canvas/NormalRoot/AutoNetWorkBattleUI/Grids/WordGrid/";

// Gives one string per info.columns, each info.rows long, so 2 columns and 3 rows make two strings
// of three letters. A cell whose text is not exactly one character stays '?', which keeps the
// later positions in place.
std::vector<std::string> Lines(rig::Rig& rig) {
    auto ui = dynamic_cast<AutoNetWorkBattleUI*>(UIManager::GetUIInstance("AutoNetWorkBattleUI"));
    if (!ui) return {};
    std::vector<std::string> board(static_cast<size_t>(ui->info.columns),
                                   std::string(static_cast<size_t>(ui->info.rows), '?'));
    for (int line = 0; line < ui->info.columns; ++line)
        for (int c = 0; c < ui->info.rows; ++c) {
            std::string text = rig.TextOf(kGrid + GridName(line, c) + "/LetterItem/LetterItem_LetterText");
            if (text.size() == 1) board[static_cast<size_t>(line)][static_cast<size_t>(c)] = text[0];
        }
    return board;
}

}  // namespace

// Opens the battle on board 1 whatever was matched, and counts the opening first.
void RaceController::OnMatchComplete() {
    ++opened;
    OpenNetWorkBattleModel(BoardOf(1));
}

void RegisterRaceClasses() {
    ClassRegistry::RegisterManager<IdleManager>("MainManager");
    ClassRegistry::RegisterManager<RaceController>("QuickAutoNetWorkBattleManager");
    ClassRegistry::RegisterManager<IdleManager>("FriendAutoBattleManager");
}

RaceController* Controller() {
    auto found = UIManager::allManagers().Find("QuickAutoNetWorkBattleManager");
    return found ? dynamic_cast<RaceController*>(found->get()) : nullptr;
}

GameResultUI* Result() { return dynamic_cast<GameResultUI*>(UIManager::GetUIInstance("GameResultUI")); }

// Counts the "inState" triggers the animator has recorded, so a result filled twice gives 2, not
// just "shown".
int ResultFillings() {
    GameResultUI* result = Result();
    auto animator = result ? result->sceneObject.Get()->GetComponent<engine::ui::Animator>() : nullptr;
    if (!animator) return 0;
    return static_cast<int>(std::count(animator->triggers().begin(), animator->triggers().end(), "inState"));
}

// A pair of -1 means there is no result screen, which a real 0 to 0 could not tell.
std::pair<int, int> ResultScores() {
    GameResultUI* result = Result();
    return result ? std::make_pair(result->myScore, result->enemyScore) : std::make_pair(-1, -1);
}

std::string BoardText(rig::Rig& rig) {
    std::string text;
    for (const std::string& line : Lines(rig)) text += (text.empty() ? "" : "/") + line;
    return text;
}

// The row of a hit is the index of the string and its column the place within it, the same order
// Lines passes to GridName. A word that is not on the board gives false and no drag.
bool DragWord(rig::Rig& rig, const std::string& word) {
    auto ends = LocateWord(Lines(rig), word);
    if (!ends) return false;
    const std::string from = kGrid + GridName(ends->first.row, ends->first.column);
    const std::string to = kGrid + GridName(ends->second.row, ends->second.column);
    return rig.DragBetween(from, to);
}

// Words come in the dictionary's own order, joined by commas; callers compare the text as it is,
// so order matters as well as content.
std::string Doubled() {
    std::string out;
    if (RaceController* c = Controller())
        for (const auto& [word, ref] : c->battleWordDic)
            if (WordItem* item = BaseAutoNetWorkBattleManager::WordItemOf(ref); item && item->letterScore == 2)
                out += (out.empty() ? "" : ",") + word;
    return out;
}

}  // namespace battletest
