#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/ui/BaseManager.h"
#include "engine/core/Subscription.h"
#include "online/bridge/NetWorkBattlePeer.h"
#include "online/bridge/NetWorkManager.h"
#include "online_sdk/toolkit/SdkSettings.h"
#include "tests/common/HeadlessGame.h"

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

// The headless game with the two battle seats made, recording what its bridge raises.
class OnlineClient : public HeadlessGame {
public:
    // `registerControllers` registers the classes of the home and the two battle controllers (by default the
    // doubles above and an idle home).
    explicit OnlineClient(const pvpsdk::SdkSettings& settings,
                          const std::function<void()>& registerControllers = RegisterControllerDoubles);

    QuickBattleDouble& quick();
    FriendBattleDouble& friends();

    // A guest login up to the accepted token check.
    bool LoginAsGuest(int timeoutMs = 20000);
    // Asks the bridge for a quick match at `difficulty`, as the quick-match seat does; false when it was not sent.
    bool AskQuickMatch(int difficulty);

    // What the bridge raised, in order.
    std::vector<std::pair<NetWorkManager::ResponseType, bool>> responses;
    std::vector<int32_t> emojis;
    int matchCompletes = 0;
    int Count(NetWorkManager::ResponseType type, bool success) const;

private:
    // Declared after what they fill, so they end first.
    engine::Subscription m_onResponse, m_onEmoji, m_onMatchComplete;
};

}  // namespace onlinetest
