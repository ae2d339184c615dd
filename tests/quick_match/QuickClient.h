#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GamePlayer.h"
#include "online/NetWorkManager.h"
#include "online_sdk/toolkit/SdkSettings.h"
#include "tests/rig/Rig.h"

namespace engine {
class PreferenceStore;
}
class AutoNetWorkBattleUI;
class GameResultUI;
class QuickAutoNetWorkBattleManager;

namespace quicktest {

// One headless game with scene "Main", its bridge, the real quick controller, battle screen and result screen,
// pointed at an online service by the SDK settings. The home stays idle, so the test alone decides when to log in
// and what to match. Pump steps frames and, between them, waits briefly for the SDK's queue, until a condition
// holds or the wall-clock bound passes.
class QuickClient {
public:
    explicit QuickClient(const pvpsdk::SdkSettings& settings);
    ~QuickClient();
    QuickClient(const QuickClient&) = delete;
    QuickClient& operator=(const QuickClient&) = delete;

    rig::Rig& rig() { return *m_rig; }
    QuickAutoNetWorkBattleManager& controller();

    bool Pump(const std::function<bool()>& pred, int timeoutMs = 20000);
    // A guest login up to the game-server connection, then the record reconciled with the account's online copy
    // as the home does after its login; the player id, or 0.
    uint64_t LoginAsGuest(int timeoutMs = 20000);
    // Coins and cups of the record, saved.
    void SetPurse(int coin, int cups);
    // The home's quick-match route: the fee check, then the match.
    bool Match(int difficulty);

    AutoNetWorkBattleUI* Battle() const;
    // The battle is open, its screen has slid in and takes drags.
    bool BattleReady() const;
    bool BattleScreenShowing() const;
    GameResultUI* Result() const;
    bool ResultShowing() const;
    // Whether the result screen shows a control (by its template name).
    bool ResultControlShown(const std::string& name) const;
    // The kind of the dialog up, or -1.
    int DialogKind() const;
    // The dialog's buttons.
    void Agree();
    void Against();
    // Lets this side's battle clock run out.
    void RunOutTheClock();
    // Claims one open word of the battle by dragging across it; the word, or empty.
    std::string ClaimOneWord();
    std::vector<std::string> Words() const;
    // The letters of the battle screen as shown, line by line, joined by '/'.
    std::string BoardText() const;
    // The record as this device last wrote it.
    static std::optional<GamePlayer> SavedRecord();

private:
    std::unique_ptr<rig::Rig> m_rig;
    std::unique_ptr<engine::PreferenceStore> m_store;
};

pvpsdk::SdkSettings SettingsFor(const std::string& baseUri, const std::string& appKey, const std::string& dataDir);

}  // namespace quicktest
