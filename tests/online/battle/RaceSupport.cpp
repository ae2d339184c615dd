/*
 * Puts a steerable quick-match seat into the game and plays claims straight into it. Once
 * RegisterRaceClasses has run, the other functions find the seat under its registered name;
 * Controller gives null when no RaceController is there, and its callers here turn that into false
 * or an empty string.
 */
#include "tests/online/battle/RaceSupport.h"

#include "app/ui/ClassRegistry.h"
#include "app/ui/UIManager.h"
#include "board/WordItem.h"
#include "tests/common/BattleScreen.h"
#include "tests/common/HeadlessGame.h"
#include "tests/online/battle/BattleFixture.h"

namespace battletest {

void RaceController::OnMatchComplete() {
    ++opened;
    OpenNetWorkBattleModel(BoardOf(1));
}

void RaceController::DetermineClaimByNet(const std::string& word, const std::string& startName,
                                         const std::string& endName, int32_t seenClaims) {
    // Kept before the base class handles the claim, so the count is recorded whatever becomes of
    // the word.
    lastSeenClaims = seenClaims;
    BaseAutoNetWorkBattleManager::DetermineClaimByNet(word, startName, endName, seenClaims);
}

void RegisterRaceClasses() {
    onlinetest::RegisterIdleController("MainManager");
    ClassRegistry::RegisterManager<RaceController>("QuickAutoNetWorkBattleManager");
    onlinetest::RegisterIdleController("FriendAutoBattleManager");
}

RaceController* Controller() {
    auto found = UIManager::allManagers().Find("QuickAutoNetWorkBattleManager");
    return found ? dynamic_cast<RaceController*>(found->get()) : nullptr;
}

bool ClaimWithoutAFrame(const rig::Rig& rig, const std::string& word) {
    RaceController* c = Controller();
    auto cells = onlinetest::WordCells(rig, word);
    if (!c || !cells) return false;
    // Keeps what follows the last slash: "Board/Grid0102" gives "Grid0102". A path without a slash
    // stays whole, because npos + 1 is 0.
    auto name = [](const std::string& path) { return path.substr(path.rfind('/') + 1); };
    c->startGridName = name(cells->first);
    c->endGridName = name(cells->second);
    const int before = c->myBattleScore;
    c->DetermineWord(word);
    // The score decides, so a claim that earns nothing reads as false.
    return c->myBattleScore > before;
}

std::string Doubled() {
    std::string out;
    if (RaceController* c = Controller())
        for (const auto& [word, ref] : c->battleWordDic)
            if (WordItem* item = BaseAutoNetWorkBattleManager::WordItemOf(ref); item && item->letterScore == 2)
                out += (out.empty() ? "" : ",") + word;
    return out;
}

}  // namespace battletest
