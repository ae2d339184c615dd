#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "online/bridge/NetWorkManager.h"
#include "online_sdk/toolkit/SdkSettings.h"
#include "tests/rig/Rig.h"

namespace engine {
class PreferenceStore;
}
class AutoNetWorkBattleUI;
class GameResultUI;

namespace onlinetest {

// One headless game with scene "Main" and its bridge, pointed at an online service by the SDK settings, as the
// two-process tests run it on each side: its own preference store and SDK folder, the SDK's login state emptied
// on the way in and out, and the SDK's settings and folder put back as they were when it ends, so that a later test
// of the same process neither logs in to this one's service nor writes into its removed folder. Pump steps frames of
// the game's length and, between them, waits briefly for the SDK's queue, until a condition holds or the wall-clock
// bound passes.
class HeadlessGame {
public:
    // `registerClasses` runs once the game's own classes are in and before the scene loads: it registers the
    // controllers the test puts in their place (the home, the battle seats). An empty `settings.dataDir` means
    // the rig's own folder.
    HeadlessGame(const pvpsdk::SdkSettings& settings, const std::function<void()>& registerClasses);
    virtual ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    rig::Rig& rig() const { return *m_rig; }
    NetWorkManager& net() const { return *NetWorkManager::Instance(); }

    bool Pump(const std::function<bool()>& pred, int timeoutMs = 20000);
    // Keeps the game and the SDK going for about `ms` without waiting for anything.
    void KeepPlaying(int ms) {
        Pump([] { return false; }, ms);
    }
    // Waits for the game-server connection and the signed-in player, after a login was asked.
    bool AwaitConnection(int timeoutMs = 20000);
    // Lets the scene's background loads finish and runs the frames that take them in.
    void FinishLoads();

    // The screens of a battle, as this game shows them (see BattleScreen.h).
    AutoNetWorkBattleUI* Battle() const;
    bool BattleScreenShowing() const;
    std::vector<std::string> Words() const;
    // The letters of the battle screen as shown, line by line, joined by '/'.
    std::string BoardText() const;
    GameResultUI* Result() const;
    // The kind of the dialog up, or -1; and its buttons.
    int DialogKind() const;
    void Agree();
    void Against();
    // Lets this side's battle clock run out.
    void RunOutTheClock();

private:
    pvpsdk::SdkSettings m_savedSettings = pvpsdk::SdkSettings::Current();
    std::unique_ptr<rig::Rig> m_rig;
};

// Registers, under `className`, a controller that does nothing: an idle home leaves it to the test when to log
// in and what to match.
void RegisterIdleController(const std::string& className);

// Settings that point the SDK at a local service, with this client's own writable folder (empty: the rig's), and
// a short pause before each connection attempt.
pvpsdk::SdkSettings SettingsFor(const std::string& baseUri, const std::string& appKey, const std::string& dataDir);

}  // namespace onlinetest
