/*
 * Lets a test drive a whole headless game through a friend login and a battle. What counts as up
 * is judged by the screen in front, so BattleUp and ResultShowing are never true together.
 */
#include "tests/online/friends/FriendClient.h"

#include "app/ui/UIManager.h"
#include "online/battle/AutoNetWorkBattleUI.h"
#include "online/result/GameResultUI.h"
#include "online_sdk/state/Player.h"
#include "tests/common/BattleScreen.h"

namespace friendtest {

FriendClient::FriendClient(const pvpsdk::SdkSettings& settings)
    : HeadlessGame(settings, [] { onlinetest::RegisterIdleController("MainManager"); }) {
    FinishLoads();
    // controller() and BattleUp() dereference the manager's instance without a null check, so it
    // is created up front.
    UIManager::CreateManager("FriendAutoBattleManager");
}

bool FriendClient::LoginWithFacebook(const std::string& accessToken, int timeoutMs) {
    pvpsdk::Player::OpLoginOrRegister(pvpsdk::LoginType::Facebook, "", "", accessToken, 0, 10, 10);
    return AwaitConnection(timeoutMs);
}

bool FriendClient::BattleUp() const {
    return BattleScreenShowing() && FriendAutoBattleManager::Instance()->BattleOpen();
}

bool FriendClient::ResultShowing() const {
    GameResultUI* result = Result();
    return result && result->isActive() && !BattleScreenShowing();
}

bool FriendClient::ClaimOneWord() {
    for (const std::string& word : Words()) {
        auto cells = onlinetest::WordCells(rig(), word);
        if (!cells) continue;
        // A failed drag ends the search; only words without cells are passed over.
        if (!rig().DragBetween(cells->first, cells->second)) return false;
        rig().Steps(2);
        return true;
    }
    return false;
}

}  // namespace friendtest
