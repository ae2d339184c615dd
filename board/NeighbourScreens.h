#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Event.h"

// What the battle needs of the screens it opens and that live in other parts of the game (the time-up dialog,
// the coin store, the settings): those screens derive from these alongside their screen base, and the battle
// reaches them through a cast of the screen found by name, so a missing screen answers null and nothing runs.

// The coins asked for more time.
struct PopupTimeOutUIInfo {
    explicit PopupTimeOutUIInfo(int coins = 0) : needCoin(coins) {}
    int needCoin = 0;
};

class TimeOutDialog {
public:
    // The screen this is the face of.
    static constexpr const char* kTemplateName = "PopupTimeOutUI";
    virtual ~TimeOutDialog() = default;
    virtual void RefreshUI(const PopupTimeOutUIInfo& info) = 0;
    engine::Event<> onBackOnclick;
    engine::Event<> onVideoBtnOnclick;
    engine::Event<> onCoinBtnOnclick;
};

class CoinChangeSource {
public:
    // The screen this is the face of.
    static constexpr const char* kTemplateName = "CoinUI";
    virtual ~CoinChangeSource() = default;
    engine::Event<> onCoinChange;
};

// "ShopUI": the shop raises onCoinChange after it spent coins.
class ShopSpending {
public:
    virtual ~ShopSpending() = default;
    static engine::Event<>& onCoinChange();
};

// The coin economy's rewarded videos (the component of the object "CoinEconomy" of scene "Main", which the shop
// owns). A request's reward runs once; a screen drops its request when it goes.
class RewardedVideos {
public:
    // The object that holds the economy.
    static constexpr const char* kObjectName = "CoinEconomy";
    virtual ~RewardedVideos() = default;
    // 0 when no video starts; otherwise the token DropVideo and IsPending take.
    virtual uint64_t RequestVideo(std::function<void()> onReward) = 0;
    virtual void DropVideo(uint64_t token) = 0;
    virtual bool IsPending(uint64_t token) const = 0;
};

class SettingScreen {
public:
    // The screen this is the face of.
    static constexpr const char* kTemplateName = "SettingUI";
    virtual ~SettingScreen() = default;
    std::string previousUIName;
    virtual void ShowQuitGameBtn(bool show) = 0;
};

// Handed to the failure screen by the single-player controllers.
struct SettlementUIInfo {
    int index = 0;
    std::string name;
};

// The challenge and daily controllers take a lost game here.
class FailedChallengeHandler {
public:
    virtual ~FailedChallengeHandler() = default;
    virtual void FailedChallenge(const SettlementUIInfo& info) = 0;
};
