#pragma once

#include <any>
#include <functional>

#include "app/data/GamePlayer.h"
#include "app/ui/BaseUI.h"
#include "board/modes/ModeScreens.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "home/HomeRules.h"

class ScrollMenuControl;

// The home screen every mode starts from and returns to: the menu page (badge, coins, the five mode buttons,
// settings, connection indicator) between the embedded leaderboard and shop pages. The home controller shows it
// once and it lives for the run; covering screens hide it and returning ones re-run Active (after setting
// isAloneBack when no "backmenu" interstitial should follow).
class MainUI_Second : public BaseUI, public HomeScreen {
public:
    static constexpr const char* kTemplateName = "MainUI_Second";
    // Raised by the buttons; the home controller listens.
    static engine::Event<>& settingButtonOnclick();
    static engine::Event<>& fbLoginBtnOnlick();
    static engine::Event<>& playWithFriendsBtnOnlick();
    static engine::Event<>& onInfoBtnOnlick();

    // Template children, bound once at creation.
    engine::ObjectRef mainUIView, leaderBoardsView, shopView, mainScrollView, mianContent, contentDisappear;
    engine::ObjectRef settingBtn, wifiImage, wifiImage_C, wifiImage_quan, dailyBtn, bluePoint, redPoint;
    engine::ObjectRef quickMatchBtn, playWithFriendsBtn, fbLoginBtn, fbAddBtn, coinPos, coinBtn, coinText;
    engine::ObjectRef narrowContent, playerInfoButton, playerImage, expImage, playerName, contryInfoBtn, contryImage;
    engine::ObjectRef levelText, cupText, challengeBtn, challengeLevelText, classicBtn, starText;
    engine::ObjectRef daily_TransparentImage, quick1v1_TransparentImage, friend_TransparentImage,
        Challenge_Transparentimage, Classic_Transparentimage;

    bool isFirstIn = true;
    float waitTimeWifi = 0;

    void OnCreated() override;
    void OnStarted() override;
    void Active() override;
    void Hide() override;
    // Takes a GamePlayer; anything else is ignored.
    void Refresh(const std::any& data) override;
    void Refresh(const GamePlayer& player) override;
    void OnCoinChange() override;
    void ShowBluePoint();
    void HideBluePoint() override;
    engine::SceneObject* GetCoinTransform() const override;
    void RefreshCountry() override;

    // The buttons.
    void SettingBtnOnclick() override;
    void DailyBtnOnclick();
    void QuickMatchBtnOnclick();
    void PlayWithFriendsBtnOnclick();
    void FbLoginBtnOnclick();
    void FbAddBtnOnclick();
    void CoinBtnOnclick();
    void ChallengeBtnOnclick();
    void ClassicBtnOnclick();
    void PlayerInfoBtnOnclick();
    // Bottom menu: the three pages of the strip.
    void LeaderBoardsPageBtnOnclick();
    void HomePageBtnOnclick();
    void ShopPageBtnOnclick();

    // Classic stars over every category and difficulty, from the stored found counts.
    static int CountStars();

private:
    void RedrawShopPageCoins();
    void BindChildren();
    void BindButtons();
    void SizePages();
    void EmbedPages();
    void StepWifi();
    void SetOverlaysActive(int value);
    void ShowPlayerPicture(const GamePlayer& player);
    void SinglePlayerStatistics();
    ScrollMenuControl* PageMenu() const;

    bool m_ringStarted = false;
};
