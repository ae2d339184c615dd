#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "app/ui/Subscriber.h"
#include "board/NeighbourScreens.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Subscription.h"

class GamePlayer;

// The one owner of the coin economy for the run: a component of scene "Main", made at start-up whatever screen
// shows. It takes every purchase the Android side reports and every paid rewarded video. A grant is one step on
// the main thread: the record changes, the once-only marks are set and the record is saved; the screens that
// announce a gain only show what is already saved.
class CoinEconomy : public engine::ComponentOf<CoinEconomy>, public RewardedVideos, public Subscriber {
public:
    CoinEconomy() = default;
    // A copy (of a template) holds no request and no subscription.
    CoinEconomy(const CoinEconomy& other) : ComponentOf(other) {}
    static CoinEconomy* Instance();
    std::string TypeName() const override { return "CoinEconomy"; }

    // The coins of a coin-pack product; 0 for any other identifier.
    static int32_t PackCoins(std::string_view buyId);

    // Raised with the product id once a reported purchase is granted and saved (every report, known or not).
    engine::Event<const std::string&> onPurchaseGranted;

    // Starts a rewarded video whose reward runs `onReward` once. Only one request is pending at a time: a new one
    // replaces it. When no video starts (allowance used up, no Android side) nothing is kept and 0 is answered;
    // otherwise a token that DropVideo takes.
    uint64_t RequestVideo(std::function<void()> onReward) override;
    void DropVideo(uint64_t token) override;
    // Whether the request of this token still waits for its reward.
    bool IsPending(uint64_t token) const override { return token != 0 && token == m_pendingToken; }
    bool HasPendingVideo() const { return static_cast<bool>(m_pendingVideo); }

    // Changes the record and saves it, as one step; the home and the profile redraw 0.2 s later.
    void Grant(const std::function<void(GamePlayer&)>& change);
    // The balances that stay on screen over other screens (the shop, the category dialog) redraw at once.
    static void RedrawBalances();
    // The home and the profile redraw from the record 0.2 s from now.
    void RefreshHomeSoon();

    // Handles one purchase report: the next payer flag, the analytics, the wait overlay away, then the grant of
    // a coin pack, of remove-ads or of all categories (other identifiers grant nothing).
    void OnPurchase(const std::string& buyId);
    // A rewarded video paid out: the pending request, if any, is granted and forgotten.
    void OnRewarded(const std::string& msg);

    void OnCreated() override;
    void OnStarted() override;
    void OnDestroyed() override;

private:
    void GrantPurchase(const std::string& buyId);

    std::function<void()> m_pendingVideo;
    uint64_t m_pendingToken = 0;
    uint64_t m_nextToken = 0;
};
