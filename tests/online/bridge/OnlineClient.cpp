/*
 * Sets up a headless game whose bridge can be observed: controller classes are registered by name,
 * the two battle managers are created from those names, and subscriptions append what the bridge
 * raises to the client's lists. Registration goes through the base constructor, so it is handed
 * over before the managers are created.
 */
#include "tests/online/bridge/OnlineClient.h"

#include "app/data/GameData.h"
#include "app/ui/ClassRegistry.h"
#include "app/ui/UIManager.h"

namespace onlinetest {

void RegisterControllerDoubles() {
    RegisterIdleController("MainManager");
    ClassRegistry::RegisterManager<QuickBattleDouble>("QuickAutoNetWorkBattleManager");
    ClassRegistry::RegisterManager<FriendBattleDouble>("FriendAutoBattleManager");
}

OnlineClient::OnlineClient(const pvpsdk::SdkSettings& settings, const std::function<void()>& registerControllers)
    : HeadlessGame(settings, registerControllers) {
    UIManager::CreateManager("QuickAutoNetWorkBattleManager");
    UIManager::CreateManager("FriendAutoBattleManager");
    m_onResponse =
        net().onResponse.Subscribe([this](NetWorkManager::ResponseType t, bool ok) { responses.emplace_back(t, ok); });
    m_onEmoji = net().onEmojiEvent.Subscribe([this](int32_t type) { emojis.push_back(type); });
    m_onMatchComplete = net().onMatchComplete.Subscribe([this] { ++matchCompletes; });
}

// Works only while a QuickBattleDouble is registered under this name; with another controller
// class the cast yields null.
QuickBattleDouble& OnlineClient::quick() {
    return *dynamic_cast<QuickBattleDouble*>(UIManager::allManagers().Find("QuickAutoNetWorkBattleManager")->get());
}

FriendBattleDouble& OnlineClient::friends() {
    return *dynamic_cast<FriendBattleDouble*>(UIManager::allManagers().Find("FriendAutoBattleManager")->get());
}

bool OnlineClient::LoginAsGuest(int timeoutMs) {
    net().EventLogin();
    // EventLogin only starts the login; the result is whether the connection stands within
    // timeoutMs.
    return AwaitConnection(timeoutMs);
}

bool OnlineClient::AskQuickMatch(int difficulty) {
    // This is shared game state and stays 1 even when the request is refused.
    GameData::Instance().matchType = 1;
    return net().EventMatchingGame(difficulty, 0);
}

int OnlineClient::Count(NetWorkManager::ResponseType type, bool success) const {
    int n = 0;
    // The comparison adds 1 only if both type and outcome match, so failed and successful logins
    // are counted apart.
    for (const auto& [t, ok] : responses) n += t == type && ok == success;
    return n;
}

}  // namespace onlinetest
