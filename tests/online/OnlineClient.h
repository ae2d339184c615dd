#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/BaseManager.h"
#include "online/NetWorkBattlePeer.h"
#include "online/NetWorkManager.h"
#include "online_sdk/toolkit/SdkSettings.h"
#include "tests/rig/Rig.h"

namespace engine {
class PreferenceStore;
}

namespace onlinetest {

// Stand in for the two-player battle controllers: they record what the bridge hands them.
class QuickBattleDouble : public BaseManager, public NetWorkBattlePeer {
public:
    void DetermineWordByNet(const std::string& word, const std::string& start, const std::string& end) override {
        words.push_back(word + " " + start + " " + end);
    }
    void StopAIMatching() override { ++stopAIMatching; }
    std::vector<std::string> words;
    int stopAIMatching = 0;
};

class FriendBattleDouble : public BaseManager, public NetWorkBattlePeer {
public:
    void DetermineWordByNet(const std::string& word, const std::string& start, const std::string& end) override {
        words.push_back(word + " " + start + " " + end);
    }
    std::optional<int32_t> TakeSponsorDifficulty() override {
        auto d = sponsorDifficulty;
        sponsorDifficulty.reset();
        return d;
    }
    void AdoptDifficulty(int32_t difficulty) override { adopted.push_back(difficulty); }
    std::vector<std::string> words;
    std::optional<int32_t> sponsorDifficulty;
    std::vector<int32_t> adopted;
};

// Registers the doubles above and a home controller that does nothing, so that a test alone decides when
// the bridge logs in.
void RegisterControllerDoubles();

// One headless game with scene "Main" and its bridge, pointed at an online service by the SDK settings.
// Pump steps frames of the game's length and, between them, waits briefly for the SDK's queue, until a
// condition holds or the wall-clock bound passes.
class OnlineClient {
public:
    // `registerControllers` registers the classes of the home and the two battle controllers (by default the
    // doubles above and an idle home).
    explicit OnlineClient(const pvpsdk::SdkSettings& settings,
                          const std::function<void()>& registerControllers = RegisterControllerDoubles);
    ~OnlineClient();

    rig::Rig& rig() { return *m_rig; }
    NetWorkManager& net() { return *NetWorkManager::Instance(); }
    QuickBattleDouble& quick();
    FriendBattleDouble& friends();

    bool Pump(const std::function<bool()>& pred, int timeoutMs = 20000);
    // A guest login up to the accepted token check.
    bool LoginAsGuest(int timeoutMs = 20000);

    // What the bridge raised, in order.
    std::vector<std::pair<NetWorkManager::ResponseType, bool>> responses;
    std::vector<int32_t> emojis;
    int matchCompletes = 0;
    int Count(NetWorkManager::ResponseType type, bool success) const;

private:
    std::unique_ptr<rig::Rig> m_rig;
    std::unique_ptr<engine::PreferenceStore> m_store;
};

// Settings that point the SDK at a local service, with this client's own writable folder.
pvpsdk::SdkSettings SettingsFor(const std::string& baseUri, const std::string& appKey, const std::string& dataDir);

}  // namespace onlinetest
