/*
 * Boots a headless game wired to an online service and lets a test drive it frame by frame. The
 * constructor puts the preference store, controller classes and SDK settings in place before it
 * loads the scene, then hooks the bridge's events into plain members. Tests then start an action,
 * pump frames until a condition holds, and read those members.
 */
#include "tests/online/OnlineClient.h"

#include <chrono>

#include "app/ClassRegistry.h"
#include "desktop/GameBoot.h"
#include "app/UIManager.h"
#include "engine/resources/Resources.h"
#include "engine/store/PreferenceStore.h"
#include "online_sdk/client/GameServerClient.h"
#include "online_sdk/client/ICM.h"
#include "online_sdk/state/PVPGlobal.h"
#include "online_sdk/toolkit/Toolkit.h"

namespace onlinetest {

namespace {

class IdleHome : public BaseManager {};

}  // namespace

void RegisterControllerDoubles() {
    ClassRegistry::RegisterManager<IdleHome>("MainManager");
    ClassRegistry::RegisterManager<QuickBattleDouble>("QuickAutoNetWorkBattleManager");
    ClassRegistry::RegisterManager<FriendBattleDouble>("FriendAutoBattleManager");
}

pvpsdk::SdkSettings SettingsFor(const std::string& baseUri, const std::string& appKey, const std::string& dataDir) {
    pvpsdk::SdkSettings s;
    s.appKey = appKey;
    s.awsHttpUri = baseUri;
    s.dataDir = dataDir;
    return s;
}

OnlineClient::OnlineClient(const pvpsdk::SdkSettings& settings, const std::function<void()>& registerControllers) {
    m_rig = std::make_unique<rig::Rig>();
    pvpsdk::PVPGlobal::ResetForTests();
    m_store = std::make_unique<engine::PreferenceStore>(m_rig->dataFolder());
    engine::PreferenceStore::SetCurrent(m_store.get());
    engine::Resources::SetBackgroundMode(engine::Resources::BackgroundMode::Manual);
    BootGame(m_rig->engine());
    registerControllers();
    pvpsdk::SdkSettings s = settings;
    // An empty dataDir falls back to this rig's own data folder, so the path built from it below
    // is never just "/Documents/".
    if (s.dataDir.empty()) s.dataDir = m_rig->dataFolder().string();
    pvpsdk::SdkSettings::SetCurrent(s);
    // The SDK keeps its folder from its first use; every client has its own (saved login, device id).
    pvpsdk::Toolkit::SetWritablePathForTests(s.dataDir + "/Documents/");
    m_rig->engine().LoadScene("Main");
    m_rig->Step();
    UIManager::CreateManager("QuickAutoNetWorkBattleManager");
    UIManager::CreateManager("FriendAutoBattleManager");
    net().onResponse.Add([this](NetWorkManager::ResponseType t, bool ok) { responses.emplace_back(t, ok); });
    net().onEmojiEvent.Add([this](int32_t type) { emojis.push_back(type); });
    net().onMatchComplete.Add([this] { ++matchCompletes; });
}

OnlineClient::~OnlineClient() {
    if (auto client = pvpsdk::ICM::existingGameServerClient()) client->Close();
    // Members die in reverse order of declaration, which would destroy m_store before m_rig. The
    // explicit reset takes the game down while the store still exists and is current.
    m_rig.reset();
    pvpsdk::PVPGlobal::ResetForTests();
    engine::PreferenceStore::SetCurrent(nullptr);
}

// Valid only while the registered class is QuickBattleDouble, since the cast result is
// dereferenced unchecked.
QuickBattleDouble& OnlineClient::quick() {
    return *dynamic_cast<QuickBattleDouble*>(UIManager::allManagers().Find("QuickAutoNetWorkBattleManager")->get());
}

FriendBattleDouble& OnlineClient::friends() {
    return *dynamic_cast<FriendBattleDouble*>(UIManager::allManagers().Find("FriendAutoBattleManager")->get());
}

bool OnlineClient::Pump(const std::function<bool()>& pred, int timeoutMs) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < until) {
        m_rig->Step();
        if (pred()) return true;
        pvpsdk::GameServerClient::WaitForEntry(10);
    }
    // The last wait can end past the deadline, so one more frame runs before the final answer.
    // With a timeoutMs of 0 the loop is skipped and this is the only frame.
    m_rig->Step();
    return pred();
}

bool OnlineClient::LoginAsGuest(int timeoutMs) {
    net().EventLogin();
    return Pump([] { return NetWorkManager::IsConnectPVP(); }, timeoutMs);
}

int OnlineClient::Count(NetWorkManager::ResponseType type, bool success) const {
    int n = 0;
    // Each match adds 1: after (t, true), (t, false), (t, true), Count(t, true) gives 2.
    for (const auto& [t, ok] : responses) n += t == type && ok == success;
    return n;
}

}  // namespace onlinetest
