/*
 * Boots a headless game inside a test rig and drives quick matches through the game's own managers
 * and screens. The constructor and destructor set and clear process-wide state (the SDK globals,
 * the current preference store, the UI manager), so one client should live at a time. Progress is
 * made by stepping frames: Pump is the waiting loop that login and word claiming rest on, so those
 * calls block the test thread until their condition holds or time runs out. Screens are looked up
 * by name on each call, and the queries answer null, false, -1 or empty when the screen is absent.
 */
#include "tests/quick_match/QuickClient.h"

#include <chrono>

#include "app/BaseManager.h"
#include "app/ClassRegistry.h"
#include "app/GameData.h"
#include "app/UIManager.h"
#include "board/BoardGeometry.h"
#include "desktop/GameBoot.h"
#include "engine/resources/Resources.h"
#include "engine/store/PreferenceStore.h"
#include "home/PopupsUI.h"
#include "online/AutoNetWorkBattleUI.h"
#include "online/QuickAutoNetWorkBattleManager.h"
#include "online_sdk/client/GameServerClient.h"
#include "online_sdk/client/ICM.h"
#include "online_sdk/state/PVPGlobal.h"
#include "online_sdk/toolkit/Toolkit.h"
#include "results/GameResultUI.h"
#include "tests/board/BoardSearch.h"

namespace quicktest {

namespace {

class IdleHome : public BaseManager {};

const std::string kGrid = "Canvas/NormalRoot/AutoNetWorkBattleUI/Grids/WordGrid/";

bool Active(const char* name) {
    BaseUI* ui = UIManager::GetUIInstance(name);
    return ui && ui->isActive();
}

}  // namespace

pvpsdk::SdkSettings SettingsFor(const std::string& baseUri, const std::string& appKey, const std::string& dataDir) {
    pvpsdk::SdkSettings s;
    s.appKey = appKey;
    s.awsHttpUri = baseUri;
    s.dataDir = dataDir;
    return s;
}

// The order matters: globals are reset and the preference store is made current before the game
// boots, and the settings, writable folder and idle home are in place before scene "Main" loads.
// The quick controller is created last, once the scene has settled.
QuickClient::QuickClient(const pvpsdk::SdkSettings& settings) {
    m_rig = std::make_unique<rig::Rig>();
    pvpsdk::PVPGlobal::ResetForTests();
    m_store = std::make_unique<engine::PreferenceStore>(m_rig->dataFolder());
    engine::PreferenceStore::SetCurrent(m_store.get());
    engine::Resources::SetBackgroundMode(engine::Resources::BackgroundMode::Manual);
    BootGame(m_rig->engine());
    ClassRegistry::RegisterManager<IdleHome>("MainManager");
    pvpsdk::SdkSettings s = settings;
    // Without a folder of its own, the client keeps its SDK data in the rig's folder.
    if (s.dataDir.empty()) s.dataDir = m_rig->dataFolder().string();
    pvpsdk::SdkSettings::SetCurrent(s);
    // The SDK keeps its folder from its first use; every client has its own (saved login, device id).
    pvpsdk::Toolkit::SetWritablePathForTests(s.dataDir + "/Documents/");
    m_rig->engine().LoadScene("Main");
    m_rig->Step();
    // Background loads are in manual mode, so they are finished here by hand; the two steps after
    // that let the scene take them up.
    engine::Resources::CompletePendingLoads();
    m_rig->Steps(2);
    UIManager::CreateManager("QuickAutoNetWorkBattleManager");
}

// The connection is closed while the game still exists. The store pointer is cleared in the body
// because m_store is freed only after it, which would leave the global pointer dangling.
QuickClient::~QuickClient() {
    if (auto client = pvpsdk::ICM::existingGameServerClient()) client->Close();
    m_rig.reset();
    pvpsdk::PVPGlobal::ResetForTests();
    engine::PreferenceStore::SetCurrent(nullptr);
}

QuickAutoNetWorkBattleManager& QuickClient::controller() { return *QuickAutoNetWorkBattleManager::Instance; }

// The predicate runs after a frame step, and once more after the deadline. A timeout of 0
// therefore still gives one step and one check.
bool QuickClient::Pump(const std::function<bool()>& pred, int timeoutMs) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < until) {
        m_rig->Step();
        if (pred()) return true;
        pvpsdk::GameServerClient::WaitForEntry(10);
    }
    m_rig->Step();
    return pred();
}

// Waits for both the connection and the player object, since the online record is read and the id
// returned from them. On a timeout the local record is left untouched.
uint64_t QuickClient::LoginAsGuest(int timeoutMs) {
    NetWorkManager::Instance()->EventLogin();
    if (!Pump([] { return NetWorkManager::IsConnectPVP() && NetWorkManager::GetPlayer(); }, timeoutMs)) return 0;
    GameData::Instance().ReadFromNet();
    return NetWorkManager::GetPlayer()->playerId;
}

void QuickClient::SetPurse(int coin, int cups) {
    GameData& data = GameData::Instance();
    data.gamePlayer.coin = coin;
    data.gamePlayer.cupCount = cups;
    data.Save();
}

// False means the fee check refused and no match was started.
bool QuickClient::Match(int difficulty) {
    if (!controller().GotoCoinShop(difficulty)) return false;
    controller().StartMatch(difficulty);
    return true;
}

AutoNetWorkBattleUI* QuickClient::Battle() const {
    return dynamic_cast<AutoNetWorkBattleUI*>(UIManager::GetUIInstance("AutoNetWorkBattleUI"));
}

// Open alone is not enough: the screen must rest at x 0 with its opening effect gone, and the
// battle must not have ended.
bool QuickClient::BattleReady() const {
    AutoNetWorkBattleUI* ui = Battle();
    engine::SceneObject* obj = ui ? ui->sceneObject.Get() : nullptr;
    return obj && ui->isActive() && QuickAutoNetWorkBattleManager::Instance->BattleOpen() &&
           !QuickAutoNetWorkBattleManager::Instance->BattleEnded() && obj->localPosition().x == 0 &&
           !ui->showEffect.IsActive();
}

bool QuickClient::BattleScreenShowing() const { return Active("AutoNetWorkBattleUI"); }

GameResultUI* QuickClient::Result() const {
    return dynamic_cast<GameResultUI*>(UIManager::GetUIInstance("GameResultUI"));
}

bool QuickClient::ResultShowing() const { return Active("GameResultUI"); }

// Reads the control's own active flag, so a hidden parent does not count.
bool QuickClient::ResultControlShown(const std::string& name) const {
    GameResultUI* result = Result();
    engine::SceneObject* root = result ? result->sceneObject.Get() : nullptr;
    engine::SceneObject* control = root ? root->Find(name) : nullptr;
    return control && control->activeSelf();
}

// A dialog that is already closing counts as none.
int QuickClient::DialogKind() const {
    auto dialog = dynamic_cast<PopupsUI*>(UIManager::GetUIInstance("PopupsUI"));
    if (!dialog || !dialog->isActive() || dialog->closing()) return -1;
    return static_cast<int>(dialog->popupsType);
}

void QuickClient::Agree() {
    if (auto dialog = dynamic_cast<PopupsUI*>(UIManager::GetUIInstance("PopupsUI"))) dialog->AgreeBtnOnlick();
}

void QuickClient::Against() {
    if (auto dialog = dynamic_cast<PopupsUI*>(UIManager::GetUIInstance("PopupsUI"))) dialog->AgainstBtnOnclick();
}

void QuickClient::RunOutTheClock() {
    if (AutoNetWorkBattleUI* ui = Battle()) ui->timeLeft = 1;
    m_rig->RunFor(3.0);
}

std::vector<std::string> QuickClient::Words() const {
    AutoNetWorkBattleUI* ui = Battle();
    return ui ? ui->wordList : std::vector<std::string>{};
}

namespace {

// One string per line, indexed as GridName takes its arguments: 8 columns and 10 rows give 8
// strings of 10 letters. A cell whose text is not exactly one character stays '?'.
std::vector<std::string> Lines(rig::Rig& rig, const AutoNetWorkBattleUI* ui) {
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

std::string QuickClient::BoardText() const {
    std::string text;
    for (const std::string& line : Lines(*m_rig, Battle())) text += (text.empty() ? "" : "/") + line;
    return text;
}

// Tries the words in list order, skipping those already claimed or not found on the board. The
// result reports the drag made, not that the service accepted the word.
std::string QuickClient::ClaimOneWord() {
    if (!Pump([this] { return BattleReady(); })) return {};
    const std::vector<std::string> board = Lines(*m_rig, Battle());
    const auto& open = QuickAutoNetWorkBattleManager::Instance->leftoverWordDic;
    for (const std::string& word : Words()) {
        if (!open.Contains(word)) continue;
        auto ends = LocateWord(board, word);
        if (!ends) continue;
        const std::string from = GridName(ends->first.row, ends->first.column);
        const std::string to = GridName(ends->second.row, ends->second.column);
        if (!m_rig->DragBetween(kGrid + from, kGrid + to)) return {};
        m_rig->Steps(2);
        return word;
    }
    return {};
}

// Parses the stored "infos" string instead of the record in memory, so unsaved changes do not
// show.
std::optional<GamePlayer> QuickClient::SavedRecord() { return GamePlayer::FromJson(GameData::GetStringData("infos")); }

}  // namespace quicktest
