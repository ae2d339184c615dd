/*
 * Boots a whole game on a rig inside the test's process, steps it against an online service and
 * takes it down again. The constructor changes process-wide SDK state in a fixed order and the
 * destructor puts it back, so two of these alive at once would share that state. Pump is the
 * waiting loop that AwaitConnection builds on, while the battle and dialog calls go straight to
 * free functions.
 */
#include "tests/common/HeadlessGame.h"

#include <chrono>

#include "app/ui/BaseManager.h"
#include "app/ui/ClassRegistry.h"
#include "desktop/GameBoot.h"
#include "engine/resources/Resources.h"
#include "engine/store/PreferenceStore.h"
#include "online_sdk/client/GameServerClient.h"
#include "online_sdk/client/ICM.h"
#include "online_sdk/state/PVPGlobal.h"
#include "online_sdk/toolkit/Toolkit.h"
#include "tests/common/BattleScreen.h"

namespace onlinetest {

namespace {

class IdleController : public BaseManager {};

}  // namespace

void RegisterIdleController(const std::string& className) { ClassRegistry::RegisterManager<IdleController>(className); }

pvpsdk::SdkSettings SettingsFor(const std::string& baseUri, const std::string& appKey, const std::string& dataDir) {
    pvpsdk::SdkSettings s;
    s.appKey = appKey;
    s.awsHttpUri = baseUri;
    s.dataDir = dataDir;
    // The pause before each connection attempt, in real time: a game test waits it out at every login.
    s.socket.connectPauseMs = 20;
    return s;
}

HeadlessGame::HeadlessGame(const pvpsdk::SdkSettings& settings, const std::function<void()>& registerClasses) {
    m_rig = std::make_unique<rig::Rig>(rig::RigOptions{.preferences = true});
    pvpsdk::PVPGlobal::ResetForTests();
    // Background loads then wait for FinishLoads, so the test picks the moment they land.
    m_rig->engine().resources().SetBackgroundMode(engine::Resources::BackgroundMode::Manual);
    BootGame(m_rig->engine());
    if (registerClasses) registerClasses();
    pvpsdk::SdkSettings s = settings;
    // Filled in on a copy, and only here, because the rig's folder is not known before the rig
    // exists.
    if (s.dataDir.empty()) s.dataDir = m_rig->dataFolder().string();
    pvpsdk::SdkSettings::SetCurrent(s);
    // The SDK keeps its folder from its first use; every client has its own (saved login, device id).
    pvpsdk::Toolkit::SetWritablePathForTests(s.dataDir + "/Documents/");
    m_rig->engine().LoadScene("Main");
    m_rig->Step();
}

HeadlessGame::~HeadlessGame() {
    // The connection closes while the game still stands, then the rig goes, and only then are the
    // SDK's settings put back, so the scene never meets the restored ones on its way out.
    if (auto client = pvpsdk::ICM::existingGameServerClient()) client->Close();
    m_rig.reset();
    pvpsdk::PVPGlobal::ResetForTests();
    // Read by its member initializer, before the constructor body set this game's own settings.
    pvpsdk::SdkSettings::SetCurrent(m_savedSettings);
    // Empty: the SDK takes its folder from the settings again at its next use.
    pvpsdk::Toolkit::SetWritablePathForTests("");
}

bool HeadlessGame::Pump(const std::function<bool()>& pred, int timeoutMs) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < until) {
        m_rig->Step();
        // Asked after the step, so it sees what this frame took in.
        if (pred()) return true;
        pvpsdk::GameServerClient::WaitForEntry(10);
    }
    // An entry that came during the last wait still gets its frame, and a time-out of 0 still
    // means one step and one check.
    m_rig->Step();
    return pred();
}

bool HeadlessGame::AwaitConnection(int timeoutMs) {
    return Pump([] { return NetWorkManager::IsConnectPVP() && NetWorkManager::GetPlayer(); }, timeoutMs);
}

void HeadlessGame::FinishLoads() {
    m_rig->engine().resources().CompletePendingLoads();
    m_rig->Steps(2);
}

AutoNetWorkBattleUI* HeadlessGame::Battle() const { return BattleScreen(); }
// Qualified, because the plain name would find this member again and recurse without end;
// DialogKind below does the same.
bool HeadlessGame::BattleScreenShowing() const { return onlinetest::BattleScreenShowing(); }
std::vector<std::string> HeadlessGame::Words() const { return BattleWords(); }
std::string HeadlessGame::BoardText() const { return BattleBoardText(*m_rig); }
GameResultUI* HeadlessGame::Result() const { return ResultScreen(); }
int HeadlessGame::DialogKind() const { return onlinetest::DialogKind(); }
void HeadlessGame::Agree() { AgreeDialog(); }
void HeadlessGame::Against() { AgainstDialog(); }
void HeadlessGame::RunOutTheClock() { RunOutTheBattleClock(*m_rig); }

}  // namespace onlinetest
