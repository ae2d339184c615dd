#pragma once

#include <cstdint>

#include "app/BaseManager.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Subscription.h"

class MainUI_Second;

// The home controller: created once at the end of start-up and kept for the run. It shows the home, logs the
// player in and answers the outcome, routes a chosen quick-match difficulty through its checks, opens the
// friend list and the profile, and knows the emoji prices behind the shop's red dot.
class MainManager : public BaseManager {
public:
    static inline MainManager* Instance = nullptr;

    MainUI_Second* mainUI = nullptr;
    // Price in coins of each emoji set sold in the shop.
    engine::OrderedMap<int32_t, int32_t> emojiPriceDic;

    ~MainManager() override {
        if (Instance == this) Instance = nullptr;
    }
    void OnCreated() override;
    void OnStarted() override;

    // True when some emoji set is not owned and the coins cover it.
    bool ShowShopRedPoint() const;
    // Redraws the home, and the profile when it exists, from the record.
    void RefashMainUI();

    void OnMatchDifficultyOnclick(int difficulty);
    void OnPlayWithFriendsBtnOnlick();
    void OnInfoBtnOnlick();
    void OnSettingButtonOnclick() {}
    void OnFBLoginBtnOnclick() {}

private:
    void InitEmojiPrice();
    bool m_started = false;
    engine::Subscription m_infoBtn, m_matchDifficulty, m_settingBtn, m_fbLoginBtn, m_friendsBtn;
};
