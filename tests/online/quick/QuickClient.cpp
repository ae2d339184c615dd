/*
 * Plays one side of a quick match without a window: guest login, fee check, matching, claims by
 * drag or straight through the controller, then the result screen. The constructor creates the
 * quick controller, which the other methods reach through its instance without a null check.
 * Waiting is done by pumping the game until a condition holds, so a battle that never becomes
 * ready shows up as an empty word or a count of 0 from the claiming methods.
 */
#include "tests/online/quick/QuickClient.h"

#include "app/data/GameData.h"
#include "app/ui/UIManager.h"
#include "online/quick/QuickAutoNetWorkBattleManager.h"
#include "online/result/GameResultUI.h"
#include "tests/common/BattleScreen.h"

namespace quicktest {

QuickClient::QuickClient(const pvpsdk::SdkSettings& settings)
    : HeadlessGame(settings, [] { onlinetest::RegisterIdleController("MainManager"); }) {
    FinishLoads();
    UIManager::CreateManager("QuickAutoNetWorkBattleManager");
}

QuickAutoNetWorkBattleManager& QuickClient::controller() { return *QuickAutoNetWorkBattleManager::Instance(); }

uint64_t QuickClient::LoginAsGuest(int timeoutMs) {
    net().EventLogin();
    if (!AwaitConnection(timeoutMs)) return 0;
    // Reached only with the connection up; on a timeout the method has already returned 0 and the
    // record stays unreconciled.
    GameData::Instance().ReadFromNet();
    return NetWorkManager::GetPlayer()->playerId;
}

void QuickClient::SetPurse(int coin, int cups) {
    GameData& data = GameData::Instance();
    data.gamePlayer.coin = coin;
    data.gamePlayer.cupCount = cups;
    data.Save();
}

bool QuickClient::Match(int difficulty) {
    // A purse short of the fee ends here with false, and no matching is started.
    if (!controller().GotoCoinShop(difficulty)) return false;
    controller().StartMatch(difficulty);
    return true;
}

bool QuickClient::WaitingToOpen() {
    BaseUI* matching = UIManager::GetUIInstance("QuickMatchUI");
    return matching && matching->isActive() && !QuickAutoNetWorkBattleManager::Instance()->stopMatching &&
           NetWorkManager::Instance()->matchState().phase() == MatchState::Phase::Playing;
}

bool QuickClient::BattleReady() const {
    return BattleScreenShowing() && QuickAutoNetWorkBattleManager::Instance()->BattleOpen() &&
           !QuickAutoNetWorkBattleManager::Instance()->BattleEnded() && onlinetest::BattleTakesDrags();
}

void QuickClient::SlideIn() {
    rig().RunUntil([this] { return !BattleScreenShowing(); }, 300);
    Pump([this] { return !BattleScreenShowing(); });
}

bool QuickClient::ResultShowing() const { return onlinetest::ResultScreenShowing(); }

bool QuickClient::ResultControlShown(const std::string& name) const {
    GameResultUI* result = Result();
    engine::SceneObject* root = result ? result->sceneObject.Get() : nullptr;
    engine::SceneObject* control = root ? root->Find(name) : nullptr;
    return control && control->activeSelf();
}

// Takes the first word that is still open and whose cells can be found on the board. A drag that
// fails ends the attempt with an empty string; no other word is tried.
std::string QuickClient::ClaimOneWord() {
    if (!Pump([this] { return BattleReady(); })) return {};
    const auto& open = QuickAutoNetWorkBattleManager::Instance()->leftoverWordDic;
    for (const std::string& word : Words()) {
        if (!open.Contains(word)) continue;
        auto cells = onlinetest::WordCells(rig(), word);
        if (!cells) continue;
        if (!rig().DragBetween(cells->first, cells->second)) return {};
        rig().Steps(2);
        return word;
    }
    return {};
}

int QuickClient::ClaimEveryWordAtOnce() {
    if (!Pump([this] { return BattleReady(); })) return 0;
    QuickAutoNetWorkBattleManager& c = controller();
    // The open words are copied first, because a claim can change the dictionary while the loop is
    // still going through it.
    std::vector<std::string> open;
    for (const auto& [word, ref] : c.leftoverWordDic) open.push_back(word);
    int sent = 0;
    for (const std::string& word : open) {
        auto cells = onlinetest::WordCells(rig(), word);
        if (!cells) continue;
        // The controller wants bare cell names: "Root/Grid/A" becomes "A", and a path without a
        // slash stays whole, since npos + 1 is 0.
        auto name = [](const std::string& path) { return path.substr(path.rfind('/') + 1); };
        c.startGridName = name(cells->first);
        c.endGridName = name(cells->second);
        c.hungDetermine = false;
        const int before = c.myBattleScore;
        c.DetermineWord(word);
        // A claim counts as sent when it raised this side's score, so a refused one adds nothing.
        sent += c.myBattleScore > before ? 1 : 0;
    }
    return sent;
}

std::optional<GamePlayer> QuickClient::SavedRecord() { return GamePlayer::FromJson(GameData::GetStringData("infos")); }

}  // namespace quicktest
