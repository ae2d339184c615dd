#pragma once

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
