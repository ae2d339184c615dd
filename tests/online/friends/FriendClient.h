#pragma once

#include <string>

#include "online/friends/FriendAutoBattleManager.h"
#include "online_sdk/toolkit/SdkSettings.h"
#include "tests/common/HeadlessGame.h"
#include "tests/online/friends/FriendFixture.h"

namespace friendtest {

// The headless game with the real friend controller and battle screen; the home stays idle so that the test alone
// decides when to log in.
class FriendClient : public onlinetest::HeadlessGame {
public:
    explicit FriendClient(const pvpsdk::SdkSettings& settings);

    FriendAutoBattleManager& controller() { return *FriendAutoBattleManager::Instance(); }

    // A login with the friend login type, up to the game-server connection.
    bool LoginWithFacebook(const std::string& accessToken, int timeoutMs = 20000);

    bool BattleUp() const;
    // The result is up and has taken the screen from the battle (its slide hides the battle): only then do its
    // buttons answer.
    bool ResultShowing() const;
    // Claims one open word of the battle by dragging across it.
    bool ClaimOneWord();
};

}  // namespace friendtest
