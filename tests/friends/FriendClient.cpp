/*
 * Runs a whole game inside a test: the constructor boots it against the given service, Pump
 * advances it until a condition holds, and the other methods look at or operate its screens.
 * Screens are looked up by name on each call instead of being kept, so a screen that isn't there
 * reads as absent. The SDK state, settings and current preference store are process-wide, so
 * clients must not overlap: a second one would reset what the first is using.
 */
#include "tests/friends/FriendClient.h"

#include <chrono>

#include "app/BaseManager.h"
#include "app/ClassRegistry.h"
#include "app/UIManager.h"
#include "board/BoardGeometry.h"
#include "desktop/GameBoot.h"
#include "engine/resources/Resources.h"
#include "engine/store/PreferenceStore.h"
#include "home/PopupsUI.h"
#include "online/AutoNetWorkBattleUI.h"
#include "online_sdk/client/GameServerClient.h"
#include "online_sdk/client/ICM.h"
#include "online_sdk/state/PVPGlobal.h"
#include "online_sdk/state/Player.h"
#include "online_sdk/toolkit/Toolkit.h"
#include "tests/board/BoardSearch.h"

namespace friendtest {

namespace {

class IdleHome : public BaseManager {};

const std::string kGrid = "Canvas/NormalRoot/AutoNetWorkBattleUI/Grids/WordGrid/";

}  // namespace

pvpsdk::SdkSettings SettingsFor(const std::string& baseUri, const std::string& appKey, const std::string& dataDir) {
    pvpsdk::SdkSettings s;
    s.appKey = appKey;
    s.awsHttpUri = baseUri;
    s.dataDir = dataDir;
    return s;
}

FriendClient::FriendClient(const pvpsdk::SdkSettings& settings) {
    m_rig = std::make_unique<rig::Rig>();
    pvpsdk::PVPGlobal::ResetForTests();
    m_store = std::make_unique<engine::PreferenceStore>(m_rig->dataFolder());
    // Made current before BootGame, so preferences read during boot already come from this rig's
    // folder.
    engine::PreferenceStore::SetCurrent(m_store.get());
    // In manual mode loads wait for the CompletePendingLoads call below, which fixes the frame at
    // which they finish.
    engine::Resources::SetBackgroundMode(engine::Resources::BackgroundMode::Manual);
    BootGame(m_rig->engine());
    // Placed ahead of LoadScene, so the name already stands for the idle class when the scene
    // comes up.
    ClassRegistry::RegisterManager<IdleHome>("MainManager");
    pvpsdk::SdkSettings s = settings;
    if (s.dataDir.empty()) s.dataDir = m_rig->dataFolder().string();
    pvpsdk::SdkSettings::SetCurrent(s);
    pvpsdk::Toolkit::SetWritablePathForTests(s.dataDir + "/Documents/");
    m_rig->engine().LoadScene("Main");
    m_rig->Step();
    engine::Resources::CompletePendingLoads();
    m_rig->Steps(2);
    UIManager::CreateManager("FriendAutoBattleManager");
}

FriendClient::~FriendClient() {
    if (auto client = pvpsdk::ICM::existingGameServerClient()) client->Close();
    // Left to the members' own order, the store would go first, being declared last. Resetting the
    // rig here lets the game shut down while the store is still alive and current; the current
    // pointer is cleared before the store is destroyed.
    m_rig.reset();
    pvpsdk::PVPGlobal::ResetForTests();
    engine::PreferenceStore::SetCurrent(nullptr);
}

// The condition is tested after a frame, so at least one frame runs even if it already holds. The
// bound is real time, not simulated time.
bool FriendClient::Pump(const std::function<bool()>& pred, int timeoutMs) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < until) {
        m_rig->Step();
        if (pred()) return true;
        pvpsdk::GameServerClient::WaitForEntry(10);
    }
    // One last frame and test after the deadline, so an entry that arrived during the final wait
    // still counts, and a timeout of 0 gives one try.
    m_rig->Step();
    return pred();
}

bool FriendClient::LoginWithFacebook(const std::string& accessToken, int timeoutMs) {
    pvpsdk::Player::OpLoginOrRegister(pvpsdk::LoginType::Facebook, "", "", accessToken, 0, 10, 10);
    return Pump([] { return NetWorkManager::IsConnectPVP(); }, timeoutMs);
}

AutoNetWorkBattleUI* FriendClient::Battle() const {
    return dynamic_cast<AutoNetWorkBattleUI*>(UIManager::GetUIInstance("AutoNetWorkBattleUI"));
}

bool FriendClient::BattleUp() const {
    AutoNetWorkBattleUI* ui = Battle();
    return ui && ui->isActive() && FriendAutoBattleManager::Instance()->BattleOpen();
}

bool FriendClient::BattleScreenShowing() const {
    AutoNetWorkBattleUI* ui = Battle();
    return ui && ui->isActive();
}

bool FriendClient::ResultShowing() const {
    GameResultUI* result = Result();
    return result && result->isActive() && !BattleScreenShowing();
}

GameResultUI* FriendClient::Result() const {
    return dynamic_cast<GameResultUI*>(UIManager::GetUIInstance("GameResultUI"));
}

int FriendClient::DialogKind() const {
    auto dialog = dynamic_cast<PopupsUI*>(UIManager::GetUIInstance("PopupsUI"));
    // A dialog that is closing counts as gone, though it may still be on screen.
    if (!dialog || !dialog->isActive() || dialog->closing()) return -1;
    return static_cast<int>(dialog->popupsType);
}

void FriendClient::Agree() {
    if (auto dialog = dynamic_cast<PopupsUI*>(UIManager::GetUIInstance("PopupsUI"))) dialog->AgreeBtnOnlick();
}

void FriendClient::RunOutTheClock() {
    AutoNetWorkBattleUI* ui = Battle();
    // Shortens the time left, then simulates 3 seconds to get past the end; with no battle screen
    // the frames still run.
    if (ui) ui->timeLeft = 1;
    m_rig->RunFor(3.0);
}

std::vector<std::string> FriendClient::Words() const {
    AutoNetWorkBattleUI* ui = Battle();
    return ui ? ui->wordList : std::vector<std::string>{};
}

bool FriendClient::ClaimOneWord() {
    AutoNetWorkBattleUI* ui = Battle();
    if (!ui || ui->wordList.empty()) return false;
    std::vector<std::string> board(static_cast<size_t>(ui->info.columns),
                                   std::string(static_cast<size_t>(ui->info.rows), '?'));
    for (int line = 0; line < ui->info.columns; ++line)
        for (int c = 0; c < ui->info.rows; ++c) {
            std::string text = m_rig->TextOf(kGrid + GridName(line, c) + "/LetterItem/LetterItem_LetterText");
            if (text.size() == 1) board[static_cast<size_t>(line)][static_cast<size_t>(c)] = text[0];
        }
    for (const std::string& word : ui->wordList) {
        auto ends = LocateWord(board, word);
        // A word that can't be found on the board is passed over, but a failed drag ends the
        // attempt.
        if (!ends) continue;
        const std::string from = GridName(ends->first.row, ends->first.column);
        const std::string to = GridName(ends->second.row, ends->second.column);
        if (!m_rig->DragBetween(kGrid + from, kGrid + to)) return false;
        m_rig->Steps(2);
        // True means that the drag was made; whether the claim was accepted is for the caller to
        // check.
        return true;
    }
    return false;
}

}  // namespace friendtest
