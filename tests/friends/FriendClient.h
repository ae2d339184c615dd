#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "online/FriendAutoBattleManager.h"
#include "online/NetWorkManager.h"
#include "online_sdk/toolkit/SdkSettings.h"
#include "tests/friends/FriendFixture.h"
#include "tests/rig/Rig.h"

namespace engine {
class PreferenceStore;
}
class AutoNetWorkBattleUI;

namespace friendtest {

// One headless game with scene "Main", its bridge and the real friend controller and battle screen, pointed at
// an online service by the SDK settings; the home stays idle so that the test alone decides when to log in.
// Pump steps frames and, between them, waits briefly for the SDK's queue, until a condition holds or the
// wall-clock bound passes.
class FriendClient {
public:
    explicit FriendClient(const pvpsdk::SdkSettings& settings);
    ~FriendClient();

    rig::Rig& rig() { return *m_rig; }
    NetWorkManager& net() { return *NetWorkManager::Instance(); }
    FriendAutoBattleManager& controller() { return *FriendAutoBattleManager::Instance(); }

    bool Pump(const std::function<bool()>& pred, int timeoutMs = 20000);
    // A login with the friend login type, up to the game-server connection.
    bool LoginWithFacebook(const std::string& accessToken, int timeoutMs = 20000);

    AutoNetWorkBattleUI* Battle() const;
    bool BattleUp() const;
    // The battle screen is still shown (its result slides in over it, then hides it).
    bool BattleScreenShowing() const;
    // The result is up and has taken the screen from the battle: only then do its buttons answer.
    bool ResultShowing() const;
    GameResultUI* Result() const;
    // The kind of the dialog up, or -1.
    int DialogKind() const;
    // Answers the dialog up, as its buttons do.
    void Agree();
    // Lets the battle run out on the simulated clock.
    void RunOutTheClock();
    // Claims one open word of the battle by dragging across it.
    bool ClaimOneWord();
    std::vector<std::string> Words() const;

private:
    std::unique_ptr<rig::Rig> m_rig;
    std::unique_ptr<engine::PreferenceStore> m_store;
};

pvpsdk::SdkSettings SettingsFor(const std::string& baseUri, const std::string& appKey, const std::string& dataDir);

}  // namespace friendtest
